#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/tv/commands.h"
#include "platform/tv/commandset.h"
#include "platform/tv/drawbuffer.h"
#include "platform/tv/event.h"
#include "platform/tv/object.h"
#include "platform/tv/palette.h"
#include "platform/tv/rect.h"
#include "platform/tv/viewflags.h"

namespace tv {

class TGroup;

// The base of everything on the screen: a rectangle of its owner that draws
// itself, takes events and maps its colours through its owner's palettes.
// A view belongs to at most one group; deleting a view removes it from its
// owner and uncovers what lies below.
class TView : public TObject {
public:
  explicit TView(const TRect& bounds);
  ~TView() override;
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // Geometry. Bounds are in the owner's coordinates, the extent in the
  // view's own (0, 0 is its top-left cell).
  TRect GetBounds() const { return TRect(origin, origin + size); }
  TRect GetExtent() const { return TRect(TPoint{0, 0}, size); }
  void SetBounds(const TRect& bounds);
  virtual void ChangeBounds(const TRect& bounds);
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  // Moves or resizes within the size limits and redraws what changed.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  TPoint MakeGlobal(TPoint p) const;
  TPoint MakeLocal(TPoint p) const;
  bool MouseInView(TPoint screenPoint) const;
  bool ContainsMouse(const TEvent& event) const;

  // Drawing. Draw paints the whole view; DrawView paints it when it is on
  // the screen. The Write calls clip to the view, its owners and the views
  // in front of it, and darken cells under shadows.
  virtual void Draw();
  void DrawView();
  // True when this view and all its owners are visible on the screen.
  bool Exposed() const;
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& b);
  void WriteBuf(int x, int y, int w, int h, const TScreenCell* cells);  // w * h cells, row by row
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& b);     // the same line h times
  void WriteChar(int x, int y, char c, uint8_t color, int count);
  void WriteStr(int x, int y, std::string_view str, uint8_t color);

  // The hardware cursor, shown at `cursor` while this view has the focus.
  void SetCursor(int x, int y);
  void ShowCursor() { SetState(sfCursorVis, true); }
  void HideCursor() { SetState(sfCursorVis, false); }
  void NormalCursor() { SetState(sfCursorIns, false); }
  void BlockCursor() { SetState(sfCursorIns, true); }

  // Colours. A colour index goes through this view's palette, then its
  // owner's, up to the application's, which gives the attribute.
  virtual const TPalette& GetPalette() const;
  uint8_t MapColor(uint8_t color) const;
  // Low byte and high byte are mapped separately (normal and highlight).
  TAttrPair GetColor(uint16_t color) const;

  // Events.
  virtual void HandleEvent(TEvent& event);
  void ClearEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  // Reads events until one in the mask or a mouse release; false on release.
  bool MouseEvent(TEvent& event, uint16_t mask);
  // Moves (dmDragMove) or resizes (dmDragGrow) the view with the mouse.
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // State.
  virtual void SetState(uint16_t aState, bool enable);
  bool GetState(uint16_t aState) const { return (state & aState) == aState; }
  void Show();
  void Hide();
  // Makes this view its owner's current one (no validation).
  void Select();
  // Selects this view and its owners, asking the view that loses the focus
  // to agree (Valid(cmReleasedFocus)) when it has ofValidate.
  bool Focus();
  // Brings the view to the front of its owner's z-order.
  void MakeFirst();
  // Moves the view to just in front of target (nullptr: behind all others).
  void PutInFrontOf(TView* target);
  virtual bool Valid(uint16_t command);
  virtual uint16_t GetHelpCtx();
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);
  // The innermost modal view: the one events go to.
  TView* TopView();
  // Called when a view is read back from a stream and inserted.
  virtual void Awaken() {}

  // Dialog data, read and written in subview order.
  virtual size_t DataSize();
  virtual void GetData(void* rec);
  virtual void SetData(const void* rec);

  // The program-wide set of enabled commands.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void GetCommands(TCommandSet& commands) { commands = curCommandSet; }
  static void SetCommands(const TCommandSet& commands);
  static TCommandSet curCommandSet;
  // The set a program starts with: all but the window commands.
  static TCommandSet InitialCommands();
  static bool commandSetChanged;
  static TView* theTopView;

  static TPoint shadowSize;
  static uint8_t shadowAttr;

  TGroup* owner = nullptr;
  TPoint origin;
  TPoint size;
  TPoint cursor;
  uint8_t growMode = 0;
  uint8_t dragMode = dmLimitLoY;
  uint16_t helpCtx = hcNoContext;
  uint16_t state = sfVisible;
  uint16_t options = 0;
  uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

private:
  void WriteCells(int x, int y, int w, int h, const TScreenCell* cells, int stride);
  friend class TGroup;
};

// Sends an event to a view and returns the infoPtr of the event when the
// view handled (cleared) it, else nullptr. A null receiver gives nullptr.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// Whether a screen cell of a view shows (is not covered by views in front).
bool CellVisible(const TView* view, TPoint local);

}  // namespace tv
