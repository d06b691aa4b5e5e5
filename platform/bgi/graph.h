#pragma once
// The graphics library the track screen draws with: one 640 x 480 screen of
// 16 colours, drawn through viewports with solid or XOR writing, two fonts,
// and image blocks in the four-plane layout of the map files.
//
// Coordinates given to drawing operations are relative to the current
// viewport; a viewport with clipping keeps every pixel inside it.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bgi {

// Driver and mode of the one supported screen.
constexpr int Detect = 0;
constexpr int VGA = 9;
constexpr int VGAHi = 2;

// Results of GraphResult.
constexpr int kGraphOk = 0;
constexpr int kGraphNotInitialised = -1;
constexpr int kGraphNotDetected = -2;
constexpr int kGraphInvalidDriver = -4;
constexpr int kGraphInvalidMode = -10;
constexpr int kGraphError = -11;
constexpr int kGraphInvalidFont = -13;
constexpr int kGraphInvalidFontNum = -14;
constexpr int kGraphInvalidImage = -15;

// Write modes for lines and text; PutImage operations.
constexpr int CopyPut = 0;
constexpr int NormalPut = 0;
constexpr int XORPut = 1;
constexpr int OrPut = 2;
constexpr int AndPut = 3;
constexpr int NotPut = 4;

constexpr int kSolidLn = 0;
constexpr int kUserBitLn = 4;
constexpr int kNormWidth = 1;
constexpr int kThickWidth = 3;

constexpr int kEmptyFill = 0;
constexpr int kSolidFill = 1;

constexpr int kDefaultFont = 0;  // 8 x 8 bitmap font
constexpr int kSmallFont = 2;    // stroked font
constexpr int kHorizDir = 0;

// Colour numbers of the default palette.
enum TColor : int {
  Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGray,
  DarkGray, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White
};

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

struct TViewPort {
  int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
  bool clip = true;
};

struct TRgb {
  std::uint8_t r, g, b;
};
TRgb PaletteColor(int color);

// Where the screen goes: a window on the display, memory only, the terminal
// the program runs in (sixel where it draws sixel, colour half blocks where
// not), the window where a display is found and else the terminal, or
// nowhere (InitGraph fails as without any screen).
enum class TBackendKind { Window, Headless, Terminal, Automatic, None };
// Chooses the backend of the next InitGraph. Without a call, OWT_BGI=headless
// in the environment chooses memory, anything else Automatic.
void SelectBackend(TBackendKind kind);

// The terminal backend's smallest usable size, and the lines it shows
// centred while the terminal is smaller (given its columns and rows).
struct TTerminalLimits {
  int minCols = 0, minRows = 0;
  std::function<std::vector<std::string>(int cols, int rows)> tooSmall;
};
void SetTerminalLimits(TTerminalLimits limits);
// The terminal backend's terminal: standard input and output unless set
// (measurements, a second terminal).
void SetTerminalStreams(int inFd, int outFd);

// The driver and the stroked font are part of the library; registering them
// returns their number (>= 0) or a negative result.
int RegisterDriver();
int RegisterSmallFont();

void InitGraph(int& driver, int& mode, std::string_view driverPath);
void CloseGraph();
bool GraphOpen();
int GraphResult();  // the last result, then kGraphOk again
// Why the last InitGraph could not open a screen, in words; empty when it
// could or when no reason is known.
std::string GraphOpenError();
std::string GraphErrorMsg(int result);

int GetMaxX();
int GetMaxY();
int GetMaxColor();

void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
TViewPort GetViewSettings();
void ClearViewPort();
void ClearDevice();

void SetColor(int color);
int GetColor();
void SetBkColor(int color);
int GetBkColor();
void SetWriteMode(int mode);
void SetLineStyle(int style, std::uint16_t pattern, int thickness);
void SetFillStyle(int pattern, int color);

void MoveTo(int x, int y);
int GetX();
int GetY();
void LineTo(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);
void Circle(int x, int y, int radius);
// Angles in degrees, counter-clockwise from three o'clock.
void Arc(int x, int y, int startAngle, int endAngle, int radius);
void FloodFill(int x, int y, int border);

// Texts are bytes of the PC character set.
void SetTextStyle(int font, int direction, int size);
void OutTextXY(int x, int y, std::string_view text);
void OutText(std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

// Image blocks: width - 1 and height - 1 as 16-bit words, then per row the
// blue, green, red and intensity planes, (width + 7) / 8 bytes each, most
// significant bit leftmost; two spare bytes end the block.
std::uint32_t ImageSize(int x1, int y1, int x2, int y2);
// Fills the block (ImageSize bytes) with the rectangle; false when too small.
bool GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block);
// Draws a block with its top-left corner at (x, y); a block shorter than its
// own header says is refused with kGraphInvalidImage.
void PutImage(int x, int y, std::span<const std::uint8_t> block, int op);

// Keyboard of the graphics screen: characters, or 0 then the PC scan code.
// KeyPressed also shows what was drawn since the last call, at most once per
// display frame, so a loop that polls once per turn is paced by the display.
bool KeyPressed();
// KeyPressed for a loop whose picture changes only with a key or the clock:
// shows what was drawn, then waits up to ms for a key, without a frame per
// display refresh. The memory-only screen does not wait.
bool KeyPressedWithin(int ms);
std::uint8_t ReadKey();
// A wait in ReadKey gives up, answering Esc, as soon as `stop` says so
// (the program is asked to end); nullptr waits for a key however long.
void SetKeyWaitBreak(bool (*stop)());

// The screen as colour numbers, row by row (kScreenWidth per row).
const std::uint8_t* ScreenPixels();
// A text the screen shows: the box of its pixels (screen coordinates,
// inclusive), its characters, the colour it shows in and the colour around it.
struct TScreenText {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;
  int color = 0, background = 0;
};
// The texts drawn (or put as part of an image) that the screen still shows,
// oldest first; one drawn over or erased is not among them.
std::vector<TScreenText> ScreenTexts();
// Writes the screen as a PNG file; false on failure.
bool WritePng(const std::string& path);
// Headless backend only: keys as if typed (bytes as ReadKey returns them).
void PushKeys(std::string_view bytes);

}  // namespace bgi
