/*
 * Supplies the row texts for list boxes of satellites and sites, taken from the attached
 * collection at each request. A missing collection, a bad index or no room gives an empty text.
 */
#include "dialogs/list_boxes.h"

#include "common/elementage.h"
#include "store/satcollection.h"
#include "store/sitecollection.h"
#include "platform/dos/clock.h"

std::string TSatListBox::GetText(int item, int maxLen) {
  auto* list = static_cast<TSatCollection*>(List());
  if (!list || item < 0 || item >= list->Count() || maxLen <= 0) return {};
  return list->SatAt(item)->elements.Name.Str().substr(0, static_cast<size_t>(maxLen));
}

std::string TSatAgeListBox::GetText(int item, int maxLen) {
  auto* list = static_cast<TSatCollection*>(List());
  if (!list || item < 0 || item >= list->Count() || maxLen <= 0) return {};
  const TSatellite& sat = *list->SatAt(item);
  std::string age = EpochAgeShort(EpochAgeDays(sat.elements, dos::UtcNowDays()));
  // The viewer draws a column's text one cell in and stops a cell short of
  // the divider.
  if (maxLen < static_cast<int>(age.size()) + 4) return TSatListBox::GetText(item, maxLen);
  std::size_t width = static_cast<std::size_t>(maxLen) - 2;
  std::string name = sat.elements.Name.Str();
  // With maxLen 20 and a 4-character age, width is 18 and room 13, so a long name is cut to 13,
  // then one blank and the age follow.
  std::size_t room = width - age.size() - 1;
  if (name.size() > room) name.resize(room);
  return name + std::string(width - name.size() - age.size(), ' ') + age;
}

TSiteListBox::TSiteListBox(const tv::TRect& bounds, int aNumCols, tv::TScrollBar* aScrollBar, uint16_t aCommand,
                           int cut)
    : TSearchListBox(bounds, aNumCols, aScrollBar, aCommand), cut_(cut) {}

std::string TSiteListBox::GetText(int item, int maxLen) {
  auto* list = static_cast<TSiteCollection*>(List());
  // Each row gives up cut_ columns: maxLen 20 with a cut of 4 leaves 16 for the name.
  int width = maxLen - cut_;
  if (!list || item < 0 || item >= list->Count() || width <= 0) return {};
  return list->SiteAt(item)->Name.Str().substr(0, static_cast<size_t>(width));
}
