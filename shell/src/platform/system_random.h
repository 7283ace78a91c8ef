// The system's random generator (getrandom(2)), for identifiers that must not repeat.
#pragma once

#include <cstdint>
#include <span>
#include <system_error>

namespace morvel::platform {

// Fills `out` entirely from the kernel's random source. Returns the system error when the
// source cannot give the bytes; `out` is then unspecified.
std::error_code fill_system_random(std::span<std::uint8_t> out);

}  // namespace morvel::platform
