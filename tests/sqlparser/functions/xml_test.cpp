// XML functions: every keyword form is read whole with its arguments
// translated; only target Oracle rewrites some calls.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::Blanks;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TargetCase;
using testing_sqlparser::TextOf;

// Rows that use @a, @b or @s declare them first, so a variable comes out under its v_ name while
// the keywords and aliases around it stay put. In the second row XMLATTRIBUTES(@a AS x, @b)
// becomes XMLATTRIBUTES(v_a AS x, v_b), and ISNULL(@a, 0) in the same call becomes COALESCE(v_a,
// 0), so translation reaches nested calls too.
TEST(XmlFunctions, PostgresKeepsTheCallsAndTranslatesTheirArguments) {
  // The lower-case row shows that a call keeps its own letter case, and that XMLELEMENT is
  // accepted without NAME. The optional tails (PRESERVE WHITESPACE, STANDALONE, OPTION ROW, WITH
  // p) must come back word for word.
  const ExprCase cases[] = {
      {"", "XMLELEMENT(NAME e, XMLATTRIBUTES(a AS x), b)", "XMLELEMENT(NAME e, XMLATTRIBUTES(a AS x), b)"},
      {"DECLARE @a INT; DECLARE @b INT;", "XMLELEMENT(NAME e, XMLATTRIBUTES(@a AS x, @b), @b, ISNULL(@a, 0))",
       "XMLELEMENT(NAME e, XMLATTRIBUTES(v_a AS x, v_b), v_b, COALESCE(v_a, 0))"},
      {"", "xmlelement(e)", "xmlelement(e)"},
      {"DECLARE @a INT;", "XMLFOREST(@a AS x, ISNULL(b, 0) AS y, c)", "XMLFOREST(v_a AS x, COALESCE(b, 0) AS y, c)"},
      {"DECLARE @a INT;", "XMLAGG(XMLELEMENT(NAME e, @a) ORDER BY @a DESC NULLS LAST, ISNULL(b, 0))",
       "XMLAGG(XMLELEMENT(NAME e, v_a) ORDER BY v_a DESC NULLS LAST, COALESCE(b, 0))"},
      {"DECLARE @s VARCHAR(5);", "XMLPARSE(CONTENT @s)", "XMLPARSE(CONTENT v_s)"},
      {"", "XMLPARSE(DOCUMENT '<a/>' PRESERVE WHITESPACE)", "XMLPARSE(DOCUMENT '<a/>' PRESERVE WHITESPACE)"},
      {"DECLARE @s VARCHAR(5);", "XMLROOT(XMLPARSE(DOCUMENT @s), VERSION '1.0', STANDALONE YES)",
       "XMLROOT(XMLPARSE(DOCUMENT v_s), VERSION '1.0', STANDALONE YES)"},
      {"", "XMLROOT(x, VERSION NO VALUE, STANDALONE NO VALUE)", "XMLROOT(x, VERSION NO VALUE, STANDALONE NO VALUE)"},
      {"", "XMLPI(NAME php, 'echo')", "XMLPI(NAME php, 'echo')"},
      {"", "XMLNAMESPACES(NO DEFAULT)", "XMLNAMESPACES(NO DEFAULT)"},
      {"", "XMLNAMESPACES(DEFAULT 'u')", "XMLNAMESPACES(DEFAULT 'u')"},
      {"", "XMLNAMESPACES('u' AS p, 'v' AS q)", "XMLNAMESPACES('u' AS p, 'v' AS q)"},
      {"", "XMLGEN('t')", "XMLGEN('t')"},
      {"DECLARE @a INT;", "XMLGEN('<a>{$x}</a>', @a AS x)", "XMLGEN('<a>{$x}</a>', v_a AS x)"},
      {"", "XMLROW(a AS x, b OPTION ROW r)", "XMLROW(a AS x, b OPTION ROW r)"},
      {"", "XMLCAST(x AS INTEGER)", "XMLCAST(x AS INTEGER)"},
      {"", "XMLDIFF(a, b, c, d)", "XMLDIFF(a, b, c, d)"},
      {"", "XMLISVALID(a, b, c)", "XMLISVALID(a, b, c)"},
      {"", "XMLSEQUENCE(a, b)", "XMLSEQUENCE(a, b)"},
      {"", "XMLEXTRACT(a, '/b' RETURNS t)", "XMLEXTRACT(a, '/b' RETURNS t)"},
      {"", "XMLQUERY('q' PASSING BY REF x AS v RETURNING SEQUENCE BY REF EMPTY ON EMPTY)",
       "XMLQUERY('q' PASSING BY REF x AS v RETURNING SEQUENCE BY REF EMPTY ON EMPTY)"},
      {"", "XMLVALIDATE(DOCUMENT x ACCORDING TO XMLSCHEMA ID s ELEMENT e)",
       "XMLVALIDATE(DOCUMENT x ACCORDING TO XMLSCHEMA ID s ELEMENT e)"},
      {"", "XSLTRANSFORM(x USING s WITH p)", "XSLTRANSFORM(x USING s WITH p)"},
  };
  ExpectTranslated(cases);
}

