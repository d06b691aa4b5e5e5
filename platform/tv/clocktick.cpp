#include "platform/tv/clocktick.h"

#include <algorithm>
#include <vector>

#include "platform/tv/commands.h"
#include "platform/tv/event.h"
#include "platform/tv/view.h"

namespace tv {
namespace {

// The framework's one list of ticked views; the event loop is single-threaded.
std::vector<TView*>& Subscribers() {
  static std::vector<TView*> views;
  return views;
}

}  // namespace

TTickSubscription::TTickSubscription(TView* view) : view_(view) { Subscribers().push_back(view_); }

TTickSubscription::~TTickSubscription() {
  std::vector<TView*>& views = Subscribers();
  auto it = std::find(views.begin(), views.end(), view_);
  if (it != views.end()) views.erase(it);
}

void SendClockTick() {
  // A handler may close windows (ending their subscriptions) or open new
  // ones: tick a copy, and only views still subscribed when their turn comes.
  const std::vector<TView*> now = Subscribers();
  for (TView* view : now) {
    const std::vector<TView*>& views = Subscribers();
    if (std::find(views.begin(), views.end(), view) == views.end()) continue;
    Message(view, evBroadcast, cmClockTick, nullptr);
  }
}

std::size_t ClockTickSubscribers() { return Subscribers().size(); }

}  // namespace tv
