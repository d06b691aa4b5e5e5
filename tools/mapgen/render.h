#pragma once
// Drawing the pictures into the graphics screen, inside a client rectangle.
#include <vector>

#include "graphics/globe.h"
#include "graphics/screenrect.h"
#include "tools/mapgen/landmask.h"

// The pictures' colours.
constexpr int kSpaceColor = 0;
constexpr int kOceanColor = 1;   // blue
constexpr int kLandColor = 2;    // green
constexpr int kCoastColor = 10;  // light green
constexpr int kGridColor = 9;    // light blue

void RenderWorld(const TLandMask& land, const std::vector<TRing>& coast, const TScreenRect& client);
void RenderGlobe(const TLandMask& land, const std::vector<TRing>& coast, const TScreenRect& client,
                 const TViewPoint& view);
