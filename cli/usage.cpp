/*
 * Keeps the command line options in one table and renders it twice, as plain help text and as
 * roff. UsageText and ManOptionList both walk kSections in order and pick out the OptionDocs
 * entries with that section's key, so the table's order is the order of the options under a
 * heading. The plain side breaks lines itself with Wrapped, while the roff side only escapes and
 * leaves the filling to the formatter. An option whose section matches no key in kSections appears
 * in neither output.
 */
#include "cli/usage.h"

#include <string_view>

namespace {

// Section headings of --help and the man page.
struct TSection {
  const char* key;
  const char* heading;
};
constexpr TSection kSections[] = {
    {"", "Options"}, {"passes", "passes"}, {"ephemeris", "ephemeris"}, {"both", "passes and ephemeris"}};

// The text broken into lines of at most width characters, each after indent.
std::string Wrapped(std::string_view text, size_t indent, size_t width, size_t firstColumn) {
  // The caller may already have put firstColumn characters on the line, and column goes on
  // counting from there. Lengths are counted in bytes, so the text should be plain ASCII. The
  // result ends with a line break, even for an empty text.
  std::string out;
  size_t column = firstColumn;
  while (!text.empty()) {
    size_t end = text.find(' ');
    std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // With width 79 and column 70, a word of 8 letters fits (70 + 1 + 8 = 79) and one of 9 moves
    // to the next line. The first word of a line is never moved, so one too long for the width
    // overruns it instead of leaving an empty line.
    if (column > indent && column + 1 + word.size() > width) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
    } else if (column > indent) {
      out += ' ';
      ++column;
    } else if (column < indent) {
      out.append(indent - column, ' ');
      column = indent;
    }
    out += word;
    column += word.size();
  }
  return out + '\n';
}

// roff text: a leading dot or quote would be a request, a backslash an
// escape, a hyphen may be typeset as a dash.
std::string Roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // Only the start of the text is guarded, so the text must hold no line break. The \& prints
  // nothing and takes the dot or quote off the line's first place.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// "--sats NAME,..." as roff: the option bold, its value in italics.
std::string RoffSpelling(std::string_view spelling) {
  std::string out;
  bool first = true;
  while (!spelling.empty()) {
    size_t end = spelling.find(' ');
    std::string_view word = spelling.substr(0, end);
    spelling = end == std::string_view::npos ? std::string_view() : spelling.substr(end + 1);
    if (!first) out += ' ';
    // In "--from T --to T" the first and third words turn bold, the others italic. The length test
    // leaves a lone hyphen among the values.
    const bool option = word.size() > 1 && word[0] == '-';
    out += option ? "\\fB" : "\\fI";
    out += Roff(word);
    out += "\\fR";
    first = false;
  }
  return out;
}

}  // namespace

const std::vector<TOptionDoc>& OptionDocs() {
  static const std::vector<TOptionDoc> docs = {
      {"", "--dir DIR", "The data folder: databases, settings and printouts (default: $XDG_DATA_HOME/orbwatch "
                        "installed, else the current folder)."},
      {"", "--clock TIME",
       "Start the program's clock at TIME, ISO 8601 UTC as 2026-12-24T12:00:00Z; it runs on from there, or stands "
       "still at TIME with a ! at the end (default: OWT_CLOCK, else the computer's clock)."},
      {"", "-h, --help", "Show this help and exit."},
      {"", "--version", "Show the version and exit."},
      {"", "--", "End the options: the words after it are no options."},
      {"passes", "--sats NAME,...", "Satellites, each taken once (default: the active satellites)."},
      {"passes", "--sites NAME[,NAME]", "Primary and secondary site (default: those of the settings)."},
      {"passes", "--from T", "Start, ISO 8601 UTC as 2026-12-24T12:00:00Z (default: the clock's now)."},
      {"passes", "--days N", "Span in days (default 1)."},
      {"passes", "--step SECONDS",
       "Scan step (default 60). csv and json also give each pass refined between the steps over the sites' "
       "horizon masks: aos_exact, tca, los_exact (to the tenth of a second), max_elevation_exact, aos_azimuth, "
       "tca_azimuth, los_azimuth."},
      {"passes", "--catalog",
       "Every object of the catalog instead (decayed ones never), streamed in catalog number order."},
      {"passes", "--group NAME", "With --catalog: the objects a source or group listed."},
      {"passes", "--name TEXT", "With --catalog: the objects whose name holds the text."},
      {"passes", "--visible", "With --catalog: passes seen from a dark site, the satellite sunlit."},
      {"ephemeris", "--site NAME", "Site (default: the primary site)."},
      {"ephemeris", "--from T --to T", "Span (default: the clock's now to one hour later)."},
      {"ephemeris", "--step SECONDS", "Step (default 60)."},
      {"both", "--format text|csv|json",
       "text: the program's printout lines; csv and json: every digit, the units in the field names: altitude_km, "
       "range_km, range_rate_km_s, duration_s, and after the other fields the angles in degrees and the "
       "frequencies in MHz again as latitude_deg, longitude_deg, azimuth_deg, elevation_deg, freq1_mhz, "
       "freq2_mhz, primary_max_elevation_deg, secondary_max_elevation_deg; times ISO 8601 UTC to the "
       "millisecond."},
      {"both", "--model classic|sgp4", "Orbit model (default: the one chosen in the program)."},
  };
  return docs;
}

std::string UsageText(const std::string& p) {
  std::string text = "Usage: ";
  text += p;
  text += " [--dir DIR] [--clock TIME]  the satellite tracker on the terminal\n       ";
  text += p;
  text += " passes [options]           mutually visible passes\n       ";
  text += p;
  text += " ephemeris SAT [options]    per step position and look angles\n       ";
  text += p;
  text += " -h | --help | --version\n";
  constexpr size_t kTextColumn = 26, kWidth = 79;
  for (const TSection& s : kSections) {
    text += '\n';
    text += s.heading;
    text += ":\n";
    for (const TOptionDoc& d : OptionDocs()) {
      // Compared as text, because equal string literals need not share one address.
      if (std::string_view(d.section) != s.key) continue;
      std::string line = "  ";
      line += d.spelling;
      size_t column = line.size();
      // This keeps at least two spaces before the text: "  --format text|csv|json" ends at column
      // 24 and gets two, while a spelling one character longer has its text start on the next
      // line.
      if (column + 1 >= kTextColumn) {
        line += '\n';
        column = 0;
      }
      text += line;
      text += Wrapped(d.text, kTextColumn, kWidth, column);
    }
  }
  text +=
      "\n"
      "OWT_CLOCK sets the clock as --clock does. A bad name, time or number ends\n"
      "the command with one line on standard error and exit status 2; data that\n"
      "cannot be read gives status 1. The commands write no file.\n";
  return text;
}

std::string ManOptionList() {
  std::string roff;
  for (const TSection& s : kSections) {
    // The section with the empty key gets no subheading, so its options open the list directly.
    if (*s.key != '\0') {
      roff += ".SS ";
      roff += s.heading;
      roff += '\n';
    }
    for (const TOptionDoc& d : OptionDocs()) {
      if (std::string_view(d.section) != s.key) continue;
      // .TP takes the next line as the tag and what follows as the indented paragraph, so spelling
      // and text must each stay on one line.
      roff += ".TP\n";
      roff += RoffSpelling(d.spelling);
      roff += '\n';
      roff += Roff(d.text);
      roff += '\n';
    }
  }
  return roff;
}
