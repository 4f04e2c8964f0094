#include "platform/win32/win32_http.h"

#include <gtest/gtest.h>

#include "platform/win32/handles.h"
#include "tests/support/loopback_server.h"

namespace varnowick {
namespace {

constexpr std::size_t kLimit = 5000;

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
      {"http://127.0.0.1:9/through", httpAnswer(200, "by proxy")},
  };
}

class Win32HttpTest : public testing::Test {
 protected:
  HttpReply get(const std::wstring& path, bool keepBeginning = false) {
    return Win32Http().get({server.url(path), L"0", 20'000, kLimit, keepBeginning});
  }
  const LoopbackServer server{answers()};
};

TEST_F(Win32HttpTest, FetchesAndFollows) {
  const struct {
    const wchar_t *path, *finalPath;
    const char* bytes;
    int status;
  } cases[] = {{L"/plain#part", L"/plain#part", "hello", 200},
               {L"/\u00E4?q=%20", L"/\u00E4?q=%20", "escaped", 200},
               {L"/nothing", L"/nothing", "", 200},
               {L"/error", L"/error", "broken", 500},
               {L"/missing", L"/missing", "not here", 404},
               {L"/a/moved", L"/plain", "hello", 200},
               {L"/for-good", L"/plain", "hello", 200}};
  for (const auto& c : cases) {
    const HttpReply reply = get(c.path);
    EXPECT_EQ(reply.error, L"") << c.path;
    EXPECT_EQ(reply.status, c.status) << c.path;
    EXPECT_EQ(reply.bytes, c.bytes) << c.path;
    EXPECT_EQ(reply.finalUrl, server.url(c.finalPath)) << c.path;
    EXPECT_EQ(reply.ok(), c.status == 200) << c.path;
  }
}

TEST_F(Win32HttpTest, RefusesWhatLeadsElsewhereOrIsBroken) {
  for (const wchar_t* path : {L"/to-file", L"/to-ftp", L"/to-nowhere", L"/circle", L"/cut",
                              L"/garbage", L"/long", L"/endless"}) {
    const HttpReply reply = get(path);
    EXPECT_FALSE(reply.ok()) << path;
    EXPECT_NE(reply.error, L"") << path;
    EXPECT_EQ(reply.bytes, "") << path;
  }
  for (const wchar_t* url : {L"", L"file:///c:/windows/win.ini", L"ftp://127.0.0.1/",
                             L"http://user:word@127.0.0.1/", L"http://127.0.0.1:9/"}) {
    EXPECT_NE(Win32Http().get({url, L"", 20'000, kLimit, false}).error, L"") << url;
  }
}

TEST_F(Win32HttpTest, KeepsToTheSize) {
  EXPECT_EQ(get(L"/exact").bytes, std::string(kLimit, 'e'));
  EXPECT_EQ(get(L"/long", true).bytes, std::string(kLimit, 'l'));
  EXPECT_EQ(get(L"/endless", true).bytes, std::string(kLimit, 'm'));
}

TEST_F(Win32HttpTest, EndsWithoutAnAnswer) {
  const HttpReply late = Win32Http().get({server.url(L"/silent"), L"", 200, kLimit, false});
  EXPECT_EQ(late.status, 0);
  EXPECT_NE(late.error, L"");
  const KernelHandle cancel(CreateEventW(nullptr, TRUE, TRUE, nullptr));
  const HttpReply cancelled =
      Win32Http(cancel.get()).get({server.url(L"/silent"), L"", 0x7FFFFFFF, kLimit, false});
  EXPECT_NE(cancelled.error, L"");
  EXPECT_NE(cancelled.error, late.error);
  EXPECT_EQ(get(L"/plain").bytes, "hello") << "what was given up stands in nobody's way";
}

TEST_F(Win32HttpTest, AsksTheProxyThatIsNamed) {
  const HttpReply reply = Win32Http().get({L"http://127.0.0.1:9/through",
                                           L"http://localhost:" + std::to_wstring(server.port()),
                                           20'000, kLimit, false});
  EXPECT_EQ(reply.bytes, "by proxy");
}

}  // namespace
}  // namespace varnowick
