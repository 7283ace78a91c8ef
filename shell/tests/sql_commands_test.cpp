// The SQL commands against a real database file in a temporary data folder: every answer
// text, the binding table, row conversion, batches and their transaction.
#include "commands/sql_commands.h"

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/dispatcher.h"
#include "scoped_data_home.h"

namespace morvel {
namespace {

using nlohmann::json;

// The app handle whose identifier names the folder, under the data home, that holds the database
// file.
const AppHandle kApp{"com.morvel.pos.desktop"};

// Each test drives the SQL commands through kApp against the data home that home_ provides.
class SqlCommandsTest : public ::testing::Test {
 protected:
  std::filesystem::path database_file() const {
    return home_.app_folder(kApp.identifier) / "morvelpos.sqlite3";
  }
  // The optional params are the parameter list as JSON text; nullopt counts as no values, which
  // the failure table answers as "Got 0".
  std::string exec(const std::string& sql, std::optional<std::string> params = std::nullopt) {
    return sqlite_exec(kApp, sql, params);
  }
  std::string query(const std::string& sql, std::optional<std::string> params = std::nullopt) {
    return sqlite_query(kApp, sql, params);
  }
  // The rows of a query that must succeed.
  json rows(const std::string& sql, std::optional<std::string> params = std::nullopt) {
    const json answer = json::parse(query(sql, std::move(params)));
    EXPECT_EQ(answer.value("success", false), true) << answer.dump();
    return answer.value("rows", json::array());
  }
  // a and b have no declared types, so each bound value keeps its storage class; id INTEGER
  // PRIMARY KEY takes its value from the rowid.
  void create_table() {
    ASSERT_EQ(exec("CREATE TABLE t(id INTEGER PRIMARY KEY, a, b)"),
              R"({"rowsAffected":0,"success":true})");
  }
  // Counts through sqlite_query, so the count also passes through the answer writer.
  std::int64_t count_rows() { return rows("SELECT count(*) AS n FROM t")[0]["n"].get<std::int64_t>(); }

