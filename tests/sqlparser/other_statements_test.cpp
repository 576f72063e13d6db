// T-SQL statements without a translator of their own keyword: empty
// statements, WITH statements and statements that pass through whole; and
// the ";" that T-SQL allows after BEGIN, TRY and CATCH.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TK/tk_test_support.h"
#include "routine_convert.h"
#include "scan_fixture.h"
#include "sqlparser/statements/statement_helpers.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::ExpectEach;

// A body converted inside a whole procedure, so that the body walker reads
// it; the result is the converted body, after the declarations it added and
// their BEGIN, or the whole text when the routine's frame did not come out as
// written.
std::string ProcedureBody(const std::string& body) {
  static const std::string kHead = "CREATE OR REPLACE PROCEDURE p ( va INT, vb INT) AS $$\n";
  static const std::string kTail = "\nEND;\n$$ LANGUAGE plpgsql;\n";
  std::string out = ConvertRoutine("CREATE PROCEDURE p @a INT, @b INT AS\nBEGIN\n" + body + "\nEND\n");
  if (out.size() < kHead.size() + kTail.size() || out.compare(0, kHead.size(), kHead) != 0 ||
      out.compare(out.size() - kTail.size(), kTail.size(), kTail) != 0)
    return out;
  std::string text = out.substr(kHead.size(), out.size() - kHead.size() - kTail.size());
  return text.compare(0, 6, "BEGIN\n") == 0 ? text.substr(6) : text;
}

template <size_t N>
void ExpectProcedureBodies(const Case (&cases)[N]) {
  ExpectEach(cases, [](const std::string& body) { return ProcedureBody(body); });
}

TEST(EmptyStatement, RemovedForPostgres) {
  const Case cases[] = {
      {"SET @a = 1;;", "v_a := 1;"},
      {";SET @a = 1;", "v_a := 1;"},
      {"SET @a = 1; ;\nSET @b = 2;", "v_a := 1;\nv_b := 2;"},
      {"IF @a = 1 SET @b = 1;;", "IF @a = 1 THEN v_b := 1;\nEND IF;"},
      // A statement that took its ";" and was removed leaves no ";" behind.
      {"SET NOCOUNT ON;\n;SET @a = 1;", "v_a := 1;"},
      // What no translator read keeps the ";" after it.
      {"foo bar;", "foo bar;"},
  };
  ExpectBodies(cases);
  const Case to_sqlserver[] = {{"SET @a = 1;;", "SET @a = 1;;"}};
  ExpectBodies(to_sqlserver, {.target = SQL_SQLSERVER});
}

TEST(EmptyStatement, BlockEndsKeepTheirSemicolon) {
  const Case cases[] = {
      {"BEGIN\n  SET @a = 1;\nEND;\nSET @b = 2;", "BEGIN\n  va := 1;\nEND;\nvb := 2;"},
      {"BEGIN\n  SET @a = 1;\nEND;;", "BEGIN\n  va := 1;\nEND;"},
      // A ";" right after a block opens is empty.
      {"BEGIN;\n  SET @a = 1;\nEND;", "BEGIN\n  va := 1;\nEND;"},
      {"SET @a = 1\nBEGIN ;\n  SET @b = 2\nEND;", "va := 1;\nBEGIN\n  vb := 2;\nEND;"},
  };
  ExpectProcedureBodies(cases);
}

