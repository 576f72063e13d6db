#include "app/run/vdk_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

struct GuardCase {
  const char* output;
  const char* refused;  // the statement refused; "" when all are allowed
};

TEST(Guard, AllowsOnlyTheRoutinesCreation) {
  const GuardCase cases[] = {
      {"", ""},
      {"-- only a comment\n\n", ""},
      {"CREATE OR REPLACE PROCEDURE p()\nAS $$\nBEGIN\n  DELETE FROM t;\nEND;\n$$ LANGUAGE plpgsql;\n", ""},
      {"CREATE FUNCTION f() RETURNS int AS $body$ BEGIN DELETE FROM t; RETURN 1; END; $body$ LANGUAGE plpgsql;", ""},
      {"create or replace function f() returns trigger as $$ begin return null; end; $$ language plpgsql;\n"
       "DROP TRIGGER IF EXISTS trg ON t;\nCREATE TRIGGER trg AFTER INSERT ON t EXECUTE PROCEDURE f();",
       ""},
      {"DROP PROCEDURE IF EXISTS p;", ""},
      // What follows a routine runs when the output is loaded.
      {"CREATE PROCEDURE p() AS $$ BEGIN END; $$ LANGUAGE plpgsql;\nCALL p();", "CALL p()"},
      {"CREATE PROCEDURE p() AS $$ BEGIN END; $$ LANGUAGE plpgsql; + ' x';\n  DELETE FROM t;", "+ ' x'"},
      {"DROP TABLE t;", "DROP TABLE t"},
      {"CREATE TABLE t (a int);", "CREATE TABLE t (a int)"},
      {"CREATE TRIGGER tr ON DATABASE FOR\nBEGIN DELETE FROM t; END;", "END"},
      {"SELECT 1", "SELECT 1"},
      // A psql meta-command, even after an allowed start.
      {"CREATE PROCEDURE p() AS $$ $$ LANGUAGE sql \\! rm x\n;", "CREATE PROCEDURE p() AS $$ $$ LANGUAGE sql \\! rm x"},
      // Bodies with tags: another tag or $$ inside does not end them.
      {"CREATE FUNCTION f() AS $a$ x $$; DELETE FROM t; $$ $a$ LANGUAGE plpgsql;", ""},
      {"CREATE FUNCTION f() AS $a$ x $b$; $a$ LANGUAGE sql; DELETE FROM t;", "DELETE FROM t"},
      // "$$" inside a string or a quoted name opens no body.
      {"CREATE FUNCTION f() AS 'x $$' LANGUAGE sql; DELETE FROM t; -- $$", "DELETE FROM t"},
      {"CREATE FUNCTION \"a$$b\"() AS 'x' LANGUAGE sql; DELETE FROM t;", "DELETE FROM t"},
      // A name or number with a dollar in it opens no body either.
      {"CREATE FUNCTION a$$() AS 'x' LANGUAGE sql; DELETE FROM t;", "DELETE FROM t"},
      // Strings: doubled quotes, and E'' with backslash escapes.
      {"CREATE FUNCTION f() AS 'it''s; DELETE' LANGUAGE sql;", ""},
      {"CREATE FUNCTION f() AS E'it\\'s; DELETE' LANGUAGE sql;", ""},
      {"CREATE FUNCTION f() AS 'a\\'; DELETE FROM t; --' LANGUAGE sql;", "DELETE FROM t"},
      // Comments nest; a ";" inside one ends nothing.
      {"/* /* */ ; DELETE FROM t; */ DROP FUNCTION IF EXISTS f;", ""},
      {"/* /* */ */ DELETE FROM t;", "DELETE FROM t"},
      {"-- CALL p();\nDROP TRIGGER IF EXISTS t ON x;", ""},
      // An INSTEAD OF trigger on a view, else on a table: a DO block that
      // creates one trigger or the other, and nothing else.
      {"DO $instead_of$ BEGIN\nCREATE OR REPLACE TRIGGER trg INSTEAD OF INSERT \nON v \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE f();\nEXCEPTION WHEN wrong_object_type THEN\nCREATE OR REPLACE TRIGGER trg BEFORE INSERT "
       "\nON v \nFOR EACH ROW\nEXECUTE PROCEDURE f();\nEND $instead_of$;",
       ""},
      {"DO $x$ BEGIN DELETE FROM t; END $x$;", "DO $x$ BEGIN DELETE FROM t; END $x$"},
      {"DO $x$ BEGIN CREATE TRIGGER a AFTER INSERT ON t EXECUTE PROCEDURE f(); EXCEPTION WHEN others THEN "
       "CREATE TRIGGER a BEFORE INSERT ON t EXECUTE PROCEDURE f(); END $x$;",
       "DO $x$ BEGIN CREATE TRIGGER a AFTER INSERT ON t EXECUTE PROCEDURE f(); EXCEPTION WHEN others THEN "
       "CREATE TRIGGER a BEFORE INSERT ON t EXECUTE PROCEDURE f(); END $x$"},
      {"DO $x$ BEGIN CREATE TRIGGER a AFTER INSERT ON t EXECUTE PROCEDURE f(); DROP TABLE t; END $x$;",
       "DO $x$ BEGIN CREATE TRIGGER a AFTER INSERT ON t EXECUTE PROCEDURE f(); DROP TABLE t; END $x$"},
      // Left open: the rest would run on into the next entry.
      {"CREATE FUNCTION f() AS $$ BEGIN", "CREATE FUNCTION f() AS $$ BEGIN"},
      {"/* /* */ DROP TRIGGER IF EXISTS t ON x;", "/* /* */ DROP TRIGGER IF EXISTS t ON x;"},
      {"CREATE FUNCTION f() AS 'x LANGUAGE sql;", "CREATE FUNCTION f() AS 'x LANGUAGE sql;"},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(vdk_guard_refused(c.output), c.refused);
  }
}

