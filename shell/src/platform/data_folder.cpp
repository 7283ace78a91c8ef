#include "platform/data_folder.h"

#include <cstdlib>

namespace morvel::platform {
namespace {

std::optional<std::filesystem::path> xdg_dir(const char* variable, const char* home_fallback,
                                             const std::string& identifier) {
  // An empty or relative XDG value is invalid by the base-directory rules and is ignored.
  if (const char* value = std::getenv(variable); value && value[0] == '/') {
    return std::filesystem::path(value) / identifier;
  }
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    return std::filesystem::path(home) / home_fallback / identifier;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> app_data_dir(const std::string& identifier) {
  return xdg_dir("XDG_DATA_HOME", ".local/share", identifier);
}

std::optional<std::filesystem::path> app_cache_dir(const std::string& identifier) {
  return xdg_dir("XDG_CACHE_HOME", ".cache", identifier);
}

}  // namespace morvel::platform
