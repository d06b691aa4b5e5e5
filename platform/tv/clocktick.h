#pragma once

#include <cstddef>

namespace tv {

class TView;

// The clock tick: on every idle pass of the event loop (about 20 times a
// second, eventTimeoutMs) TProgram::Idle sends an evBroadcast cmClockTick
// to each subscribed view, modal or not, whatever window is on top.
//
// How a view subscribes: it holds a TTickSubscription member made from
// itself, and reacts to the broadcast in HandleEvent:
//
//   class TNextPassesWindow : public tv::TWindow {
//     ...
//     void HandleEvent(tv::TEvent& e) override {
//       TWindow::HandleEvent(e);
//       if (e.what == tv::evBroadcast && e.message.command == tv::cmClockTick) Refresh();
//     }
//     tv::TTickSubscription tick_{this};
//   };
//
// The subscription ends with the member, so a view that is closed or
// deleted is never ticked again, even in the middle of a tick. A group that
// subscribes passes the broadcast on to its subviews as any broadcast. The
// handler must not clear the event: the tick is a broadcast.
class TTickSubscription {
public:
  explicit TTickSubscription(TView* view);
  ~TTickSubscription();
  TTickSubscription(const TTickSubscription&) = delete;
  TTickSubscription& operator=(const TTickSubscription&) = delete;

private:
  TView* view_;
};

// Sends cmClockTick to every view subscribed now, in the order they
// subscribed; a view subscribed during the tick waits for the next one.
void SendClockTick();
// How many subscriptions are open.
std::size_t ClockTickSubscribers();

}  // namespace tv
