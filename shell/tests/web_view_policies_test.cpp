// The web view policies in a real WebKitGTK web view (a private Xvfb when there is no
// display): our own page on the morvel scheme, with the bridge script evaluated in it as the
// shell does, asks for new windows, downloads, the print dialog and the camera.
#include "framework/web_view_policies.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_display.h"

namespace morvel::framework {
namespace {

// The shell's own page, served by serve_page through the scheme registered in SetUp.
constexpr const char* kOwnPage = "morvel://localhost/index.html";
// Its only link opens a foreign map URL in a new window; the link-click case uses it.
constexpr const char* kPageHtml =
    "<!doctype html><html><head><title>t</title></head><body><a id=link target=_blank "
    "href=\"https://maps.example/?q=-6.2,106.8\">map</a></body></html>";

// Reads the whole file as bytes; a missing file gives an empty string.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Serves the one test page at morvel://localhost/, secure like the shell's own scheme.
void serve_page(WebKitURISchemeRequest* request, gpointer) {
  const std::string body = kPageHtml;
  // The stream gets its own copy, freed with g_free, because `body` is gone once this function
  // returns.
  GInputStream* stream = g_memory_input_stream_new_from_data(g_strdup(body.c_str()),
                                                             static_cast<gssize>(body.size()), g_free);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(body.size()), "text/html");
  g_object_unref(stream);
}

// Each test gets a fresh ephemeral context, web view and window. The counters and `opened_` record
// what reached the test's own signal handlers and hooks.
class WebViewPolicies : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    // A failure is stored rather than thrown, so each test then fails in SetUp with the reason.
    display_ok_ = morvel::test::ensure_display(why);
    if (!display_ok_) {
      display_problem_ = why;
      return;
    }
    // Called only once a display exists.
    gtk_init(nullptr, nullptr);
  }

  void SetUp() override {
    ASSERT_TRUE(display_ok_) << display_problem_;
    std::string pattern = (std::filesystem::temp_directory_path() / "morvel-policies-XXXXXX").string();
    // mkdtemp replaces the X characters in place; the Downloads folder under it is not created
    // here.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    downloads_ = std::filesystem::path(pattern) / "Downloads";

    // An ephemeral context keeps no stored data from one test to the next.
    context_ = webkit_web_context_new_ephemeral();
    webkit_web_context_register_uri_scheme(context_, "morvel", serve_page, nullptr, nullptr);
    // Marking the scheme secure makes its pages secure contexts, which camera access through
    // getUserMedia requires.
    webkit_security_manager_register_uri_scheme_as_secure(
        webkit_web_context_get_security_manager(context_), "morvel");

    WebKitSettings* settings = webkit_settings_new();
    // WebKit's own stand-in camera and microphone: the test machine has neither.
    webkit_settings_set_enable_mock_capture_devices(settings, TRUE);
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                         "settings", settings, nullptr));
    g_object_unref(settings);
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window_), 800, 600);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show_all(window_);

    WebViewPolicyHooks hooks;
    // URIs the policies hand to the desktop are recorded here instead of being opened.
    hooks.open_external = [this](const std::string& uri) { opened_.push_back(uri); };
    // Downloads go to this test's own temporary folder.
    hooks.download_folder = [this] { return downloads_; };
    install_web_view_policies(view_, hooks);

    // Connected after the policies: reached only when they let the signal through.
    g_signal_connect(view_, "print", G_CALLBACK(+[](WebKitWebView*, WebKitPrintOperation*, gpointer self) -> gboolean {
                       static_cast<WebViewPolicies*>(self)->print_requests_++;
                       return TRUE;  // no real dialog in a test
                     }), this);
    // Counts each download and gives it handlers of its own, so a test can wait until it finishes
    // or fails.
    g_signal_connect(webkit_web_view_get_context(view_), "download-started",
                     G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer self) {
                       auto* test = static_cast<WebViewPolicies*>(self);
                       test->downloads_started_++;
                       g_signal_connect(download, "finished", G_CALLBACK(+[](WebKitDownload*, gpointer t) {
                                          static_cast<WebViewPolicies*>(t)->downloads_ended_++;
                                        }), test);
                       g_signal_connect(download, "failed", G_CALLBACK(+[](WebKitDownload*, GError*, gpointer t) {
                                          static_cast<WebViewPolicies*>(t)->downloads_failed_++;
                                        }), test);
                     }), this);
  }

  void TearDown() override {
    // Destroying the window also destroys the view inside it.
    if (window_ != nullptr) gtk_widget_destroy(window_);
    if (context_ != nullptr) {
      // Handlers that carry `this` are removed before the unref, so none of them can call into a
      // fixture that no longer exists.
      g_signal_handlers_disconnect_by_data(context_, this);
      g_object_unref(context_);
    }
    // Removes the whole mkdtemp folder, not just Downloads.
    std::filesystem::remove_all(downloads_.parent_path());
  }

  // Runs the main loop until `done` or the time-out; false on time-out.
  static bool run_until(const std::function<bool()>& done, int timeout_ms = 30000) {
    // Checks `done` before each round; each round runs at most one pending event without blocking,
    // then sleeps one millisecond. If `done` never turns true, the default gives up after 30
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      g_main_context_iteration(nullptr, FALSE);
      g_usleep(1000);
    }
    return true;
  }

  bool load(const std::string& uri) {
    webkit_web_view_load_uri(view_, uri.c_str());
    return wait_for_load();
  }

  bool load_foreign_page() {
    webkit_web_view_load_html(view_, kPageHtml, "https://shop.example/");
    return wait_for_load();
  }

  bool wait_for_load() {
    bool finished = false;
    // Connected after the load has started; load events are handled only while run_until iterates
    // the loop, so FINISHED is still caught.
    const gulong id = g_signal_connect(view_, "load-changed",
                                       G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer flag) {
                                         // Only the FINISHED event ends the wait; the earlier
                                         // stages are ignored.
                                         if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(flag) = true;
                                       }), &finished);
    const bool ok = run_until([&] { return finished; });
    // Disconnected before returning, because the handler writes to the local `finished`.
    g_signal_handler_disconnect(view_, id);
    return ok;
  }

  // Evaluates the bridge script in the current page, as the shell's page-load hook does.
  bool add_bridge() {
    const std::string bridge = read_file(MORVEL_BRIDGE_JS);
    // Fails when the bridge file is empty or the evaluation answers no text.
    return !bridge.empty() && !run_js(bridge + "; typeof window.AndroidBridge").empty();
  }

  // Runs `body` as an async function in the page and answers its result as text (the
  // rejection as "rejected: " + message).
  std::string run_js(const std::string& body) {
    struct Outcome {
      bool done = false;
      std::string text;
    } outcome;
    // Wrapping the body in an async arrow lets it use await and return. Its value passes through
    // String, and a throw becomes text such as "rejected: NotAllowedError: " followed by the
    // message.
    const std::string wrapped =
        "try { return String(await (async () => { " + body + " })()); } "
        "catch (e) { return 'rejected: ' + (e && e.name ? e.name + ': ' : '') + (e && e.message ? e.message : e); }";
    // The wrapped text is run as a function body, so its `return` gives the result.
    webkit_web_view_call_async_javascript_function(
        view_, wrapped.c_str(), static_cast<gssize>(wrapped.size()), nullptr, nullptr, nullptr,
        nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          auto* out = static_cast<Outcome*>(data);
          GError* error = nullptr;
          JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
              WEBKIT_WEB_VIEW(source), result, &error);
          if (value != nullptr) {
            char* text = jsc_value_to_string(value);
            out->text = text != nullptr ? text : "";
            g_free(text);
            g_object_unref(value);
          } else {
            // A failure to run the script at all, as opposed to a rejection inside it.
            out->text = std::string("error: ") + (error != nullptr ? error->message : "?");
            if (error != nullptr) g_error_free(error);
          }
          out->done = true;
        },
        &outcome);
    if (!run_until([&] { return outcome.done; })) return "timed out";
    return outcome.text;
  }

  std::vector<std::string> download_names() {
    std::vector<std::string> names;
    // A missing folder means nothing was saved.
    if (!std::filesystem::exists(downloads_)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(downloads_)) {
      names.push_back(entry.path().filename().string());
    }
    // Sorted, so the expected list does not depend on the order of the directory.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Shared by all tests of the suite and set once in SetUpTestSuite.
  static inline bool display_ok_ = false;
  static inline std::string display_problem_;

  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  WebKitWebContext* context_ = nullptr;
  std::filesystem::path downloads_;
  std::vector<std::string> opened_;
  // Counters raised by the signal handlers connected in SetUp.
  int print_requests_ = 0;
  int downloads_started_ = 0;
  int downloads_ended_ = 0;
  int downloads_failed_ = 0;
};

