// The shell's two hooks into the window framework: the start-up hook and the page-load hook.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "commands/app_handle.h"
#include "framework/application.h"

namespace morvel {

// The process-wide copy of the application handle, filled once by setup_app. Nothing reads
// it; it keeps the handle for the life of the process.
struct AppHandleSlot {
  std::mutex mutex;
  std::optional<AppHandle> handle;
};
extern AppHandleSlot APP_HANDLE;

// Start-up hook: stores the handle and makes sure the device id exists (its outcome is
// ignored: the identity commands report failures themselves). Always succeeds.
std::optional<std::string> setup_app(framework::Application& app);

// Page-load hook, for the start and the finish of every load: evaluates the bridge script in
// the view's current page and ignores the outcome.
void inject_bridge_script(framework::WebView& view, const framework::PageLoadEvent& event);

}  // namespace morvel
