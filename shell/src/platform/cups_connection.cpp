#include "platform/cups_connection.h"

#include <cerrno>
#include <cstring>

namespace morvel::platform {
namespace {

// Called by libcups when a wait reaches the time-out: 0 gives up instead of waiting again.
int give_up(http_t* /*http*/, void* /*user_data*/) { return 0; }

}  // namespace

CupsError last_cups_error() {
  const char* text = cupsLastErrorString();
  return CupsError{static_cast<int>(cupsLastError()), text != nullptr ? text : ""};
}

std::optional<CupsConnection> CupsConnection::open(std::chrono::milliseconds connect_timeout,
                                                   std::chrono::milliseconds io_timeout, CupsError& error) {
  int cancel = 0;
  errno = 0;
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              static_cast<int>(connect_timeout.count()), &cancel);
  if (http == nullptr) {
    int code = errno;
    error.status = static_cast<int>(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
    error.text = std::string("cannot reach the CUPS server at ") + cupsServer() +
                 (code != 0 ? std::string(": ") + std::strerror(code) : std::string());
    return std::nullopt;
  }
  httpSetTimeout(http, static_cast<double>(io_timeout.count()) / 1000.0, give_up, nullptr);
  return CupsConnection(http);
}

CupsConnection::~CupsConnection() { close(); }

CupsConnection::CupsConnection(CupsConnection&& other) noexcept : http_(other.http_) { other.http_ = nullptr; }

CupsConnection& CupsConnection::operator=(CupsConnection&& other) noexcept {
  if (this != &other) {
    close();
    http_ = other.http_;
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
