#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/net/download.h"
#include "tests/support/element_server.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/shell.h"

namespace {

using net::Download;
using net::TDownloadError;
using net::TDownloadOptions;

class DownloadTest : public ::testing::Test {
protected:
  DownloadTest() {
    owttest::WriteFile("sets.txt", kBody);
    server_.emplace(scratch_.Path().string());
    options.connectTimeoutSeconds = 2;
    options.timeoutSeconds = 2;
  }

  // The body is 3000 + 17 = 3017 bytes, and its distinct last line would show a lost tail.
  static inline const std::string kBody = std::string(3000, 'x') + "\nend of the body\n";
  owttest::TScratchDir scratch_{"owt_net"};
  // Optional so that it can start in the constructor body, after the file is written. Being
  // declared after scratch_, it is destroyed before the directory it serves.
  std::optional<owttest::TElementServer> server_;
  TDownloadOptions options;
};

TEST_F(DownloadTest, AWholeSuccessfulReplyIsTheBody) {
  auto r = Download(server_->Url("/files/sets.txt"), options);
  EXPECT_EQ(r.error, TDownloadError::None) << r.detail;
  EXPECT_EQ(r.httpStatus, 200);
  EXPECT_EQ(r.body, kBody);
}

TEST_F(DownloadTest, EachFailureIsToldApartAndKeepsNoBody) {
  struct TCase {
    const char* path;
    TDownloadError error;
    // The status is that of the last reply seen: 302 when redirects run out, 200 for a body cut
    // off after good headers, and 0 when no reply came.
    long status;
  };
  const TCase cases[] = {
      {"/status/404", TDownloadError::Http, 404},
      {"/status/500", TDownloadError::Http, 500},
      {"/loop", TDownloadError::Redirects, 302},
      {"/cut/sets.txt", TDownloadError::Cut, 200},
      {"/hang", TDownloadError::Timeout, 0},
  };
  options.timeoutSeconds = 1;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = Download(server_->Url(c.path), options);
    EXPECT_EQ(r.error, c.error) << r.detail;
    EXPECT_EQ(r.httpStatus, c.status);
    EXPECT_TRUE(r.body.empty());
  }
  // Empty and HTML replies are successes here: what they hold is for the
  // reader to judge.
  auto empty = Download(server_->Url("/empty"), options);
  EXPECT_EQ(empty.error, TDownloadError::None);
  EXPECT_TRUE(empty.body.empty());
  auto html = Download(server_->Url("/html"), options);
  EXPECT_EQ(html.error, TDownloadError::None);
  EXPECT_EQ(html.contentType, "text/html");
}

TEST_F(DownloadTest, SizeCapCancelAndAddressesOtherThanHttp) {
  options.maxBytes = 1000;
  EXPECT_EQ(Download(server_->Url("/files/sets.txt"), options).error, TDownloadError::TooLarge);
  // A cap equal to the body's 3017 bytes must still pass, so the limit is inclusive.
  options.maxBytes = kBody.size();
  EXPECT_EQ(Download(server_->Url("/files/sets.txt"), options).error, TDownloadError::None);

  int calls = 0;
  // Returns true on the first call and false on the second, which cancels. The route sends
  // nothing, so progress has to be called without new data, and before the 2 second timeout.
  options.progress = [&](std::int64_t, std::int64_t) { return ++calls < 2; };
  EXPECT_EQ(Download(server_->Url("/hang"), options).error, TDownloadError::Cancelled);
  // The counter is already past its limit, so the callback would cancel any later download at
  // once.
  options.progress = nullptr;

  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/sets.txt", "127.0.0.1/files/sets.txt", ""}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(Download(url, options).error, TDownloadError::BadAddress);
  }
}

TEST_F(DownloadTest, NothingListeningIsAConnectFailure) {
  // A port that was free a moment ago: bound, then closed.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  // Port 0 in the zeroed address let the system choose a free port, which is read back here.
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  int port = ntohs(a.sin_port);
  close(s);
  auto r = Download("http://127.0.0.1:" + std::to_string(port) + "/", options);
  EXPECT_EQ(r.error, TDownloadError::Connect) << r.detail;
}

TEST(DownloadTls, ASelfSignedCertificateIsRefusedUnlessTrusted) {
  owttest::TScratchDir scratch("owt_tls");
  std::string made = owttest::Shell(
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout key.pem -out cert.pem "
      "-days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1 && echo made");
  ASSERT_EQ(made, "made\n");
  owttest::WriteFile("sets.txt", "over tls\n");
  owttest::TElementServer server(scratch.Path().string(), "cert.pem", "key.pem");
  TDownloadOptions options;
  options.connectTimeoutSeconds = options.timeoutSeconds = 5;
  auto refused = Download(server.Url("/files/sets.txt", true), options);
  EXPECT_EQ(refused.error, TDownloadError::Certificate) << refused.detail;
  EXPECT_TRUE(refused.body.empty());
  // The same server with its certificate trusted: the refusal was the
  // check, not the connection.
  options.caFile = (scratch.Path() / "cert.pem").string();
  auto trusted = Download(server.Url("/files/sets.txt", true), options);
  EXPECT_EQ(trusted.error, TDownloadError::None) << trusted.detail;
  EXPECT_EQ(trusted.body, "over tls\n");
}

// A source asked for over TLS never moves to plain http: the redirect is
// refused with its own error. A plain source may move to TLS.
TEST(DownloadTls, AnHttpsSourceIsNeverRedirectedToPlainHttp) {
  owttest::TScratchDir scratch("owt_tls_moved");
  std::string made = owttest::Shell(
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout key.pem -out cert.pem "
      "-days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1 && echo made");
  ASSERT_EQ(made, "made\n");
  owttest::WriteFile("sets.txt", "the sets\n");
  owttest::TElementServer secure(scratch.Path().string(), "cert.pem", "key.pem");
  owttest::TElementServer plain(scratch.Path().string());
  TDownloadOptions options;
  options.connectTimeoutSeconds = options.timeoutSeconds = 5;
  options.caFile = (scratch.Path() / "cert.pem").string();
  struct TCase {
    const char* what;
    std::string url;
    TDownloadError error;
  } cases[] = {
      {"https to http", secure.Url("/moved/" + plain.Url("/files/sets.txt"), true), TDownloadError::Insecure},
      {"https to https", secure.Url("/moved/" + secure.Url("/files/sets.txt", true), true), TDownloadError::None},
      {"http to https", plain.Url("/moved/" + secure.Url("/files/sets.txt", true)), TDownloadError::None},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Download(c.url, options);
    EXPECT_EQ(r.error, c.error) << r.detail;
    EXPECT_EQ(r.body, c.error == TDownloadError::None ? "the sets\n" : "");
  }
}

}  // namespace
