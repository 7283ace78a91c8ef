/*
 * Attaches the shell's behaviour to a WebKit web view through its signals. New-window requests are
 * refused inside the view and, when their scheme is allowed, handed to an open_external hook.
 * Downloads go into the folder from a download_folder hook, under a name no existing file holds.
 * Print requests fall through to WebKit's dialog, and permissions are granted only for the camera
 * or device listing on the asset scheme's pages. install_web_view_policies stores the hooks, with
 * defaults filled in, as object data on the view, and each handler reads them back through
 * hooks_of, so handlers connected without user data still reach per-view hooks.
 */
#include "framework/web_view_policies.h"

#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "framework/asset_scheme.h"
#include "framework/g_ref.h"
#include "framework/web_view_rules.h"

namespace morvel::framework {
namespace {

// Key under which each view carries its own heap copy of the hooks; GObject calls the deleter
// given at install when the view is finalized.
constexpr const char* kHooksKey = "morvel-web-view-policies";
// Marker on the shared web context, set once download-started is connected, so a second view on
// the same context does not attach every download handler twice.
constexpr const char* kContextKey = "morvel-download-policy";

// Only the scheme goes to the log: the rest of a WhatsApp or e-mail link is the receipt.
std::string scheme_of(const std::string& uri) {
  // Keeps the colon: "mailto:x@y" logs as "mailto:", and an address without a colon, including "",
  // logs as "(none)".
  const std::size_t colon = uri.find(':');
  return colon == std::string::npos ? std::string("(none)") : uri.substr(0, colon + 1);
}

void launch_default_handler(const std::string& uri) {
  // Asynchronous, so the loop does not wait on the desktop; the scheme travels as heap-owned user
  // data that the callback takes into a unique_ptr and frees on every path.
  g_app_info_launch_default_for_uri_async(
      uri.c_str(), nullptr, nullptr,
      [](GObject*, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::string> scheme(static_cast<std::string*>(data));
        GError* raw = nullptr;
        if (!g_app_info_launch_default_for_uri_finish(result, &raw)) {
          // The GError is owned here and freed when the block ends; the message names the scheme
          // only, never the full address.
          GErrorPtr error(raw);
          std::fprintf(stderr, "[Shell] no program opened the %s link: %s\n", scheme->c_str(),
                       error ? error->message : "unknown error");
        }
      },
      new std::string(scheme_of(uri)));
}

// Fills only the hooks the caller left empty, so a caller can replace one hook and keep the
// desktop default for the other.
WebViewPolicyHooks with_defaults(WebViewPolicyHooks hooks) {
  if (!hooks.open_external) hooks.open_external = launch_default_handler;
  if (!hooks.download_folder) hooks.download_folder = user_download_folder;
  return hooks;
}

const WebViewPolicyHooks& hooks_of(WebKitWebView* view) {
  // Used when the view is null or carries no hooks, such as a download without a web view; built
  // once, on first use.
  static const WebViewPolicyHooks defaults = with_defaults({});
  const auto* hooks =
      view != nullptr ? static_cast<const WebViewPolicyHooks*>(g_object_get_data(G_OBJECT(view), kHooksKey))
                      : nullptr;
  return hooks != nullptr ? *hooks : defaults;
}

// ---- new windows ----------------------------------------------------------------------
// A link with target "_blank" asks through decide-policy; window.open through create. The
// program has one window: the address never opens inside it.

std::string uri_of(WebKitNavigationAction* action) {
  // Empty when the action, its request or its address is missing; open_outside then only logs
  // "(none)".
  WebKitURIRequest* request = action != nullptr ? webkit_navigation_action_get_request(action) : nullptr;
  const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  return uri != nullptr ? uri : "";
}

void open_outside(WebKitWebView* view, const std::string& uri) {
  // Only allowed schemes reach the desktop; any other address, this program's own pages included,
  // is dropped with a log line naming just its scheme.
  if (is_external_link(uri)) {
    hooks_of(view).open_external(uri);
  } else {
    std::fprintf(stderr, "[Shell] a new window for a %s address was not opened\n",
                 scheme_of(uri).c_str());
  }
}

gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer) {
  // FALSE leaves ordinary navigations and responses to other handlers and WebKit's default; only
  // new-window actions are taken over.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  const std::string uri = uri_of(webkit_navigation_policy_decision_get_navigation_action(navigation));
  // Ignored whatever open_outside does, so the address never opens inside the program.
  webkit_policy_decision_ignore(decision);
  open_outside(view, uri);
  return TRUE;
}

GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer) {
  // Returning no widget tells WebKit no view was created, so window.open gives the page nothing
  // while the address goes to the desktop.
  open_outside(view, uri_of(action));
  return nullptr;
}

