#include "platform/computer_name.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace morvel::platform {

std::optional<std::string> computer_name_variable() {
  const char* value = std::getenv("COMPUTERNAME");
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> host_name() {
  // HOST_NAME_MAX is 64 on Linux; a larger buffer keeps a truncated name terminated.
  std::array<char, 256> buffer{};
  if (gethostname(buffer.data(), buffer.size() - 1) != 0) return std::nullopt;
  std::string name(buffer.data(), strnlen(buffer.data(), buffer.size()));
  if (name.empty()) return std::nullopt;
  return name;
}

}  // namespace morvel::platform
