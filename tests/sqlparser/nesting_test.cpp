// Nesting past the readers' limit, and readers that go round without getting
// on, fail the routine with a level-0 error and leave the translator ready
// for the next one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TK/tk_excep.h"
#include "routine_convert.h"
#include "scan_fixture.h"
#include "sqlparser/sqlparser.h"

namespace {

std::string Repeat(const std::string& unit, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += unit;
  return out;
}

struct DeepCase {
  const char* name;
  std::string body;
};

// Each body nests well past the limit; each shape once overflowed the stack.
std::vector<DeepCase> DeepBodies() {
  const int n = 3 * SqlParser::kMaxNesting;
  return {
      {"parentheses", "SELECT " + Repeat("(", n) + "1" + Repeat(")", n)},
      {"calls", "SELECT " + Repeat("f(", n) + "1" + Repeat(")", n)},
      {"case", "SELECT " + Repeat("CASE WHEN 1 = 1 THEN ", n) + "1" + Repeat(" END", n)},
      {"else if", "IF 1 = 1 SELECT 1\n" + Repeat("ELSE IF 1 = 1 SELECT 1\n", n)},
      {"union in parentheses", "SELECT 1 " + Repeat("UNION (SELECT 1 ", n) + Repeat(")", n)},
      {"while", Repeat("WHILE 1 = 1 ", n) + "SELECT 1"},
      {"begin", Repeat("BEGIN ", n) + "SELECT 1" + Repeat(" END", n)},
      {"try", Repeat("BEGIN TRY ", n) + "SELECT 1" + Repeat(" END TRY BEGIN CATCH END CATCH", n)},
      {"conditions", "IF " + Repeat("(", n) + "1 = 1" + Repeat(")", n) + " SELECT 1"},
  };
}

TEST(Nesting, TooDeepFailsTheRoutineAndTheNextOneConverts) {
  SqlParser p;
  p.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  const std::string next = "CREATE PROCEDURE q AS\nSET NOCOUNT ON\n";
  SqlParser fresh;
  fresh.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  char* expected_out = nullptr;
  uint32_t expected_len = 0;
  fresh.Convert(next.data(), static_cast<int32_t>(next.size()), &expected_out, &expected_len, nullptr);
  const std::string expected(expected_out, expected_len);
  delete[] expected_out;

  for (const DeepCase& c : DeepBodies()) {
    SCOPED_TRACE(c.name);
    const std::string text = "CREATE PROCEDURE p AS\n" + c.body + "\n";
    char* out = nullptr;
    uint32_t len = 0;
    try {
      p.Convert(text.data(), static_cast<int32_t>(text.size()), &out, &len, nullptr);
      ADD_FAILURE() << "converted without an error";
    } catch (const tk_exception& e) {
      EXPECT_STREQ(e.what(), "Statement nested too deeply");
      EXPECT_EQ(e.level(), 0);
    }
    delete[] out;
    // Nothing of the failed routine is left behind.
    char* again = nullptr;
    uint32_t again_len = 0;
    p.Convert(next.data(), static_cast<int32_t>(next.size()), &again, &again_len, nullptr);
    EXPECT_EQ(std::string(again, again_len), expected);
    delete[] again;
  }
}

// Nesting below the limit still converts.
TEST(Nesting, DeepButAllowedConverts) {
  const int n = SqlParser::kMaxNesting / 4;
  std::string text = "CREATE PROCEDURE p AS\nSELECT " + Repeat("(", n) + "1" + Repeat(")", n) + "\n";
  std::string out = testing_sqlparser::ConvertRoutine(text);
  EXPECT_NE(out.find("SELECT " + Repeat("(", n) + "1" + Repeat(")", n) + ";"), std::string::npos) << out;
}

// A reader that gives back what it read and reads it again for ever is
// stopped by the progress guard; ordinary reading stays far below it.
TEST(Progress, ReadingTheSameTokenForEverFails) {
  testing_sqlparser::Scan scan("SELECT a FROM t");
  SqlParser& p = scan.parser();
  try {
    for (;;) p.PushBack(p.GetNextToken());
  } catch (const tk_exception& e) {
    EXPECT_STREQ(e.what(), "Conversion does not progress");
    EXPECT_EQ(e.level(), 0);
  }
}

// Tokens a reader inserts do not widen the guard's budget: reading the same
// token again while inserting one before it each time fails as well.
TEST(Progress, ReadingAgainWhileInsertingFails) {
  testing_sqlparser::Scan scan("SELECT a FROM t");
  SqlParser& p = scan.parser();
  const uint64_t budget = SqlParser::kProgressFactor * (SqlParser::kProgressSlack + 8);
  try {
    for (uint64_t round = 0; round < 4 * budget; ++round) {
      Token* t = p.GetNextToken();
      p.PrependRaw(t, " ");
      p.PushBack(t);
    }
    ADD_FAILURE() << "the guard let the reader go round";
  } catch (const tk_exception& e) {
    EXPECT_STREQ(e.what(), "Conversion does not progress");
    EXPECT_EQ(e.level(), 0);
  }
}

// Long runs of statements that write nothing where they stand convert: a
// large count comes out in the shape of a small one (what each statement
// writes, repeated).
TEST(Progress, LongRunsOfStatementsThatWriteNothingConvert) {
  struct RunCase {
    const char* statement;
    int count;
    const char* written;  // what each statement adds to the output
  };
  const RunCase cases[] = {
      {";", 200000, ""},
      {";\n", 100000, ""},
      {"SET NOCOUNT ON\n", 40000, ""},
      {"DECLARE c CURSOR FOR SELECT 1\n", 40000, "DECLARE c CURSOR FOR SELECT 1;\n"},
      {"DECLARE @a INT\n", 40000, ""},  // one variable, declared once
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.statement);
    auto routine = [&](int n) { return "CREATE PROCEDURE p AS\nBEGIN\n" + Repeat(c.statement, n) + "\nEND\n"; };
    std::string small = testing_sqlparser::ConvertRoutine(routine(1));
    std::string expected = small;
    if (*c.written != '\0') {
      size_t at = expected.find(c.written);
      ASSERT_NE(at, std::string::npos) << small;
      expected.replace(at, std::strlen(c.written), Repeat(c.written, c.count));
    }
    EXPECT_EQ(testing_sqlparser::ConvertRoutine(routine(c.count)), expected);
  }
}

