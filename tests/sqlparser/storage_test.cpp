// Storage clauses after a table body, index options of keys and indexes, and
// the options of declared temporary tables.
#include <gtest/gtest.h>

#include <string>

#include "routine_convert.h"

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ConvertRoutineFrom;
using testing_sqlparser::DialectCase;
using testing_sqlparser::ExpectDialects;
using testing_sqlparser::ExpectConverted;

namespace {

// The default filegroup goes in bracketed and bare form, and with TEXTIMAGE_ON before or after it.
// The comparison is exact, so the rows also fix the terminator: a GO line turns into a semicolon
// and newline, and a table that ends with the text gains a semicolon.
TEST(TableStorage, SqlServerDefaultFilegroupGoes) {
  const Case cases[] = {
      {"CREATE TABLE t (a INT) ON [PRIMARY]\nGO\n", "CREATE TABLE t (a INT);\n"},
      {"CREATE TABLE t (a INT) ON PRIMARY;", "CREATE TABLE t (a INT);"},
      {"CREATE TABLE t (a INT, b TEXT) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]\nGO\n", "CREATE TABLE t (a INT, b TEXT);\n"},
      {"CREATE TABLE t (b TEXT) TEXTIMAGE_ON PRIMARY ON [PRIMARY]", "CREATE TABLE t (b TEXT);"},
      // Another filegroup or a partition scheme stays.
      {"CREATE TABLE t (a INT) ON [fg2]", "CREATE TABLE t (a INT) ON [fg2];"},
      {"CREATE TABLE t (a INT) ON ps_a (a)", "CREATE TABLE t (a INT) ON ps_a (a);"},
      // Table options go with their whole list; a common table after the
      // statement is no option list.
      {"CREATE TABLE t (a INT) WITH (DISTRIBUTION = ROUND_ROBIN, HEAP)\nGO\n", "CREATE TABLE t (a INT);\n"},
      {"CREATE TABLE t (a INT) ON [PRIMARY] WITH (DATA_COMPRESSION = PAGE);", "CREATE TABLE t (a INT);"},
      {"CREATE PROCEDURE p AS\nCREATE TABLE #t (a INT)\nWITH c AS (SELECT 1 AS a) INSERT INTO #t SELECT a FROM c",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\nDROP TABLE IF EXISTS \"#t\";\nCREATE TEMPORARY TABLE \"#t\" (a INT);"
       "\nWITH c AS (SELECT 1 AS a) INSERT INTO \"#t\" SELECT a FROM c;\n  DROP TABLE IF EXISTS \"#t\";\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
  // With SQL Server as the target the same clauses must come out word for word, and no semicolon
  // is added, so dropping them depends on the target.
  EXPECT_EQ(ConvertRoutine("CREATE TABLE t (a INT) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]", SQL_SQLSERVER),
            "CREATE TABLE t (a INT) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]");
}

// The options reader as the key and index readers call it, after WITH.
std::string ReadIndexOptions(const std::string& text, bool* read) {
  // The first token is fetched here because the reader expects the token that opens the clause,
  // WITH in these texts, as its argument.
  testing_sqlparser::Scan scan(text, SQL_SQLSERVER, SQL_POSTGRESQL);
  *read = scan.parser().ParseSqlServerIndexOptions(scan.parser().GetNextToken());
  // The rest of the text is read before the output is taken, so the result shows where the reader
  // stopped.
  scan.ReadAll();
  return scan.OutputLf();
}

// The skip must end at the matching parenthesis, not the first one: in "PARTITIONS (1, 2))" the
// first ")" closes the inner list, the second closes the options, and ", b INT" is left. In the
// other row ON [PRIMARY] goes too, and the ");" that remains belongs to the table body around the
// key.
TEST(IndexOptionList, GoesThroughItsCloseWhateverItHolds) {
  const Case cases[] = {
      {"WITH (SORT_IN_TEMPDB = OFF, ONLINE = OFF, OPTIMIZE_FOR_SEQUENTIAL_KEY = OFF, FILLFACTOR = 90) "
       "ON [PRIMARY]);",
       ");"},
      {"WITH (DATA_COMPRESSION = PAGE ON PARTITIONS (1, 2)), b INT", ", b INT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // Starts at the opposite of the expected answer, so a passing check shows the reader's own
    // result.
    bool read = false;
    // This call fills the flag that the next check tests, so the two must stay in this order.
    EXPECT_EQ(ReadIndexOptions(c.input, &read), c.expected);
    EXPECT_TRUE(read);
  }
  // A list without its ")" is given back.
  bool read = true;
  // The missing ")" shows only at the end of the text, so everything from WITH onward has to
  // reappear in the output.
  EXPECT_EQ(ReadIndexOptions("WITH (PAD_INDEX = OFF", &read), "WITH (PAD_INDEX = OFF");
  EXPECT_FALSE(read);
}

// For PostgreSQL only the counter leaves a trace: AUTO_INCREMENT=1001 becomes a restart of t_seq
// at 1001 in a statement after the table. The second row sets no counter and gets no such
// statement.
TEST(TableStorage, MySqlTableOptions) {
  const DialectCase cases[] = {
      {SQL_MYSQL, SQL_POSTGRESQL, "CREATE TABLE t (a INT) ENGINE=InnoDB AUTO_INCREMENT=1001 DEFAULT CHARSET=utf8;",
       "CREATE TABLE t (a INT);\n\nALTER SEQUENCE t_seq RESTART WITH 1001;"},
      {SQL_MYSQL, SQL_POSTGRESQL, "CREATE TABLE `T` (a INT) ENGINE = MyISAM DEFAULT CHARACTER SET = latin1 "
       "COLLATE=latin1_bin COMMENT='x';",
       "CREATE TABLE T (a INT);"},
      {SQL_MYSQL, SQL_MYSQL, "CREATE TABLE t (a INT) ENGINE=InnoDB AUTO_INCREMENT=5;",
       "CREATE TABLE t (a INT) ENGINE=InnoDB AUTO_INCREMENT=5;"},
  };
  ExpectDialects(cases);
}

// The storage name is carried over where the target has a clause for it: TABLESPACE users becomes
// ON users for SQL Server, and ts1.space keeps just its last part, space, for Oracle. PostgreSQL
// output drops the name with the other options, but PARALLEL and ORGANIZE BY ROW pass through as
// written.
TEST(TableStorage, OracleDb2InformixClauses) {
  const DialectCase cases[] = {
      {SQL_ORACLE, SQL_SQLSERVER, "CREATE TABLE t (a INT) TABLESPACE users;", "CREATE TABLE t (a INT) ON users;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "CREATE TABLE t (a INT) PCTFREE 10 NOLOGGING TABLESPACE users COMPRESS;",
       "CREATE TABLE t (a INT);"},
      {SQL_ORACLE, SQL_POSTGRESQL, "CREATE TABLE t (a INT) PARALLEL;", "CREATE TABLE t (a INT) PARALLEL;"},
      {SQL_DB2, SQL_ORACLE, "CREATE TABLE t (a INT) IN ts1.space;", "CREATE TABLE t (a NUMBER(10)) TABLESPACE space;"},
      {SQL_DB2, SQL_POSTGRESQL, "CREATE TABLE t (a INT) IN ts1 INDEX IN ts2 NOT VOLATILE DATA CAPTURE NONE;",
       "CREATE TABLE t (a INT);"},
      {SQL_DB2, SQL_POSTGRESQL, "CREATE TABLE t (a INT) ORGANIZE BY ROW;", "CREATE TABLE t (a INT) ORGANIZE BY ROW;"},
      {SQL_INFORMIX, SQL_POSTGRESQL, "CREATE TABLE t (a INT) IN dbs1 EXTENT SIZE 32 NEXT SIZE 32 LOCK MODE ROW;",
       "CREATE TABLE t (a INT);"},
      {SQL_INFORMIX, SQL_ORACLE, "CREATE TABLE t (a INT) IN dbs1;", "CREATE TABLE t (a NUMBER(10)) TABLESPACE dbs1;"},
  };
  ExpectDialects(cases);
}

// For Oracle, DECLARE becomes CREATE, NOT LOGGED goes, and the ON ROLLBACK clause survives inside
// a comment. With DB2 on both sides the options stay untouched.
TEST(TableStorage, TemporaryTableOptions) {
  const DialectCase cases[] = {
      {SQL_DB2, SQL_POSTGRESQL,
       "DECLARE GLOBAL TEMPORARY TABLE t (a INT) ON COMMIT PRESERVE ROWS NOT LOGGED WITH REPLACE;",
       "DECLARE GLOBAL TEMPORARY TABLE t (a INT) ON COMMIT PRESERVE ROWS NOT LOGGED;"},
      {SQL_DB2, SQL_ORACLE, "DECLARE GLOBAL TEMPORARY TABLE t (a INT) ON COMMIT DELETE ROWS NOT LOGGED "
       "ON ROLLBACK PRESERVE ROWS WITH REPLACE;",
       "CREATE GLOBAL TEMPORARY TABLE t (a NUMBER(10)) ON COMMIT DELETE ROWS /* ON ROLLBACK PRESERVE ROWS */;"},
      {SQL_DB2, SQL_DB2, "DECLARE GLOBAL TEMPORARY TABLE t (a INT) NOT LOGGED WITH REPLACE;",
       "DECLARE GLOBAL TEMPORARY TABLE t (a INT) NOT LOGGED WITH REPLACE;"},
  };
  ExpectDialects(cases);
}

// Each reader, on a word it does not know first, answers false and leaves the
// word to be read again.
TEST(TableStorage, ReadersGiveBackAnUnknownFirstWord) {
  // Lambdas without captures convert to this plain function pointer, which gives readers with
  // different signatures one type. They pass null for the pointer arguments, so a reader must cope
  // with null when it matches nothing.
  struct Reader {
    SqlDialect source;
    bool (*read)(SqlParser&);
    bool keeps_on = false;  // ON before another word stays read
  };
  const Reader readers[] = {
      {SQL_SQLSERVER, [](SqlParser& p) { return p.ParseTableOptions(nullptr, nullptr, nullptr, nullptr, nullptr); }},
      {SQL_ORACLE, [](SqlParser& p) { return p.ParseTableOptions(nullptr, nullptr, nullptr, nullptr, nullptr); }},
      {SQL_ORACLE, [](SqlParser& p) { return p.ParseIndexStorage(); }},
      {SQL_DB2, [](SqlParser& p) { return p.ParseDb2TableOptions(); }},
      {SQL_INFORMIX, [](SqlParser& p) { return p.ParseInformixStorage(); }},
      {SQL_MYSQL, [](SqlParser& p) { return p.ParseMySqlTableOptions(nullptr, nullptr, nullptr); }},
      {SQL_DB2, [](SqlParser& p) { return p.ParseTempTableOptions(nullptr, nullptr, nullptr, nullptr); }, true},
  };
  // Apart from GO, these texts begin like a real option and then differ: NOT LOGGED, WITH REPLACE,
  // DATA CAPTURE, ON COMMIT. A reader can decide only at the second word and must then give back
  // the first as well.
  for (const std::string text : {"GO", "NOT NULL", "WITH CHECK", "DATA TYPE", "ON DELETE"}) {
    for (const Reader& r : readers) {
      // Here the next token would be DELETE rather than ON, so the checks below would not hold.
      if (r.keeps_on && text == "ON DELETE") continue;
      SCOPED_TRACE(text + " / source " + std::to_string(r.source));
      // Each pair gets a fresh scan, so no reader starts from a position another one left.
      testing_sqlparser::Scan scan(text, r.source, SQL_POSTGRESQL);
      EXPECT_FALSE(r.read(scan.parser()));
      Token* next = scan.parser().GetNextToken();
      ASSERT_NE(next, nullptr);
      // Cutting at the first blank gives "NOT" for "NOT NULL". For "GO" find returns npos, and
      // substr then takes the whole text.
      EXPECT_EQ(std::string(next->source, next->source_len), text.substr(0, text.find(' ')));
      // The full text must appear exactly once, which catches a word that was given back but also
      // written twice, or lost.
      EXPECT_EQ(scan.ReadAll().OutputLf(), text);
    }
  }
}

// Both table definitions move ahead of the procedure. Only t1 is emptied where it was declared,
// through EXECUTE IMMEDIATE because PL/SQL does not accept TRUNCATE as a direct statement.
TEST(TableStorage, OnlyTablesDeclaredWithReplaceAreEmptiedForOracle) {
  const std::string out = ConvertRoutineFrom(
      SQL_DB2,
      "CREATE PROCEDURE p()\nBEGIN\n  DECLARE GLOBAL TEMPORARY TABLE t1 (a INT) WITH REPLACE;\n"
      "  DECLARE GLOBAL TEMPORARY TABLE t2 (a INT) NOT LOGGED;\n  INSERT INTO t1 VALUES (1);\nEND",
      SQL_ORACLE);
  // The lines holding just two blanks are part of the expected text, as the comparison is exact.
  EXPECT_EQ(out,
            "CREATE GLOBAL TEMPORARY TABLE t1 (a NUMBER(10));\n\nCREATE GLOBAL TEMPORARY TABLE t2 (a NUMBER(10));\n\n"
            "CREATE OR REPLACE PROCEDURE p\nIS\nBEGIN\n  \n  EXECUTE IMMEDIATE 'TRUNCATE TABLE t1';\n  \n"
            "  INSERT INTO t1 VALUES (1);\nEND;\n/");
}

}  // namespace
