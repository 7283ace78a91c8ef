// The web build compiled into the shell: the generated table (built from React/dist at build
// time), served by the framework's rules. Shared by the window and the dev host.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "framework/embedded_assets.h"

namespace morvel {

std::span<const EmbeddedAsset> embedded_asset_table();

// serve_embedded against the generated table.
inline std::optional<ServedFile> serve_embedded(std::string_view request_path) {
  return serve_embedded(request_path, embedded_asset_table());
}

}  // namespace morvel
