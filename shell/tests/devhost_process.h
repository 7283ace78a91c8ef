// The dev host program started as the whole-program tests start it: on a free port, its ready
// line read from its standard output.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <regex>
#include <string>

namespace morvel::testing {

struct StartedDevhost {
  pid_t pid = -1;
  // 0 when the first line was not the ready line.
  std::uint16_t port = 0;
  std::string ready_line;
};

// Starts `exe --port 0 --token <token>` and waits for its first line of output.
inline StartedDevhost start_devhost_program(const char* exe, const char* token) {
  StartedDevhost started;
  int out[2];
  if (::pipe(out) != 0) return started;
  started.pid = ::fork();
  if (started.pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::execl(exe, exe, "--port", "0", "--token", token, nullptr);
    ::_exit(127);
  }
  ::close(out[1]);
  char c;
  while (started.pid > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') started.ready_line += c;
  ::close(out[0]);
  std::smatch match;
  if (std::regex_match(started.ready_line, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+)/)"))) {
    started.port = static_cast<std::uint16_t>(std::stoi(match[1]));
  }
  return started;
}

}  // namespace morvel::testing
