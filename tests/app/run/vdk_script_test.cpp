/*
 * Checks how a T-SQL script is cut into its routines, by reading small scripts and comparing the
 * outcome with hand-written rows, texts and log lines. In the usual path a test builds the
 * script's bytes, read_bytes writes them to a file and runs read_script_entries on it, and the
 * returned list, entries, other batches and failures are compared; expect_cuts does this for a
 * table of cases. Tests of exceptions, pipes and devices call the reader directly, since they need
 * its output after a throw or a source that is no plain file. Notices are checked through a
 * log_capture, which has to exist before the read. The size limit outlives a single read, so a
 * test that lowers it holds a script_limit_scope.
 */
#include "app/run/vdk_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "TK/tk_excep.h"
#include "TK/tk_test_support.h"
#include "TK/tk_utils.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// UTF-16LE bytes of a text, with the FF FE mark in front.
std::string utf16le(const std::wstring& text) {
  // The mark is there even for an empty text. Tests that glue several pieces into one script
  // therefore cut two bytes off the later ones with substr(2), unless a second mark in the middle
  // is what they want to try.
  std::string out = "\xFF\xFE";
  // Writes one 16-bit unit, low byte first. Callers pass at most 0xFFFF, so the shift leaves just
  // the high byte. The unit 0x4E0A becomes the bytes 0A 4E: its low byte equals a line feed, which
  // makes it a good probe for a reader that might look for line ends in bytes instead of units.
  auto put = [&out](uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  };
  for (wchar_t c : text) {
    auto u = static_cast<uint32_t>(c);
    // A character above U+FFFF takes two units. For U+1F600 the rest after the subtraction is
    // 0xF600: its upper bits give 0xD800 + 0x3D = 0xD83D and its lower ten bits give 0xDC00 +
    // 0x200 = 0xDE00, written as 3D D8 00 DE. Where wchar_t has 16 bits the text already holds
    // such pairs, and they pass through the other branch unchanged.
    if (u >= 0x10000) {
      u -= 0x10000;
      put(0xD800 + (u >> 10));
      put(0xDC00 + (u & 0x3FF));
    } else {
      put(u);
    }
  }
  return out;
}

// What one read leaves behind. The list has a row for each header with a name, in script order and
// with repeats, while entries holds one text per routine under the spelling that was read first.
// Comparing both shows whether a repeated name was noticed and which of its texts won.
struct script_result {
  entry_list list;
  entry_map entries;
  // Text of batches that belong to no routine but create something else, such as a table or a
  // type.
  std::vector<std::string> other_batches;
  // Keyed by the entry's name like entries, with the reason as its value. A failed entry keeps its
  // cut text in entries as well, so a name can stand in both maps.
  entry_map failures;
};

// Takes the script as raw bytes, so a case can hold any encoding, NUL bytes or broken sequences.
// An exception from the reader passes through and the partly filled result is lost; a test that
// wants to see what was read before a throw has to call read_script_entries with its own list and
// map.
script_result read_bytes(const std::string& bytes) {
  temp_folder folder;
  std::string path = folder / "script.sql";
  write_file(path, bytes);
  script_result result;
  // The last two outputs are optional: the pipe and limit tests call the reader without them. Here
  // both are passed so that every case can check them.
  read_script_entries(tk_utf8_to_wstring(path), result.list, result.entries, &result.other_batches,
                      &result.failures);
  return result;
}

}  // namespace

// Calls the name parser alone, without a file. Brackets and double quotes are taken off and their
// doubled closing marks made single, so [a]]b]."c""d" gives a]b.c"d, and blanks or comments around
// the dot vanish. A missing or empty name gives an empty text, which the reader's tests rely on
// when a header such as CREATE PROCEDURE [] has to be dropped.
TEST(VdkEntryName, TakesTheNameAfterTheKeyword) {
  struct Case {
    std::string line;
    // Offset in the line at which the name is looked for, just behind the keyword. "CREATE
    // PROCEDURE " has 6 + 1 + 9 + 1 = 17 characters, hence the 17 in the cases with a whole
    // header. An offset at the end of the line (abc, 3) or past it (abc, 10) must give an empty
    // name and no exception.
    size_t start;
    std::string name;
  };
  const Case cases[] = {
      {"[dbo].[Proc1](x int)", 0, "dbo.Proc1"},
      {"  dbo.f (x int)", 0, "dbo.f"},
      {"[dbo].[My Proc]", 0, "dbo.My Proc"},
      {"[dbo].[My Other] AS", 0, "dbo.My Other"},
      {"\"dbo\".\"My Proc\"(@a int)", 0, "dbo.My Proc"},
      {"dbo.[My (odd) Proc] @a int", 0, "dbo.My (odd) Proc"},
      {"[a]]b].\"c\"\"d\" x", 0, "a]b.c\"d"},
      {"[dbo].[Cut Short \r", 0, "dbo.Cut Short"},
      {"dbo]. x", 0, "dbo.x"},
      // Blanks and comments around a dot.
      {"dbo . p AS", 0, "dbo.p"},
      {"dbo. p", 0, "dbo.p"},
      {"dbo/*c*/.p", 0, "dbo.p"},
      {"[dbo] . [p] AS", 0, "dbo.p"},
      {"dbo /* a /* b */ */ . -- x", 0, "dbo."},
      {"dbo . (x)", 0, "dbo."},
      {"#tmp_proc AS", 0, "#tmp_proc"},
      {"(x)", 0, "(x"},
      {"\t\r\n [a]\t", 0, "a"},
      {"[] []", 0, ""},
      {"dbo.p\r", 0, "dbo.p"},
      {"[dbo].[tr]ON[t]", 0, "dbo.tr"},
      {"\"f\"()", 0, "f"},
      {"dbo.p--v2", 0, "dbo.p"},
      {"p/*v2*/ AS", 0, "p"},
      {"CREATE PROCEDURE dbo.p AS", 17, "dbo.p"},
      {"CREATE PROCEDURE ", 17, ""},
      {"abc", 3, ""},
      {"abc", 10, ""},
  };
  for (const Case& c : cases) {
    // Adds the input line to a failure's message, as the check itself shows only the two names and
    // many cases expect the same one.
    SCOPED_TRACE(c.line);
    EXPECT_EQ(get_entry_name(c.line, c.start), c.name);
  }
}

using rows = entry_list;
using texts = std::vector<std::pair<std::string, std::string>>;

// One row of the tables that expect_cuts runs. The entries are a list of pairs and no map, so a
// name typed twice in an expected result shows up as a mismatch instead of being merged without a
// word.
struct cut_case {
  // A plain pointer that owns nothing. String literals live long enough by themselves; a label
  // built at run time has to be kept by the caller until expect_cuts returns.
  const char* what;
  std::string bytes;
  rows list;
  // Has to be written in the order in which the map walks its keys, by the bytes of the names, not
  // in script order: dbo.f1 comes before dbo.p1 even if p1 is created first, and capitals come
  // before small letters.
  texts entries;
};

// Reads each case from a fresh file and compares the rows and the texts. Failures and other
// batches are left aside here, so a case about a comment cut at its GO line shows only the cut
// text in these tables; the reason for the failure is checked by
// LiteralLeftOpenFailsItsEntryAndTheRoutinesAfterItAreRead.
void expect_cuts(const std::vector<cut_case>& cases) {
  for (const cut_case& c : cases) {
    SCOPED_TRACE(c.what);
    script_result result = read_bytes(c.bytes);
    EXPECT_EQ(result.list, c.list);
    // Turning the map into a vector of pairs makes the comparison depend on order and lets a
    // failure print the names and texts side by side.
    EXPECT_EQ(texts(result.entries.begin(), result.entries.end()), c.entries);
  }
}

