// What the framework runs: the application's values, its windows, its icon and the embedded
// web files. The application fills them (app/generated_context.h); the framework only reads
// them. Free of GTK and WebKit, so that the settings are built and tested without a display.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/embedded_assets.h"
#include "framework/window_settings.h"

namespace morvel {
namespace framework {

// One image of raw pixels, 8 bits per channel, rows top to bottom. In the framework's own
// namespace: the print commands have an image type of the same name.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> rgba;
};

}  // namespace framework

struct ShellSettings {
  std::string product_name;
  std::string version;
  std::string identifier;  // names the per-user data folder; never changes between versions
  std::string authors;
  std::string description;
  std::string build_name;
  std::vector<WindowSettings> windows;
  std::span<const EmbeddedAsset> assets;  // the web build, served to the window
  framework::RgbaImage window_icon;
  std::vector<std::string> bundle_icons;  // files of icons/, used when packaging
  std::optional<std::string> content_security_policy;  // none
  std::vector<std::string> capabilities;  // framework capabilities granted to the page: none
  bool global_script_object = false;      // no framework script object in the page
  // Paint the page's tiles on the CPU rather than through GL. Compositing stays on either
  // way. Unset in the environment only: WEBKIT_SKIA_ENABLE_CPU_RENDERING set there wins.
  bool cpu_painting = false;
};

}  // namespace morvel
