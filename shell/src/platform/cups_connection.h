// One connection to the CUPS server that libcups is pointed at (CUPS_SERVER, client.conf or
// the local default), with bounded waits. Closed on destruction. Internal to platform/.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <memory>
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
  // Changes how long later waits for the server may last.
  void set_io_timeout(std::chrono::milliseconds io_timeout);
  // True once a wait for the server ran out (libcups then reports a vague error).
  bool timed_out() const { return *timed_out_; }
  // The error of the last failed request on this connection: libcups's own, or a plain
  // "no answer" when a wait ran out; a failure libcups left as "ok" becomes an internal error.
  CupsError request_error() const;
  void close();

 private:
  CupsConnection(http_t* http, std::unique_ptr<bool> timed_out) : http_(http), timed_out_(std::move(timed_out)) {}
  http_t* http_ = nullptr;
  std::unique_ptr<bool> timed_out_;  // on the heap: libcups holds its address
  std::chrono::milliseconds io_timeout_{0};
};

}  // namespace morvel::platform
