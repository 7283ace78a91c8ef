// The dev host: the token and Origin refusals, the serving rules, the round trip through the
// dispatcher, concurrency over sockets, and the program's ready line.
#include <arpa/inet.h>
#include <brotli/encode.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>

#include "command_recorder.h"
#include "commands/command_table.h"
#include "commands/dispatcher.h"
#include "commands/task_pool.h"
#include "devhost_process.h"
#include "devhost_service.h"
#include "http_server.h"
#include "http_test_client.h"
#include "scoped_data_home.h"

namespace morvel::devhost {
namespace {

using nlohmann::json;

// Nothing listens on this port: set_port tells the service which port its own origin has, so
// kOwnOrigin must use the same number.
constexpr std::uint16_t kPort = 43210;
const std::string kToken = "s3cret-token";
const std::string kOwnOrigin = "http://127.0.0.1:43210";

// --- The service, without sockets -------------------------------------------------------

std::string brotli(std::string_view text) {
  // The buffer is sized for the worst case, and `size` goes in as its capacity and comes back as
  // the length actually written. The resize then cuts the buffer to that length.
  std::string out(BrotliEncoderMaxCompressedSize(text.size()), '\0');
  std::size_t size = out.size();
  BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                        text.size(), reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                        reinterpret_cast<std::uint8_t*>(out.data()));
  out.resize(size);
  return out;
}

// A meta charset followed by a module script lets the tests check that the injected scripts land
// between the two.
const std::string kIndex =
    "<!doctype html><html><head><meta charset=\"UTF-8\"><script type=\"module\" "
    "src=\"./assets/app.js\"></script></head><body><div id=\"root\"></div></body></html>";
const std::string kAppJs = "console.log('app');";
// Namespace-scope objects in one file are initialised in declaration order, so these compressed
// strings exist before kAssets points into them and outlive it.
const std::string kIndexBr = brotli(kIndex);
const std::string kAppJsBr = brotli(kAppJs);
const std::array kAssets = {
    EmbeddedAsset{"/index.html", reinterpret_cast<const unsigned char*>(kIndexBr.data()), kIndexBr.size()},
    EmbeddedAsset{"/assets/app.js", reinterpret_cast<const unsigned char*>(kAppJsBr.data()), kAppJsBr.size()},
};
// Served verbatim at /__devhost/bridge.js.
constexpr std::string_view kBridge = "window.AndroidBridge = {};";

// Counts the calls that reach the dispatcher, to show that a refused request runs nothing.
std::atomic<int> g_dispatched{0};
// Forwards every call to invoke_handler and counts it. The refusal cases reset the counter and
// expect it to stay at 0.
bool counting_handler(const AppHandle& app, CommandCall call) {
  ++g_dispatched;
  return invoke_handler(app, std::move(call));
}

// The tests below copy this config and replace only the handler or the asset table.
DevhostConfig test_config() {
  return {kToken, AppHandle{"com.morvel.pos.desktop"}, kAssets, kBridge, counting_handler};
}

HttpRequest request(std::string method, std::string target,
                    std::vector<std::pair<std::string, std::string>> headers = {},
                    std::string body = {}) {
  HttpRequest made;
  made.method = std::move(method);
  made.target = std::move(target);
  made.headers = std::move(headers);
  made.body = std::move(body);
  return made;
}

// Every case must get 403 with an {"ok":false} body, and the handler must never run. The token
// must match exactly: a one-letter case change, a prefix and an empty token all fail. The origin
// must match in scheme, host and port. The opaque "null" origin is refused. With a bad token,
// leaving out the origin does not help.
TEST(DevhostService, RefusesCallsWithoutTheTokenOrFromAForeignOrigin) {
  DevhostService service(test_config());
  // The origin check compares against this port, so it must be set before any request is handled.
  service.set_port(kPort);
  struct RefusalCase {
    const char* label;
    std::vector<std::pair<std::string, std::string>> headers;
  };
  const RefusalCase cases[] = {
      {"no token", {{"origin", kOwnOrigin}}},
      {"wrong token", {{"x-devhost-token", "s3cret-tokeN"}, {"origin", kOwnOrigin}}},
      {"token prefix", {{"x-devhost-token", "s3cret"}}},
      {"empty token", {{"x-devhost-token", ""}}},
      {"foreign origin", {{"x-devhost-token", kToken}, {"origin", "http://evil.example"}}},
      {"other port", {{"x-devhost-token", kToken}, {"origin", "http://127.0.0.1:43211"}}},
      {"https same host", {{"x-devhost-token", kToken}, {"origin", "https://127.0.0.1:43210"}}},
      {"opaque origin", {{"x-devhost-token", kToken}, {"origin", "null"}}},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.label);
    g_dispatched = 0;
    // The same call succeeds when the token and origin are right, so a 403 here comes only from
    // the refusal.
    const HttpResponse response = service.handle(request("POST", "/ipc/get_device_id", c.headers, "{}"));
    EXPECT_EQ(response.status, 403);
    EXPECT_EQ(json::parse(response.body).at("ok"), false);
    EXPECT_EQ(g_dispatched, 0);
  }
}

