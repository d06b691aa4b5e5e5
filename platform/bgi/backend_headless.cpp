// The screen in memory only: for tests and snapshots.
#include "platform/bgi/backend.h"

namespace bgi::detail {
namespace {

class THeadlessBackend : public TBackend {
 public:
  bool Open(std::string&) override { return true; }
  void Close() override {}
  void Frame(const std::uint8_t*, bool, std::deque<std::uint8_t>&) override {}
  bool WaitKey(const std::uint8_t*, std::deque<std::uint8_t>&) override { return false; }
  // Keys come only as pushed before the loop turns: nothing to wait for.
  void Idle(const std::uint8_t*, bool, std::deque<std::uint8_t>&, int) override {}
};

}  // namespace

std::unique_ptr<TBackend> MakeHeadlessBackend() { return std::make_unique<THeadlessBackend>(); }

}  // namespace bgi::detail
