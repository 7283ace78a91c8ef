// PNG files made by the tests themselves with libpng, in the colour types receipts use.
#pragma once

#include <cstdint>
#include <vector>

namespace morvel::test {

struct Rgba {
  std::uint8_t r, g, b, a;
};

// An image as the test sees it, pixel by pixel.
struct TestImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<Rgba> pixels;  // row-major
  Rgba at(std::uint32_t x, std::uint32_t y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

enum class PngKind { rgba8, rgb8, grey8, grey_alpha8, palette, rgb16, grey1 };

// Encodes `image` as a PNG of `kind` (the image's colours must fit the kind: grey kinds use
// the red channel, rgb kinds ignore alpha, grey1 is black below 128).
std::vector<std::uint8_t> encode_png(const TestImage& image, PngKind kind, bool interlaced = false);

// An image where every pixel is `fill`.
TestImage solid_image(std::uint32_t width, std::uint32_t height, Rgba fill);

// A reproducible pseudo-random image of opaque black and white pixels with some grey and
// transparent ones mixed in.
TestImage pattern_image(std::uint32_t width, std::uint32_t height, std::uint32_t seed);

}  // namespace morvel::test