// The type of XMLSERIALIZE and XSLTRANSFORM goes through the type translator.
TEST(XmlFunctions, SerializeTranslatesItsType) {
  // A length is carried over and MAX picks another type: NVARCHAR(20) becomes VARCHAR(20),
  // NVARCHAR(MAX) becomes TEXT. In the first row the operand is translated as well, so @a inside
  // the nested XMLELEMENT still turns into v_a.
  const ExprCase cases[] = {
      {"DECLARE @a INT;", "XMLSERIALIZE(CONTENT XMLELEMENT(NAME e, @a) AS NVARCHAR(MAX))",
       "XMLSERIALIZE(CONTENT XMLELEMENT(NAME e, v_a) AS TEXT)"},
      {"", "XMLSERIALIZE(DOCUMENT x AS NVARCHAR(20))", "XMLSERIALIZE(DOCUMENT x AS VARCHAR(20))"},
      {"", "XSLTRANSFORM(x USING s AS NVARCHAR(MAX))", "XSLTRANSFORM(x USING s AS TEXT)"},
  };
  ExpectTranslated(cases);
}

// The call is read up to its ")" and the text after it is left in place.
TEST(XmlFunctions, EachFormIsReadWhole) {
  // The list mixes the things that could end a read too early: commas and AS inside the call,
  // nested parentheses as in CLOB(2G), and several option words in a row. A method written after
  // the ")", with or without its own parentheses, counts as part of the call.
  const char* const calls[] = {
      "XMLELEMENT(NAME e, XMLATTRIBUTES(a AS x), b)",
      "XMLFOREST(a AS x, b)",
      "XMLAGG(XMLELEMENT(NAME e, a) ORDER BY a DESC, b)",
      "XMLAGG(x ORDER BY k).getClobVal()",
      "XMLAGG(x).getClobVal",
      "XMLPARSE(CONTENT x STRIP WHITESPACE)",
      "XMLSERIALIZE(CONTENT x AS NVARCHAR(MAX))",
      "XMLSERIALIZE(DOCUMENT x AS VARCHAR(10) NO INDENT)",
      "XMLROOT(x, VERSION '1.0', STANDALONE NO VALUE)",
      "XMLPI(NAME p)",
      "XMLNAMESPACES(NO DEFAULT)",
      "XMLGEN('t')",
      "XMLROW(a, b OPTION AS ATTRIBUTES)",
      "XMLQUERY('q' PASSING BY VALUE x AS v BY REF, y AS w RETURNING CONTENT NULL ON EMPTY)",
      "XMLVALIDATE(x ACCORDING TO XMLSCHEMA URI 'u' LOCATION NO NAMESPACE ELEMENT e)",
      "XMLVALIDATE(x ACCORDING TO XMLSCHEMA NO NAMESPACE 'l' NAMESPACE 'n')",
      "XSLTRANSFORM(x USING s WITH p AS CLOB(2G))",
      "XMLEXTRACT(a, b RETURNS t)",
      "XMLDIFF(a, b)",
  };
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    // The added text is the rest of a select list, so a call that was read whole leaves AS as the
    // next token.
    ExprRun run("", std::string(call) + " AS c, b FROM t");
    // The next token alone would not prove that the form was recognised: the calls in
    // MissingRequiredKeywordsAreNotHandled leave AS next as well. The token type tells the two
    // outcomes apart.
    EXPECT_EQ(run.first()->type, TOKEN_FUNCTION);
    Token* next = run.parser().GetNextToken();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(TextOf(next), "AS");
  }
}

// Here the calls pass through the conversion of a whole routine. Their inner commas and AS must
// not be taken for those of the select list, and NVARCHAR(MAX) must become TEXT even though XMLAGG
// and XMLFOREST are nested before it.
TEST(XmlFunctions, ASelectListAroundACallIsKept) {
  std::string out = ConvertRoutine(
      "CREATE PROCEDURE xp AS\nBEGIN\n"
      "  SELECT XMLELEMENT(NAME e, XMLATTRIBUTES(a AS x), b) AS c, b FROM t\n"
      "  SELECT XMLSERIALIZE(CONTENT XMLAGG(XMLFOREST(a AS x) ORDER BY a DESC) AS NVARCHAR(MAX)) AS d, a FROM t\n"
      "END\n");
  // The search is for the statement alone, so the header and layout that the converter writes
  // around it can change without breaking this test.
  EXPECT_NE(out.find("SELECT XMLELEMENT(NAME e, XMLATTRIBUTES(a AS x), b) AS c, b FROM t"), std::string::npos) << out;
  EXPECT_NE(out.find("SELECT XMLSERIALIZE(CONTENT XMLAGG(XMLFOREST(a AS x) ORDER BY a DESC) AS TEXT) AS d, a FROM t"),
            std::string::npos)
      << out;
}

