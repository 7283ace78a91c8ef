// The window icon, compiled in from icons/32x32.png as raw 8-bit RGBA pixels.
#pragma once

#include <cstdint>
#include <span>

namespace morvel {

inline constexpr int kWindowIconSize = 32;
extern const std::span<const std::uint8_t> WINDOW_ICON_RGBA;  // 32 * 32 * 4 bytes

}  // namespace morvel
