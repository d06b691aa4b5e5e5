#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/tv/headless.h"
#include "platform/tv/keys.h"
#include "platform/tv/screen.h"

// Drives a program on the headless screen: each step waits until a text is
// on the screen, then feeds its keys. Steps run in order, so a step whose
// text never shows starves the program and fails the test.
class TUiScript {
public:
  explicit TUiScript(tv::THeadlessScreen* screen) : screen_(screen) {
    screen_->OnIdle([this] { Poll(); });
  }
  // The program's end may have closed the screen already (~TProgram frees
  // its backend): then there is nothing to detach from.
  ~TUiScript() {
    if (tv::TScreen::Backend() == screen_) screen_->OnIdle(nullptr);
  }

  TUiScript& When(std::string text, std::function<void(tv::THeadlessScreen&)> feed) {
    steps_.push_back({std::move(text), std::move(feed)});
    return *this;
  }
  TUiScript& Keys(std::string text, std::vector<uint16_t> keys) {
    return When(std::move(text), [keys](tv::THeadlessScreen& s) {
      for (uint16_t k : keys) s.FeedKey(k);
    });
  }
  TUiScript& Type(std::string text, std::string typed, std::vector<uint16_t> after = {}) {
    return When(std::move(text), [typed, after](tv::THeadlessScreen& s) {
      s.FeedText(typed);
      for (uint16_t k : after) s.FeedKey(k);
    });
  }

  bool Finished() const { return next_ == steps_.size(); }
  size_t Next() const { return next_; }
  // The screen while the program waited for the pending step.
  const std::string& Waiting() const { return waiting_; }
  // The screen as it was when each step's text showed.
  const std::vector<std::string>& Seen() const { return seen_; }

private:
  struct TStep {
    std::string text;
    std::function<void(tv::THeadlessScreen&)> feed;
  };
  void Poll() {
    if (next_ >= steps_.size()) return;
    TStep& s = steps_[next_];
    if (!screen_->Contains(s.text)) {
      // What the program showed while it waited, for a failure message.
      if (++misses_ % 512 == 1) waiting_ = screen_->Snapshot();
      return;
    }
    misses_ = 0;
    seen_.push_back(screen_->Snapshot());
    ++next_;
    s.feed(*screen_);
  }
  tv::THeadlessScreen* screen_;
  std::vector<TStep> steps_;
  std::vector<std::string> seen_;
  size_t next_ = 0;
  int misses_ = 0;
  std::string waiting_;
};
