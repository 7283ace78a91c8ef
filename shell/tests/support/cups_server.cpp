/*
 * Starts a private cupsd in a fresh directory under /tmp, with its own configuration, listening on
 * a Unix socket. The constructor writes the two configuration files, starts the daemon and waits
 * until the socket accepts connections. The queue helpers then run the CUPS command-line tools
 * against that socket. The destructor stops the daemon and deletes the directory. ScopedCupsServer
 * points libcups at a given server for one scope, and MuteLocalServer listens on a Unix socket
 * path and removes it again on destruction.
 */
#include "support/cups_server.h"

#include <cups/cups.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace morvel::test {
namespace {

// Finds argv[0] on PATH and passes on this process's environment, so a CUPS_SERVER set earlier
// reaches the tools. The const_cast only satisfies the API's char* array; argv owns the strings
// and outlives the call. Throws if the program cannot start.
pid_t spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + argv[0]);
  }
  return pid;
}

// Returns true once a connect succeeds, meaning a server is listening at the path; a path longer
// than sun_path is cut short by snprintf.
bool socket_answers(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

// The stream is checked after the write, so a failed open or a failed write both throw.
void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

// Retries waitpid when a signal interrupts it, and returns the exit status, or -1 when the child
// did not exit normally (for example, it was killed by a signal).
int run_program(const std::vector<std::string>& argv) {
  pid_t pid = spawn(argv);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CupsServer::CupsServer(bool point_here) {
  // mkdtemp fills in the XXXXXX in place, so afterwards pattern holds the created directory's
  // path.
  char pattern[] = "/tmp/morvel-cups-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  // These are the directories that the configuration files below point cupsd at.
  for (const char* sub : {"run", "spool", "spool/tmp", "cache", "state", "log", "etc", "etc/ppd", "etc/ssl"}) {
    std::filesystem::create_directories(root_ / sub);
  }
  // The backends run as an unprivileged user and must reach the spool.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                          std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                          std::filesystem::perms::others_exec);
  const std::string r = root_.string();
  write_file(root_ / "etc/cupsd.conf",
             "Listen " + socket_path() + "\nLogLevel info\nBrowsing No\nWebInterface No\n"
             "PreserveJobHistory No\nPreserveJobFiles No\nDefaultAuthType None\n"
             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
  // Points every directory and log that cupsd uses into root_, so that nothing outside the
  // temporary tree is touched.
  write_file(root_ / "etc/cups-files.conf",
             "ServerRoot " + r + "/etc\nRequestRoot " + r + "/spool\nTempDir " + r + "/spool/tmp\nCacheDir " + r +
                 "/cache\nStateDir " + r + "/state\nErrorLog " + r + "/log/error_log\nAccessLog " + r +
                 "/log/access_log\nPageLog " + r + "/log/page_log\nFileDevice No\nSystemGroup root\n");

  // Before any CUPS call of this process, so that libcups and the tools find this server.
  if (point_here) {
    ::setenv("CUPS_SERVER", socket_path().c_str(), 1);
    // Setting the server to null makes libcups choose its default again, which it now takes from
    // CUPS_SERVER.
    cupsSetServer(nullptr);
  }
  // -f keeps cupsd in the foreground, so pid_ is the daemon itself and stop() can signal and reap
  // it.
  pid_ = spawn({"cupsd", "-f", "-c", r + "/etc/cupsd.conf", "-s", r + "/etc/cups-files.conf"});
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls every 20 ms for up to 10 s. On timeout it stops the daemon itself, because the
  // destructor does not run when the constructor throws.
  while (!socket_answers(socket_path())) {
    if (std::chrono::steady_clock::now() > deadline) {
      stop();
      throw std::runtime_error("cupsd did not start; see " + r + "/log/error_log");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The daemon is stopped before its directory is removed; removal errors are ignored.
CupsServer::~CupsServer() {
  stop();
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

// Any nonzero status, including -1 for a tool ended by a signal, becomes an exception.
void CupsServer::run_tool(const std::vector<std::string>& argv) {
  if (run_program(argv) != 0) throw std::runtime_error(argv[0] + " failed");
}

// The queue is enabled and accepts jobs (-E). Its device is a raw socket on localhost with a 5 s
// connect timeout, and a job aborts on error and is cancelled after 30 s.
void CupsServer::add_raw_queue(const std::string& name, std::uint16_t port) {
  run_tool({"lpadmin", "-h", socket_path(), "-p", name, "-E", "-v", "socket://127.0.0.1:" + std::to_string(port) + "/?contimeout=5",
            "-o", "printer-error-policy=abort-job", "-o", "job-cancel-after-default=30"});
}

void CupsServer::set_default(const std::string& name) { run_tool({"lpadmin", "-h", socket_path(), "-d", name}); }

void CupsServer::reject_jobs(const std::string& name) { run_tool({"cupsreject", "-h", socket_path(), name}); }

// pid_ is set to -1 after reaping, so a second call does nothing.
void CupsServer::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

ScopedCupsServer::ScopedCupsServer(const std::string& server) { cupsSetServer(server.c_str()); }

ScopedCupsServer::~ScopedCupsServer() { cupsSetServer(nullptr); }

// Any stale file at the path is removed first, since bind fails if the socket path already exists.
MuteLocalServer::MuteLocalServer(const std::filesystem::path& path) : path_(path) {
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  std::filesystem::remove(path);
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 16) != 0) {
    throw std::runtime_error("cannot listen on " + path.string());
  }
}

MuteLocalServer::~MuteLocalServer() {
  ::close(fd_);
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

}  // namespace morvel::test
