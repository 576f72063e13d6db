// Oracle target: CONTINUE handler bodies after FETCH, INSERT, SELECT INTO and
// UPDATE, and the query that opens an IF condition moved into a variable.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::ConvertRoutineFrom;
using testing_sqlparser::DialectCase;
using testing_sqlparser::ExpectDialects;

// A DB2 procedure around `body`.
std::string Db2Procedure(const std::string& body) { return "CREATE PROCEDURE p() BEGIN " + body + " END"; }

// A FETCH that finds no row raises no exception in Oracle; it only sets the cursor's %NOTFOUND. So
// a NOT FOUND handler becomes an IF on that attribute right after the FETCH, naming the fetched
// cursor. A handler for another state, such as '22001', adds no check here.
TEST(OracleHandlers, AfterFetch) {
  // The cases with a named condition spell out their own declarations, because DB2 wants
  // conditions before cursors.
  const std::string cursor = "DECLARE v INT; DECLARE c1 CURSOR FOR SELECT a FROM t; ";
  // Declarations move from inside BEGIN to between IS and BEGIN. The text stops before " BEGIN"
  // because the blanks after it vary: each handler taken out leaves one behind, so two handlers
  // give three blanks before OPEN.
  const std::string head = "CREATE OR REPLACE PROCEDURE p IS v NUMBER(10); CURSOR c1 IS SELECT a FROM t;\n";
  const DialectCase cases[] = {
      // No saved NOT FOUND handler: the FETCH stays as it was.
      {SQL_DB2, SQL_ORACLE, Db2Procedure(cursor + "OPEN c1; FETCH c1 INTO v; CLOSE c1;"),
       head + " BEGIN OPEN c1; FETCH c1 INTO v; CLOSE c1; END;\n/"},
      {SQL_DB2, SQL_ORACLE,
       Db2Procedure(cursor + "DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1; OPEN c1; FETCH c1 INTO v; CLOSE c1;"),
       head + " BEGIN  OPEN c1; FETCH c1 INTO v;\n IF c1%NOTFOUND THEN done := 1;\n END IF; CLOSE c1; END;\n/"},
      // Two handlers: two checks, in the order they were declared.
      {SQL_DB2, SQL_ORACLE,
       Db2Procedure(cursor +
                    "DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1; DECLARE CONTINUE HANDLER FOR NOT FOUND SET n = 2; "
                    "OPEN c1; FETCH c1 INTO v; CLOSE c1;"),
       head + " BEGIN   OPEN c1; FETCH c1 INTO v;\n IF c1%NOTFOUND THEN done := 1;\n END IF;\n"
              " IF c1%NOTFOUND THEN n := 2;\n END IF; CLOSE c1; END;\n/"},
      // A DB2 condition declared for SQLSTATE '02000' is a NOT FOUND one.
      {SQL_DB2, SQL_ORACLE,
       Db2Procedure("DECLARE v INT; DECLARE no_row CONDITION FOR SQLSTATE '02000'; "
                    "DECLARE c1 CURSOR FOR SELECT a FROM t; DECLARE CONTINUE HANDLER FOR no_row SET done = 1; "
                    "OPEN c1; FETCH c1 INTO v; CLOSE c1;"),
       head + " BEGIN  OPEN c1; FETCH c1 INTO v;\n IF c1%NOTFOUND THEN done := 1;\n END IF; CLOSE c1; END;\n/"},
      {SQL_DB2, SQL_ORACLE,
       Db2Procedure("DECLARE v INT; DECLARE bad CONDITION FOR SQLSTATE '22001'; "
                    "DECLARE c1 CURSOR FOR SELECT a FROM t; DECLARE CONTINUE HANDLER FOR bad SET done = 1; "
                    "OPEN c1; FETCH c1 INTO v; CLOSE c1;"),
       head + " BEGIN  OPEN c1; FETCH c1 INTO v; CLOSE c1; END;\n/"},
  };
  ExpectDialects(cases);
}

