// The per-user data folder of the application: $XDG_DATA_HOME/<identifier>, with
// $XDG_DATA_HOME defaulting to ~/.local/share. Stands in for the roaming application data
// folder of the application identifier.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace morvel::platform {

// The folder's path, or nothing when neither XDG_DATA_HOME nor HOME gives a base.
// Creates nothing.
std::optional<std::filesystem::path> app_data_dir(const std::string& identifier);

// The per-user cache folder: $XDG_CACHE_HOME/<identifier>, defaulting to ~/.cache.
std::optional<std::filesystem::path> app_cache_dir(const std::string& identifier);

}  // namespace morvel::platform
