#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "app/embedded_asset_table.h"
#include "app/hooks.h"
#include "app/settings_thread.h"
#include "app/generated_context.h"
#include "commands/dispatcher.h"
#include "framework/application.h"

namespace morvel {
namespace {

framework::RunOptions parse_options(int argc, char** argv) {
  framework::RunOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--automation") == 0) options.automation = true;
  }
  return options;
}

int fail(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return kStartupFailureExitCode;
}

}  // namespace

int run(int argc, char** argv) {
  framework::Builder builder;
  builder.setup(setup_app);
  builder.invoke_handler([app = AppHandle{std::string(kApplicationIdentifier)}](CommandCall call) {
    return invoke_handler(app, std::move(call));  // the application's identity with every call
  });
  builder.on_page_load(inject_bridge_script);

  SettingsBuild built =
      build_settings_on_thread([] { return generated_context(embedded_asset_table()); });
  if (!built.settings) return fail(built.failure);

  const framework::RunOptions options = parse_options(argc, argv);
  framework::RunOutcome outcome = builder.run(std::move(*built.settings), options, argc, argv);
  if (!outcome.started) return fail("error while running Morvel POS Windows app: " + outcome.error);
  // The loop's end is the process's end: a network job still on a worker thread (a printer
  // that stopped reading) is abandoned rather than waited for, and there is no shutdown
  // work of our own (no file or database stays open between commands).
  std::fflush(nullptr);
  std::_Exit(outcome.exit_code);
}

}  // namespace morvel
