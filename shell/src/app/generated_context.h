// The shell's compiled-in settings: the application's own values, its one window and the
// embedded web files, filled into the framework's settings. Nothing here is read from a file
// or the environment at run time.
#pragma once

#include <span>
#include <string_view>

#include "framework/embedded_assets.h"
#include "framework/shell_settings.h"

namespace morvel {

// Reverse-domain identifier of the application; names the per-user data folder, so it never
// changes between versions.
inline constexpr std::string_view kApplicationIdentifier = "com.morvel.pos.desktop";

// Builds the settings from the values fixed at build time and the given asset table.
ShellSettings generated_context(std::span<const EmbeddedAsset> assets);

}  // namespace morvel
