/*
 * Checks how SqlParser counts, splits, converts, shortens and compares SQL names, and how it looks
 * them up as columns, mapped names or functions. Most tests scan a short text and pass its tokens
 * to one method, while some build a token by hand or call a static method with plain text. A Scan
 * has to run ReadAll before its tokens are used. Results come back in a TextBuffer, as a return
 * value or as new text on the token. Parser state that a conversion would otherwise fill, such as
 * the maps, the package body and the cursor count, is set through SqlParserTestAccess. Tables of
 * cases use SCOPED_TRACE so that a failure names its case.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "parser_access.h"
#include "scan_fixture.h"

using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

namespace {

// Runs one schema or object conversion from the start of the name.
std::string SchemaOf(const std::string& name, SqlDialect target, int32_t* pos) {
  Scan scan(name, SQL_SQLSERVER, target);
  scan.ReadAll();
  TextBuffer out;
  *pos = 0;
  // ConvertSchemaName reads from *pos and moves it past the schema's period, so the caller can
  // convert the object part from there.
  scan.parser().ConvertSchemaName(scan.Tokens()[0], out, pos);
  return out.text();
}

// A token made by hand: the tokenizer ends a bracketed name at its first "]".
std::string ObjectOf(const std::string& name, SqlDialect target) {
  SqlParser p;
  p.SetDialects(SQL_SQLSERVER, target);
  // The token points into name and has no copy, so name must outlive it. Its length is set by
  // hand, as the tokenizer would do.
  Token t;
  t.source = name.data();
  t.source_len = static_cast<uint32_t>(name.size());
  TextBuffer out;
  int32_t pos = 0;
  p.ConvertObjectName(&t, out, &pos);
  return out.text();
}

// The count is periods plus one, wherever they stand: the period inside [a.b] makes "[dbo].[a.b]"
// three parts, and the empty schema in "db..t" counts too. A null token gives -1, but a token
// without text gives 1.
TEST(Names, PartsAreCountedAtEveryPeriod) {
  struct Case {
    std::string name;
    int32_t parts;
  } cases[] = {{"t", 1}, {"dbo.t", 2}, {"a.b.c", 3}, {"[dbo].[a.b]", 3}, {"db..t", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scan scan(c.name);
    scan.ReadAll();
    EXPECT_EQ(scan.parser().GetIdentPartsCount(scan.Tokens()[0]), c.parts);
  }
  SqlParser p;
  EXPECT_EQ(p.GetIdentPartsCount(nullptr), -1);
  Token no_text;
  EXPECT_EQ(p.GetIdentPartsCount(&no_text), 1);
}

// A doubled quote inside a quoted part does not end its protection, so "a""b" comes back whole
// with its quotes. Brackets protect nothing: "[x.y].z" breaks at the period inside them.
TEST(Names, PartsAreReadOneAtATimeAndOnlyDoubleQuotesProtectPeriods) {
  struct Case {
    std::string name;
    std::vector<std::string> parts;
  } cases[] = {
      {"a.\"b.c\".d", {"a", "\"b.c\"", "d"}},
      {"[x.y].z", {"[x", "y]", "z"}},
      {"\"a\"\"b\".c", {"\"a\"\"b\"", "c"}},
      {"db..t", {"db", "", "t"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SqlParser p;
    Token t;
    t.source = c.name.data();
    t.source_len = static_cast<uint32_t>(c.name.size());
    // The same pos is handed to each call, which goes on where the last one stopped. An empty part
    // is still a part, so "db..t" takes three calls.
    int32_t pos = 0;
    for (const std::string& expected : c.parts) {
      TextBuffer part;
      p.GetNextIdentPart(&t, part, &pos);
      EXPECT_EQ(part.text(), expected);
    }
    // After the last part pos equals the length of the name, which a loop over the parts can use
    // as its end.
    EXPECT_EQ(pos, static_cast<int32_t>(c.name.size()));
  }
}

// A positive count names the part at which the rest begins, so the leading text gets count - 1
// parts: 2 splits a.b.c into "a" and "b.c". With 1 nothing leads, and with 5, more than there are
// parts, everything does. -1 splits before the last part. The period at the split goes to neither
// side.
TEST(Names, SplitGivesLeadingPartsAndTheRest) {
  struct Case {
    int32_t count;
    std::string leading, last;
  } cases[] = {{-1, "a.b", "c"}, {2, "a", "b.c"}, {1, "", "a.b.c"}, {5, "a.b.c", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Scan scan("a.b.c");
    scan.ReadAll();
    TextBuffer leading, last;
    scan.parser().SplitIdentParts(scan.Tokens()[0], leading, last, c.count);
    EXPECT_EQ(leading.text(), c.leading);
    EXPECT_EQ(last.text(), c.last);
  }
}

// Brackets turn into double quotes only where the name needs them, for a blank or a reserved word,
// while a name already in double quotes keeps them. The expected pos counts source characters,
// brackets and period included: "[My Sales]" is 10 and its period makes 11. Without a period there
// is no schema, and pos ends at the length of the name.
TEST(Names, SchemaPartsForPostgres) {
  struct Case {
    std::string name, expected;
    int32_t pos;
  } cases[] = {
      {"DBO.tab", "", 4},
      {"[dbo].tab", "", 6},
      {"[Sales].tab", "Sales.", 8},
      {"[My Sales].tab", "\"My Sales\".", 11},
      {"[Order].tab", "\"Order\".", 8},
      {"sales.tab", "sales.", 6},
      {"\"Sales\".tab", "\"Sales\".", 8},
      {"\"dbo\".tab", "", 6},  // the default schema, however quoted
      {"\"DBO\".tab", "", 6},
      {"\"dbo2\".tab", "\"dbo2\".", 7},
      {"tab", "", 3},  // the object itself: nothing appended
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t pos = -1;
    EXPECT_EQ(SchemaOf(c.name, SQL_POSTGRESQL, &pos), c.expected);
    EXPECT_EQ(pos, c.pos);
  }
}

// Leaving out dbo is not done for every target: with SQL Server as the target it stays, brackets
// and all. For MySQL the brackets become backticks.
TEST(Names, SchemaPartsForOtherTargetsLoseBracketsOnly) {
  int32_t pos = 0;
  EXPECT_EQ(SchemaOf("[My Sales].tab", SQL_ORACLE, &pos), "My Sales.");
  EXPECT_EQ(SchemaOf("[dbo].tab", SQL_SQLSERVER, &pos), "[dbo].");
  EXPECT_EQ(SchemaOf("[Sales].tab", SQL_MYSQL, &pos), "`Sales`.");
}

TEST(Names, DropSchemaOptionDropsEverySchema) {
  Scan scan("sales.tab");
  scan.ReadAll();
  SqlParserTestAccess::DropSchema(scan.parser()) = 1;
  TextBuffer out;
  int32_t pos = 0;
  scan.parser().ConvertSchemaName(scan.Tokens()[0], out, &pos);
  EXPECT_EQ(out.text(), "");
  // The schema is skipped, not left unread: pos still passes "sales." (6 characters), so that the
  // object part is found.
  EXPECT_EQ(pos, 6);
}

// Quotes are added for a blank, a reserved word, a leading digit or a character such as a quote or
// "]", but not for capitals, "$" or later digits. "]]" stands for one "]", so [x]]y] holds x]y,
// and a double quote inside the name is doubled. Empty brackets come back unchanged.
TEST(Names, ObjectPartsForPostgres) {
  struct Case {
    std::string name, expected;
  } cases[] = {
      {"[Orders]", "Orders"},
      {"[Order Date]", "\"Order Date\""},
      {"[Order]", "\"Order\""},
      {"[user]", "\"user\""},
      {"[1st]", "\"1st\""},
      {"[a$b_1]", "a$b_1"},
      {"[a\"b]", "\"a\"\"b\""},
      {"[x]]y]", "\"x]y\""},
      {"[x]]]", "\"x]\""},
      {"[]", "[]"},
      {"Orders", "Orders"},
      {"\"Order Date\"", "\"Order Date\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ObjectOf(c.name, SQL_POSTGRESQL), c.expected);
  }
  EXPECT_EQ(ObjectOf("[Order Date]", SQL_ORACLE), "Order Date");
}

// The whole word must match, so neither a beginning ("ord") nor a longer word
// ("current_timestamps") counts. A hyphen is not taken for an underscore, and bytes outside ASCII
// simply fail to match.
TEST(Names, ReservedWordsAreKnownInAnyCase) {
  struct Case {
    std::string_view word;
    bool reserved;
  } cases[] = {
      {"SELECT", true},
      {"Order", true},
      {"Orders", false},
      {"ord", false},
      {"all", true},
      {"WITH", true},
      {"Current_Timestamp", true},
      {"current_timestamps", false},
      {"current-timestamp", false},
      {"s\xC3\xA9lect", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word));
    EXPECT_EQ(SqlParser::IsPostgresReserved(c.word), c.reserved);
  }
  // A default string_view has a null data pointer, unlike the "" case above.
  EXPECT_FALSE(SqlParser::IsPostgresReserved({}));
}

// PostgreSQL cuts a name at 63 bytes: a longer last part keeps 54 bytes, cut
// at a character's first byte, and a hash of the whole part as PostgreSQL
// reads it (a bare part folded to lower case).
TEST(Names, LongNamesAreFittedToPostgresLength) {
  // 63 bytes is the longest name left alone and 64 the shortest one cut: 54 kept bytes, "_" and 8
  // hash digits make 63 again.
  const std::string a63(63, 'a'), a64(64, 'a'), upper64(64, 'A');
  const std::string a54(54, 'a'), upper54(54, 'A');
  struct Case {
    std::string name;
    std::string fitted;
  } cases[] = {
      {"short_name", "short_name"},
      {a63, a63},
      {"\"" + a63 + "\"", "\"" + a63 + "\""},
      {a64, a54 + "_d96f0f85"},
      {upper64, upper54 + "_d96f0f85"},
      {"\"" + upper64 + "\"", "\"" + upper54 + "_89417985\""},
      {"sales." + a64, "sales." + a54 + "_d96f0f85"},
      {"\"a.b\"." + a64, "\"a.b\"." + a54 + "_d96f0f85"},
      {std::string(53, 'x') + "\xC3\xA9" + std::string(10, 'y'), std::string(53, 'x') + "_1560ff39"},
      {"", ""},
  };
  // Quotes do not count towards the length, and leading parts are kept whole. The bare a and A
  // names share a hash because both fold to lower case, but the quoted A name has its own. In the
  // case with the two-byte character, a cut at 54 would fall inside it, so only 53 bytes stay.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SqlParser::FitPostgresName(c.name), c.fitted);
  }
}

// Parts are compared from the end, as many as the shorter name has, without regard to case or
// quotes. Thus x.dbo.t matches DBO.T, but a.b and c.b differ in their schema. Whole parts are
// compared: "t" is not "tt".
TEST(Names, SameNameComparesTheTrailingParts) {
  struct Case {
    std::string a, b;
    bool same;
  } cases[] = {
      {"dbo.t", "T", true},
      {"\"Orders\"", "orders", true},
      {"x.dbo.t", "DBO.T", true},
      {"a.b", "c.b", false},
      {"t", "tt", false},
      {"t", "u", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    Scan scan(c.a + " " + c.b);
    scan.ReadAll();
    // The blank between two names is a token of its own, so the names are at 0 and 2. A dotted
    // name is one token.
    auto t = scan.Tokens();
    EXPECT_EQ(scan.parser().IsSameName(t[0], t[2]), c.same);
    // The answer must not depend on which of the two names is longer or comes first.
    EXPECT_EQ(scan.parser().IsSameName(t[2], t[0]), c.same);
  }
  Scan scan("t");
  scan.ReadAll();
  EXPECT_FALSE(scan.parser().IsSameName(nullptr, scan.Tokens()[0]));
  EXPECT_FALSE(scan.parser().IsSameName(scan.Tokens()[0], nullptr));
}

TEST(Names, StripSchemaKeepsTheTextAfterTheFirstPeriod) {
  Scan scan("dbo.t a.b.c t");
  scan.ReadAll();
  auto t = scan.Tokens();
  SqlParser& p = scan.parser();
  p.StripSchema(t[0]);
  p.StripSchema(t[2]);
  p.StripSchema(t[4]);
  p.StripSchema(nullptr);
  EXPECT_EQ(TextOf(t[0]), "t");
  EXPECT_EQ(TextOf(t[2]), "b.c");
  // Without a period there is nothing to strip, and the token gets no replacement text at all.
  EXPECT_EQ(t[4]->replacement, nullptr);
}

TEST(Names, AppendInsideQuotesGoesBeforeAClosingQuote) {
  struct Case {
    std::string start, expected;
  } cases[] = {{"\"Orders\"", "\"Orders_x\""}, {"[Orders]", "[Orders_x]"}, {"`t`", "`t_x`"}, {"t", "t_x"}, {"", "_x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    TextBuffer out;
    out.Assign(c.start);
    SqlParser::AppendInsideQuotes(out, "_x");
    EXPECT_EQ(out.text(), c.expected);
    // The buffer's length must follow the insertion: "Orders" with its quotes goes from 8 to 10.
    EXPECT_EQ(out.length(), c.start.size() + 2);
  }
}

TEST(Names, CloneWithSuffixMakesAnUnlinkedTokenWithItsOwnText) {
  Scan scan("\"Orders\" t x");
  scan.ReadAll();
  auto t = scan.Tokens();
  // This token now has a replacement, and the clone must start from "tab", not from the scanned
  // "t".
  Token::ChangeRaw(t[2], "tab");
  Token* quoted = SqlParser::CloneWithSuffix(t[0], "_seq");
  Token* changed = SqlParser::CloneWithSuffix(t[2], "_seq");
  ASSERT_NE(quoted, nullptr);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(TextOf(quoted), "\"Orders_seq\"");
  EXPECT_EQ(TextOf(changed), "tab_seq");
  EXPECT_EQ(changed->replacement, nullptr);
  EXPECT_TRUE(changed->owns_text);
  EXPECT_EQ(changed->prev, nullptr);
  EXPECT_EQ(changed->next, nullptr);
  Token* again = SqlParser::CloneWithSuffix(changed, "_2");  // from an owned text
  EXPECT_EQ(TextOf(again), "tab_seq_2");
  // The clones are linked into no token list, so whoever asked for them has to delete them.
  delete quoted;
  delete changed;
  delete again;
  Token empty;
  // With no text to copy the result is null, so a caller must check it before use.
  EXPECT_EQ(SqlParser::CloneWithSuffix(&empty, "_seq"), nullptr);
  EXPECT_EQ(SqlParser::CloneWithSuffix(nullptr, "_seq"), nullptr);
}

TEST(Names, CursorNamesRunCurCur2Cur3) {
  SqlParser p;
  struct Case {
    int32_t count;
    std::string expected;
  } cases[] = {{0, "cur"}, {1, "cur2"}, {2, "cur3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // The count is of cursors already named: 0 gives plain "cur", and n gives "cur" with n + 1.
    SqlParserTestAccess::Routine(p).cursor_count = c.count;
    TextBuffer out;
    p.MakeCursorName(out);
    EXPECT_EQ(out.text(), c.expected);
    EXPECT_EQ(out.length(), c.expected.size());
  }
}

TEST(Names, PackagePrefixOnlyInsideAPackageBody) {
  Scan scan("pkg \"Pkg\"");
  scan.ReadAll();
  auto t = scan.Tokens();
  SqlParser& p = scan.parser();
  TextBuffer none;
  p.AddPackagePrefix(none);
  EXPECT_EQ(none.text(), "");
  // A set package body token is what turns the prefix on; before this line the buffer stayed
  // empty.
  SqlParserTestAccess::PackageBody(p) = t[0];
  TextBuffer plain;
  p.AddPackagePrefix(plain);
  EXPECT_EQ(plain.text(), "pkg_");
  SqlParserTestAccess::PackageBody(p) = t[2];
  TextBuffer quoted;
  p.AddPackagePrefix(quoted);
  // For a quoted package name the underscore goes inside the closing quote.
  EXPECT_EQ(quoted.text(), "\"Pkg_\"");
}

TEST(Names, ColumnTypesComeFromTheTableColumnsMap) {
  Scan scan("Orders ORDERID Orders.orderId Orders.x Other.OrderId");
  scan.ReadAll();
  auto t = scan.Tokens();
  SqlParser& p = scan.parser();
  EXPECT_EQ(p.GetColumnType(t[0], t[2]), nullptr);
  // Table and column are both found whatever their case: the keys "orders" and "OrderId" answer
  // for Orders and ORDERID.
  SqlParserTestAccess::TableColumns(p)["orders"]["OrderId"] = "INT";
  const char* type = p.GetColumnType(t[0], t[2]);
  ASSERT_NE(type, nullptr);
  EXPECT_STREQ(type, "INT");
  // With no column token, the first token is split at its period into table and column.
  type = p.GetColumnType(t[4], nullptr);
  ASSERT_NE(type, nullptr);
  EXPECT_STREQ(type, "INT");
  EXPECT_EQ(p.GetColumnType(t[6], nullptr), nullptr);
  EXPECT_EQ(p.GetColumnType(t[8], nullptr), nullptr);
  EXPECT_EQ(p.GetColumnType(t[0], nullptr), nullptr);  // no period to split at
  EXPECT_EQ(p.GetColumnType(nullptr, t[2]), nullptr);
}

TEST(Names, NameMapAndFunctionsAsProceduresAreEmptyByDefault) {
  Scan scan("OldName MyFunc");
  scan.ReadAll();
  auto t = scan.Tokens();
  SqlParser& p = scan.parser();
  EXPECT_FALSE(p.MapName(t[0]));
  EXPECT_FALSE(p.IsFuncToProc(t[2]));
  EXPECT_FALSE(p.IsFuncToProc(nullptr));
  SqlParserTestAccess::NameMap(p)["oldname"] = "new_name";
  SqlParserTestAccess::FuncsToProcs(p).insert("myfunc");
  // MapName also writes the new name onto the token when it finds one, whereas IsFuncToProc only
  // answers.
  EXPECT_TRUE(p.MapName(t[0]));
  EXPECT_EQ(TextOf(t[0]), "new_name");
  EXPECT_TRUE(p.IsFuncToProc(t[2]));
  EXPECT_FALSE(p.MapName(nullptr));
}

TEST(Names, AggregateAndListFunctionsAreTranslatedCallsOnly) {
  Scan scan("COUNT count Counts LIST");
  scan.ReadAll();
  auto t = scan.Tokens();
  SqlParser& p = scan.parser();
  EXPECT_FALSE(p.IsAggregateFunction(t[0]));  // a plain word
  // The token's type decides as well as its text: the same COUNT was no aggregate while it was a
  // plain word.
  t[0]->type = TOKEN_FUNCTION;
  t[2]->type = TOKEN_FUNCTION;
  t[4]->type = TOKEN_FUNCTION;
  t[6]->type = TOKEN_FUNCTION;
  EXPECT_TRUE(p.IsAggregateFunction(t[0]));
  EXPECT_TRUE(p.IsAggregateFunction(t[2]));
  EXPECT_FALSE(p.IsAggregateFunction(t[4]));
  EXPECT_FALSE(p.IsAggregateFunction(nullptr));
  EXPECT_FALSE(p.IsListFunction(t[6]));
  // Whether LIST is a list function depends on the dialects set, so the same token gives another
  // answer after this call.
  p.SetDialects(SQL_DIALECT_9, SQL_POSTGRESQL);
  EXPECT_TRUE(p.IsListFunction(t[6]));
}

}  // namespace