  testing::ScopedDataHome home_;
};

// In the batch tests, sql holds the statements JSON; answer is the exact text expected, compared
// byte for byte.
struct AnswerCase {
  const char* label;
  std::string sql;
  std::optional<std::string> params;
  std::string answer;
};

// Absent, empty and blank params all count as no values. For two needed values both three and five
// given answer "Got 3". ?3 needs 3, the highest number used. Offset 25 is where WHERE starts after
// the 25 characters of "INSERT INTO t VALUES (1) ", and offset 13 is the NUL after the 13
// characters of "DELETE FROM t".
TEST_F(SqlCommandsTest, ExecAnswersByTheFailureTable) {
  create_table();
  const std::string wrong_count = R"({"error":"sqliteExec failed: Wrong number of parameters passed to query. )";
  const std::vector<AnswerCase> cases = {
      {"params absent", "INSERT INTO t(a) VALUES (?)", std::nullopt,
       wrong_count + R"(Got 0, needed 1","success":false})"},
      {"params empty", "INSERT INTO t(a) VALUES (?)", "", wrong_count + R"(Got 0, needed 1","success":false})"},
      {"params blank", "INSERT INTO t(a) VALUES (?)", " \n\t ",
       wrong_count + R"(Got 0, needed 1","success":false})"},
      {"three for two", "INSERT INTO t(a, b) VALUES (?, ?)", "[1,2,3]",
       wrong_count + R"(Got 3, needed 2","success":false})"},
      {"five for two counts to three", "INSERT INTO t(a, b) VALUES (?, ?)", "[1,2,3,4,5]",
       wrong_count + R"(Got 3, needed 2","success":false})"},
      {"one for two", "INSERT INTO t(a, b) VALUES (?, ?)", "[1]",
       wrong_count + R"(Got 1, needed 2","success":false})"},
      {"numbered parameter", "INSERT INTO t(a) VALUES (?3)", "[1]",
       wrong_count + R"(Got 1, needed 3","success":false})"},
      {"an object", "INSERT INTO t(a) VALUES (?)", R"({"a":1})",
       R"({"error":"paramsJson must be a JSON array","success":false})"},
      {"trailing text", "INSERT INTO t(a) VALUES (?)", "[1] x",
       R"({"error":"Invalid params JSON: trailing characters after the JSON value at line 1 column 5","success":false})"},
      {"select with a row", "SELECT 1", std::nullopt,
       R"({"error":"sqliteExec failed: Execute returned results - did you mean to call query?","success":false})"},
      {"select without a row", "SELECT 1 WHERE 0", std::nullopt, R"({"rowsAffected":0,"success":true})"},
      {"no such table", "INSERT INTO missing VALUES (1)", std::nullopt,
       R"({"error":"sqliteExec failed: no such table: missing","success":false})"},
      {"syntax error at a known place", "INSERT INTO t VALUES (1) WHERE", std::nullopt,
       R"({"error":"sqliteExec failed: near \"WHERE\": syntax error in INSERT INTO t VALUES (1) WHERE at offset 25","success":false})"},
      {"constraint", "INSERT INTO t(id) VALUES (1), (1)", std::nullopt,
       R"({"error":"sqliteExec failed: UNIQUE constraint failed: t.id","success":false})"},
      {"insert two rows", "INSERT INTO t(a) VALUES (?), (?)", R"(["x", null])",
       R"({"rowsAffected":2,"success":true})"},
      {"text without a statement", "  -- nothing here\n", std::nullopt,
       R"({"rowsAffected":0,"success":true})"},
      // The engine would stop reading at the NUL and delete every row.
      {"NUL inside the statement", std::string("DELETE FROM t\0 WHERE id = 0", 27), std::nullopt,
       R"({"error":"sqliteExec failed: the SQL text holds a NUL character at offset 13","success":false})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(exec(c.sql, c.params), c.answer);
  }
  // Only "insert two rows" may leave its 2 rows; the constraint case, whose first row on its own
  // was valid, leaves none, since a failing statement keeps none of its rows.
  EXPECT_EQ(count_rows(), 2) << "only the successful insert may leave rows";
}

// Each answer counts only the rows changed by its own statement: the DELETE reports all 3 rows,
// not the 2 the UPDATE touched.
TEST_F(SqlCommandsTest, ExecReportsTheChangeCountOfItsStatement) {
  create_table();
  ASSERT_EQ(exec("INSERT INTO t(a) VALUES (1), (2), (3)"), R"({"rowsAffected":3,"success":true})");
  EXPECT_EQ(exec("UPDATE t SET b = 'x' WHERE a >= ?", "[2]"), R"({"rowsAffected":2,"success":true})");
  EXPECT_EQ(exec("DELETE FROM t"), R"({"rowsAffected":3,"success":true})");
  // A fresh connection per call: a statement that changes nothing reports 0.
  EXPECT_EQ(exec("CREATE TABLE u(x)"), R"({"rowsAffected":0,"success":true})");
}

