/*
 * Provides loopback TCP endpoints for print tests: a recorder that keeps every byte of each
 * connection, a listener whose accept queue stays full, and a finder for a free port. The
 * recorder's constructor binds a listener and starts a thread. That thread polls a wake pipe, the
 * listener and every open connection, stores the bytes of each ended connection under the mutex
 * and signals the condition variable that the query methods wait on. The destructor wakes and
 * joins the thread before it closes the descriptors the thread polls.
 */
#include "support/tcp_recorder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <stdexcept>
#include <string>

namespace morvel::test {
namespace {

// The address leaves the port at zero, so the system picks a free one; local_port reads it back.
int listen_local(int backlog, int receive_buffer) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // Set before listen, so connections accepted from this socket start with this buffer size.
  if (receive_buffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0) {
    ::close(fd);
    throw std::runtime_error("bind/listen failed");
  }
  return fd;
}

std::uint16_t local_port(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

}  // namespace

TcpRecorder::TcpRecorder(Mode mode) : mode_(mode) {
  // The stalling printer keeps a tiny receive window so the sender's buffers fill quickly.
  listen_fd_ = listen_local(16, mode == Mode::never_read ? 4096 : 0);
  port_ = local_port(listen_fd_);
  // The destructor writes one byte here to end the thread's poll.
  if (::pipe2(wake_pipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  thread_ = std::thread([this] { run(); });
}

TcpRecorder::~TcpRecorder() {
  char byte = 0;
  [[maybe_unused]] ssize_t ignored = ::write(wake_pipe_[1], &byte, 1);
  thread_.join();
  ::close(listen_fd_);
  ::close(wake_pipe_[0]);
  ::close(wake_pipe_[1]);
}

void TcpRecorder::run() {
  // The bytes received so far on each open connection, keyed by descriptor.
  std::map<int, std::vector<std::uint8_t>> open;
  // In never_read mode connections are kept here and never polled, so nothing is ever read from
  // them; they are closed only at shutdown.
  std::vector<int> stalled;
  while (true) {
    std::vector<pollfd> watched = {{wake_pipe_[0], POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    for (auto& [fd, bytes] : open) watched.push_back({fd, POLLIN, 0});
    // A failed poll, such as one interrupted by a signal, is simply retried.
    if (::poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[0].revents != 0) break;
    if (watched[1].revents & POLLIN) {
      int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        if (mode_ == Mode::never_read) {
          stalled.push_back(fd);
        } else {
          // Creates an empty record, so the connection is polled from the next round on.
          open[fd];
        }
        std::lock_guard<std::mutex> lock(mutex_);
        ++accepted_;
        changed_.notify_all();
      }
    }
    for (std::size_t i = 2; i < watched.size(); ++i) {
      if (watched[i].revents == 0) continue;
      int fd = watched[i].fd;
      std::uint8_t buffer[65536];
      // A zero or negative read means the peer closed or the connection failed; either way the
      // connection ends.
      ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got > 0) {
        open[fd].insert(open[fd].end(), buffer, buffer + got);
        continue;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      // Moved under the lock, so a waiter sees the new bytes and the new count together.
      closed_.push_back(std::move(open[fd]));
      open.erase(fd);
      ::close(fd);
      changed_.notify_all();
    }
  }
  // Connections still open at shutdown are closed without being recorded.
  for (auto& [fd, bytes] : open) ::close(fd);
  for (int fd : stalled) ::close(fd);
}

bool TcpRecorder::wait_for_closed(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate is checked first and again after every notification, so a count already reached
  // returns at once.
  return changed_.wait_for(lock, timeout, [&] { return closed_.size() >= count; });
}

std::vector<std::vector<std::uint8_t>> TcpRecorder::closed_connections() {
  std::lock_guard<std::mutex> lock(mutex_);
  return closed_;
}

std::size_t TcpRecorder::accepted() {
  std::lock_guard<std::mutex> lock(mutex_);
  return accepted_;
}

FullBacklogListener::FullBacklogListener() {
  // A backlog of 0 keeps the accept queue as short as the system allows.
  listen_fd_ = listen_local(0, 0);
  port_ = local_port(listen_fd_);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port_);
  // Fill the accept queue (never accepted). Extra attempts beyond the queue simply hang,
  // which is why they are non-blocking and left pending.
  for (int i = 0; i < 3; ++i) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fillers_.push_back(fd);
  }
  ::usleep(200 * 1000);
}

FullBacklogListener::~FullBacklogListener() {
  for (int fd : fillers_) ::close(fd);
  ::close(listen_fd_);
}

std::uint16_t unused_local_port() {
  // Bound to port zero so the system assigns a port, then closed again to leave it free.
  int fd = listen_local(1, 0);
  std::uint16_t port = local_port(fd);
  ::close(fd);
  return port;
}

}  // namespace morvel::test
