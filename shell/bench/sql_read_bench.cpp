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
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

const morvel::AppHandle kApp{"com.morvel.pos.desktop"};
constexpr int kColumns = 50;
constexpr const char* kRead = "SELECT * FROM wide";

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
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
    create += (c ? ", c" : "c") + std::to_string(c);
    insert += c ? ", ?" : "?";
  }
  bool ok = sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* statement = nullptr;
  ok = ok && sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &statement, nullptr) == SQLITE_OK;
  for (int r = 0; ok && r < rows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const int at = c + 1;
      const std::string tag = std::to_string(r) + "-" + std::to_string(c);
      switch (c % 5) {
        case 0: sqlite3_bind_int64(statement, at, static_cast<sqlite3_int64>(r) * 1000003 + c); break;
        case 1: sqlite3_bind_double(statement, at, 12500.5 + r * 0.25 + c); break;
        case 2: {
          const std::string text = (r % 7 == 0 ? "Caf\xC3\xA9 \"Senja\" " : "Product ") + tag;
          sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
          break;
        }
        case 3: {
          const std::string text = R"({"items":[{"sku":"SKU-)" + tag + R"(","qty":2,"price":15000}],"note":""})";
          sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
          break;
        }
        default:
          if (r % 3 == 0) {
            sqlite3_bind_null(statement, at);
          } else {
            sqlite3_bind_int64(statement, at, r % 2);
          }
      }
    }
    ok = sqlite3_step(statement) == SQLITE_DONE && sqlite3_reset(statement) == SQLITE_OK;
  }
  sqlite3_finalize(statement);
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// Wall time of `sqlite3 -json FILE SQL` with its output thrown away; negative when it failed.
double time_tool(const std::filesystem::path& file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string path = file.string();
  char* argv[] = {const_cast<char*>("sqlite3"), const_cast<char*>("-json"),
                  const_cast<char*>(path.c_str()), const_cast<char*>(kRead), nullptr};
  const auto start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double elapsed = ms_since(start);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

std::string query_through_dispatcher() {
  std::string answer;
  morvel::CommandCall call;
  call.name = "sqlite_query";
  call.args = {{"sql", kRead}};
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
    std::string buffer;
    std::size_t head_end = std::string::npos;
    while ((head_end = buffer.find("\r\n\r\n")) == std::string::npos) {
      if (!fill(buffer)) return {};
    }
    const std::size_t field = buffer.find("Content-Length: ");
    if (field == std::string::npos || field > head_end) return {};
    const std::size_t length = std::stoul(buffer.substr(field + 16, 20));
    buffer.reserve(head_end + 4 + length);
    while (buffer.size() < head_end + 4 + length) {
      if (!fill(buffer)) return {};
    }
    return buffer.substr(head_end + 4, length);
  }

 private:
  bool fill(std::string& buffer) {
    const std::size_t before = buffer.size();
    buffer.resize(before + (1 << 20));
    const ssize_t got = ::recv(fd_.get(), buffer.data() + before, 1 << 20, 0);
    buffer.resize(before + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    return got > 0;
  }

  morvel::devhost::UniqueFd fd_;
  bool connected_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  const char* rounds_text = std::getenv("BENCH_ROUNDS");
  const int rounds = std::max(1, rounds_text ? std::atoi(rounds_text) : 3);

  std::string root = (std::filesystem::temp_directory_path() / "morvel-sql-read-XXXXXX").string();
  if (::mkdtemp(root.data()) == nullptr) return 1;
  ::setenv("XDG_DATA_HOME", root.c_str(), 1);
  const std::filesystem::path file =
      std::filesystem::path(root) / kApp.identifier / morvel::sql::kDatabaseFileName;

  // The command creates the folder and the file as the program does; the rows go in directly.
  morvel::sqlite_exec(kApp, "SELECT 1 WHERE 0", std::nullopt);
  if (!fill(file, rows)) {
    std::fprintf(stderr, "could not fill %s\n", file.c_str());
    return 1;
  }
  std::printf("%d rows x %d columns, %.1f MB file, %d rounds (medians)\n", rows, kColumns,
              static_cast<double>(std::filesystem::file_size(file)) / 1e6, rounds);

  morvel::devhost::DevhostService service({"token", kApp, {}, "", morvel::invoke_handler});
  std::string error;
  auto server = morvel::devhost::LoopbackServer::start(
      0, [&](const morvel::devhost::HttpRequest& r) { return service.handle(r); }, {}, &error);
  if (!server) {
    std::fprintf(stderr, "dev host: %s\n", error.c_str());
    return 1;
  }
  service.set_port(server->port());
  DevhostClient client(server->port());

  std::vector<double> tool_ms, query_ms, devhost_ms;
  std::size_t answer_bytes = 0, devhost_bytes = 0;
  bool answers_ok = true;
  for (int round = 0; round < rounds; ++round) {
    tool_ms.push_back(time_tool(file));

    auto start = Clock::now();
    std::string answer = query_through_dispatcher();
    query_ms.push_back(ms_since(start));
    answer_bytes = answer.size();
    if (round == 0) {
      const json parsed = json::parse(answer, nullptr, false);
      answers_ok = parsed.is_object() && parsed.value("success", false) &&
                   parsed["rows"].size() == static_cast<std::size_t>(rows);
    }
    answer = {};

    start = Clock::now();
    const std::string body = client.post_query();
    devhost_ms.push_back(ms_since(start));
    devhost_bytes = body.size();
    if (round == 0) {
      const json parsed = json::parse(body, nullptr, false);
      answers_ok = answers_ok && parsed.is_object() && parsed.value("ok", false) &&
                   parsed["value"].get<std::string>().size() == answer_bytes;
    }
  }
  server->stop();
  service.stop();
  morvel::shutdown_command_tasks();

  const double tool = median(tool_ms);
  const double query = median(query_ms);
  const double devhost = median(devhost_ms);
  if (tool < 0) std::printf("the sqlite3 tool did not run\n");
  std::printf("sqlite3 -json (same rows, same file)   %8.0f ms\n", tool);
  std::printf("sqlite_query through the dispatcher     %8.0f ms   %.2f x the tool   answer %.1f MB\n",
              query, query / tool, static_cast<double>(answer_bytes) / 1e6);
  std::printf("dev host POST round trip                %8.0f ms   %.2f x the tool   body %.1f MB\n",
              devhost, devhost / tool, static_cast<double>(devhost_bytes) / 1e6);
  if (!answers_ok) std::printf("the answers were not the expected rows\n");

  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return answers_ok && tool >= 0 ? 0 : 1;
}
