// CREATE dispatcher, procedure and function headers with their closing texts,
// and T-SQL's index options and ON filegroup clauses.
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;

// Consumes the words after CREATE, edits the modifiers the target lacks on the token list, and
// hands over to one parser chosen by the object word. The routine parsers share state in routine_
// and frame_: they reset it, rewrite the header, read parameters, options and body, and then write
// the closing text that matches the header. That order matters, because the closing text and the
// notes on created objects depend on what the body parse left behind. Index options and filegroup
// clauses are read with lookahead, and tokens that do not fit are pushed back.
bool SqlParser::ParseCreateStatement(Token* create, int* result_set_count, Token** out) {
  tk_logger::log(tk_log_trace, "SqlParser::ParseCreateStatement(%.*s)", LenOrNull(create), TxtOrNull(create));
  if (create == nullptr) return false;
  Token* next = GetNextToken();
  if (next == nullptr) {
    tk_logger::log(tk_log_detail, "next == NULL");
    return false;
  }
  // Put back at the single exit below, so a CREATE met while another one is being parsed leaves
  // the outer kind as it was. The two early returns come before the first change and need no
  // restore.
  CreatedObject saved_kind = _create_kind;
  _create_kind = CREATED_NOTHING;

  Token* or_token = nullptr;
  Token* replace = nullptr;
  Token* alter = nullptr;
  Token* unique = nullptr;
  Token* word = next;
  // This chain takes at most one modifier; the loops and tests after it take the rest. CREATE
  // UNIQUE CLUSTERED INDEX gives UNIQUE here, CLUSTERED below, and leaves INDEX in word for the
  // dispatch.
  if (Is(next, "OR")) {
    or_token = next;
    replace = GetNextWordToken("REPLACE");
    // CREATE OR ALTER: translated as ALTER is.
    if (replace == nullptr) alter = GetNextWordToken("ALTER");
    word = GetNextToken();
  } else if (Is(next, "UNIQUE")) {
    unique = next;
    word = GetNextToken();
  } else if (Is(next, "GLOBAL")) {
    GetNextWordToken("TEMPORARY");
    _create_kind = CREATED_TEMPORARY_TABLE;
    word = GetNextToken();
  } else if (Is(next, "PUBLIC")) {
    if (IsTarget(SQL_SQLSERVER)) Token::Remove(next, true);
    word = GetNextToken();
  } else if (Is(next, "LOB")) {
    if (!IsTarget(SQL_DB2)) Token::Remove(next, true);
    word = GetNextToken();
  } else if (Is(next, "SCRATCH") || Is(next, "VOLATILE")) {
    // Oracle gets its nearest kind of table in words; other targets keep the source word. The kind
    // is set for all of them, so the TABLE branch below still knows the table is temporary.
    if (IsTarget(SQL_ORACLE)) Token::Change(next, "GLOBAL TEMPORARY", nullptr);
    _create_kind = CREATED_TEMPORARY_TABLE;
    word = GetNextToken();
  } else if (Is(next, "EXTERNAL")) {
    if (IsTarget(SQL_ORACLE)) Token::Remove(next, true);
    word = GetNextToken();
  } else if (Is(next, "RAW")) {
    if (!IsTarget(SQL_INFORMIX)) Token::Remove(next, true);
    word = GetNextToken();
  } else if (Is(next, "MULTISET")) {
    if (!IsTarget(SQL_TERADATA)) Token::Remove(next, true);
    word = GetNextToken();
  } else if (ParseCreateOptions(next)) {
    word = GetNextToken();
  }

  // A loop, since these words can follow one another: CREATE OR REPLACE FORCE EDITIONABLE VIEW
  // passes twice before VIEW ends it.
  for (;;) {
    if (Is(word, "FORCE") || Is(word, "EDITIONABLE") || Is(word, "NONEDITIONABLE")) {
      if (!IsTarget(SQL_ORACLE)) Token::Remove(word, true);
      word = GetNextToken();
    } else {
      break;
    }
  }
  // SQL Server's index kind: the index translator reads what follows.
  if (Is(word, "CLUSTERED") || Is(word, "NONCLUSTERED")) {
    if (!IsSqlServerTarget()) Token::Remove(word, true);
    word = GetNextToken();
  }
  Token* materialized = nullptr;
  if (Is(word, "MATERIALIZED")) {
    materialized = word;
    word = GetNextToken();
  }

  bool result = false;
  if (word == nullptr) {
    result = false;
  } else if (alter != nullptr && (Is(word, "PROCEDURE") || Is(word, "PROC") || Is(word, "FUNCTION"))) {
    if (!IsSqlServerTarget()) {
      // The header translators write CREATE OR REPLACE in place of CREATE.
      Token::Remove(alter, true);
      // With OR and ALTER gone, the null arguments below make the header parser see a plain
      // CREATE. CREATE OR ALTER PROCEDURE p thus becomes CREATE OR REPLACE PROCEDURE p for Oracle,
      // DB2 and PostgreSQL. A SQL Server target keeps the words as written.
      Token::Remove(or_token, true);
    }
    if (Is(word, "FUNCTION")) {
      result = ParseCreateFunction(create, nullptr, nullptr, word);
    } else {
      result = ParseCreateProcedure(create, nullptr, nullptr, word, result_set_count);
      if (out != nullptr) *out = word;
    }
  } else if (Is(word, "AUXILIARY") || Is(word, "AUX")) {
    result = ParseCreateAuxiliaryTable(create, word);
  } else if (Is(word, "DATABASE")) {
    result = ParseCreateDatabase(create, word);
  } else if (Is(word, "FUNCTION")) {
    result = ParseCreateFunction(create, or_token, replace, word);
  } else if (Is(word, "INDEX")) {
    _create_kind = CREATED_INDEX;
    result = ParseCreateIndex(create, unique, word);
  } else if (Is(word, "PACKAGE")) {
    if (Token* body = GetNextWordToken("BODY")) ParseCreatePackageBody(create, or_token, replace, word, body);
    else ParseCreatePackage(create);
    // The package parsers' outcome is not consulted: a CREATE PACKAGE counts as handled once its
    // word is seen.
    result = true;
  } else if (Is(word, "PROCEDURE") || Is(word, "PROC")) {
    result = ParseCreateProcedure(create, or_token, replace, word, result_set_count);
    // The out flag: any non-null value marks a CREATE PROCEDURE.
    if (out != nullptr) *out = word;
  } else if (Is(word, "RULE")) {
    result = ParseCreateRule(create, word);
  } else if (Is(word, "SCHEMA")) {
    result = ParseCreateSchema(create, word);
  } else if (Is(word, "SEQUENCE")) {
    result = ParseCreateSequence(create, word);
  } else if (Is(word, "STOGROUP")) {
    result = ParseCreateStogroup(create, word);
  } else if (Is(word, "TABLE")) {
    // A temporary kind set by a modifier above must survive: GLOBAL TEMPORARY TABLE keeps
    // CREATED_TEMPORARY_TABLE, while a plain CREATE TABLE gets CREATED_TABLE here.
    if (_create_kind == CREATED_NOTHING) _create_kind = CREATED_TABLE;
    result = ParseCreateTable(create, word);
  } else if (Is(word, "TABLESPACE")) {
    result = ParseCreateTablespace(create, word);
  } else if (Is(word, "TRIGGER")) {
    result = ParseCreateTrigger(create, or_token, word);
  } else if (Is(word, "TYPE")) {
    result = ParseCreateType(create, word);
  } else if (Is(word, "VIEW")) {
    result = ParseCreateView(create, materialized, word);
  } else {
    // An unknown object word leaves result false, with or without a warning, so the caller learns
    // that nothing was parsed.
    WarnObjectPostgresLacks(create, word);
  }
  _create_kind = saved_kind;
  return result;
}

