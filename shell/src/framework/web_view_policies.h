// What the web view does with requests the page cannot handle itself (new windows,
// downloads, printing, camera permission).
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <string>

namespace morvel::framework {

// Where the policies reach outside the web view; the defaults use the desktop.
struct WebViewPolicyHooks {
  // Opens an address in the desktop's default handler for its scheme.
  std::function<void(const std::string& uri)> open_external;
  // The folder downloads are saved into.
  std::function<std::filesystem::path()> download_folder;
};

// A new-window request (window.open, target "_blank") opens its address outside the program;
// a download is saved into the download folder under a name no file has yet; window.print()
// reaches WebKit's print dialog; the camera is granted to our own pages only, every other
// permission is denied. Also turns on the web view settings these need (media streams,
// script-opened windows).
void install_web_view_policies(WebKitWebView* view);
void install_web_view_policies(WebKitWebView* view, WebViewPolicyHooks hooks);

}  // namespace morvel::framework
