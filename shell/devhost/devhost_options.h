// The dev host's command line: --port PORT --token TOKEN.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvel::devhost {

struct DevhostOptions {
  std::uint16_t port = 0;  // 0: any free port (the line printed names the one taken)
  std::string token;
};

// The options, or nothing with `*error` set (unknown flag, missing value, bad port, no
// token).
std::optional<DevhostOptions> parse_options(const std::vector<std::string>& args, std::string* error);

inline constexpr const char* kUsage = "usage: morvel-pos-devhost --port PORT --token TOKEN";

}  // namespace morvel::devhost
