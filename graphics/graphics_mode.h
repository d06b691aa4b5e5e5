#pragma once
// Entering and leaving the graphics screen.

// Registers the linked-in driver and stroked font and opens 640 x 480 in
// 16 colours. False when no screen can be opened; the caller shows its
// message. A font that cannot be registered ends the program.
bool InitGraphics();
void CloseGraphics();

// From the text program: its terminal screen is given up first and taken
// back (and redrawn) when graphics cannot start or when they end.
bool EnterGraphicsMode();
void LeaveGraphicsMode();
