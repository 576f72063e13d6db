// Calls between procedures of one script: the return status, result sets
// passed on to the caller, and OUTPUT arguments through variables of the
// parameter's type.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TK/tk_test_support.h"
#include "routine_convert.h"
#include "sqlparser/script_procedures.h"

using testing_sqlparser::ScriptConverter;

namespace {

TEST(ScriptProcedures, NamesCompareAsSqlServerTakesThem) {
  ScriptProcedures procedures;
  ScriptProcedure p;
  p.own_result_sets = 2;
  procedures.Record("dbo.Report", p);
  for (const char* name : {"report", "[dbo].[REPORT]", "Dbo.report", "\"dbo\".\"Report\"", "[Report]"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(procedures.Find(name), nullptr);
    EXPECT_EQ(procedures.Find(name)->own_result_sets, 2);
  }
  EXPECT_EQ(procedures.Find("sales.report"), nullptr);
  EXPECT_EQ(procedures.Find("reports"), nullptr);
}

// Keys: letters lowered, beyond ASCII too, brackets and quotes dropped
// wherever they stand, a leading dbo. left out (tempdb.. is no schema of a
// procedure). Bytes that are no UTF-8 character stay as they are.
TEST(ScriptProcedures, Keys) {
  const struct {
    std::string name;
    std::string key;
  } cases[] = {
      {"", ""},
      {"dbo.", "dbo."},
      {"[DBO].[Sp_Who]", "sp_who"},
      {"master.dbo.SP_WHO", "master.dbo.sp_who"},
      {"tempdb..#P", "tempdb..#p"},
      {"\"a\"\"b\"[c]]", "abc"},
      {"@Z\x5B\xC3\x84", "@z\xC3\xA4"},
      {"[DBO].[\xC3\x9C" "berweisung]", "\xC3\xBC" "berweisung"},  // Überweisung
      {"dbo.\xD0\x9E\xD0\xA2\xD0\xA7\xD0\x81\xD0\xA2", "\xD0\xBE\xD1\x82\xD1\x87\xD1\x91\xD1\x82"},  // ОТЧЁТ
      {"\xE2\x84\xAA", "k"},                        // the Kelvin sign
      {"\xC3\x9F\xE1\xBA\x9E", "\xC3\x9F\xC3\x9F"},  // ß and capital ß
      {"A\xC3\x28\xFF\xC0\xAF\xED\xA0\x80\xE2\x84", "a\xC3\x28\xFF\xC0\xAF\xED\xA0\x80\xE2\x84"},  // no UTF-8
      {std::string("A\0B", 3), std::string("a\0b", 3)},
      {"[dbo]." + std::string(40, 'N'), std::string(40, 'n')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScriptProcedures::Key(c.name), c.key);
  }
}

// A procedure of a call graph: its own result sets, its callees and the
// #tables it creates.
struct Edge {
  const char* name;
  int own;
  std::vector<std::string> callees;
  std::vector<std::string> temp_tables = {};
};

// The procedures recorded in their order.
ScriptProcedures Recorded(const std::vector<Edge>& edges) {
  ScriptProcedures procedures;
  for (const Edge& e : edges) {
    ScriptProcedure p;
    p.own_result_sets = e.own;
    p.temp_tables = e.temp_tables;
    for (const std::string& callee : e.callees) p.callees.push_back(ScriptProcedures::Key(callee));
    procedures.Record(e.name, p);
  }
  return procedures;
}

// An EXEC through the database's name calls the procedure the output names
// without it; a dot inside brackets or quotes parts nothing, and a server's
// four-part name stays another's.
TEST(ScriptProcedures, CalledKeysLeaveTheDatabaseOut) {
  const struct {
    const char* name;
    const char* key;
  } cases[] = {
      {"Shop.dbo.GetParts", "getparts"},     {"Shop..GetParts", "getparts"},
      {"[Shop DB].[sales].[P]", "sales.p"},  {"[a.b].dbo.p", "p"},
      {"\"x.y\"..p", "p"},                   {"dbo.p", "p"},
      {"p", "p"},                            {"srv.Shop.dbo.p", "srv.shop.dbo.p"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScriptProcedures::CalledKey(c.name), c.key);
  }
}

TEST(ScriptProcedures, ResultSetsCountThoseOfCalleesOnceAllAreKnown) {
  struct Case {
    const char* note;
    std::vector<Edge> procedures;  // recorded in this order
    const char* asked;
    int expected;
  };
  const Case cases[] = {
      {"caller recorded before its callee", {{"outer", 1, {"inner"}}, {"inner", 2, {}}}, "outer", 3},
      {"chain of calls", {{"a", 0, {"b"}}, {"b", 1, {"c"}}, {"c", 1, {}}}, "a", 2},
      {"unknown callee counts nothing", {{"a", 1, {"nowhere"}}}, "a", 1},
      {"a procedure calling itself passes nothing on", {{"self", 1, {"self"}}}, "self", 1},
      {"a cycle passes nothing on", {{"a", 1, {"b"}}, {"b", 1, {"a"}}}, "a", 1},
      {"a callee twice passes both on", {{"a", 0, {"b", "b"}}, {"b", 1, {}}}, "a", 2},
      {"unknown procedure", {}, "a", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(Recorded(c.procedures).ResultSets(c.asked), c.expected);
  }
}

// A #table's call nests inside a call of a procedure that creates one of its
// name and reaches it, itself included when it leads back to itself.
TEST(ScriptProcedures, CallsNestInCreatorsOfTheirTables) {
  struct Case {
    const char* note;
    std::vector<Edge> procedures;
    const char* asked;
    bool expected;
  };
  const Case cases[] = {
      {"a creator calls it", {{"outer", 0, {"inner"}, {"\"#t\""}}, {"inner", 0, {}, {"\"#t\""}}}, "inner", true},
      {"through another procedure", {{"a", 0, {"b"}, {"\"#t\""}}, {"b", 0, {"c"}}, {"c", 0, {}, {"\"#t\""}}}, "c", true},
      {"its caller creates another table", {{"outer", 0, {"inner"}, {"\"#u\""}}, {"inner", 0, {}, {"\"#t\""}}}, "inner", false},
      {"it calls the creator", {{"outer", 0, {}, {"\"#t\""}}, {"inner", 0, {"outer"}, {"\"#t\""}}}, "inner", false},
      {"it calls itself", {{"self", 0, {"self"}, {"\"#t\""}}}, "self", true},
      {"it calls no one", {{"alone", 0, {}, {"\"#t\""}}}, "alone", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(Recorded(c.procedures).NestsInCreator(c.asked, "\"#t\""), c.expected);
  }
  // A procedure some procedure calls: any procedure's tables may change the
  // answer, and a reading apart depends on all. The count of its callers
  // follows each change of a record.
  ScriptProcedures base;
  base.Record("a", ScriptProcedure{});
  ScriptProcedure caller;
  caller.callees = {"a"};
  base.Record("b", caller);
  base.Record("c", ScriptProcedure{});
  ScriptProcedures procedures;
  procedures.CopyFrom(base);
  procedures.Track(true);
  EXPECT_FALSE(procedures.NestsInCreator("a", "\"#t\""));
  std::vector<std::string> touched = procedures.TakeChanges().touched;
  std::sort(touched.begin(), touched.end());
  EXPECT_EQ(touched, (std::vector<std::string>{"a", "b", "c"}));
  ScriptProcedure creator = caller;
  creator.temp_tables = {"\"#t\""};
  procedures.Record("c", creator);
  EXPECT_TRUE(procedures.NestsInCreator("a", "\"#t\""));
  procedures.Revert(base);
  procedures.Record("b", ScriptProcedure{});
  procedures.Record("c", creator);
  EXPECT_TRUE(procedures.NestsInCreator("a", "\"#t\""));
  ScriptProcedures::Changes changes = procedures.TakeChanges();
  procedures.Revert(base);
  procedures.Record("b", ScriptProcedure{});
  EXPECT_FALSE(procedures.NestsInCreator("a", "\"#t\""));
  procedures.Apply(changes);
  EXPECT_TRUE(procedures.NestsInCreator("a", "\"#t\""));
}

// A chain of calls deeper than 64 is taken as a cycle, however long it is:
// it reaches every procedure, and passes no result set on.
TEST(ScriptProcedures, ChainsDeeperThanTheLimitAreTakenAsCycles) {
  for (int length : {10, 65, 66, 67, 3000}) {
    SCOPED_TRACE(length);
    ScriptProcedures procedures;
    // p0 calls p1, ..., the last one returns a result set.
    for (int i = 0; i < length; ++i) {
      ScriptProcedure p;
      if (i + 1 < length) p.callees = {"p" + std::to_string(i + 1)};
      else p.own_result_sets = 1;
      procedures.Record("p" + std::to_string(i), p);
    }
    // From p0, p65 is 65 calls down.
    EXPECT_EQ(procedures.Reaches("p0", "elsewhere"), length > 65);
    EXPECT_TRUE(procedures.Reaches("p0", "p" + std::to_string(std::min(length - 1, 65))));
    EXPECT_EQ(procedures.ResultSets("p0"), length <= 65 ? 1 : 0);
  }
}

// Texts converted in order by one parser; the last one's output must hold
// each expected line.
struct CallCase {
  std::vector<std::string> before;
  std::string input;
  std::vector<std::string> expected;
};

void ExpectCallForms(const std::vector<CallCase>& cases) {
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.input);
    ScriptConverter converter;
    for (const std::string& text : c.before) converter.Convert(text);
    std::string out = converter.Convert(c.input);
    for (const std::string& line : c.expected) EXPECT_NE(out.find(line), std::string::npos) << line << "\nin:\n" << out;
  }
}

const char* const kCheck = "CREATE PROCEDURE chk @a INT AS\nBEGIN\n  IF @a < 0 RETURN -1\n  SELECT @a = 1\nEND";
const char* const kPlain = "CREATE PROCEDURE plain @a INT AS\nBEGIN\n  SELECT @a = 1\nEND";

// Texts read side by side: every procedure a look-up or a count of result
// sets went through is one the reading depended on, unless the reading
// recorded it first.
TEST(ScriptProcedures, ReadingsApartNoteWhatTheyDependedOn) {
  ScriptProcedures base;
  ScriptProcedure callee;
  callee.own_result_sets = 1;
  base.Record("callee", callee);
  ScriptProcedure caller;
  caller.callees = {"callee", "missing"};
  base.Record("caller", caller);
  ScriptProcedures procedures;
  procedures.CopyFrom(base);
  procedures.Track(true);
  EXPECT_EQ(procedures.ResultSets("dbo.caller"), 1);
  EXPECT_FALSE(procedures.Reaches("callee", "caller"));
  ScriptProcedure own;
  own.returns_status = true;
  procedures.Record("own", own);
  EXPECT_NE(procedures.Find("[own]"), nullptr);
  EXPECT_EQ(procedures.Find("other"), nullptr);
  ScriptProcedures::Changes changes = procedures.TakeChanges();
  std::sort(changes.touched.begin(), changes.touched.end());
  EXPECT_EQ(changes.touched, (std::vector<std::string>{"callee", "caller", "missing", "other"}));
  ASSERT_EQ(changes.procedures.size(), 1u);
  EXPECT_EQ(changes.procedures[0].key, "own");
  EXPECT_TRUE(procedures.ChangedFrom(base));

  // The reading holds wherever what it saw is unchanged: a record written
  // again the same, or one it never saw, changes nothing; another callee
  // record, or a procedure it saw missing, does.
  base.NoteSeen(changes);
  EXPECT_TRUE(base.Holds(changes));
  ScriptProcedures later;
  later.CopyFrom(base);
  later.Record("callee", callee);
  later.Record("unread", callee);
  EXPECT_TRUE(later.Holds(changes));
  ScriptProcedure more = callee;
  more.own_result_sets = 2;
  later.Record("callee", more);
  EXPECT_FALSE(later.Holds(changes));
  later.CopyFrom(base);
  later.Record("missing", callee);
  EXPECT_FALSE(later.Holds(changes));

  ScriptProcedures other;
  other.Apply(changes);
  ASSERT_NE(other.Find("own"), nullptr);
  EXPECT_TRUE(other.Find("own")->returns_status);
  procedures.Revert(base);
  EXPECT_EQ(procedures.Find("own"), nullptr);
  EXPECT_FALSE(procedures.ChangedFrom(base));
}

// A reading that only asked whether a procedure exists depends on that
// alone, as it was first answered.
TEST(ScriptProcedures, ReadingsApartNoteWhatTheyTookAsThere) {
  ScriptProcedures base;
  base.Record("known", ScriptProcedure{});
  ScriptProcedures procedures;
  procedures.CopyFrom(base);
  procedures.Track(true);
  EXPECT_TRUE(procedures.Exists("[dbo].[known]"));
  EXPECT_FALSE(procedures.Exists("own"));
  procedures.Record("own", ScriptProcedure{});
  EXPECT_TRUE(procedures.Exists("own"));

  ScriptProcedures::Changes changes = procedures.TakeChanges();
  EXPECT_TRUE(changes.touched.empty());
  std::sort(changes.presence.begin(), changes.presence.end());
  EXPECT_EQ(changes.presence, (std::vector<std::pair<std::string, bool>>{{"known", true}, {"own", false}}));
  base.NoteSeen(changes);
  EXPECT_TRUE(base.Holds(changes));
  // Another record under a name it found changes nothing; a name it found
  // missing being there, or one it found gone, does.
  ScriptProcedures later;
  later.CopyFrom(base);
  ScriptProcedure other;
  other.returns_status = true;
  later.Record("known", other);
  EXPECT_TRUE(later.Holds(changes));
  later.Record("own", other);
  EXPECT_FALSE(later.Holds(changes));
  EXPECT_FALSE(ScriptProcedures().Holds(changes));
}

// A caller read apart before the text that defines its callee: what it
// learns does not depend on the callee's record, unless the callee's name
// is a system procedure's, when whether the script defines it decides what
// the call is.
TEST(ScriptCalls, CallersReadApartDependOnlyOnWhatDecidesTheCall) {
  struct {
    const char* callee;
    bool holds;
  } cases[] = {{"helper_p", true}, {"sp_who", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.callee);
    const std::string defining = std::string("CREATE PROCEDURE dbo.") + c.callee + " @n INT AS SELECT @n";
    const std::string calling = std::string("CREATE PROCEDURE caller_p AS EXEC ") + c.callee + " 1";
    ScriptConverter in_turn;
    in_turn.Learn(defining);
    in_turn.Learn(calling);
    ScriptConverter empty;
    ScriptConverter apart;
    apart.parser().TrackKnowledge(true, true);
    apart.Learn(calling);
    const SqlParser::KnowledgeChanges changes = apart.parser().TakeKnowledgeChanges(&empty.parser());
    ScriptConverter run;
    run.Learn(defining);
    EXPECT_EQ(run.parser().KnowledgeHolds(changes), c.holds);
    EXPECT_TRUE(empty.parser().KnowledgeHolds(changes));
    if (!c.holds) continue;
    run.parser().ApplyKnowledge(changes);
    const ScriptProcedure* learnt = run.parser().script_procedures().Find("caller_p");
    ASSERT_NE(learnt, nullptr);
    EXPECT_EQ(learnt->callees, (std::vector<std::string>{c.callee}));
    EXPECT_EQ(*learnt, *in_turn.parser().script_procedures().Find("caller_p"));
  }
}

TEST(ScriptCalls, ReturnStatusGoesThroughAParameter) {
  ExpectCallForms({
      // The callee: the status parameter comes last, starts at 0, RETURN sets it.
      {{},
       kCheck,
       {"CREATE OR REPLACE PROCEDURE chk ( va INT, INOUT return_status INT DEFAULT 0) AS $$",
        "BEGIN\n  return_status := 0;", "IF va < 0 THEN return_status := -1; RETURN;"}},
      {{},
       "CREATE PROCEDURE rs @a INT AS\nBEGIN\n  SELECT @a\n  RETURN(@a + 1)\nEND",
       {"( va INT, INOUT cur refcursor DEFAULT NULL, INOUT return_status INT DEFAULT 0)",
        "return_status := COALESCE((va + 1), 0); RETURN;"}},
      // RETURN without a value adds nothing.
      {{}, "CREATE PROCEDURE bare AS\nBEGIN\n  RETURN\nEND", {"PROCEDURE bare() AS $$"}},
      // Callers pass their variable, by position or with named arguments.
      {{kCheck},
       "CREATE PROCEDURE c1 AS\nBEGIN\n  DECLARE @rc INT\n  EXEC @rc = chk 1\n  EXEC @rc = dbo.chk @a = 2\nEND",
       {"CALL chk(1, return_status => v_rc);", "CALL chk(va => 2, return_status => v_rc);"}},
      // Without a variable, or with one of another type, through a variable of the block.
      {{kCheck},
       "CREATE PROCEDURE c2 AS\nBEGIN\n  DECLARE @big BIGINT\n  EXEC [dbo].[CHK] 1\n  EXEC @big = chk 1\nEND",
       {"DECLARE call_arg1 INT; BEGIN CALL CHK(1, return_status => call_arg1); END;",
        "DECLARE call_arg1 INT; BEGIN CALL chk(1, return_status => call_arg1); v_big := call_arg1; END;"}},
      // A procedure without RETURN value gives 0.
      {{kPlain},
       "CREATE PROCEDURE c3 AS\nBEGIN\n  DECLARE @rc INT\n  EXEC @rc = plain 1\nEND",
       {"v_rc := 0; CALL plain(1);"}},
      // An unknown procedure: the call as before.
      {{kCheck},
       "CREATE PROCEDURE c4 AS\nBEGIN\n  DECLARE @rc INT\n  EXEC @rc = elsewhere 1\nEND",
       {"  CALL elsewhere(1);"}},
  });
}

TEST(ScriptCalls, BranchesShareTheirResultSetCursor) {
  ExpectCallForms({
      {{},
       "CREATE PROCEDURE b1 @a INT AS\nBEGIN\n  IF @a = 1\n    SELECT 1\n  ELSE\n    SELECT 2\n  SELECT 3\nEND",
       {"( va INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL)", "OPEN cur FOR SELECT 1;",
        "OPEN cur FOR SELECT 2;", "OPEN cur2 FOR SELECT 3;"}},
      // ELSE IF chains; a branch with more result sets takes more cursors.
      {{},
       "CREATE PROCEDURE b2 @a INT AS\nBEGIN\n  IF @a = 1 SELECT 1\n  ELSE IF @a = 2 BEGIN SELECT 2 SELECT 22 END\n"
       "  ELSE SELECT 3\nEND",
       {"( va INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS",
        "OPEN cur FOR SELECT 1;", "OPEN cur FOR SELECT 2;", "OPEN cur2 FOR SELECT 22;", "OPEN cur FOR SELECT 3;"}},
      // An IF without ELSE and the statements after it: the query after it is
      // the first or the second result set, its cursor chosen when it runs,
      // and the second cursor is NULL when no result set filled it.
      {{},
       "CREATE PROCEDURE b3 @a INT AS\nBEGIN\n  IF @a = 1 SELECT 1\n  SELECT 2\nEND",
       {"( va INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS",
        "OPEN cur FOR SELECT 1;",
        "result_set_number := 1 + pellador_open_cursor_count(cur); result_set := (ARRAY[cur, cur2])[result_set_number];",
        "OPEN result_set FOR SELECT 2;\n  CASE result_set_number WHEN 1 THEN cur := result_set; ELSE cur2 := result_set; "
        "END CASE;",
        "cur2 := pellador_cursor_if_open(cur2);\nEND;"}},
  });
}

const char* const kInner = "CREATE PROCEDURE inner_rs @a INT = 0 AS\nBEGIN\n  SELECT 1\n  SELECT 2\nEND";

// The cursors follow the order T-SQL sends the result sets in: a callee's
// where its EXEC stands among the caller's own.
TEST(ScriptCalls, CalleeResultSetsArePassedOn) {
  ExpectCallForms({
      {{kInner},
       "CREATE PROCEDURE outer_rs AS\nBEGIN\n  EXEC inner_rs\n  SELECT 3\nEND",
       {"PROCEDURE outer_rs(INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor "
        "DEFAULT NULL)",
        "CALL inner_rs(cur => cur, cur2 => cur2);", "OPEN cur3 FOR SELECT 3;"}},
      {{kInner},
       "CREATE PROCEDURE between_rs AS\nBEGIN\n  SELECT 0\n  EXEC inner_rs\n  SELECT 3\n  EXEC inner_rs 1\nEND",
       {"OPEN cur FOR SELECT 0;", "CALL inner_rs(cur => cur2, cur2 => cur3);", "OPEN cur4 FOR SELECT 3;",
        "CALL inner_rs(1, cur => cur5, cur2 => cur6);"}},
      // Branches of an IF: the callee's cursors and the ELSE's own query's
      // each start at the first; the query after the IF is the second or the
      // third result set, as many cursors as the longest path sends.
      {{kInner},
       "CREATE PROCEDURE branch_rs @a INT AS\nBEGIN\n  IF @a = 1 EXEC inner_rs ELSE SELECT 3\n  SELECT 4\nEND",
       {"( va INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT "
        "NULL) AS",
        "CALL inner_rs(cur => cur, cur2 => cur2);", "OPEN cur FOR SELECT 3;",
        "result_set_number := 2 + pellador_open_cursor_count(cur2); result_set := (ARRAY[cur2, cur3])[result_set_number "
        "- 1];\n  OPEN result_set FOR SELECT 4;\n  CASE result_set_number WHEN 2 THEN cur2 := result_set; ELSE cur3 := "
        "result_set; END CASE;",
        "cur3 := pellador_cursor_if_open(cur3);"}},
      // Through two levels, with arguments.
      {{kInner, "CREATE PROCEDURE mid_rs AS\nBEGIN\n  EXEC inner_rs 1\nEND"},
       "CREATE PROCEDURE top_rs AS\nBEGIN\n  EXEC mid_rs\nEND",
       {"PROCEDURE top_rs(INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL)",
        "CALL mid_rs(cur => cur, cur2 => cur2);"}},
      // A procedure that EXECs itself, read twice as a script's pre-pass does:
      // its own result sets go to variables of the block.
      {{"CREATE PROCEDURE self_rs @n INT AS\nBEGIN\n  SELECT @n\n  IF @n > 0 EXEC self_rs 0\nEND"},
       "CREATE PROCEDURE self_rs @n INT AS\nBEGIN\n  SELECT @n\n  IF @n > 0 EXEC self_rs 0\nEND",
       {"PROCEDURE self_rs ( vn INT, INOUT cur refcursor DEFAULT NULL) AS",
        "DECLARE call_arg1 refcursor; BEGIN CALL self_rs(0, cur => call_arg1); END;"}},
      // A callee with a cursor of its own named cur: its result set takes
      // cur_1, and so does the caller's name for it; the caller's own cur2
      // pushes its own second cursor to cur2_1 in turn.
      {{"CREATE PROCEDURE own_rs AS\nBEGIN\n  DECLARE cur CURSOR FOR SELECT 1\n  OPEN cur\n  CLOSE cur\n  SELECT 2\nEND"},
       "CREATE PROCEDURE own_caller AS\nBEGIN\n  DECLARE cur2 CURSOR FOR SELECT 1\n  EXEC own_rs\n"
       "  SELECT 3\nEND",
       {"PROCEDURE own_caller(INOUT cur refcursor DEFAULT NULL, INOUT cur2_1 refcursor DEFAULT NULL)",
        "CALL own_rs(cur_1 => cur);", "OPEN cur2_1 FOR SELECT 3;"}},
  });
}

// Branches of an IF that send their own result sets and a callee's in
// different orders: each takes the cursors from the first, in the order it
// sends them, and the exit sets those its path did not fill to NULL.
TEST(ScriptCalls, BranchesSendResultSetsInTheirOwnOrder) {
  ExpectCallForms({
      {{kInner},
       "CREATE PROCEDURE order_rs @a INT AS\nBEGIN\n  IF @a = 1 BEGIN SELECT 1 SELECT 2 END\n"
       "  ELSE BEGIN EXEC inner_rs SELECT 3 SELECT 4 END\nEND",
       {"( va INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT "
        "NULL, INOUT cur4 refcursor DEFAULT NULL) AS",
        "OPEN cur FOR SELECT 1; OPEN cur2 FOR SELECT 2;",
        "CALL inner_rs(cur => cur, cur2 => cur2); OPEN cur3 FOR SELECT 3; OPEN cur4 FOR SELECT 4;",
        "cur3 := pellador_cursor_if_open(cur3);\n  cur4 := pellador_cursor_if_open(cur4);\nEND;"}},
  });
}

const char* const kCode =
    "CREATE PROCEDURE get_code @id INT, @code VARCHAR(16) OUTPUT, @n INT = 3 OUTPUT AS\nBEGIN\n  SET @code = 'x'\nEND";

TEST(ScriptCalls, OutputArgumentsAreWritable) {
  ExpectCallForms({
      // Same type: the variable itself; the OUTPUT left out gets a variable
      // holding its default.
      {{kCode},
       "CREATE PROCEDURE o1 AS\nBEGIN\n  DECLARE @v VARCHAR(30), @k INT\n  EXEC get_code 1, @v OUTPUT, @k OUTPUT\n"
       "  EXEC get_code 1, @v OUTPUT\nEND",
       {"  CALL get_code(1, v_v, v_k);",
        "DECLARE call_arg1 INT; BEGIN call_arg1 := 3; CALL get_code(1, v_v, vn => call_arg1); END;"}},
      // Another type: copied in and back.
      {{kCode},
       "CREATE PROCEDURE o2 AS\nBEGIN\n  DECLARE @c CHAR(16), @b BIGINT\n  EXEC get_code 1, @c OUTPUT, @b OUTPUT\nEND",
       {"DECLARE call_arg1 VARCHAR(16); call_arg2 INT; BEGIN call_arg1 := v_c; call_arg2 := CAST(v_b AS INT); "
        "CALL get_code(1, call_arg1, call_arg2); v_c := call_arg1; v_b := call_arg2; END;"}},
      // A value, or a variable without OUTPUT, is not written back.
      {{kCode},
       "CREATE PROCEDURE o3 AS\nBEGIN\n  DECLARE @v VARCHAR(16)\n  EXEC get_code 1, 'lit'\n"
       "  EXEC get_code @code = @v, @id = 2\nEND",
       {"BEGIN call_arg1 := 'lit'; call_arg2 := 3; CALL get_code(1, call_arg1, vn => call_arg2); END;",
        "BEGIN call_arg1 := v_v; call_arg2 := 3; CALL get_code(vcode => call_arg1, vid => 2, vn => call_arg2); END;"}},
      // OUTPUT on a parameter that is none: passed as a value.
      {{kCode},
       "CREATE PROCEDURE o4 AS\nBEGIN\n  DECLARE @i INT, @v VARCHAR(16)\n  EXEC get_code @i OUTPUT, @v OUTPUT, 1\nEND",
       {"DECLARE call_arg1 INT; BEGIN call_arg1 := 1; CALL get_code(v_i, v_v, call_arg1); END;"}},
  });
}

const char* const kFit =
    "CREATE PROCEDURE fit_p @d DATE, @n INT, @s VARCHAR(30) = NULL, @b BIT = 0, @t DATETIME = NULL AS\nBEGIN\n"
    "  SET @n = 1\nEND";
const char* const kFitVariables =
    "  DECLARE @dt DATETIME, @dt2 DATETIME2, @day DATE, @big BIGINT, @dec DECIMAL(5,2), @f FLOAT, @txt VARCHAR(10)\n"
    "  DECLARE @bit BIT, @i INT, @small SMALLINT\n";

// An argument takes its parameter's type where PostgreSQL's implicit casts
// would not find the procedure, with SQL Server's value.
TEST(ScriptCalls, ArgumentsTakeTheParameterTypes) {
  auto caller = [](const std::string& calls) {
    return "CREATE PROCEDURE fit_c AS\nBEGIN\n" + std::string(kFitVariables) + calls + "END";
  };
  ExpectCallForms({
      {{kFit},
       caller("  EXEC fit_p @dt, @big, @i\n  EXEC fit_p @dt2, @dec, @dt\n"),
       {"CALL fit_p(CAST(v_dt AS DATE), CAST(v_big AS INT), CAST(v_i AS VARCHAR));",
        "CALL fit_p(CAST(v_dt2 AS DATE), CAST(TRUNC(v_dec) AS INT), "
        "REPLACE(TO_CHAR(v_dt, 'Mon DD YYYY HH12:MIAM'), ' 0', '  '));"}},
      {{kFit},
       caller("  EXEC fit_p GETDATE(), @txt, 2.5, @i\n  EXEC fit_p SYSDATETIME(), -2.75, @bit, @big, @txt\n"),
       {"CALL fit_p(CAST(clock_now AS DATE), CAST(v_txt AS INT), CAST(2.5 AS VARCHAR), (v_i <> 0));",
        "CALL fit_p(CAST(CAST(clock_now AS TIMESTAMP) AS DATE), CAST(TRUNC(-2.75) AS INT), CAST(CAST(v_bit AS INT) AS VARCHAR), "
        "(v_big <> 0), CAST(v_txt AS TIMESTAMP));"}},
      // Named arguments, and the status.
      {{kFit},
       caller("  DECLARE @rc INT\n  EXEC @rc = fit_p @t = GETDATE(), @n = @f, @d = @dt\n"),
       {"v_rc := 0; CALL fit_p(vt => CAST(clock_now AS TIMESTAMP), vn => CAST(TRUNC(v_f) AS INT), vd => CAST(v_dt AS DATE));"}},
      // What PostgreSQL converts on its own, literals, NULL and expressions stay.
      {{kFit},
       caller("  EXEC fit_p @day, @small, 'x', 1, @day\n  EXEC fit_p '2024-01-31', '42', NULL, @bit, @dt2\n"
              "  EXEC fit_p @d = NULL, @n = @i + 1\n"),
       {"CALL fit_p(v_day, v_small, 'x', TRUE, v_day);", "CALL fit_p('2024-01-31', '42', NULL, v_bit, v_dt2);",
        "CALL fit_p(vd => NULL, vn => v_i + 1);"}},
      // A value given to an OUTPUT parameter goes into the block's variable
      // converted; the OUTPUT variable gets the result back.
      {{kCode},
       caller("  DECLARE @v VARCHAR(16)\n  EXEC get_code @dec, @v OUTPUT, @dec OUTPUT\n"),
       {"DECLARE call_arg1 INT; BEGIN call_arg1 := CAST(TRUNC(v_dec) AS INT); "
        "CALL get_code(CAST(TRUNC(v_dec) AS INT), v_v, call_arg1); v_dec := call_arg1; END;"}},
  });
}

// A DEFAULT argument takes its parameter's default: PostgreSQL has no
// DEFAULT argument, so it is left out and the values after it go by name; a
// fitted value keeps its name in front.
TEST(ScriptCalls, DefaultBeforeAValueGoesByName) {
  const char* const kDefaults =
      "CREATE PROCEDURE dp @a INT, @b INT = 5, @total INT OUTPUT, @c VARCHAR(9) = 'c' AS\nSET @total = @a + @b";
  const char* const kScalar = "CREATE FUNCTION dbo.df (@a INT = 1, @b INT = 2, @c DATE = NULL) RETURNS INT AS\n"
                              "BEGIN\n  RETURN @a + @b\nEND";
  const char* const kTable =
      "CREATE FUNCTION dbo.dtf (@a INT = 1, @b INT = 2) RETURNS TABLE AS RETURN SELECT @a AS a, @b AS b";
  auto caller = [](const std::string& calls) {
    return "CREATE PROCEDURE dc AS\nBEGIN\n  DECLARE @r INT, @n INT, @dt DATETIME\n" + calls + "END";
  };
  ExpectCallForms({
      {{kDefaults},
       caller("  EXEC dp 6, DEFAULT, @r OUTPUT\n  EXEC dbo.dp @n, DEFAULT, @r OUTPUT, @n\n"),
       {"CALL dp(6, vtotal => v_r);", "CALL dp(v_n, vtotal => v_r, vc => CAST(v_n AS VARCHAR));"}},
      {{kDefaults},
       caller("  EXEC dp @a = 1, @b = DEFAULT, @total = @r OUTPUT\n  EXEC dp 2, DEFAULT, @total = @r OUTPUT\n"),
       {"CALL dp(va => 1, vtotal => v_r);", "CALL dp(2, vtotal => v_r);"}},
      {{kScalar},
       caller("  SET @r = dbo.df(DEFAULT, DEFAULT, @dt)\n  SET @r = dbo.df(DEFAULT, 3, DEFAULT)\n"
              "  SET @r = dbo.df(4, DEFAULT, @dt) + dbo.df(DEFAULT, DEFAULT, DEFAULT)\n"),
       {"df(vc => CAST(v_dt AS DATE))", "df(vb => 3)", "df(4, vc => CAST(v_dt AS DATE)) + df()"}},
      {{kTable},
       caller("  SELECT @r = b FROM dbo.dtf(DEFAULT, 4)\n  SELECT @r = b FROM dbo.dtf(3, DEFAULT) AS t\n"),
       {"FROM dtf(vb => 4)", "FROM dtf(3) AS t"}},
  });
}

}  // namespace

// A run learns every entry before converting any: a caller converted before
// its callees passes the status, the cursors and writable arguments all the same.
TEST(ScriptCalls, CallerBeforeItsCalleesOnceTheScriptIsLearnt) {
  const std::string caller =
      "CREATE PROCEDURE outer_p AS\nBEGIN\n  DECLARE @rc INT, @c CHAR(16)\n  EXEC @rc = inner_p 5\n"
      "  EXEC rows_p\n  EXEC out_p @c OUTPUT\nEND";
  const std::vector<std::string> callees = {
      "CREATE PROCEDURE inner_p @n INT AS\nBEGIN\n  IF @n > 3 RETURN -1\n  RETURN 0\nEND",
      "CREATE PROCEDURE rows_p AS\nSELECT 1 AS a",
      "CREATE PROCEDURE out_p @s VARCHAR(16) OUTPUT AS\nSET @s = 'x'"};
  ScriptConverter converter;
  converter.Learn(caller);
  for (const std::string& text : callees) converter.Learn(text);
  std::string out = converter.Convert(caller);
  for (const char* line : {"CREATE OR REPLACE PROCEDURE outer_p(INOUT cur refcursor DEFAULT NULL)",
                           "CALL inner_p(5, return_status => v_rc);", "CALL rows_p(cur => cur);",
                           "DECLARE call_arg1 VARCHAR(16);"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\nin:\n" << out;
  }
  // Without learning, the callees are unknown and the calls stay plain.
  ScriptConverter unlearnt;
  std::string plain = unlearnt.Convert(caller);
  EXPECT_EQ(plain.find("return_status"), std::string::npos) << plain;
}

// Learning leaves out edits that only shape its own text (TRUNC around casts
// and aggregates, the dollar tag, RAISERROR's message): it learns what a
// conversion learns.
TEST(ScriptCalls, LearningLearnsWhatConvertingDoes) {
  const std::vector<std::string> texts = {
      "CREATE PROCEDURE kinds_p @n INT = -5, @s VARCHAR(10) = 'a$b' OUTPUT AS\nBEGIN\n"
      "  SELECT CAST(@n / 2.5 AS INT) AS a, ROUND(@n * 1.5E0, 1) AS b, SUM(@n) AS c, ABS(@n) AS d\n"
      "  IF @n > 1 RETURN 1\n  RAISERROR('n is %d', @n, 1, @n) WITH NOWAIT\n"
      "  IF @n < 0 RAISERROR('%s: %5.2s', 16, 1, 'a', @s)\n  EXEC other_p @n\n  SELECT '$$' AS e\nEND",
      "CREATE FUNCTION kind_f(@x DECIMAL(9,2)) RETURNS INT AS\nBEGIN\n  RETURN CONVERT(INT, @x * 1.5)\nEND",
      "CREATE TABLE kind_t (a INT, b MONEY, c VARCHAR(5))"};
  ScriptConverter learnt;
  ScriptConverter converted;
  for (const std::string& text : texts) {
    learnt.Learn(text);
    converted.Convert(text);
  }
  const ScriptProcedure* l = learnt.parser().script_procedures().Find("kinds_p");
  const ScriptProcedure* c = converted.parser().script_procedures().Find("kinds_p");
  ASSERT_NE(l, nullptr);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(l->parameters.size(), c->parameters.size());
  for (size_t i = 0; i < l->parameters.size(); ++i) {
    SCOPED_TRACE(c->parameters[i].key);
    EXPECT_EQ(l->parameters[i].key, c->parameters[i].key);
    EXPECT_EQ(l->parameters[i].name, c->parameters[i].name);
    EXPECT_EQ(l->parameters[i].type, c->parameters[i].type);
    EXPECT_EQ(l->parameters[i].default_value, c->parameters[i].default_value);
    EXPECT_EQ(l->parameters[i].output, c->parameters[i].output);
  }
  EXPECT_TRUE(c->returns_status);
  EXPECT_EQ(l->returns_status, c->returns_status);
  // Two result sets on the longest path, one on the path that returns early.
  EXPECT_EQ(converted.parser().script_procedures().ResultSets("kinds_p"), 2);
  EXPECT_EQ(converted.parser().script_procedures().LeastResultSets("kinds_p"), 1);
  EXPECT_EQ(l->most_paths, c->most_paths);
  EXPECT_EQ(l->least_paths, c->least_paths);
  EXPECT_EQ(l->callees, c->callees);
  const ScriptTypes& lt = learnt.parser().script_types();
  const ScriptTypes& ct = converted.parser().script_types();
  EXPECT_EQ(ct.FunctionKind("kind_f"), ScriptTypes::KIND_INTEGER);
  EXPECT_EQ(lt.FunctionKind("kind_f"), ct.FunctionKind("kind_f"));
  EXPECT_EQ(ct.ColumnKinds("", "kind_t").size(), 3u);
  EXPECT_EQ(lt.ColumnKinds("", "kind_t"), ct.ColumnKinds("", "kind_t"));
  EXPECT_FALSE(learnt.parser().Learning());
}

// Calls of the script's procedures: learning leaves the call's arguments,
// cursors and status out, and still learns the callers' records that a
// conversion learns.
TEST(ScriptCalls, LearningCallsLearnsWhatConvertingDoes) {
  const std::vector<std::string> texts = {
      "CREATE PROCEDURE rows_p @o INT OUTPUT AS\nBEGIN\n  SET @o = 1\n  SELECT 1 AS a\n  RETURN 2\nEND",
      "CREATE PROCEDURE mid_p AS\nBEGIN\n  DECLARE @x INT, @rc INT\n  EXEC @rc = rows_p @x OUTPUT\n  SELECT 2 AS b\nEND",
      "CREATE PROCEDURE top_p AS\nBEGIN\n  CREATE TABLE #r (a INT)\n  INSERT INTO #r EXEC rows_p 1\n  EXEC mid_p\n"
      "  DECLARE @y INT\n  EXEC rows_p @o = @y OUTPUT\n  IF OBJECT_ID('mid_p') IS NULL RETURN 1\nEND"};
  ScriptConverter learnt;
  ScriptConverter converted;
  for (int pass = 0; pass < 2; ++pass)
    for (const std::string& text : texts) {
      learnt.Learn(text);
      converted.Convert(text);
    }
  for (const char* name : {"rows_p", "mid_p", "top_p"}) {
    SCOPED_TRACE(name);
    const ScriptProcedure* l = learnt.parser().script_procedures().Find(name);
    const ScriptProcedure* c = converted.parser().script_procedures().Find(name);
    ASSERT_NE(l, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(*l, *c);
  }
  const ScriptProcedure* top = converted.parser().script_procedures().Find("top_p");
  // The rows INSERT ... EXEC reads are not passed on: mid_p's two result
  // sets and rows_p's one are.
  EXPECT_EQ(top->callees, (std::vector<std::string>{"mid_p", "rows_p"}));
  EXPECT_TRUE(top->returns_status);
  EXPECT_EQ(converted.parser().script_procedures().ResultSets("top_p"), 3);
}
