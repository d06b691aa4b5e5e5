#pragma once
// Where the screen is shown and where keys come from.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace bgi::detail {

class TBackend {
 public:
  virtual ~TBackend() = default;
  // Opens the output; on failure says why.
  virtual bool Open(std::string& error) = 0;
  virtual void Close() = 0;
  // Shows the screen if it changed and paces the caller to the display;
  // gathers typed keys.
  virtual void Frame(const std::uint8_t* pixels, bool dirty, std::deque<std::uint8_t>& keys) = 0;
  // Waits until a key arrives; false when none ever will or KeyWaitBroken.
  virtual bool WaitKey(const std::uint8_t* pixels, std::deque<std::uint8_t>& keys) = 0;
  // Shows the screen if it changed, then waits up to ms for a key, idle.
  // By default in display-paced frames, for a backend whose Frame waits.
  virtual void Idle(const std::uint8_t* pixels, bool dirty, std::deque<std::uint8_t>& keys, int ms);
  // Whether the screen's texts are kept beside its pixels (ScreenTexts):
  // for a backend that writes them as characters, and for the memory one
  // that tests read; a window shows the pixels alone.
  virtual bool KeepsTexts() const { return true; }
};

// True when a key wait must give up (SetKeyWaitBreak).
bool KeyWaitBroken();

std::unique_ptr<TBackend> MakeHeadlessBackend();
std::unique_ptr<TBackend> MakeWindowBackend();
// The terminal on inFd/outFd; limits as SetTerminalLimits gave them. What
// the terminal can show is asked once per terminal device.
std::unique_ptr<TBackend> MakeTerminalBackend(int inFd, int outFd);
// Asks again at the next open: a device that is now another terminal (tests
// open and close pseudo-terminals, which reuse their numbers).
void ForgetTerminalFacts();

}  // namespace bgi::detail
