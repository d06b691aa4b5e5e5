#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace net {

struct TDownloadOptions {
  long connectTimeoutSeconds = 10;
  long timeoutSeconds = 60;           // the whole transfer, redirects included
  std::size_t maxBytes = 32u << 20;   // a longer reply is refused, not cut
  long maxRedirects = 5;
  // Certificates to trust instead of the system's (tests); empty for the
  // system's store.
  std::string caFile;
  // Called as bytes arrive (and now and then while none do): bytes so far
  // and the announced total (0 when unknown). Returning false cancels.
  std::function<bool(std::int64_t received, std::int64_t total)> progress;
};

enum class TDownloadError {
  None,
  BadAddress,    // not an http or https address
  HostNotFound,  // the name did not resolve
  Connect,       // nothing accepted the connection
  Timeout,
  Certificate,   // the server's certificate was refused
  Secure,        // the TLS handshake failed otherwise
  Http,          // the server answered with a status other than 2xx
  Redirects,     // more redirects than allowed, or a loop
  Insecure,      // an https address redirected to plain http
  TooLarge,
  Cut,           // the reply ended before the length it announced
  Cancelled,
  Failed,        // anything else the transfer reported
};

struct TDownloadResult {
  TDownloadError error = TDownloadError::Failed;
  long httpStatus = 0;
  std::string body;
  std::string contentType;
  std::string detail;  // libcurl's own words, for the log of a failure
  bool Ok() const { return error == TDownloadError::None; }
};

// True for an "http://" or "https://" address (scheme in any case) with
// something after the scheme.
bool IsWebAddress(const std::string& url);

// Fetches url. Only http and https are followed, redirects included; an
// https address is never followed to plain http (an http one may move to
// https). Loopback addresses never go through a proxy.
TDownloadResult Download(const std::string& url, const TDownloadOptions& options);

}  // namespace net