namespace {

// Kinds of object of T-SQL that PostgreSQL has none of, by the word after
// CREATE, ALTER or DROP: the form the log names and what PostgreSQL lacks.
struct LackedObject {
  std::string_view word;
  // Can be longer than word, since word is compared with a single token: MESSAGE is matched,
  // MESSAGE TYPE is logged.
  std::string_view form;
  // Completes the phrase "PostgreSQL has no ...", which is why the XML entry is worded with "nor".
  std::string_view lacks;
};
constexpr LackedObject kLackedObjects[] = {
    {"ASSEMBLY", "ASSEMBLY", "assemblies (CLR code)"},
    {"CERTIFICATE", "CERTIFICATE", "certificates"},
    {"CONTRACT", "CONTRACT", "Service Broker"},
    {"LOGIN", "LOGIN", "logins apart from roles"},
    {"MESSAGE", "MESSAGE TYPE", "Service Broker"},
    {"PRIMARY", "PRIMARY XML INDEX", "XML indexes"},
    {"QUEUE", "QUEUE", "Service Broker"},
    {"ROUTE", "ROUTE", "Service Broker"},
    {"SERVICE", "SERVICE", "Service Broker"},
    {"SYNONYM", "SYNONYM", "synonyms"},
    {"XML", "XML", "XML schema collections nor XML indexes"},
};

}  // namespace

