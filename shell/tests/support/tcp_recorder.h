// A TCP "printer" on 127.0.0.1 for tests: accepts connections and records every byte of
// each, or (in the stalling mode) accepts and never reads.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace morvel::test {

class TcpRecorder {
 public:
  enum class Mode { record, never_read };
  explicit TcpRecorder(Mode mode = Mode::record);
  ~TcpRecorder();
  TcpRecorder(const TcpRecorder&) = delete;
  TcpRecorder& operator=(const TcpRecorder&) = delete;

  std::uint16_t port() const { return port_; }
  // Waits until `count` connections have ended (peer closed); false on time-out.
  bool wait_for_closed(std::size_t count, std::chrono::milliseconds timeout);
  // The bytes of each ended connection, in the order they ended.
  std::vector<std::vector<std::uint8_t>> closed_connections();
  // Connections accepted so far (ended or not).
  std::size_t accepted();

 private:
  void run();
  Mode mode_;
  int listen_fd_ = -1;
  int wake_pipe_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::vector<std::uint8_t>> closed_;
  std::size_t accepted_ = 0;
  std::thread thread_;
};

// A listener whose accept queue is full and stays full: a further connection attempt gets
// no answer at all, as from a host that drops packets, without leaving the machine.
class FullBacklogListener {
 public:
  FullBacklogListener();
  ~FullBacklogListener();
  FullBacklogListener(const FullBacklogListener&) = delete;
  FullBacklogListener& operator=(const FullBacklogListener&) = delete;
  std::uint16_t port() const { return port_; }

 private:
  int listen_fd_ = -1;
  std::vector<int> fillers_;
  std::uint16_t port_ = 0;
};

// A port on 127.0.0.1 with nothing listening (bound and closed again).
std::uint16_t unused_local_port();

}  // namespace morvel::test