TEST(TryCatchSemicolons, AfterEveryWord) {
  const Case cases[] = {
      {"BEGIN TRY;\n  SET @a = 1;\nEND TRY;\nBEGIN CATCH;\n  SET @a = 2;\nEND CATCH;",
       "BEGIN\n  va := 1;\nEXCEPTION WHEN OTHERS THEN\n  va := 2;\nEND;"},
      {"BEGIN TRY;\n  SET @a = 1;\nEND TRY;\nBEGIN CATCH;\nEND CATCH;",
       "BEGIN\n  va := 1;\nEXCEPTION WHEN OTHERS THEN\nNULL;\nEND;"},
      // In an IF part, the block with its ";" is the part.
      {"IF @a = 1\n  BEGIN TRY;\n    SET @b = 1;\n  END TRY\n  BEGIN CATCH;\n    SET @b = 2;\n  END CATCH;\nSET @b = 3;",
       "IF va = 1 THEN\n  BEGIN\n    vb := 1;\n  EXCEPTION WHEN OTHERS THEN\n    vb := 2;\n  END;\nEND IF;\nvb := 3;"},
  };
  ExpectProcedureBodies(cases);
}

TEST(WithStatement, GoesToTheQueryTranslator) {
  const Case cases[] = {
      {";WITH c AS (SELECT 1 AS x) SELECT @a = x FROM c;",
       "DECLARE select_row RECORD;\nBEGIN\nFOR select_row IN WITH c AS (SELECT 1 AS x) SELECT trunc_for_int(x) AS c1 FROM c LOOP "
       "va := select_row.c1; END LOOP;"},
      {"WITH c (x) AS (SELECT @b), d AS (SELECT x - 1 AS y FROM c)\nSELECT @a = MAX(y) FROM d",
       "WITH c (x) AS (SELECT vb), d AS (SELECT x - 1 AS y FROM c)\nSELECT trunc_for_int(MAX(y)) INTO va FROM d;"},
      // The common tables of a DML statement, then the statement itself.
      {"WITH c AS (SELECT 1 - @b AS x) UPDATE t SET a = c.x FROM c WHERE t.id = @a",
       "WITH c AS (SELECT 1 - vb AS x) UPDATE t SET a = c.x FROM c WHERE t.id = va;"},
      {"WITH c AS (SELECT @b AS x) INSERT INTO t (a) SELECT x FROM c;",
       "WITH c AS (SELECT vb AS x) INSERT INTO t (a) SELECT x FROM c;"},
      {"WITH c AS (SELECT id FROM t) DELETE FROM t WHERE id IN (SELECT id FROM c)",
       "WITH c AS (SELECT id FROM t) DELETE FROM t WHERE id IN (SELECT id FROM c);"},
      // Inside an IF block, also after a statement without ";".
      {"IF @a = 1 BEGIN ;WITH c AS (SELECT 1 AS x) SELECT @b = COUNT(x) FROM c END",
       "IF va = 1 THEN WITH c AS (SELECT 1 AS x) SELECT COUNT(x) INTO vb FROM c; END IF;"},
      {"IF @a = 1\nBEGIN\n  SET @b = 1\n  ;WITH c AS (SELECT 2 AS x) SELECT @b = x FROM c\nEND\nSET @b = 3",
       "DECLARE select_row RECORD;\nBEGIN\nIF va = 1\nTHEN\n  vb := 1\n  ;FOR select_row IN WITH c AS (SELECT 2 AS x) "
       "SELECT trunc_for_int(x) AS c1 FROM c LOOP vb := select_row.c1; END LOOP;\nEND IF;\nvb := 3;"},
      // WITH XMLNAMESPACES alone goes: its namespaces serve the XPaths of the statement.
      {"WITH XMLNAMESPACES ('u' AS n) SELECT @a = 1", "va := 1;"},
  };
  ExpectProcedureBodies(cases);
}