TEST(DevhostService, AnswersCallsWithTheDispatchersTexts) {
  testing::ScopedDataHome home;
  DevhostService service(test_config());
  service.set_port(kPort);
  struct CallCase {
    const char* label;
    std::string target;
    std::string body;
    std::string content_type;
    int status;
    json expected;
  };
  // Every dispatcher outcome, accepted or rejected, comes back as HTTP 200 with ok/value or
  // ok/error. Only a body that is not JSON gives 400. An empty body means no arguments. An
  // octet-stream body, a JSON array and JSON null all reach the command as a bytes payload. The
  // command name is percent-decoded (%5F) but matched with case kept.
  const CallCase cases[] = {
      {"answer", "/ipc/bluetooth_get_connection", "{}", "application/json", 200,
       {{"ok", true}, {"value", R"({"connected":false,"success":true})"}}},
      {"empty body is no arguments", "/ipc/bluetooth_disconnect", "", "", 200,
       {{"ok", true}, {"value", R"({"success":true})"}}},
      {"rejection", "/ipc/bluetooth_connect", R"({"other":1})", "application/json", 200,
       {{"ok", false},
        {"error", "invalid args `identifier` for command `bluetooth_connect`: command "
                  "bluetooth_connect missing required key identifier"}}},
      {"unknown name", "/ipc/Bluetooth_get_state", "{}", "application/json", 200,
       {{"ok", false}, {"error", "Command Bluetooth_get_state not found"}}},
      {"escaped name", "/ipc/bluetooth%5Fconnect", R"({"identifier":"x"})", "application/json", 200,
       {{"ok", true},
        {"value", R"({"address":"x","connected":true,"ready":true,"success":true})"}}},
      {"bytes payload", "/ipc/bluetooth_connect", "\x01\x02", "application/octet-stream", 200,
       {{"ok", false},
        {"error", "invalid args `identifier` for command `bluetooth_connect`: command "
                  "bluetooth_connect expected a value for key identifier but the IPC call used a "
                  "bytes payload"}}},
      {"body an array", "/ipc/bluetooth_connect", R"(["x"])", "application/json", 200,
       {{"ok", false},
        {"error", "invalid args `identifier` for command `bluetooth_connect`: command "
                  "bluetooth_connect expected a value for key identifier but the IPC call used a "
                  "bytes payload"}}},
      {"body null", "/ipc/sqlite_exec", "null", "application/json", 200,
       {{"ok", false},
        {"error", "invalid args `sql` for command `sqlite_exec`: command sqlite_exec expected a "
                  "value for key sql but the IPC call used a bytes payload"}}},
      {"body not JSON", "/ipc/bluetooth_get_state", "{oops", "application/json", 400,
       {{"ok", false}, {"error", "the request body is not JSON"}}},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::pair<std::string, std::string>> headers = {{"x-devhost-token", kToken},
                                                                {"origin", kOwnOrigin}};
    // Left out when empty, so the empty-body case sends no content type at all.
    if (!c.content_type.empty()) headers.emplace_back("content-type", c.content_type);
    const HttpResponse response = service.handle(request("POST", c.target, headers, c.body));
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.content_type, "application/json");
    EXPECT_EQ(json::parse(response.body), c.expected);
  }
  // No Origin at all (a test client) with the token is allowed; localhost is the same host.
  for (const char* origin : {"", "http://localhost:43210"}) {
    std::vector<std::pair<std::string, std::string>> headers = {{"x-devhost-token", kToken}};
    if (*origin) headers.emplace_back("origin", origin);
    const HttpResponse response = service.handle(request("POST", "/ipc/get_device_id", headers));
    ASSERT_EQ(response.status, 200) << origin;
    const json body = json::parse(response.body);
    EXPECT_EQ(body.at("ok"), true);
    // rfind from position 0 returning 0 checks that the id starts with "WIN-".
    EXPECT_EQ(body.at("value").get<std::string>().rfind("WIN-", 0), 0u);
  }
  // This GET carries no token, yet it gets 405 and not 403. So a wrong method is refused before
  // the token is looked at, for IPC paths and file paths alike.
  EXPECT_EQ(service.handle(request("GET", "/ipc/get_device_id")).status, 405);
  EXPECT_EQ(service.handle(request("DELETE", "/index.html")).status, 405);
}

