// Every script of the real-world corpus goes through the conversion entry and
// comes back whole: the only changes allowed are the writer's line breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "parser_access.h"
#include "scan_fixture.h"
#include "sqlparser/sqlparser.h"

namespace fs = std::filesystem;

namespace {

std::string ReadCorpusFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Lines as the tokenizer counts them: each LF, and each CR not followed by
// an LF, ends a line, unless it is the last character of the text.
int32_t ExpectedLines(const std::string& text) {
  int32_t lines = 1;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n')) ++lines;
  }
  return lines;
}

// Walks input and output together. The output may differ from the input only
// by CR LF pairs inserted before a TAB that follows text other than a TAB or
// LF, or before a run of three spaces that follows text other than a space or
// LF. Returns an empty string when that holds, else where it fails.
std::string CheckOnlyLineBreaksAdded(const std::string& in, const std::string& out) {
  size_t i = 0, j = 0;
  while (i < in.size() || j < out.size()) {
    if (i < in.size() && j < out.size() && in[i] == out[j]) {
      ++i;
      ++j;
      continue;
    }
    bool inserted = j + 1 < out.size() && out[j] == '\r' && out[j + 1] == '\n' && i < in.size() && i > 0;
    if (inserted) {
      char prev = in[i - 1];
      if (in[i] == '\t') inserted = prev != '\t' && prev != '\n';
      else if (in[i] == ' ') inserted = prev != ' ' && prev != '\n' && in.compare(i, 3, "   ") == 0;
      else inserted = false;
    }
    if (!inserted) {
      std::ostringstream where;
      where << "input offset " << i << ", output offset " << j << ", input near: "
            << in.substr(i >= 20 ? i - 20 : 0, 40);
      return where.str();
    }
    j += 2;
  }
  return std::string();
}

bool IsUtf16(const std::string& text) {
  return text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFF &&
         static_cast<unsigned char>(text[1]) == 0xFE;
}

std::vector<fs::path> CorpusScripts() {
  std::vector<fs::path> files;
  fs::path root(PELLADOR_CORPUS_DIR);
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".sql") continue;
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Tokenizer and writer alone: the text comes back but for the line rules.
TEST(Corpus, EveryScriptComesBackWhole) {
  std::vector<fs::path> files = CorpusScripts();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << PELLADOR_CORPUS_DIR;
  size_t checked = 0;
  for (const fs::path& path : files) {
    std::string text = ReadCorpusFile(path);
    if (IsUtf16(text)) continue;
    SCOPED_TRACE(path.string());
    testing_sqlparser::Scan scan(text);
    std::string result = scan.ReadAll().Output();
    EXPECT_EQ(CheckOnlyLineBreaksAdded(text, result), "");
    EXPECT_EQ(SqlParserTestAccess::Scanner(scan.parser()).line, ExpectedLines(text));
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
      EXPECT_EQ(result.compare(0, 3, "\xEF\xBB\xBF"), 0);
    }
    ++checked;
  }
  EXPECT_GT(checked, 0u);
}

// The whole translator: no crash, no read past the given length, and every
// character of the input still in a token after the statements ran (so text
// is only ever changed, commented out or removed by a translator).
TEST(Corpus, EveryScriptTranslatesWithoutLosingText) {
  std::vector<fs::path> files = CorpusScripts();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << PELLADOR_CORPUS_DIR;
  SqlParser parser;  // one translator for the whole run, as the driver does
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  for (const fs::path& path : files) {
    std::string text = ReadCorpusFile(path);
    if (IsUtf16(text)) continue;
    SCOPED_TRACE(path.string());
    // Exactly sized: the converter must not look past the length it is given.
    std::unique_ptr<char[]> exact(new char[text.size() + 1]);
    std::memcpy(exact.get(), text.data(), text.size());
    char* out = nullptr;
    uint32_t len = 0;
    int32_t lines = 0;
    ASSERT_EQ(parser.Convert(exact.get(), static_cast<int32_t>(text.size()), &out, &len, &lines), 0);
    delete[] out;
    EXPECT_EQ(lines, ExpectedLines(text));
    if (!text.empty()) {
      EXPECT_GT(len, 0u);
    }

    testing_sqlparser::Scan scan(text);
    scan.RunStatements();
    EXPECT_EQ(scan.CheckTokensCoverText(), "");
  }
}

// The reference check itself must refuse a lost or changed byte.
TEST(Corpus, ReferenceCheckCatchesLostBytes) {
  EXPECT_EQ(CheckOnlyLineBreaksAdded("a\tb", "a\r\n\tb"), "");
  EXPECT_EQ(CheckOnlyLineBreaksAdded("a    b", "a\r\n    b"), "");
  EXPECT_NE(CheckOnlyLineBreaksAdded("a\tb", "a\tc"), "");
  EXPECT_NE(CheckOnlyLineBreaksAdded("ab", "a"), "");
  EXPECT_NE(CheckOnlyLineBreaksAdded("a  b", "a\r\n  b"), "");
  EXPECT_NE(CheckOnlyLineBreaksAdded("a\n\tb", "a\n\r\n\tb"), "");
}

}  // namespace
