// The dispatcher of the page-to-host command channel: looks a call's name up among the
// shell's sixteen commands, reads its arguments and answers it. The window's channel and the
// dev host both hand every call to `invoke_handler`.
#pragma once

#include "commands/app_handle.h"
#include "framework/command_call.h"

namespace morvel {

// Returns false when `call.name` is not one of the commands (exact, case-sensitive match):
// the caller then rejects with "Command NAME not found" and `call.reply` is not used.
// Returns true otherwise and answers `call.reply` exactly once: main-thread commands answer
// before it returns; the network commands answer later from a worker thread.
// Never throws.
bool invoke_handler(const AppHandle& app, CommandCall call);

}  // namespace morvel
