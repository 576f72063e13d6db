// The conversion-statistics collector: levels, merged entries, records,
// details, spans, the function-call file, and a collector attached to a
// conversion.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TK/tk_test_support.h"
#include "sqlparser/routine_convert.h"
#include "sqlparser/scan_fixture.h"
#include "sqlparser/statistics.h"

namespace {

using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::Scan;
using testing_sqlparser::ScriptConverter;

// Binary mode keeps the newlines exactly as the collector wrote them, so tests can compare whole
// file contents. A file that cannot be opened gives the same empty string as an empty file, which
// is why tests that need a file to be absent check for its existence instead.
std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The significant tokens of a scanned text, in order.
std::vector<Token*> Significant(Scan& scan) {
  // Reading moves the parser forward until it returns null, so each test calls this once per scan
  // and then picks tokens by index.
  std::vector<Token*> tokens;
  for (Token* t = scan.parser().GetNextToken(); t != nullptr; t = scan.parser().GetNextToken()) tokens.push_back(t);
  return tokens;
}

// Lists the set level flags in ascending order, whatever order they were set in: an entry with
// flags 5 and 2 gives "F2F5", and one with no flag gives an empty string.
std::string Flags(const StatsEntry& e) {
  std::string flags;
  for (int level = 1; level <= 5; ++level)
    if (e.level_flag(level)) flags += "F" + std::to_string(level);
  return flags;
}

// Writes the counters of levels 1 to 5 side by side, so "10201" means one at level 1, two at level
// 3 and one at level 5. The form is readable only while each counter stays below 10.
std::string LevelCounters(const StatsEntry& e) {
  std::string c;
  for (int level = 1; level <= 5; ++level) c += std::to_string(e.level_count(level));
  return c;
}

// The order of the calls matters. A higher level replaces a lower flag, except that flag 2
// survives a later 3 or 5: {2, 5} leaves F2F5. A lower level after a higher one is ignored, so {5,
// 2} leaves only F5. Levels outside 1 to 5 set nothing.
TEST(ConversionStats, SetLevelKeepsTheHighestFlags) {
  struct Case {
    std::vector<int> levels;
    std::string flags;
  } cases[] = {
      {{1}, "F1"},          {{3, 1}, "F3"},     {{2, 5}, "F2F5"},  {{1, 2}, "F2"},
      {{3, 4}, "F4"},       {{5, 2}, "F5"},     {{2, 3}, "F2F3"},  {{1, 3, 4, 5}, "F5"},
      {{0, 6, -1}, ""},     {{4, 3, 1}, "F4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.levels));
    StatsEntry e;
    for (int level : c.levels) e.SetLevel(level);
    EXPECT_EQ(Flags(e), c.flags);
    // Flags and counters are separate: SetLevel must leave both the counters and the total at
    // zero.
    EXPECT_EQ(LevelCounters(e), "00000");
    EXPECT_EQ(e.total(), 0);
  }

  StatsEntry from;
  // A null record is accepted and sets no flag, so the F4 checked below comes from the second call
  // alone.
  from.SetLevelFrom(nullptr);
  StatsRecord record;
  record.level = 4;
  from.SetLevelFrom(&record);
  EXPECT_EQ(Flags(from), "F4");
}

// MergeLevel folds several records into one tally, while CountLevel adds a new tally on each call.
// The test covers both because they change the same counters and total.
TEST(ConversionStats, MergeLevelAndCountLevel) {
  struct Case {
    std::vector<int> kinds;
    // Kind 0 counts at level 1, and kinds 2, 3 and 5 at the level of the same number. Later kinds
    // move the single tally instead of adding one: {2, 3} goes from level 2 to 3, and {3, 0} goes
    // to level 1. Level 1 is not left for a 3, and level 5 is not left for a 0. Kind 4 raises no
    // counter.
    std::string counters;  // C1 to C5
  } cases[] = {
      {{0}, "10000"}, {{2}, "01000"}, {{3}, "00100"}, {{5}, "00001"},    {{2, 3}, "00100"},
      {{3, 2}, "00100"}, {{0, 3}, "10000"}, {{5, 0}, "00001"}, {{3, 0}, "10000"}, {{4}, "00000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.kinds));
    StatsEntry e;
    for (int kind : c.kinds) {
      StatsRecord r;
      r.kind = kind;
      e.MergeLevel(&r);
    }
    EXPECT_EQ(LevelCounters(e), c.counters);
    // However many records are merged, the entry stands for one construct, so its total is 1. This
    // also holds for kind 4, where the counters stay at zero.
    EXPECT_EQ(e.total(), 1);
  }
  StatsEntry untouched;
  untouched.MergeLevel(nullptr);
  EXPECT_EQ(untouched.total(), 0);

  StatsEntry counted;
  // Each call raises the total, even for the out-of-range levels 0 and 6. The six calls therefore
  // give a total of 6, but only four of them show up in the counters.
  for (int level : {1, 3, 3, 5, 0, 6}) counted.CountLevel(level);
  EXPECT_EQ(counted.total(), 6);
  EXPECT_EQ(LevelCounters(counted), "10201");
}

TEST(ConversionStats, KeysDifferingInCaseShareOneEntry) {
  Scan scan("abc ABC x");
  std::vector<Token*> t = Significant(scan);
  ConversionStats stats;
  stats.SetObjectName("p1");

  StatsEntry first;
  // The arguments are the map, the token that gives the key, the entry, the last token of the
  // occurrence and whether to uppercase the key. Here the occurrence starts and ends at the same
  // token, so its text is just "abc".
  stats.RecordConstruct(stats.statements_first, t[0], &first, t[0], true);
  StatsEntry second;
  // When the key already exists, the stored entry keeps its own name. The first entry had none, so
  // the name stays empty after the merge, while the totals and occurrences add up.
  second.name = "ignored when merged";
  stats.RecordConstruct(stats.statements_first, t[1], &second, t[2], true);
  ASSERT_EQ(stats.statements_first.size(), 1u);
  const StatsEntry& stored = stats.statements_first.at("ABC");
  EXPECT_EQ(stored.total(), 2);
  EXPECT_EQ(stored.level_count(1), 2);
  EXPECT_EQ(stored.name, "");
  ASSERT_EQ(stored.occurrences.size(), 2u);
  EXPECT_EQ(stored.occurrences[0].object_name, "p1");
  EXPECT_EQ(stored.occurrences[0].source_text, "abc");
  EXPECT_EQ(stored.occurrences[1].source_text, "ABC x");

  // A new entry of total 0 is stored with total 1 at level 1; a null entry
  // or a token without text records nothing.
  StatsEntry fresh;
  stats.MergeEntry(stats.function_calls, "f", &fresh, nullptr, nullptr, true);
  EXPECT_EQ(stats.function_calls.at("F").total(), 1);
  EXPECT_EQ(stats.function_calls.at("F").level_count(1), 1);
  EXPECT_EQ(stats.function_calls.at("F").occurrences.at(0).line, 0);
  EXPECT_EQ(stats.function_calls.at("F").occurrences.at(0).source_text, "");
  stats.MergeEntry(stats.function_calls, "g", nullptr, t[0], t[0], true);
  stats.RecordConstruct(stats.function_calls, nullptr, &fresh, nullptr, true);
  EXPECT_EQ(stats.function_calls.size(), 1u);

  StatsEntry kept_case;
  // With the last argument false the key is stored as given, so a lookup in such a map must use
  // the original case.
  stats.MergeEntry(stats.package_call_entries, "pkg.Call", &kept_case, nullptr, nullptr, false);
  EXPECT_EQ(stats.package_call_entries.count("pkg.Call"), 1u);
}

// Follows the other kinds of collected data: records, records keyed by a span, details and plain
// word counts. The null and no-text calls are mixed in between, and the size checks prove that
// they added nothing.
TEST(ConversionStats, RecordsDetailsAndWordCounts) {
  Scan scan("seq.nextval NUMBER(10) café");
  std::vector<Token*> t = Significant(scan);  // seq.nextval NUMBER ( 10 ) café
  ConversionStats stats;
  stats.SetObjectName("p");

  StatsRecord record;
  record.description = "The next value of sequence";
  stats.RecordToken(stats.sequence_references, t[0], &record, t[0]);
  // The name differs from the token's text only in case, so this joins the record stored by
  // RecordToken and brings its count to 2. The null record in the next call must not create
  // "OTHER".
  stats.RecordObject(stats.sequence_references, "Seq.NextVal", &record, nullptr, nullptr, true);
  stats.RecordObject(stats.sequence_references, "other", nullptr, t[0], t[0], true);
  ASSERT_EQ(stats.sequence_references.size(), 1u);
  const StatsRecord& r = stats.sequence_references.at("SEQ.NEXTVAL");
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.description, "The next value of sequence");
  ASSERT_EQ(r.occurrences.size(), 2u);
  EXPECT_EQ(r.occurrences[0].source_text, "seq.nextval");
  EXPECT_EQ(record.count, 0);  // the caller's record is copied, not changed

  // This is a static call that takes the collector as a pointer, so a caller with no collector
  // attached can pass null and nothing is recorded. Uppercasing covers the whole key, including
  // the argument name inside it.
  ConversionStats::RecordText(&stats, "to_char(value, 'YYYY')", &record, t[0], t[0]);
  ConversionStats::RecordText(nullptr, "to_date", &record, t[0], t[0]);
  EXPECT_EQ(stats.function_records.at("TO_CHAR(VALUE, 'YYYY')").count, 1);
  EXPECT_EQ(stats.function_records.size(), 1u);

  // The first token pair builds the key and the second pair the occurrence text, so the two can
  // differ: tokens 0 to 3 give the key "SEQ.NEXTVAL NUMBER(10", while tokens 1 to 4 give the text
  // "NUMBER(10)".
  stats.RecordSpan(stats.sequence_reference_spans, t[0], t[3], &record, t[1], t[4]);
  stats.RecordSpan(stats.sequence_reference_spans, t[1], t[4], &record, t[1], t[4]);  // ")" has no source text
  ASSERT_EQ(stats.sequence_reference_spans.size(), 1u);
  EXPECT_EQ(stats.sequence_reference_spans.at("SEQ.NEXTVAL NUMBER(10").occurrences.at(0).source_text, "NUMBER(10)");

  StatsDetail detail;
  detail.level = 2;
  // The token is changed before the details are recorded because converted_text is taken from the
  // replacement, uppercased to "NUMERIC", while the key still comes from the source word NUMBER.
  Token::Change(t[1], "numeric", nullptr);
  stats.RecordDetail(stats.type_details, t[1], detail, true);
  stats.RecordDetailSpan(stats.type_details, t[1], detail, t[4], true);
  // Takes no map argument and records into type_details. It joins the entry made from the token,
  // so NUMBER reaches a count of 2 while NUMBER(10) stays at 1.
  stats.RecordDetailByName("number", detail, nullptr);
  // The caller's detail reads 1 although the stored NUMBER entry has reached 2, so one detail can
  // be used for several recordings.
  EXPECT_EQ(detail.count, 1);
  ASSERT_EQ(stats.type_details.size(), 2u);
  EXPECT_EQ(stats.type_details.at("NUMBER").count, 2);
  EXPECT_EQ(stats.type_details.at("NUMBER").converted_text, "NUMERIC");
  EXPECT_EQ(stats.type_details.at("NUMBER").level, 2);
  EXPECT_EQ(stats.type_details.at("NUMBER(10)").count, 1);

  ConversionStats::CountWord(stats.create_table_words, "Not Null constraints", true);
  ConversionStats::CountWord(stats.create_table_words, "NOT NULL CONSTRAINTS", true);
  ConversionStats::CountTokenWord(stats.create_table_words, t[5], true);
  ConversionStats::CountTokenWord(stats.create_table_words, t[2], true);  // "(" has no source text
  ConversionStats::CountTokenWord(stats.create_table_words, nullptr, true);
  EXPECT_EQ(stats.create_table_words.at("NOT NULL CONSTRAINTS"), 2);
  EXPECT_EQ(stats.create_table_words.at("CAFé"), 1);  // bytes with the high bit set stay
  EXPECT_EQ(stats.create_table_words.size(), 2u);
}

// SpanText returns the source between two tokens with its original spacing, not the tokens joined
// together. Unlike the key of RecordSpan, it can start or end at a bracket.
TEST(ConversionStats, SpanTexts) {
  Scan scan("SELECT  a ( b ,c )  d");
  std::vector<Token*> t = Significant(scan);  // SELECT a ( b , c ) d
  struct Case {
    size_t first, last;
    std::string text;
  } cases[] = {
      {0, 0, "SELECT"}, {0, 1, "SELECT  a"}, {2, 6, "( b ,c )"}, {4, 4, ","}, {6, 7, ")  d"},
      {1, 0, ""},  // a last token before the first gives nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ConversionStats::SpanText(t[c.first], t[c.last]), c.text);
  }
  EXPECT_EQ(ConversionStats::SpanText(nullptr, t[0]), "");

  // An inserted token knows no text after it: the span stops at the text's end.
  Token inserted;
  // The flag marks a token that did not come from the scanned text. As the last token it lets the
  // span run on to the end, and as the first token it leaves no place to start, so the result is
  // empty.
  inserted.flags = TOKEN_INSERTED;
  EXPECT_EQ(ConversionStats::SpanText(t[6], &inserted), ")  d");
  EXPECT_EQ(ConversionStats::SpanText(&inserted, t[7]), "");
}

TEST(ConversionStats, FunctionCallFile) {
  temp_folder folder;
  Scan scan("LEN(@s)\nUPPER(x)");
  std::vector<Token*> t = Significant(scan);  // LEN ( @s ) UPPER ( x )
  {
    // Creating the collector does not create the file, and neither do calls with a null first or
    // last token. The file appears only with the first complete call.
    ConversionStats stats(folder.path());
    stats.WriteFunctionCall(nullptr, t[3], "p");
    stats.WriteFunctionCall(t[0], nullptr, "p");
    EXPECT_FALSE(std::filesystem::exists(folder / "qz_func_calls.txt"));
    // Old content is planted after the collector exists, to show that the first write empties the
    // file and the second one appends. The check runs while the collector is still alive, so the
    // lines must already be on disk by then.
    write_file(folder / "qz_func_calls.txt", "left from before\n");
    stats.WriteFunctionCall(t[0], t[3], "p");
    stats.WriteFunctionCall(t[4], t[7], "p");
    EXPECT_EQ(ReadTextFile(folder / "qz_func_calls.txt"), "p,1,LEN,\np,2,UPPER,\n");
  }
  // The first call of another collector empties the file again.
  ConversionStats next(folder.path() + "/");
  next.WriteFunctionCall(t[4], t[7], "q");
  EXPECT_EQ(ReadTextFile(folder / "qz_func_calls.txt"), "q,2,UPPER,\n");

  // A folder that does not exist: nothing is written, nothing fails.
  ConversionStats nowhere(folder / "missing");
  nowhere.WriteFunctionCall(t[0], t[3], "p");
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

// Runs in a fresh current directory and goes back to the old one.
class InTempDirectory {
 public:
  // The old directory is saved in the initializer list, before the body changes the current one.
  // folder_ is declared first, so it already exists when its path is used.
  InTempDirectory() : old_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
  // The destructor body runs before the members are destroyed, so the process has left the
  // temporary folder by the time folder_ goes away.
  ~InTempDirectory() { std::filesystem::current_path(old_); }
  const temp_folder& folder() const { return folder_; }

 private:
  temp_folder folder_;
  std::filesystem::path old_;
};

const char* const kRoutine =
    "CREATE PROCEDURE p @s VARCHAR(10), @café INT AS\n"
    "BEGIN\n"
    "  SELECT LEN(@s), dbo.my_func(@café), Upper(@s)\n"
    "  SELECT s1.nextval, s1.CURRVAL, s2.NextVal\n"
    "END";

TEST(ConversionStats, AttachedToAConversion) {
  // A stray call file would land in the current directory, so the test works in an empty one and
  // can check that neither the plain nor the recorded conversion leaves a file there.
  InTempDirectory cwd;
  const std::string without = ConvertRoutine(kRoutine);
  EXPECT_FALSE(std::filesystem::exists("qz_func_calls.txt"));

  temp_folder folder;
  ConversionStats stats(folder.path());
  ScriptConverter converter;
  converter.parser().AttachStatistics(&stats, "dbo.p");
  EXPECT_EQ(converter.Convert(kRoutine), without);  // recording never changes the output
  // Detaching ends the recording but keeps what was collected, so the checks below read the
  // finished collector.
  converter.parser().AttachStatistics(nullptr, "");

  // Only the built-in functions LEN and Upper reach the file. The user function dbo.my_func goes
  // to function_calls instead.
  EXPECT_EQ(ReadTextFile(folder / "qz_func_calls.txt"), "dbo.p,3,LEN,\ndbo.p,3,Upper,\n");
  EXPECT_FALSE(std::filesystem::exists("qz_func_calls.txt"));
  ASSERT_EQ(stats.function_calls.count("DBO.MY_FUNC"), 1u);
  EXPECT_EQ(stats.function_calls.at("DBO.MY_FUNC").occurrences.at(0).source_text, "dbo.my_func(@café)");
  EXPECT_EQ(stats.high_bit_words.at("@CAFé"), 2);
  EXPECT_EQ(stats.high_bit_words.size(), 1u);
  ASSERT_EQ(stats.sequence_references.size(), 2u);
  // The key leaves out the sequence name, so s1.nextval and s2.NextVal share one record with a
  // count of 2. The occurrences keep the full text of each reference.
  EXPECT_EQ(stats.sequence_references.at(".NEXTVAL").count, 2);
  EXPECT_EQ(stats.sequence_references.at(".NEXTVAL").description, "The next value of sequence");
  EXPECT_EQ(stats.sequence_references.at(".NEXTVAL").occurrences.at(1).source_text, "s2.NextVal");
  EXPECT_EQ(stats.sequence_references.at(".CURRVAL").occurrences.at(0).line, 4);

  // Detached again: the next conversion records nothing.
  converter.Convert(kRoutine);
  EXPECT_EQ(stats.high_bit_words.at("@CAFé"), 2);
}

// Converts `text` without a collector and then with one attached: the two
// outputs must be the same.
class Recorded {
 public:
  // The plain conversion uses its own converter, so nothing it leaves behind can affect the
  // recorded one. The object name is fixed to "p", whatever the text creates.
  Recorded(SqlDialect source, SqlDialect target, const std::string& text)
      : stats_(folder_.path()), converter_(source, target) {
    ScriptConverter plain(source, target);
    without_ = plain.Convert(text);
    converter_.parser().AttachStatistics(&stats_, "p");
    with_ = converter_.Convert(text);
    converter_.parser().AttachStatistics(nullptr, "");
  }
  const ConversionStats& stats() const { return stats_; }
  bool same_output() const { return with_ == without_; }
  const std::string& output() const { return with_; }

 private:
  // The order of these members matters: stats_ is built from the path of folder_, so the folder
  // must come first. Destruction runs the other way, so the converter goes before the collector it
  // was attached to.
  temp_folder folder_;
  ConversionStats stats_;
  ScriptConverter converter_;
  std::string without_;
  std::string with_;
};

// Serves as the failure message when an expected key is absent, and as a short way to compare the
// exact set of keys.
std::string Keys(const ConversionStats::EntryMap& map) {
  std::string keys;
  for (const auto& [key, entry] : map) keys += "[" + key + "]";
  return keys;
}

using EntryMapOf = ConversionStats::EntryMap ConversionStats::*;
// These are pointers to members, so a table row can name the map to look in before any collector
// exists. The test applies them to the collector of each row.
const EntryMapOf kFirst = &ConversionStats::statements_first;
const EntryMapOf kSecond = &ConversionStats::statements_second;
const EntryMapOf kSequences = &ConversionStats::sequence_statements;
const EntryMapOf kTypes = &ConversionStats::type_entries;
const EntryMapOf kDeclaredTypes = &ConversionStats::declared_type_entries;
const EntryMapOf kFunctions = &ConversionStats::function_entries;
const EntryMapOf kSystemProcedures = &ConversionStats::system_procedure_entries;

// One row of the table: a text to convert between two dialects, and one entry expected in one map.
// Other entries that the same text produces are not checked.
struct EntryCase {
  SqlDialect source;
  SqlDialect target;
  const char* text;
  EntryMapOf map;
  const char* key;
  int total;
  const char* name;
  const char* levels;  // the counts of levels 1 to 5
  const char* flags;   // the level flags
  // Compared as a prefix only, so a row may give just the start, such as "DROP" for a longer
  // occurrence. An empty span would match anything.
  const char* span;    // the first occurrence's text
};

TEST(ConversionStats, RecordsStatementsTypesAndFunctions) {
  const SqlDialect ms = SQL_SQLSERVER, pg = SQL_POSTGRESQL, ora = SQL_ORACLE, db2 = SQL_DB2;
  // The level can depend on the target: t.c%TYPE counts at level 1 for SQL Server but at level 2
  // for PostgreSQL. It can also depend on the arguments: MAX(a) and MAX(b, c) share one entry with
  // a total of 2 but count at levels 1 and 2, giving "11000".
  const EntryCase cases[] = {
      // Statements, first group.
      {ms, pg, "CREATE TABLE t (a INT NOT NULL, b VARCHAR(10));", kFirst, "CREATE TABLE", 1, "Create table", "10000", "",
       "CREATE TABLE t (a INT NOT NULL, b VARCHAR(10));"},
      {ms, pg, "CREATE TABLE", kFirst, "CREATE TABLE", 1, "", "10000", "", "CREATE TABLE"},
      {ms, pg, "CREATE INDEX ix ON t (a);", kFirst, "CREATE INDEX", 1, "", "10000", "", "CREATE INDEX"},
      {ms, pg, "CREATE VIEW v AS SELECT a FROM t;", kFirst, "CREATE VIEW", 1, "Create view", "10000", "",
       "CREATE VIEW v AS SELECT a FROM t"},
      {ms, pg, "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (a);", kFirst, "ALTER TABLE", 1, "", "10000", "",
       "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (a)"},
      {ms, pg, "DROP TABLE t;\nDROP TABLE u;", kFirst, "DROP TABLE", 2, "", "20000", "", "DROP TABLE"},
      {ora, pg, "COMMIT;", kFirst, "COMMIT", 1, "Commit transaction", "00100", "", "COMMIT"},
      {ora, pg, "COMMENT ON COLUMN t.a IS 'x';", kFirst, "COMMENT ON COLUMN", 1, "Comment on column", "01000", "F5",
       "COMMENT"},
      {ora, pg, "CREATE SEQUENCE s START WITH 1 NOORDER;", kFirst, "CREATE SEQUENCE", 1, "Create sequence", "10000",
       "", "CREATE SEQUENCE s START WITH 1 NOORDER"},
      {ora, pg, "CREATE SEQUENCE s START WITH 1 NOORDER;", kSequences, "CREATE SEQUENCE", 1, "", "10000", "",
       "CREATE SEQUENCE s START WITH 1 NOORDER"},
      {ora, pg, "DROP SEQUENCE s;", kSequences, "DROP SEQUENCE", 1, "", "10000", "", "DROP"},
      {db2, pg, "CONNECT TO db;", kFirst, "CONNECT", 1, "", "10000", "", "CONNECT TO"},
      // Statements, second group.
      {ms, pg, "CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @v INT\n  IF @v > 0 RETURN\nEND", kSecond, "DECLARE", 1, "",
       "10000", "", "DECLARE @v INT"},
      {ms, pg, "CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @v INT\n  IF @v > 0 RETURN\nEND", kSecond, "IF", 1,
       "IF statement", "10000", "", "IF"},
      {ms, pg, "CREATE PROCEDURE p AS\nBEGIN\n  WHILE 1 = 1 BREAK\nEND", kSecond, "WHILE", 1, "WHILE loop statement",
       "10000", "", "WHILE"},
      {ora, SQL_MYSQL_SIBLING_2, "CREATE PROCEDURE p IS\nBEGIN\n  RETURN;\nEND;", kSecond, "RETURN", 1,
       "Return from procedure or function", "01000", "", "RETURN"},
      {ms, pg, "SELECT a FROM t;", kSecond, "SELECT", 1, "Execute a query", "10000", "", "SELECT a FROM t"},
      {ms, pg, "PRINT 'x';", kSecond, "PRINT", 1, "", "10000", "", "PRINT"},
      {ora, pg, "CREATE PROCEDURE p IS\nBEGIN\n  EXECUTE IMMEDIATE v_sql;\nEND;", kSecond, "EXECUTE IMMEDIATE", 1,
       "Execute a dynamic SQL", "10000", "", "EXECUTE IMMEDIATE v_sql"},
      {db2, pg, "EXPORT TO out.del OF DEL SELECT a FROM t;", kSecond, "EXPORT", 1, "", "10000", "",
       "EXPORT TO out.del OF DEL SELECT a FROM t"},
      {ora, pg, "CREATE PROCEDURE p IS\nBEGIN\n  NULL;\nEXCEPTION\n  WHEN NO_DATA_FOUND THEN NULL;\n"
                "  WHEN ZERO_DIVIDE THEN NULL;\nEND;",
       kSecond, "EXCEPTION BLOCK", 1, "", "10000", "F2F5", "EXCEPTION"},
      {db2, pg, "CREATE PROCEDURE p BEGIN\n  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v = 1;\nEND", kSecond,
       "DECLARE HANDLER", 1, "", "10000", "", "DECLARE CONTINUE"},
      // Data types: plain, bracketed, two words; an anchored type.
      {ms, pg, "DECLARE @a INT, @b int, @c [INT];", kTypes, "INT", 3, "Integer number", "30000", "", "INT"},
      {ms, pg, "DECLARE @d DATETIME;", kTypes, "DATETIME", 1, "", "10000", "", "DATETIME"},
      {ora, pg, "CREATE PROCEDURE p (a DATE) IS\nBEGIN\n  NULL;\nEND;", kTypes, "DATE", 1,
       "Date and time with seconds", "10000", "", "DATE"},
      {ora, pg, "CREATE PROCEDURE p (a LONG RAW) IS\nBEGIN\n  NULL;\nEND;", kTypes, "LONG RAW", 1,
       "Binary large data", "10000", "", "LONG RAW"},
      {ora, ms, "CREATE PROCEDURE p (a t.c%TYPE) IS\nBEGIN\n  NULL;\nEND;", kDeclaredTypes, "%TYPE", 1,
       "Type derived from a column", "10000", "", "t.c%TYPE"},
      {ora, pg, "CREATE PROCEDURE p (a t.c%TYPE) IS\nBEGIN\n  NULL;\nEND;", kDeclaredTypes, "%TYPE", 1,
       "Type derived from a column", "01000", "", "t.c%TYPE"},
      // Declaration-section records.
      {ora, pg, "CREATE PROCEDURE p IS\n  TYPE t_ids IS TABLE OF NUMBER;\nBEGIN\n  NULL;\nEND;", kDeclaredTypes,
       "TYPE IS TABLE", 1, "", "10000", "", "TYPE t_ids IS TABLE OF NUMBER;"},
      {ora, pg, "CREATE PROCEDURE p IS\n  TYPE t_c IS REF CURSOR;\nBEGIN\n  NULL;\nEND;", kDeclaredTypes,
       "TYPE IS REF CURSOR", 1, "", "10000", "", "TYPE t_c IS REF CURSOR;"},
      {ora, pg, "CREATE PROCEDURE p IS\n  e_bad EXCEPTION;\nBEGIN\n  NULL;\nEND;", kDeclaredTypes, "EXCEPTION", 1,
       "", "10000", "", "e_bad EXCEPTION;"},
      {ora, pg,
       "CREATE PROCEDURE p IS\n  e_bad EXCEPTION;\n  PRAGMA EXCEPTION_INIT(e_bad, -20001);\nBEGIN\n  NULL;\nEND;",
       kSystemProcedures, "PRAGMA EXCEPTION_INIT", 1, "", "10000", "", "PRAGMA EXCEPTION_INIT(e_bad, -20001);"},
      // Built-in functions.
      {ms, pg, "SELECT COALESCE(a, 1), Upper(b), LEN(c) FROM t;", kFunctions, "COALESCE", 1,
       "Return first non-null value", "01000", "", "COALESCE(a, 1)"},
      {ms, pg, "SELECT COALESCE(a, 1), Upper(b), LEN(c) FROM t;", kFunctions, "LEN", 1, "", "10000", "", "LEN(c)"},
      {ora, pg, "SELECT MAX(a), MAX(b, c) FROM t;", kFunctions, "MAX", 2, "Get the maximum value", "11000", "",
       "MAX(a)"},
      {ora, pg, "CREATE PROCEDURE p IS\nBEGIN\n  v := SQL%ROWCOUNT;\nEND;", kFunctions, "SQL%ROWCOUNT", 1,
       "Get the number of rows affected", "10000", "", "SQL%ROWCOUNT"},
      // System procedures.
      {ms, pg, "EXEC sp_addtype ssn, 'varchar(11)', 'NOT NULL'", kSystemProcedures, "SP_ADDTYPE", 1, "", "10000", "",
       "sp_addtype ssn, 'varchar(11)', 'NOT NULL'"},
      {ms, pg, "EXEC sp_who", kSystemProcedures, "SP_WHO", 1, "System procedure", "10000", "", "sp_who"},
      {ora, pg, "CREATE PROCEDURE p IS\nBEGIN\n  RAISE_APPLICATION_ERROR(-20001, 'bad');\nEND;", kSystemProcedures,
       "RAISE_APPLICATION_ERROR", 1, "Raise user-defined error message", "10000", "",
       "RAISE_APPLICATION_ERROR(-20001, 'bad')"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.text);
    SCOPED_TRACE(c.key);
    // A new collector for each row keeps counts from adding up across rows, even where two rows
    // use the same text.
    Recorded r(c.source, c.target, c.text);
    EXPECT_TRUE(r.same_output()) << r.output();
    const ConversionStats::EntryMap& map = r.stats().*c.map;
    auto found = map.find(c.key);
    // A fatal check, because the code below dereferences the iterator. It ends the whole test, so
    // the rows after a missing key are not run.
    ASSERT_NE(found, map.end()) << Keys(map);
    const StatsEntry& e = found->second;
    EXPECT_EQ(e.total(), c.total);
    EXPECT_EQ(e.name, c.name);
    EXPECT_EQ(LevelCounters(e), c.levels);
    EXPECT_EQ(Flags(e), c.flags);
    ASSERT_FALSE(e.occurrences.empty());
    // The name comes from the attach call in Recorded, not from the converted text, so it also
    // holds for rows without a procedure.
    EXPECT_EQ(e.occurrences[0].object_name, "p");
    EXPECT_EQ(e.occurrences[0].source_text.substr(0, std::string(c.span).size()), c.span);
  }
}

TEST(ConversionStats, RecordsWordsRecordsAndDetails) {
  {
    SCOPED_TRACE("constraint words");
    Recorded r(SQL_SQLSERVER, SQL_POSTGRESQL,
               "CREATE TABLE t (a INT NOT NULL, b INT NOT NULL);\nCREATE TABLE #t (a INT NOT NULL);\n"
               "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (a);\nALTER TABLE t ADD CONSTRAINT c CHECK (a > 0);");
    EXPECT_TRUE(r.same_output());
    using Words = ConversionStats::WordCountMap;
    // The whole map is compared, so an unexpected extra word fails as well. Both CREATE TABLE
    // statements and the columns of both tables are counted, #t included.
    EXPECT_EQ(r.stats().create_table_words,
              (Words{{"CREATE TABLE STATEMENTS", 2}, {"COLUMNS", 3}, {"NOT NULL CONSTRAINTS", 2}}));
    EXPECT_EQ(r.stats().alter_table_words,
              (Words{{"ALTER TABLE STATEMENTS", 2}, {"ADD PRIMARY KEY", 1}, {"ADD CHECK CONSTRAINT", 1}}));
  }
  {
    SCOPED_TRACE("sequence options");
    // The option keys replace the number with NUM, so sequences with different values share a
    // record. The value survives in the occurrence text and in sequence_option_spans, where the
    // key is "START WITH 5".
    Recorded r(SQL_ORACLE, SQL_POSTGRESQL, "CREATE SEQUENCE s START WITH 5 MAXVALUE 99 NOORDER ORDER;");
    EXPECT_TRUE(r.same_output());
    const auto& options = r.stats().sequence_options;
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(options.at("START WITH NUM").description, "Initial value");
    EXPECT_EQ(options.at("MAXVALUE NUM").occurrences.at(0).source_text, "MAXVALUE 99");
    EXPECT_EQ(options.at("NOORDER").remark, "Option is not supported, removed as it is default");
    EXPECT_EQ(options.at("ORDER").third_text, "sequence_order");
    EXPECT_EQ(r.stats().sequence_option_spans.count("START WITH 5"), 1u);
    // The options' kinds merge into the statement's tally.
    EXPECT_EQ(LevelCounters(r.stats().sequence_statements.at("CREATE SEQUENCE")), "10000");
    // Without START WITH and MAXVALUE the tally ends at level 3. In the longer statement above,
    // the same two options leave it at level 1, in line with the MergeLevel rule that a kind 0
    // record outweighs a kind 3 one.
    Recorded unsupported(SQL_ORACLE, SQL_POSTGRESQL, "CREATE SEQUENCE s NOORDER ORDER;");
    EXPECT_EQ(LevelCounters(unsupported.stats().sequence_statements.at("CREATE SEQUENCE")), "00100");
  }
  {
    SCOPED_TRACE("exception handlers and procedure options");
    Recorded r(SQL_ORACLE, SQL_POSTGRESQL,
               "CREATE PROCEDURE p IS\nBEGIN\n  NULL;\nEXCEPTION\n  WHEN no_data_found THEN NULL;\n"
               "  WHEN e_mine THEN NULL;\nEND;");
    EXPECT_TRUE(r.same_output());
    const auto& handlers = r.stats().exception_handlers;
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_EQ(handlers.at("NO_DATA_FOUND").description, "SELECT INTO returns no rows");
    EXPECT_EQ(handlers.at("NO_DATA_FOUND").level, 2);
    // A handler for a name without a known meaning is still recorded, but with an empty
    // description.
    EXPECT_EQ(handlers.at("E_MINE").description, "");
    Recorded java(SQL_DB2, SQL_POSTGRESQL, "CREATE PROCEDURE p () LANGUAGE JAVA EXTERNAL NAME 'a.b'");
    EXPECT_TRUE(java.same_output());
    EXPECT_EQ(java.stats().procedure_options.at("LANGUAGE").description, "Java stored procedure");
    EXPECT_EQ(java.stats().procedure_options.at("EXTERNAL").description, "External");
    EXPECT_EQ(java.stats().statements_first.at("CREATE PROCEDURE").name, "Create stored procedure");
  }
  {
    SCOPED_TRACE("an Oracle collection element is no unknown function");
    // v_arr(1) has the form of a call, but v_arr is a declared parameter. Only my_fn may be
    // reported, so the exact key set is compared.
    Recorded r(SQL_ORACLE, SQL_POSTGRESQL,
               "CREATE PROCEDURE p (v_arr t_arr) IS\nBEGIN\n  x := v_arr(1) + my_fn(2);\nEND;");
    EXPECT_TRUE(r.same_output());
    EXPECT_EQ(Keys(r.stats().function_calls), "[MY_FN]");
  }
  {
    SCOPED_TRACE("type details and format records");
    Recorded r(SQL_ORACLE, SQL_POSTGRESQL,
               "CREATE PROCEDURE p (a CHAR(10), b VARCHAR2(20 BYTE), c NUMBER) IS\nBEGIN\n"
               "  v := TO_CHAR(d, 'YYYY');\nEND;");
    EXPECT_TRUE(r.same_output());
    const auto& details = r.stats().type_details;
    EXPECT_EQ(details.count("CHAR(10)"), 1u);
    // A sized type is recorded twice, under its exact size and under a size range: CHAR(10) also
    // counts as CHAR(<=128). The range key keeps the BYTE unit of VARCHAR2(20 BYTE), while its
    // converted text drops it.
    EXPECT_EQ(details.count("CHAR(<=128)"), 1u);
    ASSERT_EQ(details.count("VARCHAR2(<=128 BYTE)"), 1u);
    EXPECT_EQ(details.at("VARCHAR2(<=128 BYTE)").converted_text, "VARCHAR(<=128)");
    EXPECT_EQ(details.count("NUMBER"), 1u);
    // The first argument is replaced by VALUE in the key, so calls with the same format share a
    // record whatever they convert. The call is also counted as a function, under TO_CHAR alone.
    EXPECT_EQ(r.stats().function_records.count("TO_CHAR(VALUE, 'YYYY')"), 1u);
    EXPECT_EQ(r.stats().function_entries.at("TO_CHAR").name, "Convert to string");
  }
}

}  // namespace
