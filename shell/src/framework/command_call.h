// One page-to-host command call as the channel delivers it. Free of GTK and WebKit so that
// the dispatcher, the window's channel and the dev host all speak it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace morvel {

// How a call ends: resolved with the answer text, or rejected with an error text.
struct CommandReply {
  bool ok = false;
  std::string text;

  static CommandReply resolve(std::string answer) { return {true, std::move(answer)}; }
  static CommandReply reject(std::string error) { return {false, std::move(error)}; }
};

// Answers one call exactly once. Safe to call from any thread: the channel hands the answer
// back to the main thread itself.
using ReplySink = std::function<void(CommandReply)>;

struct CommandCall {
  std::string name;
  // The argument object. When the page sent raw bytes instead of an object, `bytes_payload`
  // is true and `args` is empty. Arguments that are not an object are refused like raw bytes.
  nlohmann::json args = nlohmann::json::object();
  bool bytes_payload = false;
  ReplySink reply;
};

// Returns false when the call's name is not a command of the shell; the channel then rejects
// it with "Command NAME not found". When it returns true, the handler owns `reply`.
using CommandHandler = std::function<bool(CommandCall call)>;

}  // namespace morvel
