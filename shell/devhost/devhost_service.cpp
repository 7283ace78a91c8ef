/*
 * Answers the dev host's HTTP requests: POST /ipc/<name> runs a shell command, and GET or HEAD
 * serves an embedded web asset or the bridge script. A command call must pass an origin check
 * against the port given to set_port and a constant-time token check. Its name is then
 * percent-decoded and its JSON body becomes the arguments, and run_command posts it to lane_ and
 * blocks until a reply comes. Success goes back as {"ok":true,"value":<answer as a JSON string>},
 * failure as {"ok":false,"error":...}. The start page is served with the token-bearing invoke
 * script and the bridge tag placed before its own scripts.
 */
#include "devhost_service.h"

#include <future>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "commands/json_writer.h"
#include "commands/large_text.h"
#include "invoke_script.h"

namespace morvel::devhost {
namespace {

using nlohmann::json;

constexpr std::string_view kIpcPrefix = "/ipc/";
constexpr std::string_view kStartPageKey = "/index.html";

std::string json_text(const json& value) {
  // The replace handler turns invalid UTF-8 into U+FFFD instead of throwing, so any answer text
  // can be sent back.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

HttpResponse json_response(int status, const json& body) {
  HttpResponse response;
  response.status = status;
  response.content_type = "application/json";
  response.body = json_text(body);
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

// {"ok":true,"value":<answer as a JSON string>}, the answer escaped once straight into a body
// reserved for it: the same text as dumping the object, without copying the answer into it.
HttpResponse answer_response(std::string_view answer) {
  static constexpr std::string_view kHead = "{\"ok\":true,\"value\":";
  HttpResponse response;
  response.status = 200;
  response.content_type = "application/json";
  // Reserved once at the exact final size: the head, the escaped answer and the closing brace.
  reserve_text(response.body, kHead.size() + json_string_size(answer) + 1);
  response.body.append(kHead);
  append_json_string(response.body, answer);
  response.body.push_back('}');
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

HttpResponse refused(std::string_view why) {
  return json_response(403, json{{"ok", false}, {"error", std::string(why)}});
}

// Case-insensitive search for an ASCII tag opening such as "<script".
std::size_t find_tag(std::string_view html, std::string_view tag) {
  if (html.size() < tag.size()) return std::string_view::npos;
  for (std::size_t i = 0; i + tag.size() <= html.size(); ++i) {
    bool same = true;
    for (std::size_t j = 0; j < tag.size() && same; ++j) {
      char c = html[i + j];
      // Only the page's characters are lowered, so tag must be given in lowercase.
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == tag[j];
    }
    if (same) return i;
  }
  return std::string_view::npos;
}

bool constant_time_equal(std::string_view a, std::string_view b) {
  // Only a length difference ends the comparison early; every byte of two equal-length texts is
  // looked at.
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return difference == 0;
}

// Text types say their encoding: the web build is UTF-8.
std::string with_charset(const std::string& type) {
  // "text/html" becomes "text/html; charset=utf-8"; "image/png" stays as it is.
  if (type.rfind("text/", 0) == 0 || type == "application/json") return type + "; charset=utf-8";
  return type;
}

// Answers a reply sink exactly once; if every copy of the sink is dropped unanswered, the
// request still gets an answer instead of hanging.
class ReplyLatch {
 public:
  explicit ReplyLatch(std::string name) : name_(std::move(name)) {}
  ReplyLatch(const ReplyLatch&) = delete;
  ReplyLatch& operator=(const ReplyLatch&) = delete;
  // call_once makes this a no-op when a reply was already set, so the rejection reaches only
  // requests nobody answered.
  ~ReplyLatch() { set(CommandReply::reject("Command " + name_ + " ended without an answer")); }

  void set(CommandReply reply) {
    std::call_once(once_, [&] { promise_.set_value(std::move(reply)); });
  }
  std::future<CommandReply> future() { return promise_.get_future(); }

 private:
  std::string name_;
  std::once_flag once_;
  std::promise<CommandReply> promise_;
};

}  // namespace

std::string with_scripts_first(std::string_view html, std::string_view scripts) {
  // Scripts go before the first <script tag, else before </head, else at the very start; for
  // "<head><title>T</title></head>" they land just before "</head>".
  std::size_t at = find_tag(html, "<script");
  if (at == std::string_view::npos) at = find_tag(html, "</head");
  if (at == std::string_view::npos) at = 0;
  std::string out;
  out.reserve(html.size() + scripts.size());
  out.append(html.substr(0, at));
  out.append(scripts);
  out.append(html.substr(at));
  return out;
}

DevhostService::DevhostService(DevhostConfig config) : config_(std::move(config)) {
  // The inline invoke script comes first, built with the token, then a tag loading the bridge from
  // kBridgePath, which serve_file answers.
  start_page_scripts_ = "<script>" + invoke_script(config_.token) + "</script>\n<script src=\"" +
                        std::string(kBridgePath) + "\"></script>\n";
}

HttpResponse DevhostService::handle(const HttpRequest& request) {
  const std::string_view target = request.target;
  if (target.substr(0, kIpcPrefix.size()) == kIpcPrefix) {
    if (request.method != "POST") {
      HttpResponse response = json_response(405, json{{"ok", false}, {"error", "use POST"}});
      response.headers.emplace_back("Allow", "POST");
      return response;
    }
    return serve_command(request, target.substr(kIpcPrefix.size()));
  }
  if (request.method == "GET" || request.method == "HEAD") return serve_file(request);
  HttpResponse response;
  response.status = 405;
  response.content_type = "text/plain; charset=utf-8";
  response.body = "Method Not Allowed\n";
  response.headers.emplace_back("Allow", "GET, HEAD");
  return response;
}

HttpResponse DevhostService::serve_file(const HttpRequest& request) const {
  HttpResponse response;
  response.headers.emplace_back("Cache-Control", "no-store");
  response.headers.emplace_back("X-Content-Type-Options", "nosniff");
  std::string_view path = request.target;
  // Query and fragment are cut before comparing with the bridge path, but serve_embedded is given
  // the whole target.
  if (const std::size_t cut = path.find_first_of("?#"); cut != std::string_view::npos) {
    path = path.substr(0, cut);
  }
  if (path == kBridgePath) {
    response.content_type = "text/javascript; charset=utf-8";
    response.body = std::string(config_.bridge_script);
    return response;
  }
  std::optional<ServedFile> file = serve_embedded(request.target, config_.assets);
  if (!file) {
    response.status = 404;
    response.content_type = "text/plain; charset=utf-8";
    response.body = "Not Found\n";
    return response;
  }
  response.content_type = with_charset(file->content_type);
  // Only the /index.html asset with type exactly text/html gets the scripts; every other file goes
  // out unchanged.
  if (file->key == kStartPageKey && file->content_type == "text/html") {
    response.body = with_scripts_first(file->bytes, start_page_scripts_);
  } else {
    response.body = std::move(file->bytes);
  }
  return response;
}

bool DevhostService::origin_allowed(const HttpRequest& request) const {
  const auto origin = request.header("origin");
  if (!origin) return true;  // not sent by a browser page (curl, test clients)
  const std::string port = std::to_string(port_.load());
  return *origin == "http://127.0.0.1:" + port || *origin == "http://localhost:" + port;
}

bool DevhostService::token_matches(const HttpRequest& request) const {
  const auto token = request.header("x-devhost-token");
  // An empty configured token never matches, so such a service refuses every command.
  return token && !config_.token.empty() && constant_time_equal(*token, config_.token);
}

HttpResponse DevhostService::serve_command(const HttpRequest& request,
                                           std::string_view encoded_name) {
  // Nothing runs for a caller that is not the dev host's own page (or a holder of the token).
  if (!origin_allowed(request)) return refused("Forbidden: foreign origin");
  if (!token_matches(request)) return refused("Forbidden: missing or wrong X-Devhost-Token");

  if (const std::size_t cut = encoded_name.find_first_of("?#"); cut != std::string_view::npos) {
    encoded_name = encoded_name.substr(0, cut);
  }
  CommandCall call;
  call.name = percent_decode(encoded_name);
  const auto type = request.header("content-type");
  // An octet-stream body is marked as a byte payload and not parsed; an empty body leaves the
  // arguments at their default.
  if (type && type->rfind("application/octet-stream", 0) == 0) {
    call.bytes_payload = true;
  } else if (!request.body.empty()) {
    json args = json::parse(request.body, nullptr, false);
    if (args.is_discarded()) {
      return json_response(400, json{{"ok", false}, {"error", "the request body is not JSON"}});
    }
    call.args = std::move(args);
  }

  const CommandReply reply = run_command(std::move(call));
  if (reply.ok) return answer_response(reply.text);
  // A rejected command still gets status 200; the failure is carried in "ok" and "error".
  return json_response(200, json{{"ok", false}, {"error", reply.text}});
}

CommandReply DevhostService::run_command(CommandCall call) {
  // The latch is shared between this call and every copy of the reply sink, so whichever lives
  // longest decides when an unanswered command is rejected.
  auto latch = std::make_shared<ReplyLatch>(call.name);
  std::future<CommandReply> answer = latch->future();
  call.reply = [latch](CommandReply reply) { latch->set(std::move(reply)); };
  const bool queued = lane_.post([this, latch, call = std::move(call)]() mutable {
    // The name is copied first because call is moved into the handler.
    const std::string name = call.name;
    // A handler returning false has no such command, and the latch gets the "not found" rejection.
    if (!config_.handler(config_.app, std::move(call))) {
      latch->set(CommandReply::reject("Command " + name + " not found"));
    }
  });
  if (!queued) return CommandReply::reject("the dev host is shutting down");
  latch.reset();  // the sink's copies now decide when it is dropped
  // Blocks the calling thread until the command replies or the last copy of its sink is dropped.
  return answer.get();
}

}  // namespace morvel::devhost
