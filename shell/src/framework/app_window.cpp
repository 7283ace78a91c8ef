/*
 * Builds one top-level GTK window around a WebKit view and reports its events through hooks. The
 * constructor applies the window settings, makes the command channel on a new user-content
 * manager, builds the view with that manager and connects load, web-process and destroy signals
 * with this object as their data. Loading starts only in open(), and scripts are evaluated only
 * after the first load has committed. When GTK destroys the window, on_destroy clears both widget
 * pointers and closes the channel, so the destructor, open and evaluate_script then treat the
 * window as gone.
 */
#include "framework/app_window.h"

#include <cstdio>
#include <utility>

#include "framework/asset_scheme.h"
#include "framework/g_ref.h"
#include "framework/web_view_policies.h"

namespace morvel::framework {
namespace {

void apply_window_settings(GtkWindow* window, const WindowSettings& settings,
                           const RgbaImage& icon) {
  gtk_window_set_title(window, settings.title.c_str());
  gtk_window_set_default_size(window, settings.width, settings.height);
  // Geometry hints bound the inner size, whatever the window manager's decorations.
  GdkGeometry hints{};
  hints.min_width = settings.min_width;
  hints.min_height = settings.min_height;
  // Only GDK_HINT_MIN_SIZE is passed, so the other fields of the zeroed hints are ignored.
  gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(window, settings.resizable);
  gtk_window_set_decorated(window, settings.decorations);
  gtk_window_set_deletable(window, settings.closable);
  gtk_window_set_keep_above(window, settings.always_on_top);
  gtk_window_set_keep_below(window, settings.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(window, settings.skip_taskbar);
  gtk_window_set_focus_on_map(window, settings.focused);
  gtk_window_set_accept_focus(window, true);
  if (settings.centered) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  if (settings.visible_on_all_workspaces) gtk_window_stick(window);
  if (settings.maximized) gtk_window_maximize(window);
  if (settings.fullscreen) gtk_window_fullscreen(window);

  // Four bytes per pixel, widened to size_t before multiplying; for example 256 x 256 needs 262144
  // bytes, and an icon of any other byte count is skipped.
  const auto expected = static_cast<std::size_t>(icon.width) * icon.height * 4;
  if (icon.width > 0 && icon.rgba.size() == expected) {
    // has_alpha TRUE and a row stride of width * 4 describe tightly packed RGBA rows.
    GRef<GdkPixbuf> pixbuf = GRef<GdkPixbuf>::adopt(gdk_pixbuf_new_from_data(
        icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height, icon.width * 4,
        nullptr, nullptr));  // the pixels are compiled in: nothing to free
    gtk_window_set_icon(window, pixbuf.get());
  }
}

WebKitSettings* web_settings(const WindowSettings& settings) {
  // Returns a new reference, which the constructor adopts.
  WebKitSettings* web = webkit_settings_new();
  webkit_settings_set_enable_javascript(web, !settings.javascript_disabled);
  // The page's console goes to the shell's output, where support can read it.
  webkit_settings_set_enable_write_console_messages_to_stdout(web, TRUE);
  return web;
}

// Words that end the log line in on_process_terminated; any reason not listed gets "ended".
const char* termination_reason(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED: return "crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT: return "exceeded its memory limit";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API: return "was ended";
  }
  return "ended";
}

}  // namespace

AppWindow::AppWindow(const WindowSettings& window, const RgbaImage& icon,
                     WebKitWebContext* context, bool controlled_by_automation, Hooks hooks)
    : label_(window.label), start_url_(asset_url(window.start_page)), settings_(window),
      hooks_(std::move(hooks)) {
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  apply_window_settings(window_, settings_, icon);

  GRef<WebKitUserContentManager> content =
      GRef<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
  // Made on the content manager before the view exists; the view is then built with the same
  // manager and attach() joins the channel to it.
  channel_ = std::make_unique<CommandChannel>(content.get(), hooks_.commands);

  GRef<WebKitSettings> web = GRef<WebKitSettings>::adopt(web_settings(settings_));
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW,
                                       "web-context", context,
                                       "user-content-manager", content.get(),
                                       "settings", web.get(),
                                       "is-controlled-by-automation", controlled_by_automation,
                                       nullptr));
  // attach() needs the view, so it can only follow g_object_new.
  channel_->attach(view_);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  // Files dropped on the window are not handed to the page (it would navigate to them).
  if (settings_.drag_drop_interception) gtk_drag_dest_unset(GTK_WIDGET(view_));

  // Each handler gets this object as its data, which is how the destructor finds and disconnects
  // them.
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_process_terminated), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  install_web_view_policies(view_);
}

AppWindow::~AppWindow() {
  if (window_ != nullptr) {
    // Disconnecting first keeps on_destroy and the hooks from running when gtk_widget_destroy
    // emits destroy below.
    g_signal_handlers_disconnect_by_data(window_, this);
    if (view_ != nullptr) g_signal_handlers_disconnect_by_data(view_, this);
    gtk_widget_destroy(GTK_WIDGET(window_));
  }
  // When GTK destroyed the window first, window_ is null and only the channel is closed here.
  if (channel_) channel_->close();
}

void AppWindow::open() {
  // After on_destroy, view_ is null and open() does nothing.
  if (view_ == nullptr) return;
  webkit_web_view_load_uri(view_, start_url_.c_str());
  if (settings_.visible) {
    gtk_widget_show_all(GTK_WIDGET(window_));
    if (settings_.focused) {
      gtk_window_present(window_);
      gtk_widget_grab_focus(GTK_WIDGET(view_));
    }
  }
}

void AppWindow::evaluate_script(std::string script) {
  // Before the first load commits, the view holds only its initial empty document: a script
  // run there would act in a page that is about to be replaced.
  if (view_ == nullptr || !committed_) return;
  webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

void AppWindow::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  auto* window = static_cast<AppWindow*>(self);
  // The flag is never cleared, so once the first load has committed, later scripts always run.
  if (event == WEBKIT_LOAD_COMMITTED) window->committed_ = true;
  // Only start and finish reach the page_load hook; committed and redirect events end here.
  if (event != WEBKIT_LOAD_STARTED && event != WEBKIT_LOAD_FINISHED) return;
  if (!window->hooks_.page_load) return;
  const char* uri = webkit_web_view_get_uri(view);
  const PageLoadEvent load{
      event == WEBKIT_LOAD_STARTED ? PageLoadKind::started : PageLoadKind::finished,
      uri != nullptr ? uri : ""};
  window->hooks_.page_load(*window, load);
}

gboolean AppWindow::on_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                          gpointer self) {
  std::fprintf(stderr, "[Shell] the page's web process of window %s %s\n",
               static_cast<AppWindow*>(self)->label_.c_str(), termination_reason(reason));
  return FALSE;
}

void AppWindow::on_destroy(GtkWidget*, gpointer self) {
  auto* window = static_cast<AppWindow*>(self);
  // Cleared first, because the widgets are being destroyed and the destructor, open and
  // evaluate_script test these pointers.
  window->window_ = nullptr;
  window->view_ = nullptr;
  if (window->channel_) window->channel_->close();
  // Runs last, so the hook sees the window already marked gone while the AppWindow itself is still
  // alive.
  if (window->hooks_.closed) window->hooks_.closed(*window);
}

}  // namespace morvel::framework
