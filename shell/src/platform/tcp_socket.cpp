/*
 * TcpConnection owns one non-blocking socket descriptor, which is -1 while closed. Every wait goes
 * through wait_for, which polls against a fixed steady-clock deadline, so a poll cut short by a
 * signal does not restart the full time. connect closes any earlier socket and opens a fresh one.
 * It finishes a pending connect by waiting for writability and then reading SO_ERROR. write_all
 * sends in a loop and waits up to stall_timeout whenever the send buffer is full. Faults come back
 * as strerror text with the errno number. A failed connect closes the descriptor, but a failed
 * write leaves it open.
 */
#include "platform/tcp_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morvel::platform {
namespace {

// Gives the strerror text followed by "(os error N)", where N is the errno value.
std::string describe(int code) { return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")"; }

int remaining_ms(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // A deadline already passed yields 0, so poll returns at once; a negative timeout would make
  // poll wait without limit.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for `events` on `fd` until `deadline`; repeats waits cut short by signals.
// Returns poll's revents, 0 on time-out, -1 with errno on failure.
int wait_for(int fd, short events, std::chrono::steady_clock::time_point deadline) {
  while (true) {
    pollfd entry{fd, events, 0};
    int ready = ::poll(&entry, 1, remaining_ms(deadline));
    if (ready < 0 && errno == EINTR) continue;
    // 0 means the deadline ran out; -1 leaves poll's errno in place for the caller.
    if (ready <= 0) return ready;
    return entry.revents;
  }
}

}  // namespace

TcpConnection::~TcpConnection() { close(); }

// The moved-from object is left at -1, so its destructor closes nothing.
TcpConnection::TcpConnection(TcpConnection&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

TcpConnection& TcpConnection::operator=(TcpConnection&& other) noexcept {
  // Without this check, a self-move would close the descriptor and then keep the closed number.
  if (this != &other) {
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void TcpConnection::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

std::optional<std::string> TcpConnection::connect(const TcpEndpoint& endpoint, std::chrono::milliseconds timeout) {
  close();
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // SOCK_NONBLOCK makes connect return EINPROGRESS instead of blocking past the deadline.
  int fd = ::socket(endpoint.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return describe(errno);
  // The descriptor is stored before connecting, so close() releases it on each failure path below.
  fd_ = fd;

  if (::connect(fd, reinterpret_cast<const sockaddr*>(&endpoint.storage), endpoint.length) != 0) {
    // After EINPROGRESS or EINTR the connect carries on in the background, and its outcome is read
    // once the socket becomes writable.
    if (errno != EINPROGRESS && errno != EINTR) {
      int code = errno;
      close();
      return describe(code);
    }
    int revents = wait_for(fd, POLLOUT, deadline);
    if (revents <= 0) {
      // errno is saved before close() runs, because close may change it.
      int code = revents == 0 ? ETIMEDOUT : errno;
      close();
      return describe(code);
    }
    int code = 0;
    socklen_t length = sizeof code;
    // Writability only shows that the attempt ended; SO_ERROR tells success (0) from a refusal or
    // an unreachable host.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &length) != 0) code = errno;
    if (code != 0) {
      close();
      return describe(code);
    }
  }
  // A connect that succeeds at once, as can happen on loopback, skips the wait entirely.
  return std::nullopt;
}

std::optional<std::string> TcpConnection::write_all(const std::uint8_t* data, std::size_t size,
                                                    std::chrono::milliseconds stall_timeout) {
  if (fd_ < 0) return describe(EBADF);
  std::size_t offset = 0;
  while (offset < size) {
    // MSG_NOSIGNAL makes a closed peer fail with EPIPE instead of raising SIGPIPE.
    ssize_t sent = ::send(fd_, data + offset, size - offset, MSG_NOSIGNAL);
    if (sent > 0) {
      offset += static_cast<std::size_t>(sent);
      continue;
    }
    if (sent == 0) return describe(EPIPE);  // accepted nothing: never repeat a call that moved nothing
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return describe(errno);
    // The peer's window is full: wait for room, but not forever.
    int revents = wait_for(fd_, POLLOUT, std::chrono::steady_clock::now() + stall_timeout);
    // Each stall gets its own deadline measured from now, so a slow peer that keeps taking bytes
    // may take longer than stall_timeout in total.
    if (revents < 0) return describe(errno);
    if (revents == 0) {
      auto ms = stall_timeout.count();
      // The time-out is shown in whole seconds when it divides evenly: 5000 ms prints "5 s", while
      // 1500 ms prints "1500 ms".
      std::string span = ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
      return "no progress for " + span + " (" + describe(ETIMEDOUT) + ")";
    }
    // POLLERR/POLLHUP: the next send reports the socket's error.
  }
  return std::nullopt;
}

}  // namespace morvel::platform