// A statement no translator takes runs to its ";" or to the next statement,
// and gets a ";" of its own; IF, ELSE and WHILE never split it.
TEST(OtherStatement, PassesThroughWhole) {
  const Case cases[] = {
      {"IF OBJECT_ID('t') IS NOT NULL DROP TABLE t", "IF to_regclass('t') IS NOT NULL THEN DROP TABLE t;\nEND IF;"},
      {"IF @a = 1 DROP TABLE t ELSE DROP VIEW v", "IF @a = 1 THEN DROP TABLE t; ELSE DROP VIEW v;\nEND IF;"},
      {"DROP TABLE IF EXISTS t\nSET @a = 1", "DROP TABLE IF EXISTS t;\nv_a := 1;"},
      {"IF @a = 1 KILL 52\nSET @b = 1", "IF @a = 1 THEN KILL 52;\nEND IF;\nv_b := 1;"},
      {"WHILE @a < 3 KILL 52", "WHILE @a < 3 LOOP KILL 52;\nEND LOOP;"},
      // WITH NOWAIT is no common table: it goes with the RAISERROR it serves.
      {"RAISERROR('m', 16, 1) WITH NOWAIT\nSET @a = 1", "RAISE EXCEPTION 'm';\nv_a := 1;"},
      {"IF @a = 1 BACKUP LOG d TO DISK = 'f'\nSET @a = 2", "IF @a = 1 THEN BACKUP LOG d TO DISK = 'f';\nEND IF;\nv_a := 2;"},
  };
  ExpectBodies(cases);
  // The statement's variables are still translated.
  const Case in_routine[] = {{"KILL @b;", "KILL vb;"}};
  ExpectProcedureBodies(in_routine);
  const Case to_sqlserver[] = {{"IF @a = 1 DROP TABLE t", "IF @a = 1 DROP TABLE t;"}};
  ExpectBodies(to_sqlserver, {.target = SQL_SQLSERVER});
  // Outside a routine only a GO line gets the statement its ";".
  const Case outside[] = {{"DROP TABLE t\nDROP TABLE u\nGO\n", "DROP TABLE t\nDROP TABLE u;\n \n"}};
  ExpectBodies(outside, {.routine = ROUTINE_NONE});
}

// The statement-end test and the dollar scan answer as the texts they stand
// for would, whatever the tokens were changed to.
struct TokenEdit {
  const char* text;
  std::function<void(testing_sqlparser::Scan&)> edit;
};

TEST(StatementHelpers, LastOutputEndsWithAgreesWithTheText) {
  using testing_sqlparser::Scan;
  const TokenEdit cases[] = {
      {"SET @a = 1;", [](Scan&) {}},
      {"SET @a = 1;   -- note\n  ", [](Scan&) {}},
      {"SET @a = 1 ;", [](Scan& s) { s.Find(";")->flags |= TOKEN_REMOVED; }},
      {"END x", [](Scan& s) { Token::ChangeRaw(s.Find("x"), "END; \t\r\n"); }},
      {"a; b", [](Scan& s) { Token::ChangeRaw(s.Find("b"), ""); }},
      {"a; b", [](Scan& s) { Token::ChangeRaw(s.Find("b"), "   "); }},
      {"a; /* c */", [](Scan& s) { Token::ChangeRaw(s.Find("/* c */"), "x;"); }},
      {"DECLARE d;\n\n    ", [](Scan&) {}},
  };
  for (const TokenEdit& c : cases) {
    Scan scan(c.text);
    scan.ReadAll();
    c.edit(scan);
    for (Token* t = SqlParserTestAccess::Tokens(scan.parser()).head; t != nullptr; t = t->next) {
      for (char end : {';', 'D', ' '}) {
        EXPECT_EQ(sqlstatement::LastOutputEndsWith(scan.parser(), t, end),
                  sqlstatement::LastOutputUpTo(scan.parser(), t).ends_with(end))
            << c.text << " up to '" << testing_sqlparser::TextOf(t) << "', end '" << end << "'";
      }
    }
  }
}

