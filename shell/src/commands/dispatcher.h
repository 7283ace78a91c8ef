// The dispatcher of the page-to-host command channel: looks a call's name up among the
// shell's sixteen commands, reads its arguments and answers it. The window's channel and the
// dev host both hand every call to `invoke_handler`.
#pragma once

#include <span>

#include "commands/app_handle.h"
#include "framework/command_call.h"

namespace morvel {

struct CommandEntry;
class TaskPool;

// Returns false when `call.name` is not one of the commands (exact, case-sensitive match):
// the caller then rejects with "Command NAME not found" and `call.reply` is not used.
// Returns true otherwise and answers `call.reply` exactly once: main-thread commands answer
// before it returns; the network commands answer later from a worker thread.
// Never throws.
bool invoke_handler(const AppHandle& app, CommandCall call);

// invoke_handler over any command table and pool (the tests use their own).
bool dispatch_call(const AppHandle& app, CommandCall call, std::span<const CommandEntry> table,
                   TaskPool& pool);

// Lets the running network commands finish and answer, then stops the task workers. Call
// once before leaving the program, while answers can still be delivered; calls arriving
// after it are rejected, never dropped.
void shutdown_command_tasks();

}  // namespace morvel
