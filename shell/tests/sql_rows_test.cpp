// The text conversions of result values: invalid UTF-8 replaced, BLOBs as base64.
#include "commands/sql_rows.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace morvel::sql {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(ToValidUtf8, ReplacesEachIllFormedSubpartOnce) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"plain ascii", "plain ascii"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\xFF" "a", kFffd + "a"},
      {"\x80\x80", kFffd + kFffd},                    // lone continuation bytes, one each
      {"\xC3", kFffd},                                 // cut off at the end
      {"\xE2\x82" "a", kFffd + "a"},                   // a cut three-byte sequence is one subpart
      {"\xF0\x9F\x98", kFffd},
      {"\xC0\xAF", kFffd + kFffd},                     // over-long forms are never valid
      {"\xE0\x80\xAF", kFffd + kFffd + kFffd},
      {"\xED\xA0\x80", kFffd + kFffd + kFffd},         // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},  // beyond U+10FFFF
      {"\xF5\x80", kFffd + kFffd},
  };
  for (const auto& [bytes, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(to_valid_utf8(bytes), expected);
  }
}

TEST(Base64Encode, UsesTheStandardAlphabetWithFill) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\0\0", 3), "AAAA"},
      {"\xFB\xFF\xBF", "+/+/"},
      {"\xFF\xFF\xFF\xFF", "/////w=="},
  };
  for (const auto& [bytes, expected] : cases) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(base64_encode(bytes), expected);
  }
}

}  // namespace
}  // namespace morvel::sql
