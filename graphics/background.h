#pragma once
// Drawing a track view's background picture from its map or globe file.
#include <string>

#include "graphics/globe.h"

// What LoadBackground needs of the track view.
class TBackgroundView {
 public:
  virtual ~TBackgroundView() = default;
  virtual bool IsShown() const = 0;
  // The view's window is 450 pixels wide or less: the small files.
  virtual bool IsNarrow() const = 0;
  virtual bool IsMercator() const = 0;
  virtual std::string GlobeFileName() const = 0;
  // Fills the client area with the view's background colour.
  virtual void FillClientArea() = 0;
  // The client area as the clipped viewport, for the overlays.
  virtual void SelectClientArea() = 0;
  virtual void ClearDisplayList() = 0;
  virtual TGlobeProjection& GlobeProjection() = 0;
};

// The file LoadBackground reads for the view's mode and width.
std::string BackgroundFileName(const std::string& mapPath, bool mercator, bool narrow,
                               const std::string& globeFile);

// Draws the picture at the positions its header gives (absolute screen
// coordinates) and, in globe mode, hands its view point and offset to the
// globe projection. A missing, unreadable or short file draws nothing and
// says nothing; so does an image larger than free memory allows, while
// keeping 30000 bytes free.
void LoadBackground(TBackgroundView& view, const std::string& mapPath);
