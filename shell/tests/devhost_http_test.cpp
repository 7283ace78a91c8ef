// The dev host's HTTP reading, page script placement, invoke script and command line.
#include <gtest/gtest.h>

#include "devhost_options.h"
#include "devhost_service.h"
#include "http_message.h"
#include "invoke_script.h"

namespace morvel::devhost {
namespace {


// Each case hands parse_request_head a head as given here, with no closing blank line, and checks
// the status it refuses with and, when it accepts, the body length it reports.
TEST(HttpMessage, RequestHeads) {
  struct HeadCase {
    const char* label;
    std::string head;
    int error_status;  // 0: accepted
    // Checked only for accepted heads, so refused cases carry 0.
    std::size_t length;
  };
  // The first Content-Length is capitalised and the second is not, yet a repeated equal value is
  // accepted, so header names match without regard to case. Two different values give 400, chunked
  // transfer gives 501 and HTTP/2.0 gives 505. Any line that cannot be parsed gives 400.
  const HeadCase cases[] = {
      {"plain GET", "GET / HTTP/1.1\r\nHost: x", 0, 0},
      {"body length", "POST /ipc/a HTTP/1.1\r\nContent-Length: 12", 0, 12},
      {"same length twice", "POST / HTTP/1.1\r\nContent-Length: 3\r\ncontent-length: 3", 0, 3},
      {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4", 400, 0},
      {"length not a number", "POST / HTTP/1.1\r\nContent-Length: 3x", 400, 0},
      {"negative length", "POST / HTTP/1.1\r\nContent-Length: -1", 400, 0},
      {"chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked", 501, 0},
      {"HTTP/2", "GET / HTTP/2.0", 505, 0},
      {"no version", "GET /", 400, 0},
      {"header without colon", "GET / HTTP/1.1\r\nbroken", 400, 0},
      {"space in header name", "GET / HTTP/1.1\r\nBad Name: 1", 400, 0},
      {"empty", "", 400, 0},
  };
  for (const HeadCase& c : cases) {
    SCOPED_TRACE(c.label);
    const ParsedHead parsed = parse_request_head(c.head);
    EXPECT_EQ(parsed.error_status, c.error_status);
    // A request is present exactly when no error status is set, so callers can test either one.
    EXPECT_EQ(parsed.request.has_value(), c.error_status == 0);
    if (parsed.request) {
      EXPECT_EQ(parsed.content_length, c.length);
    }
  }
  // The token value has spaces around it and its name is looked up in lower case: the expected "t"
  // shows that values are trimmed and that lookup ignores case.
  const ParsedHead parsed = parse_request_head("GET /a?b HTTP/1.1\r\nX-Devhost-Token:  t \r\nConnection: close");
  ASSERT_TRUE(parsed.request);
  EXPECT_EQ(parsed.request->target, "/a?b");
  EXPECT_EQ(parsed.request->header("x-devhost-token"), "t");
  EXPECT_FALSE(parsed.request->keep_alive());
  // With no Connection header the version decides: 1.1 keeps the connection alive and 1.0 does
  // not.
  EXPECT_TRUE(parse_request_head("GET / HTTP/1.1").request->keep_alive());
  EXPECT_FALSE(parse_request_head("GET / HTTP/1.0").request->keep_alive());
}

// The cases show where with_scripts_first places its text. With a page script it goes after the
// leading meta charset and before the first script tag, which is upper case here and still found.
// With no script it goes before </head>, and with no head at all it goes at the very start.
TEST(HttpMessage, ScriptsGoBeforeThePagesOwnScripts) {
  struct PageCase {
    const char* html;
    const char* expected;
  };
  const PageCase cases[] = {
      {"<head><meta charset=\"UTF-8\"><SCRIPT src=a.js></SCRIPT></head>",
       "<head><meta charset=\"UTF-8\">[S]<SCRIPT src=a.js></SCRIPT></head>"},
      {"<head><title>t</title></head><body></body>", "<head><title>t</title>[S]</head><body></body>"},
      {"<p>bare</p>", "[S]<p>bare</p>"},
  };
  for (const PageCase& c : cases) EXPECT_EQ(with_scripts_first(c.html, "[S]"), c.expected);
}

TEST(InvokeScript, TheTokenCannotEndTheScriptElement) {
  const std::string script = invoke_script("a\"b</script><img>\\");
  EXPECT_EQ(script.find("</"), std::string::npos);
  EXPECT_NE(script.find(R"("a\"b\u003c/script>\u003cimg>\\")"), std::string::npos);
  EXPECT_NE(script.find("X-Devhost-Token"), std::string::npos);
  EXPECT_NE(script.find("'/ipc/' + encodeURIComponent(cmd)"), std::string::npos);
}

// Each option takes either the "--name value" or the "--name=value" form, and both port and token
// are required. The port must be all digits within 0..65535. An empty or missing token value and
// an unknown option are refused, and every refusal fills `error`.
TEST(DevhostOptions, CommandLine) {
  struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    std::uint16_t port;
  };
  const OptionCase cases[] = {
      {{"--port", "8765", "--token", "t"}, true, 8765},
      {{"--token=t", "--port=0"}, true, 0},
      {{"--port", "65535", "--token", "t"}, true, 65535},
      {{"--port", "65536", "--token", "t"}, false, 0},
      {{"--port", "-1", "--token", "t"}, false, 0},
      {{"--port", "80x", "--token", "t"}, false, 0},
      {{"--port", "80"}, false, 0},
      {{"--token", "t"}, false, 0},
      {{"--port", "80", "--token", ""}, false, 0},
      {{"--port", "80", "--token"}, false, 0},
      {{"--port", "80", "--token", "t", "--host", "0.0.0.0"}, false, 0},
  };
  for (const OptionCase& c : cases) {
    std::string error;
    const auto options = parse_options(c.args, &error);
    EXPECT_EQ(options.has_value(), c.ok) << ::testing::PrintToString(c.args) << " " << error;
    if (options) {
      EXPECT_EQ(options->port, c.port);
      EXPECT_EQ(options->token, "t");
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
}  // namespace morvel::devhost
