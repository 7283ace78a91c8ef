// A TCP client connection with bounded waits: connect within a time-out, write everything
// or give up when the peer stops taking bytes. Closed on destruction.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/tcp_address.h"

namespace morvel::platform {

class TcpConnection {
 public:
  TcpConnection() = default;
  ~TcpConnection();
  TcpConnection(TcpConnection&& other) noexcept;
  TcpConnection& operator=(TcpConnection&& other) noexcept;
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // Connects to `endpoint`, waiting at most `timeout`. Nothing on success, else the
  // system's description of the fault ("Connection refused", "Connection timed out"...).
  std::optional<std::string> connect(const TcpEndpoint& endpoint, std::chrono::milliseconds timeout);

  // Writes all `size` bytes. A write interrupted by a signal is repeated; when the peer
  // accepts no byte for `stall_timeout` the write fails. Nothing on success, else the
  // description of the fault.
  std::optional<std::string> write_all(const std::uint8_t* data, std::size_t size,
                                       std::chrono::milliseconds stall_timeout);

  bool is_open() const { return fd_ >= 0; }
  void close();

 private:
  int fd_ = -1;
};

}  // namespace morvel::platform
