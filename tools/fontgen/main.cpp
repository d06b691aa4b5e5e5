// Builds the graphics library's font tables from the system's font data:
//   fontgen <8x8 console font .psf.gz> <stroked .jhf font> <output .cpp>
// The console font is indexed by Unicode; each PC character code takes the
// glyph of the Unicode character it shows.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/cp437.h"

namespace {

std::vector<std::uint8_t> ReadGzip(const std::string& path) {
  std::vector<std::uint8_t> data;
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return data;
  std::uint8_t buf[4096];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
  gzclose(f);
  return data;
}

// Glyphs the console font lacks for some PC codes, drawn here.
const std::map<int, std::array<std::uint8_t, 8>>& OwnGlyphs() {
  static const std::map<int, std::array<std::uint8_t, 8>> glyphs = {
      {0x00, {0, 0, 0, 0, 0, 0, 0, 0}},
      {0x10, {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00}},  // pointer right
      {0x11, {0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00}},  // pointer left
      {0x9E, {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta
      {0xA9, {0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not
      {0xEC, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},  // infinity
      {0xEF, {0x38, 0x6C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}},  // intersection
      {0xF0, {0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}},  // identical to
      {0xFF, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  return glyphs;
}

bool BuildBitmap(const std::string& path, std::uint8_t out[256][8]) {
  std::vector<std::uint8_t> d = ReadGzip(path);
  if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) {
    std::cerr << path << ": not a PSF1 font\n";
    return false;
  }
  int mode = d[2], height = d[3];
  int count = (mode & 1) ? 512 : 256;
  if (height != 8 || !(mode & 2) || d.size() < 4u + count * height) {
    std::cerr << path << ": expected an 8-line font with a Unicode table\n";
    return false;
  }
  std::map<char32_t, int> glyphOf;
  std::size_t p = 4 + static_cast<std::size_t>(count) * height;
  for (int g = 0; g < count && p + 1 < d.size(); ++g) {
    bool sequence = false;
    while (p + 1 < d.size()) {
      unsigned v = d[p] | (d[p + 1] << 8);
      p += 2;
      if (v == 0xFFFF) break;
      if (v == 0xFFFE) { sequence = true; continue; }
      if (!sequence) glyphOf.emplace(v, g);
    }
  }
  bool ok = true;
  for (int code = 0; code < 256; ++code) {
    auto own = OwnGlyphs().find(code);
    if (own != OwnGlyphs().end()) {
      for (int r = 0; r < 8; ++r) out[code][r] = own->second[r];
      continue;
    }
    auto it = glyphOf.find(dos::Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    if (it == glyphOf.end()) {
      std::cerr << path << ": no glyph for PC code " << code << "\n";
      ok = false;
      continue;
    }
    for (int r = 0; r < 8; ++r) out[code][r] = d[4 + it->second * height + r];
  }
  return ok;
}

struct TGlyph {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> points;  // x == -128: pen up
};

bool BuildStroked(const std::string& path, std::vector<TGlyph>& glyphs) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << path << ": cannot open\n";
    return false;
  }
  std::string line, pending;
  std::vector<std::string> records;
  // A record's vertex count says how long it is; long records wrap.
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pending += line;
    if (pending.size() < 8) continue;
    int pairs = std::stoi(pending.substr(5, 3));
    if (static_cast<int>(pending.size()) >= 8 + 2 * pairs) {
      records.push_back(pending);
      pending.clear();
    }
  }
  for (const std::string& r : records) {
    int pairs = std::stoi(r.substr(5, 3));
    TGlyph g;
    g.left = r[8] - 'R';
    g.right = r[9] - 'R';
    for (int i = 1; i < pairs; ++i) {
      char cx = r[8 + 2 * i], cy = r[9 + 2 * i];
      if (cx == ' ' && cy == 'R')
        g.points.push_back({-128, 0});
      else
        g.points.push_back({cx - 'R', cy - 'R'});
    }
    glyphs.push_back(g);
  }
  if (glyphs.size() < 95) {
    std::cerr << path << ": expected the printable ASCII characters\n";
    return false;
  }
  glyphs.resize(95);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: fontgen <font.psf.gz> <font.jhf> <out.cpp>\n";
    return 2;
  }
  static std::uint8_t bitmap[256][8];
  std::vector<TGlyph> glyphs;
  if (!BuildBitmap(argv[1], bitmap) || !BuildStroked(argv[2], glyphs)) return 1;

  int capTop = 0, top = 0, bottom = 0;
  for (char c = 'A'; c <= 'Z'; ++c)
    for (auto [x, y] : glyphs[c - 32].points)
      if (x != -128) capTop = std::min(capTop, y);
  for (const TGlyph& g : glyphs)
    for (auto [x, y] : g.points)
      if (x != -128) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }

  std::ostringstream o;
  o << "// Generated by tools/fontgen; do not edit.\n"
    << "#include \"platform/bgi/fontdata.h\"\n\nnamespace bgi::fontdata {\n\n"
    << "const std::uint8_t kBitmap8x8[256][8] = {\n";
  for (int c = 0; c < 256; ++c) {
    o << "    {";
    for (int r = 0; r < 8; ++r) o << (r ? ", " : "") << int(bitmap[c][r]);
    o << "},\n";
  }
  o << "};\n\nconst int kSmallGlyphCount = " << glyphs.size() << ";\n"
    << "const int kSmallCapTop = " << capTop << ";\n"
    << "const int kSmallTop = " << top << ";\nconst int kSmallBottom = " << bottom << ";\n\n"
    << "const TStrokeGlyph kSmallGlyphs[] = {\n";
  std::size_t first = 0;
  for (const TGlyph& g : glyphs) {
    o << "    {" << g.left << ", " << g.right << ", " << first << ", " << g.points.size() << "},\n";
    first += g.points.size();
  }
  o << "};\n\nconst std::int8_t kSmallPoints[] = {\n";
  for (const TGlyph& g : glyphs) {
    o << "   ";
    for (auto [x, y] : g.points) o << " " << x << ", " << y << ",";
    o << "\n";
  }
  o << "    0, 0};\n\n}  // namespace bgi::fontdata\n";

  std::string tmp = std::string(argv[3]) + ".tmp";
  {
    std::ofstream out(tmp);
    out << o.str();
    if (!out) {
      std::cerr << argv[3] << ": cannot write\n";
      return 1;
    }
  }
  return std::rename(tmp.c_str(), argv[3]) == 0 ? 0 : 1;
}