TEST(DevhostService, CarriesAnAnswerAsTheJsonStringOfItsText) {
  // The body must be what dumping {"ok":true,"value":text} gives, for any text a command
  // may answer: escapes, characters past ASCII, NULs, ill-formed UTF-8 and large texts.
  const std::vector<std::string> texts = {
      "",
      R"({"rows":[{"a":"q\"uote","b":1.5}],"success":true})",
      std::string("nul\0\x01\x1F\x7F\b\f\n\r\t/", 13),
      "caf\xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x98\x80",
      "bad \xFF \xC3 \xE2\x82" "a \xED\xA0\x80 \xF4\x90\x80\x80 end\xE2\x82",
      std::string(300000, '"') + std::string(200000, 'x'),
  };
  // Commands are named "textN", and substr(4) drops the "text" so that N picks the text to answer
  // with.
  DevhostConfig config = test_config();
  config.handler = [&texts](const AppHandle&, CommandCall call) {
    const std::size_t index = std::stoul(call.name.substr(4));
    call.reply(CommandReply::resolve(texts.at(index)));
    return true;
  };
  DevhostService service(config);
  service.set_port(kPort);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    const HttpResponse response = service.handle(
        request("POST", "/ipc/text" + std::to_string(i), {{"x-devhost-token", kToken}}));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.content_type, "application/json");
    // With the replace handler, invalid UTF-8 becomes U+FFFD instead of throwing, and ensure_ascii
    // is off. The service's body must match this dump byte for byte.
    EXPECT_EQ(response.body, json({{"ok", true}, {"value", texts[i]}})
                                 .dump(-1, ' ', false, json::error_handler_t::replace));
  }
}

// Unknown paths fall back to the start page, and a query string is ignored when choosing the file.
// On the start page the invoke script, which carries the quoted token, comes first, then the
// bridge tag, both after the meta charset and before the page's module script. Other files come
// back decompressed, so app.js equals kAppJs.
TEST(DevhostService, ServesTheEmbeddedFilesWithTheScriptsOnTheStartPage) {
  DevhostService service(test_config());
  service.set_port(kPort);
  struct FileCase {
    const char* target;
    const char* content_type;
    bool start_page;
  };
  const FileCase cases[] = {
      {"/", "text/html; charset=utf-8", true},
      {"/index.html", "text/html; charset=utf-8", true},
      {"/settings/printer?tab=1", "text/html; charset=utf-8", true},  // unknown: the start page
      {"/assets/app.js", "text/javascript; charset=utf-8", false},
      {"/assets/app.js?v=2", "text/javascript; charset=utf-8", false},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.target);
    const HttpResponse response = service.handle(request("GET", c.target));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.content_type, c.content_type);
    if (c.start_page) {
      const std::size_t invoke = response.body.find("__MORVEL_INTERNALS__");
      const std::size_t bridge = response.body.find("<script src=\"/__devhost/bridge.js\">");
      const std::size_t own = response.body.find("<script type=\"module\"");
      ASSERT_NE(invoke, std::string::npos);
      ASSERT_NE(bridge, std::string::npos);
      ASSERT_NE(own, std::string::npos);
      EXPECT_LT(invoke, bridge);
      EXPECT_LT(bridge, own);
      EXPECT_NE(response.body.find("\"" + kToken + "\""), std::string::npos);
      EXPECT_LT(response.body.find("<meta charset"), invoke);
    } else {
      EXPECT_EQ(response.body, kAppJs);
    }
  }
  const HttpResponse bridge = service.handle(request("GET", "/__devhost/bridge.js"));
  EXPECT_EQ(bridge.body, kBridge);
  EXPECT_EQ(bridge.content_type, "text/javascript; charset=utf-8");
  // A table without a start page has nothing to answer.
  DevhostConfig empty = test_config();
  empty.assets = {};
  DevhostService bare(empty);
  EXPECT_EQ(bare.handle(request("GET", "/")).status, 404);
}

