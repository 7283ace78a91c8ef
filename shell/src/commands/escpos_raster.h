// PNG images as ESC/POS raster bit images (GS v 0), one printer dot per pixel: what a
// thermal receipt printer prints as a black-and-white picture.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/print_data.h"
#include "commands/print_result.h"

namespace morvel {

// An image as 8-bit RGBA, rows top to bottom, four bytes per pixel.
struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

// Decodes a PNG to 8-bit RGBA (grey copied to R, G and B; palettes expanded; 16-bit samples
// scaled to 8 bits; alpha 255 when the image has none). No gamma correction is applied.
// Fails with the decoder's description of the fault.
PrintResult<RgbaImage> decode_png_rgba(const std::uint8_t* data, std::size_t size);

// ESC @, then bands of at most 128 rows as GS v 0 (mode 0), then three line feeds. A pixel
// prints when its alpha is at least 17 and 299 R + 587 G + 114 B <= 209,999.
PrintBytes escpos_raster_from_rgba(const RgbaImage& image);

// Fails with "Failed to decode PNG: ..." or "PNG image is empty".
PrintResult<PrintBytes> png_to_escpos_raster(const PrintBytes& png);

}  // namespace morvel
