// One connection to the CUPS server that libcups is pointed at (CUPS_SERVER, client.conf or
// the local default), with bounded waits. Closed on destruction. Internal to platform/.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <optional>
#include <string>

namespace morvel::platform {

// A failed CUPS step: the IPP status code and CUPS's own text for it.
struct CupsError {
  int status = 0;
  std::string text;
};

// The status and text libcups recorded for the last request of this thread.
CupsError last_cups_error();

class CupsConnection {
 public:
  // Connects within `connect_timeout`; every later wait for the server gives up after
  // `io_timeout` without an answer. Nothing with `error` set when the server is unreachable.
  static std::optional<CupsConnection> open(std::chrono::milliseconds connect_timeout,
                                            std::chrono::milliseconds io_timeout, CupsError& error);

  ~CupsConnection();
  CupsConnection(CupsConnection&& other) noexcept;
  CupsConnection& operator=(CupsConnection&& other) noexcept;
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  http_t* get() const { return http_; }
  void close();

 private:
  explicit CupsConnection(http_t* http) : http_(http) {}
  http_t* http_ = nullptr;
};

}  // namespace morvel::platform
