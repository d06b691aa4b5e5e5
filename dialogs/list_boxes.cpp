#include "dialogs/list_boxes.h"

#include "store/satcollection.h"
#include "store/sitecollection.h"

std::string TSatListBox::GetText(int item, int maxLen) {
  auto* list = static_cast<TSatCollection*>(List());
  if (!list || item < 0 || item >= list->Count() || maxLen <= 0) return {};
  return list->SatAt(item)->elements.Name.Str().substr(0, static_cast<size_t>(maxLen));
}

TSiteListBox::TSiteListBox(const tv::TRect& bounds, int numCols, tv::TScrollBar* vScrollBar, uint16_t command,
                           int cut)
    : TSearchListBox(bounds, numCols, vScrollBar, command), cut_(cut) {}

std::string TSiteListBox::GetText(int item, int maxLen) {
  auto* list = static_cast<TSiteCollection*>(List());
  int width = maxLen - cut_;
  if (!list || item < 0 || item >= list->Count() || width <= 0) return {};
  return list->SiteAt(item)->Name.Str().substr(0, static_cast<size_t>(width));
}
