// What the dev host answers: the embedded web files (the start page with the invoke and
// bridge scripts added) and POST /ipc/<command> through the shell's own dispatcher.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "framework/embedded_assets.h"
#include "commands/app_handle.h"
#include "framework/command_call.h"
#include "http_message.h"
#include "main_lane.h"

namespace morvel::devhost {

// Where the start page loads the bridge script from.
inline constexpr std::string_view kBridgePath = "/__devhost/bridge.js";

struct DevhostConfig {
  std::string token;
  AppHandle app;
  std::span<const EmbeddedAsset> assets;
  std::string_view bridge_script;
  // The dispatcher; the tests may put their own behind the same channel.
  std::function<bool(const AppHandle&, CommandCall)> handler;
};

class DevhostService {
 public:
  explicit DevhostService(DevhostConfig config);

  // The port the host listens on: part of its own origin. Set once it is bound.
  void set_port(std::uint16_t port) { port_ = port; }

  // Answers one request; safe to call from several connection threads at once. Waits for a
  // command's answer (a network command may take its connect time-out).
  HttpResponse handle(const HttpRequest& request);

  // Lets the queued main-thread calls finish; later calls are refused.
  void stop() { lane_.stop(); }

 private:
  HttpResponse serve_file(const HttpRequest& request) const;
  HttpResponse serve_command(const HttpRequest& request, std::string_view encoded_name);
  bool origin_allowed(const HttpRequest& request) const;
  bool token_matches(const HttpRequest& request) const;
  CommandReply run_command(CommandCall call);

  DevhostConfig config_;
  std::string start_page_scripts_;
  std::atomic<std::uint16_t> port_{0};
  MainLane lane_;
};

// The start page with `scripts` put before its first script element (else before
// </head>, else in front).
std::string with_scripts_first(std::string_view html, std::string_view scripts);

}  // namespace morvel::devhost