// A missing required keyword leaves the call unmarked; the rest of the call
// is still read, so the text after it stays in place.
TEST(XmlFunctions, MissingRequiredKeywordsAreNotHandled) {
  // Each call lacks one piece its form needs: NAME, AS with a type, VERSION, the VALUE after NO,
  // USING, or the second argument of XMLEXTRACT. XMLDIFF is accepted with two or four arguments in
  // the tests above, but not with three.
  const char* const calls[] = {
      "XMLPI(p)",
      "XMLCAST(x)",
      "XMLROOT(x, '1.0')",
      "XMLROOT(x, VERSION NO)",
      "XSLTRANSFORM(x, s)",
      "XMLEXTRACT(a)",
      "XMLDIFF(a, b, c)",
  };
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    ExprRun run("", std::string(call) + " AS c, b FROM t");
    EXPECT_NE(run.first()->type, TOKEN_FUNCTION);
    Token* next = run.parser().GetNextToken();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(TextOf(next), "AS");
  }
  // In a full routine the unrecognised call is written back as it was, and the SELECT still gets
  // its closing semicolon, so the statement's end was found correctly.
  std::string out = ConvertRoutine("CREATE PROCEDURE xq AS\nBEGIN\n  SELECT XMLPI(x) AS c, b FROM t\nEND\n");
  EXPECT_NE(out.find("SELECT XMLPI(x) AS c, b FROM t;"), std::string::npos) << out;
}

// The DB2 rows repeat inputs of the Oracle rows or come close to them and must stay unchanged,
// which ties the rewriting to the target. The XMLELEMENT row shows that Oracle leaves other XML
// calls alone.
TEST(XmlFunctions, OracleRewritesFourCalls) {
  // For XMLQUERY, BY REF after PASSING becomes BY VALUE, SEQUENCE becomes CONTENT, EMPTY ON EMPTY
  // becomes NULL ON EMPTY, and the later BY REF is dropped; replacement words follow the letter
  // case of the call. XMLEXTRACT swaps its arguments after translating them: ISNULL(a, b), f(c, d)
  // becomes f(c, d), NVL(a, b), so the comma inside f must not count as a separator.
  const TargetCase cases[] = {
      {SQL_ORACLE, "XMLQUERY('q' PASSING BY REF x AS v RETURNING SEQUENCE BY REF EMPTY ON EMPTY)",
       "XMLQUERY('q' PASSING BY VALUE x AS v RETURNING CONTENT NULL ON EMPTY)"},
      {SQL_ORACLE, "xmlquery('q' passing by ref x as v by ref returning sequence by empty on empty)",
       "xmlquery('q' passing by value x as v returning content null on empty)"},
      {SQL_ORACLE, "XMLQUERY('q' PASSING x AS v)", "XMLQUERY('q' PASSING x AS v)"},
      {SQL_ORACLE, "XMLEXTRACT(a, '/b/c')", "EXTRACT('/b/c', a)"},
      {SQL_ORACLE, "XMLEXTRACT(ISNULL(a, b), f(c, d))", "EXTRACT(f(c, d), NVL(a, b))"},
      {SQL_ORACLE, "XMLVALIDATE(x)", "XMLISVALID(x)"},
      {SQL_ORACLE, "XSLTRANSFORM(x USING s)", "XMLTRANSFORM(x, s)"},
      {SQL_ORACLE, "XMLELEMENT(NAME e, XMLATTRIBUTES(a AS x), b)", "XMLELEMENT(NAME e, XMLATTRIBUTES(a AS x), b)"},
      {SQL_DB2, "XMLQUERY('q' PASSING BY REF x AS v RETURNING SEQUENCE BY REF EMPTY ON EMPTY)",
       "XMLQUERY('q' PASSING BY REF x AS v RETURNING SEQUENCE BY REF EMPTY ON EMPTY)"},
      {SQL_DB2, "XMLEXTRACT(a, b)", "XMLEXTRACT(a, b)"},
      {SQL_DB2, "XSLTRANSFORM(x USING s)", "XSLTRANSFORM(x USING s)"},
  };
  // Dropping and swapping words changes the spacing, so blanks are folded for this comparison.
  ExpectTranslated(cases, Blanks::kFolded);
}

}  // namespace
