// Strict base64 and the print-data decoding shared by native_print and print_network.
#include "commands/print_data.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

PrintBytes bytes_of(const std::string& text) { return PrintBytes(text.begin(), text.end()); }

struct GoodCase {
  std::string encoded;
  PrintBytes decoded;
};

TEST(DecodeBase64Strict, DecodesCanonicalText) {
  const GoodCase cases[] = {
      {"", {}},
      {"AA==", {0x00}},
      {"AAE=", {0x00, 0x01}},
      {"AAEC", {0x00, 0x01, 0x02}},
      {"G3AAGRk=", {0x1B, 0x70, 0x00, 0x19, 0x19}},
      {"+/8=", {0xFB, 0xFF}},
      {"SGVsbG8sIHdvcmxkIQ==", bytes_of("Hello, world!")},
  };
  for (const GoodCase& c : cases) {
    PrintResult<PrintBytes> result = decode_base64_strict(c.encoded);
    ASSERT_TRUE(result) << c.encoded << ": " << result.error();
    EXPECT_EQ(result.value(), c.decoded) << c.encoded;
  }
}

TEST(DecodeBase64Strict, RoundTripsEveryByteValue) {
  // Encoded by an independent, naive encoder.
  PrintBytes all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  const char* symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  for (std::size_t i = 0; i < all.size(); i += 3) {
    std::uint32_t chunk = static_cast<std::uint32_t>(all[i]) << 16;
    if (i + 1 < all.size()) chunk |= static_cast<std::uint32_t>(all[i + 1]) << 8;
    if (i + 2 < all.size()) chunk |= all[i + 2];
    encoded += symbols[(chunk >> 18) & 63];
    encoded += symbols[(chunk >> 12) & 63];
    encoded += i + 1 < all.size() ? symbols[(chunk >> 6) & 63] : '=';
    encoded += i + 2 < all.size() ? symbols[chunk & 63] : '=';
  }
  PrintResult<PrintBytes> result = decode_base64_strict(encoded);
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result.value(), all);
}

TEST(DecodeBase64Strict, RefusesAnythingButCanonicalStandardBase64) {
  const std::pair<std::string, std::string> cases[] = {
      {"AA", "Invalid padding."},             // padding missing
      {"AAE", "Invalid padding."},
      {"AA=", "Invalid padding."},            // padding short
      {"AAEC=", "Invalid padding."},         // padding after a full group
      {"AAECA", "Invalid input length."},
      {"AAEC====", "Invalid padding."},       // padding where none is needed
      {"AB==", "Invalid last symbol 66, offset 1."},  // stray bits
      {"AAF=", "Invalid last symbol 70, offset 2."},
      {"AA ==", "Invalid symbol 32, offset 2."},      // blank
      {"AAEC\nAAEC", "Invalid symbol 10, offset 4."}, // line break
      {"AA-_", "Invalid symbol 45, offset 2."},        // URL-safe alphabet
      {"A=A=", "Invalid symbol 65, offset 2."},        // symbol after padding
      {"=AAA", "Invalid symbol 65, offset 1."},
      {"AA\xC3\xA9", "Invalid symbol 195, offset 2."},
  };
  for (const auto& [text, description] : cases) {
    PrintResult<PrintBytes> result = decode_base64_strict(text);
    ASSERT_FALSE(result) << text;
    EXPECT_EQ(result.error(), description) << text;
  }
}

TEST(DecodePrintData, OnlyTheExactTypeBase64IsDecoded) {
  struct Case {
    std::string type;
    std::string data;
    PrintBytes expected;
  };
  const Case cases[] = {
      {"base64", "G3AAGRk=", {0x1B, 0x70, 0x00, 0x19, 0x19}},
      {"raw", std::string("\x1bp\x00\x19\x19", 5), {0x1B, 0x70, 0x00, 0x19, 0x19}},
      {"Base64", "G3AAGRk=", bytes_of("G3AAGRk=")},  // letter case differs: printed as text
      {"BASE64", "!!", bytes_of("!!")},
      {"", "caf\xC3\xA9", {'c', 'a', 'f', 0xC3, 0xA9}},
      {"text", "", {}},
  };
  for (const Case& c : cases) {
    PrintResult<PrintBytes> result = decode_print_data(c.type, c.data);
    ASSERT_TRUE(result) << c.type;
    EXPECT_EQ(result.value(), c.expected) << c.type;
  }
}

TEST(DecodePrintData, BadBase64IsNamedAsSuch) {
  PrintResult<PrintBytes> result = decode_print_data("base64", "not base64!");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Invalid base64 data: Invalid symbol 32, offset 3.");
}

}  // namespace
}  // namespace morvel