// Edits no token; it only warns, and only for T-SQL going to PostgreSQL inside a routine, outside
// learning. A "create synonym" there gives "CREATE SYNONYM kept as written: PostgreSQL has no
// synonyms". The first matching entry ends the search, and a kind not in the table passes
// silently.
void SqlParser::WarnObjectPostgresLacks(Token* verb, Token* kind) {
  if (learning_ || verb == nullptr || kind == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) ||
      routine_.object_type == ROUTINE_NONE)
    return;
  for (const LackedObject& o : kLackedObjects) {
    if (!Is(kind, o.word)) continue;
    std::string verb_text = SourceText(verb);
    // The cast to unsigned char is needed because toupper is undefined for negative char values,
    // which bytes above 127 can be.
    for (char& c : verb_text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    WarnStatementOnce(verb, verb_text + " " + std::string(o.form) + " kept as written: PostgreSQL has no " +
                                std::string(o.lacks));
    return;
  }
}

// Works in three stages: header edits around CREATE and the name, then parameters, options and
// body, then the closing text for the target. The create token may be null, in which case the
// routine starts at the PROCEDURE word. A false return means there was no PROCEDURE word or no
// name.
bool SqlParser::ParseCreateProcedure(Token* create, Token* or_token, Token* replace, Token* procedure,
                                     int* result_set_count) {
  tk_logger::log(tk_log_trace, "SqlParser::ParseCreateProcedure(%.*s)", LenOrNull(procedure), TxtOrNull(procedure));
  if (procedure == nullptr) return false;
  // Must stay ahead of the assignments below, which fill the state for the new routine.
  Reset();
  routine_.object_type = ROUTINE_PROCEDURE;
  frame_.Start(routine_.object_type);
  routine_.routine_start = create != nullptr ? create : procedure;

  if (_language == LANGUAGE_JAVA) {
    // The Java text replaces the routine's first token. With a CREATE that is the CREATE token, so
    // the PROCEDURE word goes too; without one it is the PROCEDURE token itself, which must then
    // stay, as it carries the new text.
    Token::ChangeRaw(routine_.routine_start, "public static void");
    if (create != nullptr) Token::Remove(procedure, true);
  }
  if (!IsSqlServerTarget() && Is(procedure, "PROC")) Token::Change(procedure, "PROCEDURE", nullptr);
  // A null or_token means the source had a plain CREATE, or an OR ALTER the dispatcher took out.
  // If the source already says OR REPLACE, nothing is added, or the words would appear twice.
  if (IsTarget(SQL_ORACLE, SQL_DB2, SQL_POSTGRESQL) && or_token == nullptr) {
    Token::Change(create, "CREATE OR REPLACE", create);
    if (create != nullptr && !Token::IsBlank(procedure->prev)) PrependRaw(procedure, " ");
  }

  Token* name = GetNextIdentToken(IDENT_OBJECT, NAME_NEW_PROCEDURE);
  if (name == nullptr) return false;
  // PROCEDURE[dbo].[p]: the brackets went, a blank takes their place.
  if (!Token::IsBlank(name->prev)) PrependRaw(name, " ");
  routine_.routine_name = name;
  // A temporary procedure lives in pg_temp and is found only by that name.
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && name->source != nullptr) {
    WriteRoutineName(name, true);
    // An empty result marks an ordinary procedure, whose name stays as WriteRoutineName left it.
    // The fitting comes last, so that it works on the final name.
    std::string temp = TempProcedureName(SourceText(name));
    if (!temp.empty()) Token::ChangeRaw(name, temp);
    FitNameOf(name);
  }

  if (or_token != nullptr && replace != nullptr) {
    if (IsTarget(SQL_SQLSERVER)) {
      // The pieces read in call order before CREATE: IF OBJECT_ID('p', 'P') IS NOT NULL, DROP
      // PROCEDURE p; and GO. The GO is required, because T-SQL wants CREATE PROCEDURE to be the
      // first statement of its batch.
      Prepend(create, "IF OBJECT_ID('");
      PrependCopy(create, name);
      PrependRaw(create, "', 'P')");
      Prepend(create, " IS NOT NULL\n");
      Prepend(create, "  DROP PROCEDURE ");
      PrependCopy(create, name);
      Prepend(create, ";\nGO\n\n");
      Token::RemoveRange(or_token, replace);
    } else if (IsMySqlTarget()) {
      Prepend(create, "DROP PROCEDURE IF EXISTS ");
      PrependCopy(create, name);
      Prepend(create, ";\n\n");
      Token::RemoveRange(or_token, replace);
    }
  }
  // Comes after the DROP has been prepended, so it lands between DROP and CREATE. The DROP still
  // ends at its semicolon, while the semicolons inside the body no longer end the CREATE.
  if (IsMySqlTarget()) Prepend(create, "DELIMITER //\n\n");

  int count = 0;
  Token* last_parameter = nullptr;
  ParseProcedureParameters(name, &count, &last_parameter);
  RecordScriptProcedure(name, false);
  // Tried both before and after the options, since they can stand on either side: T-SQL writes
  // WITH RECOMPILE AS, where the first try finds nothing and the second one succeeds.
  Token* as = GetNextWordToken("AS");
  ParseProcedureOptions();

  if (routine_.external_routine) {
    // The body is the external program's; nothing to convert or close.
    if (_stats != nullptr)
      RecordStatement(true, FirstNotNull(create, procedure), "CREATE PROCEDURE", "Create stored procedure");
    return true;
  }
  if (as == nullptr) as = GetNextWordToken("AS");
  if (as == nullptr) {
    as = GetNextWordToken("IS");
    if (as != nullptr) {
      if (_language == LANGUAGE_JAVA) Token::ChangeRaw(as, "{");
      else if (!IsTarget(SQL_ORACLE, SQL_MYSQL_SIBLING_2)) Token::Change(as, "AS", nullptr);
    }
  }
  ParseProcedureBody(create, procedure, name, as, result_set_count);
  if (IsTarget(SQL_POSTGRESQL)) {
    // Has to follow the body parse and precede the note of the created object. That note moves
    // signature_types away, so nothing after it may rely on their contents.
    AddResultSetParameters(count);
    RecordScriptProcedure(name, true);
    NoteCreated(OutputObject::PROCEDURE, OutputText(name), std::move(routine_.signature_types));
  }

  if (IsTarget(SQL_ORACLE)) {
    // Copied only now because the body parser was given the same counter; a caller that passes
    // none counts as zero.
    frame_.result_set_count = result_set_count != nullptr ? *result_set_count : 0;
    AddRefCursorParameters(create, name, last_parameter);
  }

  // A slash that ends the source script is turned in place into the target's own ending. The
  // branches after it append an ending when the source had no slash.
  if (Token* slash = GetNextCharToken('/')) {
    if (IsMySqlTarget()) Token::Change(slash, "//\n\nDELIMITER ;\n\n", nullptr);
    if (IsTarget(SQL_POSTGRESQL)) Token::Remove(slash, true);
    else if (IsTarget(SQL_SQLSERVER)) Token::Change(slash, "GO", create);
    else if (IsTarget(SQL_POSTGRESQL_SIBLING)) Token::Change(slash, "END_PROC;", create);
  } else if (IsSource(SQL_DB2, SQL_MYSQL) && !routine_.terminator) {
    if (IsTarget(SQL_ORACLE)) Append(GetLastToken(), "\n/", create);
    else if (IsTarget(SQL_SQLSERVER)) Append(GetLastToken(), "\nGO", create);
  } else if (IsMySqlTarget()) {
    // Ends the CREATE with the delimiter set in the header and puts the semicolon back for the
    // statements that follow.
    Append(GetLastToken(), "\n//\n\nDELIMITER ;\n\n", create);
  }

  if (IsTarget(SQL_POSTGRESQL) && !IsSource(SQL_POSTGRESQL)) {
    // Read after the slash was handled, so the closing quote goes behind the true end of the text.
    // A PostgreSQL source skips this, as it brings its own quotes.
    Token* last = GetLastToken();
    tk_logger::log(tk_log_detail, "Right before appending '$$ LANGUAGE' (1): last=%.*s/%s", LenOrNull(last),
                   TxtOrNull(last), last != nullptr && last->replacement != nullptr ? last->replacement : "<null>");
    AddDollarQuoteEnd(create, last);
  }
  if (IsSqlServerOrMySqlTarget()) {
    AddTempVariableDeclarations(create);
    AddFieldVariableDeclarations(create);
  }
  if (IsTarget(SQL_SQLSERVER)) MoveCursorDeclarations();
  FinishProcedure();
  return true;
}

