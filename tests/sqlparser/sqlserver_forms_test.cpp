// T-SQL statement forms: UPDATE ... FROM, index options and ON filegroup,
// the EXEC call for the MySQL group, and the date-literal format mask.
#include <gtest/gtest.h>

#include <string>

#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::RunBody;
using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

// Checks T-SQL forms that other databases write differently. The UPDATE cases compare whole
// converted statements through ExpectBodies, while index options, filegroups, EXEC calls and date
// masks each call one parser method directly on a Scan. Those direct tests keep one order: read
// the tokens the method expects to be consumed already, call it, then look at the next token or
// read the rest and compare the output. Each text has its own Scan, so no parser state passes from
// one case to the next.
TEST(UpdateFrom, OwnTableLeavesTheFromClause) {
  const Case cases[] = {
      {"update t set c = 1 from t a join u b on a.id = b.id where b.x = 1",
       "update t as a set c = 1 from u b where b.x = 1 and a.id = b.id;"},
      {"UPDATE a SET a.c = b.c FROM dbo.t a INNER JOIN u b ON a.id = b.id",
       "UPDATE t AS a SET c = b.c FROM u b WHERE a.id = b.id;"},
      {"UPDATE t SET c = 1 FROM t, u WHERE t.id = u.id OR u.k = 2",
       "UPDATE t SET c = 1 FROM u WHERE t.id = u.id OR u.k = 2;"},
      {"UPDATE t SET c = 1 FROM u, t WHERE t.id = u.id", "UPDATE t SET c = 1 FROM u WHERE t.id = u.id;"},
      {"UPDATE t SET c = 1 FROM u JOIN t ON u.id = t.id JOIN v ON v.id = t.v",
       "UPDATE t SET c = 1 FROM u, v WHERE u.id = t.id AND v.id = t.v;"},
      {"UPDATE a SET c = 1 FROM t a JOIN u b ON a.id = b.id OR b.k = 1 WHERE a.x = 1 OR a.y = 2",
       "UPDATE t AS a SET c = 1 FROM u b WHERE (a.x = 1 OR a.y = 2) AND (a.id = b.id OR b.k = 1);"},
      {"UPDATE a SET c = 1 FROM t a WHERE a.k = 1", "UPDATE t AS a SET c = 1 WHERE a.k = 1;"},
      {"UPDATE t SET a = (SELECT MAX(x) FROM u) FROM t WHERE t.k = 1",
       "UPDATE t SET a = (SELECT MAX(x) FROM u) WHERE t.k = 1;"},
      {"UPDATE a SET c = 1 FROM t a WITH (NOLOCK) JOIN u ON u.id = a.id",
       "UPDATE t AS a SET c = 1 FROM u WHERE u.id = a.id;"},
  };
  // Once the updated table has left FROM, no join remains to hold its ON condition, so that moves
  // to WHERE. A condition with OR is bracketed only when AND joins it to another: (a.x = 1 OR a.y
  // = 2) AND (a.id = b.id OR b.k = 1), but t.id = u.id OR u.k = 2 alone stays bare.
  ExpectBodies(cases, {.lf = false});
}

// A LEFT JOIN keeps unmatched rows, which a WHERE condition would drop, so its FROM clause stays
// whole. The clause also stays when it does not hold the updated table itself: u alone, or a
// derived table under the alias a.
TEST(UpdateFrom, OtherFormsKeepTheirShape) {
  const Case cases[] = {
      {"UPDATE t SET c = 1 FROM t a LEFT JOIN u b ON a.id = b.id",
       "UPDATE t SET c = 1 FROM t a LEFT JOIN u b ON a.id = b.id;"},
      {"UPDATE t SET c = u.c FROM u WHERE t.id = u.id", "UPDATE t SET c = u.c FROM u WHERE t.id = u.id;"},
      {"UPDATE t SET c = 1 WHERE k = 2", "UPDATE t SET c = 1 WHERE k = 2;"},
      {"UPDATE [dbo].[t] SET c = 1", "UPDATE t SET c = 1;"},
      {"UPDATE a SET c = 1 FROM (SELECT id FROM t) a", "UPDATE a SET c = 1 FROM (SELECT id FROM t) a;"},
  };
  ExpectBodies(cases, {.lf = false});
}

