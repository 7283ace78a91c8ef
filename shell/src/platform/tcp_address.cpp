/*
 * Turns a socket address written as text into a sockaddr that can be passed straight to connect.
 * parse_tcp_endpoint splits the host from the port, and parse_port and parse_ipv4 check each piece
 * strictly; inet_pton then writes the binary address into the TcpEndpoint's storage. A text
 * starting with '[' is read as IPv6 with an optional numeric zone. Any other text is split at its
 * last colon, so its host must be dotted IPv4. The error text is set first and cleared only on
 * success, so every early return leaves it set.
 */
#include "platform/tcp_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace morvel::platform {
namespace {

// Empty text counts as not numeric, so an empty port, an empty IPv4 part or an empty zone is
// rejected.
bool all_digits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A decimal port of 0 to 65535, without sign or blanks.
std::optional<std::uint16_t> parse_port(const std::string& text) {
  // The five-digit limit runs before stoul, so stoul never sees a value it cannot hold. "00080"
  // still reads as 80, while "99999" passes this check and is refused on the next lines.
  if (!all_digits(text) || text.size() > 5) return std::nullopt;
  unsigned long value = std::stoul(text);
  if (value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// Dotted IPv4 with exactly four decimal parts of 0 to 255 and no leading zeros, so that
// "010.1.1.1" is not silently read as another address.
bool parse_ipv4(const std::string& text, in_addr& out) {
  int parts = 0;
  std::size_t start = 0;
  while (true) {
    // Each piece between dots is checked in turn. "1..2.3" and "1.2.3." yield an empty piece that
    // all_digits refuses, and "1.2.3" ends with parts == 3.
    std::size_t dot = text.find('.', start);
    std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!all_digits(part) || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
    if (std::stoi(part) > 255) return false;
    ++parts;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // inet_pton runs only after the strict checks, and it is what fills `out`.
  return parts == 4 && inet_pton(AF_INET, text.c_str(), &out) == 1;
}

}  // namespace

std::optional<TcpEndpoint> parse_tcp_endpoint(const std::string& text, std::string& error) {
  error = "invalid socket address syntax";
  // The system's parsers stop at a NUL: "[::1\0...]" must not be read as ::1.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  std::string host;
  std::string port_text;
  bool bracketed = !text.empty() && text[0] == '[';
  if (bracketed) {
    std::size_t close = text.find(']');
    // The closing bracket must be followed by ':' and at least one more character, so "[::1]" and
    // "[::1]x80" are refused here.
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') return std::nullopt;
    host = text.substr(1, close - 1);
    port_text = text.substr(close + 2);
  } else {
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    host = text.substr(0, colon);
    port_text = text.substr(colon + 1);
  }
  std::optional<std::uint16_t> port = parse_port(port_text);
  if (!port) return std::nullopt;

  TcpEndpoint endpoint;
  if (bracketed) {
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(*port);
    // A numeric zone ("fe80::1%2") names the interface of a link-local address.
    std::size_t zone = host.find('%');
    if (zone != std::string::npos) {
      std::string scope = host.substr(zone + 1);
      // Only decimal zones that fit 32 bits are accepted: "%eth0" fails the digit check, and
      // "%4294967296" has ten digits but exceeds 0xFFFFFFFF.
      if (!all_digits(scope) || scope.size() > 10 || std::stoull(scope) > 0xFFFFFFFFull) return std::nullopt;
      v6.sin6_scope_id = static_cast<std::uint32_t>(std::stoull(scope));
      // The zone is removed so that inet_pton sees only the bare address.
      host.erase(zone);
    }
    if (inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) != 1) return std::nullopt;
    // `length` tells connect how many bytes of `storage` belong to the address.
    std::memcpy(&endpoint.storage, &v6, sizeof v6);
    endpoint.length = sizeof v6;
  } else {
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(*port);
    if (!parse_ipv4(host, v4.sin_addr)) return std::nullopt;
    std::memcpy(&endpoint.storage, &v4, sizeof v4);
    endpoint.length = sizeof v4;
  }
  error.clear();
  return endpoint;
}

}  // namespace morvel::platform