// Each script runs in the own page with the bridge loaded. The expected URI must be the only one
// handed to open_external, or nothing may be handed over when the target is blocked.
TEST_F(WebViewPolicies, NewWindowsOpenOutsideTheProgram) {
  ASSERT_TRUE(load(kOwnPage));
  ASSERT_TRUE(add_bridge());
  struct Case {
    std::string script;
    std::string opened;  // empty: nothing handed to the desktop
  };
  const std::vector<Case> cases = {
      {"AndroidBridge.openExternalUrl('whatsapp://send?phone=628123&text=Struk%20%231')",
       "whatsapp://send?phone=628123&text=Struk%20%231"},
      {"AndroidBridge.openUrl('https://wa.me/628123?text=Halo')", "https://wa.me/628123?text=Halo"},
      {"AndroidBridge.openExternalUrl('mailto:owner@example.com?subject=Struk')",
       "mailto:owner@example.com?subject=Struk"},
      // Outside a click, as the page's delayed WhatsApp web link is.
      {"await new Promise((r) => setTimeout(r, 50)); window.open('https://wa.me/1', '_blank')",
       "https://wa.me/1"},
      {"document.getElementById('link').click()", "https://maps.example/?q=-6.2,106.8"},
      {"window.open('file:///etc/passwd', '_blank')", ""},
      {"window.open('morvel://localhost/other.html', '_blank')", ""},
  };
  for (const Case& c : cases) {
    // Cleared so that each case sees only its own opens.
    opened_.clear();
    run_js(c.script);
    // A blocked case waits 500 ms, giving a wrongful open time to show up; an allowed case waits
    // up to 5 seconds for its URI.
    run_until([&] { return !opened_.empty(); }, c.opened.empty() ? 500 : 5000);
    if (c.opened.empty()) {
      // `opened_.front()` is evaluated only when the expectation fails, and then `opened_` is not
      // empty.
      EXPECT_TRUE(opened_.empty()) << c.script << " opened " << opened_.front();
    } else {
      EXPECT_EQ(opened_, std::vector<std::string>{c.opened}) << c.script;
    }
  }
  // None of the cases navigated the view away from its own page.
  EXPECT_STREQ(webkit_web_view_get_uri(view_), kOwnPage);
}

