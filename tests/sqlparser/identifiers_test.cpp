/*
 * Checks how names are rewritten between SQL dialects: qualifiers dropped, quoting changed,
 * variables and parameters prefixed, and names replaced by what the routine has declared.
 * Table-driven tests read one name through GetNextIdentToken, which reads and converts in one
 * step. The others scan a text, fill the parser's lists or routine state by hand and call
 * ConvertIdentifier on chosen tokens. Order matters in those: a declaring name is converted first
 * and listed after, because later references copy its converted form. Token lists include the
 * blanks, so words separated by single blanks stand at even indexes.
 */
#include <gtest/gtest.h>

#include <string>

#include "parser_access.h"
#include "scan_fixture.h"

using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

namespace {

// Reads the text's first name as the given kind, as a statement translator would.
struct IdentCase {
  std::string text;
  IdentKind kind;
  std::string expected;
};

// The kind goes into the trace because the same text is read under several kinds with different
// results. Names that need no change must still end up as TOKEN_IDENT.
void ExpectRead(const IdentCase& c, SqlDialect source = SQL_SQLSERVER, SqlDialect target = SQL_POSTGRESQL) {
  SCOPED_TRACE(c.text + " kind " + std::to_string(c.kind));
  Scan scan(c.text, source, target);
  Token* t = scan.parser().GetNextIdentToken(c.kind);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(TextOf(t), c.expected);
  EXPECT_EQ(t->type, TOKEN_IDENT);
}

TEST(Identifiers, ObjectNamesLoseDboAndBrackets) {
  // Brackets turn into double quotes only where the bare name would not do: "Order Details" has a
  // blank and "Order" is reserved, while Orders stays bare. With three parts the database goes
  // first and dbo after it, so [db].[dbo].[Orders] ends as Orders but db.sales.Orders keeps sales.
  // The empty schema in db..Orders leaves no stray period behind.
  IdentCase cases[] = {
      {"[dbo].[Orders]", IDENT_OBJECT, "Orders"},
      {"dbo.Orders", IDENT_OBJECT, "Orders"},
      {"DBO.Orders", IDENT_OBJECT, "Orders"},
      {"dbo.[Orders]", IDENT_OBJECT, "Orders"},
      {"sales.Orders", IDENT_OBJECT, "sales.Orders"},
      {"[sales].[Orders]", IDENT_OBJECT, "sales.Orders"},
      {"[dbo].[Order Details]", IDENT_OBJECT, "\"Order Details\""},
      {"[My Sales].[Order]", IDENT_OBJECT, "\"My Sales\".\"Order\""},
      {"Orders", IDENT_OBJECT, "Orders"},
      // A temporary table is created double-quoted in lower case.
      {"#Orders", IDENT_OBJECT, "\"#orders\""},
      {"tempdb..#Orders", IDENT_OBJECT, "\"#orders\""},
      {"\"Order Date\"", IDENT_OBJECT, "\"Order Date\""},
      // Longer names lose their database name (and dbo).
      {"[db].[dbo].[Orders]", IDENT_OBJECT, "Orders"},
      {"db..Orders", IDENT_OBJECT, "Orders"},
      {"db.sales.Orders", IDENT_OBJECT, "sales.Orders"},
      // Periods inside brackets stay inside one name.
      {"[dbo].[a.b]", IDENT_OBJECT, "\"a.b\""},
      {"\"a.b\".[c]", IDENT_OBJECT, "\"a.b\".c"},
  };
  for (const IdentCase& c : cases) ExpectRead(c);
}

// PostgreSQL cuts names at 63 bytes: a longer name the converter writes keeps
// its start and a hash of the whole (FitPostgresName); two names alike in
// their first 63 bytes stay apart.
TEST(Identifiers, LongNamesAreFittedWhereTheConverterWritesThem) {
  // A fitted name is 54 bytes of the name, an underscore and 8 hash digits, 63 in all. The prefix
  // counts: "v_" leaves room for 52 bytes of the variable's name, so it is cut at "thre" where the
  // parameter with its "v" still gets "three". The @x_name row comes to 61 bytes with its prefix
  // and stays whole. Temporary names are put in lower case before hashing, so #Long and #long give
  // the same hash and still meet; the double quotes are not counted, and a column after the period
  // is left out of the cut.
  IdentCase cases[] = {
      {"@Long_parameter_name_that_runs_on_past_the_sixty_three_bytes_of_pg_a", IDENT_PARAMETER,
       "vLong_parameter_name_that_runs_on_past_the_sixty_three_4b8cbe0e"},
      {"@Long_parameter_name_that_runs_on_past_the_sixty_three_bytes_of_pg_a", IDENT_VARIABLE,
       "v_Long_parameter_name_that_runs_on_past_the_sixty_thre_d3c7050b"},
      {"@long_parameter_name_that_runs_on_past_the_sixty_three_bytes_of_pg_b", IDENT_VARIABLE,
       "v_long_parameter_name_that_runs_on_past_the_sixty_thre_d4c7069e"},
      {"@x_name_that_runs_on_past_the_sixty_three_bytes_of_pg_aaaaaa", IDENT_VARIABLE,
       "v_x_name_that_runs_on_past_the_sixty_three_bytes_of_pg_aaaaaa"},
      {"#Long_temporary_table_name_that_runs_on_past_the_sixty_three_bytes_a", IDENT_OBJECT,
       "\"#long_temporary_table_name_that_runs_on_past_the_sixty_6dcc4622\""},
      {"#long_temporary_table_name_that_runs_on_past_the_sixty_three_bytes_a.col", IDENT_OPERAND,
       "\"#long_temporary_table_name_that_runs_on_past_the_sixty_6dcc4622\".col"},
      // Table names stay as written: the tables are not the converter's.
      {"dbo.long_table_name_that_runs_on_past_the_sixty_three_bytes_of_pg_a", IDENT_OBJECT,
       "long_table_name_that_runs_on_past_the_sixty_three_bytes_of_pg_a"},
  };
  for (const IdentCase& c : cases) ExpectRead(c);
}

TEST(Identifiers, BracketedNamesAreQuotedWhereverTheyAreWritten) {
  // The operand kind keeps dbo in [dbo].[Amount], since the first part may be a table alias there.
  // A double quote inside brackets is doubled, so [a"b] becomes "a""b". A period inside brackets
  // forces quotes; without them a.b would read as two names.
  IdentCase cases[] = {
      {"[Order Date]", IDENT_OPERAND, "\"Order Date\""},
      {"[Order Date]", IDENT_COLUMN, "\"Order Date\""},
      {"[Order Date]", IDENT_NAME, "\"Order Date\""},
      {"[Order Date]", IDENT_OBJECT, "\"Order Date\""},
      {"o.[Order Date]", IDENT_OPERAND, "o.\"Order Date\""},
      {"[o].[Amount]", IDENT_OPERAND, "o.Amount"},
      {"[dbo].[Amount]", IDENT_OPERAND, "dbo.Amount"},  // only object names lose dbo
      {"[Orders]", IDENT_NAME, "Orders"},
      {"[Order]", IDENT_NAME, "\"Order\""},
      {"[a.b]", IDENT_COLUMN, "\"a.b\""},
      {"[a\"b]", IDENT_OPERAND, "\"a\"\"b\""},
      {"Amount", IDENT_OPERAND, "Amount"},
      {"o.Amount", IDENT_OPERAND, "o.Amount"},
  };
  for (const IdentCase& c : cases) ExpectRead(c);
}

// Names T-SQL leaves unreserved and PostgreSQL reserves are double-quoted
// where they stand bare, in lower case as PostgreSQL folds them.
TEST(Identifiers, BareNamesPostgresReservesAreQuoted) {
  // Quoting depends on where the word stands: first in the reference it is quoted, after a period
  // it is not. In dbo.do.x the leading dbo is dropped first, which leaves do at the front and in
  // need of quotes. The v_ and v prefixes already make @limit and @offset harmless, so those get
  // no quotes.
  IdentCase cases[] = {
      {"Limit", IDENT_OPERAND, "\"limit\""},
      {"OFFSET", IDENT_COLUMN, "\"offset\""},
      {"window", IDENT_SET_TARGET, "\"window\""},
      {"only", IDENT_OPERAND, "\"only\""},
      {"returning", IDENT_COLUMN, "\"returning\""},
      {"do", IDENT_OPERAND, "\"do\""},
      {"analyse", IDENT_OPERAND, "\"analyse\""},
      {"True", IDENT_OPERAND, "\"true\""},
      {"a.limit", IDENT_OPERAND, "a.limit"},  // a column after a period may be any word
      {"DO.TermId", IDENT_OPERAND, "\"do\".TermId"},  // not a qualifier: DO as a table's alias
      {"dbo.do.x", IDENT_OPERAND, "\"do\".x"},
      {"[limit]", IDENT_OPERAND, "\"limit\""},
      {"[Limit]", IDENT_OPERAND, "\"Limit\""},  // bracketed: as written, as before
      {"limits", IDENT_OPERAND, "limits"},
      {"by", IDENT_OPERAND, "by"},          // PostgreSQL leaves it unreserved
      {"Limit", IDENT_NAME, "Limit"},       // not every name is a column
      {"@limit", IDENT_VARIABLE, "v_limit"},
      {"@offset", IDENT_PARAMETER, "voffset"},
  };
  for (const IdentCase& c : cases) ExpectRead(c);
  // The list of reserved words applies to PostgreSQL; for Oracle the same name passes unchanged.
  ExpectRead({"limit", IDENT_OPERAND, "limit"}, SQL_SQLSERVER, SQL_ORACLE);
}

TEST(Identifiers, OtherTargetsKeepTheirOwnQuoting) {
  ExpectRead({"[Order Date]", IDENT_OPERAND, "Order Date"}, SQL_SQLSERVER, SQL_ORACLE);
  // MySQL quotes names with backticks, and a conversion to the same dialect leaves the brackets as
  // they are.
  ExpectRead({"[Order Date]", IDENT_OPERAND, "`Order Date`"}, SQL_SQLSERVER, SQL_MYSQL);
  ExpectRead({"[Order Date]", IDENT_OPERAND, "[Order Date]"}, SQL_SQLSERVER, SQL_SQLSERVER);
  ExpectRead({"[dbo].[Orders]", IDENT_OBJECT, "Orders"}, SQL_SQLSERVER, SQL_ORACLE);
  // From this source, a tempdb prefix on a name without "#" is not dropped but folded into the
  // name as temp_.
  ExpectRead({"TEMPDB..Orders", IDENT_OBJECT, "temp_Orders"}, SQL_SQLSERVER_SIBLING, SQL_POSTGRESQL);
}

// T-SQL names ignore letter case, while the output should spell a variable in one way. References
// therefore take over the text of the declaring token: @CUSTOMERID and @customerid both become
// v_CustomerId, and @TOTAL becomes the parameter's vTotal.
TEST(Identifiers, VariablesAndParametersTakeTheirDeclaredNames) {
  Scan scan("@CustomerId @CUSTOMERID @customerid @Total @TOTAL @x @y");
  scan.ReadAll();
  auto t = scan.Tokens();
  SqlParser& p = scan.parser();
  // The declaration translators convert the declaring name, then list it.
  p.ConvertIdentifier(t[0], IDENT_VARIABLE);
  // The data class is set before the variable is listed, and the check on t[2] below shows that a
  // reference picks it up along with the name.
  t[0]->data_class = DATA_NUMBER;
  p.AddVariable(t[0]);
  p.ConvertIdentifier(t[6], IDENT_PARAMETER);
  p.AddParameter(t[6]);
  EXPECT_EQ(TextOf(t[0]), "v_CustomerId");
  EXPECT_EQ(TextOf(t[6]), "vTotal");

  // The variable kind serves both assignment targets and declarations, so it looks for a listed
  // name first and adds v_ only when none is found. An operand that is not listed keeps its @.
  p.ConvertIdentifier(t[2], IDENT_VARIABLE);
  p.ConvertIdentifier(t[4], IDENT_OPERAND);
  p.ConvertIdentifier(t[8], IDENT_OPERAND);
  p.ConvertIdentifier(t[10], IDENT_OPERAND);
  p.ConvertIdentifier(t[12], IDENT_VARIABLE);
  EXPECT_EQ(TextOf(t[2]), "v_CustomerId");
  EXPECT_EQ(t[2]->data_class, DATA_NUMBER);
  EXPECT_EQ(TextOf(t[4]), "v_CustomerId");
  EXPECT_EQ(TextOf(t[8]), "vTotal");
  EXPECT_EQ(TextOf(t[10]), "@x");  // undeclared operand
  EXPECT_EQ(TextOf(t[12]), "v_y");  // a name being declared
  // Every converted token becomes an identifier, including @x, whose text did not change.
  for (int i : {2, 4, 8, 10, 12}) EXPECT_EQ(t[i]->type, TOKEN_IDENT);
}

// The parameter list has to be searched before a new v_ name is made. Otherwise assigning to
// @RESULT would write v_RESULT, a variable nobody declared, in place of the parameter vResult.
TEST(Identifiers, AParameterReadAsAVariableTargetKeepsItsName) {
  Scan scan("@Result @RESULT");
  scan.ReadAll();
  auto t = scan.Tokens();
  SqlParser& p = scan.parser();
  p.ConvertIdentifier(t[0], IDENT_PARAMETER);
  p.AddParameter(t[0]);
  p.ConvertIdentifier(t[2], IDENT_VARIABLE);
  EXPECT_EQ(TextOf(t[2]), "vResult");
}

// The variable list holds the declaring token itself, so converting that token again finds itself
// as its own declaration. The text must survive this and must not gain a second v_.
TEST(Identifiers, DeclaringTokenIsNotCopiedOntoItself) {
  Scan scan("@a");
  scan.ReadAll();
  Token* a = scan.Tokens()[0];
  SqlParser& p = scan.parser();
  p.ConvertIdentifier(a, IDENT_VARIABLE);
  p.AddVariable(a);
  p.ConvertIdentifier(a, IDENT_VARIABLE);
  p.ConvertIdentifier(a, IDENT_OPERAND);
  EXPECT_EQ(TextOf(a), "v_a");
}

TEST(Identifiers, SequenceReferencesAreMarkedButKept) {
  struct Case {
    // Role 2 marks a sequence's nextval in either letter case. For currval, and for nextval
    // without a sequence name before it, the role stays 0.
    std::string text;
    uint8_t role;
  } cases[] = {{"seq.nextval", 2}, {"seq.NEXTVAL", 2}, {"seq.currval", 0}, {"nextval", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    Token* t = scan.parser().GetNextIdentToken(IDENT_OPERAND);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TextOf(t), c.text);
    EXPECT_EQ(t->role, c.role);
  }
  // The suffix alone is no sequence reference.
  SqlParser p;
  // This parser has no scanned text behind it, so the dialects are set directly and the token is
  // built by hand. The length 8 covers the whole of ".nextval", which leaves nothing before the
  // period to serve as the sequence's name.
  p.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  Token suffix;
  suffix.source = ".nextval";
  suffix.source_len = 8;
  p.ConvertIdentifier(&suffix, IDENT_OPERAND);
  EXPECT_EQ(suffix.role, 0);
  // Target MySQL: the word around the name takes the name's letter case.
  Scan mysql("seq.nextval", SQL_ORACLE, SQL_MYSQL);
  Token* t = mysql.parser().GetNextIdentToken(IDENT_NAME);
  EXPECT_EQ(TextOf(t), "nextval('seq')");
}

// Inside a package body only the name of the routine being created takes
// the package's name, and only for a target without packages.
TEST(Identifiers, PackagePrefixOnlyForTheCreatedRoutine) {
  // With package pk and routine p1 the PostgreSQL name is pk_p1 for a new procedure or function. A
  // plain reference stays p1, and so does each role for Oracle, which has packages of its own.
  struct Case {
    NameRole role;
    SqlDialect target;
    const char* expected;
  };
  const Case cases[] = {
      {NAME_NEW_PROCEDURE, SQL_POSTGRESQL, "pk_p1"},
      {NAME_NEW_FUNCTION, SQL_POSTGRESQL, "pk_p1"},
      {NAME_REFERENCE, SQL_POSTGRESQL, "p1"},
      {NAME_NEW_PROCEDURE, SQL_ORACLE, "p1"},
      {NAME_NEW_FUNCTION, SQL_ORACLE, "p1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.role) + " to " + std::to_string(c.target));
    Scan scan("pk p1", SQL_ORACLE, c.target);
    scan.ReadAll();
    auto t = scan.Tokens();
    // The package name is put into the parser state by hand, since the text has no package header
    // to read it from.
    SqlParserTestAccess::PackageBody(scan.parser()) = t[0];
    scan.parser().ConvertIdentifier(t[2], IDENT_OBJECT, c.role);
    EXPECT_EQ(TextOf(t[2]), c.expected);
  }
}

// A reader that meets something other than a name returns null and leaves that token to be read
// again, so the caller loses nothing.
TEST(Identifiers, NothingWithoutANameToConvert) {
  Scan scan("( x");
  SqlParser& p = scan.parser();
  EXPECT_EQ(p.GetNextIdentToken(IDENT_OBJECT), nullptr);  // "(" is given back
  Token* open = p.GetNextToken();
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(Token::IsChar(open, '('));
  // Converting a token that is not a name must leave its type alone, and the null calls below must
  // simply return. Callers can thus pass on the result of a failed read without checking it.
  p.ConvertIdentifier(open, IDENT_OBJECT);
  EXPECT_EQ(open->type, TOKEN_CHAR);
  p.ConvertIdentifier(nullptr, IDENT_OPERAND);
  p.ConvertObjectIdentifier(nullptr, NAME_REFERENCE);
  p.ConvertParameterIdentifier(nullptr);
  p.ConvertVariableIdentifier(nullptr);
  Token* x = p.GetNextIdentToken(IDENT_NAME);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(TextOf(x), "x");
  EXPECT_EQ(p.GetNextIdentToken(IDENT_NAME), nullptr);  // end of text
}

// In a trigger the old-row references are collected for later use, without repeats and ignoring
// letter case.
TEST(Identifiers, TriggerRowReferencesAreHandledAndOldOnesListedOnce) {
  Scan scan(":OLD.a :old.A :NEW.b OLD.c");
  scan.ReadAll();
  auto t = scan.Tokens();
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_TRIGGER;
  for (int i : {0, 2, 4, 6}) p.ConvertIdentifier(t[i], IDENT_OPERAND);
  // Of the four references only :OLD.a is listed: :old.A repeats it, :NEW.b is a new-row value,
  // and OLD.c has no colon.
  EXPECT_EQ(SqlParserTestAccess::Routine(p).trigger_row_refs.count, 1);
  EXPECT_EQ(SqlParserTestAccess::Routine(p).trigger_row_refs.head->token, t[0]);
  // No replacement means that the references are written out as they stand in the source.
  for (int i : {0, 2, 4, 6}) EXPECT_EQ(t[i]->replacement, nullptr);

  // When the trigger names its own rows, those names are matched instead of OLD and NEW. With o as
  // the old row and SQL Server as target, o.col becomes the variable @o_col and is listed, while
  // n.col on the new row keeps its form.
  Scan named("o.col n.col", SQL_SQLSERVER, SQL_SQLSERVER);
  named.ReadAll();
  Scan rows("o n");
  rows.ReadAll();
  auto r = named.Tokens();
  SqlParser& q = named.parser();
  SqlParserTestAccess::Routine(q).object_type = ROUTINE_TRIGGER;
  SqlParserTestAccess::Routine(q).trigger_old = rows.Tokens()[0];
  SqlParserTestAccess::Routine(q).trigger_new = rows.Tokens()[2];
  q.ConvertIdentifier(r[0], IDENT_OPERAND);
  q.ConvertIdentifier(r[2], IDENT_OPERAND);
  EXPECT_EQ(TextOf(r[0]), "@o_col");
  EXPECT_EQ(TextOf(r[2]), "n.col");
  EXPECT_EQ(SqlParserTestAccess::Routine(q).trigger_row_refs.count, 1);
}

TEST(Identifiers, RecordFieldsAreNotedOnce) {
  Scan scan("rec.a REC.a rec.b other.a");
  scan.ReadAll();
  Scan records("rec");
  records.ReadAll();
  auto t = scan.Tokens();
  SqlParser& p = scan.parser();
  // A name before the period counts as a record when it is in this list, which is filled by hand
  // here in place of a declaration.
  SqlParserTestAccess::Routine(p).record_variables.Add(records.Tokens()[0]);
  for (int i : {0, 2, 4, 6}) p.ConvertIdentifier(t[i], IDENT_OPERAND);
  // The count is 2 because REC.a repeats rec.a in another letter case, rec.b is a second field,
  // and other is not a listed record.
  EXPECT_EQ(SqlParserTestAccess::Routine(p).record_fields.count, 2);
  EXPECT_EQ(TextOf(t[0]), "rec.a");

  Scan mysql("rec.a", SQL_ORACLE, SQL_MYSQL);
  mysql.ReadAll();
  // For MySQL the field reference is also rewritten as a plain variable name, with the period
  // turned into an underscore: rec.a becomes rec_a.
  SqlParserTestAccess::Routine(mysql.parser()).record_variables.Add(records.Tokens()[0]);
  mysql.parser().ConvertIdentifier(mysql.Tokens()[0], IDENT_OPERAND);
  EXPECT_EQ(TextOf(mysql.Tokens()[0]), "rec_a");
}

// A reference takes the replacement text of the temporary table's declaring token. Matching
// ignores letter case, so TMP finds tmp, and in tmp.col just the table part is exchanged.
TEST(Identifiers, DeclaredTemporaryTablesReplaceLaterReferences) {
  Scan scan("tmp.col TMP tmp2.col other");
  scan.ReadAll();
  Scan declared("tmp tmp2");
  declared.ReadAll();
  auto d = declared.Tokens();
  // Giving one of the two declared tables a new text covers both outcomes; a listed table without
  // a replacement must leave its references alone.
  Token::ChangeRaw(d[0], "session_tmp");
  auto t = scan.Tokens();
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).local_temp_tables.Add(d[0]);
  SqlParserTestAccess::Routine(p).local_temp_tables.Add(d[2]);  // no replacement: references stay
  p.ConvertIdentifier(t[0], IDENT_OPERAND);
  p.ConvertIdentifier(t[2], IDENT_OBJECT);
  p.ConvertIdentifier(t[4], IDENT_OPERAND);
  p.ConvertIdentifier(t[6], IDENT_OBJECT);
  EXPECT_EQ(TextOf(t[0]), "session_tmp.col");
  EXPECT_EQ(TextOf(t[2]), "session_tmp");
  EXPECT_EQ(TextOf(t[4]), "tmp2.col");
  EXPECT_EQ(TextOf(t[6]), "other");
}

TEST(Identifiers, SqlServerVariableForm) {
  struct Case {
    std::string text, expected;
    // Tells whether the call had to rewrite the name. @y already has the right form, so it reports
    // false; in #t the "#" is replaced rather than kept behind the @.
    bool changed;
  } cases[] = {{"x", "@x", true}, {"#t", "@t", true}, {"@y", "@y", false}, {"Total", "@Total", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    scan.ReadAll();
    Token* t = scan.Tokens()[0];
    EXPECT_EQ(SqlParser::ToSqlServerVariable(t), c.changed);
    EXPECT_EQ(TextOf(t), c.expected);
  }
  EXPECT_FALSE(SqlParser::ToSqlServerVariable(nullptr));
}

// Text, type, data class and subclass travel together, so a reference ends up with everything its
// declaration learned. The replacement decides whether a copy happens at all.
TEST(Identifiers, CopyIdentifierChangeNeedsAReplacement) {
  Scan scan("@a @A @b");
  scan.ReadAll();
  auto t = scan.Tokens();
  Token::ChangeRaw(t[0], "v_a");
  t[0]->type = TOKEN_IDENT;
  t[0]->data_class = DATA_STRING;
  t[0]->subclass = SUBCLASS_DAYS;
  SqlParser::CopyIdentifierChange(t[2], t[0]);
  EXPECT_EQ(TextOf(t[2]), "v_a");
  EXPECT_EQ(t[2]->type, TOKEN_IDENT);
  EXPECT_EQ(t[2]->data_class, DATA_STRING);
  EXPECT_EQ(t[2]->subclass, SUBCLASS_DAYS);
  // The earlier copy must survive this call: a source token without a replacement may not clear
  // what the target already has.
  SqlParser::CopyIdentifierChange(t[2], t[4]);  // @b has no replacement: nothing changes
  EXPECT_EQ(TextOf(t[2]), "v_a");
  SqlParser::CopyIdentifierChange(t[0], t[0]);  // itself
  EXPECT_EQ(TextOf(t[0]), "v_a");
  // A null on either side is ignored, and @b, the target of the second call, keeps its source
  // text.
  SqlParser::CopyIdentifierChange(nullptr, t[0]);
  SqlParser::CopyIdentifierChange(t[4], nullptr);
  EXPECT_EQ(TextOf(t[4]), "@b");
}

}  // namespace
