// The shell's sixteen commands: name, where each runs, and how it reads its arguments.
// The set is fixed at build time; the dispatcher looks names up here.
#pragma once

#include <span>
#include <string_view>

#include "commands/app_handle.h"
#include "commands/command_args.h"
#include "framework/command_call.h"

namespace morvel {

enum class CommandThread {
  main,  // inside the dispatcher, one at a time, in call order
  task,  // on a worker of the task pool; answers when it ends
};

// Reads the arguments in the command's order and runs it. Returns the reader's rejection
// when an argument could not be read (the command is then not run).
using CommandRun = CommandReply (*)(const AppHandle& app, ArgumentReader& args);

struct CommandEntry {
  std::string_view name;
  CommandThread thread;
  CommandRun run;
};

std::span<const CommandEntry> shell_commands();

// Exact, case-sensitive match; nullptr when `name` is not in `table`.
const CommandEntry* find_command(std::span<const CommandEntry> table, std::string_view name);

}  // namespace morvel
