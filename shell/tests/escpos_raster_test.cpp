// PNG to ESC/POS raster: exact bytes for small cases, and an independent read-back of the
// GS v 0 stream compared pixel by pixel with the source image.
#include "commands/escpos_raster.h"

#include <gtest/gtest.h>

#include "support/escpos_decoder.h"
#include "support/png_fixture.h"

namespace morvel {
namespace {

using test::encode_png;
using test::PngKind;
using test::Rgba;
using test::TestImage;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// The rule a printer dot follows, written from the threshold itself.
bool should_print(Rgba p) { return p.a >= 17 && 299 * p.r + 587 * p.g + 114 * p.b < 210000; }

PrintBytes raster_of(const TestImage& image, PngKind kind, bool interlaced = false) {
  PrintResult<PrintBytes> result = png_to_escpos_raster(encode_png(image, kind, interlaced));
  EXPECT_TRUE(result) << result.error();
  return result ? result.value() : PrintBytes{};
}

void expect_matches_source(const TestImage& image, const PrintBytes& stream, const std::string& label) {
  test::DecodedRaster raster = test::decode_escpos_raster(stream);
  EXPECT_TRUE(raster.initialised) << label;
  EXPECT_EQ(raster.trailing_line_feeds, 3u) << label;
  ASSERT_EQ(raster.bytes_per_row, (image.width + 7) / 8) << label;
  ASSERT_EQ(raster.height, image.height) << label;
  for (std::size_t band = 0; band < raster.band_heights.size(); ++band) {
    std::size_t expected = std::min<std::size_t>(128, image.height - band * 128);
    EXPECT_EQ(raster.band_heights[band], expected) << label << " band " << band;
  }
  std::size_t mismatches = 0;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::size_t x = 0; x < raster.bytes_per_row * 8; ++x) {
      bool expected = x < image.width && should_print(image.at(static_cast<std::uint32_t>(x), y));
      if (raster.dots[y][x] != expected && mismatches++ < 5) {
        ADD_FAILURE() << label << ": dot (" << x << "," << y << ") is " << raster.dots[y][x];
      }
    }
  }
  EXPECT_EQ(mismatches, 0u) << label;
  EXPECT_EQ(stream.size(), 5 + 8 * ((image.height + 127) / 128) + image.height * raster.bytes_per_row) << label;
}

TEST(PngToEscposRaster, OneBlackPixelIsFourteenBytes) {
  PrintBytes expected = {0x1B, 0x40, 0x1D, 0x76, 0x30, 0x00, 0x01, 0x00, 0x01, 0x00, 0x80, 0x0A, 0x0A, 0x0A};
  EXPECT_EQ(raster_of(test::solid_image(1, 1, kBlack), PngKind::rgba8), expected);
  EXPECT_EQ(raster_of(test::solid_image(1, 1, kBlack), PngKind::grey8), expected);
}

TEST(PngToEscposRaster, EightByTwoPutsTheLeftmostPixelInTheTopBit) {
  TestImage image = test::solid_image(8, 2, kWhite);
  image.pixels[0] = kBlack;                 // row 0, x 0
  image.pixels[8 + 7] = kBlack;             // row 1, x 7
  image.pixels[8 + 1] = kBlack;             // row 1, x 1
  PrintBytes expected = {0x1B, 0x40, 0x1D, 0x76, 0x30, 0x00, 0x01, 0x00, 0x02, 0x00, 0x80, 0x41, 0x0A, 0x0A, 0x0A};
  EXPECT_EQ(raster_of(image, PngKind::rgb8), expected);
}

TEST(PngToEscposRaster, WidthNineLeavesPaddingBitsClear) {
  PrintBytes stream = raster_of(test::solid_image(9, 3, kBlack), PngKind::rgba8);
  ASSERT_EQ(stream.size(), 5u + 8 + 3 * 2);
  EXPECT_EQ(stream[6], 2);  // bytes per row
  for (std::size_t row = 0; row < 3; ++row) {
    EXPECT_EQ(stream[10 + row * 2], 0xFF);
    EXPECT_EQ(stream[10 + row * 2 + 1], 0x80);
  }
}

