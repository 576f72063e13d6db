// Cursor statements: declarations with their T-SQL options, FETCH, OPEN, CLOSE,
// DEALLOCATE, and the loop statements of other dialects.
#include <gtest/gtest.h>

#include <string>

#include "TK/tk_test_support.h"
#include "expression_fixture.h"
#include "parser_access.h"
#include "routine_convert.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;

using testing_sqlparser::ExpectBodies;

using testing_sqlparser::Scan;

using testing_sqlparser::TextOf;

TEST(Cursor, DeclarationsToPostgres) {
  const Case cases[] = {
      {"DECLARE c CURSOR FOR SELECT a FROM t", "DECLARE c CURSOR FOR SELECT a FROM t;"},
      {"DECLARE @a INT\nDECLARE c CURSOR FOR SELECT a FROM t", "DECLARE v_a INT;\nDECLARE c CURSOR FOR SELECT a FROM t;"},
      {"DECLARE c CURSOR FOR SELECT a FROM t;", "DECLARE c CURSOR FOR SELECT a FROM t;"},
      // The T-SQL options go; SCROLL stands before CURSOR in PL/pgSQL.
      {"DECLARE c CURSOR LOCAL FAST_FORWARD FOR SELECT a FROM t", "DECLARE c CURSOR FOR SELECT a FROM t;"},
      {"DECLARE c CURSOR GLOBAL FORWARD_ONLY STATIC READ_ONLY TYPE_WARNING FOR SELECT a FROM t",
       "DECLARE c CURSOR FOR SELECT a FROM t;"},
      {"DECLARE c CURSOR KEYSET SCROLL_LOCKS FOR SELECT a FROM t", "DECLARE c CURSOR FOR SELECT a FROM t;"},
      {"DECLARE c CURSOR DYNAMIC OPTIMISTIC FOR SELECT a FROM t", "DECLARE c CURSOR FOR SELECT a FROM t;"},
      {"DECLARE c CURSOR LOCAL SCROLL FOR SELECT a FROM t", "DECLARE c SCROLL CURSOR FOR SELECT a FROM t;"},
      {"declare c cursor scroll for select a from t", "declare c scroll cursor for select a from t;"},
      {"DECLARE c SCROLL CURSOR FOR SELECT a FROM t", "DECLARE c SCROLL CURSOR FOR SELECT a FROM t;"},
      {"DECLARE c INSENSITIVE SCROLL CURSOR FOR SELECT a FROM t", "DECLARE c SCROLL CURSOR FOR SELECT a FROM t;"},
      {"DECLARE [my cur] CURSOR FOR SELECT a FROM t", "DECLARE \"my cur\" CURSOR FOR SELECT a FROM t;"},
      // A cursor variable.
      {"DECLARE @c CURSOR", "DECLARE v_c REFCURSOR;"},
  };
  ExpectBodies(cases);
}

TEST(Cursor, DeclarationKeepsItsOptionsForSqlServer) {
  const Case cases[] = {
      {"DECLARE c CURSOR LOCAL FAST_FORWARD FOR SELECT a FROM t", "DECLARE c CURSOR LOCAL FAST_FORWARD FOR SELECT a FROM t;"},
  };
  ExpectBodies(cases, {.target = SQL_SQLSERVER});
}

TEST(Cursor, DeclarationBookkeeping) {
  Scan body("DECLARE @a INT\nDECLARE c CURSOR FOR SELECT a FROM t\nSET @a = 1");
  body.RunBody();
  SqlParser& p = body.parser();
  ASSERT_NE(SqlParserTestAccess::Routine(p).last_declaration, nullptr);
  EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(p).last_declaration), "t");  // the ";" after it ends the declarations
  EXPECT_EQ(SqlParserTestAccess::Routine(p).declared_cursors.count, 1);
  ASSERT_EQ(SqlParserTestAccess::Routine(p).cursor_declarations.count, 1);
  EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(p).cursor_declarations.head->First()), "c");
  EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(p).cursor_declarations.head->Second()), "DECLARE");
  EXPECT_EQ(SqlParserTestAccess::Routine(p).current_cursor, nullptr);
}