// Writes the end of a PostgreSQL routine after last: the closing quote, the language, the options
// and the final semicolon. It then gives the opening and closing quotes one tag that suits the
// body. Without a last token it does nothing.
void SqlParser::AddDollarQuoteEnd(Token* create, Token* last) {
  if (last == nullptr) return;
  if (Is(last, "RETURN")) {
    tk_logger::log(tk_log_detail, "Replace trailing 'RETURN' by 'END'");
    // A body ending in RETURN gets END; in its place, and a second RETURN right before it goes, so
    // RETURN RETURN comes out as END; alone.
    Token::Change(last, "END;", nullptr);
    Token* before = GetPrevToken(last);
    if (Is(before, "RETURN")) {
      tk_logger::log(tk_log_trace, "Remove duplicate 'RETURN'");
      Token::Remove(before, true);
    }
  }
  // The body's own text decides the quote: from the body start to its end.
  // Learning writes no text: any tag does.
  TagText body;
  // Starts behind the opening quote, which must not count as part of the body; with no opening
  // quote recorded, the scan covers the whole routine.
  Token* from = frame_.dollar_quote_open != nullptr ? frame_.dollar_quote_open->next : routine_.routine_start;
  const char* clean = scan_.DollarFreeText();
  // Without a "$$" in that text the tag is "$$": the text is built only then.
  if (!learning_ && MayHoldDollar(clean, scan_.dollars_before, frame_.dollar_quote_open)) {
    if (TwoDollars(from, last, scan_.text, static_cast<size_t>(scan_.text_len), &scan_.Dollars())) {
      // The text as written: removed tokens write nothing, so the pieces
      // around one join. The texts that replacements took the place of
      // come after it, apart.
      TagText sources;
      for (Token* t = from; t != nullptr; t = t->next) {
        if (!t->IsRemoved()) {
          body.Add(t);
          if (t->source != nullptr && t->replacement != nullptr) sources.Add(t->source, t->source_len);
        }
        // Tested after the token was added, so the text of last is included. The null test of the
        // loop ends the walk if last is not reached.
        if (t == last) break;
      }
      body.Append(sources);
    }
  }
  std::string tag = DollarTag(body.Text());
  // Each append returns the token it made and the next one hangs on that, which fixes the order: a
  // strict function ends in $$ LANGUAGE plpgsql STRICT, then any further options, then the
  // semicolon.
  Token* closing = Append(last, "\n$$ LANGUAGE", create);
  Token* language = AppendRaw(closing, " plpgsql");
  // Limited to functions, because PostgreSQL does not accept STRICT on a procedure.
  if (frame_.returns_null_on_null && routine_.object_type == ROUTINE_FUNCTION) language = Append(language, " STRICT", create);
  if (frame_.security_definer) language = AppendRaw(language, DefinerOptions());
  else if (const std::string path = IsSqlServerSource() ? SchemaPathOptions(routine_.routine_name) : std::string();
           !path.empty())
    language = AppendRaw(language, path);
  AppendRaw(language, ";");
  // Both quotes must carry the same tag, since PostgreSQL ends the body only at the tag that
  // opened it. This waits until the closing token exists.
  UseTag(frame_.dollar_quote_open, tag);
  UseTag(closing, tag);
  NoteErrorPlaces(frame_.dollar_quote_open, closing);
}

