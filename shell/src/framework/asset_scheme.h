// The custom URI scheme that serves the embedded web files to the web view.
#pragma once

#include <webkit2/webkit2.h>

#include <span>
#include <string>
#include <string_view>

#include "framework/embedded_assets.h"

namespace morvel::framework {

inline constexpr const char* kAssetScheme = "morvel";
// The page's origin. It must stay the same from version to version: the page's IndexedDB
// and local storage belong to it.
inline constexpr std::string_view kAssetOrigin = "morvel://localhost";

// "morvel://localhost/" + the start page.
std::string asset_url(std::string_view page);

// True when `url` is a document of our own origin.
bool is_asset_url(std::string_view url);

// Registers the scheme on `context`, marked secure (the page is a secure context) but not
// local, before any web view of the context exists. `assets` must outlive the context.
void register_asset_scheme(WebKitWebContext* context, std::span<const EmbeddedAsset> assets);

}  // namespace morvel::framework
