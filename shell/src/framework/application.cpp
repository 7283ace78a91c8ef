/*
 * Runs the webview framework on GTK. Builder::run sets up the toolkit, builds a Runtime from the
 * settings and the stored hooks, and queues a high-priority idle job, so windows are created and
 * opened only once gtk_main is running. Runtime owns the web context and every AppWindow. Each
 * window's closed hook counts down a shared counter, and the loop quits when it reaches zero. A
 * failed start also quits the loop, and run reports that failure through the StartJob flag after
 * gtk_main returns.
 */
#include "framework/application.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "framework/app_window.h"
#include "framework/automation.h"
#include "framework/g_ref.h"
#include "framework/web_profile.h"

namespace morvel::framework {
namespace {

// Everything the framework runs between the start of the event loop and its end.
class Runtime final : public Application {
 public:
  Runtime(ShellSettings settings, RunOptions options, CommandHandler handler,
          PageLoadHook page_load)
      : settings_(std::move(settings)), options_(options), handler_(std::move(handler)),
        page_load_(std::move(page_load)) {}
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The windows are released before the context they were created on, which is the same order
  // reverse declaration order would give.
  ~Runtime() override {
    windows_.clear();
    context_.reset();
  }

  AppHandle handle() const override { return AppHandle{settings_.identifier}; }

  // Returns the first window with this label whose view still exists. A destroyed window has a
  // null view, so it is skipped, and an unknown label gives null.
  WebView* web_view(const std::string& label) override {
    for (const auto& window : windows_) {
      if (window->label() == label && window->web_view() != nullptr) return window.get();
    }
    return nullptr;
  }

  // Creates the windows and runs the start-up hook; false (and `error_`) when it failed.
  bool start(const SetupHook& setup) {
    // All windows share one context, so a single incognito window that opens at start makes every
    // window ephemeral. For example, settings {A: start, normal; B: start, incognito} give true
    // for both.
    const bool ephemeral =
        std::any_of(settings_.windows.begin(), settings_.windows.end(),
                    [](const WindowSettings& w) { return w.create_at_start && w.incognito; });
    context_ = create_web_context(settings_, ephemeral);
    if (options_.automation) {
      // The driver is handed the first created window's view, or null while windows_ is still
      // empty.
      allow_automation(context_.get(), {settings_.product_name, settings_.version},
                       [this]() -> WebKitWebView* {
                         return windows_.empty() ? nullptr : windows_.front()->web_view();
                       });
    }
    for (const WindowSettings& window : settings_.windows) {
      if (!window.create_at_start) continue;
      AppWindow::Hooks hooks{handler_, page_load_,
                             [this](AppWindow&) { window_closed(); }};
      windows_.push_back(std::make_unique<AppWindow>(window, settings_.window_icon,
                                                     context_.get(), options_.automation,
                                                     std::move(hooks)));
    }
    // Windows with create_at_start false are skipped above, so settings that list only such
    // windows fail here.
    if (windows_.empty()) {
      error_ = "the settings create no window";
      return false;
    }
    // The counter holds the full count before any window opens, so a close during open or during
    // the setup hook already counts down correctly.
    open_windows_ = static_cast<int>(windows_.size());
    for (const auto& window : windows_) {
      // A missing view stops start here; windows earlier in the list are already open and stay
      // open until the Runtime is destroyed.
      if (window->web_view() == nullptr) {
        error_ = "the web view of window " + window->label() + " could not be created";
        return false;
      }
      window->open();
    }
    // The setup hook runs after every window is open, so web_view(label) can find each of them.
    if (setup) {
      if (std::optional<std::string> failure = setup(*this)) {
        error_ = std::move(*failure);
        return false;
      }
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  void window_closed() {
    // With two windows, the first close gives 1 and the second gives 0, which quits the loop.
    // Using <= also quits if more closes arrive than were counted.
    if (--open_windows_ <= 0) gtk_main_quit();
  }

  ShellSettings settings_;
  RunOptions options_;
  CommandHandler handler_;
  PageLoadHook page_load_;
  GRef<WebKitWebContext> context_;
  std::vector<std::unique_ptr<AppWindow>> windows_;
  int open_windows_ = 0;
  std::string error_;
};

}  // namespace

Builder& Builder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

Builder& Builder::invoke_handler(CommandHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

Builder& Builder::on_page_load(PageLoadHook hook) {
  page_load_ = std::move(hook);
  return *this;
}

RunOutcome Builder::run(ShellSettings settings, const RunOptions& options, int& argc,
                        char**& argv) {
  // The program name becomes the window class that the desktop entry matches.
  g_set_prgname("morvel-pos");
  g_set_application_name(settings.product_name.c_str());
  // Fails when no display can be opened. The error then names $DISPLAY, or says none is set, and
  // started is false.
  if (!gtk_init_check(&argc, &argv)) {
    const char* display = g_getenv("DISPLAY");
    return {false, 0,
            std::string("cannot open the display") +
                (display != nullptr ? std::string(" ") + display : std::string(" (none set)"))};
  }

  // The Runtime lives in this frame for the whole loop, which is why the idle job can hold raw
  // pointers to it and to setup_.
  Runtime runtime(std::move(settings), options, handler_, page_load_);
  struct StartJob {
    Runtime* runtime;
    const SetupHook* setup;
    bool failed = false;
  } job{&runtime, &setup_};
  // The windows are made once the loop runs, then the start-up hook.
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer data) -> gboolean {
        auto* start = static_cast<StartJob*>(data);
        // On failure the loop is quit at once; gtk_main then returns and the failure is reported
        // below.
        if (!start->runtime->start(*start->setup)) {
          start->failed = true;
          gtk_main_quit();
        }
        // Removing the source makes the job run exactly once.
        return G_SOURCE_REMOVE;
      },
      &job, nullptr);
  gtk_main();

  // exit_code is 0 in both outcomes.
  if (job.failed) return {false, 0, "Failed to setup app: " + runtime.error()};
  return {true, 0, {}};
}

}  // namespace morvel::framework
