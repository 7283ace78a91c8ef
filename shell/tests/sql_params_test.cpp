// Reading the SQL commands' parameter and statement lists, and the SQL value bound for each
// JSON element.
#include "commands/sql_params.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace morvel::sql {
namespace {

using nlohmann::json;

// Builds depth opening brackets followed by depth closing ones, e.g. 2 gives "[[]]", to probe the
// nesting limit: 128 levels read, while 129 fail at column 129, the 129th '['.
std::string nested_arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// text as nullopt stands for an absent parameter; failure is only checked when expected is
// nullopt.
struct ParamsCase {
  const char* label;
  std::optional<std::string> text;
  std::optional<json> expected;  // the list, or nothing when it must fail
  std::string failure;
};

TEST(ParseParamsJson, ReadsOneArrayOrFailsWithTheCommandsText) {
  const std::vector<ParamsCase> cases = {
      {"absent", std::nullopt, json::array(), ""},
      {"empty", std::string(""), json::array(), ""},
      {"blanks", std::string(" \t\r\n "), json::array(), ""},
      {"unicode blanks", std::string("\xC2\xA0\xE3\x80\x80\xE2\x80\xA8"), json::array(), ""},
      {"empty array", std::string("[]"), json::array(), ""},
      {"trailing white space", std::string("[1, \"a\"] \n\t"), json::array({1, "a"}), ""},
      {"an object", std::string("{\"a\":1}"), std::nullopt, "paramsJson must be a JSON array"},
      {"a number", std::string("7"), std::nullopt, "paramsJson must be a JSON array"},
      {"a string", std::string("\"[1]\""), std::nullopt, "paramsJson must be a JSON array"},
      {"trailing text", std::string("[1] x"), std::nullopt,
       "Invalid params JSON: trailing characters after the JSON value at line 1 column 5"},
      {"two arrays", std::string("[1][2]"), std::nullopt,
       "Invalid params JSON: trailing characters after the JSON value at line 1 column 4"},
      {"cut short", std::string("[1,"), std::nullopt,
       "Invalid params JSON: unexpected end of input while reading a value at line 1 column 4"},
      {"fault on a later line", std::string("[1,\n  2 x]"), std::nullopt,
       "Invalid params JSON: expected ',' or ']' in an array at line 2 column 5"},
      {"unicode blank before JSON", std::string("\xC2\xA0[1]"), std::nullopt,
       "Invalid params JSON: expected a JSON value at line 1 column 1"},
      {"128 levels", nested_arrays(128), json::parse(nested_arrays(128)), ""},
      {"129 levels", nested_arrays(129), std::nullopt,
       "Invalid params JSON: nesting deeper than 128 levels at line 1 column 129"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto parsed = parse_params_json(c.text);
    if (c.expected) {
      // ASSERT stops the whole test, not just this case, so value is never dereferenced after a
      // failed read.
      ASSERT_TRUE(parsed) << parsed.failure;
      // The read list is wrapped in json so that it compares as one array with the expected list.
      EXPECT_EQ(json(*parsed.value), *c.expected);
    } else {
      ASSERT_FALSE(parsed);
      // The whole message, with prefix and position, must match exactly.
      EXPECT_EQ(parsed.failure, c.failure);
    }
  }
}

struct ReaderCase {
  const char* text;
  std::optional<json> expected;  // the single element, or nothing for a fault
  const char* fault;             // the fault description after "Invalid params JSON: "
};

// Numbers beyond the double range read as infinity rather than failing.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The reader's grammar, through the parameter list (each text is wrapped in [ ]).
TEST(ParseParamsJson, ReaderFollowsTheJsonGrammar) {
  const std::vector<ReaderCase> cases = {
      {"\"a\\\"\\\\\\/\\b\\f\\n\\r\\t\"", json("a\"\\/\b\f\n\r\t"), ""},
      {"\"\\u00e9\\u20AC\"", json("\xC3\xA9\xE2\x82\xAC"), ""},
      {"\"\\ud83d\\ude00\"", json("\xF0\x9F\x98\x80"), ""},
      {"\"\xF0\x9F\x98\x80 caf\xC3\xA9\"", json("\xF0\x9F\x98\x80 caf\xC3\xA9"), ""},
      {"\"\\ud83d\"", std::nullopt, "lone leading surrogate in a \\u escape at line 1 column 3"},
      {"\"\\ude00\"", std::nullopt, "lone trailing surrogate in a \\u escape at line 1 column 3"},
      {"\"\\ud83d\\u0041\"", std::nullopt,
       "lone leading surrogate in a \\u escape at line 1 column 3"},
      {"\"\\x\"", std::nullopt, "invalid escape in a string at line 1 column 3"},
      {"\"\\u12G4\"", std::nullopt, "invalid hexadecimal digit in a \\u escape at line 1 column 7"},
      {"\"a\tb\"", std::nullopt, "control character in a string (it must be escaped) at line 1 column 4"},
      {"\"\xC3\"", std::nullopt, "invalid UTF-8 in a string at line 1 column 3"},
      {"\"\xED\xA0\x80\"", std::nullopt, "invalid UTF-8 in a string at line 1 column 3"},
      {"\"\xC0\xAF\"", std::nullopt, "invalid UTF-8 in a string at line 1 column 3"},
      {"\"open", std::nullopt, "unexpected end of input while reading a string at line 1 column 8"},
      {"-0", json(0), ""},
      {"1.5e3", json(1500.0), ""},
      {"1E-400", json(0.0), ""},
      {"01", std::nullopt, "expected ',' or ']' in an array at line 1 column 3"},
      {"-", std::nullopt, "invalid number: expected a digit at line 1 column 3"},
      {"1.", std::nullopt, "invalid number: expected a digit after '.' at line 1 column 4"},
      {"1e+", std::nullopt, "invalid number: expected a digit in the exponent at line 1 column 5"},
      {".5", std::nullopt, "expected a JSON value at line 1 column 2"},
      {"1e400", json(kInfinity), ""},
      {"-1e400", json(-kInfinity), ""},
      {"tru", std::nullopt, "expected a JSON value at line 1 column 2"},
      {"nul", std::nullopt, "expected a JSON value at line 1 column 2"},
      {"{\"a\" 1}", std::nullopt, "expected ':' after an object key at line 1 column 7"},
      {"{1:2}", std::nullopt, "expected a string key in an object at line 1 column 3"},
      {"{\"a\":1,}", std::nullopt, "expected a string key in an object at line 1 column 9"},
      {"[1,]", std::nullopt, "expected a JSON value at line 1 column 5"},
      {"{\"a\":1 \"b\":2}", std::nullopt, "expected ',' or '}' in an object at line 1 column 9"},
      {"{\"b\":1,\"a\":2,\"b\":3}", json({{"a", 2}, {"b", 3}}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parse_params_json(std::string("[") + c.text + "]");
    if (c.expected) {
      ASSERT_TRUE(parsed) << parsed.failure;
      // Exactly one element proves that the text was read as a single value inside the wrapper.
      ASSERT_EQ(parsed.value->size(), 1u);
      EXPECT_EQ(parsed.value->front(), *c.expected);
    } else {
      ASSERT_FALSE(parsed);
      EXPECT_EQ(parsed.failure, std::string("Invalid params JSON: ") + c.fault);
    }
  }
}

// Comparing index() as well as the value shows which alternative was chosen when they differ.
struct ValueCase {
  const char* element;
  SqlValue expected;
};

// Booleans become the integers 1 and 0, and integers stay 64-bit while they fit:
// 9223372036854775808, one past the maximum, becomes a double. 9007199254740993 stays exact as an
// integer although a double cannot hold it. Objects and arrays become compact JSON text with
// sorted keys, the last duplicate winning. Out-of-range numbers inside them turn to null, while at
// top level they become infinity.
TEST(JsonToSqlValue, ConvertsEachElementByTheTable) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // 1 followed by 399 zeros, far past the largest double.
  const std::string digits400 = "1" + std::string(399, '0');
  const std::string minus_digits400 = "-" + digits400;
  const std::vector<ValueCase> cases = {
      {"null", nullptr},
      {"true", std::int64_t{1}},
      {"false", std::int64_t{0}},
      {"2.5", 2.5},
      {"0", std::int64_t{0}},
      {"-0", std::int64_t{0}},
      {"9223372036854775807", kMax},
      {"-9223372036854775808", kMin},
      {"9223372036854775808", 9223372036854775808.0},
      {"18446744073709551615", 18446744073709551615.0},
      {"18446744073709551616", 18446744073709551616.0},
      {"-9223372036854775809", -9223372036854775809.0},
      {"9007199254740993", std::int64_t{9007199254740993}},
      {"1e2", 100.0},
      {"3.0", 3.0},
      {"\"text\"", std::string("text")},
      {"\"\"", std::string("")},
      {"{\"b\":1,\"a\":2}", std::string("{\"a\":2,\"b\":1}")},
      {"{\"a\":1,\"a\":2}", std::string("{\"a\":2}")},
      {"[1, {\"z\": [], \"y\": null}, \"s\"]", std::string("[1,{\"y\":null,\"z\":[]},\"s\"]")},
      {"[18446744073709551615]", std::string("[18446744073709551615]")},
      {"{\"\xC3\xA9\": \"\xE2\x82\xAC\"}", std::string("{\"\xC3\xA9\":\"\xE2\x82\xAC\"}")},
      // Beyond the double range: the nearest double.
      {"1e400", kInfinity},
      {"-1e400", -kInfinity},
      {"1E-400", 0.0},
      {digits400.c_str(), kInfinity},
      {minus_digits400.c_str(), -kInfinity},
      {"[1e400,{\"a\":-1e400}]", std::string("[null,{\"a\":null}]")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    const auto parsed = parse_params_json(std::string("[") + c.element + "]");
    ASSERT_TRUE(parsed) << parsed.failure;
    const SqlValue value = json_to_sql_value(parsed.value->front());
    EXPECT_EQ(value.index(), c.expected.index());
    EXPECT_EQ(value, c.expected);
  }
}

// expected stays empty whenever fault is set.
struct StatementsCase {
  const char* label;
  std::string text;
  std::vector<BatchStatement> expected;
  std::string fault;  // empty when the list must read
};

// A statement is either an object with "sql" and optional "params", whose other keys are ignored
// even when they repeat inside, or an array [sql] or [sql, params]. Array-form faults point at the
// statement's opening bracket (column 2). Object-form faults point at the offending key or value:
// in the null params case the value starts at column 22. The last case nests 3 + 126 = 129 levels,
// and its 129th '[' sits at column 133.
TEST(ParseStatementsJson, ReadsBothStatementFormsAndRefusesTheRest) {
  const std::vector<StatementsCase> cases = {
      {"empty list", "[]", {}, ""},
      {"object with sql only", "[{\"sql\":\"S\"}]", {{"S", {}}}, ""},
      {"array with sql only", "[[\"S\"]]", {{"S", {}}}, ""},
      {"object with params", "[{\"params\":[1,\"x\"],\"sql\":\"S\"}]", {{"S", {1, "x"}}}, ""},
      {"array with params", " [ [\"S\", [null, 2.5]] ] \n", {{"S", {nullptr, 2.5}}}, ""},
      {"other keys ignored", "[{\"sql\":\"S\",\"note\":{\"sql\":1,\"sql\":2},\"x\":[]}]",
       {{"S", {}}}, ""},
      {"both forms in one list", "[[\"A\"],{\"sql\":\"B\",\"params\":[]},[\"C\",[3]]]",
       {{"A", {}}, {"B", {}}, {"C", {3}}}, ""},
      {"numbers beyond the double range in params", "[{\"sql\":\"S\",\"params\":[1e400]},[\"T\",[-1e400]]]",
       {{"S", {kInfinity}}, {"T", {-kInfinity}}}, ""},
      {"duplicate keys inside params", "[{\"sql\":\"S\",\"params\":[{\"a\":1,\"a\":2}]}]",
       {{"S", {json{{"a", 2}}}}}, ""},
      {"repeated sql", "[{\"sql\":\"A\",\"sql\":\"B\"}]", {},
       "duplicate field `sql` in a statement at line 1 column 13"},
      {"repeated params", "[{\"params\":[],\"sql\":\"A\",\"params\":[]}]", {},
       "duplicate field `params` in a statement at line 1 column 25"},
      {"missing sql", "[{\"params\":[]}]", {}, "missing field `sql` in a statement at line 1 column 2"},
      {"null params", "[{\"sql\":\"A\",\"params\":null}]", {},
       "`params` must be an array, found null at line 1 column 22"},
      {"object params", "[{\"sql\":\"A\",\"params\":{}}]", {},
       "`params` must be an array, found an object at line 1 column 22"},
      {"sql not a string", "[{\"sql\":5}]", {}, "`sql` must be a string, found a number at line 1 column 9"},
      {"empty statement array", "[[]]", {},
       "a statement array must hold the SQL text and optionally the parameter array, found 0 "
       "elements at line 1 column 2"},
      {"three elements", "[[\"A\",[],1]]", {},
       "a statement array must hold the SQL text and optionally the parameter array, found 3 "
       "elements at line 1 column 2"},
      {"first element not text", "[[1]]", {},
       "a statement array must begin with the SQL text, found a number at line 1 column 2"},
      {"second element not an array", "[[\"A\",{}]]", {},
       "the second element of a statement array must be the parameter array, found an object "
       "at line 1 column 2"},
      {"statement of another type", "[\"A\"]", {},
       "a statement must be an object or an array, found a string at line 1 column 2"},
      {"not a list", "{\"sql\":\"A\"}", {},
       "expected an array of statements, found an object at line 1 column 1"},
      {"broken value before the type", "{\"sql\":}", {}, "expected a JSON value at line 1 column 8"},
      {"empty text", "", {}, "unexpected end of input while reading a value at line 1 column 1"},
      {"trailing text", "[] []", {}, "trailing characters after the JSON value at line 1 column 4"},
      {"129 levels", "[[\"A\",[" + nested_arrays(126) + "]]]", {},
       "nesting deeper than 128 levels at line 1 column 133"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto parsed = parse_statements_json(c.text);
    if (c.fault.empty()) {
      ASSERT_TRUE(parsed) << parsed.failure;
      ASSERT_EQ(parsed.value->size(), c.expected.size());
      for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ((*parsed.value)[i].sql, c.expected[i].sql);
        // Both parameter lists are wrapped in json so that they compare element by element as
        // arrays.
        EXPECT_EQ(json((*parsed.value)[i].params), json(c.expected[i].params));
      }
    } else {
      ASSERT_FALSE(parsed);
      EXPECT_EQ(parsed.failure, "Invalid statements JSON: " + c.fault);
    }
  }
}

// 3 + 125 makes exactly 128 levels; params then holds one element, the outermost of the nested
// arrays.
TEST(ParseStatementsJson, AcceptsTheDeepestAllowedNesting) {
  // list, statement array and parameter array take three of the 128 levels.
  const auto parsed = parse_statements_json("[[\"A\",[" + nested_arrays(125) + "]]]");
  ASSERT_TRUE(parsed) << parsed.failure;
  EXPECT_EQ((*parsed.value)[0].params.size(), 1u);
}

// Empty text counts as blank, and so do ASCII white space including \v and \f and a run of encoded
// Unicode blanks. Over-long encodings and truncated sequences do not count.
TEST(IsBlank, CountsOnlyUnicodeWhiteSpace) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", true},
      {" \t\n\v\f\r", true},
      {"\xC2\x85\xC2\xA0\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8A\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80", true},
      {"\xE2\x80\x8B", false},  // zero-width space is not white space
      {" x ", false},
      {"\xC0\xA0", false},      // over-long form of a blank
      {"\xC2", false},
  };
  for (const auto& [text, blank] : cases) {
    // PrintToString shows raw and non-ASCII bytes readably in the failure trace.
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(is_blank(text), blank);
  }
}

}  // namespace
}  // namespace morvel::sql
