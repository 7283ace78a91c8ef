/*
 * Decodes a byte stream meant for a receipt printer back into a grid of dots, checking its layout
 * as it goes. One cursor walks the bytes, and the byte under it picks ESC @, a GS v 0 raster band
 * or a line feed; any other byte throws. Each band appends its rows to `dots` and its height to
 * `band_heights`, so `height` is their sum.
 */
#include "support/escpos_decoder.h"

#include <stdexcept>

namespace morvel::test {

DecodedRaster decode_escpos_raster(const std::vector<std::uint8_t>& stream) {
  DecodedRaster raster;
  std::size_t at = 0;
  auto need = [&](std::size_t count) {
    // Compares the bytes left with `count` rather than adding to `at`, so nothing can wrap; `at`
    // never passes the end.
    if (stream.size() - at < count) throw std::runtime_error("truncated at offset " + std::to_string(at));
  };
  bool width_known = false;
  while (at < stream.size()) {
    std::uint8_t byte = stream[at];
    if (byte == 0x1B) {
      need(2);
      if (stream[at + 1] != 0x40) throw std::runtime_error("unknown ESC command at " + std::to_string(at));
      // Only one initialise is accepted, and only as the very first command.
      if (at != 0) throw std::runtime_error("ESC @ not at the start");
      raster.initialised = true;
      at += 2;
    } else if (byte == 0x1D) {
      need(8);
      if (stream[at + 1] != 0x76 || stream[at + 2] != 0x30) throw std::runtime_error("unknown GS command");
      if (stream[at + 3] != 0) throw std::runtime_error("raster mode is not 0");
      // Line feeds may only come after the last band, which is what makes them trailing.
      if (raster.trailing_line_feeds != 0) throw std::runtime_error("band after line feeds");
      // Width in bytes and height in rows, each little-endian: 30 00 10 00 gives 48 bytes (384
      // dots) by 16 rows.
      std::size_t x_bytes = stream[at + 4] | (static_cast<std::size_t>(stream[at + 5]) << 8);
      std::size_t rows = stream[at + 6] | (static_cast<std::size_t>(stream[at + 7]) << 8);
      if (width_known && x_bytes != raster.bytes_per_row) throw std::runtime_error("band width changed");
      raster.bytes_per_row = x_bytes;
      width_known = true;
      at += 8;
      need(x_bytes * rows);
      for (std::size_t y = 0; y < rows; ++y) {
        std::vector<bool> row(x_bytes * 8, false);
        for (std::size_t i = 0; i < x_bytes; ++i) {
          std::uint8_t bits = stream[at + y * x_bytes + i];
          // The most significant bit is the leftmost dot of its byte.
          for (std::size_t b = 0; b < 8; ++b) row[i * 8 + b] = (bits & (0x80 >> b)) != 0;
        }
        raster.dots.push_back(std::move(row));
      }
      at += x_bytes * rows;
      raster.band_heights.push_back(rows);
      raster.height += rows;
    } else if (byte == 0x0A) {
      ++raster.trailing_line_feeds;
      ++at;
    } else {
      throw std::runtime_error("unexpected byte " + std::to_string(byte) + " at " + std::to_string(at));
    }
  }
  return raster;
}

}  // namespace morvel::test
