#pragma once
// A file size limit makes the host refuse writes past it, as a full disk
// does; it works whoever runs the test, unlike permissions.
#include <signal.h>
#include <sys/resource.h>

namespace owttest {

class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t bytes) {
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

private:
  rlimit old_;
  sighandler_t oldHandler_;
};

}  // namespace owttest
