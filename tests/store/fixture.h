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

// File bytes written out field by field, as the format tables give them.
class TBytes {
public:
  TBytes& U8(std::uint8_t v) {
    s_ += static_cast<char>(v);
    return *this;
  }
  TBytes& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  TBytes& Dbl(double v) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  // A length byte, then room characters: the text, then filler.
  TBytes& Str(const std::string& text, size_t room, char filler = '\0', int length = -1) {
    U8(static_cast<std::uint8_t>(length < 0 ? text.size() : length));
    std::string field = text;
    field.resize(room, filler);
    s_ += field;
    return *this;
  }
  TBytes& Raw(const std::string& b) {
    s_ += b;
    return *this;
  }
  const std::string& str() const { return s_; }
  size_t size() const { return s_.size(); }

private:
  std::string s_;
};

// Each test runs in its own empty directory with the program's globals
// fresh, as at a first start there.
class StoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    char templ[] = "/tmp/owt_store_XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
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
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  // Names of everything in the directory, to catch stray temporaries.
  std::string Entries() const {
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) all += e.path().filename().string() + ";";
    return all;
  }

  std::string dir_;
  std::filesystem::path old_;
};

// Writes past this many bytes fail as on a full disk, whoever runs the test.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t bytes) {
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

private:
  rlimit old_;
  sighandler_t oldHandler_;
};
