// UTF-8 checks for texts that come from outside (files, environment).
#pragma once

#include <cstddef>
#include <string_view>

namespace morvel {

// One step of reading UTF-8 at a byte: the well-formed sequence there, or the maximal
// ill-formed subpart to be replaced by one U+FFFD (at least one byte).
struct Utf8Step {
  std::size_t length = 0;
  bool valid = false;
};

// The step at `pos` (< text.size()).
Utf8Step utf8_step(std::string_view text, std::size_t pos);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool is_valid_utf8(std::string_view text);

// `text` without the Unicode white space (White_Space property) at either end. `text` must
// be valid UTF-8.
std::string_view trim_unicode_space(std::string_view text);

}  // namespace morvel
