/*
 * Parses an HTTP/1.x request head into an HttpRequest with lower-cased header names, and writes
 * response heads and bodies back as text. parse_request_head reports a rejected head through
 * error_status: 400 when malformed, 501 for any Transfer-Encoding, 505 for another HTTP/ version.
 * The Content-Length goes into ParsedHead, not into the request, so the caller reads the body
 * itself. keep_alive and percent_decode work on requests that have already been parsed.
 */
#include "http_message.h"

#include <algorithm>
#include <charconv>

namespace morvel::devhost {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lower);
  return out;
}

// Only spaces and tabs are stripped, and only from the two ends.
std::string_view trim_ows(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool is_token_char(char c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool is_token(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_token_char);
}

// Each comma-separated item is trimmed and lower-cased before it is compared, so `wanted` must
// already be lower-case. An empty list still tests one empty item. The loop ends once start passes
// the end of the last item.
bool contains_token(std::string_view list, std::string_view wanted) {
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    if (lowered(trim_ows(list.substr(start, end - start))) == wanted) return true;
    start = end + 1;
  }
  return false;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The comparison is exact and the parser lower-cases stored names, so `name` must be lower-case.
// When a name repeats, the first value wins.
std::optional<std::string_view> HttpRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key == name) return std::string_view(value);
  }
  return std::nullopt;
}

bool HttpRequest::keep_alive() const {
  const auto connection = header("connection");
  // HTTP/1.0 closes unless the client asks for keep-alive; 1.1 stays open unless it sends close.
  // For example, "Connection: Keep-Alive, Upgrade" on 1.0 gives true.
  if (minor_version == 0) return connection && contains_token(*connection, "keep-alive");
  return !(connection && contains_token(*connection, "close"));
}

ParsedHead parse_request_head(std::string_view head) {
  ParsedHead parsed;
  // Every early return reports 400 unless it changes the status first; only a full success resets
  // it to 0.
  parsed.error_status = 400;
  const std::size_t line_end = head.find("\r\n");
  const std::string_view line = head.substr(0, line_end);
  const std::size_t first_space = line.find(' ');
  // The second space is searched for only when the first exists, so a line with fewer than two
  // spaces is rejected.
  const std::size_t second_space =
      first_space == std::string_view::npos ? first_space : line.find(' ', first_space + 1);
  if (second_space == std::string_view::npos) return parsed;
  HttpRequest request;
  request.method = std::string(line.substr(0, first_space));
  request.target = std::string(line.substr(first_space + 1, second_space - first_space - 1));
  const std::string_view version = line.substr(second_space + 1);
  if (!is_token(request.method) || request.target.empty() ||
      request.target.find_first_of(" \t") != std::string::npos) {
    return parsed;
  }
  // The version must be exactly "HTTP/1." plus one digit. "HTTP/2.0" gets 505, and "FOO/1.1" gets
  // 400.
  if (version.size() != 8 || version.substr(0, 7) != "HTTP/1." || version[7] < '0' || version[7] > '9') {
    if (version.substr(0, 5) == "HTTP/") parsed.error_status = 505;
    return parsed;
  }
  request.minor_version = version[7] - '0';

  std::optional<std::size_t> content_length;
  // Header lines start after the request line's CRLF; a head that is only the request line has no
  // headers.
  std::size_t pos = line_end == std::string_view::npos ? head.size() : line_end + 2;
  while (pos < head.size()) {
    std::size_t end = head.find("\r\n", pos);
    if (end == std::string_view::npos) end = head.size();
    const std::string_view field = head.substr(pos, end - pos);
    pos = end + 2;
    const std::size_t colon = field.find(':');
    // A line without a colon, or with a space before it, fails the whole head, so folded
    // continuation lines are rejected too.
    if (colon == std::string_view::npos || !is_token(field.substr(0, colon))) return parsed;
    std::string name = lowered(field.substr(0, colon));
    const std::string_view value = trim_ows(field.substr(colon + 1));
    if (name == "content-length") {
      std::size_t length = 0;
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
      // from_chars takes digits only, so "+5" and "" are rejected, and a value too large for
      // size_t fails with out_of_range.
      if (ec != std::errc() || ptr != value.data() + value.size() || value.empty()) return parsed;
      // Two different lengths make the message boundary ambiguous (request smuggling).
      if (content_length && *content_length != length) return parsed;
      // A repeated, equal length is accepted, and both copies stay in headers.
      content_length = length;
    }
    if (name == "transfer-encoding") {
      parsed.error_status = 501;
      return parsed;
    }
    request.headers.emplace_back(std::move(name), std::string(value));
  }
  // With no Content-Length the body is empty.
  parsed.content_length = content_length.value_or(0);
  parsed.request = std::move(request);
  parsed.error_status = 0;
  return parsed;
}

std::string_view reason_phrase(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
  }
}

std::string serialize_response(const HttpResponse& response, bool keep_alive) {
  std::string out = serialize_head(response, keep_alive);
  // A HEAD answer keeps the head's Content-Length but leaves the body out.
  if (!response.head_only) out += response.body;
  return out;
}

std::string serialize_head(const HttpResponse& response, bool keep_alive) {
  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                    std::string(reason_phrase(response.status)) + "\r\n";
  if (!response.content_type.empty()) out += "Content-Type: " + response.content_type + "\r\n";
  // The length is always the body's size, even for head_only, so HEAD reports what GET would send.
  out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
  out += keep_alive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
  out += "\r\n";
  return out;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs both hex digits inside the text. A trailing "%4" and a "%zz" are copied as
    // they are, and '+' is never turned into a space.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // For example, "%2F" gives 2*16+15 = 47, which is '/'.
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace morvel::devhost
