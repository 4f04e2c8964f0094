#include "platform/win32/win32_fetcher.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "tests/support/loopback_server.h"
#include "tests/support/run_messages.h"

namespace varnowick {
namespace {

constexpr std::size_t kLimit = 5000;

std::string gzipped(std::string bytes) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
  std::string out(bytes.size() + 100, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string packedAnswer(const std::string& body, const char* packing = "gzip") {
  return httpAnswer(200, body, std::string("X-One: 1\r\nContent-Encoding: ") + packing + "\r\n");
}

std::string redirect(int status, const std::string& target) {
  return httpAnswer(status, "moved", "Location: " + target + "\r\n");
}

std::map<std::string, std::string> answers() {
  return {
      {"/plain", httpAnswer(200, "hello")},
      {"/%C3%A4?q=%20", httpAnswer(200, "escaped")},
      {"/nothing", httpAnswer(200, "")},
      {"/error", httpAnswer(500, "broken")},
      {"/a/moved", redirect(302, "../plain")},
      {"/for-good", redirect(308, "/a/moved")},
      {"/to-file", redirect(301, "file:///c:/windows/win.ini")},
      {"/to-ftp", redirect(302, "ftp://127.0.0.1/x")},
      {"/to-nowhere", "HTTP/1.1 302 x\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"},
      {"/circle", redirect(302, "/circle")},
      {"/exact", httpAnswer(200, std::string(kLimit, 'e'))},
      {"/long", httpAnswer(200, std::string(kLimit + 1, 'l'))},
      {"/endless", "HTTP/1.1 200 x\r\nConnection: close\r\n\r\n" + std::string(90'000, 'm')},
      {"/cut", "HTTP/1.1 200 x\r\nConnection: close\r\nContent-Length: 100\r\n\r\nonly this"},
      {"/garbage", "this is not the protocol\r\n\r\n"},
      {"/silent", ""},
      {"/packed", packedAnswer(gzipped("hello"))},
      {"/bomb", packedAnswer(gzipped(std::string(1'000'000, ' ')))},
      {"/packed-badly", packedAnswer("hello")},
      {"/packed-oddly", packedAnswer("hello", "br")},
      {"http://127.0.0.1:9/through", httpAnswer(200, "by proxy")},
  };
}

class Win32FetcherTest : public testing::Test {
 protected:
  Win32FetcherTest() {
    fetcher = std::make_unique<Win32Fetcher>(doorbell, [this] {
      for (FetchReply& reply : fetcher->take()) replies[reply.id] = std::move(reply);
    });
  }
  FetchRequest request(const std::wstring& path) const {
    return {.url = server.url(path), .milliseconds = 20'000, .maxBytes = kLimit};
  }
  FetchReply get(FetchRequest wanted) {
    const int id = fetcher->start(std::move(wanted));
    EXPECT_TRUE(runMessagesUntil([&] { return replies.contains(id); }));
    return replies[id];
  }
  FetchReply get(const std::wstring& path, bool keepBeginning = false) {
    FetchRequest wanted = request(path);
    wanted.keepBeginning = keepBeginning;
    return get(std::move(wanted));
  }
  const LoopbackServer server{answers()};
  Doorbell doorbell;
  std::unique_ptr<Win32Fetcher> fetcher;
  std::map<int, FetchReply> replies;
};

TEST_F(Win32FetcherTest, FetchesAndFollows) {
  const struct {
    const wchar_t *path, *finalPath;
    const char* bytes;
    int status;
  } cases[] = {{L"/plain#part", L"/plain#part", "hello", 200},
               {L"/\u00E4?q=%20", L"/\u00E4?q=%20", "escaped", 200},
               {L"/nothing", L"/nothing", "", 200},
               {L"/packed", L"/packed", "hello", 200},
               {L"/error", L"/error", "broken", 500},
               {L"/missing", L"/missing", "not here", 404},
               {L"/a/moved", L"/plain", "hello", 200},
               {L"/for-good", L"/plain", "hello", 200}};
  for (const auto& c : cases) {
    const FetchReply reply = get(c.path);
    EXPECT_EQ(reply.reason, L"") << c.path;
    EXPECT_EQ(reply.status, c.status) << c.path;
    EXPECT_EQ(reply.bytes, c.bytes) << c.path;
    EXPECT_EQ(reply.finalUrl, server.url(c.finalPath)) << c.path;
    EXPECT_EQ(reply.ok(), c.status == 200) << c.path;
  }
}

TEST_F(Win32FetcherTest, RefusesWhatLeadsElsewhereOrIsBroken) {
  using F = FetchFailure;
  const struct {
    const wchar_t* path;
    F failure;
  } rows[] = {{L"/to-file", F::BadRedirect},
              {L"/to-ftp", F::BadRedirect},
              {L"/to-nowhere", F::BadRedirect},
              {L"/circle", F::BadRedirect},
              {L"/cut", F::Lost},
              {L"/garbage", F::NotUnderstood},
              {L"/long", F::TooLarge},
              {L"/endless", F::TooLarge},
              {L"/bomb", F::TooLarge},
              {L"/packed-badly", F::NotUnderstood},
              {L"/packed-oddly", F::NotUnderstood}};
  for (const auto& row : rows) {
    const FetchReply reply = get(row.path);
    EXPECT_EQ(reply.failure, row.failure) << row.path << " " << reply.reason;
    EXPECT_NE(reply.reason, L"") << row.path;
    EXPECT_EQ(reply.bytes, "") << row.path;
  }
  for (const wchar_t* url :
       {L"", L"file:///c:/windows/win.ini", L"ftp://127.0.0.1/", L"http://user:word@127.0.0.1/"})
    EXPECT_EQ(get(FetchRequest{.url = url}).failure, F::NotSupported) << url;
  EXPECT_EQ(get(FetchRequest{.url = L"http://127.0.0.1:9/"}).failure, F::Refused);
  FetchRequest nearby = request(L"/plain");
  nearby.publicHostsOnly = true;
  EXPECT_FALSE(get(nearby).ok());
  FetchRequest smuggled = request(L"/plain");
  smuggled.headers = {{"X-One", "1\r\nX-Two: 2"}};
  EXPECT_EQ(get(smuggled).failure, F::NotSupported);
}

TEST_F(Win32FetcherTest, KeepsToTheSize) {
  EXPECT_EQ(get(L"/exact").bytes, std::string(kLimit, 'e'));
  EXPECT_EQ(get(L"/long", true).bytes, std::string(kLimit, 'l'));
  EXPECT_EQ(get(L"/endless", true).bytes, std::string(kLimit, 'm'));
  EXPECT_EQ(get(L"/bomb", true).bytes, std::string(kLimit, ' '));
}

TEST_F(Win32FetcherTest, EndsWithoutAnAnswer) {
  FetchRequest silent = request(L"/silent");
  silent.milliseconds = 200;
  const FetchReply late = get(silent);
  EXPECT_EQ(late.status, 0);
  EXPECT_EQ(late.failure, FetchFailure::TimedOut);
  // More than may be under way at once; those that are given up make room.
  std::vector<int> ids;
  for (int i = 0; i < 20; ++i) ids.push_back(fetcher->start(request(L"/silent")));
  const int last = fetcher->start(request(L"/plain"));
  for (const int id : ids) fetcher->cancel(id);
  ASSERT_TRUE(runMessagesUntil([&] { return replies.contains(last); }));
  EXPECT_EQ(replies[last].bytes, "hello");
  for (const int id : ids) EXPECT_FALSE(replies.contains(id));
  fetcher->start(request(L"/silent"));
  fetcher.reset();
}

TEST_F(Win32FetcherTest, SendsWhatItIsGivenAndHandsOverTheHeaders) {
  FetchRequest post = request(L"/a/moved");
  post.method = "POST";
  post.body = "name=value";
  post.headers = {{"X-Two", "2"}, {"Content-Type", "text/plain"}};
  EXPECT_EQ(get(post).bytes, "hello");
  const auto heads = server.heads();
  ASSERT_EQ(heads.size(), 2U);
  EXPECT_TRUE(heads[0].starts_with("POST ") && heads[1].starts_with("GET "));
  EXPECT_NE(heads[0].find("Content-Type: text/plain"), std::string::npos);
  EXPECT_NE(heads[0].find("Content-Length: 10"), std::string::npos);
  EXPECT_EQ(heads[1].find("Content-Type"), std::string::npos);
  EXPECT_NE(heads[1].find("X-Two: 2"), std::string::npos);
  const FetchReply reply = get(L"/packed");
  EXPECT_NE(std::find(reply.headers.begin(), reply.headers.end(),
                      std::pair<std::string, std::string>("X-One", "1")),
            reply.headers.end());
}

TEST_F(Win32FetcherTest, AsksTheProxyThatIsNamed) {
  const FetchReply reply =
      get(FetchRequest{.url = L"http://127.0.0.1:9/through",
                       .proxy = L"http://localhost:" + std::to_wstring(server.port())});
  EXPECT_EQ(reply.bytes, "by proxy");
}

}  // namespace
}  // namespace varnowick