// The row goes to shadows of the INTO variables (FetchKeepsItsTargets below
// shows the whole routine).
TEST(Cursor, FetchToPostgres) {
  const Case cases[] = {
      {"DECLARE @a INT, @b INT\nFETCH c INTO @a, @b", "DECLARE v_a INT; v_b INT;\nFETCH c INTO fetched_v_a, fetched_v_b;"},
      {"FETCH NEXT FROM c INTO @a", "FETCH NEXT FROM c INTO fetched_v_a;"},
      {"FETCH NEXT FROM c INTO @a;", "FETCH NEXT FROM c INTO fetched_v_a;"},
      {"fetch prior from c into @a", "fetch prior from c into fetched_v_a;"},
      {"FETCH FIRST FROM c INTO @a", "FETCH FIRST FROM c INTO fetched_v_a;"},
      {"FETCH LAST FROM c INTO @a", "FETCH LAST FROM c INTO fetched_v_a;"},
      {"FETCH ABSOLUTE 3 FROM c INTO @a", "FETCH ABSOLUTE 3 FROM c INTO fetched_v_a;"},
      {"FETCH RELATIVE -1 FROM c INTO @a", "FETCH RELATIVE -1 FROM c INTO fetched_v_a;"},
      {"DECLARE @n INT\nFETCH ABSOLUTE @n FROM c INTO @a", "DECLARE v_n INT;\nFETCH ABSOLUTE v_n FROM c INTO fetched_v_a;"},
      {"FETCH FROM c INTO @a", "FETCH FROM c INTO fetched_v_a;"},
      {"FETCH NEXT FROM GLOBAL c INTO @a", "FETCH NEXT FROM c INTO fetched_v_a;"},
      // A cursor named like a direction.
      {"FETCH next INTO @a", "FETCH next INTO fetched_v_a;"},
      {"FETCH c", "FETCH c;"},
      {"FETCH", "FETCH"},
  };
  ExpectBodies(cases);
}

// A FETCH that finds no row leaves its targets as they were: the row goes to
// shadows declared once each, which the targets take when one came, also
// where an IF's branch is the FETCH alone.
TEST(Cursor, FetchKeepsItsTargets) {
  const Case cases[] = {
      {"CREATE PROCEDURE p @last INT OUTPUT AS\nBEGIN\n"
       "  DECLARE @a INT\n"
       "  DECLARE c CURSOR FOR SELECT a, b FROM t\n"
       "  OPEN c\n"
       "  FETCH NEXT FROM c INTO @a, @last\n"
       "  IF @a > 0 FETCH NEXT FROM c INTO @a, @last\n"
       "  CLOSE c\n"
       "END\n",
       "CREATE OR REPLACE PROCEDURE p ( INOUT vlast INT DEFAULT NULL) AS $$\n"
       "  DECLARE v_a INT;\n"
       "  DECLARE c CURSOR FOR SELECT a, b FROM t;\n"
       "  fetched_v_a v_a%TYPE;\n"
       "  fetched_vlast vlast%TYPE;\n"
       "BEGIN\n"
       "  OPEN c;\n"
       "  FETCH NEXT FROM c INTO fetched_v_a, fetched_vlast;\n"
       "  IF FOUND THEN v_a := fetched_v_a; vlast := fetched_vlast; END IF;\n"
       "  IF v_a > 0 THEN FETCH NEXT FROM c INTO fetched_v_a, fetched_vlast;\n"
       "  IF FOUND THEN v_a := fetched_v_a; vlast := fetched_vlast; END IF;\n"
       "  END IF;\n"
       "  CLOSE c;\n"
       "END;\n$$ LANGUAGE plpgsql;\n"},
  };
  ExpectBodies(cases);
}

