/*
 * Fetches one http or https address into memory with a blocking libcurl transfer and sorts the
 * outcome into a few error kinds. While Download runs the transfer, libcurl hands the reply to
 * Receive and reports to Progress, and both reach the same TTransfer through their user pointer. A
 * callback can stop the transfer only by its return value, so it leaves the reason in a flag
 * there. Download reads those flags before libcurl's code, then checks the HTTP status.
 */
#include "platform/net/download.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include <memory>
#include <mutex>
#include <string_view>

namespace net {

namespace {

struct TTransfer {
  const TDownloadOptions* options = nullptr;
  std::string body;
  bool tooLarge = false;
  bool cancelled = false;
};

// The cap is tested before appending, so body never exceeds maxBytes: with a cap of 100 and 90
// bytes held, 10 more are taken and 11 refused. Bytes are counted after decoding, so a small
// compressed reply that unpacks too far is stopped as well.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<TTransfer*>(user);
  std::size_t n = size * count;
  if (t->body.size() + n > t->options->maxBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

// A non-zero return makes libcurl abort. Note the order: libcurl passes the total first, the
// caller's function takes it second.
int Progress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  auto* t = static_cast<TTransfer*>(user);
  if (t->options->progress && !t->options->progress(received, total)) {
    t->cancelled = true;
    return 1;
  }
  return 0;
}

// A refusal by Receive would arrive here as a write error, which has no case of its own and gives
// Failed.
TDownloadError ErrorOf(CURLcode rc) {
  switch (rc) {
    case CURLE_OK: return TDownloadError::None;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return TDownloadError::BadAddress;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return TDownloadError::HostNotFound;
    case CURLE_COULDNT_CONNECT: return TDownloadError::Connect;
    case CURLE_OPERATION_TIMEDOUT: return TDownloadError::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return TDownloadError::Certificate;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER: return TDownloadError::Secure;
    case CURLE_TOO_MANY_REDIRECTS: return TDownloadError::Redirects;
    case CURLE_FILESIZE_EXCEEDED: return TDownloadError::TooLarge;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return TDownloadError::Cut;
    case CURLE_ABORTED_BY_CALLBACK: return TDownloadError::Cancelled;
    default: return TDownloadError::Failed;
  }
}

struct TCurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

}  // namespace

bool IsWebAddress(const std::string& url) {
  auto starts = [&](const char* scheme) {
    std::size_t n = std::char_traits<char>::length(scheme);
    if (url.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

TDownloadResult Download(const std::string& url, const TDownloadOptions& options) {
  TDownloadResult result;
  if (!IsWebAddress(url)) {
    result.error = TDownloadError::BadAddress;
    return result;
  }
  static std::once_flag initialised;
  // Runs once per process, even when several threads start their first download together.
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  std::unique_ptr<CURL, TCurlDeleter> curl(curl_easy_init());
  if (!curl) return result;
  CURL* c = curl.get();
  TTransfer transfer;
  transfer.options = &options;
  char errors[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: the UI owns those
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // What was asked for over TLS is not taken from a server that answers
  // in the clear.
  const std::string_view https = "https://";
  const bool secure = url.size() > https.size() &&
                      std::equal(https.begin(), https.end(), url.begin(), [](char want, char got) {
                        return std::tolower(static_cast<unsigned char>(got)) == want;
                      });
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, options.timeoutSeconds);
  // Acts on the length the server announces, before the body arrives; Receive covers replies that
  // announce none.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
  curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");  // whatever this libcurl can decode
  curl_easy_setopt(c, CURLOPT_USERAGENT, "OrbWatch/3.0");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  // Progress is not called while this option has its default of 1, and cancelling would then have
  // no effect.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

  CURLcode rc = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.httpStatus);
  char* type = nullptr;
  // The string belongs to the handle and is freed with it, so it is copied; it is null when the
  // reply named no type.
  if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) result.contentType = type;
  result.detail = errors[0] != '\0' ? errors : curl_easy_strerror(rc);

  // The Insecure test must come before ErrorOf, which turns the same code into BadAddress.
  if (transfer.tooLarge) result.error = TDownloadError::TooLarge;
  else if (transfer.cancelled) result.error = TDownloadError::Cancelled;
  else if (secure && rc == CURLE_UNSUPPORTED_PROTOCOL) result.error = TDownloadError::Insecure;
  else result.error = ErrorOf(rc);
  // libcurl counts a 404 as a completed transfer, so the status has to be checked here. An error
  // already found is kept.
  if (result.error == TDownloadError::None && (result.httpStatus < 200 || result.httpStatus > 299))
    result.error = TDownloadError::Http;
  // A failed transfer keeps no body: nothing of it may be taken for a reply.
  if (result.error != TDownloadError::None) result.body.clear();
  else result.body = std::move(transfer.body);
  return result;
}

}  // namespace net