// A search for the last output passes over what writes nothing once and
// remembers it; an edit behind it (a passed token given a text, a token
// linked in among the passed ones, the found token removed) is seen by the
// next search, which answers as a walk over every token would.
TEST(StatementHelpers, LastOutputTokenSeesEditsBehindEarlierSearches) {
  using testing_sqlparser::Scan;
  auto last_of = [](Scan& s, const char* text) {
    Token* found = nullptr;
    for (Token* t = SqlParserTestAccess::Tokens(s.parser()).head; t != nullptr; t = t->next)
      if (testing_sqlparser::TextOf(t) == text) found = t;
    return found;
  };
  const TokenEdit cases[] = {
      {"a ; ; ;", [](Scan&) {}},
      {"a ; /* c */ ;\n ;", [](Scan& s) { Token::ChangeRaw(s.Find("/* c */"), "b"); }},
      {"a ;   ;\n\n;", [&](Scan& s) { Token::ChangeRaw(last_of(s, "\n"), "x"); }},
      {"a ; ; ;", [&](Scan& s) { s.parser().PrependRaw(last_of(s, ";"), "y"); }},
      {"a ; ; ;", [](Scan& s) { s.parser().AppendRaw(s.Find("a"), " z"); }},
      {"a ;\n; ;", [&](Scan& s) { s.parser().AppendRaw(s.Find(";"), "w"); }},
      {"a b ; ; ;", [](Scan& s) { s.Find("b")->flags |= TOKEN_REMOVED; }},
      {"a b ; ; ;", [](Scan& s) { Token::ChangeRaw(s.Find("b"), " "); }},
      {"; ; a", [](Scan& s) { s.Find("a")->flags |= TOKEN_REMOVED; }},
  };
  for (const TokenEdit& c : cases) {
    Scan scan(c.text);
    scan.ReadAll();
    SqlParser& p = scan.parser();
    TokenList& tokens = SqlParserTestAccess::Tokens(p);
    for (Token* t = tokens.head; t != nullptr; t = t->next)
      if (Token::IsChar(t, ';')) t->flags |= TOKEN_REMOVED;
    for (Token* t = tokens.head; t != nullptr; t = t->next) p.LastOutputToken(t);
    c.edit(scan);
    for (Token* t = tokens.tail; t != nullptr; t = t->prev) {
      Token* walked = t;
      while (walked != nullptr && sqltext::WrittenText(walked).empty()) walked = walked->prev;
      EXPECT_EQ(p.LastOutputToken(t), walked) << c.text << " from '" << testing_sqlparser::TextOf(t) << "'";
    }
  }
}

TEST(StatementHelpers, DollarScanSkipsOnlyACleanText) {
  using testing_sqlparser::Scan;
  const struct {
    TokenEdit edit;
    bool any;
  } cases[] = {
      {{"SET @a = 1;", [](Scan&) {}}, false},
      {{"SET @a = '$$';", [](Scan&) {}}, true},
      {{"SET @a = 1;", [](Scan& s) { Token::ChangeRaw(s.Find("1"), "$1"); }}, true},
      {{"SET @a = 1;", [](Scan& s) { s.parser().Append(s.Find("1"), " || '$'", nullptr); }}, true},
      {{"SET @a = 1;", [](Scan& s) { s.parser().Append(s.Find("1"), " || 'x'", nullptr); }}, false},
      // A word whose own text lies outside the routine's.
      {{"SET @a = 1;", [](Scan& s) {
          Token* t = new Token;
          t->source = new char[2]{'$', 0};
          t->source_len = 1;
          t->owns_text = 1;
          t->type = TOKEN_WORD;
          Token::NoteOwner(t);
          SqlParserTestAccess::Tokens(s.parser()).Add(t);
        }},
       true},
  };
  for (const auto& c : cases) {
    Scan scan(c.edit.text);
    scan.ReadAll();
    c.edit.edit(scan);
    ScanState& text = SqlParserTestAccess::Scanner(scan.parser());
    const TokenList& tokens = SqlParserTestAccess::Tokens(scan.parser());
    const char* clean = text.DollarFreeText();
    EXPECT_EQ(clean != nullptr, std::string(c.edit.text).find('$') == std::string::npos) << c.edit.text;
    EXPECT_EQ(sqlstatement::AnyDollar(tokens.head, tokens.tail), c.any) << c.edit.text;
    EXPECT_EQ(sqlstatement::AnyDollar(tokens.head, tokens.tail, clean, clean != nullptr ? text.text_len : 0), c.any)
        << c.edit.text;
  }
  // Each text is looked at afresh.
  ScanState state;
  const std::string texts[] = {"a$", "ab", "$"};
  for (const std::string& t : texts) {
    state.BeginText(t.data(), static_cast<int32_t>(t.size()));
    EXPECT_EQ(state.DollarFreeText(), t.find('$') == std::string::npos ? t.data() : nullptr) << t;
  }
}

