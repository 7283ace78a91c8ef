/*
 * Finds or starts an X display for the tests. An existing non-empty DISPLAY is used as it is.
 * Otherwise Xvfb is forked and reports its own display number through a pipe, and a static object
 * stops it when the program exits.
 */
#include "support/test_display.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvel::test {
namespace {

// Stops the private server when the test program ends.
class PrivateServer {
 public:
  ~PrivateServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Waits for the child so that it does not remain a zombie.
      waitpid(pid_, nullptr, 0);
    }
  }
  void adopt(pid_t pid) { pid_ = pid; }

 private:
  pid_t pid_ = -1;
};

PrivateServer server;

}  // namespace

bool ensure_display(std::string& why) {
  const char* existing = std::getenv("DISPLAY");
  if (existing != nullptr && *existing != '\0') return true;

  int fds[2];
  if (pipe(fds) != 0) {
    why = "pipe failed";
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    why = "fork failed";
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    // Reached only when the exec fails.
    _exit(127);
  }
  // Closing the parent's write end lets the read below see end of file if Xvfb exits without
  // writing.
  close(fds[1]);
  server.adopt(pid);

  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  close(fds[0]);
  if (number.empty()) {
    why = "Xvfb did not start (is the xvfb package installed?)";
    return false;
  }
  // Xvfb writing "99\n" gives DISPLAY ":99".
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

}  // namespace morvel::test
