// Reads back what the shell sends a receipt printer: ESC @, GS v 0 raster bands, line
// feeds. Written independently of the encoder, from the ESC/POS command layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvel::test {

struct DecodedRaster {
  std::size_t bytes_per_row = 0;
  std::size_t height = 0;
  std::vector<std::size_t> band_heights;
  std::vector<std::vector<bool>> dots;  // [row][x], x < 8 * bytes_per_row
  bool initialised = false;             // began with ESC @
  std::size_t trailing_line_feeds = 0;
};

// Decodes a stream of ESC @, GS v 0 mode-0 bands and line feeds; throws std::runtime_error
// on anything else (an unknown command, a truncated band, bands of different widths).
DecodedRaster decode_escpos_raster(const std::vector<std::uint8_t>& stream);

}  // namespace morvel::test