// The table also fixes which text a repeated routine keeps. A later CREATE changes nothing, a
// later ALTER replaces the text, and a CREATE after that ALTER changes nothing again. Names are
// matched without regard to letter case, brackets or a leading dbo., but the key stays the first
// spelling: after CREATE dbo.p1 and ALTER P1 the list has both spellings, and entries has the
// ALTER's text under dbo.p1. Another schema, as in sales.p, is a routine of its own.
TEST(VdkScript, CutsScriptsIntoEntries) {
  // Longer than the 65536 bytes that the reader takes in at once, so this line has to be put
  // together from more than one block.
  const std::string long_line(100000, 'x');
  // Lines come out with CR LF, save for line ends inside a string literal, which stay as they were
  // because they are part of its value. A script that ends in a line end has one more, empty line:
  // "RETURN 1 END" plus a line feed gives "RETURN 1 END", CR LF and again CR LF while the entry is
  // open. After a GO that empty line belongs to no entry, so nothing is added. Marks are written
  // as separate literals before CREATE, since C is a hex digit and would be drawn into the \xBF
  // escape.
  expect_cuts({
      {"8-bit, LF, text before the first header, line end at the end",
       "SET NOCOUNT ON\nUSE db\nCREATE PROCEDURE dbo.p1 AS\n    SELECT 1\nGO\n"
       "CREATE FUNCTION dbo.f1 () RETURNS int\n  AS BEGIN RETURN 1 END\n",
       {{L"dbo.p1", L"PROCEDURE"}, {L"dbo.f1", L"FUNCTION"}},
       {{"dbo.f1", "CREATE FUNCTION dbo.f1 () RETURNS int\r\n  AS BEGIN RETURN 1 END\r\n\r\n"},
        {"dbo.p1", "CREATE PROCEDURE dbo.p1 AS\r\n    SELECT 1\r\nGO\r\n"}}},
      {"8-bit, CR LF: one CR LF per line, blanks kept, the entry ends at its GO",
       "CREATE PROCEDURE [dbo].[Proc1] (x int)\r\nAS\r\n   \r\n\tSELECT 'a\r\n    b'\r\nGO\r\n",
       {{L"dbo.Proc1", L"PROCEDURE"}},
       {{"dbo.Proc1", "CREATE PROCEDURE [dbo].[Proc1] (x int)\r\nAS\r\n   \r\n\tSELECT 'a\r\n    b'\r\nGO\r\n"}}},
      {"a lone CR ends a line as CR LF and LF do",
       "CREATE PROCEDURE p AS\rSELECT 1\r\r\n",
       {{L"p", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS\r\nSELECT 1\r\n\r\n\r\n"}}},
      {"CR-only line ends: GO lines and headers are found",
       "CREATE PROCEDURE p AS\rSELECT 1\rGO\rCREATE PROCEDURE q AS\rSELECT 2\r",
       {{L"p", L"PROCEDURE"}, {L"q", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS\r\nSELECT 1\r\nGO\r\n"}, {"q", "CREATE PROCEDURE q AS\r\nSELECT 2\r\n"}}},
      {"a line end inside a string literal is the script's own; in names, comments and code CR LF",
       "CREATE PROCEDURE p AS\nSELECT 'a\nb', N'c\r\nd', 'e\rf', 'g''\n', [h\ni], \"j\nk\" /* l\nm */\nGO\n",
       {{L"p", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS\r\nSELECT 'a\nb', N'c\r\nd', 'e\rf', 'g''\n', [h\r\ni], \"j\r\nk\" "
              "/* l\r\nm */\r\nGO\r\n"}}},
      {"UTF-16 keeps a literal's LF and CR LF alike",
       utf16le(L"CREATE PROCEDURE p AS\nSELECT N'a\nb', N'\u4E0A\r\nc'\nGO\n"),
       {{L"p", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS\r\nSELECT N'a\nb', N'\xE4\xB8\x8A\r\nc'\r\nGO\r\n"}}},
      {"under SET QUOTED_IDENTIFIER OFF \"...\" is a string and keeps its LF",
       "SET QUOTED_IDENTIFIER OFF\nGO\nCREATE PROCEDURE p AS SELECT \"a\nb\", [c\nd]\nGO\n",
       {{L"p", L"PROCEDURE"}},
       {{"p", "SET QUOTED_IDENTIFIER OFF\r\nGO\r\nCREATE PROCEDURE p AS SELECT \"a\nb\", [c\r\nd]\r\nGO\r\n"}}},
      {"scripts joined with cat: a mark at a line's start is dropped",
       "\xEF\xBB\xBF" "CREATE PROCEDURE p AS SELECT 1\nGO\n\xEF\xBB\xBF" "CREATE PROCEDURE q AS\n\xEF\xBB\xBFSELECT 2\n",
       {{L"p", L"PROCEDURE"}, {L"q", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS SELECT 1\r\nGO\r\n"}, {"q", "CREATE PROCEDURE q AS\r\nSELECT 2\r\n\r\n"}}},
      {"UTF-16 scripts joined with cat",
       utf16le(L"CREATE PROCEDURE p AS SELECT 1\r\nGO\r\n") + utf16le(L"CREATE PROCEDURE q AS SELECT 2\r\n"),
       {{L"p", L"PROCEDURE"}, {L"q", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS SELECT 1\r\nGO\r\n"}, {"q", "CREATE PROCEDURE q AS SELECT 2\r\n\r\n"}}},
      {"UTF-8 byte-order mark before the first header, no line end at the end",
       "\xEF\xBB\xBF" "CREATE PROCEDURE p AS SELECT 1",
       {{L"p", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS SELECT 1\r\n"}}},
      {"CREATE PROC, lower case, leading blanks, CREATE OR ALTER",
       "  \tcreate proc dbo.a\nselect 1\n\t Create Or Alter Procedure b as\nCREATE TRIGGER t ON x AFTER INSERT AS",
       {{L"dbo.a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}, {L"t", L"TRIGGER"}},
       {{"b", "\t Create Or Alter Procedure b as\r\n"},
        {"dbo.a", "  \tcreate proc dbo.a\r\nselect 1\r\n"},
        {"t", "CREATE TRIGGER t ON x AFTER INSERT AS\r\n"}}},
      {"lines that are no header or GO join the open entry",
       "CREATE PROCEDURE a AS\nCREATE VIEW v AS\nCREATE\tTABLE c\nx CREATE PROCEDURE d AS\nCREATE PROCEDURES e\n"
       "ALTER TABLE t DISABLE TRIGGER tr\nALTER PROCEDUREx\nALTER DATABASE db\nALTER\nGO TO\nGOTO l\nGO;\n"
       "GO 5x\nGO /* c */",
       {{L"a", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nCREATE VIEW v AS\r\nCREATE\tTABLE c\r\nx CREATE PROCEDURE d AS\r\n"
              "CREATE PROCEDURES e\r\nALTER TABLE t DISABLE TRIGGER tr\r\nALTER PROCEDUREx\r\nALTER DATABASE db\r\n"
              "ALTER\r\nGO TO\r\nGOTO l\r\nGO;\r\nGO 5x\r\nGO /* c */\r\n"}}},
      {"the header's own words decide; a CREATE line of something else takes a keyword anywhere on it",
       "CREATE PROCEDURE p AS -- FUNCTION helper\nCREATE PROC q -- fires TRIGGER t\n"
       "CREATE PROCEDURE r -- not a PROC s\nCREATE TABLE t (a int) -- see FUNCTION u",
       {{L"p", L"PROCEDURE"}, {L"q", L"PROCEDURE"}, {L"r", L"PROCEDURE"}, {L"u", L"FUNCTION"}},
       {{"p", "CREATE PROCEDURE p AS -- FUNCTION helper\r\n"},
        {"q", "CREATE PROC q -- fires TRIGGER t\r\n"},
        {"r", "CREATE PROCEDURE r -- not a PROC s\r\n"},
        {"u", "CREATE TABLE t (a int) -- see FUNCTION u\r\n"}}},
      {"a repeated name: two rows, the first text",
       "CREATE PROCEDURE p AS\nSELECT 1\nCREATE PROCEDURE p AS\nSELECT 2",
       {{L"p", L"PROCEDURE"}, {L"p", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS\r\nSELECT 1\r\n"}}},
      {"a repeated name ALTERed: the ALTER's text, the routine the script leaves",
       "CREATE PROCEDURE p AS\nRETURN 0\nGO\nALTER PROCEDURE p AS\nSELECT 2\nGO\nCREATE PROCEDURE p AS\nSELECT 3\n",
       {{L"p", L"PROCEDURE"}, {L"p", L"PROCEDURE"}, {L"p", L"PROCEDURE"}},
       {{"p", "ALTER PROCEDURE p AS\r\nSELECT 2\r\nGO\r\n"}}},
      {"an ALTER names its routine as SQL Server does: any letter case, brackets, dbo. or not",
       "CREATE PROCEDURE dbo.p1 AS\nRETURN 0\nGO\nALTER PROCEDURE P1 AS\nSELECT 2\nGO\n"
       "CREATE PROCEDURE [dbo].[q] AS\nRETURN 0\nGO\nalter procedure DBO.Q AS\nSELECT 3\nGO\n"
       "CREATE PROCEDURE r AS\nRETURN 0\nGO\nALTER PROCEDURE [dbo].[R] AS\nSELECT 4\nGO\n",
       {{L"dbo.p1", L"PROCEDURE"}, {L"P1", L"PROCEDURE"}, {L"dbo.q", L"PROCEDURE"}, {L"DBO.Q", L"PROCEDURE"},
        {L"r", L"PROCEDURE"}, {L"dbo.R", L"PROCEDURE"}},
       {{"dbo.p1", "ALTER PROCEDURE P1 AS\r\nSELECT 2\r\nGO\r\n"},
        {"dbo.q", "alter procedure DBO.Q AS\r\nSELECT 3\r\nGO\r\n"},
        {"r", "ALTER PROCEDURE [dbo].[R] AS\r\nSELECT 4\r\nGO\r\n"}}},
      {"blanks, comments and a line break around a name's dot",
       "CREATE PROCEDURE dbo . p AS\nRETURN 0\nGO\nALTER PROCEDURE [dbo] . [p] AS\nSELECT 2\nGO\n"
       "CREATE PROCEDURE [dbo]\n.[q] AS\nRETURN 0\nGO\nALTER PROCEDURE dbo/*c*/.q AS\nSELECT 3\nGO\n",
       {{L"dbo.p", L"PROCEDURE"}, {L"dbo.p", L"PROCEDURE"}, {L"dbo.q", L"PROCEDURE"}, {L"dbo.q", L"PROCEDURE"}},
       {{"dbo.p", "ALTER PROCEDURE [dbo] . [p] AS\r\nSELECT 2\r\nGO\r\n"},
        {"dbo.q", "ALTER PROCEDURE dbo/*c*/.q AS\r\nSELECT 3\r\nGO\r\n"}}},
      {"a CREATE of a name already read, in another case or schema spelling, keeps the first text",
       "CREATE PROCEDURE dbo.p AS\nSELECT 1\nGO\nCREATE PROCEDURE [P] AS\nSELECT 2\nGO\n",
       {{L"dbo.p", L"PROCEDURE"}, {L"P", L"PROCEDURE"}},
       {{"dbo.p", "CREATE PROCEDURE dbo.p AS\r\nSELECT 1\r\nGO\r\n"}}},
      {"another schema is another routine",
       "CREATE PROCEDURE dbo.p AS\nSELECT 1\nGO\nALTER PROCEDURE sales.p AS\nSELECT 2\nGO\n",
       {{L"dbo.p", L"PROCEDURE"}, {L"sales.p", L"PROCEDURE"}},
       {{"dbo.p", "CREATE PROCEDURE dbo.p AS\r\nSELECT 1\r\nGO\r\n"},
        {"sales.p", "ALTER PROCEDURE sales.p AS\r\nSELECT 2\r\nGO\r\n"}}},
      {"names that differ after a blank inside brackets are two routines",
       "CREATE PROCEDURE [dbo].[My Proc] AS\nSELECT 1\nGO\nCREATE PROCEDURE [dbo].[My Other] AS\nSELECT 2\nGO\n",
       {{L"dbo.My Proc", L"PROCEDURE"}, {L"dbo.My Other", L"PROCEDURE"}},
       {{"dbo.My Other", "CREATE PROCEDURE [dbo].[My Other] AS\r\nSELECT 2\r\nGO\r\n"},
        {"dbo.My Proc", "CREATE PROCEDURE [dbo].[My Proc] AS\r\nSELECT 1\r\nGO\r\n"}}},
      {"a header without a name drops its lines",
       "CREATE PROCEDURE a\nA\nCREATE PROCEDURE [] \nB\nALTER FUNCTION []\nC\nCREATE PROCEDURE d\nD",
       {{L"a", L"PROCEDURE"}, {L"d", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a\r\nA\r\n"}, {"d", "CREATE PROCEDURE d\r\nD\r\n"}}},
      {"a long line is read whole",
       "CREATE PROCEDURE p\n" + long_line + "\nGO",
       {{L"p", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p\r\n" + long_line + "\r\nGO\r\n"}}},
      {"UTF-16 with a unit 0x4E0A in a name and a body, a pair of surrogates, CR LF",
       utf16le(L"-- \u4E0A\r\nCREATE PROCEDURE dbo.\u4E0A\u6D77 AS\r\n  SELECT N'\u4E0A \U0001F600'\r\n"),
       {{L"dbo.\u4E0A\u6D77", L"PROCEDURE"}},
       {{"dbo.\xE4\xB8\x8A\xE6\xB5\xB7",
         "CREATE PROCEDURE dbo.\xE4\xB8\x8A\xE6\xB5\xB7 AS\r\n  SELECT N'\xE4\xB8\x8A \xF0\x9F\x98\x80'\r\n\r\n"}}},
      {"UTF-16 with CREATE PROC and LF, an odd last byte dropped",
       utf16le(L"create proc q\nselect 1") + "x",
       {{L"q", L"PROCEDURE"}},
       {{"q", "create proc q\r\nselect 1\r\n"}}},
      {"SET QUOTED_IDENTIFIER OFF in a batch of its own: the entries after it begin with that batch, up to an ON",
       "CREATE PROCEDURE a AS SELECT 1\nGO\nSET QUOTED_IDENTIFIER OFF\nGO\nCREATE PROCEDURE b AS SELECT \"x\"\nGO\n"
       "CREATE PROCEDURE c AS SELECT 2\nGO\nset ansi_nulls, quoted_identifier on -- back\nGO\n"
       "CREATE PROCEDURE d AS SELECT 3\nGO\n",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}, {L"c", L"PROCEDURE"}, {L"d", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS SELECT 1\r\nGO\r\n"},
        {"b", "SET QUOTED_IDENTIFIER OFF\r\nGO\r\nCREATE PROCEDURE b AS SELECT \"x\"\r\nGO\r\n"},
        {"c", "SET QUOTED_IDENTIFIER OFF\r\nGO\r\nCREATE PROCEDURE c AS SELECT 2\r\nGO\r\n"},
        {"d", "CREATE PROCEDURE d AS SELECT 3\r\nGO\r\n"}}},
      {"QUOTED_IDENTIFIER OFF inside a routine, a string or a comment, or of another option, sets nothing",
       "CREATE PROCEDURE a AS\nSET QUOTED_IDENTIFIER OFF\nGO\nPRINT 'SET QUOTED_IDENTIFIER OFF'\n"
       "/* SET QUOTED_IDENTIFIER OFF */ -- SET QUOTED_IDENTIFIER OFF\nSET ANSI_PADDING OFF SELECT 'QUOTED_IDENTIFIER'\nGO\n"
       "CREATE PROCEDURE b AS SELECT 1\nGO\n",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSET QUOTED_IDENTIFIER OFF\r\nGO\r\n"},
        {"b", "CREATE PROCEDURE b AS SELECT 1\r\nGO\r\n"}}},
      {"an empty file", "", {}, {}},
      {"a one-byte file", "C", {}, {}},
      {"only the UTF-16 mark", "\xFF\xFE", {}, {}},
      {"only the UTF-8 mark", "\xEF\xBB\xBF", {}, {}},
  });
}

// A header line only counts where a line starts in code: not inside a string,
// a quoted name or a block comment left open by the lines before it.
TEST(VdkScript, HeaderInsideAStringOrACommentIsNoHeader) {
  expect_cuts({
      {"dynamic SQL over several lines",
       "CREATE PROCEDURE dbo.outer AS\nDECLARE @s nvarchar(max) = N'\n  CREATE PROCEDURE dbo.inner\n  AS\n"
       "GO\n  SELECT ''x''';\nEXEC (@s);\nGO\n",
       {{L"dbo.outer", L"PROCEDURE"}},
       {{"dbo.outer", "CREATE PROCEDURE dbo.outer AS\r\nDECLARE @s nvarchar(max) = N'\n  CREATE PROCEDURE dbo.inner\n"
                      "  AS\nGO\n  SELECT ''x''';\r\nEXEC (@s);\r\nGO\r\n"}}},
      {"a doubled quote at the end of a line keeps the string open",
       "CREATE PROCEDURE a AS\nSELECT 'it''\nCREATE PROCEDURE b AS'\n",
       {{L"a", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 'it''\nCREATE PROCEDURE b AS'\r\n\r\n"}}},
      {"nested block comments",
       "CREATE PROCEDURE a AS\n/* old /* older */\nCREATE PROCEDURE b AS\n*/ SELECT 1\nGO\n",
       {{L"a", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\n/* old /* older */\r\nCREATE PROCEDURE b AS\r\n*/ SELECT 1\r\nGO\r\n"}}},
      {"quoted names left open: [...] with ]] and \"...\"",
       "CREATE PROCEDURE a AS\nSELECT [x]]\nCREATE PROCEDURE b]\nSELECT \"y\nCREATE PROCEDURE c\"\n",
       {{L"a", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT [x]]\r\nCREATE PROCEDURE b]\r\nSELECT \"y\r\nCREATE PROCEDURE c\"\r\n\r\n"}}},
      {"quotes in comments and comment marks in strings open nothing",
       "-- don't\nCREATE PROCEDURE a AS\n/* it's */ SELECT '--', '/*'\nCREATE PROCEDURE b AS\nSELECT 1 -- '\n"
       "CREATE PROCEDURE c AS",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}, {L"c", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\n/* it's */ SELECT '--', '/*'\r\n"},
        {"b", "CREATE PROCEDURE b AS\r\nSELECT 1 -- '\r\n"},
        {"c", "CREATE PROCEDURE c AS\r\n"}}},
      {"a string opened before the first header",
       "PRINT 'usage:\nCREATE PROCEDURE x AS'\nCREATE PROCEDURE y AS\n",
       {{L"y", L"PROCEDURE"}},
       {{"y", "CREATE PROCEDURE y AS\r\n\r\n"}}},
  });
}

// A routine that a script creates through dynamic SQL, outside any routine,
// is a string's text: the log names it as not converted.
TEST(VdkScript, RoutineCreatedInAStringIsNamedAsNotConverted) {
  struct Case {
    const char* what;
    std::string bytes;
    rows list;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"created only when missing, before a routine of the script",
       "IF NOT EXISTS (SELECT * FROM sys.objects WHERE name = N'p')\n"
       "EXEC dbo.sp_executesql @statement = N'CREATE PROCEDURE [dbo].[p] AS\nSELECT 1'\nGO\n"
       "CREATE PROCEDURE q AS\nSELECT 2\nGO\n",
       {{L"q", L"PROCEDURE"}},
       {"Line 2 of the source script creates routine 'dbo.p' in a string: not converted"}},
      {"a function, the quote apart from its words",
       "EXEC ('  create function dbo.f() returns int as begin return 1 end')\nGO\n",
       {},
       {"Line 1 of the source script creates routine 'dbo.f' in a string: not converted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The capture is opened before the read because the notices are written during it. A new one
    // per case keeps the lines of one script from satisfying the check of another.
    log_capture log(3);
    script_result result = read_bytes(c.bytes);
    // The routine in the string must not turn up as a row: the second script creates dbo.f in a
    // string alone, so its list is empty.
    EXPECT_EQ(result.list, c.list);
    // Looks for the wanted lines and lets others pass. On a failure the whole log is printed,
    // since a line that differs in one number is easiest to find there.
    for (const std::string& line : c.log) EXPECT_TRUE(log.has_line(line)) << line << " in\n" << log.text();
  }
  // A quote before other words names nothing, and a stub created in a
  // string and then ALTERed is converted from the ALTER.
  for (const char* bytes :
       {"PRINT 'create the tables first'\nGO\nCREATE PROCEDURE q AS\nSELECT 2\nGO\n",
        "EXEC sp_executesql N'CREATE PROCEDURE [dbo].[p] AS'\nGO\nALTER PROCEDURE [dbo].[p] AS\nSELECT 2\nGO\n"}) {
    SCOPED_TRACE(bytes);
    log_capture log(3);
    read_bytes(bytes);
    // Searches for the fixed end of the notice, without line number or name, so a notice about any
    // routine in these scripts fails the check.
    EXPECT_EQ(log.text().find("in a string: not converted"), std::string::npos) << log.text();
  }
}

// A string, name or comment that nothing closes ends at the first line after
// it that would end its batch or start a routine: its entry fails with the
// line it opened on, and what follows is read as code again.
TEST(VdkScript, LiteralLeftOpenFailsItsEntryAndTheRoutinesAfterItAreRead) {
  // Beside the cut texts a case lists the failures and the notices. Failures belong to a routine
  // that was read; an open string or comment outside any routine has no entry to fail, so it is
  // expected in the log instead.
  struct Case {
    const char* what;
    std::string bytes;
    rows list;
    texts entries;
    entry_map failures;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"a string, cut at its GO",
       "CREATE PROCEDURE a AS\nSET @m = 'abc\nGO\nCREATE PROCEDURE b AS\nSELECT 'it''s'\nGO\n",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSET @m = 'abc\nGO\n"},
        {"b", "CREATE PROCEDURE b AS\r\nSELECT 'it''s'\r\nGO\r\n"}},
       {{"a", "Line 2 of the source script opens a string that is never closed"}},
       {}},
      {"a bracketed name, cut at the next header",
       "CREATE PROCEDURE a AS\nSELECT [x\n  CREATE PROCEDURE b AS\nSELECT 1\n",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT [x\r\n"}, {"b", "  CREATE PROCEDURE b AS\r\nSELECT 1\r\n\r\n"}},
       {{"a", "Line 2 of the source script opens a bracketed name that is never closed"}},
       {}},
      {"a comment in the last routine",
       "CREATE PROCEDURE a AS\nSELECT 1\nGO\nCREATE PROCEDURE b AS\n/* old /* older */\nSELECT 2",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 1\r\nGO\r\n"},
        {"b", "CREATE PROCEDURE b AS\r\n/* old /* older */\r\nSELECT 2\r\n"}},
       {{"b", "Line 5 of the source script opens a comment that is never closed"}},
       {}},
      {"one after another, the last string closed on its line",
       "CREATE PROCEDURE a AS\nSELECT 'x\nGO\nCREATE PROCEDURE b AS\nSELECT \"y\nGO\nCREATE PROCEDURE c AS\n"
       "SELECT 'z'\nGO\n",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}, {L"c", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 'x\nGO\n"},
        {"b", "CREATE PROCEDURE b AS\r\nSELECT \"y\r\nGO\r\n"},
        {"c", "CREATE PROCEDURE c AS\r\nSELECT 'z'\r\nGO\r\n"}},
       {{"a", "Line 2 of the source script opens a string that is never closed"},
        {"b", "Line 5 of the source script opens a double-quoted name or string that is never closed"}},
       {}},
      {"a string closed after a GO and another opened on that line: cut at the first",
       "CREATE PROCEDURE a AS\nSELECT 'x\nGO\ny', 'z\nGO\nCREATE PROCEDURE b AS\nSELECT 1\nGO\n",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 'x\nGO\n"}, {"b", "CREATE PROCEDURE b AS\r\nSELECT 1\r\nGO\r\n"}},
       {{"a", "Line 2 of the source script opens a string that is never closed"}},
       {"Lines 4 to 5 of the source script are in no routine: skipped"}},
      {"two strings left open pair up: the routine between them is named",
       "CREATE PROCEDURE a AS\nSELECT 'x\nGO\nCREATE PROCEDURE b AS\nSELECT 'y\nGO\n",
       {{L"a", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 'x\nGO\nCREATE PROCEDURE b AS\nSELECT 'y\r\nGO\r\n"}},
       {},
       {"Line 4 of the source script starts routine 'b' inside a string opened at line 2: read as text"}},
      {"a string before the first routine",
       "PRINT 'usage\nGO\nCREATE PROCEDURE a AS\nSELECT 1\nGO\n",
       {{L"a", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 1\r\nGO\r\n"}},
       {},
       {"Line 1 of the source script opens a string that is never closed",
        "Lines 1 to 2 of the source script are in no routine: skipped"}},
      {"a failed entry does not replace an earlier one; an ALTER's failure does",
       "CREATE PROCEDURE a AS\nSELECT 1\nGO\nCREATE PROCEDURE a AS\nSELECT [x\nGO\n"
       "CREATE PROCEDURE b AS\nSELECT 2\nGO\nALTER PROCEDURE b AS\nSELECT 'y\nGO\n",
       {{L"a", L"PROCEDURE"}, {L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}, {L"b", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 1\r\nGO\r\n"}, {"b", "ALTER PROCEDURE b AS\r\nSELECT 'y\nGO\n"}},
       {{"b", "Line 11 of the source script opens a string that is never closed"}},
       {}},
      {"a GO line in a block comment ends the batch: the routines up to its close are read",
       "CREATE PROCEDURE a AS\n/* note\nSELECT 1\nGO\nCREATE PROCEDURE b AS\nSELECT 2\nGO\n*/\n"
       "CREATE PROCEDURE c AS\nSELECT 3\nGO\n",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}, {L"c", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\n/* note\r\nSELECT 1\r\nGO\r\n"},
        {"b", "CREATE PROCEDURE b AS\r\nSELECT 2\r\nGO\r\n"},
        {"c", "CREATE PROCEDURE c AS\r\nSELECT 3\r\nGO\r\n"}},
       {{"a", "Line 2 of the source script opens a comment that is still open at the GO line 4"}},
       {"Line 8 of the source script is in no routine: skipped"}},
      {"a header in the comment before its GO stays comment text, as SQL Server's tools leave it",
       "CREATE PROCEDURE a AS\n/* the old one:\nCREATE PROCEDURE a_old AS\nSELECT 0\nGO\n*/\nSELECT 1\nGO\n",
       {{L"a", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\n/* the old one:\r\nCREATE PROCEDURE a_old AS\r\nSELECT 0\r\nGO\r\n"}},
       {{"a", "Line 2 of the source script opens a comment that is still open at the GO line 5"}},
       {"Line 3 of the source script starts routine 'a_old' inside a comment opened at line 2: read as a comment",
        "Lines 6 to 8 of the source script are in no routine: skipped"}},
      {"a comment before the first routine, left open at a GO line",
       "/* setup\nGO\n*/\nCREATE PROCEDURE a AS\nSELECT 1\nGO\n",
       {{L"a", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 1\r\nGO\r\n"}},
       {},
       {"Line 1 of the source script opens a comment that is still open at the GO line 2",
        "Lines 1 to 3 of the source script are in no routine: skipped"}},
      {"a comment between a header's words, left open at a GO line: no header",
       "CREATE PROCEDURE a AS\nSELECT 1\nGO\nCREATE /* v2\nGO\n*/ PROCEDURE b AS\nSELECT 2\nGO\n"
       "CREATE PROCEDURE c AS\nSELECT 3\nGO\n",
       {{L"a", L"PROCEDURE"}, {L"c", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 1\r\nGO\r\n"}, {"c", "CREATE PROCEDURE c AS\r\nSELECT 3\r\nGO\r\n"}},
       {},
       {"Line 4 of the source script opens a comment that is still open at the GO line 5",
        "Lines 4 to 8 of the source script are in no routine: skipped"}},
      {"headers in a comment or a string that closes are named",
       "CREATE PROCEDURE a AS\n/*\n  CREATE PROCEDURE a_old AS\nCREATE FUNCTION\n  f_old ()\n*/\n"
       "EXEC ('\nCREATE PROCEDURE #t AS SELECT 1')\nGO\n",
       {{L"a", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\n/*\r\n  CREATE PROCEDURE a_old AS\r\nCREATE FUNCTION\r\n  f_old ()\r\n*/\r\n"
              "EXEC ('\nCREATE PROCEDURE #t AS SELECT 1')\r\nGO\r\n"}},
       {},
       {"Line 3 of the source script starts routine 'a_old' inside a comment opened at line 2: read as a comment",
        "Line 4 of the source script starts a routine inside a comment opened at line 2: read as a comment",
        "Line 8 of the source script starts routine '#t' inside a string opened at line 7: read as text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_capture log(3);
    script_result result = read_bytes(c.bytes);
    EXPECT_EQ(result.list, c.list);
    EXPECT_EQ(texts(result.entries.begin(), result.entries.end()), c.entries);
    // The map is compared as a whole, so a failure that no case asked for is an error too. The log
    // lines below are merely looked up.
    EXPECT_EQ(result.failures, c.failures);
    for (const std::string& line : c.log) EXPECT_TRUE(log.has_line(line)) << line << " in\n" << log.text();
  }

  // Each reading again costs up to the script's length: past 32, the
  // routines left are named in the log.
  std::string many;
  for (int i = 1; i <= 40; ++i) many += "CREATE PROCEDURE p" + std::to_string(i) + " AS\nSELECT [x\nGO\n";
  log_capture log(3);
  script_result result = read_bytes(many);
  // The first reading gives p1 and the 32 further ones give p2 to p33, which makes 33 rows, each
  // with a failure of its own. p34 to p40 must not be lost silently, so the notices for the first
  // and the last of them are checked.
  EXPECT_EQ(result.list.size(), 33u);
  EXPECT_EQ(result.failures.size(), 33u);
  EXPECT_TRUE(log.has_line("Line 100 of the source script starts routine 'p34', not read: a string, name or comment "
                           "is left open before it"))
      << log.text();
  EXPECT_TRUE(log.has_line("Line 118 of the source script starts routine 'p40', not read: a string, name or comment "
                           "is left open before it"));
}

// Blanks, line breaks and comments may stand wherever T-SQL allows them
// between the words of a header.
TEST(VdkScript, HeadersAsTSqlWritesThem) {
  // An entry begins at the line of its first word, even if the keyword or the name comes lines
  // later, and that line is taken away from the entry before it. While the words are still
  // incomplete the reader cannot know whose lines these are: if CREATE is followed by TABLE on the
  // next line, or the file ends after CREATE OR, they go back to the open entry. A CREATE line
  // with no routine keyword in place accepts one anywhere on that line, even in a comment, so
  // "CREATE -- FUNCTION u" yields u.
  expect_cuts({
      {"a tab after CREATE",
       "CREATE\tPROCEDURE dbo.x AS\nSELECT 1\n",
       {{L"dbo.x", L"PROCEDURE"}},
       {{"dbo.x", "CREATE\tPROCEDURE dbo.x AS\r\nSELECT 1\r\n\r\n"}}},
      {"a tab after PROCEDURE, PROC, FUNCTION and TRIGGER",
       "CREATE PROCEDURE\tdbo.a AS\nGO\nCREATE PROC\tb AS\nGO\nCREATE FUNCTION\tdbo.f() RETURNS int\nGO\n"
       "CREATE TRIGGER\t[tr] ON t AFTER INSERT AS\nGO\n",
       {{L"dbo.a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}, {L"dbo.f", L"FUNCTION"}, {L"tr", L"TRIGGER"}},
       {{"b", "CREATE PROC\tb AS\r\nGO\r\n"},
        {"dbo.a", "CREATE PROCEDURE\tdbo.a AS\r\nGO\r\n"},
        {"dbo.f", "CREATE FUNCTION\tdbo.f() RETURNS int\r\nGO\r\n"},
        {"tr", "CREATE TRIGGER\t[tr] ON t AFTER INSERT AS\r\nGO\r\n"}}},
      {"CREATE and PROCEDURE on two lines, the entry from the CREATE line",
       "CREATE PROCEDURE a AS\nSELECT 1\n  CREATE\r\n  PROCEDURE dbo.x AS\r\nSELECT 2\r\nGO\r\n",
       {{L"a", L"PROCEDURE"}, {L"dbo.x", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 1\r\n"},
        {"dbo.x", "  CREATE\r\n  PROCEDURE dbo.x AS\r\nSELECT 2\r\nGO\r\n"}}},
      {"a comment before CREATE",
       "/* v2 */ CREATE PROCEDURE dbo.x AS\nGO\n",
       {{L"dbo.x", L"PROCEDURE"}},
       {{"dbo.x", "/* v2 */ CREATE PROCEDURE dbo.x AS\r\nGO\r\n"}}},
      {"no blank before the quoted name",
       "CREATE PROCEDURE[dbo].[x] AS\nGO\nCREATE FUNCTION\"f\"() RETURNS int\nGO\nCREATE TRIGGER[dbo].[tr]ON[t] AFTER DELETE AS\nGO\n",
       {{L"dbo.x", L"PROCEDURE"}, {L"f", L"FUNCTION"}, {L"dbo.tr", L"TRIGGER"}},
       {{"dbo.tr", "CREATE TRIGGER[dbo].[tr]ON[t] AFTER DELETE AS\r\nGO\r\n"},
        {"dbo.x", "CREATE PROCEDURE[dbo].[x] AS\r\nGO\r\n"},
        {"f", "CREATE FUNCTION\"f\"() RETURNS int\r\nGO\r\n"}}},
      {"CREATE OR ALTER and ALTER over lines, with tabs",
       "CREATE\tOR\tALTER\tPROCEDURE\tp AS\nGO\ncreate\nor\r\nalter\n\nproc q AS\nGO\nALTER\n\tFUNCTION f() RETURNS int\nGO\n",
       {{L"p", L"PROCEDURE"}, {L"q", L"PROCEDURE"}, {L"f", L"FUNCTION"}},
       {{"f", "ALTER\r\n\tFUNCTION f() RETURNS int\r\nGO\r\n"},
        {"p", "CREATE\tOR\tALTER\tPROCEDURE\tp AS\r\nGO\r\n"},
        {"q", "create\r\nor\r\nalter\r\n\r\nproc q AS\r\nGO\r\n"}}},
      {"comments between the words and before the name",
       "CREATE -- new\n/* a\n  b */ PROCEDURE /* the name: */ dbo.x -- v2\nAS\nGO\n"
       "CREATE/*c*/PROCEDURE/*c*/y AS\nGO\nCREATE PROCEDURE dbo.z--v2\nGO\n",
       {{L"dbo.x", L"PROCEDURE"}, {L"y", L"PROCEDURE"}, {L"dbo.z", L"PROCEDURE"}},
       {{"dbo.x", "CREATE -- new\r\n/* a\r\n  b */ PROCEDURE /* the name: */ dbo.x -- v2\r\nAS\r\nGO\r\n"},
        {"dbo.z", "CREATE PROCEDURE dbo.z--v2\r\nGO\r\n"},
        {"y", "CREATE/*c*/PROCEDURE/*c*/y AS\r\nGO\r\n"}}},
      {"nested and long comments between the words",
       "CREATE /* one /* two * / */ still one, / and * alone */ PROCEDURE\n/* a long comment, /* nested\n"
       "over lines */ and closed here */ dbo.n AS\nGO\n",
       {{L"dbo.n", L"PROCEDURE"}},
       {{"dbo.n", "CREATE /* one /* two * / */ still one, / and * alone */ PROCEDURE\r\n/* a long comment, /* nested\r\n"
                  "over lines */ and closed here */ dbo.n AS\r\nGO\r\n"}}},
      {"the name after comment lines",
       "CREATE PROCEDURE\n-- the name:\n/* here\n*/\n  dbo.x AS\nGO\n",
       {{L"dbo.x", L"PROCEDURE"}},
       {{"dbo.x", "CREATE PROCEDURE\r\n-- the name:\r\n/* here\r\n*/\r\n  dbo.x AS\r\nGO\r\n"}}},
      {"words that make no header go back to the open entry, a later header still counts",
       "CREATE PROCEDURE a AS\nCREATE\nTABLE t (c int)\nCREATE OR\n-- x\nREPLACE VIEW v\nALTER\nGO\n"
       "CREATE\nCREATE PROCEDURE b AS\nCREATE -- FUNCTION u\n",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}, {L"u", L"FUNCTION"}},
       {{"a", "CREATE PROCEDURE a AS\r\nCREATE\r\nTABLE t (c int)\r\nCREATE OR\r\n-- x\r\nREPLACE VIEW v\r\nALTER\r\nGO\r\n"},
        {"b", "CREATE PROCEDURE b AS\r\n"},
        {"u", "CREATE -- FUNCTION u\r\n\r\n"}}},
      {"CREATE only in a string or a comment",
       "CREATE PROCEDURE a AS\nSELECT 'x\nCREATE\nPROCEDURE y'\n/*\nCREATE\tPROCEDURE z */ -- CREATE PROCEDURE w\n"
       "SELECT 1 /* CREATE\n*/ PROCEDURE v\n",
       {{L"a", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 'x\nCREATE\nPROCEDURE y'\r\n/*\r\nCREATE\tPROCEDURE z */ -- CREATE PROCEDURE w\r\n"
              "SELECT 1 /* CREATE\r\n*/ PROCEDURE v\r\n\r\n"}}},
      {"the words of a header cut short by the end of the file",
       "CREATE PROCEDURE a AS\nCREATE OR\n",
       {{L"a", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nCREATE OR\r\n\r\n"}}},
  });
}

// The first GO line after a header ends its entry; what follows up to the
// next header is in no entry.
TEST(VdkScript, EntryEndsAtItsGo) {
  // The GO line itself is the last line of the entry's text, in its own spelling. A count and a
  // line comment may follow, as in "Go 5", "GO--e" or "GO 12 --x"; the lines x after each GO are
  // there to show that they join neither the closed entry nor the next one. A block comment does
  // not shield a GO, so p is cut at "  GO", whereas q keeps the GO within its string and ends at
  // the later one.
  expect_cuts({
      {"GO forms",
       "CREATE PROCEDURE a AS\nGO\nx\nCREATE PROCEDURE b AS\n  go  \nx\nCREATE PROCEDURE c AS\nGo 5\nx\n"
       "CREATE PROCEDURE d AS\nGO -- end of d\nx\nCREATE PROCEDURE e AS\nGO--e\nx\nCREATE PROCEDURE f AS\n\tGO 12 --x\r\nx",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}, {L"c", L"PROCEDURE"}, {L"d", L"PROCEDURE"},
        {L"e", L"PROCEDURE"}, {L"f", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nGO\r\n"},
        {"b", "CREATE PROCEDURE b AS\r\n  go  \r\n"},
        {"c", "CREATE PROCEDURE c AS\r\nGo 5\r\n"},
        {"d", "CREATE PROCEDURE d AS\r\nGO -- end of d\r\n"},
        {"e", "CREATE PROCEDURE e AS\r\nGO--e\r\n"},
        {"f", "CREATE PROCEDURE f AS\r\n\tGO 12 --x\r\n"}}},
      {"what follows a routine's batch is in no entry",
       "CREATE PROCEDURE dbo.p AS\nSELECT 1\nGO\nIF OBJECT_ID('dbo.p') IS NOT NULL DROP PROCEDURE dbo.p\n"
       "GRANT EXECUTE ON dbo.p TO app\nEXEC dbo.p\nGO\nCREATE FUNCTION dbo.f() RETURNS int AS BEGIN RETURN 1 END\n"
       "GO\nGRANT EXECUTE ON dbo.f TO app\n",
       {{L"dbo.p", L"PROCEDURE"}, {L"dbo.f", L"FUNCTION"}},
       {{"dbo.f", "CREATE FUNCTION dbo.f() RETURNS int AS BEGIN RETURN 1 END\r\nGO\r\n"},
        {"dbo.p", "CREATE PROCEDURE dbo.p AS\r\nSELECT 1\r\nGO\r\n"}}},
      {"a GO line in a string ends nothing; the first in a block comment ends its batch",
       "CREATE PROCEDURE p AS\n/*\n  GO\nGO\n*/\nSELECT '\n GO\n'\n\tGO\n"
       "CREATE PROCEDURE q AS\nSELECT '\n GO\n'\n\tGO\n",
       {{L"p", L"PROCEDURE"}, {L"q", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS\r\n/*\r\n  GO\r\n"},
        {"q", "CREATE PROCEDURE q AS\r\nSELECT '\n GO\n'\r\n\tGO\r\n"}}},
      {"a GO before the header's name has come drops the header",
       "ALTER PROCEDURE\nGO\nCREATE PROCEDURE p AS\n",
       {{L"p", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS\r\n\r\n"}}},
  });
}

// ALTER names its routine right after the word ALTER; the name may stand on
// a later line after a header that ends with its keyword.
TEST(VdkScript, AlterLinesAndNamesOnTheNextLineStartEntries) {
  // ALTER is stricter than CREATE: the keyword has to follow it directly, apart from blanks and
  // comments, so ALTER TABLE t DISABLE TRIGGER tr in the first table stays plain text and makes no
  // trigger. A header that ends with its keyword waits for the name over empty lines too, and
  // those lines stay in the text. If what comes is [], there is no name, and the header is dropped
  // together with its body.
  expect_cuts({
      {"ALTER forms",
       "ALTER PROCEDURE [dbo].[p] AS\nSELECT 1\nGO\nalter proc q\nGO\nALTER FUNCTION f() RETURNS int\nGO\n"
       "  ALTER\tTRIGGER t ON x AFTER INSERT AS\nGO\n",
       {{L"dbo.p", L"PROCEDURE"}, {L"q", L"PROCEDURE"}, {L"f", L"FUNCTION"}, {L"t", L"TRIGGER"}},
       {{"dbo.p", "ALTER PROCEDURE [dbo].[p] AS\r\nSELECT 1\r\nGO\r\n"},
        {"f", "ALTER FUNCTION f() RETURNS int\r\nGO\r\n"},
        {"q", "alter proc q\r\nGO\r\n"},
        {"t", "  ALTER\tTRIGGER t ON x AFTER INSERT AS\r\nGO\r\n"}}},
      {"a stub created in a string, then ALTER",
       "IF OBJECT_ID(N'dbo.p') IS NULL\n  EXEC (N'CREATE PROCEDURE dbo.p AS RETURN 0;');\nGO\n"
       "ALTER PROCEDURE dbo.p @a int AS\nSELECT @a\nGO\n",
       {{L"dbo.p", L"PROCEDURE"}},
       {{"dbo.p", "ALTER PROCEDURE dbo.p @a int AS\r\nSELECT @a\r\nGO\r\n"}}},
      {"a routine's lines no longer join the one before",
       "CREATE PROCEDURE a AS\nSELECT 1\nALTER PROCEDURE b AS\nSELECT 2\n",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 1\r\n"}, {"b", "ALTER PROCEDURE b AS\r\nSELECT 2\r\n\r\n"}}},
      {"the name on the next line with text",
       "ALTER PROCEDURE\n    dbo.p\n(\n    @a int\n)\nAS\nGO\nCREATE OR ALTER FUNCTION \r\n\r\n  [dbo].[f g]()\nGO\n"
       "CREATE PROCEDURE\n[]\nx\nGO\n",
       {{L"dbo.p", L"PROCEDURE"}, {L"dbo.f g", L"FUNCTION"}},
       {{"dbo.f g", "CREATE OR ALTER FUNCTION \r\n\r\n  [dbo].[f g]()\r\nGO\r\n"},
        {"dbo.p", "ALTER PROCEDURE\r\n    dbo.p\r\n(\r\n    @a int\r\n)\r\nAS\r\nGO\r\n"}}},
  });
}

// Without a byte-order mark each 8-bit line that is no UTF-8 is read as
// Windows-1252 and the others stay UTF-8; after a UTF-8 mark every line is
// UTF-8, its bad bytes read as U+FFFD.
TEST(VdkScript, EachLineOfAnEightBitScriptKeepsItsOwnEncoding) {
  // The choice is made per line. Without a mark, the byte E9 alone is no UTF-8, so its line is
  // read as Windows-1252 and é comes out as C3 A9, while a neighbour line that already holds C3 A9
  // is left alone and not encoded twice. 0x81 has no character in Windows-1252 and becomes U+0081.
  // C0 AF would be an overlong slash, which UTF-8 forbids, so it reads as the two characters À and
  // ¯. After a mark there is no such fallback: the cut-off sequence F0 9F 98 gives a single
  // U+FFFD.
  expect_cuts({
      {"a name and a text",
       "CREATE PROCEDURE caf\xE9 AS\nSELECT '\x80 \x8A \x9F \x81 \xA0 \xFF'\n",
       {{L"caf\u00E9", L"PROCEDURE"}},
       {{"caf\xC3\xA9",
         "CREATE PROCEDURE caf\xC3\xA9 AS\r\nSELECT '\xE2\x82\xAC \xC5\xA0 \xC5\xB8 \xC2\x81 \xC2\xA0 \xC3\xBF'\r\n\r\n"}}},
      {"a later routine's Windows-1252 comment leaves an earlier routine's UTF-8 as it is",
       "CREATE PROCEDURE a AS SELECT N'caf\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC'\nGO\n"
       "CREATE PROCEDURE b AS\n-- \x93quoted\x94\nSELECT N'\xC3\xA9'\n",
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS SELECT N'caf\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC'\r\nGO\r\n"},
        {"b", "CREATE PROCEDURE b AS\r\n-- \xE2\x80\x9Cquoted\xE2\x80\x9D\r\nSELECT N'\xC3\xA9'\r\n\r\n"}}},
      {"a name in UTF-8 beside Windows-1252 lines",
       "-- \xA9 2009\nCREATE PROCEDURE caf\xC3\xA9 AS\nSELECT '\xE9'\n",
       {{L"caf\u00E9", L"PROCEDURE"}},
       {{"caf\xC3\xA9", "CREATE PROCEDURE caf\xC3\xA9 AS\r\nSELECT '\xC3\xA9'\r\n\r\n"}}},
      {"UTF-8 stays as it is",
       "\xEF\xBB\xBF" "CREATE PROCEDURE caf\xC3\xA9 AS SELECT '\xE2\x82\xAC \xF0\x9F\x98\x80'",
       {{L"caf\u00E9", L"PROCEDURE"}},
       {{"caf\xC3\xA9", "CREATE PROCEDURE caf\xC3\xA9 AS SELECT '\xE2\x82\xAC \xF0\x9F\x98\x80'\r\n"}}},
      {"an overlong form is no UTF-8",
       "CREATE PROCEDURE p AS SELECT '\xC0\xAF'",
       {{L"p", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS SELECT '\xC3\x80\xC2\xAF'\r\n"}}},
      {"after a UTF-8 mark, bad bytes of a name and a text read as U+FFFD",
       "\xEF\xBB\xBF" "CREATE PROCEDURE p\xE9 AS\nSELECT N'caf\xC3\xA9', '\x93x\x94', '\xF0\x9F\x98'\n",
       {{L"p\uFFFD", L"PROCEDURE"}},
       {{"p\xEF\xBF\xBD",
         "CREATE PROCEDURE p\xEF\xBF\xBD AS\r\nSELECT N'caf\xC3\xA9', '\xEF\xBF\xBDx\xEF\xBF\xBD', '\xEF\xBF\xBD'\r\n\r\n"}}},
  });
}

// A NUL byte reads as U+FFFD: nothing after it on its line is lost, nor a
// header after a string it stood in.
TEST(VdkScript, NulByteReadsAsAReplacementCharacter) {
  // The suffix s is needed on these scripts: it makes a std::string of the literal's full length,
  // while a plain literal would end at its first NUL and the case would test nothing. In the
  // UTF-16 case the two zero bytes are one unit, and substr(2) removes the mark from the second
  // piece so that the bytes join in mid-line.
  expect_cuts({
      {"the rest of the line is kept",
       "CREATE PROCEDURE p AS\nSELECT 1\0; DELETE FROM t\nGO\n"s,
       {{L"p", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS\r\nSELECT 1\xEF\xBF\xBD; DELETE FROM t\r\nGO\r\n"}}},
      {"a string with a NUL closes on its line, so the next header counts",
       "CREATE PROCEDURE a AS\nSELECT 'x\0y'\nGO\nCREATE PROCEDURE b AS\nDELETE FROM t\nGO\n"s,
       {{L"a", L"PROCEDURE"}, {L"b", L"PROCEDURE"}},
       {{"a", "CREATE PROCEDURE a AS\r\nSELECT 'x\xEF\xBF\xBDy'\r\nGO\r\n"},
        {"b", "CREATE PROCEDURE b AS\r\nDELETE FROM t\r\nGO\r\n"}}},
      {"a NUL in a name and in a Windows-1252 line",
       "CREATE PROCEDURE p\0q AS\nSELECT '\xE9\0'\r\n"s,
       {{L"p\uFFFDq", L"PROCEDURE"}},
       {{"p\xEF\xBF\xBDq", "CREATE PROCEDURE p\xEF\xBF\xBDq AS\r\nSELECT '\xC3\xA9\xEF\xBF\xBD'\r\n\r\n"}}},
      {"a NUL unit in UTF-16",
       utf16le(L"CREATE PROCEDURE p AS\r\nSELECT 1") + "\0\0"s + utf16le(L"; DELETE FROM t\r\nGO\r\n").substr(2),
       {{L"p", L"PROCEDURE"}},
       {{"p", "CREATE PROCEDURE p AS\r\nSELECT 1\xEF\xBF\xBD; DELETE FROM t\r\nGO\r\n"}}},
  });
}

// Lines are looked at many bytes at a time: a blank, a NUL or a byte of no
// ASCII character counts wherever it stands, near a block's edge or not.
TEST(VdkScript, BlanksAndOddBytesCountAtEveryOffset) {
  // Seventeen blanks, repeated as long as needed. The CR at index 6 falls into the lead from
  // offset 7 on and a second time, at index 23, from offset 24 on, so the cases run with no, one
  // or two extra line ends before GO and before the header.
  const std::string blanks = " \t\v\f  \r \t    \f\v \t";
  // A CR in the blanks ends a line: written CR LF. Before the second header
  // the line that it ends is in no entry.
  auto lines_of = [](const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\r' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  std::vector<std::string> whats;
  std::vector<cut_case> cases;
  // Makes 41 scripts in which the bytes of interest move one place at a time, so that they pass
  // the edges of blocks of 8, 16 and 32 bytes. The lead shifts GO and the second header, the pad
  // shifts the NUL in the string and the E9 in the comment.
  for (size_t offset = 0; offset <= 40; ++offset) {
    std::string lead, pad(offset, 'x');
    for (size_t k = 0; k < offset; ++k) lead += blanks[k % blanks.size()];
    // The same lead stands before both words but ends up in different places. Before GO the entry
    // p is open and takes all of it. Before the second CREATE the entry is closed, so lines ended
    // by a CR in the lead belong to nothing and just the blanks after the last CR go into q.
    const std::string pattern = "CREATE PROCEDURE p AS\n" + lead + "GO\n" + lead + "CREATE PROCEDURE q AS\nSELECT '" + pad;
    whats.push_back(std::to_string(offset) + " bytes before");
    // The label stays null until the loop below fills it in. In the expected text of q, rfind
    // gives npos when the lead has no CR, and npos + 1 wraps to 0, so the whole lead is kept. With
    // offset 8 the last CR is at index 6, so one blank is left before CREATE. "\0"s has to be a
    // std::string, as a plain "\0" would append nothing.
    cases.push_back({nullptr, pattern + "\0"s + pad + "'\n--" + pad + "\xE9\n",
                     {{L"p", L"PROCEDURE"}, {L"q", L"PROCEDURE"}},
                     {{"p", "CREATE PROCEDURE p AS\r\n" + lines_of(lead) + "GO\r\n"},
                      {"q", lead.substr(lead.rfind('\r') + 1) + "CREATE PROCEDURE q AS\r\nSELECT '" + pad + "\xEF\xBF\xBD" +
                                pad + "'\r\n--" + pad + "\xC3\xA9\r\n\r\n"}}});
  }
  // Done after the last push_back on purpose. While whats still grows, its strings can be moved,
  // and for a short string c_str() points into the object itself, so a pointer taken earlier could
  // dangle.
  for (size_t k = 0; k < cases.size(); ++k) cases[k].what = whats[k].c_str();
  expect_cuts(cases);
}

// What the reader tells the user goes to the log at level 3, one line per
// run of lines.
TEST(VdkScript, NoticesNameTheirLinesForTheUser) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Windows-1252 lines", "CREATE PROCEDURE a AS\n-- \xE9\n-- \xE8\nSELECT 1\n-- \xE0\n",
       {"Lines 2 to 3 of the source script are not UTF-8: read as Windows-1252",
        "Line 5 of the source script is not UTF-8: read as Windows-1252"}},
      {"bad bytes after a UTF-8 mark", "\xEF\xBB\xBF" "CREATE PROCEDURE a AS\nSELECT '\xE9'\nSELECT 1\n-- \xC3\n-- \xFF\n",
       {"Line 2 of the source script is not valid UTF-8: its bad bytes read as U+FFFD",
        "Lines 4 to 5 of the source script are not valid UTF-8: their bad bytes read as U+FFFD"}},
      {"NUL bytes", "CREATE PROCEDURE a AS\nSELECT 1\0\nSELECT 2\0\0\n\0\nGO\n\0"s,
       {"Lines 2 to 4 of the source script hold NUL bytes: read as U+FFFD",
        "Line 6 of the source script holds a NUL byte: read as U+FFFD"}},
      {"unpaired surrogates",
       utf16le(L"CREATE PROCEDURE a\n") + "\x00\xD8"s + utf16le(L"\n").substr(2) + "\x00\xDC"s +
           utf16le(L"\nSELECT 1\n").substr(2) + "\x00\xD8"s,
       {"Lines 2 to 3 of the source script hold unpaired UTF-16 surrogates: read as U+FFFD",
        "Line 5 of the source script holds an unpaired UTF-16 surrogate: read as U+FFFD"}},
      {"lines in no routine",
       "USE db\nGO\nCREATE PROCEDURE p AS\nSELECT 1\nGO\n\nGRANT EXECUTE ON p TO app\n\nCREATE PROCEDURE q AS\nGO\nEXEC q\n",
       {"Lines 1 to 2 of the source script are in no routine: skipped",
        "Line 7 of the source script is in no routine: skipped",
        "Line 11 of the source script is in no routine: skipped"}},
      {"a trigger named as a procedure before it, in another case and schema spelling",
       "CREATE PROCEDURE dbo.Audit AS\nSELECT 1\nGO\n\nCREATE TRIGGER [audit] ON t AFTER INSERT AS\nSELECT 2\nGO\n",
       {"audit: line 5: TRIGGER audit left out: PROCEDURE dbo.Audit at line 1 of the script has its name and is the one converted"}},
      {"a procedure named as a function before it, in another case beyond ASCII",
       "CREATE FUNCTION dbo.\xC3\xA4rger () RETURNS INT AS BEGIN RETURN 1 END\nGO\n"
       "CREATE PROCEDURE [\xC3\x84RGER] AS\nSELECT 2\nGO\n",
       {"\xC3\x84RGER: line 3: PROCEDURE \xC3\x84RGER left out: FUNCTION dbo.\xC3\xA4rger at line 1 of the script has "
        "its name and is the one converted"}},
      {"the same procedure created twice, then altered: each later text names the one it meets",
       "/* v1 */ CREATE PROCEDURE p AS\nSELECT 1\nGO\nCREATE\nPROCEDURE p AS\nSELECT 2\nGO\nALTER PROCEDURE dbo.P AS\n"
       "SELECT 3\nGO\nCREATE FUNCTION p () RETURNS INT AS BEGIN RETURN 4 END\nGO\n",
       {"p: line 4: PROCEDURE p left out: PROCEDURE p at line 1 of the script has its name and is the one converted",
        "dbo.P: line 8: ALTER PROCEDURE dbo.P replaces PROCEDURE p at line 1 of the script: the text at line 8 of the script is converted",
        "p: line 11: FUNCTION p left out: PROCEDURE p at line 8 of the script has its name and is the one converted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_capture log(3);
    read_bytes(c.bytes);
    // The exact wording is compared, including singular and plural ("its bad bytes", "their bad
    // bytes") and the line numbers, as this is text that the user reads.
    for (const std::string& line : c.lines) EXPECT_TRUE(log.has_line(line)) << line << " in\n" << log.text();
  }
}

TEST(VdkScript, UnpairedSurrogateBecomesAReplacementCharacterAndTheReadGoesOn) {
  struct Case {
    const char* what;
    std::string bytes;
    entry_map entries;
    std::string trace;
  };
  // The unit 0xD800 opens a pair, but a quote follows. If the reader took the quote as the second
  // half, the string would stay open and CREATE PROCEDURE c would be read as text. So the entry c
  // in the result shows that the unit after a lone lead is still looked at by itself.
  const std::string lead_before_quote = utf16le(L"CREATE PROCEDURE a\nSELECT 1\nCREATE PROCEDURE b\nSELECT '") +
                                        "\x00\xD8"s + utf16le(L"'\nCREATE PROCEDURE c\n").substr(2);
  const Case cases[] = {
      {"a lead surrogate before a quote", lead_before_quote,
       {{"a", "CREATE PROCEDURE a\r\nSELECT 1\r\n"},
        {"b", "CREATE PROCEDURE b\r\nSELECT '\xEF\xBF\xBD'\r\n"},
        {"c", "CREATE PROCEDURE c\r\n\r\n"}},
       "Line 4 of the source script holds an unpaired UTF-16 surrogate: read as U+FFFD"},
      {"a trail surrogate in a name",
       utf16le(L"CREATE PROCEDURE x") + "\x01\xDC"s + utf16le(L"y AS\n").substr(2),
       {{"x\xEF\xBF\xBDy", "CREATE PROCEDURE x\xEF\xBF\xBDy AS\r\n\r\n"}},
       "Line 1 of the source script holds an unpaired UTF-16 surrogate: read as U+FFFD"},
      {"a lead surrogate at the end of the file",
       utf16le(L"CREATE PROCEDURE p\nSELECT 1") + "\x3D\xD8"s,
       {{"p", "CREATE PROCEDURE p\r\nSELECT 1\xEF\xBF\xBD\r\n"}},
       "Line 2 of the source script holds an unpaired UTF-16 surrogate: read as U+FFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made without a level here, unlike the captures of the notices above. One is made per case,
    // because two of the cases expect messages that differ in nothing but the line number.
    log_capture log;
    script_result result = read_bytes(c.bytes);
    EXPECT_EQ(result.entries, c.entries);
    EXPECT_TRUE(log.has_line(c.trace)) << log.text();
  }
}

// Builds the same script in both byte orders and compares the two results with each other, so the
// expected entries need not be written out a second time. The texts include a character outside
// the 16-bit range, a script without a final line end and one that is nothing but the mark.
TEST(VdkScript, BigEndianUtf16ReadsLikeLittleEndian) {
  const std::wstring texts[] = {
      L"CREATE PROCEDURE dbo.\u4E0A AS\r\n  SELECT N'\U0001F600'\r\nCREATE FUNCTION f() RETURNS int\n",
      L"create proc q\nselect 1",
      L"",
  };
  for (const std::wstring& text : texts) {
    SCOPED_TRACE(tk_wstring_to_utf8(text));
    std::string little = utf16le(text);
    std::string big = "\xFE\xFF";
    // Starts at 2 to leave out the little-endian mark, for which FE FF has been written already,
    // and swaps the bytes of each unit. A surrogate pair keeps the order of its two units; just
    // the bytes within each are exchanged.
    for (size_t i = 2; i + 1 < little.size(); i += 2) {
      big += little[i + 1];
      big += little[i];
    }
    script_result expected = read_bytes(little);
    script_result got = read_bytes(big);
    EXPECT_EQ(got.list, expected.list);
    EXPECT_EQ(got.entries, expected.entries);
  }
  // The comparisons above would also hold if both reads found nothing. This fixed result shows
  // that the little-endian side really yields an entry.
  EXPECT_EQ(read_bytes(utf16le(L"CREATE PROC p\n")).list, (entry_list{{L"p", L"PROCEDURE"}}));
}

// A FIFO cannot seek: the script, its byte-order mark included, comes in
// small writes from another thread.
TEST(VdkScript, ReadsAScriptFromAFifo) {
  // The four scripts try the ways in which the first bytes can be used up while looking for a
  // mark: no mark, three bytes, two bytes, and a file of two bytes that is shorter than the UTF-8
  // mark. What was read in vain has to be kept as text, since a pipe does not let the reader go
  // back.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"8-bit", "CREATE PROCEDURE a AS\nSELECT 1\nCREATE PROCEDURE b AS\nSELECT 2\n"},
      {"UTF-8 mark", "\xEF\xBB\xBF" "CREATE PROCEDURE a AS\nSELECT 1\n"},
      {"UTF-16LE", utf16le(L"CREATE PROCEDURE a AS\nSELECT 1\n")},
      {"two bytes", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    temp_folder folder;
    std::string fifo = folder / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing waits until somebody opens it for reading, so writer and reader
    // cannot run one after the other in the same thread. The lambda uses fifo and c by reference;
    // both stay alive until the join.
    std::thread writer([&] {
      int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) return;
      for (size_t at = 0; at < c.bytes.size();) {
        // The first four bytes go out singly, more than the longest mark looked for, and the rest
        // in one call. A write may take fewer bytes than offered, which is why the position moves
        // by the returned count.
        size_t n = at < 4 ? 1 : c.bytes.size() - at;  // the mark byte by byte
        ssize_t written = write(fd, c.bytes.data() + at, n);
        if (written <= 0) break;
        at += static_cast<size_t>(written);
        // The pause gives the reader time to wake up and see a read that returns a single byte,
        // instead of finding several bytes gathered in the pipe.
        if (at < 4) usleep(1000);
      }
      // Closing the only writing end is what the reader sees as the end of the file. Without it
      // the read would wait forever.
      close(fd);
    });
    entry_list list;
    entry_map entries;
    // Keeps an exception from leaving the loop body before the join. The destructor of a thread
    // that is still joinable calls std::terminate, which would end the whole test program instead
    // of failing this one case.
    EXPECT_NO_THROW(read_script_entries(tk_utf8_to_wstring(fifo), list, entries));
    writer.join();
    // The same bytes read from an ordinary file serve as the expected result, so this test says
    // nothing about how they are cut, just that the kind of source makes no difference.
    script_result expected = read_bytes(c.bytes);
    EXPECT_EQ(list, expected.list);
    EXPECT_EQ(entries, expected.entries);
  }
  // Guards against two equal but empty results: the first script has two routines and must give
  // two rows.
  EXPECT_EQ(read_bytes(cases[0].bytes).list.size(), 2u);
}

// Sets a small limit for one test.
class script_limit_scope {
 public:
  // Lowers the limit for the scope's lifetime. The destructor sets 0 and does not bring back an
  // earlier value, so two such scopes must not be nested: when the inner one ends, the outer one's
  // limit is gone as well.
  explicit script_limit_scope(size_t bytes) { vdk_set_script_limit(bytes); }
  // Runs also when an ASSERT or an exception leaves the test early.
  // LineOrEntryPastTheLimitStopsTheRead expects 64 MiB at its start, so a limit left over from
  // another test would make the outcome depend on the order of the tests.
  ~script_limit_scope() { vdk_set_script_limit(0); }
  // A copy would have a destructor of its own and end the limit while the original is still in
  // use.
  script_limit_scope(const script_limit_scope&) = delete;
  script_limit_scope& operator=(const script_limit_scope&) = delete;
};

TEST(VdkScript, LineOrEntryPastTheLimitStopsTheRead) {
  // 64 << 20 is 67108864 bytes. This is checked before the scope below changes the value.
  EXPECT_EQ(vdk_script_limit(), size_t(64) << 20);
  script_limit_scope limit(64);
  EXPECT_EQ(vdk_script_limit(), 64u);
  // Entry a is closed by the header of b before the long text comes.
  const std::string kept = "CREATE PROCEDURE a\nSELECT 1\nCREATE PROCEDURE b\n";
  // The number in the message is the limit and not the length of the line, so one text serves for
  // the 8-bit and the UTF-16 cases.
  const std::string line_message = "A line of the source script is longer than 64 bytes.";
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"8-bit line", kept + std::string(65, 'x') + "\n", line_message},
      {"8-bit line without a line feed", kept + std::string(100, '\0'), line_message},
      {"UTF-16 line", utf16le(L"CREATE PROCEDURE a\nSELECT 1\nCREATE PROCEDURE b\n" + std::wstring(33, L'x')), line_message},
      {"entry", kept + std::string(30, 'y') + "\n" + std::string(30, 'z') + "\n",
       "Entry 'b' of the source script is longer than 64 bytes."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    temp_folder folder;
    write_file(folder / "s.sql", c.bytes);
    entry_list list;
    entry_map entries;
    try {
      read_script_entries(tk_utf8_to_wstring(folder / "s.sql"), list, entries);
      // Reached just when the reader returns normally. Without it a missing exception would go
      // unnoticed if the list happened to be right.
      ADD_FAILURE() << "no exception";
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.message(), c.message);
      EXPECT_EQ(e.level(), 1);
    }
    // What was complete before the throw stays with the caller. Entry b was still open, so neither
    // a row nor a text of it may appear, not even a cut one.
    EXPECT_EQ(list, (entry_list{{L"a", L"PROCEDURE"}}));
    EXPECT_EQ(entries, (entry_map{{"a", "CREATE PROCEDURE a\r\nSELECT 1\r\n"}}));
  }
  // Exactly at the limit is still read.
  script_result at_limit = read_bytes("CREATE PROCEDURE c\n" + std::string(64 - 20 - 2, 'w'));
  EXPECT_EQ(at_limit.entries.at("c").size(), 64u);
}

// The script is read in blocks of 64 KiB: a line that ends just before, on
// or after a block's edge, and one longer than a block, keep every byte.
TEST(VdkScript, LinesAcrossReadBlocksKeepTheirBytes) {
  // Must agree with the size of the blocks that the reader uses. With another size there the test
  // would still pass, but the line ends would no longer fall on an edge.
  const size_t block = 65536;
  for (const std::string& end : {"\n"s, "\r\n"s}) {
    // Filler lines bring the script to within 100 bytes of the block's end, and one line of e then
    // makes its size exactly block + shift. A filler line with its end has at most 74 bytes, so
    // the remaining length cannot fall below zero and wrap. With CR LF and shift 1 the script is
    // 65537 bytes at that point: the CR is the last byte of the first block and the LF the first
    // of the second, and the pair must still count as one line end.
    for (int shift = -2; shift <= 2; ++shift) {
      SCOPED_TRACE("line end of " + std::to_string(end.size()) + " bytes, edge " + std::to_string(shift));
      std::string script = "CREATE PROCEDURE p" + end;
      std::string expected = "CREATE PROCEDURE p\r\n";
      // Extends script and expected result together, so that they differ in nothing but the line
      // end.
      auto add = [&](const std::string& line) {
        script += line + end;
        expected += line + "\r\n";
      };
      while (script.size() + 100 < block) add("SELECT 1 -- " + std::string(60, 'f'));
      // Its line end comes at the block's edge, moved by `shift`.
      add("--" + std::string(block + shift - script.size() - end.size() - 2, 'e'));
      // At 65546 letters this line is longer than a block wherever it starts, so it has to cross
      // at least one more edge. The short line after it shows that the reader is back in step.
      add("SELECT '" + std::string(block + 10, 'l') + "'");
      add("SELECT 2");
      script += "GO";  // the last line has no line feed
      expected += "GO\r\n";
      script_result result = read_bytes(script);
      EXPECT_EQ(result.list, (entry_list{{L"p", L"PROCEDURE"}}));
      // An ASSERT, because at() on a missing key throws, and that would hide which line end and
      // shift were being tried.
      ASSERT_EQ(result.entries.count("p"), 1u);
      EXPECT_EQ(result.entries.at("p"), expected);
    }
  }
}

// The device gives zero bytes without end and without a line feed, so neither the end of the file
// nor the end of a line can stop the read. The limit has to be checked while the line is still
// growing, or memory would fill up.
TEST(VdkScript, EndlessDeviceStopsAtTheLimit) {
  if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
  // One MiB, 1048576 bytes, in place of the usual 64 keeps the test quick and small. It is the
  // number in the expected message.
  script_limit_scope limit(1 << 20);
  entry_list list;
  entry_map entries;
  try {
    read_script_entries(L"/dev/zero", list, entries);
    ADD_FAILURE() << "no exception";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.message(), "A line of the source script is longer than 1048576 bytes.");
    EXPECT_EQ(e.level(), 1);
  }
  EXPECT_TRUE(list.empty());
}

// The message names the file and why it cannot be read.
TEST(VdkScript, UnreadableSourceFailsAndLeavesNothing) {
  temp_folder folder;
  write_file(folder / "locked.sql", "CREATE PROCEDURE p AS SELECT 1\n");
  // Takes away all permissions after the content has been written. The file still serves a second
  // case: as a regular file in the middle of a path it gives "Not a directory".
  ASSERT_EQ(chmod((folder / "locked.sql").c_str(), 0), 0);
  // The reasons are the system's own texts for the error numbers ENOENT, EISDIR, ENOTDIR and
  // EACCES. The empty path is a case as well and leaves a gap in the message where the name would
  // stand.
  const struct {
    std::string path, reason;
  } cases[] = {
      {folder / "missing.sql", "No such file or directory"},
      {folder.path(), "Is a directory"},
      {folder / "no/such/folder.sql", "No such file or directory"},
      {folder / "locked.sql/x.sql", "Not a directory"},
      {"", "No such file or directory"},
      {folder / "locked.sql", "Permission denied"},  // not as root
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Root may read a file whatever its permission bits say, so the open would succeed and there
    // would be no failure to look at.
    if (c.reason == "Permission denied" && geteuid() == 0) continue;
    // The row and the text from before are there to prove that the reader clears its outputs
    // first. If it left them, a caller that catches the exception could take the routines of an
    // earlier script for those of this one.
    entry_list list{{L"old", L"PROCEDURE"}};
    entry_map entries{{"old", "text"}};
    try {
      read_script_entries(tk_utf8_to_wstring(c.path), list, entries);
      ADD_FAILURE() << "no exception";
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.message(), "Failed to read from the source file " + c.path + ": " + c.reason);
      EXPECT_EQ(e.level(), 1);
    }
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(entries.empty());
  }
}

// One capture spans both reads, and a line is searched for in all that was written so far. The
// lines about p checked after the second read stem from the first script.
TEST(VdkScript, WritesItsTraceLines) {
  log_capture log;
  read_bytes(utf16le(L"CREATE PROC p\n"));
  EXPECT_TRUE(log.has_line("Got BOM -> utf16"));
  EXPECT_TRUE(log.has_line("utf8=CREATE PROC p"));
  EXPECT_TRUE(log.has_line("pos=29"));
  EXPECT_TRUE(log.has_line("Got 'CREATE PROC'"));
  read_bytes("ALTER PROCEDURE\n  q\n");
  EXPECT_TRUE(log.has_line("Got 'ALTER PROCEDURE'"));
  EXPECT_TRUE(log.has_line("Got PROCEDURE 'q'"));
  // The second argument is where the name starts: "CREATE PROC " has 6 + 1 + 4 + 1 = 12
  // characters. The logged line is already UTF-8 without the mark, although the script was UTF-16.
  EXPECT_TRUE(log.has_line("get_entry_name(CREATE PROC p, 12)"));
  EXPECT_TRUE(log.has_line("res=p"));
  EXPECT_TRUE(log.has_line("Got PROCEDURE 'p'"));
  EXPECT_TRUE(log.has_line("vendrik_convertor::get_sps_from_script - END"));
}

// Every script of the corpus reads, and each UTF-16 original gives exactly the
// entries of its UTF-8 twin (same path without "utf16/").
TEST(VdkScript, CorpusReadsAndUtf16MatchesItsTwin) {
  const fs::path corpus = PELLADOR_CORPUS_DIR;
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  // Remembers whether any pair was really compared. Without it a corpus with moved or renamed
  // folders would let the test pass after checking nothing but that the scripts can be read.
  bool compared_twins = false;
  for (const auto& item : fs::recursive_directory_iterator(corpus)) {
    if (!item.is_regular_file() || item.path().extension() != ".sql") continue;
    SCOPED_TRACE(item.path().string());
    entry_list list;
    entry_map entries;
    // Stops at the first script that throws, with its path in the trace. Scripts outside a utf16
    // folder are tested by this line alone.
    ASSERT_NO_THROW(read_script_entries(tk_utf8_to_wstring(item.path().string()), list, entries));

    std::string relative = fs::relative(item.path(), corpus).generic_string();
    // The slash in front is part of the search, so the folder has to lie below another one in the
    // corpus. generic_string gives forward slashes, which the search depends on.
    size_t marker = relative.find("/utf16/");
    if (marker == std::string::npos) continue;
    // Skips six characters, "/utf16", and keeps the slash after it: from a/utf16/b.sql the parts
    // "a" and "/b.sql" give a/b.sql.
    fs::path twin = corpus / (relative.substr(0, marker) + relative.substr(marker + 6));
    if (!fs::exists(twin)) continue;
    entry_list twin_list;
    entry_map twin_entries;
    read_script_entries(tk_utf8_to_wstring(twin.string()), twin_list, twin_entries);
    EXPECT_EQ(list, twin_list);
    // Compares without printing. Whole scripts can be long, and the path in the trace is enough to
    // find the pair that differs.
    EXPECT_TRUE(entries == twin_entries);
    compared_twins = true;
  }
  EXPECT_TRUE(compared_twins) << "no UTF-16 script with a twin found";
}

// The source a run walks: names once in byte order, the first text of a name,
// and each read starting afresh from the script as it is then.
TEST(VdkScript, ScriptEntrySourceServesTheRun) {
  temp_folder folder;
  const std::string path = folder / "s.sql";
  write_file(path,
             "CREATE PROCEDURE b AS\nSELECT 1\nGO\nCREATE FUNCTION a() AS\nSELECT 2\nGO\n"
             "CREATE PROCEDURE b AS\nSELECT 3\nGO\nCREATE PROCEDURE C AS\nSELECT 4\nGO\n");
  // The three outputs are filled with a stale item each before the source gets them. As they
  // belong to the caller and the source works on them in place, the checks after the read show
  // whether each was emptied.
  entry_map entries{{"stale", "x"}};
  std::vector<std::string> batches{"stale"};
  entry_map failures{{"stale", "x"}};
  // Nothing is expected from construction alone: the results are looked at after read. The path is
  // kept, so a later read opens the file again.
  script_entry_source source(tk_utf8_to_wstring(path), entries, batches, failures);
  entry_list list;
  source.read(list);
  EXPECT_EQ(list, (entry_list{{L"b", L"PROCEDURE"}, {L"a", L"FUNCTION"}, {L"b", L"PROCEDURE"}, {L"C", L"PROCEDURE"}}));
  // The list above has b twice and stays in script order, while names gives it once. Order is by
  // bytes, so the capital C (0x43) comes before a (0x61).
  EXPECT_EQ(source.names(), (std::vector<std::string>{"C", "a", "b"}));
  // An ASSERT, since the next line follows the pointer.
  ASSERT_NE(source.text("b"), nullptr);
  EXPECT_EQ(*source.text("b"), "CREATE PROCEDURE b AS\r\nSELECT 1\r\nGO\r\n");
  EXPECT_EQ(source.text("stale"), nullptr);
  // Lookup by name is exact: C is in the script, c is not. Letter case is disregarded when a
  // repeated routine is matched during the read, but not here, so callers should use the spellings
  // that names returns.
  EXPECT_EQ(source.text("c"), nullptr);
  EXPECT_TRUE(source.other_batches().empty());
  EXPECT_EQ(source.failure("stale"), nullptr);

  // The file is replaced under the same source object. The second read must show the new content
  // alone, with no row, name or text of the first script left over, also in the caller's own map.
  write_file(path, "CREATE PROCEDURE c AS\nSELECT 5");
  source.read(list);
  EXPECT_EQ(list, (entry_list{{L"c", L"PROCEDURE"}}));
  EXPECT_EQ(source.names(), (std::vector<std::string>{"c"}));
  EXPECT_EQ(entries, (entry_map{{"c", "CREATE PROCEDURE c AS\r\nSELECT 5\r\n"}}));
}

// Of the five stretches of text outside the routines three create something and are kept. SET
// NOCOUNT ON and the INSERT create nothing and are left out. The GO line is not part of a kept
// batch, unlike in an entry, whereas a comment before the CREATE is. Line ends are CR LF, and the
// last batch gets one although the script has none there.
TEST(VdkScript, BatchesOfNoEntryThatCreateSomethingAreKeptApart) {
  script_result r = read_bytes(
      "SET NOCOUNT ON\r\nGO\r\ncreate table t (a BIT)\r\nGO\r\nCREATE PROCEDURE p AS SELECT 1\r\nGO\r\n"
      "INSERT INTO t VALUES (1)\r\nGO\r\nCREATE TYPE tt AS TABLE (b INT)\r\nCREATE FUNCTION f() RETURNS INT AS BEGIN RETURN 1 END\r\n"
      "GO\r\n-- tail\r\nCREATE TABLE u (c INT)");
  // Just p and f are routines. The table and type batches must not be counted as entries, even
  // where a type stands right before a function without a GO.
  EXPECT_EQ(r.entries.size(), 2u);
  // The batch before a header with no GO ends there; the last one at the end.
  const std::vector<std::string> expected = {"create table t (a BIT)\r\n", "CREATE TYPE tt AS TABLE (b INT)\r\n",
                                             "-- tail\r\nCREATE TABLE u (c INT)\r\n"};
  EXPECT_EQ(r.other_batches, expected);
  // 8-bit text comes out as UTF-8, as the entries' does.
  r = read_bytes("CREATE TABLE caf\xE9 (a BIT)\r\nGO\r\n");
  // The size is asserted first because indexing an empty vector is undefined.
  ASSERT_EQ(r.other_batches.size(), 1u);
  EXPECT_EQ(r.other_batches[0], "CREATE TABLE caf\xC3\xA9 (a BIT)\r\n");
}
