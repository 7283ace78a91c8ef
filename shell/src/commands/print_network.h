// Raw TCP printing (the common port 9100 printing): connect, send the job's bytes, close.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "commands/print_data.h"
#include "commands/print_result.h"

namespace morvel {

inline constexpr std::uint16_t kDefaultPrinterPort = 9100;

struct NetworkTimeouts {
  std::chrono::milliseconds connect{3000};
  // A printer that takes no byte for this long fails the job instead of holding the thread.
  std::chrono::milliseconds write_stall{10000};
};

// `address` is an IP literal (IPv6 in brackets); nothing is looked up. Failures:
// "Invalid address: ...", "Connect failed: ...", "Write failed: ...". With no bytes it only
// connects and closes.
PrintFailure send_to_network_printer(const std::string& address, std::uint16_t port, const PrintBytes& bytes,
                                     const NetworkTimeouts& timeouts = {});

}  // namespace morvel