TEST_F(WebViewPolicies, SharedFilesAreSavedUnderNewNamesInTheDownloadFolder) {
  ASSERT_TRUE(load(kOwnPage));
  ASSERT_TRUE(add_bridge());
  // Created beforehand with a file of the shared name, so the shares must not overwrite it.
  std::filesystem::create_directories(downloads_);
  std::ofstream(downloads_ / "laporan.csv") << "kept";

  // "a,b\r\n1,2" in base64.
  run_js("AndroidBridge.shareFile('laporan.csv', 'text/csv', 'YSxiDQoxLDI=')");
  // Each share is waited out before the next one starts, so the numbered names follow the order of
  // the calls.
  ASSERT_TRUE(run_until([&] { return downloads_ended_ + downloads_failed_ == 1; }));
  run_js("AndroidBridge.shareFile('laporan.csv', 'text/csv', 'YSxiDQoxLDI=')");
  ASSERT_TRUE(run_until([&] { return downloads_ended_ + downloads_failed_ == 2; }));
  // A share with no file name must still be saved, under a generic name.
  run_js("AndroidBridge.shareFile(undefined, 'application/pdf', 'JVBERi0xLjQ=')");
  ASSERT_TRUE(run_until([&] { return downloads_ended_ + downloads_failed_ == 3; }));

  EXPECT_EQ(downloads_failed_, 0);
  // A space sorts before a dot, so "laporan (1).csv" comes before "laporan.csv".
  EXPECT_EQ(download_names(), (std::vector<std::string>{"download.bin", "laporan (1).csv",
                                                        "laporan (2).csv", "laporan.csv"}));
  // The file that already existed keeps its content.
  EXPECT_EQ(read_file(downloads_ / "laporan.csv"), "kept");
  EXPECT_EQ(read_file(downloads_ / "laporan (1).csv"), "a,b\r\n1,2");
  EXPECT_EQ(read_file(downloads_ / "download.bin"), "%PDF-1.4");
}

