// What the page pays per SQL call, through the dispatcher as the page's calls arrive: one
// INSERT, a read of 1,000 rows, and a batch of 1,000 INSERTs in one transaction. Every call
// opens and closes the database file, as in the program.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "commands/dispatcher.h"
#include "commands/sql_commands.h"

namespace {

using nlohmann::json;

const morvel::AppHandle kApp{"com.morvel.pos.desktop"};

// Runs one call through the dispatcher and returns its answer text.
std::string dispatch(const char* name, json args) {
  // The answer is whatever the reply sink set before invoke_handler returned; it stays empty if no
  // reply came by then.
  std::string answer;
  morvel::CommandCall call;
  call.name = name;
  call.args = std::move(args);
  call.reply = [&answer](morvel::CommandReply reply) { answer = std::move(reply.text); };
  morvel::invoke_handler(kApp, std::move(call));
  return answer;
}

bool succeeded(const std::string& answer) {
  // Parsing without exceptions: text that is not JSON gives a discarded value, which is not an
  // object, so it counts as failure, as does a missing "success".
  const json parsed = json::parse(answer, nullptr, false);
  return parsed.is_object() && parsed.value("success", false);
}

void require(benchmark::State& state, const std::string& answer) {
  // A failed call skips the benchmark and reports the answer text as its reason.
  if (!succeeded(answer)) state.SkipWithError(answer.c_str());
}

void reset_table() {
  // Called directly, not through the dispatcher, with their answers ignored, so each benchmark
  // starts from an empty table.
  morvel::sqlite_exec(kApp, "DROP TABLE IF EXISTS bench", std::nullopt);
  morvel::sqlite_exec(kApp,
                      "CREATE TABLE bench(id TEXT PRIMARY KEY, name TEXT, price REAL, stock INTEGER, "
                      "data TEXT)",
                      std::nullopt);
}

// OR REPLACE lets a repeated id overwrite its row instead of failing on the primary key.
const char* kInsert = "INSERT OR REPLACE INTO bench(id, name, price, stock, data) VALUES (?, ?, ?, ?, ?)";

// Five values in column order; for i = 3 they are "id-3", "Product 3", 12503.5, 3 and the fixed
// JSON text.
json row_params(int i) {
  return json::array({"id-" + std::to_string(i), "Product " + std::to_string(i), 12500.5 + i, i,
                      R"({"variants":[{"sku":"A","price":1000}],"tags":["x","y"]})"});
}

void BM_ExecInsert(benchmark::State& state) {
  reset_table();
  int i = 0;
  for (auto _ : state) {
    // paramsJson carries the parameters as JSON text, not as an array; i grows so each insert gets
    // a new id.
    require(state, dispatch("sqlite_exec", {{"sql", kInsert}, {"paramsJson", row_params(i++).dump()}}));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExecInsert)->Unit(benchmark::kMillisecond);

void BM_Query1000Rows(benchmark::State& state) {
  reset_table();
  json statements = json::array();
  for (int i = 0; i < 1000; ++i) statements.push_back(json::array({kInsert, row_params(i)}));
  // The seed rows go in outside the timed loop, straight through sqlite_batch_exec.
  morvel::sqlite_batch_exec(kApp, statements.dump());
  for (auto _ : state) {
    const std::string answer = dispatch("sqlite_query", {{"sql", "SELECT * FROM bench"}});
    require(state, answer);
    benchmark::DoNotOptimize(answer.data());
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Query1000Rows)->Unit(benchmark::kMillisecond);

void BM_Batch1000Inserts(benchmark::State& state) {
  reset_table();
  int next = 0;
  for (auto _ : state) {
    // Building and dumping the 1,000 statements is left out of the timing; only the dispatched
    // call is measured.
    state.PauseTiming();
    json statements = json::array();
    for (int i = 0; i < 1000; ++i) {
      // next keeps counting across iterations, so every batch adds 1,000 new rows and the table
      // grows as the run goes on.
      statements.push_back({{"sql", kInsert}, {"params", row_params(next++)}});
    }
    const std::string text = statements.dump();
    state.ResumeTiming();
    require(state, dispatch("sqlite_batch_exec", {{"statementsJson", text}}));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Batch1000Inserts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A private data folder, so that the benchmark never touches the user's database.
  std::string root = (std::filesystem::temp_directory_path() / "morvel-sql-bench-XXXXXX").string();
  if (::mkdtemp(root.data()) == nullptr) return 1;
  ::setenv("XDG_DATA_HOME", root.c_str(), 1);
  std::printf("database folder: %s (the engine's defaults: rollback journal, synchronous FULL)\n",
              root.c_str());

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Command tasks are shut down after the last benchmark and before the folder is removed.
  morvel::shutdown_command_tasks();

  std::error_code ignored;
  // The error_code form of remove_all reports failure instead of throwing, and the exit code stays
  // 0 either way.
  std::filesystem::remove_all(root, ignored);
  return 0;
}
