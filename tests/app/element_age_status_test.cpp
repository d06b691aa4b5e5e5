/*
 * Checks the notice for an old element set on the shared status line. The age is the context's
 * time minus the set's epoch, in days, and the notice appears once it passes the limit.
 */
#include <gtest/gtest.h>

#include "app/element_age_status.h"
#include "common/trackstatus.h"
#include "store/extsettings.h"

namespace {

TEST(ElementAgeStatus, ASetOlderThanTheLimitIsMarkedOnTheSharedLine) {
  StartElementAgeStatus();
  StartElementAgeStatus();  // once, however often the data is loaded
  TSatElements e;
  e.Epoch = 19723;
  TTrackStatusContext c;
  c.elements = &e;
  struct TCase {
    double age;
    const char* limit;  // ELEMENT_AGE_LIMIT, or none
    const char* line;
  };
  // Without a setting the limit is 14 days. The line shows whole days, so 30.25 gives 30d.
  const TCase cases[] = {
      {30.25, nullptr, "Old set: 30d"},
      {14.0, nullptr, ""},  // at the limit is not past it
      {14.5, nullptr, "Old set: 14d"},
      {30.25, "45", ""},
      {3, "2", "Old set: 3d"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.age);
    // Fresh settings keep one case's limit out of the next.
    ExtSettings = std::make_unique<TExtSettings>();
    if (k.limit != nullptr) ExtSettings->Set("ELEMENT_AGE_LIMIT", k.limit);
    c.time = e.Epoch + k.age;
    EXPECT_EQ(TrackStatusLine(c, 80), k.line);
  }
  ExtSettings.reset();
}

}  // namespace
