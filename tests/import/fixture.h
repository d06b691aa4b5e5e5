#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import/import.h"
#include "store/satcollection.h"
#include "store/sitecollection.h"
#include "tests/support/scratch_dir.h"

// A progress that records what the status window would show and presses
// Esc at the poll the test chooses.
class TScriptedProgress : public TImportProgress {
public:
  void SetStatusLine(const std::string& text, int n) override {
    lines.push_back(std::to_string(n) + ":" + text);
  }
  bool EscPressed() override { return ++polls == escAtPoll; }
  std::int64_t MemAvail() override { return memory; }

  std::vector<std::string> lines;
  int polls = 0;
  int escAtPoll = -1;
  std::int64_t memory = 4000000;
};

// Each test runs in its own empty directory.
class ImportTest : public ::testing::Test {
protected:
  static void Put(const std::string& path, const std::string& bytes) { owttest::WriteFile(path, bytes); }
  // Lines joined with CR LF.
  static std::string Text(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\r\n";
    return all;
  }
  static std::string Fixture(const std::string& name) {
    return std::string(OWT_SOURCE_DIR) + "/tests/import/data/" + name;
  }

  owttest::TScratchDir scratch_{"owt_import"};
};

inline std::vector<std::string> SatNames(const TSatCollection& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list.SatAt(i)->elements.Name.Str());
  return names;
}

inline std::vector<std::string> SiteNames(const TSiteCollection& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list.SiteAt(i)->Name.Str());
  return names;
}

inline TSatellite* Named(const TSatCollection& list, const std::string& name) {
  for (int i = 0; i < list.Count(); ++i)
    if (list.SatAt(i)->elements.Name == name) return list.SatAt(i);
  return nullptr;
}

// prefix and number, as names of filler entries.
inline std::string Numbered(const char* prefix, int n) {
  std::string name = prefix;
  name += std::to_string(n);
  return name;
}

inline constexpr double kRad = 3.14159265358979323846 / 180;
