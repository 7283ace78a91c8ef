// A loopback-only HTTP/1.1 server: one thread accepts, one thread per connection answers its
// requests in turn (keep-alive), so a slow request never holds up another connection.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "http_message.h"

namespace morvel::devhost {

// Owns one file descriptor.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

using RequestHandler = std::function<HttpResponse(const HttpRequest&)>;

// How long an answer may wait for its reader to take a single byte. A client that reads takes
// some within moments, however slowly it reads; one that takes none for this long has
// stopped reading, so its connection closes and the answer it held is freed.
inline constexpr int kSendStallTimeoutMs = 20'000;
// How long stop() lets answers already under way go on being sent before it drops them.
inline constexpr int kStopGraceMs = 2'000;

struct ServerLimits {
  std::size_t max_head_bytes = 64 * 1024;
  std::size_t max_body_bytes = 256 * 1024 * 1024;  // a full backup restore is one batch
  int idle_timeout_ms = 60'000;
  std::size_t max_connections = 128;
  int send_stall_timeout_ms = kSendStallTimeoutMs;
  int stop_grace_ms = kStopGraceMs;
};

class LoopbackServer {
 public:
  // Listens on 127.0.0.1:`port` (0: any free port). Nothing and `*error` set on failure.
  static std::unique_ptr<LoopbackServer> start(std::uint16_t port, RequestHandler handler,
                                               ServerLimits limits, std::string* error);
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer();

  std::uint16_t port() const { return port_; }

  // Connections still being served (their answers still held).
  std::size_t open_connections();
  // True from the moment stop() begins.
  bool stopping() const { return stopping_; }

  // Stops accepting and ends every connection: an answer being sent may go on for the stop
  // grace, then it is dropped, so the stop never waits on a reader. Joins the threads. Safe
  // to call more than once.
  void stop();

 private:
  struct Connection {
    UniqueFd socket;
    std::thread thread;
    std::atomic<bool> done{false};
  };

  LoopbackServer(UniqueFd listener, std::uint16_t port, RequestHandler handler, ServerLimits limits);
  void accept_loop();
  void serve(Connection& connection);
  bool send_all(int fd, std::string_view data, int flags = 0);
  bool wait_writable(int fd, std::chrono::steady_clock::time_point last_progress);
  void reap_finished();

  UniqueFd listener_;
  UniqueFd wake_read_;
  UniqueFd wake_write_;
  std::uint16_t port_;
  RequestHandler handler_;
  ServerLimits limits_;
  std::thread acceptor_;
  std::mutex connections_mutex_;
  std::list<Connection> connections_;
  std::atomic<bool> stopping_{false};
  // When the stop grace ends; set before stopping_.
  std::atomic<std::chrono::steady_clock::time_point> stop_deadline_{};
  std::once_flag stopped_;
};

}  // namespace morvel::devhost
