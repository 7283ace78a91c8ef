// How long printing takes: native_print of a 2 KB text receipt and of a 576-dot-wide PNG
// receipt through a CUPS raw queue (a private cupsd in front of a local TCP "printer"), and
// the PNG to ESC/POS conversion on its own.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

#include "commands/escpos_raster.h"
#include "commands/print_commands.h"
#include "support/cups_server.h"
#include "support/png_fixture.h"
#include "support/tcp_recorder.h"

namespace {

using namespace morvel;

// Standard base64 with '=' padding: each group packs up to three bytes into a 24-bit chunk and
// emits four 6-bit indexes; a last group of one byte gives two symbols then "==", and one of two
// bytes gives three symbols then "=".
std::string base64_of(const std::vector<std::uint8_t>& bytes) {
  const char* symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t chunk = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) chunk |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
    out += symbols[(chunk >> 18) & 63];
    out += symbols[(chunk >> 12) & 63];
    out += i + 1 < bytes.size() ? symbols[(chunk >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? symbols[chunk & 63] : '=';
  }
  return out;
}

// A receipt-like image: 576 dots wide, text-like rows of black on white.
std::vector<std::uint8_t> receipt_png(std::uint32_t height) {
  test::TestImage image = test::solid_image(576, height, {255, 255, 255, 255});
  for (std::uint32_t y = 0; y < height; ++y) {
    // Rows with y % 32 from 24 to 31 stay white, so every 32 rows hold 24 rows of marks and an
    // 8-row gap, like lines of text.
    if (y % 32 >= 24) continue;
    for (std::uint32_t x = 16; x < 560; ++x) {
      // About 5 of every 11 positions along a row turn black; for example x = 16, y = 0 gives 112
      // % 11 = 2, which is black, while the margins x < 16 and x >= 560 stay white.
      if (((x * 7 + y * 3) % 11) < 5) image.pixels[static_cast<std::size_t>(y) * 576 + x] = {0, 0, 0, 255};
    }
  }
  return test::encode_png(image, test::PngKind::rgba8);
}

std::string text_receipt() {
  std::string text = "\x1b@\x1b" "a\x01MORVEL CAFE\nJl. Merdeka 10\n\x1b" "a\x00";
  while (text.size() < 2000) text += "Kopi Susu Gula Aren   2 x 18.000   36.000\n";
  text.resize(2000);
  return text + "\n\n\n\x1dV\x00";
}

struct Queue {
  test::CupsServer server;
  test::TcpRecorder printer;
  Queue() { server.add_raw_queue("Bench", printer.port()); }
};

Queue& queue() {
  // Function-local static: the CUPS server and TCP recorder start on first use and are shared by
  // every print benchmark, with the queue "Bench" pointing at the recorder's port.
  static Queue instance;
  return instance;
}

void run_jobs(benchmark::State& state, const std::string& payload) {
  Queue& q = queue();
  // Connections closed before this run are counted first, so the delivered figure below covers
  // only this benchmark's jobs.
  std::size_t printed = q.printer.closed_connections().size();
  for (auto _ : state) {
    std::string answer = native_print(payload);
    // Any answer without a true success flag stops the benchmark, with that answer as the reason.
    if (answer.find("\"success\":true") == std::string::npos) {
      state.SkipWithError(answer.c_str());
      return;
    }
    benchmark::DoNotOptimize(answer);
  }
  // The printer side finishes later; count what arrived so the figure is not of lost jobs.
  q.printer.wait_for_closed(printed + state.iterations(), std::chrono::seconds(60));
  state.counters["jobs_delivered"] = static_cast<double>(q.printer.closed_connections().size() - printed);
}

void BM_NativePrintTextReceipt2KB(benchmark::State& state) {
  std::string payload = nlohmann::json{{"type", "raw"}, {"data", text_receipt()}, {"printer", "Bench"},
                                       {"interface", "usb"}}.dump();
  run_jobs(state, payload);
  // Counts the 2000 body bytes per job, not the trailer text_receipt adds.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2000);
}

void BM_NativePrintPngReceipt576(benchmark::State& state) {
  std::vector<std::uint8_t> png = receipt_png(static_cast<std::uint32_t>(state.range(0)));
  std::string payload = nlohmann::json{{"type", "base64"}, {"data", base64_of(png)}, {"printer", "Bench"},
                                       {"interface", "usb"}}.dump();
  run_jobs(state, payload);
  state.counters["png_bytes"] = static_cast<double>(png.size());
}

void BM_PngToEscposRaster576(benchmark::State& state) {
  std::vector<std::uint8_t> png = receipt_png(static_cast<std::uint32_t>(state.range(0)));
  std::size_t raster = 0;
  for (auto _ : state) {
    PrintResult<PrintBytes> result = png_to_escpos_raster(png);
    raster = result ? result.value().size() : 0;
    benchmark::DoNotOptimize(raster);
  }
  state.counters["raster_bytes"] = static_cast<double>(raster);
  // Pixels converted: at Arg(800) that is 576 x 800 = 460,800 per iteration.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 576 * state.range(0));
}

BENCHMARK(BM_NativePrintTextReceipt2KB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NativePrintPngReceipt576)->Arg(800)->Arg(2400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngToEscposRaster576)->Arg(800)->Arg(2400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
