/*
 * Keeps the one screen's state in a single device object and runs its life from opening to
 * closing. InitGraph opens a backend and resets the drawing state, and the setters check or mask
 * their arguments before storing them there. Clearing changes only the pixel array and raises the
 * dirty flag. The picture reaches the backend when a key function runs, which passes the pixels
 * along, lowers the flag and collects typed bytes into the key queue. A loop that draws must
 * therefore keep polling keys for its drawing to be shown.
 */
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/bgi/device.h"
#include "platform/bgi/textlayer.h"

namespace bgi {
namespace detail {

// Built on the first call, so code running during static initialisation can use it too.
TDevice& Dev() {
  static TDevice device;
  return device;
}

namespace {
bool (*keyWaitBreak)() = nullptr;
}  // namespace

bool KeyWaitBroken() { return keyWaitBreak && keyWaitBreak(); }

// The first frame carries the caller's dirty flag and the later ones pass false, since the picture
// can't change during the wait. One frame is shown even when ms is 0. A key, the wait break or the
// deadline ends the loop.
void TBackend::Idle(const std::uint8_t* pixels, bool dirty, std::deque<std::uint8_t>& keys, int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  Frame(pixels, dirty, keys);
  while (keys.empty() && !KeyWaitBroken() && std::chrono::steady_clock::now() < until) Frame(pixels, false, keys);
}

}  // namespace detail

using detail::Dev;

namespace {

// Leaves the result code and the backend alone. The noted texts go together with the pixels, as
// they would otherwise describe a picture that is gone.
void ResetState() {
  auto& d = Dev();
  d.view = TViewPort{};
  d.cpX = d.cpY = 0;
  d.color = 15;
  d.bkColor = 0;
  d.writeMode = CopyPut;
  d.linePattern = 0xFFFF;
  d.thickness = kNormWidth;
  d.fillStyle = kSolidFill;
  d.fillColor = 15;
  d.font = kDefaultFont;
  d.textSize = 1;
  d.pixels.fill(0);
  detail::ForgetTexts();
  // Keys are not cleared here: closing the screen drops them, so the only
  // keys waiting at the start are those a test typed ahead (PushKeys).
  d.dirty = true;
}

// A SelectBackend call outranks the environment, which is consulted only until then.
TBackendKind ChosenBackend() {
  auto& d = Dev();
  if (d.backendChosen) return d.backendKind;
  const char* env = std::getenv("OWT_BGI");
  return env && std::strcmp(env, "headless") == 0 ? TBackendKind::Headless : TBackendKind::Automatic;
}

// Opens the chosen backend; nullptr, saying why, when it cannot show
// anything.
std::unique_ptr<detail::TBackend> OpenBackend(TBackendKind kind, std::string& error) {
  std::unique_ptr<detail::TBackend> backend;
  switch (kind) {
    case TBackendKind::Headless: backend = detail::MakeHeadlessBackend(); break;
    case TBackendKind::Window: backend = detail::MakeWindowBackend(); break;
    case TBackendKind::Terminal: backend = detail::MakeTerminalBackend(Dev().terminalIn, Dev().terminalOut); break;
    case TBackendKind::Automatic: {
      // A failed window leaves its reason in error. The terminal attempt writes to its own string
      // so that this reason survives.
      backend = detail::MakeWindowBackend();
      if (backend->Open(error)) return backend;
      // Without a display the terminal shows the screen; should it fail
      // too, the missing display is what the user needs to hear of.
      std::string terminalError;
      backend = detail::MakeTerminalBackend(Dev().terminalIn, Dev().terminalOut);
      if (backend->Open(terminalError)) return backend;
      return nullptr;
    }
    case TBackendKind::None:
      error = "graphics are turned off";
      return nullptr;
  }
  if (!backend->Open(error)) return nullptr;
  return backend;
}

}  // namespace

// Only the low four bits count, so 16 gives black again and -1 gives white.
TRgb PaletteColor(int color) {
  static constexpr TRgb kPalette[16] = {
      {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
      {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
      {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
      {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};
  return kPalette[color & 15];
}

void SelectBackend(TBackendKind kind) {
  Dev().backendChosen = true;
  Dev().backendKind = kind;
}

void SetTerminalLimits(TTerminalLimits limits) { Dev().terminalLimits = std::move(limits); }

// OpenBackend reads these when it makes a terminal backend, so set them before InitGraph.
void SetTerminalStreams(int inFd, int outFd) {
  Dev().terminalIn = inFd;
  Dev().terminalOut = outFd;
}

int RegisterDriver() { return VGA; }
int RegisterSmallFont() { return kSmallFont; }

// Both arguments are also outputs: success stores VGA and VGAHi, while failure puts the negative
// code in driver as well as in the result. With Detect the incoming mode is ignored. An open
// screen is closed before the arguments are checked, so a refused call still ends it.
void InitGraph(int& driver, int& mode, std::string_view) {
  auto& d = Dev();
  if (d.open) CloseGraph();
  if (driver != Detect && driver != VGA) {
    d.result = driver = kGraphInvalidDriver;
    return;
  }
  if (driver == VGA && mode != VGAHi) {
    d.result = driver = kGraphInvalidMode;
    return;
  }
  std::string error;
  d.openError.clear();
  d.backend = OpenBackend(ChosenBackend(), error);
  if (!d.backend) {
    d.openError = error;
    d.result = driver = kGraphNotDetected;
    return;
  }
  d.keepTexts = d.backend->KeepsTexts();
  ResetState();
  driver = VGA;
  mode = VGAHi;
  d.open = true;
  d.result = kGraphOk;
}

// Does no harm when nothing is open. The pixels are kept, so ScreenPixels still shows the last
// picture, but waiting keys are lost.
void CloseGraph() {
  auto& d = Dev();
  if (d.backend) d.backend->Close();
  d.backend.reset();
  d.open = false;
  d.keys.clear();
}

bool GraphOpen() { return Dev().open; }

std::string GraphOpenError() { return Dev().openError; }

// Reading clears the code, so keep the returned value if it is needed twice.
int GraphResult() {
  int r = Dev().result;
  Dev().result = kGraphOk;
  return r;
}

std::string GraphErrorMsg(int result) {
  switch (result) {
    case kGraphOk: return "No error";
    case kGraphNotInitialised: return "Graphics not initialized";
    case kGraphNotDetected: return "Graphics hardware not detected";
    case kGraphInvalidDriver: return "Invalid graphics driver";
    case kGraphInvalidMode: return "Invalid graphics mode for selected driver";
    case kGraphInvalidFont: return "Invalid font file";
    case kGraphInvalidFontNum: return "Invalid font number";
    case kGraphInvalidImage: return "Invalid image block";
    default: return "Graphics error";
  }
}

int GetMaxX() { return kScreenWidth - 1; }
int GetMaxY() { return kScreenHeight - 1; }
int GetMaxColor() { return 15; }

// A refused rectangle leaves the old viewport and position in place. Edges are inclusive: x2 = 639
// is accepted and 640 is not. ClearViewPort relies on this check to index the pixels without
// clipping.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  auto& d = Dev();
  if (x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight || x1 > x2 || y1 > y2) {
    d.result = kGraphError;
    return;
  }
  d.view = TViewPort{x1, y1, x2, y2, clip};
  d.cpX = d.cpY = 0;
}

TViewPort GetViewSettings() { return Dev().view; }

// Fills the rectangle whether or not the viewport clips. A view from x 10 to 19 gets 10 bytes per
// row.
void ClearViewPort() {
  auto& d = Dev();
  const TViewPort& v = d.view;
  for (int y = v.y1; y <= v.y2; ++y)
    std::memset(&d.pixels[y * kScreenWidth + v.x1], d.bkColor & 15, v.x2 - v.x1 + 1);
  detail::NoteCovered(v.x1, v.y1, v.x2, v.y2);
  d.cpX = d.cpY = 0;
  d.dirty = true;
}

// Covers the full screen whatever the viewport, which itself stays set.
void ClearDevice() {
  auto& d = Dev();
  d.pixels.fill(static_cast<std::uint8_t>(d.bkColor & 15));
  detail::ForgetTexts();
  d.cpX = d.cpY = 0;
  d.dirty = true;
}

void SetColor(int color) { Dev().color = color & 15; }
int GetColor() { return Dev().color; }
void SetBkColor(int color) { Dev().bkColor = color & 15; }
int GetBkColor() { return Dev().bkColor; }
// Anything but XORPut falls back to copying; the other operations are for PutImage.
void SetWriteMode(int mode) { Dev().writeMode = mode == XORPut ? XORPut : CopyPut; }

// An unknown style returns before the thickness is touched, so a refused call changes neither
// setting.
void SetLineStyle(int style, std::uint16_t pattern, int thickness) {
  auto& d = Dev();
  if (style == kSolidLn)
    d.linePattern = 0xFFFF;
  else if (style == kUserBitLn)
    d.linePattern = pattern;
  else {
    d.result = kGraphError;
    return;
  }
  d.thickness = thickness == kThickWidth ? kThickWidth : kNormWidth;
}

void SetFillStyle(int pattern, int color) {
  auto& d = Dev();
  if (pattern != kSolidFill && pattern != kEmptyFill) {
    d.result = kGraphError;
    return;
  }
  d.fillStyle = pattern;
  d.fillColor = color & 15;
}

// Without a backend, keys queued by PushKeys are still reported.
bool KeyPressed() {
  auto& d = Dev();
  if (!d.backend) return !d.keys.empty();
  d.backend->Frame(d.pixels.data(), d.dirty, d.keys);
  d.dirty = false;
  return !d.keys.empty();
}

// A key already waiting, or ms of 0 or less, takes the single-frame path and so skips the idle
// wait.
bool KeyPressedWithin(int ms) {
  auto& d = Dev();
  if (!d.backend) return !d.keys.empty();
  if (d.keys.empty() && ms > 0) {
    d.backend->Idle(d.pixels.data(), d.dirty, d.keys, ms);
  } else {
    d.backend->Frame(d.pixels.data(), d.dirty, d.keys);
  }
  d.dirty = false;
  return !d.keys.empty();
}

// Queued bytes are returned at once, without a frame. With an empty queue, one frame first shows
// pending drawing and may bring a key, and only then does the blocking wait start.
std::uint8_t ReadKey() {
  auto& d = Dev();
  if (d.keys.empty()) {
    if (d.backend) {
      d.backend->Frame(d.pixels.data(), d.dirty, d.keys);
      d.dirty = false;
    }
    // A screen that can never deliver a key answers Esc, so no loop waits
    // forever; so does a wait that is told to give up.
    if (d.keys.empty() && detail::KeyWaitBroken()) return 27;
    if (d.keys.empty() && (!d.backend || !d.backend->WaitKey(d.pixels.data(), d.keys))) return 27;
    // The wait may report success and still leave no key; front() on an empty deque would be
    // undefined.
    if (d.keys.empty()) return 27;
  }
  std::uint8_t k = d.keys.front();
  d.keys.pop_front();
  return k;
}

void SetKeyWaitBreak(bool (*stop)()) { detail::keyWaitBreak = stop; }

const std::uint8_t* ScreenPixels() { return Dev().pixels.data(); }

// Bytes join the end of the queue and survive the first InitGraph, but an InitGraph that replaces
// an open screen drops them.
void PushKeys(std::string_view bytes) {
  for (char c : bytes) Dev().keys.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace bgi
