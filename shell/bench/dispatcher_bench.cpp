// What one call costs on the shell's side of the channel: name lookup and argument reading,
// a fixed answer, a task command's hop to a worker and back, the device id read from its
// file, and a whole dev host round trip over loopback HTTP.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>

#include "commands/command_args.h"
#include "commands/dispatcher.h"
#include "commands/task_pool.h"
#include "devhost_service.h"
#include "http_server.h"

namespace {

using morvel::CommandCall;
using morvel::CommandReply;
using nlohmann::json;

const morvel::AppHandle kApp{"com.morvel.pos.desktop"};

// A throwaway data folder for the whole run.
struct DataHome {
  DataHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvel-bench-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
  }
  ~DataHome() { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};
DataHome g_home;

void dispatch_main(benchmark::State& state, const char* name, const json& args) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    CommandCall call{name, args, false, [&bytes](CommandReply reply) { bytes += reply.text.size(); }};
    benchmark::DoNotOptimize(morvel::invoke_handler(kApp, std::move(call)));
  }
  state.counters["answer_bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_FixedAnswer(benchmark::State& state) { dispatch_main(state, "bluetooth_get_state", json::object()); }
void BM_ArgumentRead(benchmark::State& state) {
  dispatch_main(state, "bluetooth_connect", {{"identifier", "00:11:22:33:44:55"}, {"extra", 1}});
}
void BM_Rejection(benchmark::State& state) { dispatch_main(state, "bluetooth_connect", json::object()); }
void BM_UnknownName(benchmark::State& state) { dispatch_main(state, "Bluetooth_get_state", json::object()); }
void BM_DeviceIdFromFile(benchmark::State& state) { dispatch_main(state, "get_device_id", json::object()); }
void BM_DeviceInfo(benchmark::State& state) { dispatch_main(state, "get_device_info", json::object()); }

void BM_PrintNetworkArguments(benchmark::State& state) {
  const json args = {{"address", "192.168.1.50"}, {"data", std::string(2048, 'x')}, {"port", 9100},
                     {"printType", "raw"}};
  for (auto _ : state) {
    CommandCall call{"print_network", args, false, {}};
    morvel::ArgumentReader reader(call);
    benchmark::DoNotOptimize(reader.required_text("address"));
    benchmark::DoNotOptimize(reader.required_text("data"));
    benchmark::DoNotOptimize(reader.optional_port("port"));
    benchmark::DoNotOptimize(reader.optional_text("printType"));
  }
}

// A task command answered from a worker: the hop there and back, with an argument rejected
// inside the task so that no network is touched.
void BM_TaskHop(benchmark::State& state) {
  for (auto _ : state) {
    std::promise<CommandReply> answered;
    auto future = answered.get_future();
    CommandCall call{"test_network_printer", json::object(), false,
                     [&answered](CommandReply reply) { answered.set_value(std::move(reply)); }};
    morvel::invoke_handler(kApp, std::move(call));
    benchmark::DoNotOptimize(future.get());
  }
}

// One POST /ipc/<command> on a kept-alive loopback connection through the dev host.
void BM_DevhostRoundTrip(benchmark::State& state) {
  morvel::devhost::DevhostService service({"token", kApp, {}, "", morvel::invoke_handler});
  std::string error;
  auto server = morvel::devhost::LoopbackServer::start(
      0, [&](const morvel::devhost::HttpRequest& r) { return service.handle(r); }, {}, &error);
  if (!server) {
    state.SkipWithError(error.c_str());
    return;
  }
  service.set_port(server->port());
  morvel::devhost::UniqueFd fd(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(server->port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
  const int yes = 1;
  ::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  const std::string body = R"({"identifier":"00:11:22:33:44:55"})";
  const std::string request = "POST /ipc/bluetooth_connect HTTP/1.1\r\nX-Devhost-Token: token\r\n"
                              "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  std::string buffer;
  char chunk[4096];
  for (auto _ : state) {
    ::send(fd.get(), request.data(), request.size(), MSG_NOSIGNAL);
    buffer.clear();
    // The answer ends with the closing brace of its JSON body.
    while (buffer.empty() || buffer.back() != '}') {
      const ssize_t got = ::recv(fd.get(), chunk, sizeof chunk, 0);
      if (got <= 0) {
        state.SkipWithError("connection closed");
        return;
      }
      buffer.append(chunk, static_cast<std::size_t>(got));
    }
  }
  server->stop();
  service.stop();
}

}  // namespace

BENCHMARK(BM_FixedAnswer);
BENCHMARK(BM_ArgumentRead);
BENCHMARK(BM_Rejection);
BENCHMARK(BM_UnknownName);
BENCHMARK(BM_PrintNetworkArguments);
BENCHMARK(BM_TaskHop);
BENCHMARK(BM_DeviceIdFromFile);
BENCHMARK(BM_DeviceInfo);
BENCHMARK(BM_DevhostRoundTrip)->UseRealTime();

BENCHMARK_MAIN();
