/*
 * Builds in-memory PNG files from test images with libpng, in several colour types and bit depths,
 * with or without interlacing. encode_png sends libpng's output through a write callback into a
 * vector and turns libpng errors into exceptions. It writes the header, then for palette images
 * the palette and transparency chunks, then one byte row per image row built from the pixels.
 * solid_image and pattern_image make the pixel grids it takes; pattern_image makes the same grid
 * again from the same seed.
 */
#include "support/png_fixture.h"

#include <png.h>

#include <stdexcept>

namespace morvel::test {
namespace {

// The io pointer is the output vector registered with png_set_write_fn.
void on_write(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// There is nothing to flush, since every byte is appended to memory as soon as it is written.
void on_flush(png_structp) {}

void on_error(png_structp, png_const_charp message) { throw std::runtime_error(message); }

}  // namespace

std::vector<std::uint8_t> encode_png(const TestImage& image, PngKind kind, bool interlaced) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, on_write, on_flush);

  int color = PNG_COLOR_TYPE_RGBA;
  int depth = 8;
  // `channels` is the number of bytes per pixel for the byte-aligned kinds: 6 for 16-bit RGB, and
  // 0 for grey1, whose bits are packed separately.
  std::size_t channels = 4;
  switch (kind) {
    case PngKind::rgba8: break;
    case PngKind::rgb8: color = PNG_COLOR_TYPE_RGB; channels = 3; break;
    case PngKind::grey8: color = PNG_COLOR_TYPE_GRAY; channels = 1; break;
    case PngKind::grey_alpha8: color = PNG_COLOR_TYPE_GRAY_ALPHA; channels = 2; break;
    case PngKind::palette: color = PNG_COLOR_TYPE_PALETTE; channels = 1; break;
    case PngKind::rgb16: color = PNG_COLOR_TYPE_RGB; depth = 16; channels = 6; break;
    case PngKind::grey1: color = PNG_COLOR_TYPE_GRAY; depth = 1; channels = 0; break;
  }
  png_set_IHDR(png, info, image.width, image.height, depth, color,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);

  // Palette: one entry per distinct colour, with a tRNS chunk for the alphas.
  std::vector<Rgba> palette;
  std::vector<std::size_t> index(image.pixels.size());
  if (kind == PngKind::palette) {
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
      const Rgba& p = image.pixels[i];
      std::size_t found = 0;
      // Exact RGBA matches share one entry, found by linear search; `found` ends at the index of
      // the matching entry or at the index of a new one.
      while (found < palette.size() && !(palette[found].r == p.r && palette[found].g == p.g &&
                                         palette[found].b == p.b && palette[found].a == p.a)) {
        ++found;
      }
      if (found == palette.size()) palette.push_back(p);
      index[i] = found;
    }
    // Checked only after all colours are collected, because each palette index must fit in one
    // byte.
    if (palette.size() > 256) throw std::runtime_error("too many colours for a palette");
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (const Rgba& p : palette) {
      colours.push_back({p.r, p.g, p.b});
      alphas.push_back(p.a);
    }
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    // One alpha per palette entry, in palette order.
    png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  }
  png_write_info(png, info);

  // grey1 packs eight pixels per byte, rounded up: a width of 10 gives 2 bytes per row.
  std::size_t row_bytes = kind == PngKind::grey1 ? (image.width + 7) / 8 : image.width * channels;
  // Rows start zeroed, so grey1 pixels stay black unless their bit is set.
  std::vector<std::vector<png_byte>> rows(image.height, std::vector<png_byte>(row_bytes, 0));
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const Rgba p = image.at(x, y);
      png_byte* cell = rows[y].data() + x * channels;
      switch (kind) {
        case PngKind::rgba8: cell[0] = p.r; cell[1] = p.g; cell[2] = p.b; cell[3] = p.a; break;
        case PngKind::rgb8: cell[0] = p.r; cell[1] = p.g; cell[2] = p.b; break;
        case PngKind::grey8: cell[0] = p.r; break;
        case PngKind::grey_alpha8: cell[0] = p.r; cell[1] = p.a; break;
        case PngKind::palette: cell[0] = static_cast<png_byte>(index[static_cast<std::size_t>(y) * image.width + x]); break;
        case PngKind::rgb16:
          // 16-bit samples whose high byte is the 8-bit value and low byte noise-free.
          cell[0] = p.r; cell[1] = p.r; cell[2] = p.g; cell[3] = p.g; cell[4] = p.b; cell[5] = p.b;
          break;
        case PngKind::grey1:
          // Bits are filled most significant first: x = 9 sets 0x40 in byte 1.
          if (p.r >= 128) rows[y][x / 8] = static_cast<png_byte>(rows[y][x / 8] | (0x80 >> (x % 8)));
          break;
      }
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // png_write_image writes every Adam7 pass itself when interlacing is on, so the full rows are
  // given once.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

TestImage solid_image(std::uint32_t width, std::uint32_t height, Rgba fill) {
  // The size is widened before multiplying, so large dimensions do not wrap in 32 bits.
  TestImage image{width, height, std::vector<Rgba>(static_cast<std::size_t>(width) * height, fill)};
  return image;
}

TestImage pattern_image(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
  TestImage image{width, height, {}};
  // Each pixel advances a linear congruential state once, so the same seed and size always give
  // the same image.
  std::uint32_t state = seed * 2654435761u + 1;
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
    state = state * 1664525u + 1013904223u;
    // The top byte modulo 8 picks the pixel: 0 to 2 give opaque black, 3 to 5 opaque white, 6 an
    // opaque colour from the middle bits, and 7 black with an alpha from the low bits; a top byte
    // of 147 gives 3, so white.
    std::uint32_t pick = (state >> 24) % 8;
    if (pick < 3) image.pixels.push_back({0, 0, 0, 255});
    else if (pick < 6) image.pixels.push_back({255, 255, 255, 255});
    else if (pick == 6) image.pixels.push_back({static_cast<std::uint8_t>(state >> 8), static_cast<std::uint8_t>(state >> 12), static_cast<std::uint8_t>(state >> 16), 255});
    else image.pixels.push_back({0, 0, 0, static_cast<std::uint8_t>(state >> 4)});
  }
  return image;
}

}  // namespace morvel::test