// A KEYSET cursor over one table of the script with an IDENTITY column, or
// a PRIMARY KEY of one column, reads that column too, and each FETCH reads
// the row again by it; another query stays as OPEN read it, and the log says
// so for that cursor.
TEST(Cursor, KeysetCursorReadsEachRowAgainAtFetch) {
  struct KeysetCase {
    std::string declaration;  // after DECLARE c CURSOR
    std::string reread;       // the FETCH's second read; empty for none
    std::string line;         // what the log says; empty for nothing
    std::string key = "t.id AS c$key FROM";  // the key read beside the select list
    std::string type = " BIGINT";            // the key variable's
  };
  const std::string static_line =
      "p: line 15: KEYSET cursor c reads the rows as OPEN found them: PostgreSQL's cursor does not see later "
      "changes, and only the query of one table of the script with an IDENTITY column or a PRIMARY KEY of one column "
      "is read again at FETCH";
  const std::string deleted_line = "p: line 15: KEYSET cursor c: a row deleted since OPEN ends its FETCH with "
                                   "@@FETCH_STATUS -1, not -2";
  const KeysetCase cases[] = {
      {"KEYSET FOR SELECT a FROM t WHERE a > 0 ORDER BY a",
       "IF FOUND THEN SELECT a INTO fetched_v_a FROM t WHERE t.id = c$key; END IF;", deleted_line},
      {"LOCAL KEYSET FOR SELECT x.a FROM dbo.t AS x",
       "IF FOUND THEN SELECT x.a INTO fetched_v_a FROM t AS x WHERE x.id = c$key; END IF;", deleted_line,
       "x.id AS c$key FROM"},
      {"KEYSET FOR SELECT a FROM t x WHERE x.a IN (SELECT a FROM u GROUP BY a) FOR UPDATE",
       "IF FOUND THEN SELECT a INTO fetched_v_a FROM t x WHERE x.id = c$key; END IF;", deleted_line,
       "x.id AS c$key FROM"},
      // A PRIMARY KEY of one column, in its definition or the table's (before a
      // UNIQUE constraint), of any type.
      {"KEYSET FOR SELECT a FROM k", "IF FOUND THEN SELECT a INTO fetched_v_a FROM k WHERE k.code = c$key; END IF;",
       deleted_line, "k.code AS c$key FROM", " k.code%TYPE"},
      {"KEYSET FOR SELECT a FROM dbo.n", "IF FOUND THEN SELECT a INTO fetched_v_a FROM n WHERE n.nr = c$key; END IF;",
       deleted_line, "n.nr AS c$key FROM", " n.nr%TYPE"},
      // Nothing names the row: a table without IDENTITY nor a key of one
      // column, one the script does not create, a join, a grouped or
      // distinct query, a UNION.
      {"KEYSET FOR SELECT a FROM u", "", static_line},
      {"KEYSET FOR SELECT a FROM w", "", static_line},
      {"KEYSET FOR SELECT a FROM elsewhere", "", static_line},
      {"KEYSET FOR SELECT t.a FROM t JOIN u ON u.id = t.id", "", static_line},
      {"KEYSET FOR SELECT t.a FROM t, u", "", static_line},
      {"KEYSET FOR SELECT a FROM t GROUP BY a", "", static_line},
      {"KEYSET FOR SELECT MAX(a) FROM t", "", static_line},
      {"KEYSET FOR SELECT DISTINCT a FROM t", "", static_line},
      {"KEYSET FOR SELECT TOP 2 a FROM t", "", static_line},
      {"KEYSET FOR SELECT a FROM t UNION SELECT a FROM u", "", static_line},
      // Other cursors read the rows as OPEN found them, as T-SQL's do.
      {"LOCAL STATIC FOR SELECT a FROM t", "", ""},
      {"FOR SELECT a FROM t", "", ""},
  };
  for (const KeysetCase& c : cases) {
    SCOPED_TRACE(c.declaration);
    log_capture log(tk_log_user);
    testing_sqlparser::ScriptConverter script;
    const std::string output = script.Convert(
        "CREATE TABLE t (id INT IDENTITY PRIMARY KEY, a INT)\nGO\nCREATE TABLE u (id INT, a INT)\nGO\n"
        "CREATE TABLE k ([Code] VARCHAR(10) NOT NULL PRIMARY KEY CLUSTERED, a INT)\nGO\n"
        "CREATE TABLE n (a INT, nr INT NOT NULL, CONSTRAINT pk_n PRIMARY KEY CLUSTERED (nr ASC),\n"
        "  CONSTRAINT u_n UNIQUE (a))\nGO\n"
        "CREATE TABLE w (a INT, b INT, CONSTRAINT pk_w PRIMARY KEY (a, b))\nGO\n"
        "CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @a INT\n  DECLARE c CURSOR " +
        c.declaration + "\n  OPEN c\n  FETCH NEXT FROM c INTO @a\n  CLOSE c\nEND\n");
    if (c.reread.empty()) {
      EXPECT_EQ(output.find("$key"), std::string::npos) << output;
      EXPECT_NE(output.find("FETCH NEXT FROM c INTO fetched_v_a;"), std::string::npos) << output;
    } else {
      EXPECT_NE(output.find(", " + c.key), std::string::npos) << output;
      EXPECT_NE(output.find("FETCH NEXT FROM c INTO fetched_v_a, c$key;\n  " + c.reread +
                            " IF FOUND THEN v_a := fetched_v_a; END IF;"),
                std::string::npos)
          << output;
      EXPECT_NE(output.find("c$key" + c.type + ";"), std::string::npos) << output;
    }
    if (c.line.empty()) EXPECT_EQ(log.text().find("KEYSET"), std::string::npos) << log.text();
    else EXPECT_TRUE(log.has_line(c.line)) << log.text();
  }
}

