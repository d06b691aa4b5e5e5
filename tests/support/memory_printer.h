#pragma once
// A printer whose bytes are kept in memory; files are never there.
#include <memory>
#include <string>
#include <string_view>

#include "print/printjob.h"

namespace owttest {

class TMemoryPrinter : public TPrintOutputFactory {
public:
  int Test(const std::string&) override { return 2; }
  int Erase(const std::string&) override { return 0; }
  int Create(const std::string&, std::unique_ptr<TPrintOutput>& out) override { return OpenPrinter(out); }
  int Append(const std::string&, std::unique_ptr<TPrintOutput>& out) override { return OpenPrinter(out); }
  int OpenPrinter(std::unique_ptr<TPrintOutput>& out) override {
    out = std::make_unique<TSink>(bytes);
    return 0;
  }
  // All that reached the printer.
  std::string bytes;

private:
  class TSink : public TPrintOutput {
  public:
    explicit TSink(std::string& sink) : sink_(sink) {}
    int Write(std::string_view b) override {
      sink_ += b;
      return 0;
    }
    int Close() override { return 0; }

  private:
    std::string& sink_;
  };
};

}  // namespace owttest
