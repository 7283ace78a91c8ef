// A private CUPS server for tests: cupsd with every path under a temporary folder, listening
// on a local socket only, with raw queues whose device is a TCP listener of the test.
// libcups in this process is pointed at it (CUPS_SERVER) before any CUPS call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>

#include <vector>

namespace morvel::test {

class CupsServer {
 public:
  // Starts cupsd and waits until it answers; throws when it cannot. With `point_here`,
  // CUPS_SERVER names it (for libcups in this process and the tools it runs).
  explicit CupsServer(bool point_here = true);
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::string socket_path() const { return (root_ / "run" / "cups.sock").string(); }

  // A raw queue in front of 127.0.0.1:port (lpadmin -E -v socket://...).
  void add_raw_queue(const std::string& name, std::uint16_t port);
  void set_default(const std::string& name);
  // The queue refuses new jobs (cupsreject).
  void reject_jobs(const std::string& name);
  void stop();
  bool running() const { return pid_ > 0; }

 private:
  void run_tool(const std::vector<std::string>& argv);
  std::filesystem::path root_;
  pid_t pid_ = -1;
};

// Runs a program with arguments, waits for it; returns its exit status.
int run_program(const std::vector<std::string>& argv);

// Points libcups of the calling thread at another server for its lifetime (cupsSetServer),
// then back at CUPS_SERVER.
class ScopedCupsServer {
 public:
  explicit ScopedCupsServer(const std::string& server);
  ~ScopedCupsServer();
  ScopedCupsServer(const ScopedCupsServer&) = delete;
  ScopedCupsServer& operator=(const ScopedCupsServer&) = delete;
};

// A local socket that takes connections and never answers: a hung server.
class MuteLocalServer {
 public:
  explicit MuteLocalServer(const std::filesystem::path& path);
  ~MuteLocalServer();
  MuteLocalServer(const MuteLocalServer&) = delete;
  MuteLocalServer& operator=(const MuteLocalServer&) = delete;

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace morvel::test
