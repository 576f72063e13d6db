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

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The significant tokens of a scanned text, in order.
std::vector<Token*> Significant(Scan& scan) {
  std::vector<Token*> tokens;
  for (Token* t = scan.parser().GetNextToken(); t != nullptr; t = scan.parser().GetNextToken()) tokens.push_back(t);
  return tokens;
}

std::string Flags(const StatsEntry& e) {
  std::string flags;
  for (int level = 1; level <= 5; ++level)
    if (e.level_flag(level)) flags += "F" + std::to_string(level);
  return flags;
}

std::string LevelCounters(const StatsEntry& e) {
  std::string c;
  for (int level = 1; level <= 5; ++level) c += std::to_string(e.level_count(level));
  return c;
}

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
    EXPECT_EQ(LevelCounters(e), "00000");
    EXPECT_EQ(e.total(), 0);
  }

  StatsEntry from;
  from.SetLevelFrom(nullptr);
  StatsRecord record;
  record.level = 4;
  from.SetLevelFrom(&record);
  EXPECT_EQ(Flags(from), "F4");
}

TEST(ConversionStats, MergeLevelAndCountLevel) {
  struct Case {
    std::vector<int> kinds;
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
    EXPECT_EQ(e.total(), 1);
  }
  StatsEntry untouched;
  untouched.MergeLevel(nullptr);
  EXPECT_EQ(untouched.total(), 0);

  StatsEntry counted;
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
  stats.RecordConstruct(stats.statements_first, t[0], &first, t[0], true);
  StatsEntry second;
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
  stats.MergeEntry(stats.package_call_entries, "pkg.Call", &kept_case, nullptr, nullptr, false);
  EXPECT_EQ(stats.package_call_entries.count("pkg.Call"), 1u);
}

TEST(ConversionStats, RecordsDetailsAndWordCounts) {
  Scan scan("seq.nextval NUMBER(10) café");
  std::vector<Token*> t = Significant(scan);  // seq.nextval NUMBER ( 10 ) café
  ConversionStats stats;
  stats.SetObjectName("p");

  StatsRecord record;
  record.description = "The next value of sequence";
  stats.RecordToken(stats.sequence_references, t[0], &record, t[0]);
  stats.RecordObject(stats.sequence_references, "Seq.NextVal", &record, nullptr, nullptr, true);
  stats.RecordObject(stats.sequence_references, "other", nullptr, t[0], t[0], true);
  ASSERT_EQ(stats.sequence_references.size(), 1u);
  const StatsRecord& r = stats.sequence_references.at("SEQ.NEXTVAL");
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.description, "The next value of sequence");
  ASSERT_EQ(r.occurrences.size(), 2u);
  EXPECT_EQ(r.occurrences[0].source_text, "seq.nextval");
  EXPECT_EQ(record.count, 0);  // the caller's record is copied, not changed

  ConversionStats::RecordText(&stats, "to_char(value, 'YYYY')", &record, t[0], t[0]);
  ConversionStats::RecordText(nullptr, "to_date", &record, t[0], t[0]);
  EXPECT_EQ(stats.function_records.at("TO_CHAR(VALUE, 'YYYY')").count, 1);
  EXPECT_EQ(stats.function_records.size(), 1u);

  stats.RecordSpan(stats.sequence_reference_spans, t[0], t[3], &record, t[1], t[4]);
  stats.RecordSpan(stats.sequence_reference_spans, t[1], t[4], &record, t[1], t[4]);  // ")" has no source text
  ASSERT_EQ(stats.sequence_reference_spans.size(), 1u);
  EXPECT_EQ(stats.sequence_reference_spans.at("SEQ.NEXTVAL NUMBER(10").occurrences.at(0).source_text, "NUMBER(10)");

  StatsDetail detail;
  detail.level = 2;
  Token::Change(t[1], "numeric", nullptr);
  stats.RecordDetail(stats.type_details, t[1], detail, true);
  stats.RecordDetailSpan(stats.type_details, t[1], detail, t[4], true);
  stats.RecordDetailByName("number", detail, nullptr);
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
  inserted.flags = TOKEN_INSERTED;
  EXPECT_EQ(ConversionStats::SpanText(t[6], &inserted), ")  d");
  EXPECT_EQ(ConversionStats::SpanText(&inserted, t[7]), "");
}

TEST(ConversionStats, FunctionCallFile) {
  temp_folder folder;
  Scan scan("LEN(@s)\nUPPER(x)");
  std::vector<Token*> t = Significant(scan);  // LEN ( @s ) UPPER ( x )
  {
    ConversionStats stats(folder.path());
    stats.WriteFunctionCall(nullptr, t[3], "p");
    stats.WriteFunctionCall(t[0], nullptr, "p");
    EXPECT_FALSE(std::filesystem::exists(folder / "qz_func_calls.txt"));
    write_file(folder / "qz_func_calls.txt", "left from before\n");
    stats.WriteFunctionCall(t[0], t[3], "p");
    stats.WriteFunctionCall(t[4], t[7], "p");
    EXPECT_EQ(ReadFile(folder / "qz_func_calls.txt"), "p,1,LEN,\np,2,UPPER,\n");
  }
  // The first call of another collector empties the file again.
  ConversionStats next(folder.path() + "/");
  next.WriteFunctionCall(t[4], t[7], "q");
  EXPECT_EQ(ReadFile(folder / "qz_func_calls.txt"), "q,2,UPPER,\n");

  // A folder that does not exist: nothing is written, nothing fails.
  ConversionStats nowhere(folder / "missing");
  nowhere.WriteFunctionCall(t[0], t[3], "p");
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

// Runs in a fresh current directory and goes back to the old one.
class InTempDirectory {
 public:
  InTempDirectory() : old_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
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
  InTempDirectory cwd;
  const std::string without = ConvertRoutine(kRoutine);
  EXPECT_FALSE(std::filesystem::exists("qz_func_calls.txt"));

  temp_folder folder;
  ConversionStats stats(folder.path());
  ScriptConverter converter;
  converter.parser().AttachStatistics(&stats, "dbo.p");
  EXPECT_EQ(converter.Convert(kRoutine), without);  // recording never changes the output
  converter.parser().AttachStatistics(nullptr, "");

  EXPECT_EQ(ReadFile(folder / "qz_func_calls.txt"), "dbo.p,3,LEN,\ndbo.p,3,Upper,\n");
  EXPECT_FALSE(std::filesystem::exists("qz_func_calls.txt"));
  ASSERT_EQ(stats.function_calls.count("DBO.MY_FUNC"), 1u);
  EXPECT_EQ(stats.function_calls.at("DBO.MY_FUNC").occurrences.at(0).source_text, "dbo.my_func(@café)");
  EXPECT_EQ(stats.high_bit_words.at("@CAFé"), 2);
  EXPECT_EQ(stats.high_bit_words.size(), 1u);
  ASSERT_EQ(stats.sequence_references.size(), 2u);
  EXPECT_EQ(stats.sequence_references.at(".NEXTVAL").count, 2);
  EXPECT_EQ(stats.sequence_references.at(".NEXTVAL").description, "The next value of sequence");
  EXPECT_EQ(stats.sequence_references.at(".NEXTVAL").occurrences.at(1).source_text, "s2.NextVal");
  EXPECT_EQ(stats.sequence_references.at(".CURRVAL").occurrences.at(0).line, 4);

  // Detached again: the next conversion records nothing.
  converter.Convert(kRoutine);
  EXPECT_EQ(stats.high_bit_words.at("@CAFé"), 2);
}

}  // namespace
