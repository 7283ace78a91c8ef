// The text forms of result values: TEXT with invalid UTF-8 replaced by U+FFFD, BLOB as
// standard base64.
#pragma once

#include <string>
#include <string_view>

namespace morvel::sql {

// Valid UTF-8: each maximal ill-formed subpart replaced by U+FFFD.
std::string to_valid_utf8(std::string_view bytes);

// Standard base64 (A-Z a-z 0-9 + /) with "=" filling the last group.
std::string base64_encode(std::string_view bytes);

// base64_encode appended to `out`.
void append_base64(std::string& out, std::string_view bytes);

}  // namespace morvel::sql