// --- Over sockets -----------------------------------------------------------------------

using http_testing::Client;

// Test-only commands behind the real channel: a task that waits for the test, a quick one.
std::mutex g_gate_mutex;
// Guarded by g_gate_mutex and waited on by wait_for_gate, with g_gate_open as its predicate.
std::condition_variable g_gate_changed;
bool g_gate_open = false;

// wait_for_gate blocks its pool thread until the gate opens or 10 seconds pass, and answers "gate
// passed" either way. quick answers at once.
constexpr std::array kSlowCommands = {
    CommandEntry{"wait_for_gate", CommandThread::task,
                 [](const AppHandle&, ArgumentReader&) {
                   std::unique_lock lock(g_gate_mutex);
                   g_gate_changed.wait_for(lock, std::chrono::seconds(10), [] { return g_gate_open; });
                   return CommandReply::resolve("gate passed");
                 }},
    CommandEntry{"quick", CommandThread::main,
                 [](const AppHandle&, ArgumentReader&) { return CommandReply::resolve("quick"); }},
};
// slow_handler is a plain function, so it reaches the test's pool through this pointer. The test
// sets the pointer before starting the server.
TaskPool* g_slow_pool = nullptr;
bool slow_handler(const AppHandle& app, CommandCall call) {
  return dispatch_call(app, std::move(call), kSlowCommands, *g_slow_pool);
}

// While the slow command sits in the pool, a second connection must get its answers, so one
// blocked task holds up neither the server nor the dispatcher.
TEST(LoopbackServer, ASlowTaskCommandDoesNotHoldUpOtherRequests) {
  TaskPool pool(2);
  g_slow_pool = &pool;
  g_gate_open = false;
  DevhostConfig config = test_config();
  config.handler = slow_handler;
  DevhostService service(config);
  std::string error;
  auto server = LoopbackServer::start(
      0, [&](const HttpRequest& r) { return service.handle(r); }, ServerLimits{}, &error);
  ASSERT_TRUE(server) << error;
  service.set_port(server->port());

  Client slow(server->port());
  ASSERT_TRUE(slow.connected());
  // Sent without reading the answer, so the command stays blocked at the gate.
  slow.send(Client::post("wait_for_gate", "{}", kToken));

  Client quick(server->port());
  ASSERT_TRUE(quick.connected());
  // Two requests on one kept-alive connection, while the slow one waits.
  for (int i = 0; i < 2; ++i) {
    quick.send(Client::post("quick", "{}", kToken));
    const auto [status, body] = quick.receive();
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, R"({"ok":true,"value":"quick"})");
  }
  {
    // The flag is set under the mutex before notify_all, so the waiter cannot miss the change
    // between its predicate check and its wait.
    std::lock_guard lock(g_gate_mutex);
    g_gate_open = true;
  }
  g_gate_changed.notify_all();
  const auto [status, body] = slow.receive();
  EXPECT_EQ(status, 200);
  EXPECT_EQ(body, R"({"ok":true,"value":"gate passed"})");
  // The server's handler calls into `service`, so the server is stopped before the service.
  server->stop();
  service.stop();
}

