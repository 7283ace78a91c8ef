// UTF-8 checks for texts that come from outside (files, environment).
#pragma once

#include <string_view>

namespace morvel {

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool is_valid_utf8(std::string_view text);

// `text` without the Unicode white space (White_Space property) at either end. `text` must
// be valid UTF-8.
std::string_view trim_unicode_space(std::string_view text);

}  // namespace morvel
