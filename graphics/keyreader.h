#pragma once
// The one key reader of every graphics-mode loop: a keystroke becomes a
// command code and a character.

constexpr int kNoCommandKey = 53;

// Codes of the command keys.
constexpr int kKeyUp = 0, kKeyDown = 1, kKeyRight = 2, kKeyLeft = 3;
constexpr int kKeyEnter = 10, kKeyEsc = 18, kKeyTab = 19, kKeyShiftTab = 20;
constexpr int kKeyF1 = 41;  // F1 .. F10 are 41 .. 50

// Reads one keystroke if one is waiting. The caller sets code to
// kNoCommandKey first; a plain character leaves it so and comes back in ch.
// Returns false, changing nothing, when no key was waiting.
bool ReadKey(int& code, char& ch);
// The same, waiting up to ms for the key (bgi::KeyPressedWithin).
bool ReadKeyWithin(int& code, char& ch, int ms);
// The same, waiting for the key; a screen that can never deliver one gives
// Esc.
void WaitKey(int& code, char& ch);

// The code of an extended key's scan code (the second byte after 0).
int ExtendedKeyCode(int scan);
