#include "app/hooks.h"

#include <utility>

#include "app/bridge_script.h"
#include "commands/device_identity.h"

namespace morvel {

AppHandleSlot APP_HANDLE;

std::optional<std::string> setup_app(framework::Application& app) {
  AppHandle handle = app.handle();
  {
    std::lock_guard<std::mutex> lock(APP_HANDLE.mutex);
    APP_HANDLE.handle = handle;  // a handle already there is released
  }
  // Creates device_id.txt at start when it can; failures are answered later by the
  // identity commands, so start-up never fails here.
  (void)get_or_create_device_id(handle);
  return std::nullopt;
}

void inject_bridge_script(framework::WebView& view, const framework::PageLoadEvent& /*event*/) {
  // A fresh copy per event; the script's own guard makes a second run in one document a no-op.
  view.evaluate_script(std::string(BRIDGE_SCRIPT));
}

}  // namespace morvel