TEST(Cursor, FetchRemembersTheCursor) {
  Scan body("FETCH NEXT FROM c INTO @a");
  body.RunBody();
  ASSERT_NE(SqlParserTestAccess::Routine(body.parser()).last_fetched_cursor, nullptr);
  EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(body.parser()).last_fetched_cursor), "c");
}

TEST(Cursor, FetchForOtherTargets) {
  const Case oracle[] = {
      {"FETCH FROM c INTO @a", "FETCH c INTO v_a;"},
      {"FETCH NEXT FROM c INTO @a", "FETCH c INTO v_a;"},
  };
  ExpectBodies(oracle, {.target = SQL_ORACLE});
  const Case sqlserver[] = {
      {"FETCH NEXT FROM c INTO @a", "FETCH NEXT FROM c INTO @a;"},
  };
  ExpectBodies(sqlserver, {.target = SQL_SQLSERVER});
}

TEST(Cursor, OpenAndDeallocate) {
  const Case cases[] = {
      {"OPEN c", "OPEN c;"},
      {"OPEN c;", "OPEN c;"},
      {"OPEN GLOBAL c", "OPEN c;"},
      {"OPEN", "OPEN"},
      // PostgreSQL frees a cursor when it is closed.
      {"DEALLOCATE c", ""},
      {"DEALLOCATE c;", ""},
      {"DEALLOCATE GLOBAL c", ""},
      {"OPEN c\nDEALLOCATE c\nOPEN c", "OPEN c;\nOPEN c;"},
      // T-SQL's DEALLOCATE closes the routine's own cursor, unless CLOSE did.
      {"DECLARE c CURSOR FOR SELECT a FROM t\nOPEN c\nDEALLOCATE c\nOPEN c",
       "DECLARE c CURSOR FOR SELECT a FROM t;\nOPEN c;\n"
       "IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;\nOPEN c;"},
      {"DECLARE c CURSOR FOR SELECT a FROM t\nOPEN c\nDEALLOCATE GLOBAL c;",
       "DECLARE c CURSOR FOR SELECT a FROM t;\nOPEN c;\n"
       "IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;"},
      {"DECLARE c CURSOR FOR SELECT a FROM t\nOPEN c\nCLOSE c;\nDEALLOCATE c", "DECLARE c CURSOR FOR SELECT a FROM t;\nOPEN c;\nCLOSE c;\n"},
  };
  ExpectBodies(cases);
  const Case sqlserver[] = {
      {"DEALLOCATE c", "DEALLOCATE c;"},
  };
  ExpectBodies(sqlserver, {.target = SQL_SQLSERVER});
}