TEST(PngToEscposRaster, ThresholdsOfBrightnessAndAlpha) {
  struct Case {
    Rgba pixel;
    bool prints;
  };
  const Case cases[] = {
      {{209, 209, 209, 255}, true},  {{210, 210, 210, 255}, false}, {{0, 0, 0, 16}, false},
      {{0, 0, 0, 17}, true},         {{255, 0, 0, 255}, true},      {{0, 255, 255, 255}, true},
      {{0, 0, 255, 255}, true},      {{255, 255, 0, 255}, false},   {{0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    PrintBytes stream = raster_of(test::solid_image(1, 1, c.pixel), PngKind::rgba8);
    ASSERT_EQ(stream.size(), 14u);
    EXPECT_EQ(stream[10], c.prints ? 0x80 : 0x00)
        << int(c.pixel.r) << "," << int(c.pixel.g) << "," << int(c.pixel.b) << "," << int(c.pixel.a);
  }
}

TEST(PngToEscposRaster, TallImagesAreCutIntoBandsOf128Rows) {
  TestImage image = test::pattern_image(24, 300, 7);
  PrintBytes stream = raster_of(image, PngKind::rgba8);
  test::DecodedRaster raster = test::decode_escpos_raster(stream);
  EXPECT_EQ(raster.band_heights, (std::vector<std::size_t>{128, 128, 44}));
  expect_matches_source(image, stream, "300 rows");
}

TEST(PngToEscposRaster, EveryColourTypeReadsBackAsTheSourceImage) {
  struct Case {
    const char* label;
    TestImage image;
    PngKind kind;
    bool interlaced;
  };
  TestImage grey = test::solid_image(13, 5, kWhite);
  TestImage opaque = test::pattern_image(37, 11, 3);
  for (Rgba& p : opaque.pixels) p.a = 255;
  for (std::size_t i = 0; i < grey.pixels.size(); ++i) {
    auto level = static_cast<std::uint8_t>((i * 37) % 256);
    grey.pixels[i] = {level, level, level, 255};
  }
  TestImage grey_alpha = grey;
  for (std::size_t i = 0; i < grey_alpha.pixels.size(); ++i) {
    grey_alpha.pixels[i].r = grey_alpha.pixels[i].g = grey_alpha.pixels[i].b = 0;
    grey_alpha.pixels[i].a = static_cast<std::uint8_t>(i * 7);
  }
  TestImage two_tone = test::pattern_image(19, 4, 9);
  for (Rgba& p : two_tone.pixels) p = should_print(p) ? kBlack : kWhite;
  const Case cases[] = {
      {"rgba 8-bit", test::pattern_image(37, 11, 1), PngKind::rgba8, false},
      {"rgba interlaced", test::pattern_image(37, 11, 2), PngKind::rgba8, true},
      {"rgb 8-bit", opaque, PngKind::rgb8, false},
      {"rgb 16-bit", opaque, PngKind::rgb16, false},
      {"grey 8-bit", grey, PngKind::grey8, false},
      {"grey with alpha", grey_alpha, PngKind::grey_alpha8, false},
      {"palette with transparency", test::pattern_image(21, 6, 4), PngKind::palette, false},
      {"grey 1-bit", two_tone, PngKind::grey1, false},
      {"576 wide receipt", test::pattern_image(576, 130, 5), PngKind::rgba8, false},
  };
  for (const Case& c : cases) {
    TestImage source = c.image;
    if (c.kind == PngKind::palette) {
      // Few enough colours for a palette.
      for (Rgba& p : source.pixels) p = should_print(p) ? (p.a == 255 ? kBlack : Rgba{0, 0, 0, 40}) : Rgba{255, 255, 255, 0};
    }
    expect_matches_source(source, raster_of(source, c.kind, c.interlaced), c.label);
  }
}

TEST(PngToEscposRaster, FullyTransparentImageKeepsAllBandsEmpty) {
  TestImage image = test::solid_image(16, 130, Rgba{0, 0, 0, 0});
  PrintBytes stream = raster_of(image, PngKind::rgba8);
  test::DecodedRaster raster = test::decode_escpos_raster(stream);
  EXPECT_EQ(raster.band_heights, (std::vector<std::size_t>{128, 2}));
  for (const auto& row : raster.dots) {
    for (bool dot : row) EXPECT_FALSE(dot);
  }
}

TEST(PngToEscposRaster, UndecodableInputFailsWithTheDecoderText) {
  PrintBytes good = encode_png(test::pattern_image(20, 20, 8), PngKind::rgba8);
  PrintBytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  PrintBytes corrupt = good;
  corrupt[good.size() / 2] ^= 0xFF;  // inside the image data: its CRC no longer holds
  PrintBytes signature_only = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  PrintBytes bad_header = good;
  bad_header[16] = 0;  // width 0 in IHDR (its CRC breaks as well)
  bad_header[17] = 0;
  bad_header[18] = 0;
  bad_header[19] = 0;
  for (const PrintBytes& input : {truncated, corrupt, signature_only, bad_header, PrintBytes{}}) {
    PrintResult<PrintBytes> result = png_to_escpos_raster(input);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().rfind("Failed to decode PNG: ", 0), 0u) << result.error();
    EXPECT_GT(result.error().size(), std::string("Failed to decode PNG: ").size());
  }
}

TEST(PngToEscposRaster, ImageTooWideForTheRowCountIsRefused) {
  // 524,288 dots need 65,536 bytes per row: more than the two header bytes can say.
  PrintBytes wide = encode_png(test::solid_image(524288, 1, kWhite), PngKind::grey8);
  PrintResult<PrintBytes> result = png_to_escpos_raster(wide);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().rfind("Failed to decode PNG: ", 0), 0u) << result.error();
  // The widest image that fits still converts.
  PrintResult<PrintBytes> widest = png_to_escpos_raster(encode_png(test::solid_image(524280, 1, kBlack), PngKind::grey8));
  ASSERT_TRUE(widest) << widest.error();
  EXPECT_EQ(widest.value()[6], 0xFF);
  EXPECT_EQ(widest.value()[7], 0xFF);
}

TEST(EscposRasterFromRgba, EmptyImageHasNoBands) {
  // The decoder refuses zero-sized PNGs itself; the encoder is checked on its own.
  RgbaImage image;
  image.width = 5;
  image.height = 0;
  EXPECT_EQ(escpos_raster_from_rgba(image), (PrintBytes{0x1B, 0x40, 0x0A, 0x0A, 0x0A}));
}

}  // namespace
}  // namespace morvel
