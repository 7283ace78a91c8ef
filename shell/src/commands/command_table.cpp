/*
 * Lists the shell's commands in one constant table and finds an entry by name for the dispatcher.
 * Each entry pairs a name and a thread kind with a capture-free lambda, which converts to the
 * CommandRun function pointer. The lambda pulls its arguments from the ArgumentReader and returns
 * the reader's rejection if any read failed; otherwise it wraps the command's result as the reply.
 * print_network and test_network_printer are marked task, and every other entry runs on the main
 * path.
 */
#include "commands/command_table.h"

#include <array>

#include "commands/bluetooth_commands.h"
#include "commands/device_identity.h"
#include "commands/print_commands.h"
#include "commands/sql_commands.h"

namespace morvel {
namespace {

// Each entry reads its arguments in the listed order, then runs only if all were read.
constexpr std::array kCommands = {
    CommandEntry{"get_device_id", CommandThread::main,
                 [](const AppHandle& app, ArgumentReader&) { return get_device_id(app); }},
    CommandEntry{"get_device_info", CommandThread::main,
                 [](const AppHandle& app, ArgumentReader&) { return get_device_info(app); }},
    CommandEntry{"list_printers", CommandThread::main,
                 [](const AppHandle&, ArgumentReader&) {
                   // The reader is never consulted, so this call cannot be rejected for its
                   // arguments.
                   return CommandReply::resolve(list_printers());
                 }},
    CommandEntry{"native_print", CommandThread::main,
                 [](const AppHandle&, ArgumentReader& args) {
                   const std::string payload = args.required_text("payloadJson");
                   // A missing or non-string payloadJson stops the call here, so native_print
                   // never receives the empty string that a failed read returns.
                   if (args.failed()) return args.rejection();
                   return CommandReply::resolve(native_print(payload));
                 }},
    CommandEntry{"print_network", CommandThread::task,
                 [](const AppHandle&, ArgumentReader& args) {
                   // All four reads happen before the single failed() check. Because only the
                   // first failure is kept, a call with no address and a port of "9100" is
                   // rejected for `address`, not for `port`.
                   const std::string address = args.required_text("address");
                   const std::string data = args.required_text("data");
                   // An absent or null port passes through as nullopt rather than as a number.
                   const auto port = args.optional_port("port");
                   const auto print_type = args.optional_text("printType");
                   if (args.failed()) return args.rejection();
                   return CommandReply::resolve(print_network(address, data, port, print_type));
                 }},
    CommandEntry{"test_network_printer", CommandThread::task,
                 [](const AppHandle&, ArgumentReader& args) {
                   // The same order rule applies: address is checked before port.
                   const std::string address = args.required_text("address");
                   const auto port = args.optional_port("port");
                   if (args.failed()) return args.rejection();
                   return CommandReply::resolve(test_network_printer(address, port));
                 }},
    CommandEntry{"sqlite_exec", CommandThread::main,
                 [](const AppHandle& app, ArgumentReader& args) {
                   const std::string sql = args.required_text("sql");
                   // paramsJson stays JSON text and is passed on unparsed; null or absence becomes
                   // nullopt.
                   const auto params = args.optional_text("paramsJson");
                   if (args.failed()) return args.rejection();
                   return CommandReply::resolve(sqlite_exec(app, sql, params));
                 }},
    CommandEntry{"sqlite_query", CommandThread::main,
                 [](const AppHandle& app, ArgumentReader& args) {
                   const std::string sql = args.required_text("sql");
                   const auto params = args.optional_text("paramsJson");
                   if (args.failed()) return args.rejection();
                   return CommandReply::resolve(sqlite_query(app, sql, params));
                 }},
    CommandEntry{"sqlite_batch_exec", CommandThread::main,
                 [](const AppHandle& app, ArgumentReader& args) {
                   // The whole batch arrives as one JSON text under statementsJson and is neither
                   // split nor parsed here.
                   const std::string statements = args.required_text("statementsJson");
                   if (args.failed()) return args.rejection();
                   return CommandReply::resolve(sqlite_batch_exec(app, statements));
                 }},
    CommandEntry{"bluetooth_get_state", CommandThread::main,
                 [](const AppHandle&, ArgumentReader&) {
                   return CommandReply::resolve(bluetooth_get_state());
                 }},
    CommandEntry{"bluetooth_start_scan", CommandThread::main,
                 [](const AppHandle&, ArgumentReader&) {
                   return CommandReply::resolve(bluetooth_start_scan());
                 }},
    CommandEntry{"bluetooth_stop_scan", CommandThread::main,
                 [](const AppHandle&, ArgumentReader&) {
                   return CommandReply::resolve(bluetooth_stop_scan());
                 }},
    CommandEntry{"bluetooth_get_scan_results", CommandThread::main,
                 [](const AppHandle&, ArgumentReader&) {
                   return CommandReply::resolve(bluetooth_get_scan_results());
                 }},
    CommandEntry{"bluetooth_connect", CommandThread::main,
                 [](const AppHandle&, ArgumentReader& args) {
                   // The identifier is only echoed back as the reply's address.
                   const std::string identifier = args.required_text("identifier");
                   if (args.failed()) return args.rejection();
                   return CommandReply::resolve(bluetooth_connect(identifier));
                 }},
    CommandEntry{"bluetooth_disconnect", CommandThread::main,
                 [](const AppHandle&, ArgumentReader& args) {
                   // Unlike connect, disconnect accepts a missing or null identifier, but a
                   // non-string value still rejects the call.
                   const auto identifier = args.optional_text("identifier");
                   if (args.failed()) return args.rejection();
                   return CommandReply::resolve(bluetooth_disconnect(identifier));
                 }},
    CommandEntry{"bluetooth_get_connection", CommandThread::main,
                 [](const AppHandle&, ArgumentReader&) {
                   return CommandReply::resolve(bluetooth_get_connection());
                 }},
};

}  // namespace

// The span views the static array, so it stays valid for the whole program.
std::span<const CommandEntry> shell_commands() { return kCommands; }

const CommandEntry* find_command(std::span<const CommandEntry> table, std::string_view name) {
  for (const CommandEntry& entry : table) {
    // Linear scan over the entries; if two entries shared a name, the first would win.
    if (entry.name == name) return &entry;  // length first, then bytes
  }
  return nullptr;
}

}  // namespace morvel
