#include "app/generated_context.h"

#include "app/window_icon.h"

namespace morvel {
namespace {

WindowSettings main_window(const std::string& title) {
  WindowSettings window;
  window.label = "main";
  window.title = title;
  window.start_page = "index.html";
  window.width = 1280;
  window.height = 800;
  window.min_width = 1024;
  window.min_height = 700;
  return window;  // every other field keeps the default of WindowSettings
}

}  // namespace

ShellSettings generated_context(std::span<const EmbeddedAsset> assets) {
  ShellSettings settings;
  settings.product_name = "Morvel POS";
  settings.version = MORVEL_VERSION;  // the project version of the build (CMakeLists.txt)
  settings.identifier = std::string(kApplicationIdentifier);
  settings.authors = "Morvel";
  settings.description = "Morvel POS Windows shell";
  settings.build_name = "morvelpos_windows";
  settings.windows.push_back(main_window(settings.product_name));
  settings.assets = assets;
  // A till's screens are flat panels and text. Painted through GL on a machine without a GPU
  // (Mesa's software rasteriser) the same page held about 100 MiB more once idle, and no
  // frame was faster for it.
  settings.cpu_painting = true;
  settings.window_icon = {kWindowIconSize, kWindowIconSize, WINDOW_ICON_RGBA};
  settings.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                           "icons/icon.ico", "icons/icon.png"};
  return settings;
}

}  // namespace morvel