TEST_F(WebViewPolicies, ExportPdfReachesThePrintDialog) {
  ASSERT_TRUE(load(kOwnPage));
  ASSERT_TRUE(add_bridge());
  run_js("AndroidBridge.exportPdf()");
  // Counts only if the print signal gets past the policies to the handler connected in SetUp.
  EXPECT_TRUE(run_until([&] { return print_requests_ == 1; }));
}

TEST_F(WebViewPolicies, OurPagesGetTheCameraAndNothingElse) {
  // No bridge here: the page itself asks for the devices.
  ASSERT_TRUE(load(kOwnPage));
  const std::string camera =
      "const s = await navigator.mediaDevices.getUserMedia({ video: true });"
      "const n = s.getVideoTracks().length; s.getTracks().forEach((t) => t.stop()); return 'video ' + n;";
  // Uses the mock capture devices enabled in SetUp; the tracks are stopped so the device is
  // released.
  EXPECT_EQ(run_js(camera), "video 1");
  const std::string microphone =
      run_js("await navigator.mediaDevices.getUserMedia({ audio: true }); return 'audio'");
  EXPECT_TRUE(microphone.starts_with("rejected: NotAllowedError")) << microphone;
  // A request for notification permission is answered "denied".
  EXPECT_EQ(run_js("const r = await Notification.requestPermission(); return r"), "denied");

  // The same camera request must be refused when it comes from a page of a foreign origin.
  ASSERT_TRUE(load_foreign_page());
  // The second run, in the streamed message, happens only on failure, to show the text.
  EXPECT_TRUE(run_js(camera).starts_with("rejected: NotAllowedError")) << run_js(camera);
}

TEST_F(WebViewPolicies, TheBridgeScannerStartsTheCameraAndReportsAMissingDetector) {
  ASSERT_TRUE(load(kOwnPage));
  ASSERT_TRUE(add_bridge());
  // A view with a native BarcodeDetector returns early and fails the comparison, because this test
  // covers the path where the detector is missing.
  const std::string result = run_js(
      "if ('BarcodeDetector' in window) return 'has BarcodeDetector';"
      "const seen = new Promise((resolve) => { window.onBarcodeScanned = resolve; });"
      "AndroidBridge.openBarcodeScanner();"
      "const overlay = !!document.querySelector('body > div video');"
      "const answer = await seen;"
      "return JSON.stringify({ overlay, answer, left: !!document.querySelector('video') });");
  // Right after the scanner opens, an overlay with a video must be present. The failure must then
  // arrive through onBarcodeScanned, and no video may remain afterwards.
  EXPECT_EQ(result,
            "{\"overlay\":true,\"answer\":{\"success\":false,\"error\":\"Error: BarcodeDetector tidak "
            "tersedia di WebView2 ini\"},\"left\":false}");
}

}  // namespace
}  // namespace morvel::framework