// The cursor answers for each piece as a search of the piece would, whether
// the pieces come in text order, go back, or lie outside the text, and
// whether it searches the text or is given where its "$"s are.
TEST(StatementHelpers, DollarCursorAnswersAsASearch) {
  const struct {
    const char* text;
    std::vector<std::pair<size_t, size_t>> pieces;  // offset, length; an offset past the text is outside it
  } cases[] = {
      {"abc def", {{0, 3}, {3, 1}, {4, 3}}},
      {"a$b $$ c$", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 1}, {7, 2}}},
      {"a$b $$ c$", {{0, 3}, {2, 2}, {8, 1}, {0, 1}, {4, 1}, {2, 1}, {9, 0}}},
      {"x $y", {{0, 1}, {3, 1}, {2, 2}, {1, 1}, {0, 4}}},
      {"$", {{0, 1}, {1, 0}, {0, 0}}},
      {"ab", {{100, 1}, {101, 1}, {1, 1}}},
      {"", {{100, 1}}},
  };
  const std::string outside = "$-$-";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    ScanState state;
    state.BeginText(text.data(), static_cast<int32_t>(text.size()));
    for (bool given : {false, true}) {
      sqlstatement::DollarCursor dollars(text.data(), text.size(), given ? &state.Dollars() : nullptr);
      for (const auto& [at, len] : c.pieces) {
        const char* s = at >= 100 ? outside.data() + (at - 100) : text.data() + at;
        EXPECT_EQ(dollars.Holds(s, len), std::memchr(s, '$', len) != nullptr) << at << "," << len << " " << given;
      }
    }
  }
}

