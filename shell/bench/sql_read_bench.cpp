// One wide read as the page does it at start: `SELECT *` of 100,000 rows x 50 columns through
// sqlite_query (the dispatcher, as the page's calls arrive), beside the sqlite3 tool writing
// the same rows of the same file as JSON (`sqlite3 -json`, to /dev/null), in the same run;
// then the same call as a dev host POST round trip over loopback HTTP.
//
//   sql_read_bench [ROWS]        (BENCH_ROUNDS rounds, default 3; medians are printed)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "commands/dispatcher.h"
#include "commands/sql_commands.h"
#include "commands/sql_database.h"
#include "devhost_service.h"
#include "http_server.h"

// The spawned sqlite3 gets this process's environment, including the XDG_DATA_HOME set in main.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

const morvel::AppHandle kApp{"com.morvel.pos.desktop"};
constexpr int kColumns = 50;
// The read every step runs: the dispatcher, the dev host and the sqlite3 tool alike.
constexpr const char* kRead = "SELECT * FROM wide";

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of this process (all its threads), in ms: on a loaded machine the wall time of
// one step depends on what else runs, its CPU time much less.
double process_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall and CPU time of one step.
struct Cost {
  double wall_ms = 0;
  double cpu_ms = 0;
};

template <typename Step>
Cost measure(Step&& step) {
  // CPU time is sampled before the wall clock starts and after it stops, so both figures cover the
  // same step, including work it hands to other threads of this process.
  const double cpu = process_cpu_ms();
  const auto start = Clock::now();
  step();
  return {ms_since(start), process_cpu_ms() - cpu};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // The middle element after sorting; for an even count it is the upper of the two middles, so {4,
  // 1, 3, 2} gives 3.
  return values[values.size() / 2];
}

