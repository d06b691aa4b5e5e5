#pragma once

#include "print/printerdef.h"

// Lines and columns of a printed page, from the chosen line spacing and
// character width. Pure arithmetic, shared by the print job and its tests.
struct TPageGeometry {
  int lpi = 0;           // lines per inch of the chosen spacing
  int cpi = 0;           // characters per inch of the chosen width
  int topLines = 0;      // blank lines printed at the top of a page
  int bottomLines = 0;
  int pageLines = 0;     // lines the whole sheet holds
  int linesPerPage = 0;  // printable lines between the margins
  int marginBlanks = 0;  // blanks in front of every line
};

// The page is full once the lines counted on it (top lines included) pass
// the printable lines.
inline bool PageFull(const TPageGeometry& g, int lineCount) {
  return lineCount > g.linesPerPage;
}

TPageGeometry ComputePageGeometry(const TPrinterCodes& codes, const TPageSetup& page);

// Inches times a per-inch figure, truncated to whole lines. A tiny
// allowance absorbs binary fractions (4.35 * 20 is 86.99999...): typed
// margins are meant exactly.
int TruncLines(double inches, int perInch);

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double x);

inline constexpr int kMaxMarginBlanks = 78;
