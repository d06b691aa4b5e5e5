#include "app/element_age_status.h"

#include "common/elementage.h"
#include "common/trackstatus.h"
#include "store/elementsources.h"

void StartElementAgeStatus() {
  static const int id = RegisterTrackStatus(kTrackStatusElementAge, [](const TTrackStatusContext& c) {
    // The limit is read each time: the settings may change while tracking.
    return c.elements != nullptr ? OldSetMark(*c.elements, c.time, ElementAgeLimit()) : std::string();
  });
  (void)id;
}
