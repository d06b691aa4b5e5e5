#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_dir.h"

// Each test runs in a fresh empty directory, which it may litter freely.
class TempDirTest : public ::testing::Test {
protected:
  static void WriteHost(const std::string& path, const std::string& bytes) { owttest::WriteFile(path, bytes); }
  static std::string ReadHost(const std::string& path) { return owttest::ReadFile(path); }

  owttest::TScratchDir scratch_{"owt_dos"};
  const std::string dir_ = scratch_.Path().string();
};
