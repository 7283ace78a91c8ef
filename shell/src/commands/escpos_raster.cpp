/*
 * Turns a PNG into ESC/POS raster print bytes. decode_png_rgba runs libpng over an in-memory
 * buffer and normalises the image to 8-bit RGBA rows. Its C callbacks read from ReadState and
 * report errors by a longjmp back into decode_into. escpos_raster_from_rgba then thresholds each
 * pixel to one dot and writes the image in bands of up to 128 rows, each behind its own raster
 * header. png_to_escpos_raster chains the two steps and adds the error prefixes.
 */
#include "commands/escpos_raster.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

namespace morvel {
namespace {

// Row bytes must fit the two header bytes; the whole RGBA image is capped so that a small
// file claiming a huge image cannot exhaust memory.
constexpr std::uint32_t kMaxWidth = 524280;
// 524280 is 65535 * 8, so row_bytes never exceeds the 16-bit width field; the pixel cap limits the
// RGBA buffer to 512 MiB.
constexpr std::uint64_t kMaxPixels = 128ull * 1024 * 1024;
// A band's row count is written as the low byte with a high byte of 0, so it must stay below 256;
// 128 keeps it there.
constexpr std::size_t kBandRows = 128;

struct ReadState {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t offset = 0;
  // Filled by on_error or decode_into, so the text survives both the longjmp and the destroyed
  // decoder.
  char message[256] = {};
};

void on_error(png_structp png, png_const_charp message) {
  auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message != nullptr ? message : "unknown error");
  // Never returns: control jumps back to the setjmp in decode_into.
  png_longjmp(png, 1);
}

// Warnings are ignored; only errors stop decoding.
void on_warning(png_structp /*png*/, png_const_charp /*message*/) {}

void on_read(png_structp png, png_bytep out, png_size_t length) {
  auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
  // offset never passes size, so the subtraction cannot wrap; a short buffer raises a libpng error
  // instead of being read past its end.
  if (length > state->size - state->offset) png_error(png, "unexpected end of file");
  std::memcpy(out, state->data + state->offset, length);
  state->offset += length;
}

// Fills `image` or returns false with state.message set. Every C++ object this touches
// lives outside this frame, so the decoder's longjmp skips no destructor.
bool decode_into(ReadState& state, RgbaImage& image, std::vector<png_bytep>& rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, on_error, on_warning);
  if (png == nullptr) {
    std::snprintf(state.message, sizeof state.message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(state.message, sizeof state.message, "out of memory");
    return false;
  }
  // Any png_error raised after this point lands here with state.message already set, and both
  // structures are freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &state, on_read);
  // The width cap is checked while the header is read; the height limit is set to its largest
  // value, and the pixel count is checked below.
  png_set_user_limits(png, kMaxWidth, 0x7fffffff);
  png_read_info(png, info);

  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  // The product is 64-bit, so a width and height near their caps cannot overflow before the
  // comparison.
  if (static_cast<std::uint64_t>(width) * height > kMaxPixels) png_error(png, "image too large");
  int color = png_get_color_type(png, info);
  png_set_expand(png);  // palette -> RGB, grey below 8 bits -> 8 bits, tRNS -> alpha
  png_set_scale_16(png);
  if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // no effect when alpha is present
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // After the transforms each row must be exactly 4 bytes per pixel; any other layout stops
  // decoding before the buffer is sized.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unsupported pixel layout");

  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  rows.resize(height);
  // The row pointers point straight into image.pixels, so libpng writes the pixels in place.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool prints_dot(const std::uint8_t* pixel) {
  // A pixel with alpha below 17 counts as blank whatever its colour.
  if (pixel[3] < 17) return false;
  std::uint32_t brightness = 299u * pixel[0] + 587u * pixel[1] + 114u * pixel[2];
  // The weights add up to 1000, so this compares a 0-255 brightness with 210; e.g. grey 200 gives
  // 200000 and prints a dot, while grey 220 gives 220000 and stays blank.
  return brightness < 210u * 1000u;
}

}  // namespace

PrintResult<RgbaImage> decode_png_rgba(const std::uint8_t* data, std::size_t size) {
  ReadState state;
  state.data = data;
  state.size = size;
  RgbaImage image;
  std::vector<png_bytep> rows;
  if (!decode_into(state, image, rows)) return PrintResult<RgbaImage>::fail(state.message);
  return PrintResult<RgbaImage>::ok(std::move(image));
}

PrintBytes escpos_raster_from_rgba(const RgbaImage& image) {
  const std::size_t width = image.width;
  const std::size_t height = image.height;
  // E.g. a width of 10 needs 2 bytes per row, and the 6 padding bits stay 0.
  const std::size_t row_bytes = (width + 7) / 8;
  PrintBytes out;
  // Reserves room for the pixels, a 16-byte allowance per band and the bytes before and after the
  // bands.
  out.reserve(height * row_bytes + (height / kBandRows + 1) * 16 + 16);
  // ESC @ resets the printer before the first band.
  out.push_back(0x1B);
  out.push_back(0x40);
  for (std::size_t first = 0; first < height; first += kBandRows) {
    std::size_t rows = std::min(kBandRows, height - first);
    // GS v 0 header: mode 0, then the width in bytes low and high, then the band height low and
    // high. E.g. an image 300 rows tall gives bands of 128, 128 and 44 rows.
    const std::uint8_t header[8] = {0x1D, 0x76, 0x30, 0x00, static_cast<std::uint8_t>(row_bytes & 0xFF),
                                    static_cast<std::uint8_t>((row_bytes >> 8) & 0xFF),
                                    static_cast<std::uint8_t>(rows), 0x00};
    out.insert(out.end(), header, header + 8);
    for (std::size_t y = first; y < first + rows; ++y) {
      const std::uint8_t* row = image.pixels.data() + y * width * 4;
      for (std::size_t i = 0; i < row_bytes; ++i) {
        std::uint8_t byte = 0;
        for (std::size_t bit = 0; bit < 8; ++bit) {
          std::size_t x = i * 8 + bit;
          // The leftmost pixel of each group of eight takes the high bit.
          if (x < width && prints_dot(row + x * 4)) byte = static_cast<std::uint8_t>(byte | (0x80u >> bit));
        }
        out.push_back(byte);
      }
    }
  }
  // Three line feeds follow the last band.
  out.insert(out.end(), {0x0A, 0x0A, 0x0A});
  return out;
}

PrintResult<PrintBytes> png_to_escpos_raster(const PrintBytes& png) {
  PrintResult<RgbaImage> image = decode_png_rgba(png.data(), png.size());
  if (!image) return PrintResult<PrintBytes>::fail("Failed to decode PNG: " + image.error());
  // A zero-sized image is refused rather than sent as a lone reset followed by line feeds.
  if (image.value().width == 0 || image.value().height == 0) return PrintResult<PrintBytes>::fail("PNG image is empty");
  return PrintResult<PrintBytes>::ok(escpos_raster_from_rgba(image.value()));
}

}  // namespace morvel
