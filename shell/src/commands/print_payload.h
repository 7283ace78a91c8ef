// NativePrintPayload: the print job the page hands to native_print, as JSON text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "commands/print_result.h"

namespace morvel {

struct NativePrintPayload {
  std::string type;
  std::string data;
  std::optional<std::string> interface;
  std::optional<std::string> address;
  std::optional<std::uint16_t> port;  // read, not used
  std::optional<std::string> printer;
};

// Reads one payload: a JSON object with the fields above (other keys ignored), or a JSON
// array of exactly the six values in field order. A null optional field counts as absent.
// A missing type or data, a field given twice, a value of the wrong type or a port outside
// 0-65535 make the payload unreadable; the failure is the reader's description.
PrintResult<NativePrintPayload> read_native_print_payload(const std::string& payload_json);

}  // namespace morvel
