#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Runs each test in a fresh, empty working directory.
class TTempDirTest : public ::testing::Test {
protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("owt_app_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  static bool Exists(const std::string& f) { return std::filesystem::exists(f); }
  static std::string Read(const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const std::string& f, const std::string& text) {
    std::ofstream out(f, std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::filesystem::path old_, dir_;
};
