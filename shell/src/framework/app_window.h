// One window of the settings: a GTK window holding a WebKit web view with its command
// channel, showing the start page of the embedded files.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/shell_settings.h"
#include "framework/application.h"
#include "framework/command_channel.h"

namespace morvel::framework {

class AppWindow final : public WebView {
 public:
  struct Hooks {
    CommandHandler commands;
    PageLoadHook page_load;
    std::function<void(AppWindow&)> closed;  // after the window is gone
  };

  AppWindow(const WindowSettings& window, const RgbaImage& icon, WebKitWebContext* context,
            bool controlled_by_automation, Hooks hooks);
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;
  ~AppWindow() override;

  const std::string& label() const override { return label_; }
  void evaluate_script(std::string script) override;

  // Loads the start page and shows the window as the settings say.
  void open();
  // Null once the window has been destroyed.
  WebKitWebView* web_view() const { return view_; }
  GtkWindow* gtk_window() const { return window_; }

 private:
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void on_destroy(GtkWidget* widget, gpointer self);
  static gboolean on_process_terminated(WebKitWebView* view,
                                        WebKitWebProcessTerminationReason reason, gpointer self);

  std::string label_;
  std::string start_url_;
  WindowSettings settings_;
  Hooks hooks_;
  GtkWindow* window_ = nullptr;     // owned by GTK's list of toplevels until destroyed
  WebKitWebView* view_ = nullptr;   // child of window_
  std::unique_ptr<CommandChannel> channel_;
  bool committed_ = false;  // a document of ours has replaced the view's initial empty one
};

}  // namespace morvel::framework
