// The yardstick of scripts/bench-startup: a bare WebKitGTK window loading a one-line page, with
// nothing of the shell. Once the page has loaded it prints one line to stdout,
//   bare-webview {"origin":..,"firstScript":..,"loaded":..}
// (the page's time origin in ms since the epoch, and its navigation timings from there), then
// stays open until it is sent SIGTERM.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <stdio.h>
#include <webkit2/webkit2.h>

static const char PAGE[] = "data:text/html,<!doctype html><title>Bare</title><p>Ready</p><script>document.body.dataset.ran = '1'</script>";

static const char TIMINGS[] =
    "(() => { const nav = performance.getEntriesByType('navigation')[0];"
    " return JSON.stringify({ origin: performance.timeOrigin,"
    " firstScript: nav.domContentLoadedEventStart, loaded: nav.loadEventEnd }); })()";

static void on_timings(GObject* view, GAsyncResult* result, gpointer user_data) {
  (void)user_data;
  GError* error = NULL;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (!value) {
    fprintf(stderr, "bare-webview: %s\n", error->message);
    g_error_free(error);
    return;
  }
  char* text = jsc_value_to_string(value);
  printf("bare-webview %s\n", text);
  fflush(stdout);
  g_free(text);
  g_object_unref(value);
}

// loadEventEnd is only set once the load event's handlers have returned: ask a moment later.
static gboolean ask_timings(gpointer view) {
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), TIMINGS, -1, NULL, NULL, NULL, on_timings, NULL);
  return G_SOURCE_REMOVE;
}

static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer user_data) {
  (void)user_data;
  if (event == WEBKIT_LOAD_FINISHED) g_timeout_add(100, ask_timings, view);
}

static gboolean on_terminate(gpointer user_data) {
  (void)user_data;
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Bare WebKitGTK");
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  g_unix_signal_add(SIGTERM, on_terminate, NULL);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), PAGE);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
