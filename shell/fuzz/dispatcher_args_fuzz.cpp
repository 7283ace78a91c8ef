// Argument reading of the command channel under arbitrary argument objects. Input: one byte
// choosing the command's argument list, one byte of flags, then the argument JSON text.
// Checks what the page relies on: every outcome is a value of the asked type or an
// "invalid args" rejection naming the key and command, and the fixed-answer commands always
// answer JSON.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "commands/command_args.h"
#include "commands/command_table.h"
#include "commands/dispatcher.h"
#include "commands/task_pool.h"

namespace {

using morvel::ArgumentReader;
using morvel::CommandCall;
using nlohmann::json;

enum class Kind { required_text, optional_text, port };
struct Arg {
  const char* key;
  Kind kind;
};
struct Shape {
  const char* command;
  Arg args[4];
  int count;
};

// The argument lists of the commands that read any.
constexpr Shape kShapes[] = {
    {"native_print", {{"payloadJson", Kind::required_text}}, 1},
    {"print_network",
     {{"address", Kind::required_text}, {"data", Kind::required_text}, {"port", Kind::port},
      {"printType", Kind::optional_text}},
     4},
    {"test_network_printer", {{"address", Kind::required_text}, {"port", Kind::port}}, 2},
    {"sqlite_exec", {{"sql", Kind::required_text}, {"paramsJson", Kind::optional_text}}, 2},
    {"sqlite_batch_exec", {{"statementsJson", Kind::required_text}}, 1},
    {"bluetooth_connect", {{"identifier", Kind::required_text}}, 1},
    {"bluetooth_disconnect", {{"identifier", Kind::optional_text}}, 1},
};

// Commands without side effects, safe to run on every input.
constexpr const char* kHarmless[] = {"bluetooth_connect", "bluetooth_disconnect",
                                     "bluetooth_get_state", "bluetooth_get_scan_results",
                                     "Bluetooth_connect"};

void check(bool condition) {
  if (!condition) __builtin_trap();
}

void read_shape(const Shape& shape, const json& args, bool bytes) {
  CommandCall call{shape.command, args, bytes, {}};
  ArgumentReader reader(call);
  const std::string* failed_key = nullptr;
  for (int i = 0; i < shape.count; ++i) {
    const Arg& arg = shape.args[i];
    const bool failed_before = reader.failed();
    const json* value = args.is_object() && args.contains(arg.key) ? &args.at(arg.key) : nullptr;
    switch (arg.kind) {
      case Kind::required_text: {
        const std::string text = reader.required_text(arg.key);
        if (!reader.failed()) check(value && value->is_string() && value->get<std::string>() == text);
        break;
      }
      case Kind::optional_text: {
        const auto text = reader.optional_text(arg.key);
        if (!reader.failed() && text) check(value && value->get<std::string>() == *text);
        if (!reader.failed() && !text) check(!value || value->is_null());
        break;
      }
      case Kind::port: {
        const auto port = reader.optional_port(arg.key);
        if (!reader.failed() && port) check(value && value->is_number_integer() && *value == *port);
        break;
      }
    }
    if (!failed_before && reader.failed()) {
      static thread_local std::string key;
      key = arg.key;
      failed_key = &key;
    }
  }
  if (reader.failed()) {
    check(failed_key != nullptr);
    const std::string expected_start =
        "invalid args `" + *failed_key + "` for command `" + shape.command + "`: ";
    check(reader.rejection_text().rfind(expected_start, 0) == 0);
    // The channel carries the text as a JSON string: it must survive that.
    (void)json(reader.rejection_text()).dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Shape& shape = kShapes[data[0] % std::size(kShapes)];
  const bool bytes = (data[1] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  json args = json::parse(text, nullptr, false);
  if (args.is_discarded()) return 0;

  read_shape(shape, args, bytes);
  (void)morvel::describe_json_value(args);

  // Through the real dispatcher: always handled or not, always answered once, and answers
  // of the fixed commands are JSON objects.
  const char* name = kHarmless[data[1] % std::size(kHarmless)];
  int answers = 0;
  CommandCall call{name, args, bytes, [&answers](morvel::CommandReply reply) {
                     ++answers;
                     if (reply.ok) check(json::parse(reply.text, nullptr, false).is_object());
                   }};
  const bool handled = morvel::invoke_handler(morvel::AppHandle{"com.morvel.pos.desktop"}, std::move(call));
  check(handled ? answers == 1 : answers == 0);
  check(handled == (std::string_view(name) != "Bluetooth_connect"));
  return 0;
}
