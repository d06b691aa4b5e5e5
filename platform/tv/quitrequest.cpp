/*
 * Records a request to end the program as one signal number. The handler and RequestQuit both
 * store it, the two query functions read it, and ClearQuitRequest sets it back to 0.
 */
#include "platform/tv/quitrequest.h"

#include <csignal>

namespace tv {

namespace {

// A later signal overwrites an earlier one, so the most recent number is kept.
volatile sig_atomic_t gQuitSignal = 0;

constexpr int kQuitSignals[] = {SIGTERM, SIGHUP, SIGINT};

void OnQuitSignal(int sig) { gQuitSignal = sig; }

}  // namespace

void CatchQuitSignals() {
  for (int sig : kQuitSignals) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: the event wait returns at once
    sigaction(sig, &sa, nullptr);
  }
}

void ReleaseQuitSignals() {
  for (int sig : kQuitSignals) {
    struct sigaction old {};
    // Leaves alone a signal that was ignored or has since been given another handler.
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler != OnQuitSignal) continue;
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

bool QuitRequested() { return gQuitSignal != 0; }

int QuitSignal() { return gQuitSignal; }

void RequestQuit(int signal) { gQuitSignal = signal; }

void ClearQuitRequest() { gQuitSignal = 0; }

}  // namespace tv
