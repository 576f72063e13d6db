// What the script tells of types: BIT columns and functions meet FALSE and
// TRUE and become integers in arithmetic, string columns and functions make
// "+" a concatenation, LIKE with a character class becomes SIMILAR TO, and
// a call of a script function fits its arguments to the parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "routine_convert.h"
#include "sqlparser/script_types.h"

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ScriptConverter;

namespace {

// The script's definitions, learnt before the routine is converted.
const char* const kScript[] = {
    "CREATE TABLE dbo.[Flags] (id INT, active BIT NOT NULL, name VARCHAR(10), n INT)",
    "CREATE FUNCTION dbo.label (@n INT) RETURNS CHAR(3) AS BEGIN RETURN 'abc' END",
    "CREATE FUNCTION [dbo].[IsOn] (@n INT) RETURNS BIT AS BEGIN RETURN 0 END",
    "CREATE TYPE dbo.flag_list AS TABLE (id INT, on_off BIT)",
    "CREATE TABLE dbo.Files (Id INT, Folder NVARCHAR(100), FileName NVARCHAR(100), Size VARCHAR(10))",
};

// Converts `body` as a procedure's statements after the script is learnt;
// the routine comes first, as it may in a script.
std::string ConvertBody(const std::string& body) {
  ScriptConverter c;
  std::string routine = "CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @s VARCHAR(20), @i INT\n" + body + "END";
  c.Learn(routine);
  for (const char* text : kScript) c.Learn(text);
  std::string out = c.Convert(routine);
  size_t begin = out.find("BEGIN\n");
  size_t end = out.rfind("END;");
  return begin == std::string::npos || end == std::string::npos ? out : out.substr(begin + 6, end - begin - 6);
}

void ExpectBodies(const Case* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(cases[i].input);
    EXPECT_EQ(ConvertBody(cases[i].input), cases[i].expected);
  }
}

TEST(ScriptTypes, NamesCompareAsSqlServerCompares) {
  ScriptTypes types;
  types.AddColumn("", "dbo.[T1]", "[Active]", ScriptTypes::KIND_BIT);
  EXPECT_EQ(types.ColumnKind("", "t1", "ACTIVE"), ScriptTypes::KIND_BIT);
  EXPECT_EQ(types.ColumnKind("", "[dbo].t1", "x.active"), ScriptTypes::KIND_BIT);
  EXPECT_EQ(types.ColumnKind("", "other.t1", "active"), ScriptTypes::KIND_UNKNOWN);
  // Temporary tables and table variables belong to their routine.
  types.AddColumn("dbo.P", "#t", "c", ScriptTypes::KIND_STRING);
  EXPECT_EQ(types.ColumnKind("p", "tempdb..#T", "c"), ScriptTypes::KIND_STRING);
  EXPECT_EQ(types.ColumnKind("q", "#t", "c"), ScriptTypes::KIND_UNKNOWN);
  EXPECT_EQ(types.ColumnKind("[dbo].[P]", "#t", "c"), ScriptTypes::KIND_STRING);  // back to the first routine
  // A table defined again starts afresh.
  types.StartTable("", "t1");
  EXPECT_EQ(types.ColumnKind("", "t1", "active"), ScriptTypes::KIND_UNKNOWN);
  EXPECT_EQ(ScriptTypes::KindOf("[nvarchar](10)"), ScriptTypes::KIND_STRING);
  EXPECT_EQ(ScriptTypes::KindOf("sysname"), ScriptTypes::KIND_STRING);
  EXPECT_EQ(ScriptTypes::KindOf("BIT"), ScriptTypes::KIND_BIT);
  EXPECT_EQ(ScriptTypes::KindOf("bigint"), ScriptTypes::KIND_BIGINT);
  EXPECT_EQ(ScriptTypes::KindOf("[int]"), ScriptTypes::KIND_INTEGER);
  EXPECT_EQ(ScriptTypes::KindOf("decimal(10, 2)"), ScriptTypes::KIND_EXACT);
  EXPECT_EQ(ScriptTypes::KindOf("[money]"), ScriptTypes::KIND_MONEY);
  EXPECT_EQ(ScriptTypes::KindOf("smallmoney"), ScriptTypes::KIND_MONEY);
  EXPECT_EQ(ScriptTypes::KindOf("real"), ScriptTypes::KIND_FLOAT);
  EXPECT_EQ(ScriptTypes::KindOf("datetime"), ScriptTypes::KIND_DATETIME);
  EXPECT_EQ(ScriptTypes::KindOf("[datetime2](3)"), ScriptTypes::KIND_DATETIME);
  EXPECT_EQ(ScriptTypes::KindOf("date"), ScriptTypes::KIND_DATE);
  EXPECT_EQ(ScriptTypes::KindOf("time(0)"), ScriptTypes::KIND_TIME);
  EXPECT_EQ(ScriptTypes::KindOf("uniqueidentifier"), ScriptTypes::KIND_OTHER);
}

