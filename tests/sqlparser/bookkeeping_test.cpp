/*
 * Checks the lookups that SqlParser relies on while it converts a routine: declared names with
 * their scopes, cursors, table variables, the context stack, notes and saved token blocks. The
 * tests mostly call the Add, Push and Save methods directly instead of converting a statement,
 * then ask the Find methods or read inner state through SqlParserTestAccess. Scan turns a text
 * into the tokens they pass in and writes the token list back with Output, which shows when tokens
 * have moved. Declarations are compared as token pointers, so a test can tell which of two equal
 * names answered.
 */
#include <gtest/gtest.h>

#include <string>

#include "parser_access.h"
#include "scan_fixture.h"

using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

namespace {

TEST(Bookkeeping, InnerDeclarationsHideOuterOnesUntilTheScopeEnds) {
  Scan scan("@a @b @a @A @x");
  scan.ReadAll();
  // Blanks are tokens too, so the words sit at even indexes: t[0] and t[4] are @a, t[6] is @A.
  auto t = scan.Tokens();  // @a ' ' @b ' ' @a ' ' @A ' ' @x
  SqlParser& p = scan.parser();
  // Added before PushScope, this @a lies below the marker and must survive both PopScope calls.
  p.AddVariable(t[0]);
  p.PushScope();
  p.AddVariable(t[2]);
  p.AddVariable(t[4]);
  // Both t[0] and t[4] match @A; the newer one, from the inner scope, has to win.
  EXPECT_EQ(p.FindVariable(t[6]), t[4]);
  EXPECT_EQ(p.FindVariable(t[2]), t[2]);
  // Closing the scope drops what was added since PushScope, t[2] and t[4], so @A falls back to
  // t[0] and @b has no declaration left.
  p.PopScope();
  EXPECT_EQ(p.FindVariable(t[6]), t[0]);
  EXPECT_EQ(p.FindVariable(t[2]), nullptr);
  EXPECT_EQ(p.FindVariable(t[8]), nullptr);
  p.PopScope();  // no marker left: nothing changes
  EXPECT_EQ(p.FindVariable(t[6]), t[0]);

  // @x is known as a parameter and not as a variable, so the combined lookup has to search both
  // lists.
  p.AddParameter(t[8]);
  EXPECT_EQ(p.FindVariableOrParameter(t[8]), t[8]);
  EXPECT_EQ(p.FindVariableOrParameter(t[6]), t[0]);
}

// A name declared at three depths: each closing scope gives back the
// declaration below it, down to none.
TEST(Bookkeeping, EachClosingScopeGivesBackTheDeclarationBelow) {
  Scan scan("@a @A @a @a");
  scan.ReadAll();
  auto t = scan.Tokens();  // @a ' ' @A ' ' @a ' ' @a
  SqlParser& p = scan.parser();
  // A marker goes below the first declaration as well, so the third PopScope can remove even t[0].
  p.PushScope();
  p.AddVariable(t[0]);
  p.PushScope();
  p.AddVariable(t[2]);
  p.PushScope();
  p.AddVariable(t[4]);
  // Indexed by the number of scopes already closed: none gives t[4], one t[2], two t[0], three
  // nothing.
  const Token* expected[] = {t[4], t[2], t[0], nullptr};
  for (int depth = 0; depth < 4; ++depth) {
    SCOPED_TRACE(depth);
    EXPECT_EQ(p.FindVariable(t[6]), expected[depth]);
    p.PopScope();
  }
}

// Names match ignoring the case of ASCII letters only, at every length the
// index reads differently: under four bytes, under eight, eight and longer.
TEST(Bookkeeping, DeclaredNamesMatchIgnoringLetterCaseOnly) {
  // Besides the lengths, the rows that must fail differ in one place: the last byte, the first
  // letter or the length. The last three pairs, such as [ and {, differ by 0x20 just as A and a
  // do, so folding that bit on bytes that are no ASCII letters would match them wrongly.
  struct Case {
    std::string declared;
    std::string used;
    bool found;
  } cases[] = {
      {"@a", "@A", true},
      {"@ab", "@AB", true},
      {"@abcdef", "@aBcDeF", true},
      {"@abcdefg", "@ABCDEFG", true},
      {"@customer_id", "@Customer_ID", true},
      {"@a_rather_long_name_1", "@A_RATHER_LONG_NAME_1", true},
      {"@a", "@b", false},
      {"@abc", "@abd", false},
      {"@abcdefg", "@abcdefh", false},
      {"@customer_id", "@customer_ie", false},
      {"@a_rather_long_name_1", "@a_rather_long_name_2", false},
      {"@a_rather_long_name_1", "@b_rather_long_name_1", false},
      {"@ab", "@abc", false},
      {"@abcdefgh", "@abcdefg", false},
      {"@x[", "@x{", false},
      {"@x@", "@x`", false},
      {"@x\xc4", "@x\xe4", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declared + " / " + c.used);
    // The tokens are built by hand and point into the strings of the row, which therefore have to
    // outlive the parser's use of them.
    Token declared, used;
    declared.source = c.declared.data();
    declared.source_len = static_cast<uint32_t>(c.declared.size());
    used.source = c.used.data();
    used.source_len = static_cast<uint32_t>(c.used.size());
    // A fresh parser for each row keeps an earlier declaration from answering.
    SqlParser p;
    EXPECT_EQ(p.FindVariableOrParameter(&used), nullptr);
    p.AddVariable(&declared);
    p.AddParameter(&declared);
    EXPECT_EQ(p.FindVariable(&used), c.found ? &declared : nullptr);
    EXPECT_EQ(p.FindParameter(&used), c.found ? &declared : nullptr);
    EXPECT_EQ(p.FindVariable(&declared), &declared);
  }
}

// Declared cursors answer with the first of a name, table variables by the
// name before a column qualifier; letter case does not matter.
TEST(Bookkeeping, CursorsAndTableVariablesAreFoundByName) {
  // The token points into the text of the same object, so a Named must stay where it was built: a
  // copy would still point at the other object's text.
  struct Named {
    std::string text;
    Token token;
    explicit Named(std::string s) : text(std::move(s)) {
      token.source = text.data();
      token.source_len = static_cast<uint32_t>(text.size());
    }
  };
  Named c1("c1"), c1_upper("C1"), c2("c2"), t("@t");
  SqlParser p;
  EXPECT_EQ(p.FindDeclaredCursor(&c1.token), nullptr);
  p.AddDeclaredCursor(&c1.token);
  // The second spelling of the same name must not replace the first, so a lookup by C1 still
  // returns c1.
  p.AddDeclaredCursor(&c1_upper.token);
  EXPECT_EQ(p.FindDeclaredCursor(&c1_upper.token), &c1.token);
  EXPECT_EQ(p.FindDeclaredCursor(&c2.token), nullptr);
  // A token given a chr and no source text: it must not match the named cursors, yet is found once
  // it has been added itself.
  Token paren;
  paren.chr = '(';
  EXPECT_EQ(p.FindDeclaredCursor(&paren), nullptr);
  p.AddDeclaredCursor(&paren);
  EXPECT_EQ(p.FindDeclaredCursor(&paren), &paren);

  p.AddTableVariable(&t.token);
  // The answer is the table variable's name in double quotes, with any column dropped: @T.Id gives
  // "@t". An empty string means no match, as for @t2, which merely starts with the declared name.
  const struct {
    std::string used;
    std::string name;
  } cases[] = {{"@T", "\"@t\""}, {"@t.id", "\"@t\""}, {"@T.Id", "\"@t\""}, {"@t2", ""}, {"@", ""}, {"@u.id", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.used);
    Named used(c.used);
    EXPECT_EQ(p.TableVariableName(&used.token), c.name);
  }
}

TEST(Bookkeeping, ContextStackPopsDownToTheNewestKind) {
  SqlParser p;
  EXPECT_FALSE(p.IsInContext(CONTEXT_QUERY));
  p.PushContext(CONTEXT_SET);
  p.PushContext(CONTEXT_QUERY);
  p.PushContext(CONTEXT_INSERT);
  p.PushContext(CONTEXT_QUERY);
  p.PushContext(CONTEXT_CREATE_TRIGGER);
  EXPECT_TRUE(p.IsInContext(static_cast<ContextKind>(3), CONTEXT_CREATE_TRIGGER));
  EXPECT_FALSE(p.IsInContext(CONTEXT_NONE, CONTEXT_NONE));
  // Popping a kind that is absent must leave all five entries, not empty the stack in search of
  // it.
  p.PopContext(static_cast<ContextKind>(2));  // not on the stack
  EXPECT_EQ(SqlParserTestAccess::Routine(p).context.count, 5);
  // Removes the trigger entry and the newer CONTEXT_QUERY beneath it, 5 - 2 = 3. The older
  // CONTEXT_QUERY stays, so IsInContext still finds one.
  p.PopContext(CONTEXT_QUERY);  // only down to the newer 7
  EXPECT_EQ(SqlParserTestAccess::Routine(p).context.count, 3);
  EXPECT_TRUE(p.IsInContext(CONTEXT_QUERY));
  EXPECT_FALSE(p.IsInContext(CONTEXT_CREATE_TRIGGER));
}

TEST(Bookkeeping, NotesAreFoundByKindAndName) {
  Scan scan("dbo.t c dbo.t.c dbo.T.x t");
  scan.ReadAll();
  SqlParser& p = scan.parser();
  Token* table = scan.Find("dbo.t");
  p.AddObjectNote(NOTE_TABLE, table, table);
  // The note holds table and column as separate tokens, while the lookups below pass a single
  // token: dbo.t.c has to be split into dbo.t and c. For dbo.T.x the column differs, and t has no
  // qualifier at all.
  p.AddColumnNote(NOTE_COLUMN, table, scan.Find("c"), nullptr);
  EXPECT_EQ(p.FindObjectNote(NOTE_TABLE, scan.Find("dbo.t")), SqlParserTestAccess::Notes(p).head);
  EXPECT_EQ(p.FindObjectNote(NOTE_COLUMN, table), nullptr);  // column notes have a detail
  EXPECT_EQ(p.FindColumnNote(NOTE_COLUMN, scan.Find("dbo.t.c")), SqlParserTestAccess::Notes(p).tail);
  EXPECT_EQ(p.FindColumnNote(NOTE_COLUMN, scan.Find("dbo.T.x")), nullptr);
  EXPECT_EQ(p.FindColumnNote(NOTE_COLUMN, scan.Find("t")), nullptr);

  std::string before = scan.Output();
  p.ApplyObjectNotes();  // only Greenplum targets change anything
  EXPECT_EQ(scan.Output(), before);
}

TEST(Bookkeeping, SavedBlocksMoveTokensOutAndBackIn) {
  Scan scan("DECLARE c CURSOR FOR SELECT a FROM t; OPEN c");
  scan.ReadAll();
  SqlParser& p = scan.parser();
  Token* open_name = scan.Tokens().back();
  EXPECT_FALSE(p.AppendCursorQuery(open_name));  // no cursor counted yet
  // Takes the tokens from SELECT to t out of the list and files them under the cursor's name. The
  // blank before SELECT goes as well, which is why the output reads "FOR;".
  p.SaveBlock(SAVED_ROUTINE, SAVED_CURSOR_QUERY, scan.Find("c"), scan.Find("SELECT"), scan.Find("t"));
  EXPECT_EQ(scan.Output(), "DECLARE c CURSOR FOR; OPEN c");
  // Nothing here has parsed the DECLARE, so the count that AppendCursorQuery needs is set by hand.
  SqlParserTestAccess::Routine(p).cursor_count = 1;
  EXPECT_TRUE(p.AppendCursorQuery(open_name));
  EXPECT_EQ(scan.Output(), "DECLARE c CURSOR FOR; OPEN c SELECT a FROM t");
  ASSERT_NE(SqlParserTestAccess::SavedBlocks(p).head, nullptr);
  EXPECT_EQ(SqlParserTestAccess::SavedBlocks(p).head->tokens.head->owns_text, 1);  // never points into the routine text
  // The block was saved under another kind, so this call must leave it alone.
  p.DeleteSavedBlocks(static_cast<SavedBlockKind>(2));
  EXPECT_EQ(SqlParserTestAccess::SavedBlocks(p).count, 1);
  p.DeleteSavedBlocks(SAVED_ROUTINE);
  EXPECT_EQ(SqlParserTestAccess::SavedBlocks(p).head, nullptr);
}

TEST(Bookkeeping, ConvertDropsWhatARoutineSaved) {
  SqlParser p;
  p.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  // The test never deletes this block: once added, it belongs to the parser's list, which Convert
  // has to empty.
  SavedBlock* block = new SavedBlock;
  SqlParserTestAccess::SavedBlocks(p).Add(block);
  char* out = nullptr;
  p.Convert("x", 1, &out, nullptr, nullptr);
  // Convert hands the output buffer to its caller, who frees it with delete[].
  delete[] out;
  EXPECT_EQ(SqlParserTestAccess::SavedBlocks(p).head, nullptr);
}

}  // namespace
