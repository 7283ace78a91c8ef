// The dev host's sending of answers to readers that stop reading: such an answer is dropped
// after the stall time-out, a slow but steady reader still gets all of it, and neither the
// server's stop nor the program's end on SIGTERM waits on such a reader.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "devhost_process.h"
#include "http_server.h"
#include "scoped_data_home.h"

namespace morvel::devhost {
namespace {

using namespace std::chrono_literals;

// Far above the socket buffers on both sides, so an unread answer stays in the server's send.
constexpr std::size_t kLargeAnswer = 64 * 1024 * 1024;

std::string large_body(std::size_t size) {
  std::string body(size, '\0');
  for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 23);
  return body;
}

// Waits for `done` to hold, polling; false when it still does not after `bound`.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds bound = 30s) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// A client with a small receive window: what it does not read soon fills the buffers, and the
// server's send then waits on it.
class SlowClient {
 public:
  explicit SlowClient(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const int window = 16 * 1024;
    ::setsockopt(fd_.get(), SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    timeval timeout{30, 0};  // a read that would hang fails the test instead
    ::setsockopt(fd_.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  bool connected() const { return connected_; }

  bool send_text(const std::string& text) {
    return ::send(fd_.get(), text.data(), text.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(text.size());
  }
  // Asks for `path`; the server closes the connection after its answer.
  bool request(const std::string& path) {
    return send_text("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  }

  // Reads until at least `count` bytes have come in all; false at the end or a time-out.
  bool read_at_least(std::size_t count) {
    while (received_.size() < count) {
      if (!read_chunk(16 * 1024)) return false;
    }
    return true;
  }

  // Reads until the server closes, `chunk` bytes at a time with `pause` between reads.
  void read_to_end(std::size_t chunk, std::chrono::milliseconds pause = 0ms) {
    while (read_chunk(chunk)) {
      if (pause > 0ms) std::this_thread::sleep_for(pause);
    }
  }

  // The body of the answer read so far (everything after the head).
  std::string body() const {
    const std::size_t head_end = received_.find("\r\n\r\n");
    return head_end == std::string::npos ? std::string() : received_.substr(head_end + 4);
  }
  const std::string& received() const { return received_; }
  void close() { fd_ = UniqueFd(); }

 private:
  bool read_chunk(std::size_t chunk) {
    std::string buffer(chunk, '\0');
    const ssize_t got = ::recv(fd_.get(), buffer.data(), buffer.size(), 0);
    if (got <= 0) return false;
    received_.append(buffer.data(), static_cast<std::size_t>(got));
    return true;
  }

  UniqueFd fd_;
  bool connected_ = false;
  std::string received_;
};

// A server answering every path with `body`.
std::unique_ptr<LoopbackServer> serve_body(const std::string& body, ServerLimits limits) {
  std::string error;
  auto server = LoopbackServer::start(
      0,
      [&body](const HttpRequest&) {
        HttpResponse response;
        response.content_type = "text/plain";
        response.body = body;
        return response;
      },
      limits, &error);
  EXPECT_TRUE(server) << error;
  return server;
}

TEST(LoopbackServerSend, AnAnswerNoLongerReadIsDroppedAfterTheStallTimeOut) {
  const std::string body = large_body(kLargeAnswer);
  ServerLimits limits;
  limits.send_stall_timeout_ms = 300;
  auto server = serve_body(body, limits);
  ASSERT_TRUE(server);

  SlowClient stalled(server->port());
  ASSERT_TRUE(stalled.connected());
  ASSERT_TRUE(stalled.request("/big"));
  ASSERT_TRUE(stalled.read_at_least(1)) << "the answer never started";
  // Nothing more is read: the connection ends, and with it the answer it held.
  EXPECT_TRUE(wait_until([&] { return server->open_connections() == 0; }))
      << "the stalled connection still holds its answer";
  stalled.read_to_end(1024 * 1024);
  EXPECT_LT(stalled.body().size(), body.size());
  EXPECT_TRUE(stalled.body() == body.substr(0, stalled.body().size()));

  // The server goes on answering others.
  SlowClient next(server->port());
  ASSERT_TRUE(next.request("/big"));
  next.read_to_end(1024 * 1024);
  EXPECT_EQ(next.body().size(), body.size());
  EXPECT_TRUE(next.body() == body);
}

TEST(LoopbackServerSend, AReaderThatReadsSlowlyButSteadilyGetsTheWholeAnswer) {
  // A few MB fit the socket buffers; the rest takes the reader about two stall time-outs,
  // each pause far below one (with room for a busy machine holding the reader back).
  const std::string body = large_body(12 * 1024 * 1024);
  ServerLimits limits;
  limits.send_stall_timeout_ms = 2000;
  auto server = serve_body(body, limits);
  ASSERT_TRUE(server);

  SlowClient reader(server->port());
  ASSERT_TRUE(reader.connected());
  ASSERT_TRUE(reader.request("/big"));
  reader.read_to_end(16 * 1024, 5ms);
  EXPECT_NE(reader.received().find("Content-Length: " + std::to_string(body.size())), std::string::npos);
  EXPECT_EQ(reader.body().size(), body.size());
  EXPECT_TRUE(reader.body() == body);
}

TEST(LoopbackServerSend, StopDoesNotWaitOnAReaderThatStoppedReading) {
  const std::string body = large_body(kLargeAnswer);
  ServerLimits limits;
  limits.send_stall_timeout_ms = 3'600'000;  // only the stop can end this send
  limits.stop_grace_ms = 200;
  auto server = serve_body(body, limits);
  ASSERT_TRUE(server);

  SlowClient stalled(server->port());
  ASSERT_TRUE(stalled.connected());
  ASSERT_TRUE(stalled.request("/big"));
  ASSERT_TRUE(stalled.read_at_least(1)) << "the answer never started";

  auto stopped = std::async(std::launch::async, [&] { server->stop(); });
  const bool ended = stopped.wait_for(30s) == std::future_status::ready;
  stalled.close();  // would let a send that ignores the stop fail, so the test ends either way
  stopped.wait();
  EXPECT_TRUE(ended) << "stop() waited on the reader";
}

TEST(LoopbackServerSend, StopLetsAnAnswerUnderWayReachAReaderThatReads) {
  const std::string body = large_body(16 * 1024 * 1024);
  std::promise<void> called;
  std::promise<void> release;
  auto released = release.get_future().share();
  ServerLimits limits;
  limits.stop_grace_ms = 600'000;  // the reader below reads at once: the grace never runs out
  std::string error;
  auto server = LoopbackServer::start(
      0,
      [&](const HttpRequest&) {
        called.set_value();
        released.wait();
        HttpResponse response;
        response.content_type = "text/plain";
        response.body = body;
        return response;
      },
      limits, &error);
  ASSERT_TRUE(server) << error;

  SlowClient reader(server->port());
  ASSERT_TRUE(reader.connected());
  ASSERT_TRUE(reader.request("/big"));
  const bool handling = called.get_future().wait_for(30s) == std::future_status::ready;
  auto stopped = std::async(std::launch::async, [&] { server->stop(); });
  const bool stop_began = wait_until([&] { return server->stopping(); });
  release.set_value();  // the answer is handed over after the stop has begun
  reader.read_to_end(1024 * 1024);
  stopped.wait();
  ASSERT_TRUE(handling && stop_began);
  EXPECT_EQ(reader.body().size(), body.size());
  EXPECT_TRUE(reader.body() == body);
}

// The program, as the whole-program tests run it: a query answer of a large blob that its
// client never reads does not keep SIGTERM from ending it.
TEST(DevhostProgramStop, EndsOnSigtermWhileAClientHasStoppedReading) {
  testing::ScopedDataHome home;
  const testing::StartedDevhost started = testing::start_devhost_program(MORVEL_DEVHOST_EXE, "tok");
  const pid_t child = started.pid;
  ASSERT_GT(child, 0);
  ASSERT_NE(started.port, 0) << started.ready_line;

  SlowClient stalled(started.port);
  ASSERT_TRUE(stalled.connected());
  const std::string args = R"({"sql":"SELECT zeroblob(48 * 1024 * 1024) AS b"})";
  ASSERT_TRUE(stalled.send_text(
      "POST /ipc/sqlite_query HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Devhost-Token: tok\r\n"
      "Content-Type: application/json\r\nContent-Length: " + std::to_string(args.size()) +
      "\r\n\r\n" + args));
  ASSERT_TRUE(stalled.read_at_least(1)) << "the answer never started";
  // Nothing more is read.

  ASSERT_EQ(::kill(child, SIGTERM), 0);
  int wait_status = 0;
  // Well inside the program's stall time-out, which would end the send without the stop.
  const bool ended = wait_until([&] { return ::waitpid(child, &wait_status, WNOHANG) == child; },
                                std::chrono::milliseconds(kSendStallTimeoutMs * 3 / 4));
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &wait_status, 0);
  }
  ASSERT_TRUE(ended) << "the dev host was still running after SIGTERM";
  EXPECT_TRUE(WIFEXITED(wait_status));
  EXPECT_EQ(WEXITSTATUS(wait_status), 0);
}

}  // namespace
}  // namespace morvel::devhost
