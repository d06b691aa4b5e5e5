/*
 * Swaps in the new text and redraws the view at once.
 */
#include "common/dynamictext.h"

void TDynamicText::SetText(std::string newText) {
  text = std::move(newText);
  DrawView();
}