TEST(UpdateFrom, SqlServerTargetKeepsEverything) {
  const Case cases[] = {
      {"UPDATE a SET a.c = 1 FROM t a JOIN u ON u.id = a.id",
       "UPDATE a SET a.c = 1 FROM t a JOIN u ON u.id = a.id;"},
  };
  ExpectBodies(cases, {.target = SQL_SQLSERVER, .lf = false});
}

// MySQL's UPDATE has no FROM clause but takes a join before SET, so the join moves in one piece
// and keeps its ON condition.
TEST(UpdateFrom, MySqlMovesTheTablesBehindUpdate) {
  const Case cases[] = {
      {"UPDATE t SET c = 1 FROM t JOIN u ON t.id = u.id", "UPDATE t JOIN u ON t.id = u.id SET c = 1;"},
  };
  ExpectBodies(cases, {.target = SQL_MYSQL, .lf = false});
}

// The table hint puts WITH where SET would have to follow the name, so the method declines. It
// must then give back what it looked at: the next read still returns t.
TEST(UpdateFrom, NoSetIsNotTaken) {
  Scan scan("UPDATE t WITH (ROWLOCK) SET c = 1");
  SqlParser& p = scan.parser();
  Token* update = p.GetNextToken();
  EXPECT_FALSE(p.ParseSqlServerUpdateFrom(update));
  EXPECT_EQ(TextOf(p.GetNextToken()), "t");
  EXPECT_FALSE(p.ParseSqlServerUpdateFrom(nullptr));
}

// Reads up to WITH, then runs the index options on it.
std::string IndexOptions(const std::string& text, int target, bool* taken) {
  Scan scan(text, SQL_SQLSERVER, target);
  SqlParser& p = scan.parser();
  // A text without WITH ends the loop with a null token, which the method answers with false.
  Token* t = p.GetNextToken();
  while (t != nullptr && !Token::IsWord(t, "WITH")) t = p.GetNextToken();
  *taken = p.ParseSqlServerIndexOptions(t);
  scan.ReadAll();
  return scan.Output();
}