// Each call has a connection of its own, so total_changes() counts across them: a page that
// reads a table in several calls tells by it whether a write landed in between.
TEST_F(SqlCommandsTest, TotalChangesCountsTheRowsChangedByEveryCall) {
  create_table();
  // Reads total_changes() through sqlite_query, which opens a connection of its own.
  const auto total = [this] { return rows("SELECT total_changes() AS n")[0]["n"].get<std::int64_t>(); };
  const std::int64_t start = total();
  EXPECT_EQ(total(), start) << "a read changes nothing";

  // A write action with the number of rows it is expected to add to total_changes().
  struct Write {
    const char* label;
    std::function<std::string()> run;
    std::int64_t rows;
  };
  const std::vector<Write> writes = {
      {"insert of three rows", [this] { return exec("INSERT INTO t(a) VALUES (1), (2), (3)"); }, 3},
      {"update of two", [this] { return exec("UPDATE t SET b = 'x' WHERE a >= 2"); }, 2},
      {"replace of one (a delete and an insert count once)",
       [this] { return exec("INSERT OR REPLACE INTO t(id, a) VALUES (1, 9)"); }, 1},
      {"a batch emptying and refilling the table",
       [] { return sqlite_batch_exec(kApp, R"j([["DELETE FROM t"], ["INSERT INTO t(a) VALUES (4), (5)"]])j"); }, 5},
      {"an update that matches nothing", [this] { return exec("UPDATE t SET b = 'y' WHERE a = 100"); }, 0},
      {"a table created", [this] { return exec("CREATE TABLE u(x)"); }, 0},
  };
  // A running sum: start + 3 + 2 + 1 + 5 + 0 + 0 = start + 11 after the last write.
  std::int64_t expected = start;
  for (const auto& write : writes) {
    SCOPED_TRACE(write.label);
    ASSERT_NE(write.run().find(R"("success":true)"), std::string::npos);
    expected += write.rows;
    EXPECT_EQ(total(), expected);
  }
  // Within one call the count goes on from what the earlier calls changed.
  EXPECT_EQ(sqlite_batch_exec(kApp, R"j([["INSERT INTO u(x) SELECT total_changes()"]])j"),
            R"({"success":true,"totalRowsAffected":1})");
  // The inserted value equals the running total, so the INSERT's own row was not yet counted when
  // total_changes() was evaluated.
  EXPECT_EQ(rows("SELECT x FROM u")[0]["x"].get<std::int64_t>(), expected);
}

// The statements after the first semicolon are not run, neither by exec nor by query.
TEST_F(SqlCommandsTest, OnlyTheFirstStatementOfATextRuns) {
  create_table();
  EXPECT_EQ(exec("INSERT INTO t(a) VALUES (1); INSERT INTO t(a) VALUES (2); DROP TABLE t"),
            R"({"rowsAffected":1,"success":true})");
  EXPECT_EQ(query("SELECT a FROM t; DROP TABLE t"), R"({"rows":[{"a":1}],"success":true})");
  // One row and a table that is still there show that neither text's DROP TABLE ran.
  EXPECT_EQ(count_rows(), 1);
}

struct BindCase {
  const char* element;
  const char* type;   // typeof() of the bound value
  json value;         // the value as it reads back
};

TEST_F(SqlCommandsTest, BindsEachJsonElementByTheTable) {
  const std::vector<BindCase> cases = {
      {"null", "null", nullptr},
      {"true", "integer", 1},
      {"false", "integer", 0},
      {"2.5", "real", 2.5},
      {"9223372036854775807", "integer", INT64_C(9223372036854775807)},
      {"9223372036854775808", "real", 9223372036854775808.0},
      {"-9223372036854775808", "integer", INT64_MIN},
      {"1e2", "real", 100.0},
      {"\"caf\\u00e9\"", "text", "caf\xC3\xA9"},
      {R"({"b":1,"a":2})", "text", R"({"a":2,"b":1})"},
      {R"([1,{"b":null,"a":[]}])", "text", R"([1,{"a":[],"b":null}])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    // ?1 appears twice but binds the one element once, so typeof and the value read the same
    // binding.
    const json got = rows("SELECT typeof(?1) AS type, ?1 AS value", std::string("[") + c.element + "]");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["type"], c.type);
    EXPECT_EQ(got[0]["value"], c.value);
  }
}

struct StoredNumberCase {
  std::string element;
  const char* type;  // typeof() of the stored value
  json value;        // the value as sqlite_query reads it back
  int infinite;      // 1: +infinity, -1: -infinity, 0: neither
};

