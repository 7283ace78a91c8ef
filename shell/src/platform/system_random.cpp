#include "platform/system_random.h"

#include <sys/random.h>

#include <cerrno>

namespace morvel::platform {

std::error_code fill_system_random(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
    // Short reads and EINTR are possible for large requests or under signals: keep going.
    const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return {errno, std::system_category()};
    }
    filled += static_cast<std::size_t>(got);
  }
  return {};
}

}  // namespace morvel::platform