// A type's entry may only create its type.
TEST(Guard, TypeEntryAllowsOnlyTheTypesCreation) {
  const GuardCase cases[] = {
      {"CREATE TYPE ids AS (id INT /* NOT NULL PRIMARY KEY */);\r\n", ""},
      {"-- note\nCREATE DOMAIN code AS VARCHAR(10) NOT NULL;", ""},
      {"CREATE TYPE t AS (a INT);\nDROP TABLE t;", "DROP TABLE t"},
      {"CREATE PROCEDURE p() AS $$ BEGIN END; $$ LANGUAGE plpgsql;", "CREATE PROCEDURE p() AS $$ BEGIN END; $$ LANGUAGE plpgsql"},
      {"DROP TYPE IF EXISTS t;", "DROP TYPE IF EXISTS t"},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(vdk_guard_refused(c.output, guard_rules::type), c.refused);
  }
}

// A whole output: the routines' statements and the run's own around them.
TEST(Guard, WholeOutputAllowsTheRunsOwnStatementsToo) {
  const GuardCase cases[] = {
      {"SET client_encoding = 'UTF8';\r\nCREATE SCHEMA IF NOT EXISTS hr;\r\n"
       "DO $replace$ BEGIN DELETE FROM t; END $replace$;\r\n"
       "CALL pellador_drop_older_versions('FUNCTION', 'hr.f', '(INT)');\r\n"
       "CREATE OR REPLACE FUNCTION hr.f(a INT) RETURNS INT AS $$ BEGIN RETURN a; END; $$ LANGUAGE plpgsql;\r\n"
       "COMMENT ON FUNCTION hr.f(INT) IS 'Converted by Pellador';",
       ""},
      {"SET search_path = x;", "SET search_path = x"},
      {"CALL pellador_other('x');", "CALL pellador_other('x')"},
      {"CREATE SCHEMA hr;", "CREATE SCHEMA hr"},
      {"COMMENT ON TABLE t IS 'x';", "COMMENT ON TABLE t IS 'x'"},
      {"DELETE FROM t;", "DELETE FROM t"},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(vdk_guard_refused(c.output, guard_rules::output), c.refused);
  }
}

// The commented text is allowed whatever it held: no mark inside it ends the
// comment or opens another.
TEST(Guard, CommentedOutputIsAllowed) {
  const char* outputs[] = {
      "CALL p();",
      "x */ DELETE FROM t; /* y",
      "/* a */ DELETE FROM t;*/*",
      "DELETE FROM t; --*/\n/",
      "SELECT '$$'; $x$ DELETE",
      "a/",
  };
  for (const char* output : outputs) {
    SCOPED_TRACE(output);
    std::string commented = vdk_guard_comment_out(output, "Not converted");
    EXPECT_EQ(vdk_guard_refused(commented), "");
    EXPECT_EQ(commented.rfind("/* Not converted\n", 0), 0u);
  }
}

// Each "/*" and "*/" is split by a blank, and a last "/" or "*" kept off the close.
TEST(Guard, CommentedOutputText) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "/* N\n */\n"},
      {"SELECT 1;", "/* N\nSELECT 1; */\n"},
      {"/*/", "/* N\n/ * /  */\n"},
      {"a*/b/**/c", "/* N\na* /b/ ** /c */\n"},
      {"x*", "/* N\nx*  */\n"},
  };
  for (const auto& [text, commented] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(vdk_guard_comment_out(text, "N"), commented);
  }
}

}  // namespace
