// The bytes of a print job as the page sends them: base64 text or plain text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/print_result.h"

namespace morvel {

using PrintBytes = std::vector<std::uint8_t>;

// Strict standard base64 (A-Z a-z 0-9 + /, "=" padding where the length needs it, no blanks
// or line breaks, no stray bits in the last symbol). The failure is a description.
PrintResult<PrintBytes> decode_base64_strict(const std::string& text);

// `type` exactly "base64": `data` decoded as base64, failing with "Invalid base64 data: ...".
// Any other type: the UTF-8 bytes of `data` as they are.
PrintResult<PrintBytes> decode_print_data(const std::string& type, const std::string& data);

}  // namespace morvel
