/*
 * Gives result bytes a text form: to_valid_utf8 copies each well-formed UTF-8 sequence and writes
 * one U+FFFD for each ill-formed subpart that utf8_step measures. append_base64 writes standard
 * padded base64 straight into space reserved at the end of its output, and base64_encode is its
 * fresh-string form.
 */
#include "commands/sql_rows.h"

#include <cstdint>

#include "commands/utf8_text.h"

namespace morvel::sql {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const Utf8Step step = utf8_step(bytes, i);
    if (step.valid) {
      out.append(bytes.substr(i, step.length));
    } else {
      out.append(kReplacement);
    }
    // step.length is at least one, so the loop always advances.
    i += step.length;
  }
  return out;
}

void append_base64(std::string& out, std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const std::size_t start = out.size();
  // Each started group of three bytes takes four characters; for example 5 bytes give (5 + 2) / 3
  // * 4 = 8.
  out.resize(start + (bytes.size() + 2) / 3 * 4);
  char* at = out.data() + start;
  const auto byte = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
  };
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
    *at++ = kAlphabet[(group >> 18) & 0x3F];
    *at++ = kAlphabet[(group >> 12) & 0x3F];
    *at++ = kAlphabet[(group >> 6) & 0x3F];
    *at++ = kAlphabet[group & 0x3F];
  }
  // rest is 0, 1 or 2; for example the single byte 0x4D gives group 0x4D0000, which is written
  // "TQ==".
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t group = byte(i) << 16;
    if (rest == 2) group |= byte(i + 1) << 8;
    *at++ = kAlphabet[(group >> 18) & 0x3F];
    *at++ = kAlphabet[(group >> 12) & 0x3F];
    *at++ = rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    *at++ = '=';
  }
}

std::string base64_encode(std::string_view bytes) {
  std::string out;
  append_base64(out, bytes);
  return out;
}

}  // namespace morvel::sql
