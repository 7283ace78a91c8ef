// Writes bytes as C++ narrow string literals for the generated sources of the build-time
// embedders. Every byte that is not plain printable ASCII becomes a three-digit octal escape,
// which can never run into the character after it (unlike a hex escape).
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

namespace morvel::tools {

// One literal, split into adjacent pieces of at most `bytes_per_line` source bytes so the
// generated file stays readable by diff tools and editors.
inline void write_string_literal(std::ostream& out, std::string_view bytes,
                                 std::size_t bytes_per_line = 96) {
  static constexpr char kOctal[] = "01234567";
  if (bytes.empty()) {
    out << "\"\"";
    return;
  }
  std::size_t on_line = 0;
  out << '"';
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (on_line == bytes_per_line) {
      out << "\"\n    \"";
      on_line = 0;
    }
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // '?' is escaped as well so that no trigraph-like sequence can appear.
    const bool plain = byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\' && byte != '?';
    if (plain) {
      out << static_cast<char>(byte);
    } else {
      out << '\\' << kOctal[(byte >> 6) & 7] << kOctal[(byte >> 3) & 7] << kOctal[byte & 7];
    }
    ++on_line;
  }
  out << '"';
}

}  // namespace morvel::tools
