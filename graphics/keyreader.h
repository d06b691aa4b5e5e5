#pragma once
// The one key reader of every graphics-mode loop: a keystroke becomes a
// command code and a character.

constexpr int kNoCommandKey = 53;

// Reads one keystroke if one is waiting. The caller sets code to
// kNoCommandKey first; a plain character leaves it so and comes back in ch.
// Returns false, changing nothing, when no key was waiting.
bool ReadKey(int& code, char& ch);

// The code of an extended key's scan code (the second byte after 0).
int ExtendedKeyCode(int scan);