// A routine of a schema other than dbo finds a table named without its
// schema in its own schema first, then dbo's; a qualified name and a
// temporary table are found as written.
TEST(ScriptTypes, RoutinesOfASchemaFindItsTablesFirst) {
  ScriptTypes types;
  types.AddColumn("", "[sales].[Orders]", "flag", ScriptTypes::KIND_BIT, 4);
  types.AddColumn("", "dbo.orders", "flag", ScriptTypes::KIND_INTEGER);
  types.AddColumn("", "dbo.customers", "name", ScriptTypes::KIND_STRING);
  types.AddColumn("", "[System.Activities.DurableInstancing].[RunnableInstancesTable]", "ready", ScriptTypes::KIND_BIT);
  types.AddColumn("sales.p", "#t", "c", ScriptTypes::KIND_DATE);
  const struct {
    const char* routine;
    const char* table;
    const char* column;
    ScriptTypes::Kind kind;
  } cases[] = {
      {"sales.p", "orders", "flag", ScriptTypes::KIND_BIT},
      {"[Sales].[p]", "[ORDERS]", "flag", ScriptTypes::KIND_BIT},
      {"dbo.p", "orders", "flag", ScriptTypes::KIND_INTEGER},
      {"p", "orders", "flag", ScriptTypes::KIND_INTEGER},
      {"hr.p", "orders", "flag", ScriptTypes::KIND_INTEGER},
      {"sales.p", "dbo.orders", "flag", ScriptTypes::KIND_INTEGER},
      {"sales.p", "customers", "name", ScriptTypes::KIND_STRING},
      {"sales.p", "#t", "c", ScriptTypes::KIND_DATE},
      {"[System.Activities.DurableInstancing].[DetectRunnableInstances]", "[RunnableInstancesTable]", "ready",
       ScriptTypes::KIND_BIT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.routine) + " " + c.table);
    EXPECT_EQ(types.ColumnKind(c.routine, c.table, c.column), c.kind);
  }
  EXPECT_EQ(types.ColumnLength("sales.p", "orders", "flag"), 4);
  EXPECT_EQ(types.ColumnLength("p", "orders", "flag"), -1);
}