// Numbers that no double holds bind as the nearest double (infinity or zero) through every
// command that takes parameters, and are stored as such; ordinary numbers keep their binding.
TEST_F(SqlCommandsTest, BindsNumbersBeyondTheDoubleRangeAsTheNearestDouble) {
  create_table();
  // "1" followed by 399 zeros is 10^399, far above the largest double (about 1.8e308), so it binds
  // as +infinity.
  const std::string digits400 = "1" + std::string(399, '0');
  // Infinities read back as null, so the infinite column tells their signs apart.
  // 18446744073709551615 and 18446744073709551616 lie above the int64 range and become reals. In
  // "[1e400]" the infinity sits inside an array, which binds as the text "[null]".
  const std::vector<StoredNumberCase> cases = {
      {"1e400", "real", nullptr, 1},
      {"-1e400", "real", nullptr, -1},
      {"1.5E+309", "real", nullptr, 1},
      {digits400, "real", nullptr, 1},
      {"-" + digits400, "real", nullptr, -1},
      {"1e-400", "real", 0.0, 0},
      {"18446744073709551615", "real", 18446744073709551615.0, 0},
      {"18446744073709551616", "real", 18446744073709551616.0, 0},
      {"1.7976931348623157e308", "real", 1.7976931348623157e308, 0},
      {"[1e400]", "text", "[null]", 0},
      {"7", "integer", 7, 0},
      {"-3", "integer", -3, 0},
      {"9223372036854775807", "integer", INT64_C(9223372036854775807), 0},
      {"2.5", "real", 2.5, 0},
      {"1e2", "real", 100.0, 0},
  };
  // 9e999 is +infinity in SQL, so (a = 9e999) - (a = -9e999) yields 1 - 0 = 1 for +infinity, 0 - 1
  // = -1 for -infinity, and 0 otherwise.
  const std::string read_back =
      "SELECT typeof(a) AS type, a AS value, (a = 9e999) - (a = -9e999) AS infinite FROM t "
      "WHERE id = ?";
  // An ASSERT inside the lambda returns only from the lambda; the loop goes on to the next check.
  const auto check = [&](const json& got, const StoredNumberCase& c) {
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["type"], c.type);
    EXPECT_EQ(got[0]["value"], c.value);
    EXPECT_EQ(got[0]["infinite"], c.infinite);
  };

  // sqlite_exec; then the same values through a batch, in both statement forms.
  std::string statements = "[";
  // Case i is written with id i + 1 through exec and with id i + 1001 through the batch; even i
  // use the object form and odd i the array form, so both forms carry numbers beyond the double
  // range.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string id = std::to_string(i + 1);
    const std::string batch_id = std::to_string(i + 1001);
    SCOPED_TRACE(cases[i].element);
    EXPECT_EQ(exec("INSERT INTO t(id, a) VALUES (?, ?)", "[" + id + "," + cases[i].element + "]"),
              R"({"rowsAffected":1,"success":true})");
    if (i > 0) statements += ",";
    statements += i % 2 == 0
        ? R"j({"sql":"INSERT INTO t(id, a) VALUES (?, ?)","params":[)j" + batch_id + "," + cases[i].element + "]}"
        : R"j(["INSERT INTO t(id, a) VALUES (?, ?)",[)j" + batch_id + "," + cases[i].element + "]]";
  }
  statements += "]";
  // Each of the 15 batch inserts changes one row, so the total equals cases.size().
  ASSERT_EQ(sqlite_batch_exec(kApp, statements),
            R"({"success":true,"totalRowsAffected":)" + std::to_string(cases.size()) + "}");

  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].element);
    check(rows(read_back, "[" + std::to_string(i + 1) + "]"), cases[i]);
    check(rows(read_back, "[" + std::to_string(i + 1001) + "]"), cases[i]);
    // sqlite_query binds its own parameters by the same rule.
    check(rows("SELECT typeof(?1) AS type, ?1 AS value, (?1 = 9e999) - (?1 = -9e999) AS infinite",
               "[" + cases[i].element + "]"),
          cases[i]);
  }
}

// The int64 maximum comes back as an integer, and the object comes back as sorted-key text escaped
// inside a JSON string.
TEST_F(SqlCommandsTest, WrittenValuesReadBackThroughTheFile) {
  create_table();
  ASSERT_EQ(exec("INSERT INTO t(a, b) VALUES (?, ?)", R"([9223372036854775807, {"b":1,"a":2}])"),
            R"({"rowsAffected":1,"success":true})");
  EXPECT_EQ(query("SELECT a, b, typeof(a) AS ta FROM t"),
            R"({"rows":[{"a":9223372036854775807,"b":"{\"a\":2,\"b\":1}","ta":"integer"}],"success":true})");
}