// Follows the same stages as the procedure parser, but the function may turn into a procedure on
// the way, and the shared state is reset again at the end.
bool SqlParser::ParseCreateFunction(Token* create, Token* or_token, Token* replace, Token* function) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateFunction(%.*s)", LenOrNull(create), TxtOrNull(create));
  if (create == nullptr && function == nullptr) return false;
  Reset();
  routine_.object_type = ROUTINE_FUNCTION;
  frame_.Start(routine_.object_type);
  routine_.routine_start = create != nullptr ? create : function;

  Token* name = GetNextIdentToken(IDENT_OBJECT, NAME_NEW_FUNCTION);
  if (name == nullptr) return false;
  if (!Token::IsBlank(name->prev)) PrependRaw(name, " ");
  routine_.routine_name = name;
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    WriteRoutineName(name, true);
    FitNameOf(name);
    QualifyShadowedFunction(name);
  }
  // Decided once from the name and kept in frame_, so that the word written here and the kind
  // noted at the end agree.
  frame_.func_to_proc = IsFuncToProc(name) ? 1 : 0;
  if (frame_.func_to_proc) Token::Change(function, "PROCEDURE", nullptr);

  if (IsTarget(SQL_ORACLE, SQL_DB2, SQL_POSTGRESQL) && or_token == nullptr)
    Token::Change(create, "CREATE OR REPLACE ", create);
  if (or_token != nullptr && replace != nullptr) {
    if (IsTarget(SQL_SQLSERVER)) {
      // OBJECT_ID takes a type code: 'FN' stands for a scalar function, as 'P' does for a
      // procedure.
      Prepend(create, "IF OBJECT_ID('");
      PrependCopy(create, name);
      Prepend(create, "', 'FN') IS NOT NULL\n");
      Prepend(create, "  DROP FUNCTION ");
      PrependCopy(create, name);
      Prepend(create, ";\nGO\n\n");
      Token::RemoveRange(or_token, replace);
    } else if (IsMySqlTarget()) {
      Prepend(create, "DROP FUNCTION IF EXISTS ");
      PrependCopy(create, name);
      Prepend(create, ";\n\n");
      Token::RemoveRange(or_token, replace);
    }
  }
  if (IsMySqlTarget()) Prepend(create, "DELIMITER //\n\n");

  ParseFunctionParameters(name);
  // Called on both sides of RETURNS, because dialects place options such as DETERMINISTIC before
  // or after it.
  ParseFunctionOptions();
  ParseFunctionReturns(function);
  ParseFunctionOptions();

  Token* as = GetNextWordToken("AS");
  if (as == nullptr) {
    as = GetNextWordToken("IS");
    if (as != nullptr && IsTarget(SQL_SQLSERVER)) Token::Change(as, "AS", nullptr);
  }
  // A PostgreSQL source's own dollar quote.
  if (Token* word = GetNextToken(); IsDollarQuoteWord(word)) {
    if (!IsTarget(SQL_POSTGRESQL)) Token::Remove(word, true);
  } else if (Token* dollar = (PushBack(word), GetNextCharToken('$'))) {
    // The condition has pushed the word back, so the quote is now read character by character. For
    // $$ the second $ follows at once; for $body$ that first try fails, the tag is skipped and the
    // next try finds the $.
    Token* second = GetNextCharToken('$');
    if (second == nullptr) {
      GetNextToken();  // the tag
      second = GetNextCharToken('$');
    }
    if (!IsTarget(SQL_POSTGRESQL)) Token::RemoveRange(dollar, second != nullptr ? second : dollar);
  }
  ParseFunctionBody(create, function, name, as);
  AddCursorParameterLengths();
  ParsePlpgsqlBodyEnd();

  if (Token* slash = GetNextCharToken('/')) {
    if (IsTarget(SQL_SQLSERVER)) Token::Change(slash, "GO", create);
    else if (IsMySqlTarget()) Token::Remove(slash, true);
  } else if (IsSource(SQL_DB2, SQL_DIALECT_16) && !routine_.terminator) {
    if (IsTarget(SQL_SQLSERVER)) Append(GetLastToken(), "\nGO", create);
    else if (IsTarget(SQL_ORACLE)) Append(GetLastToken(), "\n/", create);
  }
  // Added for MySQL whether or not the source had a slash, which is why the slash was removed
  // above and not turned into the ending, as it is for procedures.
  if (IsMySqlTarget()) Append(GetLastToken(), "\n//\n\nDELIMITER ;\n\n", create);
  if (IsSqlServerOrMySqlTarget()) {
    AddTempVariableDeclarations(create);
    AddFieldVariableDeclarations(create);
  }
  if (IsTarget(SQL_SQLSERVER)) MoveCursorDeclarations();
  if (IsSource(SQL_DB2) && IsTarget(SQL_ORACLE)) AddTruncateStatements();
  // Must run before the Reset below, as it reads frame_ and hands over the collected signature
  // types.
  NoteCreated(frame_.func_to_proc ? OutputObject::PROCEDURE : OutputObject::FUNCTION, OutputText(name),
              std::move(routine_.signature_types));
  DeleteSavedBlocks(SAVED_ROUTINE);
  Reset();
  if (_stats != nullptr)
    RecordStatement(true, FirstNotNull(create, function), "CREATE FUNCTION", "Create user-defined function");
  return true;
}