// The limits are tiny so one extra byte trips them: a 17-byte body is over 16 (413), and a
// 400-byte header line is over 256 (431). Each refusal is answered and the connection is then
// closed.
TEST(LoopbackServer, MalformedAndOversizedRequestsAreAnsweredAndClosed) {
  DevhostService service(test_config());
  ServerLimits limits;
  limits.max_body_bytes = 16;
  limits.max_head_bytes = 256;
  std::string error;
  auto server = LoopbackServer::start(
      0, [&](const HttpRequest& r) { return service.handle(r); }, limits, &error);
  ASSERT_TRUE(server) << error;
  struct WireCase {
    const char* label;
    std::string text;
    int status;
  };
  const WireCase cases[] = {
      {"garbage", "HELLO\r\n\r\n", 400},
      {"body too large", Client::post("quick", std::string(17, ' '), kToken), 413},
      {"head too large", "GET / HTTP/1.1\r\nX: " + std::string(400, 'a') + "\r\n\r\n", 431},
      {"chunked", "POST /ipc/x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501},
  };
  for (const WireCase& c : cases) {
    SCOPED_TRACE(c.label);
    Client client(server->port());
    client.send(c.text);
    EXPECT_EQ(client.receive().first, c.status);
    EXPECT_EQ(client.receive().first, 0);  // closed afterwards
  }
}

// --- The program ------------------------------------------------------------------------

TEST(DevhostProgram, PrintsTheReadyLineAndAnswersUntilTerminated) {
  // The started program inherits this data home, which is where the device id file is looked for
  // below.
  testing::ScopedDataHome home;
  const testing::StartedDevhost started = testing::start_devhost_program(MORVEL_DEVHOST_EXE, "tok");
  const pid_t child = started.pid;
  ASSERT_GT(child, 0);
  ASSERT_NE(started.port, 0) << started.ready_line;
  Client client(started.port);
  ASSERT_TRUE(client.connected());
  client.send(Client::post("get_device_id", "{}", "tok"));
  const auto [status, body] = client.receive();
  EXPECT_EQ(status, 200);
  const json answer = json::parse(body);
  EXPECT_EQ(answer.at("ok"), true);
  // The shell's own data folder under XDG_DATA_HOME holds the same id.
  std::FILE* file = std::fopen((home.app_folder("com.morvel.pos.desktop") / "device_id.txt").c_str(), "r");
  ASSERT_NE(file, nullptr);
  // At most 63 bytes are read into a zeroed buffer, so it stays NUL-terminated. The whole file
  // content must equal the answered id.
  char stored[64] = {};
  std::fread(stored, 1, sizeof stored - 1, file);
  std::fclose(file);
  EXPECT_EQ(answer.at("value"), stored);

  // The page and the bridge are fetched on the same kept-alive connection as the IPC call.
  client.send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  const auto [page_status, page] = client.receive();
  EXPECT_EQ(page_status, 200);
  EXPECT_NE(page.find("__MORVEL_INTERNALS__"), std::string::npos);
  client.send("GET /__devhost/bridge.js HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  const auto [bridge_status, bridge] = client.receive();
  EXPECT_EQ(bridge_status, 200);
  EXPECT_NE(bridge.find("AndroidBridge"), std::string::npos);

  // SIGTERM must lead to a normal exit with status 0, not to death by the signal.
  ASSERT_EQ(::kill(child, SIGTERM), 0);
  int wait_status = 0;
  ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
  EXPECT_TRUE(WIFEXITED(wait_status));
  EXPECT_EQ(WEXITSTATUS(wait_status), 0);
}

TEST(DevhostProgram, RefusesABadCommandLine) {
  // Port 99999 is above 65535, so the program must refuse it with exit status 2. stderr is
  // silenced in the child, and a failed exec exits with 127, which fails the check.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::freopen("/dev/null", "w", stderr);
    ::execl(MORVEL_DEVHOST_EXE, MORVEL_DEVHOST_EXE, "--port", "99999", "--token", "t", nullptr);
    ::_exit(127);
  }
  int wait_status = 0;
  ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
  EXPECT_EQ(WEXITSTATUS(wait_status), 2);
}

}  // namespace
}  // namespace morvel::devhost