// Keys are written in byte order, so "B" (0x42) comes before "a" and "b". Infinities become null.
// Blobs become base64, so x'61' gives "YQ==" and x'' gives "". Invalid UTF-8 is replaced rather
// than failing the answer. CAST(2 AS REAL) is written as 2.0. An expression with no alias, such as
// 2, is keyed by its text.
TEST_F(SqlCommandsTest, QueryConvertsRowsByStorageClass) {
  const std::vector<AnswerCase> cases = {
      {"duplicate alias keeps the later", "SELECT 1 AS x, 2 AS x", std::nullopt,
       R"({"rows":[{"x":2}],"success":true})"},
      {"keys in byte order", "SELECT 1 AS b, 2 AS a, 3 AS B", std::nullopt,
       R"({"rows":[{"B":3,"a":2,"b":1}],"success":true})"},
      {"infinity", "SELECT 9e999 AS inf, -9e999 AS neg", std::nullopt,
       R"({"rows":[{"inf":null,"neg":null}],"success":true})"},
      {"integer above 2^53 exact", "SELECT 9007199254740993 AS big, -9223372036854775808 AS min",
       std::nullopt, R"({"rows":[{"big":9007199254740993,"min":-9223372036854775808}],"success":true})"},
      {"blob base64", "SELECT x'00FF10' AS three, x'61' AS one, x'6162' AS two, x'' AS empty",
       std::nullopt, R"({"rows":[{"empty":"","one":"YQ==","three":"AP8Q","two":"YWI="}],"success":true})"},
      {"invalid UTF-8", "SELECT CAST(x'ff61e282' AS TEXT) AS t", std::nullopt,
       "{\"rows\":[{\"t\":\"\xEF\xBF\xBD" "a\xEF\xBF\xBD\"}],\"success\":true}"},
      {"storage class, not declared type", "SELECT CAST(2 AS REAL) AS r, NULL AS n, '3' AS s, 0.5 AS h",
       std::nullopt, R"({"rows":[{"h":0.5,"n":null,"r":2.0,"s":"3"}],"success":true})"},
      {"text unescaped, controls escaped", "SELECT ? AS s", R"(["é\"\\\n\u0001/"])",
       "{\"rows\":[{\"s\":\"\xC3\xA9\\\"\\\\\\n\\u0001/\"}],\"success\":true}"},
      {"column names", "SELECT 1 AS \"caf\xC3\xA9\", 2", std::nullopt,
       "{\"rows\":[{\"2\":2,\"caf\xC3\xA9\":1}],\"success\":true}"},
      {"rows in result order", "SELECT value AS v FROM (SELECT 3 AS value UNION ALL SELECT 1 UNION ALL SELECT 2)",
       std::nullopt, R"({"rows":[{"v":3},{"v":1},{"v":2}],"success":true})"},
      {"no rows", "SELECT 1 AS x WHERE 0", std::nullopt, R"({"rows":[],"success":true})"},
      {"text without a statement", "", std::nullopt, R"({"rows":[],"success":true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(query(c.sql, c.params), c.answer);
  }
}

