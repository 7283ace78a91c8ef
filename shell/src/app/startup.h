// Process start-up: configures the window framework with the shell's hooks and runs it.
#pragma once

namespace morvel {

// Runs the program. After the window closes it ends the process itself with the event loop's
// exit code (0 after a normal close); when start-up fails it writes the cause to the error
// stream and returns 101.
// Accepts one option of its own, --automation (whole-program tests only).
int run(int argc, char** argv);

}  // namespace morvel