// The body's text is built for the tag only when it holds "$$": in a piece,
// across pieces, in a run of "$", or in a replaced token and its source.
TEST(StatementHelpers, TwoDollarsAsTheTagTextHolds) {
  using testing_sqlparser::Scan;
  const TokenEdit cases[] = {
      {"SET @a = 1;", [](Scan&) {}},
      {"SET @a = '$';", [](Scan&) {}},
      {"SET @a = '$$';", [](Scan&) {}},
      {"SET @a = '$' + '$';", [](Scan&) {}},
      {"SET @a = a$ $b;", [](Scan&) {}},
      {"SET @a = 1 $b;", [](Scan& s) { Token::ChangeRaw(s.Find("1"), "a$"); }},
      {"SET @a = 1 $b;", [](Scan& s) {
         Token* one = s.Find("1");
         Token::ChangeRaw(one, "a$");
         Token::ChangeRaw(one->next, "");
       }},
      {"SET @a = a$ b $b;", [](Scan& s) { Token::ChangeRaw(s.Find("b"), ""); }},
      {"SET @a = $body$ + 1;", [](Scan&) {}},
      {"SET @a = 1;", [](Scan& s) { Token::ChangeRaw(s.Find("1"), "$1$"); }},
      {"SET @a = 1;", [](Scan& s) { Token::ChangeRaw(s.Find("1"), "$$"); }},
      {"SET @a = x$;", [](Scan& s) { s.parser().Append(s.Find(";"), "$", nullptr); }},
      {"SET @a = 1 2;", [](Scan& s) {
         Token* one = s.Find("1");
         Token* two = s.Find("2");
         Token::ChangeRaw(one, "a$");
         Token::ChangeRaw(one->next, "");
         Token::ChangeRaw(two, "$b");
       }},
      {"SET @a = a$ 2;", [](Scan& s) {
         Token* two = s.Find("2");
         Token::ChangeRaw(two->prev, "");
         Token::ChangeRaw(two, "$b");
       }},
      {"SET @a = a$ 2;", [](Scan& s) { Token::ChangeRaw(s.Find("2"), "$b"); }},
      {"SET @a = 1 $ 2;", [](Scan& s) { Token::ChangeRaw(s.Find("1"), "$"); }},
      {"SET @a = 1 $ 2;", [](Scan& s) { Token::ChangeRaw(s.Find("2"), "$"); }},
      {"SET @a = '1';", [](Scan& s) { s.parser().Append(s.Find("'1'"), "$", nullptr); }},
      // A removed token between two "$" writes nothing: the output holds "$$".
      {"SET @a = a$ x $b;", [](Scan& s) {
         Token* x = s.Find("x");
         Token::Remove(x->prev, true);
         Token::Remove(x->next, true);
         Token::Remove(x, true);
       }},
      {"SET @a = a$ 1 $b;", [](Scan& s) {
         Token* one = s.Find("1");
         Token::ChangeRaw(one, "$$");
         Token::Remove(one, true);
       }},
  };
  for (const TokenEdit& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    scan.ReadAll();
    c.edit(scan);
    ScanState& text = SqlParserTestAccess::Scanner(scan.parser());
    const TokenList& tokens = SqlParserTestAccess::Tokens(scan.parser());
    sqlstatement::TagText body;
    sqlstatement::TagText sources;
    std::string written;
    for (Token* t = tokens.head; t != nullptr; t = t->next) {
      if (t->IsRemoved()) continue;
      body.Add(t);
      if (t->source != nullptr && t->replacement != nullptr) sources.Add(t->source, t->source_len);
      Token::Write(t, written);
    }
    body.Append(sources);
    const bool two = sqlstatement::TwoDollars(tokens.head, tokens.tail, text.text, static_cast<size_t>(text.text_len));
    EXPECT_EQ(two, body.Text().find("$$") != std::string::npos) << body.Text();
    EXPECT_EQ(sqlstatement::TwoDollars(tokens.head, tokens.tail, text.text, static_cast<size_t>(text.text_len),
                                       &text.Dollars()),
              two);
    // A "$$" in the output is always seen, so the tag chosen avoids it.
    if (written.find("$$") != std::string::npos) {
      EXPECT_TRUE(two) << written;
    }
  }
}

