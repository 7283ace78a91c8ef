// The shell's compiled-in settings: the application's own values, its one window and the
// embedded web files. Nothing here is read from a file or the environment at run time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/embedded_assets.h"

namespace morvel {

// Reverse-domain identifier of the application; names the per-user data folder, so it never
// changes between versions.
inline constexpr std::string_view kApplicationIdentifier = "com.morvel.pos.desktop";

struct WindowSettings {
  std::string label;       // "main"
  std::string title;       // the window's title bar text
  std::string start_page;  // a path of the embedded files
  int width = 0;           // inner size, logical pixels
  int height = 0;
  int min_width = 0;  // the window cannot be made smaller than this
  int min_height = 0;
  bool create_at_start = true;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool decorations = true;
  bool shadow = true;
  bool visible = true;
  bool focused = true;
  bool centered = false;
  bool fullscreen = false;
  bool maximized = false;
  bool transparent = false;
  bool always_on_top = false;
  bool always_on_bottom = false;
  bool visible_on_all_workspaces = false;
  bool skip_taskbar = false;
  bool content_protected = false;
  // Web view.
  bool incognito = false;               // false: the profile persists between runs
  bool zoom_hotkeys = false;            // no zoom shortcut keys
  bool javascript_disabled = false;
  bool drag_drop_interception = true;   // files dropped on the window never reach the page
  bool secure_local_scheme = false;     // no "https"-style local origin of the framework's own
};

// One image of raw pixels, 8 bits per channel, rows top to bottom.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> rgba;
};

struct ShellSettings {
  std::string product_name;
  std::string version;
  std::string identifier;  // names the per-user data folder; never changes between versions
  std::string authors;
  std::string description;
  std::string build_name;
  std::vector<WindowSettings> windows;
  std::span<const EmbeddedAsset> assets;  // the web build, served to the window
  RgbaImage window_icon;
  std::vector<std::string> bundle_icons;  // files of icons/, used when packaging
  std::optional<std::string> content_security_policy;  // none
  std::vector<std::string> capabilities;  // framework capabilities granted to the page: none
  bool global_script_object = false;      // no framework script object in the page
};

// Builds the settings from the values fixed at build time and the given asset table.
ShellSettings generated_context(std::span<const EmbeddedAsset> assets);

}  // namespace morvel