// ---- downloads ------------------------------------------------------------------------

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer) {
  // The hooks come from the downloading view; a download without a view falls back to the desktop
  // defaults.
  const WebViewPolicyHooks& hooks = hooks_of(webkit_download_get_web_view(download));
  const std::filesystem::path folder = hooks.download_folder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Without a folder the download has nowhere to go: it is cancelled, and TRUE keeps WebKit from
  // choosing a destination of its own.
  if (error) {
    std::fprintf(stderr, "[Shell] cannot create the download folder %s: %s\n",
                 folder.c_str(), error.message().c_str());
    webkit_download_cancel(download);
    return TRUE;
  }
  // Example: suggested "../report.pdf" becomes "report.pdf", then "report (1).pdf" if that file
  // already exists.
  const std::filesystem::path target =
      unique_download_path(folder, safe_download_name(suggested != nullptr ? suggested : ""));
  // With overwrite off, a file that appears at the target after the name check makes the download
  // fail instead of being replaced.
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, target.c_str());
  return TRUE;
}

void on_download_finished(WebKitDownload* download, gpointer) {
  const char* destination = webkit_download_get_destination(download);
  std::fprintf(stderr, "[Shell] download saved to %s\n", destination != nullptr ? destination : "?");
}

void on_download_failed(WebKitDownload*, GError* error, gpointer) {
  std::fprintf(stderr, "[Shell] download failed: %s\n", error != nullptr ? error->message : "?");
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  // Connected per download without user data; each handler finds its hooks through the download's
  // view.
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(on_download_finished), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(on_download_failed), nullptr);
}

// ---- printing and permissions ---------------------------------------------------------

// Returning FALSE lets WebKit's own handler show the print dialog.
gboolean on_print(WebKitWebView*, WebKitPrintOperation*, gpointer) {
  std::fprintf(stderr, "[Shell] the page asked for the print dialog\n");
  return FALSE;
}

bool is_camera_request(WebKitPermissionRequest* request) {
  if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return false;
  // Video without audio only: a request that also wants the microphone is not a camera request and
  // is denied.
  auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
  return webkit_user_media_permission_is_for_video_device(media) &&
         !webkit_user_media_permission_is_for_audio_device(media);
}

gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  const char* page = webkit_web_view_get_uri(view);
  // The grant depends on the page currently shown: the same request from a page of any other
  // origin is refused.
  const bool own_page = page != nullptr && is_asset_url(page);
  // The camera serves the barcode scanner; naming the cameras comes with it.
  const bool camera = is_camera_request(request) || WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request);
  if (own_page && camera) {
    webkit_permission_request_allow(request);
  } else {
    std::fprintf(stderr, "[Shell] refused a %s permission request\n",
                 G_OBJECT_TYPE_NAME(request));
    webkit_permission_request_deny(request);
  }
  // TRUE marks the request as handled; both branches allow or deny it, so none is left pending.
  return TRUE;
}

}  // namespace

// Desktop defaults for both hooks.
void install_web_view_policies(WebKitWebView* view) { install_web_view_policies(view, {}); }

void install_web_view_policies(WebKitWebView* view, WebViewPolicyHooks hooks) {
  if (view == nullptr) return;
  // The copy lives as long as the view; the lambda frees it when GObject drops the data.
  g_object_set_data_full(G_OBJECT(view), kHooksKey, new WebViewPolicyHooks(with_defaults(std::move(hooks))),
                         [](gpointer p) { delete static_cast<WebViewPolicyHooks*>(p); });

  WebKitSettings* settings = webkit_web_view_get_settings(view);
  // Needed for getUserMedia, and so for the camera grant in on_permission_request.
  webkit_settings_set_enable_media_stream(settings, TRUE);
  // The page opens WhatsApp's web link a moment after the app link, outside a click; such
  // windows never open here anyway (see on_decide_policy).
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);

  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
  g_signal_connect(view, "print", G_CALLBACK(on_print), nullptr);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);

  // Downloads are announced by the context, shared by every view: connect once.
  WebKitWebContext* context = webkit_web_view_get_context(view);
  // The marker is plain non-null data with no destructor; only its presence matters.
  if (context != nullptr && g_object_get_data(G_OBJECT(context), kContextKey) == nullptr) {
    g_object_set_data(G_OBJECT(context), kContextKey, GINT_TO_POINTER(1));
    g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
  }
}

}  // namespace morvel::framework
