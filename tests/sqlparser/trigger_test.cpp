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
       "$$ language plpgsql;\n\ncreate trigger trg after insert or update \non tab \nfor each row\n"
       "execute procedure trg_trigger_function();\n"},
      // Upper case throughout; the GO after the trigger becomes a blank.
      {"CREATE TRIGGER trg ON tab AFTER INSERT, UPDATE AS\nBEGIN\n  SET NOCOUNT ON;\nEND\nGO\n",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\nBEGIN\nRETURN NULL;\nEND;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER INSERT OR UPDATE \nON tab \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n\n \n"},
      // Three events, no blank after the commas.
      {"CREATE TRIGGER trg ON tab AFTER INSERT,UPDATE,DELETE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER INSERT OR UPDATE OR DELETE \nON tab \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

TEST(CreateTrigger, TimingDecidesTheReturnedRow) {
  const Case cases[] = {
      // FOR is SQL Server's word for AFTER.
      {"CREATE TRIGGER trg ON tab FOR DELETE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER DELETE \nON tab \nFOR EACH ROW\n"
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

TEST(CreateTrigger, BodyWithoutBeginGetsBeginAndEnd) {
  const Case cases[] = {
      {"CREATE TRIGGER trg ON tab FOR INSERT AS\n  SET NOCOUNT ON\nGO\n",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\nBEGIN\n \nRETURN NULL;\nEND;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER INSERT \nON tab \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n\n"},
  };
  ExpectConverted(cases);
}

TEST(CreateTrigger, HeadVariants) {
  const Case cases[] = {
      // CREATE OR ALTER becomes CREATE OR REPLACE.
      {"CREATE OR ALTER TRIGGER trg ON tab AFTER DELETE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg AFTER DELETE \nON tab \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      // A schema on the trigger name: every copy of the name carries it.
      {"CREATE TRIGGER s.trg ON [s].[tab] AFTER DELETE AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION s.trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER s.trg AFTER DELETE \nON s.tab \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE s.trg_trigger_function();\n"},
      // A comment in the head stays with the head.
      {"CREATE TRIGGER trg ON tab\nAFTER INSERT -- note\nAS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg\nAFTER INSERT \nON tab \n -- note\nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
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
       "$body$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER INSERT \nON tab \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      // The routine after the trigger converts as a routine of its own.
      {"CREATE TRIGGER trg ON tab AFTER INSERT AS BEGIN SET NOCOUNT ON END\nGO\n"
       "CREATE PROCEDURE p AS BEGIN SET NOCOUNT ON END\nGO\n",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER INSERT \nON tab \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n\n \n"
       "CREATE OR REPLACE PROCEDURE p() AS $$ BEGIN END;\n$$ LANGUAGE plpgsql;\n"},
  };
  ExpectConverted(cases);
}

// WITH ENCRYPTION, EXECUTE AS, WITH APPEND and NOT FOR REPLICATION are SQL
// Server's own: without them AS is found and the trigger function is built.
TEST(CreateTrigger, SqlServerOptionsAreRemoved) {
  const Case cases[] = {
      {"CREATE TRIGGER trg ON tab WITH ENCRYPTION, EXECUTE AS CALLER AFTER INSERT NOT FOR REPLICATION AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER INSERT \nON tab \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      {"CREATE TRIGGER trg ON tab WITH NATIVE_COMPILATION, SCHEMABINDING AFTER DELETE AS BEGIN ATOMIC WITH "
       "(TRANSACTION ISOLATION LEVEL = SNAPSHOT, LANGUAGE = N'us_english') SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER DELETE \nON tab \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
      {"CREATE TRIGGER trg ON tab FOR INSERT WITH APPEND AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE TRIGGER trg AFTER INSERT \nON tab \nFOR EACH ROW\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

}  // namespace
