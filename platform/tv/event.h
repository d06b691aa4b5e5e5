#pragma once

#include <cstdint>

#include "platform/tv/rect.h"

namespace tv {

// Event classes; a view's eventMask is a set of these.
enum : uint16_t {
  evNothing = 0x0000,
  evMouseDown = 0x0001,
  evMouseUp = 0x0002,
  evMouseMove = 0x0004,
  evMouseAuto = 0x0008,
  evKeyDown = 0x0010,
  evCommand = 0x0100,
  evBroadcast = 0x0200,

  evMouse = 0x000F,
  evKeyboard = 0x0010,
  evMessage = 0xFF00,
};

// Mouse buttons and flags.
enum : uint8_t {
  mbLeftButton = 0x01,
  mbRightButton = 0x02,
  mbMiddleButton = 0x04,
};
enum : uint8_t {
  meMouseMoved = 0x01,
  meDoubleClick = 0x02,
};

// Shift states carried with keys and mouse events.
enum : uint16_t {
  kbRightShift = 0x0001,
  kbLeftShift = 0x0002,
  kbShift = 0x0003,
  kbCtrlShift = 0x0004,
  kbAltShift = 0x0008,
};

struct TMouseEvent {
  TPoint where;  // screen coordinates until a view makes them local
  uint8_t buttons = 0;
  uint8_t eventFlags = 0;
  uint16_t controlKeyState = 0;
};

struct TCharScan {
  uint8_t charCode;  // ASCII / CP437 character, 0 for extended keys
  uint8_t scanCode;  // the PC scan code
};

struct TKeyDownEvent {
  // keyCode is scanCode * 256 + charCode, the PC's own form of a keystroke.
  union {
    uint16_t keyCode;
    TCharScan charScan;
  };
  uint16_t controlKeyState;
};

struct TMessageEvent {
  uint16_t command;
  union {
    void* infoPtr;
    long infoLong;
    uint16_t infoWord;
    int16_t infoInt;
    uint8_t infoByte;
    char infoChar;
  };
};

struct TEvent {
  uint16_t what = evNothing;
  union {
    TMouseEvent mouse;
    TKeyDownEvent keyDown;
    TMessageEvent message;
  };

  TEvent() : mouse() {}

  static TEvent Key(uint16_t keyCode, uint16_t shift = 0) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = keyCode;
    e.keyDown.controlKeyState = shift;
    return e;
  }
  static TEvent Command(uint16_t what, uint16_t command, void* info = nullptr) {
    TEvent e;
    e.what = what;
    e.message.command = command;
    e.message.infoPtr = info;
    return e;
  }
};

}  // namespace tv