// Columns in the mix of the shop's records: ids, counts, prices, names, JSON texts and
// gaps, with now and then a character that needs escaping or lies past ASCII.
bool fill(const std::filesystem::path& file, int rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return false;
  std::string create = "CREATE TABLE wide(";
  std::string insert = "INSERT INTO wide VALUES(";
  for (int c = 0; c < kColumns; ++c) {
    // Builds "CREATE TABLE wide(c0, c1, ..., c49" and fifty "?" placeholders, each closed with ")"
    // when used; the columns have no declared types.
    create += (c ? ", c" : "c") + std::to_string(c);
    insert += c ? ", ?" : "?";
  }
  // All rows go in inside one transaction; without BEGIN each insert would commit on its own.
  bool ok = sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* statement = nullptr;
  ok = ok && sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &statement, nullptr) == SQLITE_OK;
  for (int r = 0; ok && r < rows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // SQLite parameter indexes start at 1.
      const int at = c + 1;
      const std::string tag = std::to_string(r) + "-" + std::to_string(c);
      switch (c % 5) {
        // The column kind follows c % 5: an integer unique per cell (r = 2, c = 5 gives
        // 2,000,011), a price, a name, a JSON text, and a NULL-or-0/1 flag.
        case 0: sqlite3_bind_int64(statement, at, static_cast<sqlite3_int64>(r) * 1000003 + c); break;
        case 1: sqlite3_bind_double(statement, at, 12500.5 + r * 0.25 + c); break;
        case 2: {
          // Every seventh row's name holds quotes and a non-ASCII character, so the JSON writers
          // have escaping and UTF-8 to handle.
          const std::string text = (r % 7 == 0 ? "Caf\xC3\xA9 \"Senja\" " : "Product ") + tag;
          // SQLITE_TRANSIENT makes SQLite copy the text, since the string dies at the end of this
          // case.
          sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
          break;
        }
        case 3: {
          const std::string text = R"({"items":[{"sku":"SKU-)" + tag + R"(","qty":2,"price":15000}],"note":""})";
          sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
          break;
        }
        default:
          // Every third row leaves these columns NULL; the other rows hold 0 or 1 by row parity.
          if (r % 3 == 0) {
            sqlite3_bind_null(statement, at);
          } else {
            sqlite3_bind_int64(statement, at, r % 2);
          }
      }
    }
    // Reset readies the statement for the next row; any failure clears ok and ends the loop.
    ok = sqlite3_step(statement) == SQLITE_DONE && sqlite3_reset(statement) == SQLITE_OK;
  }
  sqlite3_finalize(statement);
  // COMMIT runs only if every row went in; otherwise closing the connection leaves the open
  // transaction uncommitted.
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// Wall and CPU time (user + system) of `sqlite3 -json FILE SQL` with its output thrown away;
// negative when it failed.
Cost time_tool(const std::filesystem::path& file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout goes to /dev/null, so its JSON writing is timed but never stored.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string path = file.string();
  char* argv[] = {const_cast<char*>("sqlite3"), const_cast<char*>("-json"),
                  const_cast<char*>(path.c_str()), const_cast<char*>(kRead), nullptr};
  // The wall clock starts before the spawn, so process start-up counts in the tool's time.
  const auto start = Clock::now();
  pid_t pid = 0;
  // posix_spawnp looks sqlite3 up on PATH; when it cannot start, both figures come back as -1.
  const int spawned = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {-1, -1};
  int status = 0;
  rusage usage{};
  // wait4 fills usage with the child's own user and system time, kept apart from this process's
  // CPU clock.
  wait4(pid, &status, 0, &usage);
  const double elapsed = ms_since(start);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  // A crash or a nonzero exit also reports -1 for both.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-1, -1};
  return {elapsed, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

std::string query_through_dispatcher() {
  std::string answer;
  morvel::CommandCall call;
  call.name = "sqlite_query";
  call.args = {{"sql", kRead}};
  // The answer is whatever the reply sink set before invoke_handler returned.
  call.reply = [&answer](morvel::CommandReply reply) { answer = std::move(reply.text); };
  morvel::invoke_handler(kApp, std::move(call));
  return answer;
}

// One kept-alive loopback connection to the dev host.
class DevhostClient {
 public:
  explicit DevhostClient(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect is remembered, and post_query then returns an empty string without sending.
    connected_ = ::connect(fd_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const int yes = 1;
    ::setsockopt(fd_.get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  }

  // The body of the answer to POST /ipc/sqlite_query; empty when the connection failed.
  std::string post_query() {
    const std::string body = json{{"sql", kRead}}.dump();
    const std::string request = "POST /ipc/sqlite_query HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "X-Devhost-Token: token\r\nContent-Type: application/json\r\n"
                                "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    if (!connected_ || ::send(fd_.get(), request.data(), request.size(), MSG_NOSIGNAL) < 0) return {};
    std::string head;
    std::size_t head_end = std::string::npos;
    char chunk[64 * 1024];
    // Reads until the blank line that ends the headers; the 64 KiB chunks may also bring the first
    // part of the body.
    while ((head_end = head.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t got = ::recv(fd_.get(), chunk, sizeof chunk, 0);
      if (got <= 0) return {};
      head.append(chunk, static_cast<std::size_t>(got));
    }
    const std::size_t field = head.find("Content-Length: ");
    // The field has to lie inside the head, not in body bytes read along with it; the match is
    // case-sensitive.
    if (field == std::string::npos || field > head_end) return {};
    // 16 is the length of "Content-Length: "; stoul reads the digits and stops at the CR after
    // them.
    const std::size_t length = std::stoul(head.substr(field + 16, 20));
    // The body goes straight into its place, as a browser's network stack would take it.
    std::string answer = head.substr(head_end + 4);
    std::size_t filled = answer.size();
    // The body bytes already read stay at the front, and recv fills the rest of the buffer in
    // place.
    answer.resize(length);
    while (filled < length) {
      const ssize_t got = ::recv(fd_.get(), answer.data() + filled, length - filled, 0);
      if (got <= 0) return {};
      filled += static_cast<std::size_t>(got);
    }
    return answer;
  }

 private:
  morvel::devhost::UniqueFd fd_;
  bool connected_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  // The first argument, if any, is the row count; otherwise 100,000.
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  const char* rounds_text = std::getenv("BENCH_ROUNDS");
  // BENCH_ROUNDS below 1, or not a number, still gives one round.
  const int rounds = std::max(1, rounds_text ? std::atoi(rounds_text) : 3);

  std::string root = (std::filesystem::temp_directory_path() / "morvel-sql-read-XXXXXX").string();
  if (::mkdtemp(root.data()) == nullptr) return 1;
  ::setenv("XDG_DATA_HOME", root.c_str(), 1);
  // Built from XDG_DATA_HOME, the app's identifier and the database file name; fill writes its
  // rows to this path.
  const std::filesystem::path file =
      std::filesystem::path(root) / kApp.identifier / morvel::sql::kDatabaseFileName;

  // The command creates the folder and the file as the program does; the rows go in directly.
  morvel::sqlite_exec(kApp, "SELECT 1 WHERE 0", std::nullopt);
  // fill opens that file with SQLite directly and adds the wide table; a failure ends the run with
  // exit code 1.
  if (!fill(file, rows)) {
    std::fprintf(stderr, "could not fill %s\n", file.c_str());
    return 1;
  }
  std::printf("%d rows x %d columns, %.1f MB file, %d rounds (medians)\n", rows, kColumns,
              static_cast<double>(std::filesystem::file_size(file)) / 1e6, rounds);

  // The token "token" here is the one DevhostClient sends; port 0 lets the server take any free
  // port.
  morvel::devhost::DevhostService service({"token", kApp, {}, "", morvel::invoke_handler});
  std::string error;
  auto server = morvel::devhost::LoopbackServer::start(
      0, [&](const morvel::devhost::HttpRequest& r) { return service.handle(r); }, {}, &error);
  if (!server) {
    std::fprintf(stderr, "dev host: %s\n", error.c_str());
    return 1;
  }
  // The service learns the taken port only now, and its origin check compares against it.
  service.set_port(server->port());
  DevhostClient client(server->port());

  std::vector<Cost> tool, query, devhost;
  std::size_t answer_bytes = 0, devhost_bytes = 0;
  bool answers_ok = true;
  for (int round = 0; round < rounds; ++round) {
    // Each round times the tool first, then the dispatcher, then the dev host.
    tool.push_back(time_tool(file));

    std::string answer;
    query.push_back(measure([&] { answer = query_through_dispatcher(); }));
    answer_bytes = answer.size();
    // Only the first round's answers are checked: a success with exactly `rows` rows.
    if (round == 0) {
      const json parsed = json::parse(answer, nullptr, false);
      answers_ok = parsed.is_object() && parsed.value("success", false) &&
                   parsed["rows"].size() == static_cast<std::size_t>(rows);
    }
    answer = {};

    std::string body;
    devhost.push_back(measure([&] { body = client.post_query(); }));
    devhost_bytes = body.size();
    if (round == 0) {
      const json parsed = json::parse(body, nullptr, false);
      // The dev host wraps the dispatcher's answer as a JSON string in "value", so once unescaped
      // it should be exactly as long as the dispatcher's answer.
      answers_ok = answers_ok && parsed.is_object() && parsed.value("ok", false) &&
                   parsed["value"].get<std::string>().size() == answer_bytes;
    }
  }
  server->stop();
  service.stop();
  // Command tasks are stopped after the server and the service, before the figures are printed.
  morvel::shutdown_command_tasks();

  const auto wall = [](const std::vector<Cost>& costs) {
    std::vector<double> values;
    for (const Cost& cost : costs) values.push_back(cost.wall_ms);
    return median(values);
  };
  const auto cpu = [](const std::vector<Cost>& costs) {
    std::vector<double> values;
    for (const Cost& cost : costs) values.push_back(cost.cpu_ms);
    return median(values);
  };
  // A negative median comes from the -1 failure figures of time_tool.
  const double tool_wall = wall(tool), tool_cpu = cpu(tool);
  if (tool_wall < 0) std::printf("the sqlite3 tool did not run\n");
  std::printf("%-40s %9s %9s %14s %14s\n", "", "wall ms", "CPU ms", "wall x tool", "CPU x tool");
  // The last two columns divide each step's medians by the tool's, so 2.00 means twice the tool's
  // time.
  const auto row = [&](const char* label, const std::vector<Cost>& costs, const char* note) {
    std::printf("%-40s %9.0f %9.0f %14.2f %14.2f   %s\n", label, wall(costs), cpu(costs),
                wall(costs) / tool_wall, cpu(costs) / tool_cpu, note);
  };
  const auto megabytes = [](const char* what, std::size_t bytes) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %.1f MB", what, static_cast<double>(bytes) / 1e6);
    return std::string(text);
  };
  const std::string answer_note = megabytes("answer", answer_bytes);
  const std::string body_note = megabytes("body", devhost_bytes);
  row("sqlite3 -json (same rows, same file)", tool, "");
  row("sqlite_query through the dispatcher", query, answer_note.c_str());
  row("dev host POST round trip", devhost, body_note.c_str());
  if (!answers_ok) std::printf("the answers were not the expected rows\n");

  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  // Exit 0 only when the checked answers matched and the tool's median was not a failure.
  return answers_ok && tool_wall >= 0 ? 0 : 1;
}
