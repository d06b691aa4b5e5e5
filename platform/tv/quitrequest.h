#pragma once

namespace tv {

// A request from outside to end the program: the session ends (SIGTERM),
// the terminal went away (SIGHUP) or an interrupt was sent (SIGINT; in raw
// mode Ctrl-C is an ordinary key). The handler only records it; the event
// loop turns it into the program's normal quit, with everything saved.
//
// Installs the handlers. A signal that was ignored when the program started
// (nohup) stays ignored. The handlers interrupt a waiting read, so the
// event wait ends at once.
void CatchQuitSignals();
// Back to the default actions.
void ReleaseQuitSignals();

bool QuitRequested();
// The signal behind the request, 0 when there is none.
int QuitSignal();
// What the handler does, for tests and for callers that end the program
// the same way.
void RequestQuit(int signal);
void ClearQuitRequest();

}  // namespace tv
