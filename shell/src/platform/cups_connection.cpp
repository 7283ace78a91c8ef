/*
 * Wraps a libcups HTTP connection to the configured CUPS server, with separate connect and I/O
 * time-outs, and turns failures into a status and a text. open connects, or explains the failure
 * by making one plain connection attempt of its own to read an errno. set_io_timeout installs a
 * callback that sets a heap flag owned by the connection, and request_error checks that flag
 * first, so a timed-out request reports the wait rather than libcups's last error. The flag sits
 * on the heap so the address given to libcups stays fixed when the connection is moved.
 */
#include "platform/cups_connection.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace morvel::platform {
namespace {

// Called by libcups when a wait reaches the time-out: 0 gives up instead of waiting again.
int give_up(http_t* /*http*/, void* user_data) {
  *static_cast<bool*>(user_data) = true;
  // The flag set just above is what request_error reads to report the wait.
  return 0;
}

// Why the server cannot be reached: one plain connection attempt, for its errno.
std::string unreachable_reason(std::chrono::milliseconds timeout) {
  const char* server = cupsServer();
  // cupsServer gives a path for a local domain socket, else a host name.
  if (server[0] == '/') {
    // A local socket: libcups reports no usable errno for these.
    int fd = ::socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_LOCAL;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", server);
    int code = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
    ::close(fd);
    // A connect that succeeds here still means libcups failed, so the generic "connection failed"
    // is used.
    return code == 0 ? "connection failed" : std::strerror(code);
  }
  char port[16];
  // httpAddrGetList takes the port as text.
  std::snprintf(port, sizeof port, "%d", ippPort());
  http_addrlist_t* addresses = httpAddrGetList(cupsServer(), AF_UNSPEC, port);
  if (addresses == nullptr) return "cannot resolve the server name";
  int sock = -1;
  int cancel = 0;
  // Cleared first so that a failure which sets no errno reads as 0 and is reported as "connection
  // failed".
  errno = 0;
  http_addrlist_t* connected = httpAddrConnect2(addresses, &sock, static_cast<int>(timeout.count()), &cancel);
  int code = errno;
  // The server was reached this time, so no errno explains the earlier failure; the socket is
  // closed and the generic text used.
  if (connected != nullptr) {
    httpAddrClose(nullptr, sock);
    code = 0;
  }
  httpAddrFreeList(addresses);
  if (code == 0) return "connection failed";
  return std::strerror(code);
}

}  // namespace

CupsError last_cups_error() {
  const char* text = cupsLastErrorString();
  return CupsError{static_cast<int>(cupsLastError()), text != nullptr ? text : ""};
}

std::optional<CupsConnection> CupsConnection::open(std::chrono::milliseconds connect_timeout,
                                                   std::chrono::milliseconds io_timeout, CupsError& error) {
  int cancel = 0;
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              static_cast<int>(connect_timeout.count()), &cancel);
  // Reported as service unavailable, with a text such as "cannot reach the CUPS server at
  // localhost: Connection refused".
  if (http == nullptr) {
    error.status = static_cast<int>(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
    error.text = std::string("cannot reach the CUPS server at ") + cupsServer() + ": " +
                 unreachable_reason(connect_timeout);
    return std::nullopt;
  }
  // The flag starts false; set_io_timeout hands its address to libcups.
  CupsConnection connection(http, std::make_unique<bool>(false));
  connection.set_io_timeout(io_timeout);
  return connection;
}

void CupsConnection::set_io_timeout(std::chrono::milliseconds io_timeout) {
  io_timeout_ = io_timeout;
  httpSetTimeout(http_, static_cast<double>(io_timeout.count()) / 1000.0, give_up, timed_out_.get());
}

CupsError CupsConnection::request_error() const {
  // timed_out_ is null only in a moved-from connection.
  if (timed_out_ && *timed_out_) {
    char seconds[32];
    // %g prints 2500 ms as "2.5" and 30000 ms as "30".
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(io_timeout_.count()) / 1000.0);
    return CupsError{static_cast<int>(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE),
                     std::string("no answer from the CUPS server within ") + seconds + " s"};
  }
  CupsError error = last_cups_error();
  // Codes below 0x0100 are IPP success codes; a failed request carrying one is reported as an
  // internal error, never as success.
  if (error.status < 0x0100) {
    error.status = static_cast<int>(IPP_STATUS_ERROR_INTERNAL);
    error.text = ippErrorString(IPP_STATUS_ERROR_INTERNAL);
  }
  return error;
}

CupsConnection::~CupsConnection() { close(); }

CupsConnection::CupsConnection(CupsConnection&& other) noexcept
    : http_(other.http_), timed_out_(std::move(other.timed_out_)), io_timeout_(other.io_timeout_) {
  // The source keeps no connection, so its destructor closes nothing.
  other.http_ = nullptr;
}

CupsConnection& CupsConnection::operator=(CupsConnection&& other) noexcept {
  if (this != &other) {
    // The current connection is closed before the other's is taken over.
    close();
    http_ = other.http_;
    timed_out_ = std::move(other.timed_out_);
    io_timeout_ = other.io_timeout_;
    other.http_ = nullptr;
  }
  return *this;
}

void CupsConnection::close() {
  if (http_ != nullptr) {
    httpClose(http_);
    http_ = nullptr;
  }
}

}  // namespace morvel::platform