// Returns true once options were taken, and then reads a filegroup clause as well. On false, what
// was read after WITH is pushed back, so the caller can try another reading.
bool SqlParser::ParseSqlServerIndexOptions(Token* with) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseSqlServerIndexOptions(%.*s)", Len(with), Txt(with));
  if (!Is(with, "WITH")) return false;
  Token* open = GetNextCharToken('(');
  if (open != nullptr && !IsTarget(SQL_SQLSERVER)) {
    // Other targets have none of these options: the whole list goes, whatever
    // names it holds.
    int depth = 0;
    Token* close = nullptr;
    for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
      if (IsCharToken(t, '(')) {
        ++depth;
      } else if (IsCharToken(t, ')')) {
        // Only a parenthesis at depth 0 closes the list. In (DATA_COMPRESSION = PAGE ON PARTITIONS
        // (1 TO 4), FILLFACTOR = 80) the one after 4 brings depth from 1 to 0, and the one after
        // 80 is the close.
        if (depth == 0) {
          close = t;
          break;
        }
        --depth;
      } else if (IsCharToken(t, ';')) {
        // A semicolon ends the statement, so the list is unclosed: close stays null and no token
        // is removed.
        break;
      }
    }
    if (close == nullptr) {
      PushBack(open);
      return false;
    }
    Token::RemoveRange(with, close);
    ParseOnFilegroup();
    return true;
  }
  // Reached for SQL Server with or without parentheses, and for other targets only without them,
  // as in WITH FILLFACTOR = 80.
  Token* t = GetNextToken();
  if (t == nullptr) {
    PushBack(open);
    return false;
  }
  auto known = [](const Token* name) {
    return Is(name, "ALLOW_PAGE_LOCKS") || Is(name, "ALLOW_ROW_LOCKS") || Is(name, "FILLFACTOR") ||
           Is(name, "IGNORE_DUP_KEY") || Is(name, "PAD_INDEX") || Is(name, "STATISTICS_NORECOMPUTE");
  };
  int count = 0;
  bool whole = true;  // every option of the list was known
  for (;;) {
    if (!known(t)) {
      PushBack(t);
      // An unknown first name means this may be no index option list at all, so the read is
      // undone. After at least one known option, the loop just stops and leaves the rest in place.
      if (count == 0) {
        PushBack(open != nullptr ? open : t);
        return false;
      }
      whole = false;
      break;
    }
    Token* equals = GetNextCharToken('=');
    Token* value = GetNextToken();
    Token* comma = GetNextCharToken(',');
    ++count;
    // Removes from the name to the last token found, the comma if there is one. FILLFACTOR = 80,
    // PAD_INDEX = ON goes in two rounds, the first up to the comma and the second up to ON.
    if (!IsTarget(SQL_SQLSERVER)) Token::RemoveRange(t, FirstNotNull(comma, value, equals, t));
    if (comma == nullptr) break;
    if ((t = GetNextToken()) == nullptr) break;
    if (!IsTarget(SQL_SQLSERVER)) {
      // Clears the blanks behind a removed comma, so WITH FILLFACTOR = 80, DROP_EXISTING = ON
      // leaves WITH DROP_EXISTING = ON without a double gap.
      for (Token* b = comma->next; b != t && Token::IsBlank(b); b = b->next) b->flags |= TOKEN_REMOVED;
    }
  }
  Token* close = open != nullptr && whole ? GetNextCharToken(')') : nullptr;
  // With an option left in place the clause keeps its WITH and parentheses.
  if (!IsTarget(SQL_SQLSERVER) && whole && (open == nullptr || close != nullptr))
    Token::RemoveRange(with, FirstNotNull(close, GetLastToken()));
  // T-SQL puts the filegroup after the options. Its result is ignored, because the options alone
  // already make this a success.
  ParseOnFilegroup();
  return true;
}

