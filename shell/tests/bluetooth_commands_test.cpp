// The seven fixed Bluetooth answers, through the dispatcher as the page calls them.
#include "commands/bluetooth_commands.h"

#include <gtest/gtest.h>

#include "command_recorder.h"
#include "commands/dispatcher.h"

namespace morvel {
namespace {

using nlohmann::json;

// One call: the command name, its arguments and the exact reply text expected. Replies are
// compared as text, so key order and escaping both matter.
struct BluetoothCase {
  const char* name;
  json args;
  std::string answer;
};

TEST(BluetoothCommands, AnswerTheirFixedTexts) {
  // bluetooth_connect repeats the identifier back as "address", even when it is empty or holds
  // quotes, a backslash, non-ASCII letters or a newline, which must appear JSON-escaped.
  // bluetooth_disconnect answers the same whether or not an identifier is given.
  const BluetoothCase cases[] = {
      {"bluetooth_get_state", json::object(),
       R"({"enabled":true,"permission":true,"state":"powered_on","success":true,"supported":true})"},
      {"bluetooth_start_scan", json::object(), R"({"devices":[],"scanning":true,"success":true})"},
      {"bluetooth_stop_scan", json::object(), R"({"scanning":false,"success":true})"},
      {"bluetooth_get_scan_results", json::object(), R"({"devices":[],"success":true})"},
      {"bluetooth_connect", {{"identifier", "00:11:22:33:44:55"}},
       R"({"address":"00:11:22:33:44:55","connected":true,"ready":true,"success":true})"},
      {"bluetooth_connect", {{"identifier", ""}},
       R"({"address":"","connected":true,"ready":true,"success":true})"},
      {"bluetooth_connect", {{"identifier", "say \"hi\"\\ Drücker\n"}},
       R"({"address":"say \"hi\"\\ Drücker\n","connected":true,"ready":true,"success":true})"},
      {"bluetooth_disconnect", json::object(), R"({"success":true})"},
      {"bluetooth_disconnect", {{"identifier", "00:11"}}, R"({"success":true})"},
      {"bluetooth_get_connection", json::object(), R"({"connected":false,"success":true})"},
  };
  const AppHandle app{"com.morvel.pos.desktop"};
  for (const BluetoothCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.args.dump());
    // A fresh recorder for each case means so_far holds only that case's replies.
    testing::CommandRecorder recorder;
    ASSERT_TRUE(invoke_handler(app, recorder.call(c.name, c.args)));
    // so_far is used rather than wait_for, so the test requires the answer to be recorded by the
    // time invoke_handler returns.
    const auto replies = recorder.so_far();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].reply.ok);
    EXPECT_EQ(replies[0].reply.text, c.answer);
  }
}

TEST(BluetoothCommands, ConnectCarriesTheIdentifierUnchangedInValue) {
  const std::string identifier = "\"quoted\" 蓝牙 \u00e9\t<>&";
  // The reply is parsed back, so the identifier is compared by value rather than by its escaped
  // form.
  const auto parsed = json::parse(bluetooth_connect(identifier));
  EXPECT_EQ(parsed.at("address").get<std::string>(), identifier);
  // A connect changes nothing: still not connected afterwards.
  EXPECT_EQ(bluetooth_get_connection(), R"({"connected":false,"success":true})");
  // A disconnect without an identifier gives the same fixed answer.
  EXPECT_EQ(bluetooth_disconnect(std::nullopt), R"({"success":true})");
}

}  // namespace
}  // namespace morvel