// A flat "+" chain is read in a loop: any length converts, strings joined
// with "||" and numbers left as they are.
TEST(Chains, FlatPlusChainOfAnyLengthConverts) {
  const int n = 100000;
  std::string strings = "'a'", numbers = "1", joined = "'a'";
  for (int i = 1; i < n; ++i) {
    strings += "+'a'";
    numbers += "+1";
    joined += "||'a'";
  }
  std::string out = testing_sqlparser::ConvertRoutine("CREATE PROCEDURE p AS\nDECLARE @s VARCHAR(10)\nSET @s = " +
                                                      strings + "\nSELECT " + numbers + "\n");
  EXPECT_NE(out.find("v_s := " + joined + ";"), std::string::npos);
  EXPECT_NE(out.find("SELECT " + numbers + ";"), std::string::npos);
}

// Every other operator chain is read in a loop as well: a flat chain of any
// operator, or of them all mixed, converts unchanged.
TEST(Chains, FlatChainsOfEveryOperatorConvert) {
  const char* const operators[] = {" - ", "*", " / ", " % ", " || ", "-", " + 2 * "};
  for (const char* op : operators) {
    SCOPED_TRACE(op);
    std::string chain = "1";
    for (int i = 1; i < 100000; ++i) chain += op + std::to_string(i % 7 + 1);
    std::string out = testing_sqlparser::ConvertRoutine("CREATE PROCEDURE p AS\nSELECT " + chain + "\n");
    EXPECT_NE(out.find("SELECT " + chain + ";"), std::string::npos);
  }
  std::string mixed = "@a";
  const char* const cycle[] = {" + ", " - ", " * ", " / ", " % "};
  for (int i = 1; i < 100000; ++i) mixed += cycle[i % 5] + std::string(i % 3 != 0 ? "@a" : "(@a - 1)");
  std::string expected = mixed;
  for (size_t at = expected.find("@a"); at != std::string::npos; at = expected.find("@a", at)) expected.replace(at, 2, "va");
  std::string out =
      testing_sqlparser::ConvertRoutine("CREATE PROCEDURE p @a INT AS\nSET @a = " + mixed + "\n");
  EXPECT_NE(out.find("va := " + expected + ";"), std::string::npos);
}

