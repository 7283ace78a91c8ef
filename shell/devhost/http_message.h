// The small part of HTTP/1.1 the dev host speaks: one request head parsed from text, one
// response written as text. No chunked bodies: the page's fetch always sends a length.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvel::devhost {

struct HttpRequest {
  std::string method;
  std::string target;  // as sent, e.g. "/ipc/get_device_id" or "/assets/a.js?v=1"
  int minor_version = 1;
  std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased
  std::string body;

  // The value of the first header named `name` (lower-case), nothing when absent.
  std::optional<std::string_view> header(std::string_view name) const;
  bool keep_alive() const;
};

struct HttpResponse {
  int status = 200;
  std::string content_type;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // extra ones
  bool head_only = false;  // a HEAD request: the length of the body, no body
};

// Parses the head (request line and headers, without the blank line that ends it). Returns
// the status to answer with when it is not acceptable: 400 malformed, 501 chunked body,
// 505 not HTTP/1.x.
struct ParsedHead {
  std::optional<HttpRequest> request;
  int error_status = 0;
  std::size_t content_length = 0;
};
ParsedHead parse_request_head(std::string_view head);

// The full response text, with Content-Length and the connection header.
std::string serialize_response(const HttpResponse& response, bool keep_alive);

// serialize_response without the body: the status line and headers with the blank line that
// ends them, so that a large body can be sent as it is, without copying it behind them.
std::string serialize_head(const HttpResponse& response, bool keep_alive);

std::string_view reason_phrase(int status);

// "%XX" decoded; malformed escapes are kept as they are.
std::string percent_decode(std::string_view text);

}  // namespace morvel::devhost
