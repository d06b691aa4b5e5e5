/*
 * Gives tests a fixture with a scratch directory and short helpers that check, read and write
 * files by name.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scratch_dir.h"

// Runs each test in a fresh, empty working directory.
class TTempDirTest : public ::testing::Test {
protected:
  static bool Exists(const std::string& f) { return std::filesystem::exists(f); }
  static std::string Read(const std::string& f) { return owttest::ReadFile(f); }
  static void Write(const std::string& f, const std::string& text) { owttest::WriteFile(f, text); }

  // Being a member, it is made anew for each test, as gtest builds a new fixture object every
  // time.
  owttest::TScratchDir scratch_{"owt_app"};
};
