#include "http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <system_error>

namespace morvel::devhost {
namespace {

std::string errno_text() { return std::system_category().message(errno); }

using Clock = std::chrono::steady_clock;

enum class ReadResult { data, closed, timeout };

// Appends what arrives within `timeout_ms` to `buffer`.
ReadResult read_some(int fd, std::string& buffer, int timeout_ms) {
  pollfd waiting{fd, POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&waiting, 1, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return ReadResult::timeout;
    if (ready < 0) return ReadResult::closed;
    break;
  }
  char chunk[16 * 1024];
  for (;;) {
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return ReadResult::closed;
    buffer.append(chunk, static_cast<std::size_t>(got));
    return ReadResult::data;
  }
}

HttpResponse plain_error(int status) {
  HttpResponse response;
  response.status = status;
  response.content_type = "text/plain; charset=utf-8";
  response.body = std::string(reason_phrase(status)) + "\n";
  return response;
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<LoopbackServer> LoopbackServer::start(std::uint16_t port, RequestHandler handler,
                                                      ServerLimits limits, std::string* error) {
  UniqueFd listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!listener) {
    *error = "cannot create a socket: " + errno_text();
    return nullptr;
  }
  const int yes = 1;
  ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only, never other interfaces
  if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    *error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + errno_text();
    return nullptr;
  }
  if (::listen(listener.get(), SOMAXCONN) != 0) {
    *error = "cannot listen: " + errno_text();
    return nullptr;
  }
  socklen_t length = sizeof address;
  ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length);
  return std::unique_ptr<LoopbackServer>(
      new LoopbackServer(std::move(listener), ntohs(address.sin_port), std::move(handler), limits));
}

LoopbackServer::LoopbackServer(UniqueFd listener, std::uint16_t port, RequestHandler handler,
                               ServerLimits limits)
    : listener_(std::move(listener)), port_(port), handler_(std::move(handler)), limits_(limits) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) == 0) {
    wake_read_ = UniqueFd(fds[0]);
    wake_write_ = UniqueFd(fds[1]);
  }
  acceptor_ = std::thread([this] { accept_loop(); });
}

LoopbackServer::~LoopbackServer() { stop(); }

std::size_t LoopbackServer::open_connections() {
  std::lock_guard lock(connections_mutex_);
  return static_cast<std::size_t>(std::count_if(
      connections_.begin(), connections_.end(), [](const Connection& c) { return !c.done; }));
}

void LoopbackServer::stop() {
  std::call_once(stopped_, [this] {
    stop_deadline_ = Clock::now() + std::chrono::milliseconds(limits_.stop_grace_ms);
    stopping_ = true;
    if (wake_write_) {
      const char byte = 0;
      [[maybe_unused]] const ssize_t ignored = ::write(wake_write_.get(), &byte, 1);
    }
    if (acceptor_.joinable()) acceptor_.join();
    std::lock_guard lock(connections_mutex_);
    // Wakes connections waiting for a request; one sending its answer was woken by the byte
    // above and sends on for the grace at most.
    for (Connection& connection : connections_) ::shutdown(connection.socket.get(), SHUT_RD);
    for (Connection& connection : connections_) {
      if (connection.thread.joinable()) connection.thread.join();
    }
    connections_.clear();
  });
}

void LoopbackServer::reap_finished() {
  std::lock_guard lock(connections_mutex_);
  for (auto it = connections_.begin(); it != connections_.end();) {
    if (it->done) {
      it->thread.join();
      it = connections_.erase(it);
    } else {
      ++it;
    }
  }
}