// The error prefix names the stage: prepare, execute for binding errors, and iterate for step
// errors. Offset 7 is where "nope" starts after "SELECT ", and offset 13 is the NUL after the 13
// characters of "SELECT 1 AS a".
TEST_F(SqlCommandsTest, QueryAnswersByTheFailureTable) {
  create_table();
  const std::vector<AnswerCase> cases = {
      {"prepare", "SELECT * FROM nope", std::nullopt,
       R"({"error":"sqliteQuery prepare failed: no such table: nope","success":false})"},
      {"prepare at a known place", "SELECT nope FROM t", std::nullopt,
       R"({"error":"sqliteQuery prepare failed: no such column: nope in SELECT nope FROM t at offset 7","success":false})"},
      {"bind count", "SELECT ? AS a", std::nullopt,
       R"({"error":"sqliteQuery execute failed: Wrong number of parameters passed to query. Got 0, needed 1","success":false})"},
      {"too many values", "SELECT ? AS a", "[1,2]",
       R"({"error":"sqliteQuery execute failed: Wrong number of parameters passed to query. Got 2, needed 1","success":false})"},
      {"params not JSON", "SELECT ? AS a", "[1",
       R"({"error":"Invalid params JSON: unexpected end of input while reading an array at line 1 column 3","success":false})"},
      {"params not an array", "SELECT ? AS a", "null",
       R"({"error":"paramsJson must be a JSON array","success":false})"},
      // The first row reads; the second fails while stepping, and no row is answered.
      {"step error discards rows", "SELECT abs(x) AS v FROM (SELECT 1 AS x UNION ALL SELECT -9223372036854775808)",
       std::nullopt, R"({"error":"sqliteQuery iterate failed: integer overflow","success":false})"},
      {"NUL inside the statement", std::string("SELECT 1 AS a\0 WHERE 0", 22), std::nullopt,
       R"({"error":"sqliteQuery prepare failed: the SQL text holds a NUL character at offset 13","success":false})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(query(c.sql, c.params), c.answer);
  }
}

// The cases share one file, so rows accumulate. Inside the batch's single connection the CREATE
// reports the change count left by the INSERT before it, so that case totals 1 + 1 = 2. The final
// check expects a 5 only once, because only the first statement of that text ran.
TEST_F(SqlCommandsTest, BatchRunsInOneTransaction) {
  create_table();
  const std::vector<AnswerCase> cases = {
      {"empty list", "[]", std::nullopt, R"({"success":true,"totalRowsAffected":0})"},
      {"insert then create table totals 2",
       R"j([["INSERT INTO t(a) VALUES (1)"], {"sql":"CREATE TABLE u(x)"}])j", std::nullopt,
       R"({"success":true,"totalRowsAffected":2})"},
      {"object form", R"j([{"sql":"INSERT INTO t(a) VALUES (2)"}])j", std::nullopt,
       R"({"success":true,"totalRowsAffected":1})"},
      {"array form", R"j([["INSERT INTO t(a) VALUES (2)"]])j", std::nullopt,
       R"({"success":true,"totalRowsAffected":1})"},
      {"parameters in both forms",
       R"j([["INSERT INTO t(a, b) VALUES (?, ?)", [3, "x"]], {"params":[4], "sql":"INSERT INTO t(a) VALUES (?)"}])j",
       std::nullopt, R"({"success":true,"totalRowsAffected":2})"},
      {"only the first statement of a text", R"j([["INSERT INTO t(a) VALUES (5); INSERT INTO t(a) VALUES (5)"]])j",
       std::nullopt, R"({"success":true,"totalRowsAffected":1})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(sqlite_batch_exec(kApp, c.sql), c.answer);
  }
  EXPECT_EQ(rows("SELECT a, b FROM t ORDER BY id"),
            json::parse(R"([{"a":1,"b":null},{"a":2,"b":null},{"a":2,"b":null},{"a":3,"b":"x"},{"a":4,"b":null},{"a":5,"b":null}])"));
}

// After each case, only the "before" row and no table u may remain.
TEST_F(SqlCommandsTest, AFailingBatchLeavesNoTrace) {
  create_table();
  ASSERT_EQ(exec("INSERT INTO t(a) VALUES ('before')"), R"({"rowsAffected":1,"success":true})");
  const std::vector<AnswerCase> cases = {
      {"second statement fails",
       R"j([["INSERT INTO t(a) VALUES (1)"], ["CREATE TABLE u(x)"], ["INSERT INTO missing VALUES (1)"]])j",
       std::nullopt, R"({"error":"sqliteBatchExec failed: no such table: missing","success":false})"},
      {"a statement returns a row", R"j([["INSERT INTO t(a) VALUES (1)"], ["SELECT 1"]])j", std::nullopt,
       R"({"error":"sqliteBatchExec failed: Execute returned results - did you mean to call query?","success":false})"},
      {"wrong parameter count", R"j([["INSERT INTO t(a) VALUES (1)"], ["INSERT INTO t(a) VALUES (?)", [1, 2]]])j",
       std::nullopt,
       R"({"error":"sqliteBatchExec failed: Wrong number of parameters passed to query. Got 2, needed 1","success":false})"},
      {"constraint", R"j([["INSERT INTO t(id) VALUES (50)"], ["INSERT INTO t(id) VALUES (50)"]])j", std::nullopt,
       R"({"error":"sqliteBatchExec failed: UNIQUE constraint failed: t.id","success":false})"},
      {"syntax error", R"j([["INSERT INTO t(a) VALUES (1)"], ["INSERT INTO"]])j", std::nullopt,
       R"({"error":"sqliteBatchExec failed: incomplete input","success":false})"},
      {"statement ending the transaction early", R"j([["INSERT INTO t(a) VALUES (1)"], ["ROLLBACK"], ["COMMIT"]])j",
       std::nullopt, R"({"error":"sqliteBatchExec failed: cannot commit - no transaction is active","success":false})"},
      {"NUL inside a statement", R"j([["INSERT INTO t(a) VALUES (1)"], ["DELETE FROM t\u0000 WHERE a = 1"]])j",
       std::nullopt,
       R"({"error":"sqliteBatchExec failed: the SQL text holds a NUL character at offset 13","success":false})"},
      {"repeated sql key", R"j([{"sql":"INSERT INTO t(a) VALUES (1)","sql":"DROP TABLE t"}])j", std::nullopt,
       R"({"error":"Invalid statements JSON: duplicate field `sql` in a statement at line 1 column 39","success":false})"},
      {"empty statement array", R"j([["INSERT INTO t(a) VALUES (1)"], []])j", std::nullopt,
       R"({"error":"Invalid statements JSON: a statement array must hold the SQL text and optionally the parameter array, found 0 elements at line 1 column 35","success":false})"},
      {"object without sql", R"([{"params":[]}])", std::nullopt,
       R"({"error":"Invalid statements JSON: missing field `sql` in a statement at line 1 column 2","success":false})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(sqlite_batch_exec(kApp, c.sql), c.answer);
    EXPECT_EQ(rows("SELECT a FROM t"), json::parse(R"([{"a":"before"}])"));
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE name = 'u'"), json::array());
    // No transaction was left behind: the file takes a write at once.
    EXPECT_EQ(exec("UPDATE t SET b = NULL"), R"({"rowsAffected":1,"success":true})");
  }
}

// The answers are taken while the initializer list is built; the folder check at the end shows
// that every command rejects bad parameter or statement JSON before it creates the data folder.
TEST_F(SqlCommandsTest, MalformedListsNeverTouchTheFile) {
  struct Call {
    const char* label;
    std::string answer;
    std::string expected;
  };
  const std::vector<Call> calls = {
      {"exec", exec("CREATE TABLE t(a)", "{}"), R"({"error":"paramsJson must be a JSON array","success":false})"},
      {"query", query("SELECT 1", "[1"),
       R"({"error":"Invalid params JSON: unexpected end of input while reading an array at line 1 column 3","success":false})"},
      {"batch", sqlite_batch_exec(kApp, R"j([["CREATE TABLE t(a)"], [1]])j"),
       R"({"error":"Invalid statements JSON: a statement array must begin with the SQL text, found a number at line 1 column 25","success":false})"},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.answer, c.expected);
  }
  EXPECT_FALSE(std::filesystem::exists(home_.app_folder(kApp.identifier)));
}

TEST_F(SqlCommandsTest, CreatesTheDataFolderWithItsParents) {
  // Neither a nor b exists yet; the exec must create both levels and the app folder below them.
  const std::filesystem::path nested = home_.root() / "a" / "b";
  ::setenv("XDG_DATA_HOME", nested.c_str(), 1);
  EXPECT_EQ(exec("CREATE TABLE t(a)"), R"({"rowsAffected":0,"success":true})");
  EXPECT_TRUE(std::filesystem::is_regular_file(nested / kApp.identifier / "morvelpos.sqlite3"));
}

// A plain file as the data home makes folder creation fail with the system's "Not a directory"
// message, even for a batch with an empty list.
TEST_F(SqlCommandsTest, AnswersFolderAndOpenFailures) {
  // The data home is a plain file: the folder cannot be created.
  const std::filesystem::path file_home = home_.root() / "plain-file";
  std::ofstream(file_home) << "x";
  ::setenv("XDG_DATA_HOME", file_home.c_str(), 1);
  EXPECT_EQ(exec("SELECT 1 WHERE 0"),
            R"({"error":"Failed to create app data dir: Not a directory","success":false})");
  EXPECT_EQ(sqlite_batch_exec(kApp, "[]"),
            R"({"error":"Failed to create app data dir: Not a directory","success":false})");

  // The database's name is taken by a folder: the engine cannot open it.
  ::setenv("XDG_DATA_HOME", home_.root().c_str(), 1);
  // A folder where the database file belongs lets the data folder resolve but makes the engine's
  // open fail.
  std::filesystem::create_directories(database_file());
  EXPECT_EQ(query("SELECT 1"),
            R"({"error":"Failed to open sqlite DB: unable to open database file","success":false})");
}

// HOME is restored before any assertion, so the tests after this one still see it.
TEST_F(SqlCommandsTest, AnswersAnUnresolvableDataFolder) {
  const char* home = ::getenv("HOME");
  const std::optional<std::string> saved_home = home ? std::optional<std::string>(home) : std::nullopt;
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  const std::string answer = exec("SELECT 1 WHERE 0");
  if (saved_home) ::setenv("HOME", saved_home->c_str(), 1);
  EXPECT_EQ(answer,
            R"({"error":"Failed to resolve app data dir: neither XDG_DATA_HOME nor HOME names a folder","success":false})");
}

// The page's argument keys reach the commands through the dispatcher, and operation failures
// resolve (with a FailureReply) rather than reject.
TEST_F(SqlCommandsTest, AnswersThroughTheDispatcherWithThePagesKeys) {
  struct Case {
    const char* name;
    json args;
    std::string answer;
  };
  // The cases run in order against one file: create, insert 7, read it back, count with a JSON
  // null paramsJson taken as no parameters, delete the 1 row in a batch, and finally an exec that
  // fails.
  const std::vector<Case> cases = {
      {"sqlite_exec", {{"sql", "CREATE TABLE t(a)"}}, R"({"rowsAffected":0,"success":true})"},
      {"sqlite_exec", {{"sql", "INSERT INTO t(a) VALUES (?)"}, {"paramsJson", "[7]"}},
       R"({"rowsAffected":1,"success":true})"},
      {"sqlite_query", {{"sql", "SELECT a FROM t WHERE a = ?"}, {"paramsJson", "[7]"}},
       R"({"rows":[{"a":7}],"success":true})"},
      {"sqlite_query", {{"sql", "SELECT count(*) AS n FROM t"}, {"paramsJson", nullptr}},
       R"({"rows":[{"n":1}],"success":true})"},
      {"sqlite_batch_exec", {{"statementsJson", R"j([["DELETE FROM t"]])j"}},
       R"({"success":true,"totalRowsAffected":1})"},
      {"sqlite_exec", {{"sql", "INSERT INTO nope VALUES (1)"}},
       R"({"error":"sqliteExec failed: no such table: nope","success":false})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.dump());
    std::optional<CommandReply> reply;
    CommandCall call;
    call.name = c.name;
    call.args = c.args;
    // The reply callback stores the reply, so the test can read it after the call.
    call.reply = [&reply](CommandReply r) { reply = std::move(r); };
    ASSERT_TRUE(invoke_handler(kApp, std::move(call)));
    // The reply must already be there when invoke_handler returns, so these commands reply before
    // the call ends.
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->ok);
    EXPECT_EQ(reply->text, c.answer);
  }
}

}  // namespace
}  // namespace morvel