// Keys of names of every length: letters are lowered and brackets and quotes
// dropped wherever they stand, also past the first sixteen bytes and in names
// longer than a short one.
TEST(ScriptTypes, KeysOfNamesOfAnyLength) {
  const std::string long_part(70, 'X');
  const struct {
    std::string name;
    std::string key;
  } cases[] = {
      {"", ""},
      {"A", "a"},
      {"dbo.", "dbo."},
      {"DBO.T", "t"},
      {"[dbo].[T]", "t"},
      {"tempdb..#T", "#t"},
      {"dbo.tempdb..#T", "#t"},
      {"@ZZ_az09#$", "@zz_az09#$"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ[]\"abc", "abcdefghijklmnopqrstuvwxyzabc"},
      {"ABCDEFGHIJKLMNOP[Q]", "abcdefghijklmnopq"},
      {"@\x40[\x5B\x5C\x60\x7B\xC3\x84\xFF", "@@\x5C\x60\x7B\xC3\x84\xFF"},
      {std::string("A\0B", 3), std::string("a\0b", 3)},
      {std::string(64, 'Q'), std::string(64, 'q')},
      {"[dbo]." + long_part, std::string(70, 'x')},
      {"\"" + long_part + "\"", std::string(70, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScriptTypes::Key(c.name), c.key);
    std::string appended = "k";
    ScriptTypes::AppendKey(appended, c.name);
    EXPECT_EQ(appended, "k" + c.key);
  }
}

// A column of the statement's tables is found by the last part of its name;
// a dot within brackets or quotes belongs to the part.
TEST(ScriptTypes, ScopeColumnsByTheirLastPart) {
  ScriptTypes types;
  types.AddColumn("", "t", "Name", ScriptTypes::KIND_STRING);
  types.AddColumn("", "t", "[a.b]", ScriptTypes::KIND_BIT);
  types.AddColumn("", "t", "nbme", ScriptTypes::KIND_INTEGER);
  types.AddColumn("", "t", std::string(70, 'c'), ScriptTypes::KIND_FLOAT);
  types.BeginStatement();
  types.UseTable("", "T");
  const struct {
    std::string column;
    ScriptTypes::Kind kind;
  } cases[] = {
      {"name", ScriptTypes::KIND_STRING},     {"NAME", ScriptTypes::KIND_STRING},
      {"x.t.NAME", ScriptTypes::KIND_STRING}, {"[x].[name]", ScriptTypes::KIND_STRING},
      {"[a.b]", ScriptTypes::KIND_BIT},       {"t.\"A.B\"", ScriptTypes::KIND_BIT},
      {"a.b", ScriptTypes::KIND_UNKNOWN},     {"nbme", ScriptTypes::KIND_INTEGER},
      {"name.", ScriptTypes::KIND_UNKNOWN},   {"", ScriptTypes::KIND_UNKNOWN},
      {"t." + std::string(70, 'C'), ScriptTypes::KIND_FLOAT},
      {std::string(69, 'c'), ScriptTypes::KIND_UNKNOWN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(types.ScopeColumnKind(c.column), c.kind);
    EXPECT_EQ(types.ColumnKind("", "t", c.column), c.kind);
    EXPECT_EQ(ScriptTypes::ColumnKind(types.Find("", "[T]"), c.column), c.kind);
  }
  EXPECT_EQ(types.Find("", "u"), nullptr);
  EXPECT_EQ(ScriptTypes::ColumnKind(nullptr, "name"), ScriptTypes::KIND_UNKNOWN);
}

TEST(ScriptTypes, ScopeColumnsOfTwoTablesThatDisagreeAreUnknown) {
  ScriptTypes types;
  types.AddColumn("", "a", "c", ScriptTypes::KIND_BIT);
  types.AddColumn("", "b", "c", ScriptTypes::KIND_OTHER);
  types.BeginStatement();
  types.UseTable("", "a");
  EXPECT_EQ(types.ScopeColumnKind("c"), ScriptTypes::KIND_BIT);
  types.UseTable("", "b");
  EXPECT_EQ(types.ScopeColumnKind("c"), ScriptTypes::KIND_UNKNOWN);
  types.BeginStatement();
  EXPECT_EQ(types.ScopeColumnKind("c"), ScriptTypes::KIND_UNKNOWN);
  // A text column's length holds where each table of the statement that
  // has the column gives it that length.
  types.AddColumn("", "s1", "t", ScriptTypes::KIND_STRING, 4);
  types.AddColumn("", "s2", "t", ScriptTypes::KIND_STRING, 4);
  types.AddColumn("", "s3", "t", ScriptTypes::KIND_STRING, 9);
  types.AddColumn("", "s4", "t", ScriptTypes::KIND_STRING);  // MAX
  EXPECT_EQ(types.ColumnLength("", "[S1]", "x.T"), 4);
  EXPECT_EQ(types.ColumnLength("", "s4", "t"), -1);
  EXPECT_EQ(types.ColumnLength("", "s1", "u"), -1);
  const struct {
    std::vector<const char*> tables;
    int length;
  } scopes[] = {{{"s1"}, 4}, {{"s1", "s2", "a"}, 4}, {{"s1", "s3"}, -1}, {{"s1", "s4"}, -1}, {{"s4"}, -1}, {{}, -1}};
  for (const auto& s : scopes) {
    types.BeginStatement();
    for (const char* table : s.tables) types.UseTable("", table);
    EXPECT_EQ(types.ScopeColumnLength("t"), s.length) << s.tables.size();
  }
  // A column given another type loses its length.
  types.AddColumn("", "s1", "t", ScriptTypes::KIND_INTEGER);
  EXPECT_EQ(types.ColumnLength("", "s1", "t"), -1);
}

TEST(ScriptTypes, ScopeTablesOutliveLaterDefinitions) {
  ScriptTypes types;
  types.AddColumn("p", "@t", "c", ScriptTypes::KIND_BIT);
  types.BeginStatement();
  types.UseTable("P", "[@T]");
  types.UseTable("p", "@t");  // the same table once
  // Many more tables make the map grow; a table defined again starts afresh.
  for (int i = 0; i < 200; ++i) types.AddColumn("", "t" + std::to_string(i), "c", ScriptTypes::KIND_OTHER);
  EXPECT_EQ(types.ScopeColumnKind("x.[C]"), ScriptTypes::KIND_BIT);
  types.StartTable("p", "@t");
  types.AddColumn("p", "@t", "c", ScriptTypes::KIND_STRING);
  EXPECT_EQ(types.ScopeColumnKind("c"), ScriptTypes::KIND_STRING);
  // So do the lengths of its text columns.
  types.AddColumn("p", "@t", "c", ScriptTypes::KIND_STRING, 3);
  types.BeginStatement();
  types.UseTable("p", "@t");
  types.StartTable("p", "@t");
  EXPECT_EQ(types.ScopeColumnLength("c"), -1);
  types.AddColumn("p", "@t", "c", ScriptTypes::KIND_STRING, 5);
  EXPECT_EQ(types.ScopeColumnLength("c"), 5);
}

// The copies share a table until one changes it: the change stays in that
// copy, where the statement's tables see it.
TEST(ScriptTypes, CopiesChangeTheirTablesApart) {
  ScriptTypes base;
  base.AddColumn("", "t", "c", ScriptTypes::KIND_BIT);
  base.AddColumn("", "t", "s", ScriptTypes::KIND_STRING, 3);
  ScriptTypes copy;
  copy.CopyFrom(base);
  copy.BeginStatement();
  copy.UseTable("", "t");
  copy.AddColumn("", "t", "c", ScriptTypes::KIND_INTEGER);
  copy.AddColumn("", "t", "s", ScriptTypes::KIND_STRING, 5);
  EXPECT_EQ(copy.ScopeColumnKind("c"), ScriptTypes::KIND_INTEGER);
  EXPECT_EQ(copy.ScopeColumnLength("s"), 5);
  EXPECT_EQ(base.ColumnKind("", "t", "c"), ScriptTypes::KIND_BIT);
  EXPECT_EQ(base.ColumnLength("", "t", "s"), 3);
  // Started again in the copy: emptied there alone.
  copy.StartTable("", "t");
  EXPECT_EQ(copy.ScopeColumnKind("c"), ScriptTypes::KIND_UNKNOWN);
  EXPECT_EQ(copy.ScopeColumnLength("s"), -1);
  EXPECT_EQ(base.ColumnKinds("", "t").size(), 2u);
  EXPECT_EQ(base.ColumnLength("", "t", "s"), 3);
  // A change to the base after the copy was made stays out of the copy.
  ScriptTypes later;
  later.CopyFrom(base);
  base.AddColumn("", "t", "d", ScriptTypes::KIND_BIT);
  base.StartTable("", "t");
  EXPECT_EQ(later.ColumnKinds("", "t").size(), 2u);
  EXPECT_EQ(later.ColumnLength("", "t", "s"), 3);
  EXPECT_EQ(later.ColumnKind("", "t", "d"), ScriptTypes::KIND_UNKNOWN);
}

// Texts read side by side: what a reading depended on is what it read before
// replacing it whole; its written tables and functions move to another copy
// and go back to the copy they came from.
TEST(ScriptTypes, ReadingsApartNoteWhatTheyDependedOn) {
  ScriptTypes base;
  base.AddColumn("", "kept", "c", ScriptTypes::KIND_BIT);
  base.AddColumn("", "grown", "c", ScriptTypes::KIND_BIT);
  base.AddFunction("f", ScriptTypes::KIND_STRING);
  ScriptTypes types;
  types.CopyFrom(base);
  types.Track(true);
  EXPECT_EQ(types.FunctionKind("g"), ScriptTypes::KIND_UNKNOWN);   // read, absent
  EXPECT_EQ(types.ColumnKind("", "kept", "c"), ScriptTypes::KIND_BIT);
  types.StartTable("", "new");                                       // replaced before any read
  types.AddColumn("", "new", "c", ScriptTypes::KIND_INTEGER);
  EXPECT_EQ(types.ColumnKind("", "new", "c"), ScriptTypes::KIND_INTEGER);
  types.AddColumn("", "grown", "d", ScriptTypes::KIND_STRING);       // keeps what was there
  types.AddFunction("f", ScriptTypes::KIND_STRING);                  // the same value again
  types.AddFunction("[dbo].h", ScriptTypes::KIND_BIT);
  types.AddColumn("", "new", "s", ScriptTypes::KIND_STRING, 3);  // a length goes along
  ScriptTypes::Changes changes = types.TakeChanges();
  auto sorted = [](std::vector<std::string> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
  };
  EXPECT_EQ(sorted(changes.touched_tables), (std::vector<std::string>{"grown", "kept"}));
  EXPECT_EQ(sorted(changes.touched_functions), (std::vector<std::string>{"g"}));
  EXPECT_EQ(changes.tables.size(), 2u);      // new, grown
  EXPECT_EQ(changes.functions.size(), 2u);   // f, h
  EXPECT_TRUE(types.ChangedFrom(base));

  // The reading holds wherever what it saw is unchanged: another text may
  // have written a key again with the same value, but not another value,
  // nor a key it saw absent.
  base.NoteSeen(changes);
  EXPECT_TRUE(base.Holds(changes));
  ScriptTypes later;
  later.CopyFrom(base);
  later.StartTable("", "kept");
  later.AddColumn("", "kept", "c", ScriptTypes::KIND_BIT);
  later.AddFunction("unread", ScriptTypes::KIND_BIT);
  EXPECT_TRUE(later.Holds(changes));
  later.AddColumn("", "grown", "x", ScriptTypes::KIND_BIT);
  EXPECT_FALSE(later.Holds(changes));
  later.CopyFrom(base);
  later.AddFunction("g", ScriptTypes::KIND_STRING);
  EXPECT_FALSE(later.Holds(changes));

  ScriptTypes other;
  other.CopyFrom(base);
  other.Apply(changes);
  EXPECT_EQ(other.ColumnKinds("", "grown"), (std::vector<ScriptTypes::Kind>{ScriptTypes::KIND_BIT, ScriptTypes::KIND_STRING}));
  EXPECT_EQ(other.ColumnKind("", "new", "c"), ScriptTypes::KIND_INTEGER);
  EXPECT_EQ(other.ColumnLength("", "new", "s"), 3);
  EXPECT_EQ(other.FunctionKind("h"), ScriptTypes::KIND_BIT);

  types.Revert(base);
  EXPECT_FALSE(types.ChangedFrom(base));
  EXPECT_EQ(types.ColumnKinds("", "grown"), (std::vector<ScriptTypes::Kind>{ScriptTypes::KIND_BIT}));
  EXPECT_TRUE(types.ColumnKinds("", "new").empty());
  EXPECT_EQ(types.ColumnLength("", "new", "s"), -1);
  EXPECT_EQ(types.FunctionKind("h"), ScriptTypes::KIND_UNKNOWN);
  EXPECT_EQ(types.FunctionKind("f"), ScriptTypes::KIND_STRING);
  // Only a value other than the copy's counts as a change.
  types.Track(true);
  types.StartTable("", "kept");
  types.AddColumn("", "kept", "c", ScriptTypes::KIND_BIT);
  EXPECT_FALSE(types.ChangedFrom(base));
  types.AddColumn("", "kept", "e", ScriptTypes::KIND_BIT);
  EXPECT_TRUE(types.ChangedFrom(base));
  // Noting the writes alone: what was read is not kept.
  types.Revert(base);
  types.Track(true, false);
  EXPECT_EQ(types.ColumnKind("", "grown", "c"), ScriptTypes::KIND_BIT);
  types.AddColumn("", "grown", "d", ScriptTypes::KIND_STRING);
  changes = types.TakeChanges();
  EXPECT_TRUE(changes.touched_tables.empty());
  ASSERT_EQ(changes.tables.size(), 1u);
  EXPECT_EQ(changes.tables[0].key, "grown");
}

TEST(ScriptTypes, BitColumnsOfTheScript) {
  const Case cases[] = {
      {"  UPDATE flags SET active = 1, n = 1 WHERE active = 0 AND n = 0\n",
       "  UPDATE flags SET active = TRUE, n = 1 WHERE active = FALSE AND n = 0;\n"},
      {"  UPDATE dbo.Flags SET active = '0' WHERE 1 <> [active]\n",
       "  UPDATE Flags SET active = FALSE WHERE TRUE <> active;\n"},
      {"  INSERT INTO flags (n, active) VALUES (1, 1), (0, 0)\n",
       "  INSERT INTO flags (n, active) VALUES (1, TRUE), (0, FALSE);\n"},
      {"  INSERT INTO flags VALUES (1, 0, 'a', 1)\n", "  INSERT INTO flags VALUES (1, FALSE, 'a', 1);\n"},
      {"  INSERT INTO flags (active, n) SELECT 1, 1\n", "  INSERT INTO flags (active, n) SELECT TRUE, 1;\n"},
      {"  DELETE FROM flags WHERE active = 1\n", "  DELETE FROM flags WHERE active = TRUE;\n"},
      {"  IF EXISTS (SELECT 1 FROM flags f WHERE f.active = 1) RETURN\n",
       "  IF EXISTS (SELECT 1 FROM flags f WHERE f.active = TRUE) THEN RETURN;\n  END IF;\n"},
      // Arithmetic takes an integer; a CAST already gives one.
      {"  DELETE FROM flags WHERE active + 0 = 1\n", "  DELETE FROM flags WHERE CAST(active AS INT) + 0 = 1;\n"},
      {"  SET @i = 1 - dbo.IsOn(2)\n", "  v_i := 1 - CAST(IsOn(2) AS INT);\n"},
      {"  SELECT @i = SUM(CAST(active AS INT)) FROM flags\n", "  SELECT SUM(CAST(trunc_for_int(active) AS INT)) INTO v_i FROM flags;\n"},
      // ISNULL of a BIT column, a select list's too, takes FALSE and TRUE;
      // "~" is NOT; a CASE or an IIF set into one is tested against 0.
      {"  UPDATE flags SET active = ~active WHERE ISNULL(active, 0) = 0\n",
       "  UPDATE flags SET active = NOT active WHERE COALESCE(active, FALSE) = 0;\n"},
      {"  UPDATE flags SET active = IIF(n > 0, 1, 0), n = CASE WHEN n > 0 THEN 1 ELSE 0 END\n",
       "  UPDATE flags SET active = (CASE WHEN n > 0 THEN 1 ELSE 0 END) <> 0, n = CASE WHEN n > 0 THEN 1 ELSE 0 END;\n"},
      {"  SELECT ISNULL(f.active, 1), COALESCE(n, 1) FROM flags f\n",
       "  OPEN cur FOR SELECT COALESCE(f.active, TRUE), COALESCE(n, 1) FROM flags f;\n"},
      // A table the script does not define, and a column of another type, stay.
      {"  UPDATE other SET active = 1 WHERE active = 0\n", "  UPDATE other SET active = 1 WHERE active = 0;\n"},
      {"  UPDATE flags SET n = 1 WHERE id = 0\n", "  UPDATE flags SET n = 1 WHERE id = 0;\n"},
  };
  ExpectBodies(cases, std::size(cases));
}

// ISNULL has its first argument's type: a column's INT or VARCHAR(n) cuts
// the default, from the statement's tables or those its FROM names ahead.
TEST(ScriptTypes, IsnullTakesTheColumnsType) {
  const Case cases[] = {
      {"  UPDATE flags SET n = ISNULL(n, 2.5), name = ISNULL(name, 'a long default')\n",
       "  UPDATE flags SET n = COALESCE(n, CAST(TRUNC(2.5) AS INT)), name = COALESCE(name, CAST('a long default' AS "
       "VARCHAR(10)));\n"},
      {"  SELECT ISNULL(f.name, 'a long default'), ISNULL(n, '') FROM dbo.flags f\n",
       "  OPEN cur FOR SELECT COALESCE(f.name, CAST('a long default' AS VARCHAR(10))), COALESCE(n, 0) FROM flags f;\n"},
      // A default known to fit, and a table the script does not define, stay.
      {"  DELETE FROM flags WHERE ISNULL(name, 'abc') = 'abc'\n", "  DELETE FROM flags WHERE COALESCE(name, 'abc') = 'abc';\n"},
      {"  DELETE FROM other WHERE ISNULL(name, 'a long default') = 'x' AND ISNULL(n, 2.5) = 2\n",
       "  DELETE FROM other WHERE COALESCE(name, 'a long default') = 'x' AND COALESCE(n, 2.5) = 2;\n"},
  };
  ExpectBodies(cases, std::size(cases));
}

TEST(ScriptTypes, TemporaryTablesAndTableVariablesOfTheRoutine) {
  const Case cases[] = {
      {"  CREATE TABLE #t (on_off BIT)\n  INSERT INTO #t VALUES (1)\n",
       "  DROP TABLE IF EXISTS t;\n  CREATE TEMPORARY TABLE t (on_off BOOLEAN);\n  INSERT INTO t VALUES (TRUE);\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::string out = ConvertBody(c.input);
    EXPECT_NE(out.find("VALUES (TRUE)"), std::string::npos) << out;
  }
  std::string out = ConvertBody("  DECLARE @v TABLE (k INT, on_off BIT)\n  UPDATE @v SET on_off = 0 WHERE on_off = 1\n");
  EXPECT_NE(out.find("SET on_off = FALSE WHERE on_off = TRUE"), std::string::npos) << out;
  // Another routine's temporary table of the same name is not this one's.
  ScriptConverter c;
  c.Learn("CREATE PROCEDURE a AS BEGIN CREATE TABLE #t (on_off BIT) END");
  out = c.Convert("CREATE PROCEDURE b AS BEGIN UPDATE #t SET on_off = 1 END");
  EXPECT_NE(out.find("on_off = 1"), std::string::npos) << out;
}

TEST(ScriptTypes, PlusBetweenStringsOfTheScript) {
  const Case cases[] = {
      {"  SET @s = @s + dbo.label(@i)\n", "  v_s := CAST(v_s || label(v_i) AS VARCHAR(20));\n"},
      {"  SET @s = dbo.label(1) + dbo.label(2) + @s\n", "  v_s := CAST(label(1) || label(2) || v_s AS VARCHAR(20));\n"},
      {"  UPDATE flags SET name = name + @s WHERE id = 1\n", "  UPDATE flags SET name = name || v_s WHERE id = 1;\n"},
      // Numbers keep "+".
      {"  SET @i = @i + dbo.IsOn(1) + 0\n", "  v_i := v_i + CAST(IsOn(1) AS INT) + 0;\n"},
      {"  UPDATE flags SET n = n + @i\n", "  UPDATE flags SET n = n + v_i;\n"},
      // A function the script does not define is not known to give a string.
      {"  SET @s = @s + dbo.other(1)\n", "  v_s := CAST(v_s + other(1) AS VARCHAR(20));\n"},
  };
  ExpectBodies(cases, std::size(cases));
}

// Text columns of a select list, typed by the FROM after them: "+" joins
// them, a CASE item before the FROM aside; number columns add.
TEST(ScriptTypes, PlusBetweenColumnsOfASelectList) {
  const Case cases[] = {
      {"  SELECT Folder + FileName AS Path FROM dbo.Files\n",
       "  OPEN cur FOR SELECT Folder || FileName AS Path FROM Files;\n"},
      {"  SELECT Folder + FileName, CASE WHEN Id = 1 THEN 'a' ELSE 'b' END FROM dbo.Files\n",
       "  OPEN cur FOR SELECT Folder || FileName, CASE WHEN Id = 1 THEN 'a' ELSE 'b' END FROM Files;\n"},
      {"  SELECT COALESCE(Folder, Size) + FileName FROM dbo.Files\n",
       "  OPEN cur FOR SELECT COALESCE(Folder, Size) || FileName FROM Files;\n"},
      {"  SELECT Id + Id, Id + n FROM dbo.Files, dbo.flags\n", "  OPEN cur FOR SELECT Id + Id, Id + n FROM Files, flags;\n"},
      {"  SELECT Folder + other FROM dbo.Files\n", "  OPEN cur FOR SELECT Folder + other FROM Files;\n"},
  };
  ExpectBodies(cases, std::size(cases));
}

// Text into a number column takes the column's type, as T-SQL converts it.
TEST(ScriptTypes, TextIntoNumberColumns) {
  const Case cases[] = {
      {"  INSERT INTO flags (id, name, n) SELECT Size, Size, Id FROM dbo.Files\n",
       "  INSERT INTO flags (id, name, n) SELECT CAST(Size AS INT), Size, Id FROM Files;\n"},
      {"  UPDATE flags SET n = @s, name = @s WHERE id = 1\n", "  UPDATE flags SET n = CAST(v_s AS INT), name = v_s WHERE id = 1;\n"},
      {"  UPDATE flags SET n = @i\n", "  UPDATE flags SET n = v_i;\n"},
      {"  DELETE FROM flags WHERE n LIKE '1%' OR name LIKE '1%'\n",
       "  DELETE FROM flags WHERE CAST(n AS text) LIKE '1%' OR name LIKE '1%';\n"},
  };
  ExpectBodies(cases, std::size(cases));
}

// A value known to be a fraction that INSERT ... SELECT gives an integer
// column is cut toward zero; a DISTINCT list and a value of unknown type stay.
TEST(ScriptTypes, FractionsIntoIntegerColumnsOfAnInsertSelect) {
  const Case cases[] = {
      {"  INSERT INTO flags (id, n) SELECT Id * 1.5, Id FROM dbo.Files\n",
       "  INSERT INTO flags (id, n) SELECT TRUNC(Id * 1.5), Id FROM Files;\n"},
      {"  INSERT INTO flags (id, n) SELECT DISTINCT Id * 1.5, Id FROM dbo.Files ORDER BY Id * 1.5\n",
       "  INSERT INTO flags (id, n) SELECT DISTINCT Id * 1.5, Id FROM Files ORDER BY Id * 1.5 NULLS FIRST;\n"},
      {"  INSERT INTO flags (id, name, n) SELECT other, 2.5, 3 FROM elsewhere\n",
       "  INSERT INTO flags (id, name, n) SELECT other, 2.5, 3 FROM elsewhere;\n"},
  };
  ExpectBodies(cases, std::size(cases));
}

TEST(ScriptTypes, WithoutLearningARoutineDefinedLaterIsUnknown) {
  ScriptConverter c;
  std::string routine = "CREATE PROCEDURE p AS BEGIN DECLARE @s VARCHAR(9) SET @s = @s + dbo.label(1) END";
  EXPECT_NE(c.Convert(routine).find("v_s + label(1)"), std::string::npos);
  c.Convert(kScript[1]);
  EXPECT_NE(c.Convert(routine).find("v_s || label(1)"), std::string::npos);
  // A text that fails to convert teaches nothing and throws nothing.
  ScriptConverter failing;
  std::string deep = "CREATE PROCEDURE q AS BEGIN SET @s = " + std::string(5000, '(') + "1" + std::string(5000, ')') + " END";
  failing.Learn(deep);
}

TEST(ScriptTypes, LikeWithACharacterClass) {
  const char* head = "CREATE PROCEDURE p @n VARCHAR(9) AS\nBEGIN\n  DELETE FROM t WHERE ";
  const char* out_head =
      "CREATE OR REPLACE PROCEDURE p ( vn VARCHAR(9)) AS $$\nBEGIN\n  vn := CAST(vn AS VARCHAR(9));\n  DELETE FROM t WHERE ";
  const Case cases[] = {
      {"c LIKE '[A-Z]%'", "c SIMILAR TO '[A-Z]%'"},
      {"c NOT LIKE '%[^0-9]%'", "c NOT SIMILAR TO '%[^0-9]%'"},
      {"c LIKE N'[abc]_'", "c SIMILAR TO '[abc]_'"},
      // SIMILAR TO's own operators outside a class stand for themselves.
      {"c LIKE '[a-c](x)|y*+?{2}^%'", "c SIMILAR TO '[a-c]\\(x\\)\\|y\\*\\+\\?\\{2\\}\\^%'"},
      // A backslash is no escape in T-SQL: doubled, in a class too.
      {"c LIKE '[\\]a\\%'", "c SIMILAR TO '[\\\\]a\\\\%'"},
      {"c LIKE '[(|]%'", "c SIMILAR TO '[(|]%'"},
      // "[[]" is a literal "[": escaped inside the class, with ESCAPE too.
      {"c LIKE '[[]%'", "c SIMILAR TO '[\\[]%'"},
      {"c LIKE '%[[]x]'", "c SIMILAR TO '%[\\[]x]'"},
      {"c LIKE '[a]x[b'", "c SIMILAR TO '[a]x\\[b'"},
      {"c LIKE '[[]!%' ESCAPE '!'", "c SIMILAR TO '[![]!%' ESCAPE '!'"},
      // With ESCAPE the same character escapes the operators.
      {"c LIKE '[a-c]!%(' ESCAPE '!'", "c SIMILAR TO '[a-c]!%!(' ESCAPE '!'"},
      {"c LIKE '[A-Z]+%'", "c SIMILAR TO '[A-Z]\\+%'"},
      // A literal without a class, or with an escape not known: LIKE, with
      // no escape character where a backslash may come.
      {"c LIKE 'a(b%'", "c LIKE 'a(b%'"},
      {"c LIKE 'a(b\\%'", "c LIKE 'a(b\\%' ESCAPE ''"},
      {"c LIKE '[a]%' ESCAPE @n", "c LIKE '[a]%' ESCAPE vn"},
      // A pattern built when the routine runs: its classes are read then.
      {"c LIKE @n", "c SIMILAR TO like_pattern(vn)"},
      {"c LIKE '[a' + @n", "c SIMILAR TO like_pattern('[a' || vn)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertRoutine(std::string(head) + c.input + "\nEND"),
              std::string(out_head) + c.expected + ";\nEND;\n$$ LANGUAGE plpgsql;");
  }
  // A CHECK constraint is a condition too.
  std::string table = ConvertRoutine("CREATE TABLE codes (code CHAR(3) CHECK (code LIKE '[A-Z][A-Z][0-9]'))");
  EXPECT_NE(table.find("code SIMILAR TO '[A-Z][A-Z][0-9]'"), std::string::npos) << table;
}

}  // namespace

// An inline table function's columns travel with the readings as the other
// knowledge does: written, read absent, moved and given back.
TEST(ScriptTypes, TableFunctionColumnsMoveWithTheReadings) {
  const ScriptTypes::TableFunctionColumns columns{{"a", "INT"}, {"b", "VARCHAR(10)"}};
  ScriptTypes base;
  ScriptTypes types;
  types.CopyFrom(base);
  types.Track(true);
  EXPECT_EQ(types.FindTableFunction("g"), nullptr);  // read, absent
  types.AddTableFunction("[dbo].[F]", columns);
  ASSERT_NE(types.FindTableFunction("f"), nullptr);
  EXPECT_EQ(*types.FindTableFunction("dbo.f"), columns);
  EXPECT_TRUE(types.ChangedFrom(base));
  ScriptTypes::Changes changes = types.TakeChanges();
  base.NoteSeen(changes);
  EXPECT_TRUE(base.Holds(changes));

  ScriptTypes other;
  other.CopyFrom(base);
  other.Apply(changes);
  ASSERT_NE(other.FindTableFunction("F"), nullptr);
  EXPECT_EQ(*other.FindTableFunction("F"), columns);
  other.AddTableFunction("g", {});  // a function the reading saw absent
  EXPECT_FALSE(other.Holds(changes));

  types.Revert(base);
  EXPECT_EQ(types.FindTableFunction("f"), nullptr);
  EXPECT_FALSE(types.ChangedFrom(base));
}

namespace {

// Functions of the script whose parameters a call's arguments are fitted to.
const char* const kCallees[] = {
    "CREATE FUNCTION dbo.on_day (@d DATE, @n INT) RETURNS INT AS BEGIN RETURN 0 END",
    "CREATE FUNCTION dbo.shown (@s VARCHAR(10), @x NUMERIC(5,2), @b BIT, @t TINYINT) RETURNS INT AS BEGIN RETURN 0 END",
    "CREATE FUNCTION dbo.rows_of (@d DATE) RETURNS @t TABLE (d DATE) AS BEGIN RETURN END",
    "CREATE FUNCTION dbo.at_time (@t DATETIME, @o DATETIMEOFFSET) RETURNS INT AS BEGIN RETURN 0 END",
};

// Converts `body` as a procedure's statements, with variables of many types,
// after the callees are learnt.
std::string ConvertCalls(const std::string& body) {
  ScriptConverter c;
  std::string routine =
      "CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @i INT, @big BIGINT, @dec DECIMAL(5,2), @f FLOAT, @s VARCHAR(9), "
      "@dt DATETIME, @dt2 DATETIME2, @d DATE, @on BIT\n" + body + "END";
  c.Learn(routine);
  for (const char* text : kCallees) c.Learn(text);
  std::string out = c.Convert(routine);
  size_t begin = out.find("BEGIN\n");
  size_t end = out.rfind("END;");
  return begin == std::string::npos || end == std::string::npos ? out : out.substr(begin + 6, end - begin - 6);
}

}  // namespace

// A call's argument of another type than its parameter, which PostgreSQL
// does not convert on its own, is converted as SQL Server converts it.
TEST(ScriptTypes, CallArgumentsFitTheParameters) {
  const Case cases[] = {
      {"  SET @i = dbo.on_day(@dt, @big)\n", "  v_i := on_day(CAST(v_dt AS DATE), CAST(v_big AS INT));\n"},
      {"  SET @i = dbo.on_day(GETDATE(), @dec)\n", "  clock_now := clock_timestamp();\n  v_i := on_day(CAST(clock_now AS DATE), CAST(TRUNC(v_dec) AS INT));\n"},
      {"  SET @i = dbo.on_day(@dt2, @s)\n", "  v_i := on_day(CAST(v_dt2 AS DATE), CAST(v_s AS INT));\n"},
      {"  SET @i = dbo.on_day(SYSDATETIME(), -2.5)\n", "  clock_now := clock_timestamp();\n  v_i := on_day(CAST(CAST(clock_now AS TIMESTAMP) AS DATE), CAST(TRUNC(-2.5) AS INT));\n"},
      {"  SET @i = dbo.shown(@i, @f, @i, @i)\n",
       "  v_i := shown(CAST(v_i AS VARCHAR), CAST(v_f AS NUMERIC(5,2)), (v_i <> 0), CAST(v_i AS SMALLINT));\n"},
      {"  SET @i = dbo.shown(@dec, @s, @big, 300)\n",
       "  v_i := shown(CAST(v_dec AS VARCHAR), CAST(v_s AS NUMERIC(5,2)), (v_big <> 0), CAST(300 AS SMALLINT));\n"},
      // GETDATE() is clock_now, a timestamptz, which reaches a timestamptz alone.
      {"  SET @i = dbo.at_time(GETDATE(), GETDATE())\n", "  clock_now := clock_timestamp();\n  v_i := at_time(CAST(clock_now AS TIMESTAMP), clock_now);\n"},
      {"  SET @i = dbo.at_time(@d, @dt)\n", "  v_i := at_time(v_d, v_dt);\n"},
      {"  SET @i = dbo.at_time(@s, @s)\n", "  v_i := at_time(CAST(v_s AS TIMESTAMP), CAST(v_s AS TIMESTAMPTZ));\n"},
      {"  SELECT @i = COUNT(*) FROM dbo.rows_of(@dt)\n", "  SELECT COUNT(*) INTO v_i FROM rows_of(CAST(v_dt AS DATE));\n"},
      // What PostgreSQL converts on its own, a quoted string and NULL stay.
      {"  SET @i = dbo.on_day(@d, @i)\n", "  v_i := on_day(v_d, v_i);\n"},
      {"  SET @i = dbo.on_day('2024-01-31 23:59', NULL)\n", "  v_i := on_day('2024-01-31 23:59', NULL);\n"},
      // PostgreSQL reads 1 as an int, which reaches no smallint on its own.
      {"  SET @i = dbo.shown(@s, @i, @on, 1)\n", "  v_i := shown(v_s, v_i, v_on, CAST(1 AS SMALLINT));\n"},
      // A FLOAT is written as PostgreSQL's text; an expression's type is not known.
      {"  SET @i = dbo.shown(@f, 1, 1, 1)\n", "  v_i := shown(CAST(v_f AS VARCHAR), 1, (1 <> 0), CAST(1 AS SMALLINT));\n"},
      {"  SET @i = dbo.on_day(@d, @i + @dec)\n", "  v_i := on_day(v_d, v_i + v_dec);\n"},
      // A function the script does not define keeps its arguments.
      {"  SET @i = dbo.other(@dt, @dec)\n", "  v_i := trunc_for_int(other(v_dt, v_dec));\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertCalls(c.input), c.expected);
  }
}

// A function the routine calls may come later in the script: its parameters
// are known once it is read, and move with the readings of texts read apart.
TEST(ScriptTypes, FunctionParametersMoveWithTheReadings) {
  ScriptConverter c;
  std::string routine = "CREATE PROCEDURE p @dt DATETIME AS BEGIN SELECT dbo.on_day(@dt, 1) END";
  EXPECT_NE(c.Convert(routine).find("on_day(vdt, 1)"), std::string::npos) << c.Convert(routine);
  c.Convert(kCallees[0]);
  EXPECT_NE(c.Convert(routine).find("on_day(CAST(vdt AS DATE), 1)"), std::string::npos) << c.Convert(routine);

  const ScriptTypes::FunctionParameters parameters{{"DATE", "vday"}, {"INT", "vn"}};
  ScriptTypes base;
  ScriptTypes types;
  types.CopyFrom(base);
  types.Track(true);
  EXPECT_EQ(types.FindFunctionParameters("g"), nullptr);  // read, absent
  types.AddFunctionParameters("[dbo].[F]", parameters);
  ASSERT_NE(types.FindFunctionParameters("dbo.f"), nullptr);
  EXPECT_EQ(*types.FindFunctionParameters("f"), parameters);
  EXPECT_TRUE(types.ChangedFrom(base));
  ScriptTypes::Changes changes = types.TakeChanges();
  base.NoteSeen(changes);
  EXPECT_TRUE(base.Holds(changes));

  ScriptTypes other;
  other.CopyFrom(base);
  other.Apply(changes);
  ASSERT_NE(other.FindFunctionParameters("F"), nullptr);
  EXPECT_EQ(*other.FindFunctionParameters("F"), parameters);
  other.AddFunctionParameters("g", {{"INT", "va"}});  // a function the reading saw absent
  EXPECT_FALSE(other.Holds(changes));

  types.Revert(base);
  EXPECT_EQ(types.FindFunctionParameters("f"), nullptr);
  EXPECT_FALSE(types.ChangedFrom(base));
}
