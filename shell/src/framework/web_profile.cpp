#include "framework/web_profile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/asset_scheme.h"
#include "platform/data_folder.h"

namespace morvel::framework {
namespace {

constexpr const char* kProfileFolder = "webview";

GRef<WebKitWebsiteDataManager> persistent_manager(const ProfileFolders& folders) {
  // WebKit creates the folders itself; making them here first only lets us report why a
  // folder cannot exist. The page still runs then, its storage failing on its own.
  for (const std::string& folder : {folders.data, folders.cache}) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      std::fprintf(stderr, "[Storage] cannot create the web profile folder %s: %s\n",
                   folder.c_str(), error.message().c_str());
    }
  }
  return GRef<WebKitWebsiteDataManager>::adopt(webkit_website_data_manager_new(
      "base-data-directory", folders.data.c_str(), "base-cache-directory",
      folders.cache.c_str(), nullptr));
}

}  // namespace

ProfileFolders profile_folders(const std::string& identifier) {
  ProfileFolders folders;
  const auto data = platform::app_data_dir(identifier);
  const auto cache = platform::app_cache_dir(identifier);
  if (data) folders.data = (*data / kProfileFolder).string();
  if (cache) folders.cache = (*cache / kProfileFolder).string();
  else if (data) folders.cache = (*data / "cache" / kProfileFolder).string();
  return folders;
}

GRef<WebKitWebContext> create_web_context(const ShellSettings& settings, bool ephemeral) {
  // Read by the web process when WebKit starts it, so set before the context exists.
  if (settings.cpu_painting) g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
  const ProfileFolders folders = profile_folders(settings.identifier);
  GRef<WebKitWebsiteDataManager> manager;
  if (ephemeral) {
    manager = GRef<WebKitWebsiteDataManager>::adopt(webkit_website_data_manager_new_ephemeral());
  } else if (folders.data.empty()) {
    std::fprintf(stderr,
                 "[Storage] no data folder (neither XDG_DATA_HOME nor HOME is set): the page's "
                 "storage lasts only until the window closes\n");
    manager = GRef<WebKitWebsiteDataManager>::adopt(webkit_website_data_manager_new_ephemeral());
  } else {
    manager = persistent_manager(folders);
  }

  GRef<WebKitWebContext> context = GRef<WebKitWebContext>::adopt(
      webkit_web_context_new_with_website_data_manager(manager.get()));
  register_asset_scheme(context.get(), settings.assets);
  return context;
}

}  // namespace morvel::framework
