// morvel-pos-devhost: the program over loopback HTTP for an ordinary browser and the
// whole-program tests. Same embedded files, same dispatcher as the window.
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/bridge_script.h"
#include "app/embedded_asset_table.h"
#include "commands/dispatcher.h"
#include "devhost_options.h"
#include "devhost_service.h"
#include "http_server.h"

int main(int argc, char** argv) {
  using namespace morvel;
  std::string error;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto options = devhost::parse_options(args, &error);
  if (!options) {
    std::fprintf(stderr, "morvel-pos-devhost: %s\n%s\n", error.c_str(), devhost::kUsage);
    return 2;
  }

  // Every thread started below inherits this mask; the main thread alone takes the signals.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  devhost::DevhostService service({options->token, AppHandle{"com.morvel.pos.desktop"},
                                   embedded_asset_table(), BRIDGE_SCRIPT, invoke_handler});
  auto server = devhost::LoopbackServer::start(
      options->port, [&service](const devhost::HttpRequest& request) { return service.handle(request); },
      devhost::ServerLimits{}, &error);
  if (!server) {
    std::fprintf(stderr, "morvel-pos-devhost: %s\n", error.c_str());
    return 1;
  }
  service.set_port(server->port());
  std::printf("listening on http://127.0.0.1:%u/\n", static_cast<unsigned>(server->port()));
  std::fflush(stdout);

  int signal_number = 0;
  sigwait(&stop_signals, &signal_number);

  // Order matters so that no answer is lost: queued main-thread calls, then the running
  // network commands, finish and hand their answers to the connections, which send them
  // and close. A client that does not read its answer holds the stop for the server's stop
  // grace at most.
  service.stop();
  shutdown_command_tasks();
  server->stop();
  return 0;
}