void LoopbackServer::accept_loop() {
  while (!stopping_) {
    pollfd waiting[2] = {{listener_.get(), POLLIN, 0}, {wake_read_.get(), POLLIN, 0}};
    const int ready = ::poll(waiting, wake_read_ ? 2 : 1, 1000);
    reap_finished();
    if (ready <= 0 || stopping_) continue;
    if ((waiting[0].revents & POLLIN) == 0) continue;
    UniqueFd socket(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!socket) continue;
    const int yes = 1;
    ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    std::lock_guard lock(connections_mutex_);
    if (connections_.size() >= limits_.max_connections) {
      // One try: the short answer fits the fresh socket's buffer, and the acceptor never
      // waits on a reader.
      const std::string busy = serialize_response(plain_error(503), false);
      [[maybe_unused]] const ssize_t sent =
          ::send(socket.get(), busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      continue;
    }
    Connection& connection = connections_.emplace_back();
    connection.socket = std::move(socket);
    connection.thread = std::thread([this, &connection] {
      serve(connection);
      // The peer sees the end at once; the descriptor itself goes when the thread is reaped.
      ::shutdown(connection.socket.get(), SHUT_RDWR);
      connection.done = true;
    });
  }
}

// Sends everything, waiting for room while the peer reads. False when the peer has gone, when
// it took no byte for the stall time-out, or when the server stops and its grace runs out.
// MSG_MORE holds a short head back to go out with the body that follows it.
bool LoopbackServer::send_all(int fd, std::string_view data, int flags) {
  Clock::time_point last_progress = Clock::now();
  while (!data.empty()) {
    const ssize_t sent =
        ::send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT | flags);
    if (sent > 0) {
      data.remove_prefix(static_cast<std::size_t>(sent));
      last_progress = Clock::now();
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (!wait_writable(fd, last_progress)) {
      // The bytes still queued are dropped as well: the close resets the connection instead
      // of leaving the kernel to go on offering them to a reader that takes nothing.
      const linger reset{1, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      return false;
    }
  }
  return true;
}

// Waits for room in the socket's buffer (or an error, which the next send reports). False
// once the stall time-out since `last_progress` has passed, or the stop grace has.
bool LoopbackServer::wait_writable(int fd, Clock::time_point last_progress) {
  using std::chrono::milliseconds;
  for (;;) {
    const bool stopping = stopping_;
    Clock::time_point deadline = last_progress + milliseconds(limits_.send_stall_timeout_ms);
    if (stopping) deadline = std::min(deadline, stop_deadline_.load());
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return false;
    const auto left = std::chrono::ceil<milliseconds>(deadline - now).count();
    const int wait_ms = static_cast<int>(std::min<decltype(left)>(left, INT_MAX));
    // Before the stop its wake-up byte ends the wait (it stays unread, so every connection
    // sees it); after it the grace's deadline does.
    pollfd waiting[2] = {{fd, POLLOUT, 0}, {wake_read_.get(), POLLIN, 0}};
    const nfds_t count = !stopping && wake_read_ ? 2 : 1;
    const int ready = ::poll(waiting, count, wait_ms);
    if (ready < 0 && errno != EINTR) return false;
    if (ready > 0 && waiting[0].revents != 0) return true;
  }
}

void LoopbackServer::serve(Connection& connection) {
  const int fd = connection.socket.get();
  std::string buffer;
  for (;;) {
    // The head.
    std::size_t head_end;
    while ((head_end = buffer.find("\r\n\r\n")) == std::string::npos) {
      if (buffer.size() > limits_.max_head_bytes) {
        send_all(fd, serialize_response(plain_error(431), false));
        return;
      }
      if (read_some(fd, buffer, limits_.idle_timeout_ms) != ReadResult::data) return;
    }
    if (head_end > limits_.max_head_bytes) {
      send_all(fd, serialize_response(plain_error(431), false));
      return;
    }
    ParsedHead parsed = parse_request_head(std::string_view(buffer).substr(0, head_end));
    if (!parsed.request) {
      send_all(fd, serialize_response(plain_error(parsed.error_status), false));
      return;
    }
    HttpRequest& request = *parsed.request;
    buffer.erase(0, head_end + 4);

    // The body.
    if (parsed.content_length > limits_.max_body_bytes) {
      send_all(fd, serialize_response(plain_error(413), false));
      return;
    }
    if (buffer.size() < parsed.content_length) {
      if (const auto expect = request.header("expect"); expect && *expect == "100-continue") {
        if (!send_all(fd, "HTTP/1.1 100 Continue\r\n\r\n")) return;
      }
    }
    while (buffer.size() < parsed.content_length) {
      if (read_some(fd, buffer, limits_.idle_timeout_ms) != ReadResult::data) return;
    }
    request.body = buffer.substr(0, parsed.content_length);
    buffer.erase(0, parsed.content_length);

    HttpResponse response;
    try {
      response = handler_(request);
    } catch (const std::exception&) {
      response = plain_error(500);
    }
    if (request.method == "HEAD") response.head_only = true;
    const bool keep_alive = request.keep_alive() && !stopping_;
    // The head, then the body as it is: a large answer is not copied once more behind it.
    const bool body = !response.head_only && !response.body.empty();
    if (!send_all(fd, serialize_head(response, keep_alive), body ? MSG_MORE : 0)) return;
    if (body && !send_all(fd, response.body)) return;
    if (!keep_alive) return;
  }
}

}  // namespace morvel::devhost