// Statements and clauses that come out as written and that PostgreSQL has
// no form of: each gets a log line with its entry and line; the forms
// PostgreSQL has get none.
TEST(KeptStatements, EachFormPostgresLacksIsLoggedWithItsLine) {
  struct LogCase {
    std::string body;  // inside CREATE PROCEDURE p AS BEGIN, from line 3
    std::string line;  // empty: nothing logged
  };
  const std::string no_such = " ... kept as written: PostgreSQL has no such statement";
  const std::string alter_index =
      "ALTER INDEX ... ON kept as written: PostgreSQL's ALTER INDEX names no table, and has no REBUILD, REORGANIZE "
      "nor DISABLE";
  const LogCase cases[] = {
      {"ALTER ASSEMBLY a WITH PERMISSION_SET = SAFE",
       "p: line 3: ALTER ASSEMBLY kept as written: PostgreSQL has no assemblies (CLR code)"},
      {"SET NOCOUNT ON\nIF 1 = 1 DROP ASSEMBLY a",
       "p: line 4: DROP ASSEMBLY kept as written: PostgreSQL has no assemblies (CLR code)"},
      {"create synonym dbo.s FOR dbo.t", "p: line 3: CREATE SYNONYM kept as written: PostgreSQL has no synonyms"},
      {"DROP SYNONYM dbo.s", "p: line 3: DROP SYNONYM kept as written: PostgreSQL has no synonyms"},
      {"IF SUSER_ID('x') IS NOT NULL DROP LOGIN x",
       "p: line 3: DROP LOGIN kept as written: PostgreSQL has no logins apart from roles"},
      {"CREATE XML SCHEMA COLLECTION c AS N'<x/>'",
       "p: line 3: CREATE XML kept as written: PostgreSQL has no XML schema collections nor XML indexes"},
      {"CREATE PRIMARY XML INDEX px ON #t (x)",
       "p: line 3: CREATE PRIMARY XML INDEX kept as written: PostgreSQL has no XML indexes"},
      {"CREATE QUEUE q", "p: line 3: CREATE QUEUE kept as written: PostgreSQL has no Service Broker"},
      {"RESTORE DATABASE d WITH RECOVERY", "p: line 3: RESTORE" + no_such},
      {"IF 1 = 1\n  BACKUP LOG d TO DISK = 'f'", "p: line 4: BACKUP" + no_such},
      {"DECLARE @h UNIQUEIDENTIFIER\nSEND ON CONVERSATION @h MESSAGE TYPE m", "p: line 4: SEND" + no_such},
      {"KILL 52", "p: line 3: KILL" + no_such},
      {"BULK INSERT dbo.t FROM 'x.csv'", "p: line 3: BULK" + no_such},
      {"SET NOCOUNT ON\nREVERT", "p: line 4: REVERT" + no_such},
      {"EXECUTE AS LOGIN = 'y'",
       "p: line 3: EXECUTE AS LOGIN not converted: PostgreSQL has no EXECUTE AS; SET ROLE is the nearest"},
      {"ALTER INDEX ix1 ON dbo.t REBUILD", "p: line 3: " + alter_index},
      {"ALTER INDEX ALL ON dbo.t REORGANIZE", "p: line 3: " + alter_index},
      {"UPDATE STATISTICS dbo.t WITH FULLSCAN",
       "p: line 3: UPDATE STATISTICS kept as written: PostgreSQL's counterpart is ANALYZE"},
      {"INSERT INTO t (i)\n  DEFAULT VALUES",
       "p: line 4: DEFAULT VALUES after a column list kept as written: PostgreSQL takes DEFAULT VALUES without one"},
      {"CREATE TABLE #b (a INT,\n  i INT FOREIGN KEY REFERENCES t(i))",
       "p: line 4: FOREIGN KEY in a column's definition kept as written: PostgreSQL's column constraint is "
       "REFERENCES alone"},
      {"CREATE TABLE t2 (a INT CONSTRAINT c FOREIGN KEY REFERENCES t(i))",
       "p: line 3: FOREIGN KEY in a column's definition kept as written: PostgreSQL's column constraint is "
       "REFERENCES alone"},
      // Forms PostgreSQL has, or that read as another statement: nothing is said.
      {"CHECKPOINT", ""},
      {"CREATE USER u WITHOUT LOGIN", ""},
      {"ALTER INDEX ix1 RENAME TO ix2", ""},
      {"UPDATE statistics SET n = 1", ""},
      {"UPDATE statistics s SET n = 1", ""},
      {"INSERT INTO t DEFAULT VALUES", ""},
      {"CREATE TABLE #b (i INT REFERENCES t(i), CONSTRAINT fk FOREIGN KEY (i) REFERENCES t(i))", ""},
      {"ALTER TABLE t ADD n INT", ""},
      {"EXECUTE dbo.q", ""},
  };
  for (const LogCase& c : cases) {
    SCOPED_TRACE(c.body);
    log_capture log(tk_log_user);
    ConvertRoutine("CREATE PROCEDURE p AS\nBEGIN\n" + c.body + "\nEND\n");
    const std::string text = log.text();
    if (c.line.empty()) {
      EXPECT_EQ(text.find(": line "), std::string::npos) << text;
    } else {
      EXPECT_TRUE(log.has_line(c.line)) << text;
      // Once, whatever reads the statement again.
      EXPECT_EQ(text.find(": line ", text.find(": line ") + 1), std::string::npos) << text;
    }
  }
  // Outside a routine the statements are not converted: nothing is said.
  log_capture log(tk_log_user);
  testing_sqlparser::ScriptConverter().Convert("DROP SYNONYM dbo.s\nKILL 52\n");
  EXPECT_EQ(log.text().find("kept as written"), std::string::npos) << log.text();
}

}  // namespace

