// The screen in a window on the display, integer-scaled, shown with vsync
// (or paced to the display rate where vsync is not to be had).
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/bgi/backend.h"
#include "platform/bgi/graph.h"
#include "platform/bgi/sdl_keys.h"

namespace bgi::detail {
namespace {

// Palette-index pixels become ARGB in a streaming texture, which the renderer stretches over the
// window. Keys travel from SDL's event queue through Take into the caller's deque. Open must
// succeed before any frame or wait call, since Show uses the texture and renderer unchecked.
class TWindowBackend : public TBackend {
 public:
  ~TWindowBackend() override { Close(); }

  bool KeepsTexts() const override { return false; }
  bool Open(std::string& error) override {
    // SDL would pick a driver that cannot show anything; an explicit driver
    // choice (tests use the offscreen one) is taken as it is.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      error = "no display: DISPLAY and WAYLAND_DISPLAY are not set";
      return false;
    }
    // Must be set before SDL starts video; otherwise SDL catches SIGINT and SIGTERM itself and
    // turns them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    // Set as soon as video is up, so that Close shuts it down again if a later step of Open fails.
    videoOn_ = true;
    int scale = 1;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      // The largest whole scale that fits the desktop with 64 rows to spare, and at least 1 on a
      // small one. A refresh rate of 0 means SDL does not know it, and the default stays.
      scale = std::max(1, std::min(mode.w / kScreenWidth, (mode.h - 64) / kScreenHeight));
      if (mode.refresh_rate > 0) refreshHz_ = mode.refresh_rate;
    }
    window_ = SDL_CreateWindow("OrbWatch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * scale, kScreenHeight * scale, 0);
    if (!window_) return Fail(error);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return Fail(error);
    SDL_RendererInfo info;
    // The renderer is asked what it really got, since the fallbacks do not request vsync. Frame
    // relies on this flag to decide whether it must sleep.
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (!texture_) return Fail(error);
    // Packed once, opaque and in the texture's format, so that Show needs only a table lookup per
    // pixel.
    for (int c = 0; c < 16; ++c) {
      TRgb rgb = PaletteColor(c);
      argb_[c] = 0xFF000000u | (rgb.r << 16) | (rgb.g << 8) | rgb.b;
    }
    // Makes SDL send the text events that Take handles beside key presses.
    SDL_StartTextInput();
    nextFrame_ = SDL_GetTicks64();
    return true;
  }

  // Releases in reverse order of creation and clears each handle, so a second call, such as the
  // destructor's after Fail, does nothing.
  void Close() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoOn_) {
      SDL_StopTextInput();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    videoOn_ = false;
  }

  // With vsync, presenting the picture does the waiting. An unchanged picture is not presented, so
  // that path sleeps in Pace, or the caller's loop would spin. Keys are gathered last, to include
  // those typed during the wait.
  void Frame(const std::uint8_t* pixels, bool dirty, std::deque<std::uint8_t>& keys) override {
    if (dirty || !shownOnce_) {
      Show(pixels);
      if (!vsync_) Pace();
    } else {
      Pace();
    }
    Pump(keys);
  }

  // Returns early when a key arrives or KeyWaitBroken turns true. Keys already in the deque skip
  // the wait altogether.
  void Idle(const std::uint8_t* pixels, bool dirty, std::deque<std::uint8_t>& keys, int ms) override {
    if (dirty || !shownOnce_) Show(pixels);
    std::uint64_t until = SDL_GetTicks64() + static_cast<std::uint64_t>(ms);
    while (keys.empty() && !KeyWaitBroken()) {
      std::uint64_t now = SDL_GetTicks64();
      if (now >= until) break;
      SDL_Event e;
      // Short slices, so that a request to end is seen soon.
      int slice = static_cast<int>(std::min<std::uint64_t>(until - now, 100));
      if (!SDL_WaitEventTimeout(&e, slice)) continue;
      Take(e, keys);
      // Uncovered or resized windows need the picture again.
      if (e.type == SDL_WINDOWEVENT) Show(pixels);
    }
    Pump(keys);
    // The wait is already done, so the frame clock restarts here and the next Pace does not sleep
    // as well.
    nextFrame_ = SDL_GetTicks64();
  }

  bool WaitKey(const std::uint8_t* pixels, std::deque<std::uint8_t>& keys) override {
    while (keys.empty()) {
      if (KeyWaitBroken()) return false;
      SDL_Event e;
      // The 100 ms limit bounds how long a KeyWaitBroken request goes unnoticed when no events
      // come.
      if (SDL_WaitEventTimeout(&e, 100)) Take(e, keys);
      // Uncovered or resized windows need the picture again.
      Show(pixels);
    }
    return true;
  }

 private:
  bool Fail(std::string& error) {
    // The message is copied before Close, whose own SDL calls could replace it.
    error = SDL_GetError();
    Close();
    return false;
  }

  void Show(const std::uint8_t* pixels) {
    void* dst;
    int pitch;
    if (SDL_LockTexture(texture_, nullptr, &dst, &pitch) == 0) {
      for (int y = 0; y < kScreenHeight; ++y) {
        // The pitch is in bytes and may be wider than the picture, so rows are found by byte
        // offset.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst) + y * pitch);
        const std::uint8_t* src = pixels + y * kScreenWidth;
        // The mask keeps every pixel value inside the 16-entry table.
        for (int x = 0; x < kScreenWidth; ++x) row[x] = argb_[src[x] & 15];
      }
      SDL_UnlockTexture(texture_);
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    shownOnce_ = true;
  }

  // Sleeps until the frame is due, then sets the next due time. At 60 Hz the period is 16 ms: due
  // at 100 and called at 90, it sleeps 10 and sets 116. Called late at 130, it does not sleep and
  // sets 146, so missed frames are not made up.
  void Pace() {
    std::uint64_t period = 1000 / static_cast<std::uint64_t>(refreshHz_);
    std::uint64_t now = SDL_GetTicks64();
    if (now < nextFrame_) SDL_Delay(static_cast<std::uint32_t>(nextFrame_ - now));
    nextFrame_ = std::max(now, nextFrame_) + period;
  }

  void Pump(std::deque<std::uint8_t>& keys) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Take(e, keys);
  }

  void Take(const SDL_Event& e, std::deque<std::uint8_t>& keys) {
    // A key typed with Ctrl or Alt is taken from the key event; the text
    // event some systems send after it is not a second key.
    if (e.type == SDL_TEXTINPUT && skipText_) {
      skipText_ = false;
      return;
    }
    // A new key press ends the skip, so a text event that never came cannot swallow a later
    // character.
    if (e.type == SDL_KEYDOWN) skipText_ = false;
    std::uint8_t bytes[2];
    int n = TranslateSdlEvent(e, bytes);
    // A Ctrl or Alt press that gave no bytes leaves the flag off, so its text event still counts.
    if (e.type == SDL_KEYDOWN && n > 0 && (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT)))
      skipText_ = true;
    for (int i = 0; i < n; ++i) keys.push_back(bytes[i]);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool videoOn_ = false;
  bool vsync_ = false;
  bool shownOnce_ = false;
  bool skipText_ = false;
  // Used when the desktop reports no rate; it must not be 0, as Pace divides by it.
  int refreshHz_ = 60;
  // When the next frame is due, in milliseconds of SDL_GetTicks64.
  std::uint64_t nextFrame_ = 0;
  std::uint32_t argb_[16] = {};
};

}  // namespace

std::unique_ptr<TBackend> MakeWindowBackend() { return std::make_unique<TWindowBackend>(); }

}  // namespace bgi::detail