// ON filegroup or partition scheme (column), and TEXTIMAGE_ON filegroup;
// the default filegroup goes for other targets.
bool SqlParser::ParseOnFilegroup() {
  bool any = false;
  // Loops because a table can carry both clauses, as in ON [PRIMARY] TEXTIMAGE_ON [PRIMARY].
  for (;;) {
    Token* on = GetNextWordToken("ON");
    if (on == nullptr) on = GetNextWordToken("TEXTIMAGE_ON");
    if (on == nullptr) break;
    Token* group = GetNextToken();
    if (group == nullptr || Is(group, "DELETE") || Is(group, "UPDATE")) {  // a foreign key action
      // ON DELETE and ON UPDATE belong to a foreign key, so the read goes back to ON for the
      // parser that handles them.
      PushBack(on);
      break;
    }
    any = true;
    // The name is compared with and without brackets. Any other filegroup stays in the text,
    // whatever the target.
    if (!IsTarget(SQL_SQLSERVER) && (Is(group, "PRIMARY") || Is(group, "[PRIMARY]"))) {
      Token::RemoveRange(on, group);
    } else if (Token* open = GetNextCharToken('(')) {
      // The partition scheme form, such as ON ps(col): the column is read past and left as
      // written, so that a TEXTIMAGE_ON behind it can still be found.
      Token* column = GetNextToken();
      if (GetNextCharToken(')') == nullptr) PushBack(column != nullptr ? column : open);
    }
  }
  return any;
}
