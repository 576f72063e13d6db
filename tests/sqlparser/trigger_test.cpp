// CREATE TRIGGER (SQL Server to PostgreSQL): a trigger function followed by
// the CREATE TRIGGER statement that executes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TK/tk_test_support.h"
#include "routine_convert.h"

using testing_sqlparser::Case;
using testing_sqlparser::ExpectConverted;

namespace {

TEST(CreateTrigger, FunctionFirstThenTheTrigger) {
  const Case cases[] = {
      // Events joined with OR; the function returns NULL after the event.
      {"create trigger trg on tab after insert, update as begin set nocount on; end",
       "create or replace function trg_trigger_function()\nreturns trigger\nas $$ begin return null; end;\n"
       "$$ language plpgsql;\n\ncreate or replace trigger trg after insert or update \non tab \nfor each statement\n"
       "execute procedure trg_trigger_function();\n"},
      // Three events, no blank after the commas.
      {"CREATE TRIGGER trg ON tab AFTER INSERT,UPDATE,DELETE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg AFTER INSERT OR UPDATE OR DELETE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

TEST(CreateTrigger, TimingDecidesTheReturnedRow) {
  const Case cases[] = {
      // FOR is SQL Server's word for AFTER.
      {"CREATE TRIGGER trg ON tab FOR DELETE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg AFTER DELETE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      // INSTEAD OF on a name the script does not create: its row trigger
      // returns a view's row, or NULL when it fires BEFORE on a table.
      {"create trigger trg on v instead of insert as begin set nocount on end",
       "create or replace function trg_trigger_function()\nreturns trigger\n"
       "as $$ begin if to_regclass('pg_temp.trg$inserted') is null then create temporary table trg$inserted"
       " as select * from v with no data; end if; if to_regclass('pg_temp.trg$deleted') is null then create"
       " temporary table trg$deleted as select * from v with no data; end if; delete from trg$inserted;"
       " delete from trg$deleted; return null; end;\n$$ language plpgsql;\n\n"
       "create or replace function trg_rows_function()\nreturns trigger\nas $$\nbegin\n"
       "  if current_setting('pellador_trigger.dbo.trg', true) = (pg_trigger_depth() - 1)::text and tg_when"
       " = 'BEFORE' then return new; end if;\n"
       "  if tg_level = 'STATEMENT' then perform set_config('pellador_instead_of.dbo.v',"
       " pg_trigger_depth()::text || tg_op, true); return null; end if;\n"
       "  if to_regclass('pg_temp.trg$inserted') is null then create temporary table trg$inserted as select"
       " * from v with no data; end if; insert into trg$inserted select new.*;\n"
       "  return case when tg_when = 'BEFORE' then null else new end;\nend;\n$$ language plpgsql;\n\n"
       "do $instead_of$ begin\ncreate or replace trigger trg_rows instead of insert \non v \nfor each row\n"
       "execute procedure trg_rows_function();\nexception when wrong_object_type then\n"
       "create or replace trigger trg_rows before insert \non v \nfor each row\n"
       "execute procedure trg_rows_function();\nend $instead_of$;\n\n"
       "create or replace trigger trg_statement before insert \non v \nfor each statement\n"
       "execute procedure trg_rows_function();\n\ncreate or replace trigger trg after insert \non v \n"
       "for each statement\nexecute procedure trg_trigger_function();\n"},
      {"CREATE TRIGGER trg ON tab BEFORE UPDATE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NEW; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg BEFORE UPDATE \nON tab \nFOR EACH ROW\n"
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
      // A schema on the trigger name: the function keeps it, the trigger lives
      // in its table's schema, whose tables the body finds by their bare names.
      {"CREATE TRIGGER s.trg ON [s].[tab] AFTER DELETE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION s.trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL SET search_path = s, public;\n\nCREATE OR REPLACE TRIGGER trg AFTER DELETE \nON s.tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE s.trg_trigger_function();\n"},
      // Without AS no trigger function is built: the head stays where it is.
      {"CREATE TRIGGER trg ON tab AFTER INSERT BEGIN SET NOCOUNT ON END", "CREATE OR REPLACE TRIGGER trg ON tab AFTER INSERT BEGIN END;"},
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
       "$body$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg AFTER INSERT \nON tab \nFOR EACH STATEMENT\n"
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
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg AFTER INSERT \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      {"CREATE TRIGGER trg ON tab WITH NATIVE_COMPILATION, SCHEMABINDING AFTER DELETE AS BEGIN ATOMIC WITH "
       "(TRANSACTION ISOLATION LEVEL = SNAPSHOT, LANGUAGE = N'us_english') SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg AFTER DELETE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      {"CREATE TRIGGER trg ON tab FOR INSERT WITH APPEND AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg AFTER INSERT \nON tab \nFOR EACH STATEMENT\n"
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
       "CREATE OR REPLACE TRIGGER trg AFTER INSERT \nON tab \nREFERENCING NEW TABLE AS INSERTED\nFOR EACH STATEMENT\n"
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
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg_insert AFTER INSERT \nON tab \n"
       "REFERENCING NEW TABLE AS INSERTED\nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_insert_trigger_function();\n\nCREATE OR REPLACE TRIGGER trg_update AFTER UPDATE \n"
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
       "RETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg_insert AFTER INSERT \nON tab \n"
       "REFERENCING NEW TABLE AS INSERTED\nFOR EACH STATEMENT\nEXECUTE PROCEDURE trg_trigger_function();\n\n"
       "CREATE OR REPLACE TRIGGER trg_delete AFTER DELETE \nON tab \nREFERENCING OLD TABLE AS DELETED\n"
       "FOR EACH STATEMENT\nEXECUTE PROCEDURE trg_delete_trigger_function();\n"},
      // UPDATE and DELETE both have deleted: one function. The schema stays
      // on the table and the function, not on the triggers.
      {"create trigger s.trg on s.tab after update, delete as begin delete from a where id in (select id from deleted) end",
       "create or replace function s.trg_trigger_function()\nreturns trigger\n"
       "as $$ begin delete from a where id in (select id from deleted); return null; end;\n"
       "$$ language plpgsql set search_path = s, public;\n\ncreate or replace trigger trg_update after update \non s.tab \n"
       "referencing new table as inserted old table as deleted\nfor each statement\n"
       "execute procedure s.trg_trigger_function();\n\ncreate or replace trigger trg_delete after delete \non s.tab \n"
       "referencing old table as deleted\nfor each statement\nexecute procedure s.trg_trigger_function();\n"},
      // A name longer than PostgreSQL's 63 bytes, and the names made from it,
      // keep their start and a hash of the whole.
      {"CREATE TRIGGER trg_with_a_long_name_that_runs_on_past_the_sixty_three_bytes_of_pg ON tab AFTER INSERT, "
       "DELETE AS DELETE FROM a WHERE id IN (SELECT id FROM inserted)",
       "CREATE OR REPLACE FUNCTION trg_with_a_long_name_that_runs_on_past_the_sixty_three_996bb0c0()\n"
       "RETURNS TRIGGER\nAS $$\nBEGIN DELETE FROM a WHERE id IN (SELECT id FROM inserted);\nRETURN NULL;\n"
       "END;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE OR REPLACE FUNCTION trg_with_a_long_name_that_runs_on_past_the_sixty_three_7c1c72a2()\n"
       "RETURNS TRIGGER\nAS $$\n"
       "BEGIN DELETE FROM a WHERE id IN (SELECT id FROM (SELECT * FROM DELETED WHERE FALSE) AS INSERTED);\n"
       "RETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE OR REPLACE TRIGGER trg_with_a_long_name_that_runs_on_past_the_sixty_three_a947104c AFTER INSERT \n"
       "ON tab \nREFERENCING NEW TABLE AS INSERTED\nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_with_a_long_name_that_runs_on_past_the_sixty_three_996bb0c0();\n\n"
       "CREATE OR REPLACE TRIGGER trg_with_a_long_name_that_runs_on_past_the_sixty_three_a9d0c926 AFTER DELETE \n"
       "ON tab \nREFERENCING OLD TABLE AS DELETED\nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_with_a_long_name_that_runs_on_past_the_sixty_three_7c1c72a2();\n"},
      // A name that needs quotes takes each suffix inside its quotes.
      {"create trigger [s].[trg 2] on s.tab after update, delete as begin delete from a where id in (select id from deleted) end",
       "create or replace function s.\"trg 2_trigger_function\"()\nreturns trigger\n"
       "as $$ begin delete from a where id in (select id from deleted); return null; end;\n"
       "$$ language plpgsql set search_path = s, public;\n\ncreate or replace trigger \"trg 2_update\" after update \non s.tab \n"
       "referencing new table as inserted old table as deleted\nfor each statement\n"
       "execute procedure s.\"trg 2_trigger_function\"();\n\ncreate or replace trigger \"trg 2_delete\" after delete \n"
       "on s.tab \nreferencing old table as deleted\nfor each statement\n"
       "execute procedure s.\"trg 2_trigger_function\"();\n"},
  };
  ExpectConverted(cases);
}

TEST(CreateTrigger, BodyReadingNeitherTableFiresOncePerStatement) {
  const Case cases[] = {
      {"CREATE TRIGGER trg ON tab AFTER INSERT, UPDATE AS UPDATE stats SET n = n + 1",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN UPDATE stats SET n = n + 1;\nRETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE OR REPLACE TRIGGER trg AFTER INSERT OR UPDATE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      // A column named deleted is no table.
      {"CREATE TRIGGER trg ON tab AFTER DELETE AS UPDATE t SET deleted = 1 WHERE deleted = 0",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN UPDATE t SET deleted = 1 WHERE deleted = 0;\nRETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE OR REPLACE TRIGGER trg AFTER DELETE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      // INSTEAD OF: a row trigger keeps the statement's rows, which the body,
      // run once per statement, reads as inserted.
      {"CREATE TRIGGER trg ON v INSTEAD OF INSERT AS INSERT INTO t SELECT * FROM inserted",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN IF to_regclass('pg_temp.trg$inserted') IS NULL THEN CREATE TEMPORARY TABLE trg$inserted AS"
       " SELECT * FROM v WITH NO DATA; END IF; IF to_regclass('pg_temp.trg$deleted') IS NULL THEN CREATE"
       " TEMPORARY TABLE trg$deleted AS SELECT * FROM v WITH NO DATA; END IF; INSERT INTO t SELECT * FROM"
       " trg$inserted AS inserted;\nDELETE FROM trg$inserted; DELETE FROM trg$deleted; RETURN NULL;\n"
       "END;\n$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE FUNCTION trg_rows_function()\nRETURNS TRIGGER\n"
       "AS $$\nBEGIN\n"
       "  IF current_setting('pellador_trigger.dbo.trg', TRUE) = (pg_trigger_depth() - 1)::TEXT AND TG_WHEN"
       " = 'BEFORE' THEN RETURN NEW; END IF;\n"
       "  IF TG_LEVEL = 'STATEMENT' THEN PERFORM set_config('pellador_instead_of.dbo.v',"
       " pg_trigger_depth()::TEXT || TG_OP, TRUE); RETURN NULL; END IF;\n"
       "  IF to_regclass('pg_temp.trg$inserted') IS NULL THEN CREATE TEMPORARY TABLE trg$inserted AS SELECT"
       " * FROM v WITH NO DATA; END IF; INSERT INTO trg$inserted SELECT NEW.*;\n"
       "  RETURN CASE WHEN TG_WHEN = 'BEFORE' THEN NULL ELSE NEW END;\nEND;\n$$ LANGUAGE plpgsql;\n\n"
       "DO $instead_of$ BEGIN\nCREATE OR REPLACE TRIGGER trg_rows INSTEAD OF INSERT \nON v \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_rows_function();\nEXCEPTION WHEN wrong_object_type THEN\n"
       "CREATE OR REPLACE TRIGGER trg_rows BEFORE INSERT \nON v \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_rows_function();\nEND $instead_of$;\n\n"
       "CREATE OR REPLACE TRIGGER trg_statement BEFORE INSERT \nON v \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_rows_function();\n\nCREATE OR REPLACE TRIGGER trg AFTER INSERT \nON v \n"
       "FOR EACH STATEMENT\nEXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

TEST(CreateTrigger, ReturnAndRollbackInTheBody) {
  const Case cases[] = {
      // @@ROWCOUNT at the start counts the rows of the firing DELETE.
      {"CREATE TRIGGER trg ON tab AFTER DELETE AS BEGIN IF @@ROWCOUNT = 0 RETURN; ROLLBACK TRANSACTION END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\n"
       "AS $$ BEGIN IF (SELECT COUNT(*) FROM deleted) = 0 THEN RETURN NULL;\n"
       " END IF; RAISE EXCEPTION 'ROLLBACK in trigger trg'; RETURN NULL; END;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE OR REPLACE TRIGGER trg AFTER DELETE \nON tab \nREFERENCING OLD TABLE AS DELETED\nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      {"CREATE TRIGGER dbo.trg ON tab AFTER UPDATE AS BEGIN IF 1 = 1 BEGIN ROLLBACK TRAN t1 RETURN END END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\n"
       "AS $$ BEGIN IF 1 = 1 THEN RAISE EXCEPTION 'ROLLBACK in trigger trg'; RETURN NULL; END IF; RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg AFTER UPDATE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      // A view's INSTEAD OF DELETE returns OLD, a table's BEFORE DELETE NULL.
      {"CREATE TRIGGER trg ON v INSTEAD OF DELETE AS BEGIN ROLLBACK; RETURN END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\n"
       "AS $$ BEGIN IF to_regclass('pg_temp.trg$inserted') IS NULL THEN CREATE TEMPORARY TABLE trg$inserted"
       " AS SELECT * FROM v WITH NO DATA; END IF; IF to_regclass('pg_temp.trg$deleted') IS NULL THEN CREATE"
       " TEMPORARY TABLE trg$deleted AS SELECT * FROM v WITH NO DATA; END IF; RAISE EXCEPTION 'ROLLBACK in"
       " trigger trg'; DELETE FROM trg$inserted; DELETE FROM trg$deleted; RETURN NULL; DELETE FROM"
       " trg$inserted; DELETE FROM trg$deleted; RETURN NULL; END;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE OR REPLACE FUNCTION trg_rows_function()\nRETURNS TRIGGER\nAS $$\nBEGIN\n"
       "  IF current_setting('pellador_trigger.dbo.trg', TRUE) = (pg_trigger_depth() - 1)::TEXT AND TG_WHEN"
       " = 'BEFORE' THEN RETURN OLD; END IF;\n"
       "  IF TG_LEVEL = 'STATEMENT' THEN PERFORM set_config('pellador_instead_of.dbo.v',"
       " pg_trigger_depth()::TEXT || TG_OP, TRUE); RETURN NULL; END IF;\n"
       "  IF to_regclass('pg_temp.trg$deleted') IS NULL THEN CREATE TEMPORARY TABLE trg$deleted AS SELECT *"
       " FROM v WITH NO DATA; END IF; INSERT INTO trg$deleted SELECT OLD.*;\n"
       "  RETURN CASE WHEN TG_WHEN = 'BEFORE' THEN NULL ELSE OLD END;\nEND;\n$$ LANGUAGE plpgsql;\n\n"
       "DO $instead_of$ BEGIN\nCREATE OR REPLACE TRIGGER trg_rows INSTEAD OF DELETE \nON v \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_rows_function();\nEXCEPTION WHEN wrong_object_type THEN\n"
       "CREATE OR REPLACE TRIGGER trg_rows BEFORE DELETE \nON v \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_rows_function();\nEND $instead_of$;\n\n"
       "CREATE OR REPLACE TRIGGER trg_statement BEFORE DELETE \nON v \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_rows_function();\n\nCREATE OR REPLACE TRIGGER trg AFTER DELETE \nON v \n"
       "FOR EACH STATEMENT\nEXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

// A ROLLBACK right before a THROW or a RAISERROR of severity 11 and up: the
// error raised undoes the statement, and the caller gets it, not the
// ROLLBACK's own; before a notice, or a severity known only at run time, the
// ROLLBACK still raises.
TEST(CreateTrigger, RollbackBeforeARaisedErrorLeavesItTheError) {
  const std::string head = "CREATE TRIGGER trg ON tab AFTER UPDATE AS BEGIN ";
  const std::string comment = "/* the error raised next undoes the statement that fired the trigger: ";
  const struct {
    std::string body;
    std::string written;
  } cases[] = {
      {"ROLLBACK TRANSACTION; THROW 50010, 'negative', 1; END", comment + "ROLLBACK TRANSACTION; */ RAISE EXCEPTION"},
      {"BEGIN TRY SELECT 1 / 0 END TRY BEGIN CATCH ROLLBACK THROW END CATCH END", comment + "ROLLBACK */ RAISE;"},
      {"ROLLBACK RAISERROR((SELECT 'm'), 16, 1) RETURN END", comment + "ROLLBACK */ RAISE EXCEPTION"},
      {"ROLLBACK; RAISERROR('m', 10, 1); END", "RAISE EXCEPTION 'ROLLBACK in trigger trg'"},
      {"DECLARE @s INT = 16; ROLLBACK; RAISERROR('m', @s, 1); END", "RAISE EXCEPTION 'ROLLBACK in trigger trg'"},
      {"ROLLBACK; UPDATE t SET a = 1; THROW 50010, 'x', 1; END", "RAISE EXCEPTION 'ROLLBACK in trigger trg'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string out = testing_sqlparser::ConvertRoutine(head + c.body);
    EXPECT_NE(out.find(c.written), std::string::npos) << out;
  }
}

}  // namespace

// SQL Server does not fire an AFTER trigger again through its own statements;
// other triggers still nest. A body that writes keeps the depth it runs at
// in a transaction-local setting, named for the trigger, and skips a firing
// one level below; every RETURN gives the setting back.
TEST(CreateTrigger, DoesNotFireItselfAgain) {
  const Case cases[] = {
      {"CREATE TRIGGER trg ON docs AFTER UPDATE AS\nBEGIN\n  UPDATE d SET edits = d.edits + 1 FROM docs d JOIN inserted i ON i.id = d.id\nEND",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\nDECLARE v_outer_depth TEXT;\nBEGIN\n"
       "  v_outer_depth := current_setting('pellador_trigger.dbo.trg', TRUE);\n"
       "  IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;\n"
       "  PERFORM set_config('pellador_trigger.dbo.trg', pg_trigger_depth()::TEXT, TRUE);\n"
       "  UPDATE docs AS d SET edits = d.edits + 1 FROM inserted i WHERE i.id = d.id;\n"
       "PERFORM set_config('pellador_trigger.dbo.trg', v_outer_depth, TRUE); RETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE OR REPLACE TRIGGER trg AFTER UPDATE \nON docs \nREFERENCING NEW TABLE AS INSERTED OLD TABLE AS DELETED\n"
       "FOR EACH STATEMENT\nEXECUTE PROCEDURE trg_trigger_function();\n"},
      // Lower case, an early RETURN, a schema on the table only: the setting
      // is named for the table's schema.
      {"create trigger trg on s.tab for delete as if 1 = 0 return; delete from tab",
       "create or replace function trg_trigger_function()\nreturns trigger\nas $$\ndeclare v_outer_depth text;\nbegin"
       " v_outer_depth := current_setting('pellador_trigger.s.trg', true);"
       " if v_outer_depth = (pg_trigger_depth() - 1)::text then return null; end if;"
       " perform set_config('pellador_trigger.s.trg', pg_trigger_depth()::text, true);"
       " if 1 = 0 then perform set_config('pellador_trigger.s.trg', v_outer_depth, true); return null;\n end if;"
       " delete from tab;\nperform set_config('pellador_trigger.s.trg', v_outer_depth, true); return null;\nend;\n"
       "$$ language plpgsql set search_path = s, public;\n\ncreate or replace trigger trg after delete \non s.tab \nfor each statement\n"
       "execute procedure trg_trigger_function();\n"},
      // A name too long for a setting's: a hash of it. EXEC writes too.
      {"CREATE TRIGGER [dbo].[trg_keeps_the_audit_rows_of_the_orders_table] ON tab AFTER INSERT AS EXEC p",
       "CREATE OR REPLACE FUNCTION trg_keeps_the_audit_rows_of_the_orders_table_trigger_function()\nRETURNS TRIGGER\n"
       "AS $$\nDECLARE v_outer_depth TEXT;\n"
       "BEGIN v_outer_depth := current_setting('pellador_trigger.h3b2bce86e1fc6daf', TRUE);"
       " IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;"
       " PERFORM set_config('pellador_trigger.h3b2bce86e1fc6daf', pg_trigger_depth()::TEXT, TRUE); CALL p();\n"
       "PERFORM set_config('pellador_trigger.h3b2bce86e1fc6daf', v_outer_depth, TRUE); RETURN NULL;\nEND;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg_keeps_the_audit_rows_of_the_orders_table AFTER INSERT \nON tab \n"
       "FOR EACH STATEMENT\nEXECUTE PROCEDURE trg_keeps_the_audit_rows_of_the_orders_table_trigger_function();\n"},
      // A body that writes nothing cannot fire its trigger: no checks.
      {"CREATE TRIGGER trg ON tab AFTER INSERT AS BEGIN IF 1 = 0 RETURN END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN IF 1 = 0 THEN RETURN NULL;\n"
       " END IF; RETURN NULL; END;\n$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg AFTER INSERT \nON tab \n"
       "FOR EACH STATEMENT\nEXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

// UPDATE(col): true in an INSERT trigger and when the UPDATE set the column.
// A statement-level BEFORE UPDATE OF col trigger records the depth of the
// statement; the trigger function reads it into a variable and clears it.
TEST(CreateTrigger, UpdatedColumnTests) {
  const Case cases[] = {
      {"CREATE TRIGGER trg ON t AFTER INSERT, UPDATE AS\nBEGIN\n  IF UPDATE(price) OR UPDATE([Qty]) SET NOCOUNT ON\nEND",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\n"
       "DECLARE v_updated_price BOOLEAN; v_updated_qty BOOLEAN;\nBEGIN\n"
       "  v_updated_price := TG_OP = 'INSERT' OR COALESCE(current_setting('pellador_updated.dbo.trg.price', TRUE), '') = "
       "pg_trigger_depth()::TEXT;\n"
       "  PERFORM set_config('pellador_updated.dbo.trg.price', '', TRUE);\n"
       "  v_updated_qty := TG_OP = 'INSERT' OR COALESCE(current_setting('pellador_updated.dbo.trg.qty', TRUE), '') = "
       "pg_trigger_depth()::TEXT;\n"
       "  PERFORM set_config('pellador_updated.dbo.trg.qty', '', TRUE);\n"
       "  IF v_updated_price OR v_updated_qty THEN\n  END IF;\nRETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE OR REPLACE TRIGGER trg AFTER INSERT OR UPDATE \nON t \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n\n\n"
       "CREATE OR REPLACE FUNCTION trg_updated_function()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN PERFORM set_config(TG_ARGV[0], pg_trigger_depth()::TEXT, TRUE); RETURN NULL; END;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE OR REPLACE TRIGGER trg_updated_price BEFORE UPDATE OF price \nON t \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_updated_function('pellador_updated.dbo.trg.price');\n\n\n"
       "CREATE OR REPLACE TRIGGER trg_updated_qty BEFORE UPDATE OF Qty \nON t \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_updated_function('pellador_updated.dbo.trg.qty');\n"},
      // A name that needs quotes takes the suffixes inside them.
      {"CREATE TRIGGER [trg 2] ON t AFTER UPDATE AS IF UPDATE(price) SET NOCOUNT ON",
       "CREATE OR REPLACE FUNCTION \"trg 2_trigger_function\"()\nRETURNS TRIGGER\nAS $$\n"
       "DECLARE v_updated_price BOOLEAN;\n"
       "BEGIN v_updated_price := TG_OP = 'INSERT' OR "
       "COALESCE(current_setting('pellador_updated.h18323f456b7b892b.price', TRUE), '') = pg_trigger_depth()::TEXT; "
       "PERFORM set_config('pellador_updated.h18323f456b7b892b.price', '', TRUE); IF v_updated_price THEN\n"
       " END IF;\nRETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER \"trg 2\" AFTER UPDATE \n"
       "ON t \nFOR EACH STATEMENT\nEXECUTE PROCEDURE \"trg 2_trigger_function\"();\n\n\n"
       "CREATE OR REPLACE FUNCTION \"trg 2_updated_function\"()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN PERFORM set_config(TG_ARGV[0], pg_trigger_depth()::TEXT, TRUE); RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER \"trg 2_updated_price\" BEFORE UPDATE OF price \n"
       "ON t \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE \"trg 2_updated_function\"('pellador_updated.h18323f456b7b892b.price');\n"},
      // No UPDATE event: nothing records a column; an INSERT still reads true.
      {"create trigger trg on t for insert, delete as if not update(price) return",
       "create or replace function trg_trigger_function()\nreturns trigger\nas $$\ndeclare v_updated_price boolean;\nbegin"
       " v_updated_price := tg_op = 'INSERT' or coalesce(current_setting('pellador_updated.dbo.trg.price', true), '') = "
       "pg_trigger_depth()::text; perform set_config('pellador_updated.dbo.trg.price', '', true);"
       " if not v_updated_price then return null;\n end if;\nreturn null;\nend;\n$$ language plpgsql;\n\n"
       "create or replace trigger trg after insert or delete \non t \nfor each statement\n"
       "execute procedure trg_trigger_function();\n"},
      // In an INSTEAD OF trigger UPDATE(col) stays as written.
      {"CREATE TRIGGER trg ON v INSTEAD OF UPDATE AS IF UPDATE(price) SET NOCOUNT ON",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN IF to_regclass('pg_temp.trg$inserted') IS NULL THEN CREATE TEMPORARY TABLE trg$inserted AS"
       " SELECT * FROM v WITH NO DATA; END IF; IF to_regclass('pg_temp.trg$deleted') IS NULL THEN CREATE"
       " TEMPORARY TABLE trg$deleted AS SELECT * FROM v WITH NO DATA; END IF; IF UPDATE(price) THEN\n"
       " END IF;\nDELETE FROM trg$inserted; DELETE FROM trg$deleted; RETURN NULL;\nEND;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE FUNCTION trg_rows_function()\nRETURNS TRIGGER\nAS $$\n"
       "BEGIN\n"
       "  IF current_setting('pellador_trigger.dbo.trg', TRUE) = (pg_trigger_depth() - 1)::TEXT AND TG_WHEN"
       " = 'BEFORE' THEN RETURN NEW; END IF;\n"
       "  IF TG_LEVEL = 'STATEMENT' THEN PERFORM set_config('pellador_instead_of.dbo.v',"
       " pg_trigger_depth()::TEXT || TG_OP, TRUE); RETURN NULL; END IF;\n"
       "  IF to_regclass('pg_temp.trg$inserted') IS NULL THEN CREATE TEMPORARY TABLE trg$inserted AS SELECT"
       " * FROM v WITH NO DATA; END IF; INSERT INTO trg$inserted SELECT NEW.*;\n"
       "  IF to_regclass('pg_temp.trg$deleted') IS NULL THEN CREATE TEMPORARY TABLE trg$deleted AS SELECT *"
       " FROM v WITH NO DATA; END IF; INSERT INTO trg$deleted SELECT OLD.*;\n"
       "  RETURN CASE WHEN TG_WHEN = 'BEFORE' THEN NULL ELSE NEW END;\nEND;\n$$ LANGUAGE plpgsql;\n\n"
       "DO $instead_of$ BEGIN\nCREATE OR REPLACE TRIGGER trg_rows INSTEAD OF UPDATE \nON v \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_rows_function();\nEXCEPTION WHEN wrong_object_type THEN\n"
       "CREATE OR REPLACE TRIGGER trg_rows BEFORE UPDATE \nON v \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_rows_function();\nEND $instead_of$;\n\n"
       "CREATE OR REPLACE TRIGGER trg_statement BEFORE UPDATE \nON v \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_rows_function();\n\nCREATE OR REPLACE TRIGGER trg AFTER UPDATE \nON v \n"
       "FOR EACH STATEMENT\nEXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

// The empty stand-in for a table the event lacks keeps its name as alias
// wherever the reference ends: the statement's last word, before JOIN,
// WHERE, END or the next statement; an alias of its own stays.
TEST(CreateTrigger, EmptyStandInKeepsItsAlias) {
  const std::string head = "CREATE TRIGGER trg ON t FOR INSERT, DELETE AS ";
  const std::string empty = "(SELECT * FROM INSERTED WHERE FALSE)";
  const struct {
    std::string body;
    std::string insert_form;
  } cases[] = {
      {"INSERT INTO log_t SELECT -id FROM deleted", "SELECT -id FROM " + empty + " AS DELETED"},
      {"BEGIN INSERT INTO log_t SELECT -id FROM deleted END", "SELECT -id FROM " + empty + " AS DELETED"},
      {"INSERT INTO log_t SELECT -id FROM deleted\nINSERT INTO log_t SELECT 0", "SELECT -id FROM " + empty + " AS DELETED"},
      {"INSERT INTO log_t SELECT -id FROM deleted WHERE id > 0", "SELECT -id FROM " + empty + " AS DELETED WHERE"},
      {"INSERT INTO log_t SELECT d.id FROM deleted d", "SELECT d.id FROM " + empty + " d"},
      {"INSERT INTO log_t SELECT x.id FROM x JOIN deleted ON deleted.id = x.id",
       "FROM x JOIN " + empty + " AS DELETED ON"},
      // A cursor's query moves to the declarations, its words with it.
      {"DECLARE c CURSOR FOR SELECT d.id FROM deleted d\nOPEN c", "SELECT d.id FROM " + empty + " d;"},
      {"DECLARE c CURSOR FOR SELECT id FROM deleted\nDECLARE c2 CURSOR FOR SELECT 1 FROM x\nOPEN c",
       "SELECT id FROM " + empty + " AS DELETED;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    std::string out = testing_sqlparser::ConvertRoutine(head + c.body);
    EXPECT_NE(out.find(c.insert_form), std::string::npos) << out;
  }
}

namespace {

// SQL Server's INSTEAD OF runs once per statement: a PostgreSQL row trigger
// in the form for what the script creates the name as (INSTEAD OF for a view,
// BEFORE returning NULL for a table) keeps the statement's rows in temporary
// tables, which the body, in a statement trigger, reads as inserted and
// deleted; a row of the body's own statement on the table goes through.
TEST(CreateTrigger, InsteadOfTakesItsTargetsForm) {
  struct InsteadOfCase {
    const char* what;
    const char* object;   // a text of the script learnt first
    const char* trigger;
    std::vector<const char*> expected;  // each in the output
    const char* absent;                 // not in the output
  };
  const InsteadOfCase cases[] = {
      {"a view's row trigger returns its row", "CREATE VIEW dbo.v AS SELECT a FROM t",
       "CREATE TRIGGER trg ON dbo.v INSTEAD OF INSERT AS INSERT INTO t (a) SELECT a + 1 FROM inserted",
       {"INSERT INTO t (a) SELECT a + 1 FROM trg$inserted AS inserted;\nDELETE FROM trg$inserted;",
        "INSERT INTO trg$inserted SELECT NEW.*;\n  RETURN NEW;\n",
        "CREATE OR REPLACE TRIGGER trg_rows INSTEAD OF INSERT \nON v \nFOR EACH ROW\n",
        "CREATE OR REPLACE TRIGGER trg AFTER INSERT \nON v \nFOR EACH STATEMENT\n"},
       "DO $instead_of$"},
      {"a table's row trigger runs BEFORE and lets the body's own rows through", "CREATE TABLE t (a INT, gone BIT)",
       "CREATE TRIGGER trg ON t INSTEAD OF DELETE AS UPDATE t SET gone = 1 WHERE a IN (SELECT a FROM deleted)",
       {"IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;",
        "IF current_setting('pellador_trigger.dbo.trg', TRUE) = (pg_trigger_depth() - 1)::TEXT THEN RETURN OLD;",
        "(SELECT a FROM trg$deleted AS deleted)", "INSERT INTO trg$deleted SELECT OLD.*;\n  RETURN NULL;\nEND;",
        "CREATE OR REPLACE TRIGGER trg_rows BEFORE DELETE \nON t \nFOR EACH ROW\n"},
       "INSTEAD OF"},
      {"deleted of an INSERT is empty, inserted of a DELETE too", "CREATE TABLE t (a INT)",
       "CREATE TRIGGER trg ON t INSTEAD OF INSERT, DELETE AS\n"
       "INSERT INTO t SELECT i.a FROM inserted i LEFT JOIN deleted d ON d.a = i.a",
       {"FROM trg$inserted i LEFT JOIN trg$deleted d",
        "IF TG_OP <> 'DELETE' THEN IF to_regclass('pg_temp.trg$inserted') IS NULL THEN",
        "INSERT INTO trg$inserted SELECT NEW.*; END IF;", "INSERT INTO trg$deleted SELECT OLD.*; END IF;",
        "THEN RETURN COALESCE(NEW, OLD); END IF;"},
       "INSTEAD OF INSERT"},
      {"UPDATE has both rows; the alias stays", "CREATE VIEW v AS SELECT a FROM t",
       "CREATE TRIGGER trg ON v INSTEAD OF UPDATE AS UPDATE t SET a = i.a FROM inserted AS i JOIN deleted d ON d.a = t.a",
       {"trg$inserted AS i", "trg$deleted d", "RETURN NEW;"}, "WHERE FALSE"},
      {"@@ROWCOUNT at the start counts the statement's rows", "CREATE VIEW v AS SELECT a FROM t",
       "CREATE TRIGGER trg ON v INSTEAD OF DELETE AS IF @@ROWCOUNT = 0 RETURN; DELETE FROM t WHERE a IN (SELECT a FROM deleted)",
       {"IF (SELECT COUNT(*) FROM trg$deleted) = 0 THEN DELETE FROM trg$inserted; DELETE FROM trg$deleted; RETURN NULL;"},
       "IF 1 = 0"},
      {"the statement gets its mark before its rows", "CREATE TABLE t (a INT)",
       "CREATE TRIGGER [dbo].[trg] ON [dbo].[t] INSTEAD OF UPDATE AS SET NOCOUNT ON",
       {"IF TG_LEVEL = 'STATEMENT' THEN PERFORM set_config('pellador_instead_of.dbo.t', pg_trigger_depth()::TEXT || "
        "TG_OP, TRUE); RETURN NULL; END IF;",
        "CREATE OR REPLACE TRIGGER trg_statement BEFORE UPDATE \nON t \nFOR EACH STATEMENT\n"
        "EXECUTE PROCEDURE trg_rows_function();"},
       "FOR EACH ROW\nEXECUTE PROCEDURE trg_trigger_function"},
  };
  for (const InsteadOfCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing_sqlparser::ScriptConverter script;
    script.Learn(c.object);
    script.Learn(c.trigger);
    script.Convert(c.object);
    const std::string out = script.Convert(c.trigger);
    for (const char* e : c.expected) EXPECT_NE(out.find(e), std::string::npos) << e << "\n" << out;
    EXPECT_EQ(out.find(c.absent), std::string::npos) << out;
  }
}

// A query that returns rows from a trigger, which PostgreSQL refuses (no
// destination for its rows), is a comment, logged with its line; queries
// that set variables or fill a table stay.
TEST(CreateTrigger, ResultSetsBecomeComments) {
  const std::string head = "CREATE TRIGGER trg ON t AFTER INSERT AS\nBEGIN\n  DECLARE @n INT\n";
  const struct {
    std::string body, expected, line;
  } cases[] = {
      {"  SELECT 'trigger invoked'\nEND\n", "  /* result set of a trigger: SELECT 'trigger invoked'; */\n",
       "trg: line 4: result set of a trigger commented out: a PostgreSQL trigger returns no rows to its caller"},
      {"  IF @n > 1\n    SELECT id FROM inserted ORDER BY id\nEND\n",
       "  IF v_n > 1 THEN\n    /* result set of a trigger: SELECT id FROM inserted ORDER BY id NULLS FIRST; */\n  END IF;\n",
       "trg: line 5: result set of a trigger commented out: a PostgreSQL trigger returns no rows to its caller"},
      // Its own ";" goes inside the comment, which ends after it.
      {"  SELECT * FROM t;\n  SET @n = 1;\nEND\n", "  /* result set of a trigger: SELECT * FROM t; */\n  v_n := 1;\n",
       "trg: line 4: result set of a trigger commented out: a PostgreSQL trigger returns no rows to its caller"},
      {"  WITH c AS (SELECT id FROM inserted) SELECT id FROM c\nEND\n",
       "  /* result set of a trigger: WITH c AS (SELECT id FROM inserted) SELECT id FROM c; */\n",
       "trg: line 4: result set of a trigger commented out: a PostgreSQL trigger returns no rows to its caller"},
      {"  SELECT @n = COUNT(*) FROM inserted\nEND\n", "  SELECT COUNT(*) INTO v_n FROM inserted;\n", ""},
      {"  SELECT id INTO #t FROM inserted\nEND\n", "  CREATE TEMPORARY TABLE \"#t\" AS SELECT id FROM inserted;\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    log_capture log(tk_log_user);
    const std::string out = testing_sqlparser::ConvertRoutine(head + c.body);
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    if (c.line.empty()) EXPECT_EQ(log.text().find("result set of a trigger"), std::string::npos) << log.text();
    else EXPECT_TRUE(log.has_line(c.line)) << log.text();
  }
}

// A body that reads inserted or deleted as the whole set of rows (counts
// them, joins them, reads one twice) reads all the statement's rows: nothing
// to say in the log.
TEST(CreateTrigger, InsteadOfReadsTheWholeSet) {
  const std::string head = "CREATE TRIGGER dbo.trg ON dbo.v INSTEAD OF INSERT, DELETE AS\nBEGIN\n";
  const struct {
    std::string body;
    std::string read;  // in the output
  } cases[] = {
      {"INSERT INTO t SELECT a FROM inserted\nIF (SELECT COUNT(*) FROM inserted) > 1 PRINT 'many'\nEND",
       "IF (SELECT COUNT(*) FROM trg$inserted AS inserted) > 1"},
      {"INSERT INTO log SELECT i.a FROM inserted i\n  JOIN deleted d ON d.a = i.a WHERE i.a > (SELECT MAX(a) FROM deleted)\nEND",
       "FROM trg$inserted i\n  JOIN trg$deleted d ON d.a = i.a WHERE i.a > (SELECT MAX(a) FROM trg$deleted AS deleted)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    log_capture log(tk_log_user);
    const std::string out = testing_sqlparser::ConvertRoutine(head + c.body);
    EXPECT_NE(out.find(c.read), std::string::npos) << out;
    EXPECT_EQ(log.text().find("whole set"), std::string::npos) << log.text();
  }
}

// COLUMNS_UPDATED() reads each column of the trigger's table as UPDATE(col)
// does, a bit each in SQL Server's order: a byte for each eight columns, the
// first byte highest. A table whose columns the script does not give keeps
// the call, logged.
TEST(CreateTrigger, ColumnsUpdatedIsTheMaskOfTheTablesColumns) {
  const std::string table = "CREATE TABLE dbo.t (c1 INT, c2 INT, c3 INT, c4 INT, c5 INT, c6 INT, c7 INT, c8 INT, c9 INT, "
                            "c10 INT)";
  const struct {
    std::string trigger;
    std::vector<std::string> found;
  } cases[] = {
      {"CREATE TRIGGER trg ON t AFTER UPDATE AS IF (COLUMNS_UPDATED() & 6) > 0 SET NOCOUNT ON",
       {"IF (((v_updated_c1::INT << 8) | (v_updated_c2::INT << 9) | (v_updated_c3::INT << 10) | (v_updated_c4::INT << 11) "
        "| (v_updated_c5::INT << 12) | (v_updated_c6::INT << 13) | (v_updated_c7::INT << 14) | (v_updated_c8::INT << 15) "
        "| (v_updated_c9::INT << 0) | (v_updated_c10::INT << 1)) & 6) > 0 THEN",
        "CREATE OR REPLACE TRIGGER trg_updated_c10 BEFORE UPDATE OF c10 \nON t \nFOR EACH STATEMENT\n"}},
      // UPDATE(col) of a column of the mask reads the same variable.
      {"CREATE TRIGGER trg ON t AFTER INSERT, UPDATE AS IF UPDATE(c2) OR COLUMNS_UPDATED() & 1 = 1 SET NOCOUNT ON",
       {"IF v_updated_c2 OR ((v_updated_c1::INT << 8) |", "DECLARE v_updated_c2 BOOLEAN; v_updated_c1 BOOLEAN;"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trigger);
    testing_sqlparser::ScriptConverter script;
    script.Learn(table);
    script.Learn(c.trigger);
    const std::string out = script.Convert(c.trigger);
    for (const std::string& f : c.found) EXPECT_NE(out.find(f), std::string::npos) << f << "\n" << out;
  }
  log_capture log(tk_log_user);
  const std::string out = testing_sqlparser::ConvertRoutine("CREATE TRIGGER trg ON u AFTER UPDATE AS\nIF COLUMNS_UPDATED() & 2 = 2 SET NOCOUNT ON");
  EXPECT_NE(out.find("IF COLUMNS_UPDATED() & 2 = 2 THEN"), std::string::npos) << out;
  EXPECT_TRUE(log.has_line("trg: line 2: COLUMNS_UPDATED() kept as written: the columns of the trigger's table are not "
                           "known to the script"))
      << log.text();
}

// An AFTER trigger on a table the script gives an INSTEAD OF trigger does not
// run for a statement that trigger takes in its place, which it marks; one on
// another table does not look. DISABLE and ENABLE TRIGGER switch the three
// triggers an INSTEAD OF trigger is made of.
TEST(CreateTrigger, InsteadOfTakesTheStatementFromAfterTriggers) {
  testing_sqlparser::ScriptConverter script;
  const std::string instead = "CREATE TRIGGER dbo.trg ON dbo.t INSTEAD OF INSERT AS SET NOCOUNT ON";
  const std::string after = "CREATE TRIGGER dbo.trg_after ON t AFTER INSERT AS UPDATE s SET n = n + 1";
  const std::string other = "CREATE TRIGGER dbo.trg_other ON u AFTER INSERT AS UPDATE s SET n = n + 1";
  const std::string check = "IF current_setting('pellador_instead_of.dbo.t', TRUE) = pg_trigger_depth()::TEXT || TG_OP THEN "
                            "RETURN NULL; END IF;";
  const std::string disable = "CREATE PROCEDURE p AS DISABLE TRIGGER dbo.trg ON dbo.t";
  for (const std::string* text : {&instead, &after, &other, &disable}) script.Learn(*text);
  EXPECT_NE(script.Convert(after).find(check), std::string::npos);
  EXPECT_EQ(script.Convert(other).find("pellador_instead_of"), std::string::npos);
  EXPECT_NE(script.Convert(disable).find("ALTER TABLE t DISABLE TRIGGER trg, DISABLE TRIGGER trg_rows, DISABLE TRIGGER "
                                         "trg_statement;"),
            std::string::npos)
      << script.Convert(disable);
}

}  // namespace
