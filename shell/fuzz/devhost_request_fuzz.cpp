// The dev host's request reading and refusal rules under arbitrary request heads. Input: a
// request head (the text before the blank line), then after the first NUL byte a body.
// Checks: nothing crashes, and no request without the right token reaches a command.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "devhost_service.h"
#include "http_message.h"

namespace {

int g_dispatched = 0;

bool counting_handler(const morvel::AppHandle&, morvel::CommandCall call) {
  ++g_dispatched;
  call.reply(morvel::CommandReply::resolve("{}"));
  return true;
}

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static morvel::devhost::DevhostService service(
      {"the-token", morvel::AppHandle{"com.morvel.pos.desktop"}, {}, "", counting_handler});
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view head = input.substr(0, split);
  auto parsed = morvel::devhost::parse_request_head(head);
  if (!parsed.request) {
    check(parsed.error_status >= 400);
    return 0;
  }
  morvel::devhost::HttpRequest& request = *parsed.request;
  if (split != std::string_view::npos) request.body = std::string(input.substr(split + 1));
  g_dispatched = 0;
  const auto response = service.handle(request);
  const auto token = request.header("x-devhost-token");
  if (g_dispatched > 0) check(token && *token == "the-token");
  (void)morvel::devhost::serialize_response(response, request.keep_alive());
  (void)morvel::devhost::percent_decode(request.target);
  return 0;
}
