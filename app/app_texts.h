#pragma once

#include <initializer_list>
#include <string>

// The application's own texts, as the user sees them.

// Status texts of loading and saving.
inline constexpr char kReadingSystemInfo[] = "Reading System Info...";
inline constexpr char kReadingSatData[] = "Reading Satellite Data...";
inline constexpr char kReadingSiteData[] = "Reading Site Data...";
inline constexpr char kReadingParamData[] = "Reading Parameter Data...";
inline constexpr char kWritingSatData[] = "Writing Satellite Data...";
inline constexpr char kWritingSiteData[] = "Writing Site Data...";
inline constexpr char kWritingParamData[] = "Writing Parameter Data...";
inline constexpr char kWritingSystemData[] = "Writing System Data...";
inline constexpr char kReadingParamFile[] = "Reading Parameter File...";
inline constexpr char kWritingParamFile[] = "Writing Parameter File...";

// Message lines; a leading blank inside a line belongs to it.
inline constexpr const char* kSatNoMemory[] = {"Can't load satellite data", " due to lack of memory!"};
inline constexpr const char* kSatNoFile[] = {"Can't load satellite data.", " Can't read or find the file!"};
inline constexpr const char* kSiteNoMemory[] = {"Can't load site data", "due to lack of memory!"};
inline constexpr const char* kSiteNoFile[] = {"Can't load site data.", "Can't read or find the file!"};
inline constexpr const char* kParamNoFile[] = {"Can't load parameter data.", " Can't read or find the file!"};
inline constexpr const char* kNoGraphicsFiles[] = {"Can't find graphics files!", "Check Map Path in",
                                                   "Options | System Config"};
inline constexpr const char* kCantSaveParams[] = {"Invalid path selected!", "Can't save parameters."};
inline constexpr char kNoHelpFile[] = "Could not open help file.";
inline constexpr char kNoGraphicsMode[] = "Couldn't initialize graphics mode!";
// A second copy of the program in the same directory runs without saving the
// databases, so it cannot overwrite the first copy's data.
inline constexpr const char* kDatabasesInUse[] = {"The databases are in use by", "another copy of OrbWatch.",
                                                  "Changes will not be saved:", "this copy writes no files."};

// The texts that name a file, its name as the user gave it.
inline std::string FileLines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& line : lines) {
    if (!s.empty()) s += '\r';
    s += '\x03';
    s += line;
  }
  return s;
}
// A database read only in part: what was read, and where the whole file
// is kept before the next save replaces it.
inline std::string PartialLoadText(const std::string& file, int kept, const char* what, const std::string& backup) {
  return FileLines({file + " was read only in part:", std::to_string(kept) + " " + what + " of it were read.",
                    "The file as it was is kept", "as " + backup + " before it is saved."});
}
// The companion file damaged, or holding the sets of satellites the
// database has not: what was taken, and where the file is kept.
inline std::string CompanionDamagedText(const std::string& file, int kept, const std::string& backup) {
  return FileLines({file + " could not be read whole:", std::to_string(kept) + " published sets were taken from it.",
                    "The file as it was is kept", "as " + backup + " before it is saved."});
}
inline std::string CompanionUnmatchedText(const std::string& file, int unmatched, const std::string& database,
                                          const std::string& backup) {
  return FileLines({file + " holds " + std::to_string(unmatched) + " published sets",
                    "of satellites " + database + " has not.", "The file as it was is kept",
                    "as " + backup + " before it is saved."});
}
inline std::string ParamNotFoundText(const std::string& file) {
  return FileLines({"Can't load parameter data.", file + " was not found.", "The settings are kept."});
}
inline std::string NotAParamFileText(const std::string& file) {
  return FileLines({"Can't load parameter data.", file + " is not a parameter file.", "The settings are kept."});
}
inline std::string ProgramFileText(const std::string& file) {
  return FileLines({file + " is a file of OrbWatch itself.", "Can't save parameters in it."});
}
inline std::string ReplaceOtherFileText(const std::string& file) {
  return FileLines({file + " is not a parameter file.", "Replace it?"});
}

// Joins message lines into one message text, each line centred.
template <size_t N>
std::string CenteredLines(const char* const (&lines)[N]) {
  std::string s;
  for (size_t i = 0; i < N; ++i) {
    if (i) s += '\r';
    s += '\x03';
    s += lines[i];
  }
  return s;
}
