/*
 * Checks the values generated_context returns: the product's fixed names, the single main window
 * with its size limits and flags, and the icons. The compiled-in window icon is compared pixel for
 * pixel with icons/32x32.png, which read_png decodes through libpng's simplified API. Each bundle
 * icon file is checked for its pixel size. The returned settings point at the asset table passed
 * in, as the pointer comparison shows.
 */
#include "app/generated_context.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

namespace morvel {
namespace {

// MORVEL_ICONS_DIR is a build-time definition naming the icons folder read below.
const std::filesystem::path kIcons = MORVEL_ICONS_DIR;

struct PngPixels {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<std::uint8_t> rgba;
};

// Decodes a PNG file to 8-bit RGBA. A file that cannot be opened or decoded gives width and height
// 0 and no pixels, so the size checks fail instead of comparing garbage.
PngPixels read_png(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  PngPixels pixels;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
  // The format is set after the header is read, so finish_read converts whatever the file stores
  // to RGBA.
  image.format = PNG_FORMAT_RGBA;
  pixels.width = image.width;
  pixels.height = image.height;
  // PNG_IMAGE_SIZE uses the RGBA format just set: width * height * 4 bytes, which is 4096 for
  // 32x32.
  pixels.rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means packed rows, and RGBA output needs no background or colour map.
  if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) pixels = {};
  return pixels;
}

TEST(ShellSettings, ApplicationValues) {
  // Only the table's address and length are checked, so one entry without data is enough.
  const EmbeddedAsset table[] = {{"/index.html", nullptr, 0}};
  const ShellSettings settings = generated_context(table);
  EXPECT_EQ(settings.product_name, "Morvel POS");
  EXPECT_EQ(settings.version, "0.1.1");
  EXPECT_EQ(settings.identifier, "com.morvel.pos.desktop");
  EXPECT_EQ(settings.identifier.size(), 22u);
  EXPECT_EQ(settings.authors, "Morvel");
  EXPECT_EQ(settings.description, "Morvel POS Windows shell");
  EXPECT_EQ(settings.build_name, "morvelpos_windows");
  EXPECT_FALSE(settings.content_security_policy.has_value());
  EXPECT_TRUE(settings.capabilities.empty());
  EXPECT_FALSE(settings.global_script_object);
  // The table handed in is the one the window serves.
  EXPECT_EQ(settings.assets.data(), table);
  EXPECT_EQ(settings.assets.size(), 1u);
}

TEST(ShellSettings, TheOneWindow) {
  const ShellSettings settings = generated_context({});
  ASSERT_EQ(settings.windows.size(), 1u);
  const WindowSettings& w = settings.windows.front();
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.title, "Morvel POS");
  EXPECT_EQ(w.start_page, "index.html");
  EXPECT_EQ(w.width, 1280);
  EXPECT_EQ(w.height, 800);
  EXPECT_EQ(w.min_width, 1024);
  EXPECT_EQ(w.min_height, 700);

  struct Flag {
    const char* name;
    bool value;
    bool expected;
  };
  const Flag flags[] = {
      {"created at start", w.create_at_start, true},
      {"resizable", w.resizable, true},
      {"maximizable", w.maximizable, true},
      {"minimizable", w.minimizable, true},
      {"closable", w.closable, true},
      {"decorations", w.decorations, true},
      {"shadow", w.shadow, true},
      {"visible", w.visible, true},
      {"focused", w.focused, true},
      {"centered", w.centered, false},
      {"fullscreen", w.fullscreen, false},
      {"maximized", w.maximized, false},
      {"transparent", w.transparent, false},
      {"always on top", w.always_on_top, false},
      {"always on bottom", w.always_on_bottom, false},
      {"on all workspaces", w.visible_on_all_workspaces, false},
      {"hidden from the taskbar", w.skip_taskbar, false},
      {"protected from capture", w.content_protected, false},
      {"private profile", w.incognito, false},
      {"zoom shortcut keys", w.zoom_hotkeys, false},
      {"scripts disabled", w.javascript_disabled, false},
      {"dropped files intercepted", w.drag_drop_interception, true},
      {"secure local scheme", w.secure_local_scheme, false},
  };
  // Each flag carries its name, so a mismatch says which one.
  for (const Flag& flag : flags) EXPECT_EQ(flag.value, flag.expected) << flag.name;
}

TEST(ShellSettings, WindowIconIsThe32PixelPng) {
  const ShellSettings settings = generated_context({});
  EXPECT_EQ(settings.window_icon.width, 32);
  EXPECT_EQ(settings.window_icon.height, 32);
  // 32 * 32 pixels * 4 bytes = 4096. ASSERT keeps the alpha loop below within a known size.
  ASSERT_EQ(settings.window_icon.rgba.size(), 4096u);

  const PngPixels png = read_png(kIcons / "32x32.png");
  ASSERT_EQ(png.width, 32u);
  ASSERT_EQ(png.height, 32u);
  // The four-iterator std::equal also fails when the two lengths differ.
  EXPECT_TRUE(std::equal(png.rgba.begin(), png.rgba.end(), settings.window_icon.rgba.begin(),
                         settings.window_icon.rgba.end()))
      << "the compiled-in icon differs from icons/32x32.png";

  std::size_t opaque = 0;
  // Alpha is every fourth byte from index 3. More than 512 of the 1024 pixels must be fully
  // opaque.
  for (std::size_t i = 3; i < settings.window_icon.rgba.size(); i += 4) {
    if (settings.window_icon.rgba[i] == 255) ++opaque;
  }
  EXPECT_GT(opaque, 512u) << "the icon is (nearly) transparent";
}

TEST(ShellSettings, BundleIconsExistAtTheirSizes) {
  const ShellSettings settings = generated_context({});
  const std::vector<std::string> expected = {"icons/32x32.png", "icons/128x128.png",
                                             "icons/128x128@2x.png", "icons/icon.ico",
                                             "icons/icon.png"};
  EXPECT_EQ(settings.bundle_icons, expected);

  struct Size {
    const char* file;
    unsigned pixels;
  };
  // The @2x icon is 256 pixels square and icon.png is 512. A file that read_png fails on shows up
  // here as 0.
  for (const Size& size : {Size{"32x32.png", 32}, Size{"128x128.png", 128},
                           Size{"128x128@2x.png", 256}, Size{"icon.png", 512}}) {
    const PngPixels png = read_png(kIcons / size.file);
    EXPECT_EQ(png.width, size.pixels) << size.file;
    EXPECT_EQ(png.height, size.pixels) << size.file;
  }
  // The .ico is not decoded, only required to be non-empty; file_size throws if the file is
  // missing.
  EXPECT_GT(std::filesystem::file_size(kIcons / "icon.ico"), 0u);
}

}  // namespace
}  // namespace morvel
