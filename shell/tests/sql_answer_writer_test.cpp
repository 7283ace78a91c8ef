// The query answer written straight into its text, against the JSON tree builder it replaced:
// the same bytes for every storage class, awkward text and column names, empty results and
// failures; and the JSON pieces it is written with, against nlohmann's own dump.
#include "commands/sql_answer_writer.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/json_writer.h"
#include "commands/sql_handle.h"
#include "commands/utf8_text.h"
#include "support/json_row_builder.h"

namespace morvel::sql {
namespace {

using nlohmann::json;

// Holds raw bytes as a separate variant alternative, so a BLOB can be told apart from TEXT even
// though both carry a std::string.
struct Blob {
  std::string bytes;
};
// Null is the first alternative, so a default-constructed Value is NULL; the generated rows in the
// first test are filled over such defaults.
struct Null {};
using Value = std::variant<Null, std::int64_t, double, std::string, Blob>;

// The reference form for the JSON pieces: compact (indent -1), non-ASCII bytes left as they are
// (ensure_ascii false), and ill-formed UTF-8 replaced rather than thrown on.
std::string dumped(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Each instance opens its own ":memory:" database, so every Database starts empty and shares
// nothing with another one.
class Database {
 public:
  Database() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    db_.reset(db);
  }
  sqlite3* get() const { return db_.get(); }

  // Being an ASSERT in a void helper, a failure returns only from exec; the calling test goes on.
  void exec(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(get());
  }

  // A table t(c0 .. cN-1) without declared types, so each value keeps its storage class.
  void fill(std::size_t columns, const std::vector<std::vector<Value>>& rows) {
    // For columns = 3 this builds "CREATE TABLE t(c0, c1, c2)" and "INSERT INTO t VALUES(?, ?,
    // ?)".
    std::string create = "CREATE TABLE t(";
    std::string insert = "INSERT INTO t VALUES(";
    for (std::size_t i = 0; i < columns; ++i) {
      create += (i ? ", c" : "c") + std::to_string(i);
      insert += i ? ", ?" : "?";
    }
    exec(create + ")");
    // One prepared insert serves every row; it is bound, stepped and reset once per row.
    Statement statement = prepare(insert + ")");
    for (const auto& row : rows) {
      // SQLite parameter indexes start at 1, so column i binds at i + 1.
      for (std::size_t i = 0; i < row.size(); ++i) bind(statement.get(), static_cast<int>(i + 1), row[i]);
      ASSERT_EQ(sqlite3_step(statement.get()), SQLITE_DONE) << sqlite3_errmsg(get());
      // Reset rewinds the statement for the next row but keeps its bindings, so a row shorter than
      // `columns` would reuse the earlier row's trailing values.
      sqlite3_reset(statement.get());
    }
  }

  // Only the first statement of sql is compiled, because the tail pointer is ignored; on failure
  // the Statement wraps a null handle, since EXPECT cannot end a function that returns a value.
  Statement prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v2(get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    EXPECT_EQ(result, SQLITE_OK) << sqlite3_errmsg(get());
    return Statement(statement);
  }

  // The answer of the tree builder and of the writer, each from its own statement.
  std::pair<std::string, std::string> both_answers(const std::string& sql) {
    // Each side gets its own statement because stepping one consumes its rows; the tree builder
    // runs its statement to the end before the writer's statement is touched.
    Statement for_tree = prepare(sql);
    const std::string tree = testing::tree_query_answer(get(), for_tree.get());
    Statement for_writer = prepare(sql);
    // The RowWriter is made from the very statement that write_query_answer then steps.
    const RowWriter writer(for_writer.get());
    return {tree, write_query_answer(get(), for_writer.get(), writer)};
  }

 private:
  // Picks the bind call by the variant's active alternative; SQLITE_TRANSIENT makes SQLite copy
  // the bytes, so the Value need not outlive the binding.
  static void bind(sqlite3_stmt* statement, int index, const Value& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
      sqlite3_bind_int64(statement, index, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
      sqlite3_bind_double(statement, index, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      // The explicit length keeps embedded NULs, so the 10-byte "nul\0inside" is stored whole
      // rather than cut at the NUL.
      sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else if (const auto* blob = std::get_if<Blob>(&value)) {
      // A null pointer would bind NULL, not an empty BLOB.
      static const char kNothing = 0;
      const char* data = blob->bytes.empty() ? &kNothing : blob->bytes.data();
      sqlite3_bind_blob(statement, index, data, static_cast<int>(blob->bytes.size()), SQLITE_TRANSIENT);
    } else {
      // Reached only by the Null alternative.
      sqlite3_bind_null(statement, index);
    }
  }

  Connection db_;
};

// Turns 64 random bits into a double through memcpy, which can yield NaN, infinities and
// subnormals; callers drop or replace NaN.
double from_bits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Reals around formatting boundaries: signed zeros, powers of ten where fixed and exponent
// notation meet, 9007199254740993 (2^53 + 1, which no double holds exactly), the double extremes,
// subnormals and both infinities. It holds no NaN, which the engine would store as NULL.
const std::vector<double> kAwkwardReals = {
    0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 2.5, 1e-4, 1e-5, 0.00012345, 123456789012345.0,
    1e15, 1e16, 1.5e16, 999999999999999.9, 9007199254740993.0, 1e21, 1e22, 1e100, 1e308,
    std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
    std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
    -5e-324, 12500.5, 3.141592653589793, 1.0 / 3.0, -2.2250738585072014e-308,
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};

// Texts that need care when written as JSON: the empty text, characters JSON escapes, NULs kept by
// explicit lengths, control bytes, multi-byte runs, a JSON document, and an 8001-byte text (5000 +
// 1 + 3000) for long output.
const std::vector<std::string> kAwkwardTexts = {
    "", "plain", "quote \" backslash \\ slash /", "\b\f\n\r\t", std::string("nul\0inside", 10),
    std::string("\0", 1), "\x01\x1F\x7F", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
    "line\xE2\x80\xA8separator\xE2\x80\xA9", "\xEF\xBB\xBF" "bom", "\xFF", "\x80\x80", "\xC3",
    "\xE2\x82" "a", "\xF0\x9F\x98", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
    "\xF5\x80", "ok\xF4\x8F\xBF\xBF", R"({"items":[{"sku":"A","qty":2}],"note":"a\"b"})",
    std::string(5000, 'x') + "\x01" + std::string(3000, '"')};

// One value of a random storage class; texts and blobs lean on the bytes that need care.
Value random_value(std::mt19937_64& random) {
  // Sample bytes that random texts draw from half the time.
  static const char kBytes[] = "a\"\\\x01\n\x1F\x7F\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xED\xA0\x80";
  // Returns a value in [0, n) from the shared generator.
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  // Six equally likely branches: 0 NULL, 1 integer, 2 real, 3 and 4 text (so text comes up twice
  // as often), and the default branch, 5, a BLOB.
  switch (pick(6)) {
    case 0: return Null{};
    case 1: {
      const std::int64_t edges[] = {0, -1, std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max()};
      // One integer in four is an edge value; the rest take all 64 random bits as a signed number.
      return pick(4) == 0 ? edges[pick(4)] : static_cast<std::int64_t>(random());
    }
    case 2: {
      // One real in four comes from the awkward list; the rest are random bit patterns.
      if (pick(4) == 0) return kAwkwardReals[pick(kAwkwardReals.size())];
      const double real = from_bits(random());
      return std::isnan(real) ? 0.25 : real;  // the engine stores NaN as NULL
    }
    case 3:
    case 4: {
      // One text in three comes from the awkward list; the rest are 0 to 39 bytes long.
      if (pick(3) == 0) return kAwkwardTexts[pick(kAwkwardTexts.size())];
      std::string text(pick(40), '\0');
      for (char& c : text) {
        // sizeof kBytes - 1 leaves out the array's terminating NUL; the other half of the bytes
        // may take any value, NUL included.
        c = pick(2) ? static_cast<char>(kBytes[pick(sizeof kBytes - 1)]) : static_cast<char>(random());
      }
      return text;
    }
    default: {
      // Blobs run from 0 to 11 bytes, so an empty BLOB turns up as well, and bind keeps it apart
      // from NULL.
      std::string bytes(pick(12), '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      return Blob{bytes};
    }
  }
}

// 1500 rows of 9 columns, 13500 values, from a fixed seed, so a failing run repeats exactly.
TEST(QueryAnswerWriter, MatchesTheTreeBuilderOverGeneratedRows) {
  Database db;
  constexpr std::size_t kColumns = 9;
  std::mt19937_64 random(20261216);
  std::vector<std::vector<Value>> rows(1500, std::vector<Value>(kColumns));
  for (auto& row : rows) {
    for (auto& value : row) value = random_value(random);
  }
  db.fill(kColumns, rows);
  const auto [tree, writer] = db.both_answers("SELECT * FROM t");
  // Checks that the writer's answer parses and holds one entry per inserted row before the two
  // answers are compared byte for byte.
  ASSERT_EQ(json::parse(writer)["rows"].size(), rows.size());
  EXPECT_EQ(writer, tree);
}

// Each value is stored alone in a fresh one-column database, so the SCOPED_TRACE of a mismatch
// names exactly one value; each text is stored again as a BLOB, so the same bytes go through both
// storage classes.
TEST(QueryAnswerWriter, MatchesTheTreeBuilderForEveryAwkwardValue) {
  std::vector<std::vector<Value>> rows;
  for (const double real : kAwkwardReals) rows.push_back({real});
  for (const std::string& text : kAwkwardTexts) rows.push_back({text});
  for (const std::string& text : kAwkwardTexts) rows.push_back({Blob{text}});
  for (const std::int64_t integer :
       {std::int64_t{0}, std::int64_t{-1}, std::int64_t{9007199254740993},
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
    rows.push_back({integer});
  }
  rows.push_back({Null{}});
  // The empty BLOB, next to the NULL row above, checks that the two are answered differently.
  rows.push_back({Blob{}});
  for (const auto& row : rows) {
    Database db;
    db.fill(1, {row});
    // The alias fixes the column name, so only the value differs between the cases.
    const auto [tree, writer] = db.both_answers("SELECT c0 AS v FROM t");
    SCOPED_TRACE(tree);
    EXPECT_EQ(writer, tree);
  }
}

TEST(QueryAnswerWriter, OrdersAndMergesColumnNamesAsTheTreeBuilder) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"aliases b then a", R"(SELECT 1 AS b, 2 AS a)"},
      {"the later duplicate wins", R"(SELECT 1 AS x, 2 AS y, 3 AS x, 4 AS x)"},
      {"duplicates around others", R"(SELECT 1 AS k, 'a' AS a, 2 AS k, 'z' AS z)"},
      {"names of the columns", R"(SELECT * FROM t)"},
      {"expressions and table columns", R"(SELECT c0, c1 + 1, upper(c1), c0 FROM t)"},
      {"empty and blank names", R"(SELECT 1 AS "", 2 AS " ", 3 AS "")"},
      {"escaped characters", "SELECT 1 AS \"q\"\"uote\", 2 AS \"back\\slash\", 3 AS \"tab\there\", "
                             "4 AS \"\x01\", 5 AS \"line\nbreak\""},
      {"bytes past ASCII sort after it", "SELECT 1 AS \"\xC3\xA9\", 2 AS \"z\", 3 AS \"\xE2\x82\xAC\", 4 AS \"A\""},
      {"invalid names that become the same", "SELECT 1 AS \"\xFF\", 2 AS \"\xFE\", 3 AS \"\xEF\xBF\xBD\""},
      {"prefixes", R"(SELECT 1 AS ab, 2 AS a, 3 AS abc, 4 AS "a ")"},
  };
  Database db;
  // Two rows of mixed storage classes, (7, 'seven') and (NULL, 2.5), so c1 + 1 and upper(c1) meet
  // text, NULL and real values.
  db.fill(2, {{std::int64_t{7}, std::string("seven")}, {Null{}, 2.5}});
  for (const auto& [label, sql] : cases) {
    SCOPED_TRACE(label);
    const auto [tree, writer] = db.both_answers(sql);
    EXPECT_EQ(writer, tree);
    // Each case must succeed, so the equality above compares written rows rather than two
    // identical error answers.
    EXPECT_TRUE(json::parse(writer).value("success", false)) << writer;
  }
}

// The error cases rely on the rows 1, 2 and 3: with ORDER BY c0, rows 1 and 2 are read before c0 =
// 3 reaches abs(-9223372036854775808), which the engine fails with an integer overflow.
TEST(QueryAnswerWriter, AnswersEmptyResultsAndFailuresAsTheTreeBuilder) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"no rows", "SELECT * FROM t WHERE c0 > 100"},
      {"a statement without columns", "DELETE FROM t WHERE c0 > 100"},
      {"an error after some rows", "SELECT CASE WHEN c0 > 2 THEN abs(-9223372036854775807 - 1) "
                                   "ELSE c0 END AS v FROM t ORDER BY c0"},
      {"an error at the first row", "SELECT abs(-9223372036854775807 - 1) AS v FROM t"},
  };
  for (const auto& [label, sql] : cases) {
    SCOPED_TRACE(label);
    Database db;
    db.fill(1, {{std::int64_t{1}}, {std::int64_t{2}}, {std::int64_t{3}}});
    const auto [tree, writer] = db.both_answers(sql);
    EXPECT_EQ(writer, tree);
  }
  Database db;
  // A null statement stands for SQL text with no statement in it; both sides are given the same
  // null handle.
  const RowWriter none(nullptr);  // a text holding no statement
  EXPECT_EQ(write_query_answer(db.get(), nullptr, none), testing::tree_query_answer(db.get(), nullptr));
}

