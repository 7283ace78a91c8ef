// The SQL commands against other processes on the same file: a writer holding the lock, and
// a process killed in the middle of a batch.
#include "commands/sql_commands.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "scoped_data_home.h"

namespace morvel {
namespace {

using nlohmann::json;

const AppHandle kApp{"com.morvel.pos.desktop"};

class SqlProcessTest : public ::testing::Test {
 protected:
  std::filesystem::path database_file() const {
    return home_.app_folder(kApp.identifier) / "morvelpos.sqlite3";
  }
  json rows(const std::string& sql) {
    const json answer = json::parse(sqlite_query(kApp, sql, std::nullopt));
    EXPECT_EQ(answer.value("success", false), true) << answer.dump();
    return answer.value("rows", json::array());
  }

  testing::ScopedDataHome home_;
};

// A child process that runs `sql` (opening a transaction) and holds the locks it took until
// the parent closes the pipe; the parent learns through a second pipe that they are held.
class LockHolder {
 public:
  LockHolder(const std::filesystem::path& file, const char* sql) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      ::alarm(60);  // never outlive a broken test
      sqlite3* db = nullptr;
      const bool locked =
          sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
          sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
      const char byte = locked ? '1' : '0';
      if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
      char ignored = 0;
      while (::read(release[0], &ignored, 1) > 0) {
      }
      ::_exit(0);  // the transaction dies with the process, uncommitted
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 0;
    locked_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1 && byte == '1';
    ::close(ready[0]);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  ~LockHolder() {
    if (release_ >= 0) ::close(release_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  bool locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

constexpr const char* kHoldWrite = "BEGIN IMMEDIATE; INSERT INTO t(a) VALUES ('held')";
constexpr const char* kHoldRead = "BEGIN; SELECT count(*) FROM t";

TEST_F(SqlProcessTest, WaitsForAnotherProcessThenAnswersDatabaseIsLocked) {
  ASSERT_EQ(sqlite_exec(kApp, "CREATE TABLE t(a)", std::nullopt), R"({"rowsAffected":0,"success":true})");
  struct Case {
    const char* label;
    const char* held;
    std::string (*call)();
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"exec against a writer", kHoldWrite,
       [] { return sqlite_exec(kApp, "INSERT INTO t(a) VALUES ('mine')", std::nullopt); },
       R"({"error":"sqliteExec failed: database is locked","success":false})"},
      {"batch against a writer", kHoldWrite,
       [] { return sqlite_batch_exec(kApp, R"j([["INSERT INTO t(a) VALUES ('mine')"]])j"); },
       R"({"error":"sqliteBatchExec failed: database is locked","success":false})"},
      // The batch's own write goes through; its COMMIT waits for the reader and fails, and
      // the transaction is rolled back.
      {"batch commit against a reader", kHoldRead,
       [] { return sqlite_batch_exec(kApp, R"j([["INSERT INTO t(a) VALUES ('mine')"]])j"); },
       R"({"error":"Failed to commit transaction: database is locked","success":false})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string answer;
    std::chrono::duration<double> waited{};
    {
      LockHolder holder(database_file(), c.held);
      ASSERT_TRUE(holder.locked());
      const auto start = std::chrono::steady_clock::now();
      answer = c.call();
      waited = std::chrono::steady_clock::now() - start;
    }
    std::printf("[ INFO     ] %s waited %.2f s for the lock\n", c.label, waited.count());
    EXPECT_EQ(answer, c.answer);
  }
  // Neither the holder's uncommitted row nor the refused ones are in the file.
  EXPECT_EQ(rows("SELECT count(*) AS n FROM t"), json::parse(R"([{"n":0}])"));
  EXPECT_EQ(sqlite_exec(kApp, "INSERT INTO t(a) VALUES ('after')", std::nullopt),
            R"({"rowsAffected":1,"success":true})");
}

TEST_F(SqlProcessTest, AProcessKilledInsideABatchLeavesTheFileAsBefore) {
  ASSERT_EQ(sqlite_batch_exec(kApp, R"j([["CREATE TABLE big(x)"],
      ["INSERT INTO big VALUES (1), (2), (3)"]])j"),
            R"({"success":true,"totalRowsAffected":3})");
  const json before = rows("SELECT x FROM big ORDER BY rowid");
  const auto size_before = std::filesystem::file_size(database_file());

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(60);
    // Writes far more than the page cache holds, so changed pages reach the file itself
    // before the batch could commit.
    sqlite_batch_exec(kApp, R"j([["INSERT INTO big VALUES (4)"],
        ["WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 200000) INSERT INTO big SELECT randomblob(1000) FROM n"]])j");
    ::_exit(0);
  }
  // Kill the writer once the batch has grown the file by at least 1 MiB.
  const auto grown = size_before + 1024 * 1024;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::error_code error;
  while (std::filesystem::file_size(database_file(), error) < grown &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the batch ended before it was killed";
  ::kill(child, SIGKILL);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_GE(std::filesystem::file_size(database_file()), grown);
  ASSERT_TRUE(std::filesystem::exists(database_file().string() + "-journal"))
      << "the killed batch must leave its rollback journal";

  // The next call rolls the interrupted batch back from the journal.
  EXPECT_EQ(rows("SELECT x FROM big ORDER BY rowid"), before);
  EXPECT_EQ(rows("PRAGMA integrity_check"), json::parse(R"([{"integrity_check":"ok"}])"));
  EXPECT_EQ(std::filesystem::file_size(database_file()), size_before);
  EXPECT_FALSE(std::filesystem::exists(database_file().string() + "-journal"));
}

}  // namespace
}  // namespace morvel
