#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/tmux.h"

namespace owttest {

// In the real text track window (started through ProgramScript, whose
// OWT_CLOCK sets the program's clock): a continuous listing to the proposed
// pass.txt for `listFor`, then the printer off, the window closed and the
// program ended with Alt-X (the session's script prints STATUS=<code>).
inline void ListThenExit(const TTmuxSession& t, std::chrono::milliseconds listFor) {
  t.Keys("M-c");
  ASSERT_TRUE(t.WaitFor("Output Destination")) << t.Pane();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Output Destination", false)) << t.Pane();
  std::this_thread::sleep_for(listFor);
  t.Keys("M-o");
  ASSERT_TRUE(t.WaitFor("Printer Off!")) << t.Pane();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Printer Off!", false)) << t.Pane();
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor("Text Track Mode", false)) << t.Pane();
  t.Keys("M-x");
  ASSERT_TRUE(t.WaitFor("STATUS=0")) << t.Pane();
}

}  // namespace owttest