TEST(QueryAnswerWriter, FailsARowWhoseColumnsWentAwayAsTheTreeBuilder) {
  // A schema change between taking the names and stepping makes the engine prepare the
  // statement again, with fewer columns behind the same names.
  const std::string sql = "SELECT * FROM t";
  Database db;
  db.fill(3, {{std::int64_t{1}, std::int64_t{2}, std::int64_t{3}}});
  Statement for_tree = db.prepare(sql);
  Statement for_writer = db.prepare(sql);
  const RowWriter writer(for_writer.get());
  // The drop comes after both statements were prepared and after the RowWriter was made, so both
  // have three column names while the re-prepared statement steps with two columns.
  db.exec("ALTER TABLE t DROP COLUMN c2");
  const std::string tree = testing::tree_query_answer(db.get(), for_tree.get());
  EXPECT_EQ(write_query_answer(db.get(), for_writer.get(), writer), tree);
  // Confirms that the tree builder's answer really is the failure, so the equality above is not a
  // match of two successes.
  EXPECT_NE(tree.find("Invalid column index: 2"), std::string::npos) << tree;
}

// Adds 3000 random texts of up to 15 bytes to the awkward ones; about a third of their bytes have
// the high bit set (0x80 | random()), so multi-byte and ill-formed runs come up often.
TEST(JsonWriter, WritesStringsAsNlohmannDumpsThem) {
  std::vector<std::string> texts = kAwkwardTexts;
  std::mt19937_64 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string text(random() % 16, '\0');
    for (char& c : text) c = static_cast<char>(random() % 3 == 0 ? 0x80 | random() : random());
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    std::string written;
    append_json_string(written, text);
    // nlohmann replaces ill-formed UTF-8 while it dumps: the raw bytes go in unchanged.
    ASSERT_EQ(written, dumped(json(text))) << ::testing::PrintToString(text);
    // The reservation guess is exact unless a \u escape or a replacement is written.
    if (written.find("\\u") == std::string::npos && is_valid_utf8(text)) {
      ASSERT_EQ(json_string_size(text), written.size()) << ::testing::PrintToString(text);
    }
  }
}

// Adds 20000 random bit patterns (NaN dropped) and 20000 two-decimal values: random() % 2000000 -
// 1000000 spans [-1000000, 999999], and dividing by 100 gives [-10000, 9999.99], most of which no
// double holds exactly.
TEST(JsonWriter, WritesNumbersAsNlohmannDumpsThem) {
  std::vector<double> reals = kAwkwardReals;
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    const double real = from_bits(random());
    if (!std::isnan(real)) reals.push_back(real);
    reals.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 2000000) - 1000000) / 100.0);
  }
  for (const double real : reals) {
    std::string written;
    append_json_real(written, real);
    ASSERT_EQ(written, dumped(json(real))) << real;
  }
  // Zero, a small negative number and both int64 extremes.
  for (const std::int64_t integer : {std::int64_t{0}, std::int64_t{-7}, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max()}) {
    std::string written;
    append_json_integer(written, integer);
    EXPECT_EQ(written, dumped(json(integer)));
  }
}

}  // namespace
}  // namespace morvel::sql
