// The web view's context: the persistent per-user profile (IndexedDB, local storage, cache)
// and the scheme that serves the embedded files.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "framework/shell_settings.h"
#include "framework/g_ref.h"

namespace morvel::framework {

struct ProfileFolders {
  std::string data;   // empty: no data folder could be found; the profile is not kept
  std::string cache;
};

// <data folder>/webview and <cache folder>/webview of the application identifier. These
// names never change: the page's records live there.
ProfileFolders profile_folders(const std::string& identifier);

// A context with the persistent profile (or an ephemeral one when `ephemeral` or when no
// data folder exists) and the asset scheme registered.
GRef<WebKitWebContext> create_web_context(const ShellSettings& settings, bool ephemeral);

}  // namespace morvel::framework