// Prefix chains ("~", unary "+", mixed) are read in a loop: a short chain
// converts as it always did, a long one of the same shape converts whole.
TEST(Chains, UnaryChainsOfAnyLengthConvert) {
  struct UnaryCase {
    const char* name;
    std::string (*source)(int n);
    std::string (*expected)(int n);
  };
  const UnaryCase cases[] = {
      {"tilde", [](int n) { return Repeat("~", n) + "1"; }, [](int n) { return Repeat("~", n) + "1"; }},
      {"tilde before arithmetic", [](int n) { return Repeat("~", n) + "1 + 2"; },
       [](int n) { return Repeat("(~", n) + "1" + Repeat(")", n) + " + 2"; }},
      {"spaced tilde before a bitwise or", [](int n) { return Repeat("~ ", n) + "@a | 2"; },
       [](int n) { return Repeat("(~ ", n) + "va" + Repeat(")", n) + " | 2"; }},
      {"unary plus", [](int n) { return Repeat("+", n) + "'x'"; }, [](int) { return std::string("'x'"); }},
      {"plus and tilde", [](int n) { return Repeat("+~", n) + "@a * 3"; },
       [](int n) { return Repeat("(~", n) + "va" + Repeat(")", n) + " * 3"; }},
      {"tilde and minus", [](int n) { return Repeat("~-", n) + "1"; }, [](int n) { return Repeat("~-", n) + "1"; }},
  };
  for (const UnaryCase& c : cases) {
    for (int n : {1, 2, 3, 200000}) {
      SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(n));
      std::string out = testing_sqlparser::ConvertRoutine("CREATE PROCEDURE p @a INT AS\nSET @a = " + c.source(n) +
                                                          "\nSELECT 1\n");
      EXPECT_NE(out.find("va := " + c.expected(n) + ";\n"), std::string::npos) << out.substr(0, 300);
    }
  }
}

// AND and OR chains are read in a loop too.
TEST(Chains, FlatConditionChainOfAnyLengthConverts) {
  std::string condition = "@a = 0";
  for (int i = 1; i < 100000; ++i) condition += i % 2 != 0 ? " AND @a = 1" : " OR @a = 2";
  std::string expected = condition;
  for (size_t at = expected.find("@a"); at != std::string::npos; at = expected.find("@a", at)) expected.replace(at, 2, "va");
  std::string out = testing_sqlparser::ConvertRoutine("CREATE PROCEDURE p @a INT AS\nIF " + condition +
                                                      " SET @a = 3\nSELECT 1 FROM t WHERE " + condition + "\n");
  EXPECT_NE(out.find("IF " + expected + " THEN va := 3;"), std::string::npos);
  EXPECT_NE(out.find("WHERE " + expected + ";"), std::string::npos);
}

// UNION, EXCEPT and INTERSECT chains are read in a loop: a long chain comes
// out in the shape of a short one, the branch that a fourth adds repeated.
TEST(Chains, SetOperatorChainsOfAnyLengthConvert) {
  const char* const operators[] = {"UNION ALL", "UNION", "EXCEPT", "INTERSECT"};
  const char* const branches[] = {"SELECT 1", "(SELECT 1)", "SELECT TOP 1 a FROM t", "(SELECT TOP 1 a FROM t ORDER BY a)",
                                  "SELECT a FROM t WHERE a = @p"};
  const int n = 5000;
  for (const char* op : operators) {
    for (const char* branch : branches) {
      SCOPED_TRACE(std::string(op) + " " + branch);
      auto routine = [&](int count) {
        std::string text = "CREATE PROCEDURE p @p INT AS\nSELECT 0 AS a\n";
        for (int i = 1; i < count; ++i) text += std::string(op) + " " + branch + "\n";
        return text + "ORDER BY a\n";
      };
      const std::string three = testing_sqlparser::ConvertRoutine(routine(3));
      const std::string four = testing_sqlparser::ConvertRoutine(routine(4));
      ASSERT_GT(four.size(), three.size());
      size_t head = 0;
      while (head < three.size() && three[head] == four[head]) ++head;
      size_t tail = 0;
      while (tail < three.size() - head && three[three.size() - 1 - tail] == four[four.size() - 1 - tail]) ++tail;
      ASSERT_EQ(head + tail, three.size()) << three << four;
      const std::string added = four.substr(head, four.size() - three.size());
      const std::string expected = three.substr(0, head) + Repeat(added, n - 3) + three.substr(head);
      EXPECT_EQ(testing_sqlparser::ConvertRoutine(routine(n)), expected);
    }
  }
}

// The inputs that once crashed or hung the translator (tests/fuzz/findings)
// now convert or fail their routine with a level-0 error.
TEST(Findings, EndInAnAnswer) {
  namespace fs = std::filesystem;
  const fs::path folder = PELLADOR_FINDINGS_DIR;
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  int seen = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".sql") continue;
    ++seen;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
      testing_sqlparser::ConvertRoutine(text.str());
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.level(), 0);
      EXPECT_STREQ(e.what(), "Statement nested too deeply");
    }
  }
  EXPECT_GT(seen, 0) << "no finding in " << folder;
}

}  // namespace
