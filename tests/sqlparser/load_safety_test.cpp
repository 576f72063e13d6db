// Loading a converted routine runs nothing of its body: the body never ends
// early, and what follows a routine's END in its batch is written commented out.
#include <gtest/gtest.h>

#include "routine_convert.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;

template <size_t N>
void Expect(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertRoutine(c.input), c.expected);
  }
}

// COLLATE is read as part of the expression; SQL Server's collations go.
TEST(LoadSafety, CollateInsideAnExpression) {
  const Case cases[] = {
      {"CREATE PROCEDURE p @DBName NVARCHAR(100) AS\nBEGIN\n"
       "  SELECT CASE WHEN @DBName COLLATE DATABASE_DEFAULT = 'All' THEN 'x' ELSE 'y' END + ' AS DBName';\n"
       "  DELETE FROM t;\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( vDBName VARCHAR(100), INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n"
       "  vDBName := CAST(vDBName AS VARCHAR(100));\n"
       "  OPEN cur FOR SELECT CASE WHEN vDBName = 'All' THEN 'x' ELSE 'y' END || ' AS DBName';\n"
       "  DELETE FROM t;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      {"CREATE PROCEDURE p AS\nSELECT a FROM t WHERE a COLLATE Latin1_General_CI_AS = b ORDER BY a COLLATE "
       "SQL_Latin1_General_CP1_CI_AS\n",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n"
       "OPEN cur FOR SELECT a FROM t WHERE a = b ORDER BY a NULLS FIRST;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      {"CREATE PROCEDURE p AS\nSELECT a COLLATE Latin1_General_CS_AS AS a, b COLLATE CATALOG_DEFAULT + 'x' FROM t\n",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n"
       "OPEN cur FOR SELECT a AS a, b || 'x' FROM t;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      // After a later term of a "+" chain: the items after it keep their aliases.
      {"CREATE PROCEDURE p AS\nSELECT x = N'a' + NCHAR(10) COLLATE Latin1_General_Bin2, y = N'b' COLLATE Latin1_General_Bin2,\n"
       "  z = (SELECT N'c' + N'd' COLLATE DATABASE_DEFAULT + N'e' AS q) FROM t\n",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n"
       "OPEN cur FOR SELECT 'a' || CHR(10) AS x, 'b' AS y,\n  (SELECT 'c' || 'd' || 'e' AS q) AS z FROM t;\nEND;\n"
       "$$ LANGUAGE plpgsql;\n"},
  };
  Expect(cases);
}

// A ";" after a block's END before ELSE, END TRY; a unary plus, a sign
// joined to CASE, a column alias Mode, END CONVERSATION and NULL after a
// result column's type end nothing.
TEST(LoadSafety, BlockEndsThatAreNotTheBodysEnd) {
  const Case cases[] = {
      {"CREATE PROCEDURE p @a INT AS\nBEGIN\n  IF @a = 1\n  BEGIN\n    DELETE FROM t WHERE id = 1;\n  END;\n  ELSE\n"
       "  BEGIN\n    DELETE FROM t WHERE id = 2;\n  END;\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( va INT) AS $$\nBEGIN\n  IF va = 1\n  THEN\n    DELETE FROM t WHERE id = 1;\n"
       "  ELSE\n    DELETE FROM t WHERE id = 2;\n  END IF;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      {"CREATE PROCEDURE p @a INT AS\nBEGIN\n  IF @a = 1\n    BEGIN TRY\n      DELETE FROM t;\n    END TRY\n"
       "    BEGIN CATCH\n      SELECT 1;\n    END CATCH;\n  ELSE\n    SELECT 2;\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL) "
       "AS $$\nBEGIN\n  IF va = 1 THEN\n    BEGIN\n      DELETE FROM t;\n    EXCEPTION WHEN OTHERS THEN\n"
       "      OPEN cur FOR SELECT 1;\n    END;\n  ELSE\n    OPEN cur FOR SELECT 2;\n  END IF;\n"
       "  cur := pellador_cursor_if_open(cur);\nEND;\n"
       "$$ LANGUAGE plpgsql;\n"},
      {"CREATE PROCEDURE p @a INT AS\nBEGIN\n  BEGIN TRY\n    DELETE FROM t;\n  END TRY;\n  BEGIN CATCH\n"
       "    SELECT 1;\n  END CATCH;\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n  BEGIN\n"
       "    DELETE FROM t;\n  EXCEPTION WHEN OTHERS THEN\n    OPEN cur FOR SELECT 1;\n  END;\n"
       "  cur := pellador_cursor_if_open(cur);\nEND;\n"
       "$$ LANGUAGE plpgsql;\n"},
      {"CREATE PROCEDURE p @a INT AS\nBEGIN\n  SELECT CASE WHEN @a = 2 THEN + 'x' ELSE 'y' END;\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n"
       "  OPEN cur FOR SELECT CASE WHEN va = 2 THEN 'x' ELSE 'y' END;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      {"CREATE PROCEDURE p @a INT AS\nBEGIN\n  IF @a > 0\n  BEGIN\n    SELECT +CASE WHEN @a = 2 THEN 'x' ELSE 'y' END AS s, "
       "-CASE @a WHEN 1 THEN 1 END AS m\n  END\n  DELETE FROM t\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n  IF va > 0\n  THEN\n"
       "    OPEN cur FOR SELECT CASE WHEN va = 2 THEN 'x' ELSE 'y' END AS s, -CASE va WHEN 1 THEN 1 END AS m;\n"
       "  END IF;\n  DELETE FROM t;\n  cur := pellador_cursor_if_open(cur);\nEND;\n$$ LANGUAGE plpgsql;\n"},
      {"CREATE PROCEDURE p AS\nBEGIN\n  SELECT a Mode, b FROM t\n  DELETE FROM t\nEND\n",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n"
       "  OPEN cur FOR SELECT a Mode, b FROM t;\n  DELETE FROM t;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      {"CREATE PROCEDURE p @h UNIQUEIDENTIFIER AS\nBEGIN\n  IF @h IS NOT NULL\n  BEGIN\n    END CONVERSATION @h WITH CLEANUP\n"
       "  END\n  DELETE FROM t\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( vh CHAR(36)) AS $$\nBEGIN\n  vh := upper(CAST(CAST(vh AS UUID) AS TEXT));\n  IF vh IS NOT NULL\n  THEN\n"
       "    /* END CONVERSATION @h WITH CLEANUP */ RAISE EXCEPTION 'not converted: END CONVERSATION';\n  END IF;\n"
       "  DELETE FROM t;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      {"CREATE FUNCTION dbo.split (@s NVARCHAR(MAX)) RETURNS TABLE (seq INT NULL, item NVARCHAR(100) COLLATE "
       "Latin1_General_BIN NOT NULL)\nAS EXTERNAL NAME a.b.c\n",
       "CREATE OR REPLACE  FUNCTION split (vs TEXT) RETURNS TABLE (seq INT, item VARCHAR(100))\nAS $$\n"
       "BEGIN /* EXTERNAL NAME a.b.c */ RAISE EXCEPTION 'not converted: CLR routine a.b.c';\nEND;\n$$ LANGUAGE plpgsql;\n"},
  };
  Expect(cases);
}

// The note before what follows a routine's END.
#define AFTER_END                                                                                             \
  "/* Not converted: after the routine's END in its batch, which SQL Server makes part of the routine; loading " \
  "runs none of it\n"

// What follows a routine's END in its batch is commented out; a body read
// short (a stray ")" or END after it) is left for the run's guard.
TEST(LoadSafety, StatementsAfterTheRoutinesEnd) {
  const Case cases[] = {
      {"CREATE PROCEDURE dbo.purge AS\nBEGIN\n  DELETE FROM t;\nEND\nEXEC dbo.purge\n",
       "CREATE OR REPLACE PROCEDURE purge() AS $$\nBEGIN\n  DELETE FROM t;\nEND;\n" AFTER_END
           "EXEC dbo.purge */\n$$ LANGUAGE plpgsql;\n"},
      {"CREATE FUNCTION dbo.f (@a INT) RETURNS INT AS\nBEGIN\n  RETURN @a + 1;\nEND\nSELECT dbo.f(1)\n",
       "CREATE OR REPLACE  FUNCTION f (va INT) RETURNS INT AS $$\nBEGIN\n  RETURN va + 1;\nEND;\n$$ LANGUAGE plpgsql;\n"
           AFTER_END "SELECT dbo.f(1) */\n"},
      {"CREATE TRIGGER trg ON t AFTER INSERT AS\nBEGIN\n  DELETE FROM t2;\nEND\nDELETE FROM t3\n",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\nBEGIN\n  DELETE FROM t2;\n"
       "RETURN NULL;\nEND;\n" AFTER_END
           "DELETE FROM t3 */\n$$ language plpgsql;\n\nCREATE OR REPLACE TRIGGER trg AFTER INSERT \nON t \nFOR EACH STATEMENT\n"
           "EXECUTE PROCEDURE trg_trigger_function();\n\n"},
  };
  Expect(cases);
  const char* short_bodies[] = {
      "CREATE PROCEDURE p AS\nBEGIN\n  SELECT 1;\nEND\n) + 'y'\nDELETE FROM t\n",
      "CREATE PROCEDURE p AS\nBEGIN\n  SELECT 1;\nEND\nDELETE FROM t\nEND\n",
  };
  for (const char* input : short_bodies) {
    SCOPED_TRACE(input);
    EXPECT_EQ(ConvertRoutine(input).find("Not converted"), std::string::npos);
  }
}

// A trigger on DDL or logon events is written commented out whole.
TEST(LoadSafety, DdlTriggerIsCommentedOut) {
  const Case cases[] = {
      {"CREATE TRIGGER tr ON DATABASE FOR DDL_DATABASE_LEVEL_EVENTS AS\nBEGIN\n  /* a /* b */ */\n"
       "  DELETE FROM t;\nEND\n",
       "/* Not converted: a trigger on DDL or logon events; PostgreSQL's event triggers are another thing\n"
       "CREATE TRIGGER tr ON DATABASE FOR DDL_DATABASE_LEVEL_EVENTS AS\nBEGIN\n  / * a / * b * / * /\n"
       "  DELETE FROM t;\nEND */\n"},
      {"CREATE TRIGGER tr ON ALL SERVER AFTER LOGON AS\n  SELECT 1\n",
       "/* Not converted: a trigger on DDL or logon events; PostgreSQL's event triggers are another thing\n"
       "CREATE TRIGGER tr ON ALL SERVER AFTER LOGON AS\n  SELECT 1 */\n"},
      {"CREATE OR ALTER TRIGGER tr ON DATABASE FOR CREATE_TABLE, ALTER_TABLE AS\n  DELETE FROM t\n",
       "/* Not converted: a trigger on DDL or logon events; PostgreSQL's event triggers are another thing\n"
       "CREATE OR REPLACE TRIGGER tr ON DATABASE FOR CREATE_TABLE, ALTER_TABLE AS\n  DELETE FROM t */\n"},
  };
  Expect(cases);
}

}  // namespace