// INSERT and SELECT INTO raise exceptions, so the statement gets a small block of its own: once
// its EXCEPTION part has run, control goes on after that block, as a CONTINUE handler requires. An
// UPDATE that matches no row raises nothing, hence the test of SQL%ROWCOUNT after it.
TEST(OracleHandlers, AroundInsertSelectIntoAndAfterUpdate) {
  // SQLSTATE '23505' maps to DUP_VAL_ON_INDEX, NOT FOUND to NO_DATA_FOUND and SQLEXCEPTION to
  // OTHERS. With two handlers on one SELECT the nesting matters: if the OTHERS block were the
  // inner one, it would also catch the missing row and set err instead of done.
  const DialectCase cases[] = {
      {SQL_DB2, SQL_ORACLE,
       Db2Procedure("DECLARE dup CONDITION FOR SQLSTATE '23505'; DECLARE CONTINUE HANDLER FOR dup SET done = 1; "
                    "INSERT INTO t VALUES (1);"),
       "CREATE OR REPLACE PROCEDURE p IS\n BEGIN  BEGIN\n INSERT INTO t VALUES (1);\n"
       " EXCEPTION WHEN DUP_VAL_ON_INDEX THEN done := 1;\n END; END;\n/"},
      // Oracle has no exception of its own for this SQLSTATE.
      {SQL_DB2, SQL_ORACLE,
       Db2Procedure("DECLARE bad CONDITION FOR SQLSTATE '22001'; DECLARE CONTINUE HANDLER FOR bad SET done = 1; "
                    "INSERT INTO t VALUES (1);"),
       "CREATE OR REPLACE PROCEDURE p IS\n BEGIN  BEGIN\n INSERT INTO t VALUES (1);\n"
       " EXCEPTION WHEN OTHERS THEN done := 1;\n END; END;\n/"},
      // The handler translator has named the exception already.
      {SQL_TERADATA, SQL_ORACLE,
       "CREATE PROCEDURE p() BEGIN DECLARE CONTINUE HANDLER FOR SQLSTATE '23505' SET done = 1; "
       "INSERT INTO t VALUES (1); END;",
       "CREATE OR REPLACE PROCEDURE p IS\n BEGIN  BEGIN\n INSERT INTO t VALUES (1);\n"
       " EXCEPTION WHEN DUP_VAL_ON_INDEX THEN  done := 1;\n END; END;"},
      {SQL_DB2, SQL_ORACLE, Db2Procedure("INSERT INTO t VALUES (1);"),
       "CREATE OR REPLACE PROCEDURE p IS\n BEGIN INSERT INTO t VALUES (1); END;\n/"},
      // NOT FOUND declared first: its block is the inner one.
      {SQL_DB2, SQL_ORACLE,
       Db2Procedure("DECLARE v INT; DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1; "
                    "DECLARE CONTINUE HANDLER FOR SQLEXCEPTION SET err = 1; SELECT a INTO v FROM t;"),
       "CREATE OR REPLACE PROCEDURE p IS v NUMBER(10);\n BEGIN   BEGIN\n BEGIN\n SELECT a INTO v FROM t;\n"
       " EXCEPTION WHEN NO_DATA_FOUND THEN done := 1;\n END;\n EXCEPTION WHEN OTHERS THEN err := 1;\n END; END;\n/"},
      // An aggregate always gives a row, but errors still reach the handler.
      {SQL_DB2, SQL_ORACLE,
       Db2Procedure("DECLARE v INT; DECLARE CONTINUE HANDLER FOR SQLEXCEPTION SET err = 1; SELECT MAX(a) INTO v FROM t;"),
       "CREATE OR REPLACE PROCEDURE p IS v NUMBER(10);\n BEGIN  BEGIN\n SELECT MAX(a) INTO v FROM t;\n"
       " EXCEPTION WHEN OTHERS THEN err := 1;\n END; END;\n/"},
      {SQL_DB2, SQL_ORACLE,
       Db2Procedure("DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1; UPDATE t SET a = 1 WHERE b = 2;"),
       "CREATE OR REPLACE PROCEDURE p IS\n BEGIN  UPDATE t SET a = 1 WHERE b = 2;\n"
       " IF SQL%ROWCOUNT = 0 THEN done := 1;\n END IF; END;\n/"},
      {SQL_DB2, SQL_ORACLE, Db2Procedure("UPDATE t SET a = 1 WHERE b = 2;"),
       "CREATE OR REPLACE PROCEDURE p IS\n BEGIN UPDATE t SET a = 1 WHERE b = 2; END;\n/"},
  };
  ExpectDialects(cases);
}

