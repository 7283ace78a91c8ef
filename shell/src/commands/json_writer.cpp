#include "commands/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "commands/utf8_text.h"

namespace morvel {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// 0: copied as it is; 1: escaped; 2: the start of a multi-byte sequence, checked.
constexpr std::array<std::uint8_t, 256> byte_classes() {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0; c < 0x20; ++c) classes[c] = 1;
  classes['"'] = 1;
  classes['\\'] = 1;
  for (int c = 0x80; c < 0x100; ++c) classes[c] = 2;
  return classes;
}
constexpr std::array<std::uint8_t, 256> kByteClass = byte_classes();

void append_escape(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out.append("\\\""); return;
    case '\\': out.append("\\\\"); return;
    case '\b': out.append("\\b"); return;
    case '\t': out.append("\\t"); return;
    case '\n': out.append("\\n"); return;
    case '\f': out.append("\\f"); return;
    case '\r': out.append("\\r"); return;
    default: {
      static constexpr char kHex[] = "0123456789abcdef";
      const char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      out.append(escape, sizeof escape);
    }
  }
}

}  // namespace

void append_json_string(std::string& out, std::string_view bytes) {
  out.push_back('"');
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t copied = 0;  // bytes before this are written
  std::size_t i = 0;
  while (i < size) {
    const std::uint8_t kind = kByteClass[data[i]];
    if (kind == 0) {
      ++i;
      continue;
    }
    if (kind == 2) {
      const Utf8Step step = utf8_step(bytes, i);
      if (step.valid) {
        i += step.length;
        continue;
      }
      out.append(bytes.data() + copied, i - copied);
      out.append(kReplacement);
      i += step.length;
      copied = i;
      continue;
    }
    out.append(bytes.data() + copied, i - copied);
    append_escape(out, data[i]);
    copied = ++i;
  }
  out.append(bytes.data() + copied, size - copied);
  out.push_back('"');
}

std::size_t json_string_size(std::string_view bytes) {
  std::size_t size = bytes.size() + 2;
  for (const char c : bytes) size += kByteClass[static_cast<unsigned char>(c)] & 1;
  return size;
}

void append_json_integer(std::string& out, std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
}

void append_json_real(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  // The very routine nlohmann's dump writes numbers with, so both agree to the byte.
  std::array<char, 64> digits{};
  const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

}  // namespace morvel