// An option list loses only the options that are recognised, and WITH goes too once nothing is
// left: FILLFACTOR = 80 and its comma go, DATA_COMPRESSION = PAGE keeps its brackets. ON PRIMARY
// goes with or without square brackets, but a filegroup of another name stays.
TEST(IndexOptions, RemovedForPostgres) {
  const Case cases[] = {
      {"CONSTRAINT pk PRIMARY KEY (id) WITH (PAD_INDEX = OFF, FILLFACTOR = 90) ON [PRIMARY]",
       "CONSTRAINT pk PRIMARY KEY (id)"},
      {"PRIMARY KEY (id) WITH FILLFACTOR = 80", "PRIMARY KEY (id)"},
      {"PRIMARY KEY (id) WITH (FILLFACTOR = 80) ON PRIMARY", "PRIMARY KEY (id)"},
      {"PRIMARY KEY (id) WITH (FILLFACTOR = 80) ON [fg_data]", "PRIMARY KEY (id) ON [fg_data]"},
      {"PRIMARY KEY (id) WITH (FILLFACTOR = 80, DATA_COMPRESSION = PAGE)",
       "PRIMARY KEY (id) WITH (DATA_COMPRESSION = PAGE)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    bool taken = false;
    EXPECT_EQ(IndexOptions(c.input, SQL_POSTGRESQL, &taken), c.expected);
    EXPECT_TRUE(taken);
  }
}

// The result tells whether an option was recognised, not whether the text changed: PAD_INDEX gives
// true for the SQL Server target although its output equals its input.
TEST(IndexOptions, UnknownOptionsAndSqlServerTarget) {
  bool taken = true;
  const char* compression = "PRIMARY KEY (id) WITH (DATA_COMPRESSION = PAGE)";
  EXPECT_EQ(IndexOptions(compression, SQL_POSTGRESQL, &taken), compression);
  EXPECT_FALSE(taken);
  const char* kept = "PRIMARY KEY (id) WITH (PAD_INDEX = OFF) ON [PRIMARY]";
  EXPECT_EQ(IndexOptions(kept, SQL_SQLSERVER, &taken), kept);
  EXPECT_TRUE(taken);
  Scan scan("x");
  EXPECT_FALSE(scan.parser().ParseSqlServerIndexOptions(nullptr));
}

// ON also begins a foreign key's action, so the method has to look at the word behind it and leave
// ON unread when it declines.
TEST(OnFilegroup, ForeignKeyActionIsNoFilegroup) {
  Scan scan("ON DELETE CASCADE");
  SqlParser& p = scan.parser();
  EXPECT_FALSE(p.ParseOnFilegroup());
  EXPECT_EQ(TextOf(p.GetNextToken()), "ON");
}

// EXEC and the token after it are read here and handed over; the method reads the arguments
// itself.
std::string Exec(const std::string& text, int target) {
  Scan scan(text, SQL_SQLSERVER, target);
  SqlParser& p = scan.parser();
  Token* exec = p.GetNextToken();
  Token* name = p.GetNextToken();
  p.ParseSqlServerExecProcedure(exec, name);
  scan.ReadAll();
  return scan.Output();
}

// The closing bracket has to land behind the last argument, so the method must find the end of a
// list that T-SQL does not mark: the SELECT on the next line is no argument. OUTPUT is dropped, as
// a MySQL call does not mark a parameter's direction.
TEST(ExecProcedure, CallForMySql) {
  const Case cases[] = {
      {"EXEC p @a", "CALL p(v_a)"},
      {"EXEC p @a, @b OUTPUT", "CALL p(v_a, v_b)"},
      {"EXEC p @a OUTPUT, 1", "CALL p(v_a, 1)"},
      {"EXEC p", "CALL p"},
      {"EXEC dbo.p;", "CALL p;"},
      {"EXEC p\nSELECT 1", "CALL p\nSELECT 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Exec(c.input, SQL_MYSQL), c.expected);
  }
  // For PostgreSQL this method leaves EXEC and OUTPUT alone; just the variable is renamed.
  EXPECT_EQ(Exec("EXEC p @a OUTPUT", SQL_POSTGRESQL), "EXEC p v_a OUTPUT");
  Scan scan("x");
  scan.parser().ParseSqlServerExecProcedure(nullptr, nullptr);
}

// The mask for the first token of the text, or "-" when there is none.
std::string Mask(const std::string& text, const std::string& before = "") {
  Scan scan(text);
  TextBuffer buffer;
  buffer.Append(before);
  Token* t = scan.parser().GetNextToken();
  bool found = scan.parser().GetDateFormatMask(t, buffer);
  // The mask is appended behind what the buffer holds, and the buffer changes exactly when the
  // method returns true. With ", " in it beforehand, '20210131' gives ", 'YYYYMMDD'".
  EXPECT_EQ(found, buffer.text() != before);
  return found ? buffer.text() : "-";
}

// Letters can pass where digits are expected: 'abcdefgh' gets the mask of '20210131', and month xx
// is accepted where month 13 is refused. Both separators must be the same. A time with seconds
// gets .FF even without a fraction, one that ends in a colon does not, and a number without quotes
// gets no mask.
TEST(DateMask, Shapes) {
  const Case cases[] = {
      {"'20210131'", "'YYYYMMDD'"},
      {"'abcdefgh'", "'YYYYMMDD'"},
      {"'05/05/2021'", "'MM/DD/YYYY'"},
      {"'05-05-2021'", "'MM-DD-YYYY'"},
      {"'05.05.2021'", "'MM.DD.YYYY'"},
      {"'12/31/2020'", "-"},
      {"'05/05-2021'", "-"},
      {"'ab/ab/2021'", "-"},
      {"'2020-01-31 10:20:30'", "'YYYY-MM-DD HH24:MI:SS.FF'"},
      {"'2020-01-31 10:20:30.123'", "'YYYY-MM-DD HH24:MI:SS.FF'"},
      {"'2020-13-01 10:20:30'", "-"},
      {"'2020-xx-01 10:20:30'", "'YYYY-MM-DD HH24:MI:SS.FF'"},
      {"'2020-01-31 10:20:'", "'YYYY-MM-DD HH24:MI:SS'"},
      {"'2020-01-31'", "-"},
      {"''", "-"},
      {"word", "-"},
      {"12345678", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Mask(c.input), c.expected);
  }
  EXPECT_EQ(Mask("'20210131'", ", "), ", 'YYYYMMDD'");
  TextBuffer buffer;
  Scan scan("x");
  EXPECT_FALSE(scan.parser().GetDateFormatMask(nullptr, buffer));
  EXPECT_EQ(buffer.length(), 0u);
}

}  // namespace