// The query moves only when it directly follows IF: it becomes a SELECT INTO v_cnt ahead of the
// IF, with INTO placed before FROM, and v_cnt takes the place of the brackets. The indentation
// before IF is used for both statements, and "IF(" gains a blank so that the keyword does not run
// into the name.
TEST(OracleHandlers, IfQueryMovedToVariable) {
  const DialectCase cases[] = {
      {SQL_DB2, SQL_ORACLE, Db2Procedure("IF (SELECT MAX(a) FROM t) > 5 THEN SET c = 1; END IF;"),
       "CREATE OR REPLACE PROCEDURE p IS\n BEGIN SELECT MAX(a) INTO v_cnt FROM t;\n\n"
       " IF v_cnt > 5 THEN c := 1; END IF; END;\n/"},
      {SQL_DB2, SQL_ORACLE,
       "CREATE PROCEDURE p()\nBEGIN\n  IF (SELECT MAX(a) FROM t) > 5 THEN\n    SET c = 1;\n  END IF;\nEND",
       "CREATE OR REPLACE PROCEDURE p\nIS\nBEGIN\n  SELECT MAX(a) INTO v_cnt FROM t;\n\n"
       "  IF v_cnt > 5 THEN\n    c := 1;\n  END IF;\nEND;\n/"},
      {SQL_DB2, SQL_ORACLE, Db2Procedure("IF(SELECT MAX(a) FROM t)>5 THEN SET c = 1; END IF;"),
       "CREATE OR REPLACE PROCEDURE p IS\n BEGIN SELECT MAX(a) INTO v_cnt FROM t;\n\n"
       " IF v_cnt>5 THEN c := 1; END IF; END;\n/"},
      // Before an ELSIF the query would run in the branch above; a query
      // later in the condition is not its start: both stay.
      {SQL_DB2, SQL_ORACLE,
       Db2Procedure("IF c = 1 THEN SET c = 2; ELSEIF (SELECT MAX(a) FROM t) > 5 THEN SET c = 1; END IF;"),
       "CREATE OR REPLACE PROCEDURE p IS\n BEGIN IF c = 1 THEN c := 2; ELSIF (SELECT MAX(a) FROM t) > 5 THEN c := 1; "
       "END IF; END;\n/"},
      {SQL_DB2, SQL_ORACLE, Db2Procedure("IF c = 1 AND (SELECT MAX(a) FROM t) > 5 THEN SET c = 1; END IF;"),
       "CREATE OR REPLACE PROCEDURE p IS\n BEGIN IF c = 1 AND (SELECT MAX(a) FROM t) > 5 THEN c := 1; END IF; END;\n/"},
      // The T-SQL road keeps the query in the condition.
      {SQL_SQLSERVER, SQL_POSTGRESQL, "CREATE PROCEDURE p AS IF (SELECT MAX(a) FROM t) > 5 SET @c = 1",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN IF (SELECT MAX(a) FROM t) > 5 THEN v_c := 1;\n END IF;\nEND;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  ExpectDialects(cases);
}

// Both moves, the IF query and the handler body, must carry text of any length, so each is tried
// with a run of hundreds of items.
TEST(OracleHandlers, MovesCopyWholeRuns) {
  std::string list;
  // Gives "1, 2, ..., 800", 3890 characters in all.
  for (int i = 1; i <= 800; ++i) list += (i > 1 ? ", " : "") + std::to_string(i);
  const std::string query = "SELECT MAX(a) FROM t WHERE b IN (" + list + ")";
  const std::string out = ConvertRoutineFrom(SQL_DB2, Db2Procedure("IF (" + query + ") > 5 THEN SET c = 1; END IF;"),
                                             SQL_ORACLE);
  // The whole list is matched in one piece, from BEGIN to the first statement of the branch, so a
  // number lost, repeated or out of order anywhere fails.
  EXPECT_NE(out.find(" BEGIN SELECT MAX(a) INTO v_cnt FROM t WHERE b IN (" + list + ");\n\n IF v_cnt > 5 THEN c := 1;"),
            std::string::npos)
      << out;

  // The 400 assignments form one compound handler body, so the move has to copy nested statements
  // up to the matching END and not stop at the first semicolon.
  std::string body;
  for (int i = 1; i <= 400; ++i) body += "SET n" + std::to_string(i) + " = " + std::to_string(i) + "; ";
  const std::string fetched = ConvertRoutineFrom(
      SQL_DB2,
      Db2Procedure("DECLARE v INT; DECLARE c1 CURSOR FOR SELECT a FROM t; DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN " +
                   body + "END; OPEN c1; FETCH c1 INTO v; CLOSE c1;"),
      SQL_ORACLE);
  // Later searches start here, so they cannot match assignments written before the check.
  const size_t check = fetched.find("IF c1%NOTFOUND THEN");
  // Stops the test if the check is absent, since the searches below need a valid start.
  ASSERT_NE(check, std::string::npos) << fetched;
  // The first and last assignments stand for both ends of the run; "n1 :=" cannot match n10 or
  // n100.
  EXPECT_NE(fetched.find("n1 := 1;", check), std::string::npos) << fetched;
  EXPECT_NE(fetched.find("n400 := 400;", check), std::string::npos) << fetched;
  // The last assignment has to lie inside the IF, before the statement that followed the FETCH.
  EXPECT_LT(fetched.find("n400 := 400;", check), fetched.find("END IF; CLOSE c1;", check)) << fetched;
}

}  // namespace
