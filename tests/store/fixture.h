#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/tv/stream.h"
#include "store/store.h"
#include "tests/support/bytes.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"

using owttest::TBytes;

// Each test runs in its own empty directory with the program's globals
// fresh, as at a first start there.
class StoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    unsetenv("OWT_MEMAVAIL");
    LoadSatellites();
    LoadSites();
    ActiveSatNames.FreeAll();
    ActiveSiteNames.FreeAll();
  }
  void TearDown() override {
    unsetenv("OWT_MEMAVAIL");
    MasterSatList.reset();
    MasterSiteList.reset();
  }
  static void Put(const std::string& path, const std::string& bytes) { owttest::WriteFile(path, bytes); }
  static std::string Bytes(const std::string& path) { return owttest::ReadFile(path); }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  // Names of everything in the directory, to catch stray temporaries.
  std::string Entries() const {
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(scratch_.Path())) all += e.path().filename().string() + ";";
    return all;
  }

  owttest::TScratchDir scratch_{"owt_store"};
};

// Writes past this many bytes fail as on a full disk, whoever runs the test.
using owttest::TFileSizeLimit;
