#include "commands/print_data.h"

#include <array>

namespace morvel {
namespace {

constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> make_alphabet() {
  std::array<int, 256> table{};
  for (int& entry : table) entry = kNotInAlphabet;
  const char* symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(symbols[i])] = i;
  return table;
}

constexpr std::array<int, 256> kAlphabet = make_alphabet();

std::string symbol_fault(const char* what, unsigned char symbol, std::size_t offset) {
  return std::string(what) + " " + std::to_string(symbol) + ", offset " + std::to_string(offset) + ".";
}

}  // namespace

PrintResult<PrintBytes> decode_base64_strict(const std::string& text) {
  std::size_t data_length = text.find('=');
  if (data_length == std::string::npos) data_length = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto symbol = static_cast<unsigned char>(text[i]);
    bool allowed = i < data_length ? kAlphabet[symbol] != kNotInAlphabet : symbol == '=';
    if (!allowed) return PrintResult<PrintBytes>::fail(symbol_fault("Invalid symbol", symbol, i));
  }
  std::size_t tail = data_length % 4;
  if (tail == 1) return PrintResult<PrintBytes>::fail("Invalid input length.");
  std::size_t padding = text.size() - data_length;
  if (padding != (4 - tail) % 4) return PrintResult<PrintBytes>::fail("Invalid padding.");

  if (tail != 0) {
    // The bits of the last symbol that fall past the final byte must be zero.
    int unused_mask = tail == 2 ? 0x0F : 0x03;
    auto last = static_cast<unsigned char>(text[data_length - 1]);
    if ((kAlphabet[last] & unused_mask) != 0) {
      return PrintResult<PrintBytes>::fail(symbol_fault("Invalid last symbol", last, data_length - 1));
    }
  }

  PrintBytes bytes;
  bytes.reserve(data_length / 4 * 3 + 2);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (std::size_t i = 0; i < data_length; ++i) {
    buffer = (buffer << 6) | static_cast<std::uint32_t>(kAlphabet[static_cast<unsigned char>(text[i])]);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
    }
  }
  return PrintResult<PrintBytes>::ok(std::move(bytes));
}

PrintResult<PrintBytes> decode_print_data(const std::string& type, const std::string& data) {
  if (type != "base64") return PrintResult<PrintBytes>::ok(PrintBytes(data.begin(), data.end()));
  PrintResult<PrintBytes> decoded = decode_base64_strict(data);
  if (!decoded) return PrintResult<PrintBytes>::fail("Invalid base64 data: " + decoded.error());
  return decoded;
}

}  // namespace morvel
