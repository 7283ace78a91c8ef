// Builds the compiled-in settings on a thread of its own with a large stack, joined before
// the window framework runs. The main thread keeps its default stack.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "framework/shell_settings.h"

namespace morvel {

inline constexpr std::size_t kSettingsThreadStack = 8u * 1024u * 1024u;  // 8 MiB
inline constexpr const char* kSettingsThreadName = "generated-ctx";
inline constexpr int kStartupFailureExitCode = 101;

struct SettingsBuild {
  std::optional<ShellSettings> settings;  // set on success
  std::string failure;                    // the line for the error stream otherwise
};

// Runs `build` on a new thread with `stack_bytes` of stack and waits for it. Failures:
//   the thread cannot be created: "unable to create thread with 8MiB stack: " + the system's
//   error; `build` throws: "generated context failed during creation: " + what it threw.
SettingsBuild build_settings_on_thread(std::function<ShellSettings()> build,
                                       std::size_t stack_bytes = kSettingsThreadStack);

}  // namespace morvel