namespace {

// WAITFOR DELAY sleeps that long; WAITFOR TIME until the time of day comes
// next, today or tomorrow. Other forms raise.
TEST(Waitfor, SleepsForOrUntil) {
  const Case cases[] = {
      {"WAITFOR DELAY '00:00:05';", "PERFORM pg_sleep_for('00:00:05'::interval);"},
      {"WAITFOR DELAY @b\nSET @a = 1", "PERFORM pg_sleep_for(vb::interval);\nva := 1;"},
      {"IF @a = 1 WAITFOR DELAY '00:00:00.001'",
       "IF va = 1 THEN PERFORM pg_sleep_for('00:00:00.001'::interval);\nEND IF;"},
      {"WAITFOR TIME '22:00';",
       "PERFORM pg_sleep_until(CURRENT_DATE + '22:00'::time + CASE WHEN '22:00'::time > LOCALTIME THEN INTERVAL '0' "
       "ELSE INTERVAL '1 day' END);"},
      {"WAITFOR (RECEIVE TOP (1) * FROM q), TIMEOUT 1000;",
       "/* WAITFOR (RECEIVE TOP (1) * FROM q), TIMEOUT 1000 */ RAISE EXCEPTION 'not converted: WAITFOR';"},
  };
  ExpectProcedureBodies(cases);
}

// DBCC and RECONFIGURE have no PostgreSQL form: commented out, they raise
// where they run, and the statement after them is read as before.
TEST(NotConverted, CommentedOutAndRaising) {
  const Case cases[] = {
      {"DBCC FREEPROCCACHE;", "/* DBCC FREEPROCCACHE */ RAISE EXCEPTION 'not converted: DBCC FREEPROCCACHE';"},
      {"DBCC CHECKDB (N'x') WITH NO_INFOMSGS\nSET @a = 1",
       "/* DBCC CHECKDB (N'x') WITH NO_INFOMSGS */ RAISE EXCEPTION 'not converted: DBCC CHECKDB';\nva := 1;"},
      {"dbcc freesystemcache('TokenAndPermUserStore')",
       "/* dbcc freesystemcache('TokenAndPermUserStore') */ RAISE EXCEPTION 'not converted: DBCC FREESYSTEMCACHE';"},
      {"RECONFIGURE WITH OVERRIDE;", "/* RECONFIGURE WITH OVERRIDE */ RAISE EXCEPTION 'not converted: RECONFIGURE';"},
      {"IF @a = 1 RECONFIGURE\nSET @a = 2",
       "IF va = 1 THEN /* RECONFIGURE */ RAISE EXCEPTION 'not converted: RECONFIGURE';\nEND IF;\nva := 2;"},
      // A comment mark inside is broken up; a comment after it stays.
      {"DBCC CHECKIDENT ('a*/b', RESEED, 0) -- again",
       "/* DBCC CHECKIDENT ('a* /b', RESEED, 0) */ RAISE EXCEPTION 'not converted: DBCC CHECKIDENT'; -- again"},
      // A mark that a single space of the text already parts is left as it is.
      {"DBCC CHECKIDENT (1 * /2)", "/* DBCC CHECKIDENT (1 * /2) */ RAISE EXCEPTION 'not converted: DBCC CHECKIDENT';"},
  };
  ExpectProcedureBodies(cases);
  // Outside a routine the statement stays as it is.
  const Case outside[] = {{"DBCC FREEPROCCACHE", "DBCC FREEPROCCACHE"}};
  ExpectBodies(outside, {.routine = ROUTINE_NONE});
}

}  // namespace
