#include "commands/dispatcher.h"

#include <exception>
#include <utility>

#include "commands/command_args.h"
#include "commands/command_table.h"
#include "commands/task_pool.h"

namespace morvel {
namespace {

// Reads the arguments and runs the command. Commands throw nothing by contract; this is
// the last guard so that no exception crosses the channel and every call is answered.
CommandReply run_entry(const CommandEntry& entry, const AppHandle& app, const CommandCall& call) {
  try {
    ArgumentReader args(call);
    return entry.run(app, args);
  } catch (const std::exception& error) {
    return CommandReply::reject("Command " + call.name + " failed: " + error.what());
  } catch (...) {
    return CommandReply::reject("Command " + call.name + " failed");
  }
}

void answer(const CommandCall& call, CommandReply reply) {
  if (call.reply) call.reply(std::move(reply));
}

}  // namespace

bool dispatch_call(const AppHandle& app, CommandCall call, std::span<const CommandEntry> table,
                   TaskPool& pool) {
  const CommandEntry* entry = find_command(table, call.name);
  if (entry == nullptr) return false;

  if (entry->thread == CommandThread::main) {
    CommandReply reply = run_entry(*entry, app, call);
    answer(call, std::move(reply));
    return true;
  }

  // The task owns the whole call, arguments unread: it reads them itself and answers when
  // the command ends, so a bad argument rejects from inside the task.
  auto task = [entry, app, call]() mutable {
    CommandReply reply = run_entry(*entry, app, call);
    answer(call, std::move(reply));
  };
  if (!pool.submit(std::move(task))) {
    answer(call, CommandReply::reject("Command " + call.name +
                                      " could not run: the shell is shutting down"));
  }
  return true;
}

bool invoke_handler(const AppHandle& app, CommandCall call) {
  return dispatch_call(app, std::move(call), shell_commands(), command_task_pool());
}

void shutdown_command_tasks() { command_task_pool().shutdown(); }

}  // namespace morvel
