// The webview framework of the shell: one builder that takes the start-up hook, the command
// handler and the page-load hook, and runs the window of the compiled-in settings on GTK and
// WebKitGTK. This header is free of GTK and WebKit; everything that knows them lives in
// framework/*.cpp.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/shell_settings.h"
#include "commands/app_handle.h"
#include "framework/command_call.h"

namespace morvel::framework {

enum class PageLoadKind { started, finished };

struct PageLoadEvent {
  PageLoadKind kind;
  std::string url;
};

// The web view of one window, as the hooks see it.
class WebView {
 public:
  virtual ~WebView() = default;
  virtual const std::string& label() const = 0;
  // Evaluates `script` in the view's current page; the outcome is not reported.
  virtual void evaluate_script(std::string script) = 0;
};

// The running application, handed to the start-up hook.
class Application {
 public:
  virtual ~Application() = default;
  // What the commands get as `app`: the identity that names the data folder.
  virtual AppHandle handle() const = 0;
  virtual WebView* web_view(const std::string& label) = 0;
};

// Returns the failure text, or nothing when the start-up succeeded.
using SetupHook = std::function<std::optional<std::string>(Application& app)>;
using PageLoadHook = std::function<void(WebView& view, const PageLoadEvent& event)>;

struct RunOptions {
  // Lets WebKitWebDriver drive the window (whole-program tests only).
  bool automation = false;
};

struct RunOutcome {
  bool started = false;  // false: the framework could not start; `error` says why
  int exit_code = 0;     // the event loop's exit code, 0 after a normal close
  std::string error;
};

class Builder {
 public:
  Builder& setup(SetupHook hook);
  Builder& invoke_handler(CommandHandler handler);
  Builder& on_page_load(PageLoadHook hook);

  // Opens the windows of `settings` once the event loop is ready, calls the start-up hook
  // and runs the loop on the calling thread until the last window is closed.
  // `argc`/`argv` may be consumed by the toolkit's own options.
  RunOutcome run(ShellSettings settings, const RunOptions& options, int& argc, char**& argv);

 private:
  SetupHook setup_;
  CommandHandler handler_;
  PageLoadHook page_load_;
};

}  // namespace morvel::framework