// SET @c = CURSOR FOR query; OPEN @c becomes OPEN v_c FOR query: PL/pgSQL
// opens a cursor variable with its query.
TEST(Cursor, CursorVariableIsOpenedWithItsQuery) {
  const Case cases[] = {
      {"CREATE PROCEDURE p AS\nBEGIN\n"
       "  DECLARE @c CURSOR, @x INT\n"
       "  SET @c = CURSOR LOCAL FAST_FORWARD FOR SELECT a FROM t\n"
       "  OPEN @c\n"
       "  FETCH NEXT FROM @c INTO @x\n"
       "  CLOSE @c\n"
       "  DEALLOCATE @c\n"
       "END\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n"
       "  DECLARE v_c REFCURSOR; v_x INT;\n"
       "  fetched_v_x v_x%TYPE;\n"
       "BEGIN\n"
       "  OPEN v_c FOR SELECT a FROM t;\n"
       "  FETCH NEXT FROM v_c INTO fetched_v_x;\n"
       "  IF FOUND THEN v_x := fetched_v_x; END IF;\n"
       "  CLOSE v_c;\n"
       "END;\n$$ LANGUAGE plpgsql;\n"},
      // SCROLL goes with the query; the assignment's lines go whole.
      {"create procedure p as\nbegin\n"
       "  declare @c as cursor\n"
       "  declare @x int\n"
       "  set @c = cursor scroll static for\n"
       "    select a from t;\n"
       "  open @c;\n"
       "  fetch prior from @C into @x;\n"
       "end\n",
       "create or replace procedure p() as $$\n"
       "  declare v_c refcursor;\n"
       "  v_x int;\n"
       "  fetched_v_x v_x%type;\n"
       "begin\n"
       "  open v_c scroll for\n"
       "    select a from t;\n"
       "  fetch prior from v_c into fetched_v_x;\n"
       "  IF FOUND THEN v_x := fetched_v_x; END IF;\n"
       "  IF v_c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE v_c; END IF;\n"
       "end;\n$$ language plpgsql;\n"},
      // Each OPEN takes the latest assignment; a declaration among the
      // statements goes to the declaration section.
      {"CREATE PROCEDURE p AS\nBEGIN\n"
       "  DECLARE @x INT\n"
       "  SET @x = 1\n"
       "  DECLARE @c CURSOR\n"
       "  SET @c = CURSOR FOR SELECT a FROM t\n"
       "  OPEN @c\n"
       "  CLOSE @c\n"
       "  SET @c = CURSOR FOR SELECT b FROM t\n"
       "  OPEN @c\n"
       "  CLOSE @c\n"
       "END\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n"
       "  DECLARE v_x INT;\n"
       "  v_c REFCURSOR;\n"
       "BEGIN\n"
       "  v_x := 1;\n"
       "  OPEN v_c FOR SELECT a FROM t;\n"
       "  CLOSE v_c;\n"
       "  OPEN v_c FOR SELECT b FROM t;\n"
       "  CLOSE v_c;\n"
       "END;\n$$ LANGUAGE plpgsql;\n"},
  };
  testing_sqlparser::ExpectConverted(cases);
  // A variable set elsewhere (an OUTPUT argument) keeps OPEN without a query.
  const Case statements[] = {
      {"OPEN @c", "OPEN v_c;"},
      {"FETCH NEXT FROM @c INTO @a", "FETCH NEXT FROM v_c INTO fetched_v_a;"},
      {"CLOSE @c\nDEALLOCATE @c\nOPEN @c", "CLOSE v_c;\nOPEN v_c;"},
  };
  ExpectBodies(statements);
  const Case sqlserver[] = {
      {"DECLARE @c CURSOR\nOPEN @c\nFETCH @c INTO @a\nCLOSE @c", "DECLARE @c CURSOR;\nOPEN @c;\nFETCH @c INTO @a;\nCLOSE @c;"},
  };
  ExpectBodies(sqlserver, {.target = SQL_SQLSERVER});
}

