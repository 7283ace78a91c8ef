/*
 * Reads UTF-8 in two ways. sequence_length decodes one whole well-formed character or answers 0,
 * and is_valid_utf8 and trim_unicode_space build on it. utf8_step instead measures the maximal
 * ill-formed subpart, so a caller can replace it with one U+FFFD. Both refuse over-long forms,
 * surrogates and values past U+10FFFF: sequence_length by checking the decoded value, utf8_step by
 * bounding the second byte.
 */
#include "commands/utf8_text.h"

#include <cstdint>

namespace morvel {
namespace {

// Length of the well-formed sequence starting at `pos`, or 0 when it is malformed.
std::size_t sequence_length(std::string_view text, std::size_t pos, char32_t* out) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(pos);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    *out = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    // Lead bytes 0xC0 and 0xC1 are left out because they can only begin over-long two-byte forms.
    length = 2, value = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, minimum = 0x10000;
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = byte(pos + i);
    if ((next & 0xC0u) != 0x80u) return 0;
    value = (value << 6) | (next & 0x3Fu);
  }
  // For example ED A0 80 decodes to 0xD800, a surrogate, and E0 80 80 decodes to 0, below 0x800;
  // both answer 0.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *out = value;
  return length;
}

bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

}  // namespace

Utf8Step utf8_step(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<std::uint8_t>(text[i])); };
  const unsigned lead = byte(pos);
  if (lead < 0x80) return {1, true};
  std::size_t length = 0;
  unsigned second_low = 0x80;
  unsigned second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After E0 only A0..BF avoids over-long forms and after ED only 80..9F avoids surrogates; the
    // F0 and F4 bounds keep four-byte forms within 0x10000..0x10FFFF.
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return {1, false};
  }
  // Count how much of a well-formed sequence follows; a short count is one ill-formed
  // subpart, replaced as a whole.
  std::size_t valid = 1;
  // The end of the text also stops the count; for example E2 82 followed by 'A' gives length 2,
  // invalid, and the next step starts at 'A'.
  while (valid < length && pos + valid < text.size()) {
    const unsigned next = byte(pos + valid);
    const unsigned low = valid == 1 ? second_low : 0x80;
    const unsigned high = valid == 1 ? second_high : 0xBF;
    if (next < low || next > high) break;
    ++valid;
  }
  return {valid, valid == length};
}

bool is_valid_utf8(std::string_view text) {
  char32_t ignored = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = sequence_length(text, pos, &ignored);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

std::string_view trim_unicode_space(std::string_view text) {
  std::size_t begin = 0;
  char32_t c = 0;
  while (begin < text.size()) {
    const std::size_t length = sequence_length(text, begin, &c);
    if (length == 0 || !is_unicode_space(c)) break;
    begin += length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    // Step back to the lead byte of the last character.
    std::size_t lead = end - 1;
    while (lead > begin && (static_cast<std::uint8_t>(text[lead]) & 0xC0u) == 0x80u) --lead;
    const std::size_t length = sequence_length(text, lead, &c);
    // A sequence that does not end exactly at end, such as stray continuation bytes, stops the
    // trim and the tail is kept.
    if (length == 0 || lead + length != end || !is_unicode_space(c)) break;
    end = lead;
  }
  return text.substr(begin, end - begin);
}

}  // namespace morvel
