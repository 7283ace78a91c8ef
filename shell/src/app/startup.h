// Process start-up: configures the window framework with the shell's hooks and runs it.
#pragma once

namespace morvel {

// Runs the program; returns the process exit code: the event loop's (0 after a normal
// close), or 101 when start-up fails (the cause is written to the error stream).
// Accepts one option of its own, --automation (whole-program tests only).
int run(int argc, char** argv);

}  // namespace morvel