TEST(Cursor, OpenIsRecorded) {
  Scan body("OPEN c");
  body.RunBody();
  SqlParser& p = body.parser();
  ASSERT_EQ(SqlParserTestAccess::Routine(p).open_statements.count, 1);
  EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(p).open_statements.head->Second()), "c");
  EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(p).current_cursor), "c");
}

TEST(Cursor, ExitWhenNotFound) {
  const Case cases[] = {
      {"EXIT WHEN c%NOTFOUND;", "EXIT WHEN NOT FOUND;"},
      {"EXIT;", "EXIT;"},
  };
  ExpectBodies(cases, {.source = SQL_ORACLE});
  const Case sqlserver[] = {
      {"EXIT WHEN c%NOTFOUND;", "IF @@FETCH_STATUS <> 0 BREAK;"},
  };
  ExpectBodies(sqlserver, {.source = SQL_ORACLE, .target = SQL_SQLSERVER});
}

TEST(CloseStatement, DeallocateRightAfterCloseGoes) {
  const Case cases[] = {
      {"CLOSE c DEALLOCATE c", "CLOSE c;"},
      {"CLOSE c\nDEALLOCATE c;\nSET @a = 1", "CLOSE c;\nv_a := 1;"},
      {"CLOSE c DEALLOCATE CURSOR c", "CLOSE c;"},
      {"CLOSE c", "CLOSE c;"},
      // PostgreSQL has one scope of cursors.
      {"CLOSE GLOBAL c DEALLOCATE GLOBAL c", "CLOSE c;"},
      {"CLOSE global\nDEALLOCATE global", "CLOSE global;\n"},
      // Another cursor's DEALLOCATE is a statement of its own.
      {"CLOSE a DEALLOCATE b\nSET @a = 1", "CLOSE a;\nv_a := 1;"},
  };
  ExpectBodies(cases);
  // With ";" between, the DEALLOCATE statement is left to its own translator.
  Scan separate("CLOSE c; DEALLOCATE c;");
  SqlParserTestAccess::Routine(separate.parser()).object_type = ROUTINE_PROCEDURE;
  EXPECT_TRUE(separate.parser().ParseCloseStatement(separate.parser().GetNextToken()));
  EXPECT_TRUE(Token::IsChar(separate.parser().GetNextToken(), ';'));
  Token* deallocate = separate.parser().GetNextToken();
  ASSERT_NE(deallocate, nullptr);
  EXPECT_TRUE(Token::IsWord(deallocate, "DEALLOCATE"));
  EXPECT_FALSE(deallocate->IsRemoved());
  Scan scan("CLOSE");
  EXPECT_FALSE(scan.parser().ParseCloseStatement(scan.parser().GetNextToken()));
  // Another source and target pair: CLOSE c; gets its DEALLOCATE.
  const Case to_sqlserver[] = {{"CLOSE c;", "CLOSE c;\nDEALLOCATE c;"}};
  ExpectBodies(to_sqlserver, {.source = SQL_ORACLE, .target = SQL_SQLSERVER});
}

}  // namespace
