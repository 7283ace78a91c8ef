// Pieces of compact JSON text appended straight to an answer, written exactly as nlohmann's
// dump writes them (ensure_ascii off, invalid UTF-8 replaced), so that an answer written piece
// by piece reads the same as one dumped from a tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvel {

// `bytes` as a JSON string with its quotes: quote, backslash and control characters escaped
// (\b \t \n \f \r, else \u00xx), every other character as it is; each maximal ill-formed
// UTF-8 subpart becomes one U+FFFD.
void append_json_string(std::string& out, std::string_view bytes);

// The size of append_json_string's output for `bytes` when no byte needs a \u escape or a
// replacement (it is larger then), for reserving a buffer once.
std::size_t json_string_size(std::string_view bytes);

// Exact decimal integer.
void append_json_integer(std::string& out, std::int64_t value);

// A finite real in nlohmann's number form (shortest round trip digits, plain below 1e15 and
// from 1e-4, else with an exponent such as 1e-05 or 1.5e+16; "1.0" for whole numbers, "-0.0");
// a non-finite one as null.
void append_json_real(std::string& out, double value);

}  // namespace morvel
