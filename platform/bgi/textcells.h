#pragma once
// The screen's texts as terminal characters over its half-block picture:
// a cell there is some 10 x 19 screen pixels at 80 x 25, too coarse for the
// 8 x 8 font to show as pixels, so each text is written one character a
// cell where its pixels are.
#include <string>
#include <vector>

#include "platform/bgi/graph.h"
#include "platform/bgi/halfblocks.h"

namespace bgi::detail {

// Places the texts (oldest first) in the picture's fit.width x fit.Rows()
// cells: each in the row of its middle and so that its start, middle or end
// stays where the picture's text is, as it lies on the left, in the middle
// or on the right. A text whose cells are taken by one lower on the screen
// moves up (up to three rows, else down up to two) and keeps a free cell
// from its neighbours on the same row; one that finds no room is left to
// the picture. Returned bottom first.
std::vector<TCellText> PlaceTexts(const std::vector<TScreenText>& texts, const TBlockFit& fit);

}  // namespace bgi::detail
