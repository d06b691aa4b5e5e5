#pragma once
// Entering and leaving the graphics screen.

// Registers the linked-in driver and stroked font and opens 640 x 480 in
// 16 colours. False when no screen can be opened; the caller shows its
// message. A font that cannot be registered ends the program.
bool InitGraphics();
void CloseGraphics();
