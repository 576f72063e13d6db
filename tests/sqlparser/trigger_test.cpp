// CREATE TRIGGER (SQL Server to PostgreSQL): a trigger function followed by
// the CREATE TRIGGER statement that executes it.
#include <gtest/gtest.h>

#include <string>

#include "routine_convert.h"

using testing_sqlparser::Case;
using testing_sqlparser::ExpectConverted;

namespace {

TEST(CreateTrigger, FunctionFirstThenTheTrigger) {
  const Case cases[] = {
      // Events joined with OR; the function returns NULL after the event.
      {"create trigger trg on tab after insert, update as begin set nocount on; end",
       "create or replace function trg_trigger_function()\nreturns trigger\nas $$ begin return null; end;\n"
       "$$ language plpgsql;\n\ncreate trigger trg after insert or update \non tab \nfor each statement\n"
       "execute procedure trg_trigger_function();\n"},
      // Three events, no blank after the commas.
      {"CREATE TRIGGER trg ON tab AFTER INSERT,UPDATE,DELETE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER INSERT OR UPDATE OR DELETE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

TEST(CreateTrigger, TimingDecidesTheReturnedRow) {
  const Case cases[] = {
      // FOR is SQL Server's word for AFTER.
      {"CREATE TRIGGER trg ON tab FOR DELETE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER DELETE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      {"create trigger trg on v instead of insert as begin set nocount on end",
       "create or replace function trg_trigger_function()\nreturns trigger\nas $$ begin return new; end;\n"
       "$$ language plpgsql;\n\ncreate trigger trg instead of insert \non v \nfor each row\n"
       "execute procedure trg_trigger_function();\n"},
      {"CREATE TRIGGER trg ON tab BEFORE UPDATE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NEW; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg BEFORE UPDATE \nON tab \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

TEST(CreateTrigger, HeadVariants) {
  const Case cases[] = {
      // CREATE OR ALTER becomes CREATE OR REPLACE.
      {"CREATE OR ALTER TRIGGER trg ON tab AFTER DELETE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg AFTER DELETE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      // A schema on the trigger name: the function keeps it, the trigger lives in its table's schema.
      {"CREATE TRIGGER s.trg ON [s].[tab] AFTER DELETE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION s.trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER DELETE \nON s.tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE s.trg_trigger_function();\n"},
      // Without AS no trigger function is built: the head stays where it is.
      {"CREATE TRIGGER trg ON tab AFTER INSERT BEGIN SET NOCOUNT ON END", "CREATE TRIGGER trg ON tab AFTER INSERT BEGIN END;"},
      // No name: the statement passes through.
      {"CREATE TRIGGER", "CREATE TRIGGER"},
  };
  ExpectConverted(cases);
}

TEST(CreateTrigger, QuoteTagAndWhatFollows) {
  const Case cases[] = {
      // A body holding "$$" gets another quote tag.
      {"CREATE TRIGGER trg ON tab AFTER INSERT AS BEGIN /* $$ */ SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $body$ BEGIN /* $$ */ RETURN NULL; END;\n"
       "$body$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER INSERT \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

// WITH ENCRYPTION, EXECUTE AS, WITH APPEND and NOT FOR REPLICATION are SQL
// Server's own: without them AS is found and the trigger function is built.
TEST(CreateTrigger, SqlServerOptionsAreRemoved) {
  const Case cases[] = {
      {"CREATE TRIGGER trg ON tab WITH ENCRYPTION, EXECUTE AS CALLER AFTER INSERT NOT FOR REPLICATION AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER INSERT \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      {"CREATE TRIGGER trg ON tab WITH NATIVE_COMPILATION, SCHEMABINDING AFTER DELETE AS BEGIN ATOMIC WITH "
       "(TRANSACTION ISOLATION LEVEL = SNAPSHOT, LANGUAGE = N'us_english') SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER DELETE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      {"CREATE TRIGGER trg ON tab FOR INSERT WITH APPEND AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER INSERT \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}


// T-SQL's inserted and deleted are sets: an AFTER trigger runs once per
// statement and reads them as PostgreSQL's transition tables.
TEST(CreateTrigger, InsertedAndDeletedAreTransitionTables) {
  const Case cases[] = {
      // One event reading its own table: one trigger, the name kept.
      {"CREATE TRIGGER trg ON tab AFTER INSERT AS INSERT INTO log SELECT id FROM inserted",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN INSERT INTO log SELECT id FROM inserted;\nRETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE TRIGGER trg AFTER INSERT \nON tab \nREFERENCING NEW TABLE AS INSERTED\nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      // Two events, the body reading both: INSERT has no old rows, so it gets
      // a copy of the function where deleted is an empty set.
      {"CREATE TRIGGER trg ON tab AFTER INSERT, UPDATE AS BEGIN INSERT INTO log SELECT (SELECT COUNT(*) FROM inserted), "
       "(SELECT COUNT(*) FROM deleted) END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\n"
       "AS $$ BEGIN INSERT INTO log SELECT (SELECT COUNT(*) FROM inserted), (SELECT COUNT(*) FROM deleted); "
       "RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE FUNCTION trg_insert_trigger_function()\nRETURNS TRIGGER\n"
       "AS $$ BEGIN INSERT INTO log SELECT (SELECT COUNT(*) FROM inserted), (SELECT COUNT(*) FROM (SELECT * "
       "FROM INSERTED WHERE FALSE) AS DELETED); RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg_insert AFTER INSERT \nON tab \n"
       "REFERENCING NEW TABLE AS INSERTED\nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_insert_trigger_function();\n\nCREATE TRIGGER trg_update AFTER UPDATE \n"
       "ON tab \nREFERENCING NEW TABLE AS INSERTED OLD TABLE AS DELETED\nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      // INSERT and DELETE each lack a table: the first event's form is the
      // function itself, the other's a copy. An alias takes the place of AS.
      {"CREATE TRIGGER trg ON tab FOR INSERT, DELETE AS DELETE FROM t WHERE id IN (SELECT d.id FROM deleted d) "
       "OR id IN (SELECT i.id FROM inserted AS i) OR id IN (SELECT id FROM inserted)",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN DELETE FROM t WHERE id IN (SELECT d.id FROM (SELECT * FROM INSERTED WHERE FALSE) d) OR id IN "
       "(SELECT i.id FROM inserted AS i) OR id IN (SELECT id FROM inserted);\n"
       "RETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE OR REPLACE FUNCTION trg_delete_trigger_function()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN DELETE FROM t WHERE id IN (SELECT d.id FROM deleted d) OR id IN (SELECT i.id FROM (SELECT * "
       "FROM DELETED WHERE FALSE) AS i) OR id IN (SELECT id FROM (SELECT * FROM DELETED WHERE FALSE) AS "
       "INSERTED);\n"
       "RETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg_insert AFTER INSERT \nON tab \n"
       "REFERENCING NEW TABLE AS INSERTED\nFOR EACH STATEMENT\nEXECUTE PROCEDURE trg_trigger_function();\n\n"
       "CREATE TRIGGER trg_delete AFTER DELETE \nON tab \nREFERENCING OLD TABLE AS DELETED\n"
       "FOR EACH STATEMENT\nEXECUTE PROCEDURE trg_delete_trigger_function();\n"},
      // UPDATE and DELETE both have deleted: one function. The schema stays
      // on the table and the function, not on the triggers.
      {"create trigger s.trg on s.tab after update, delete as begin delete from a where id in (select id from deleted) end",
       "create or replace function s.trg_trigger_function()\nreturns trigger\n"
       "as $$ begin delete from a where id in (select id from deleted); return null; end;\n"
       "$$ language plpgsql;\n\ncreate trigger trg_update after update \non s.tab \n"
       "referencing new table as inserted old table as deleted\nfor each statement\n"
       "execute procedure s.trg_trigger_function();\n\ncreate trigger trg_delete after delete \non s.tab \n"
       "referencing old table as deleted\nfor each statement\nexecute procedure s.trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

TEST(CreateTrigger, BodyReadingNeitherTableFiresOncePerStatement) {
  const Case cases[] = {
      {"CREATE TRIGGER trg ON tab AFTER INSERT, UPDATE AS UPDATE stats SET n = n + 1",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN UPDATE stats SET n = n + 1;\nRETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE TRIGGER trg AFTER INSERT OR UPDATE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      // A column named deleted is no table.
      {"CREATE TRIGGER trg ON tab AFTER DELETE AS UPDATE t SET deleted = 1 WHERE deleted = 0",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN UPDATE t SET deleted = 1 WHERE deleted = 0;\nRETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE TRIGGER trg AFTER DELETE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      // INSTEAD OF keeps its row form.
      {"CREATE TRIGGER trg ON v INSTEAD OF INSERT AS INSERT INTO t SELECT * FROM inserted",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN INSERT INTO t SELECT * FROM inserted;\nRETURN NEW;\nEND;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE TRIGGER trg INSTEAD OF INSERT \nON v \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

TEST(CreateTrigger, ReturnAndRollbackInTheBody) {
  const Case cases[] = {
      {"CREATE TRIGGER trg ON tab AFTER DELETE AS BEGIN IF @@ROWCOUNT = 0 RETURN; ROLLBACK TRANSACTION END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\n"
       "AS $$ BEGIN IF @@ROWCOUNT = 0 THEN RETURN NULL;\n"
       " END IF; RAISE EXCEPTION 'ROLLBACK in trigger trg'; RETURN NULL; END;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE TRIGGER trg AFTER DELETE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      {"CREATE TRIGGER dbo.trg ON tab AFTER UPDATE AS BEGIN IF 1 = 1 BEGIN ROLLBACK TRAN t1 RETURN END END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\n"
       "AS $$ BEGIN IF 1 = 1 THEN RAISE EXCEPTION 'ROLLBACK in trigger trg'; RETURN NULL; END IF; RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER UPDATE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      {"CREATE TRIGGER trg ON v INSTEAD OF DELETE AS BEGIN ROLLBACK; RETURN END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\n"
       "AS $$ BEGIN RAISE EXCEPTION 'ROLLBACK in trigger trg'; RETURN NEW; RETURN NEW; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg INSTEAD OF DELETE \nON v \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

}  // namespace
