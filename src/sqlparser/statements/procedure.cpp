// Procedure parameters, options and body: the parenthesised parameter list
// with its modes, the options the target lacks, the body's frame and the
// statement end after it.
#include <cstring>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;

// Reads the list from the token after the name and edits each parameter in place. False means that
// no parenthesis opened and AS, IS or BEGIN came next: `count` is then 0, `last` is null, and that
// word is back for the caller. Any other path gives true, even when the loop found no parameter,
// so a caller that needs to know must look at `count`. Both out pointers may be null.
bool SqlParser::ParseProcedureParameters(Token* name, int* count, Token** last) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseProcedureParameters(%.*s)", LenOrNull(name), TxtOrNull(name));
  int n = 0;
  Token* last_token = nullptr;
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    // A numbered procedure, p;1, which PostgreSQL has not.
    if (Token* semi = GetNextCharToken(';')) {
      Token* number = GetNextNumberToken();
      if (number != nullptr) WarnEntry(semi, "numbered procedure (;" + SourceText(number) + ") kept as written");
      // Pushing back the semicolon rewinds past the number as well, so nothing is consumed here
      // whether or not a number followed.
      PushBack(semi);
    }
  }
  Token* open = GetNextCharToken('(');
  if (open == nullptr) {
    Token* next = GetNextToken();
    if (Is(next, "AS") || Is(next, "IS") || Is(next, "BEGIN")) {
      // Two insertions, not one "()", so that params_end is the closing parenthesis itself. The
      // same is done after the loop for an option word such as WITH.
      if (IsTarget(SQL_POSTGRESQL)) routine_.params_end = AppendRaw(AppendRaw(name, "("), ")");
      else if (IsMySqlTarget()) AppendRaw(name, "()");
      PushBack(next);
      if (count != nullptr) *count = 0;
      if (last != nullptr) *last = nullptr;
      return false;
    }
    PushBack(next);
  }

  // Serves twice: non-null, it says that defaults have begun, and its token is what a later
  // parameter without a default gets a copy of.
  Token* first_default = nullptr;  // operator of the first default
  // OUTPUT parameters before the first default, where DEFAULT NULL may go:
  // a plain CALL leaves them out, as long as no parameter without a default
  // follows them.
  std::vector<Token*> output_defaults;
  for (;;) {
    Token* mode = nullptr;
    // These sources write the mode before the name. IN is what SQL Server assumes anyway, so it is
    // removed at once and `mode` stays null; any other mode waits until the type has been read,
    // because its new place may be behind it.
    if (IsSource(SQL_DB2, SQL_MYSQL, SQL_DIALECT_9, SQL_TERADATA)) {
      Token* word = GetNextToken();
      if (Is(word, "IN") || Is(word, "OUT") || Is(word, "INOUT")) {
        if (Is(word, "IN") && IsTarget(SQL_SQLSERVER)) Token::Remove(word, false);
        else mode = word;
      } else {
        PushBack(word);
      }
    }
    Token* peek = GetNextToken();
    // A SQL Server parameter always begins with "@": a word such as WITH
    // after the name is an option, not a parameter.
    bool no_name = peek == nullptr || peek->type == TOKEN_CHAR || Is(peek, "AS") ||
                   (IsSqlServerSource() && open == nullptr && (peek->source == nullptr || peek->source[0] != '@'));
    PushBack(peek);
    if (no_name) break;
    Token* param = GetNextIdentToken(IDENT_PARAMETER);
    if (param == nullptr) break;
    if (IsSqlServerTarget()) ToSqlServerVariable(param);
    AddParameter(param);
    ++n;

    if (Token* as = GetNextWordToken("AS")) {
      if (!IsTarget(SQL_SQLSERVER)) Token::Remove(as, true);
    }
    Token* oracle_in = nullptr;
    Token* oracle_out = nullptr;
    // Oracle writes the mode after the name, and IN OUT is two words. They are kept as two
    // independent flags and combined once the type and default are read.
    if (IsSource(SQL_ORACLE)) {
      oracle_in = GetNextWordToken("IN");
      oracle_out = GetNextWordToken("OUT");
      if (oracle_in != nullptr && IsTarget(SQL_SQLSERVER)) Token::Remove(oracle_in, false);
      GetNextWordToken("NOCOPY");
    }

    Token* type = GetNextToken();
    if (type == nullptr) break;
    if (!ParseAnchoredType(param, type)) {
      ParseDataType(type, TYPE_PROCEDURE_PARAMETER);
      ParseUnsignedKeyword();
    }
    // Set before the default is read, since ConvertBitValue below is given the parameter together
    // with its value.
    param->data_class = type->data_class;
    param->subclass = type->subclass;
    if (IsTarget(SQL_POSTGRESQL_SIBLING)) Token::Remove(param, false);
    // Taken before nullability, default and OUTPUT are read, so it stays the end of the type
    // alone. Later insertions start from WithInsertedAfter(type_end), which also steps over text
    // the type conversion put behind it.
    Token* type_end = GetLastToken();
    ParseParameterNullability();
    if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && Token::IsWord(type, "CURSOR") && PeekNextWordToken("VARYING"))
      WarnEntry(type, "CURSOR VARYING OUTPUT parameter kept as written");

    // Filled for SQL Server to PostgreSQL alone; elsewhere the key stays empty and the record is
    // not stored. The key loses its "@", while name and type are the converted text as it stands
    // at this point. Later changes to the type must therefore be repeated on the record, as
    // READONLY does with "[]".
    ScriptParameter recorded;
    if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
      std::string key = SourceText(param);
      if (!key.empty() && key[0] == '@') key.erase(0, 1);
      recorded.key = ScriptProcedures::Key(key);
      recorded.name = OutputText(param);
      recorded.type = OutputRange(type, WithInsertedAfter(type_end));
    }

    // A default value.
    Token* op = GetNextCharToken('=');
    if (op == nullptr) op = GetNextWordToken("DEFAULT");
    if (op == nullptr) {
      if (Token* colon = GetNextCharToken(':')) {
        op = GetNextCharToken('=');
        if (op == nullptr) PushBack(colon);
        else op = colon;
      }
    }
    // A signed default is two tokens: for = -5, `value_first` is the minus and `value` the 5, so
    // the recorded text is "-5". Without a sign, the N prefix of a string is looked at if neither
    // the bit nor the money conversion took the value.
    if (op != nullptr) {
      Token* value = GetNextToken();
      Token* value_first = value;
      if (Token::IsChar(value, '-') || Token::IsChar(value, '+')) value = GetNextToken();
      else if (!ConvertBitValue(param, value) && !ConvertMoneyLiteral(value)) DropNationalPrefix(value);
      ParseParameterDefaultName(value);
      if (first_default == nullptr) first_default = op;
      // DEFAULT 5 and := 5 both become = 5. In the second form `op` is the colon, which turns into
      // "=", so the original "=" behind it has to go or there would be two.
      if (IsTarget(SQL_SQLSERVER) && !Token::IsChar(op, '=')) {
        Token::Change(op, "=", nullptr);
        if (Token::IsChar(op->next, '=')) Token::Remove(op->next, false);
      } else if (IsTarget(SQL_ORACLE)) {
        if (Token::IsChar(op, '=')) ParseOracleParameterDefault(op);
      } else if (IsMySqlTarget()) {
        // The comment covers the operator up to the value, or the operator alone when the text
        // ends after it.
        CommentOut(op, value != nullptr ? value : op);
      }
      if (value != nullptr) recorded.default_value = OutputRange(value_first, value);
    }
    // PostgreSQL wants a default on every input parameter after the first;
    // it goes after the whole type, which READONLY below may still lengthen.
    const bool missing_default = op == nullptr && first_default != nullptr && IsTarget(SQL_POSTGRESQL);

    // OUTPUT marks an output parameter.
    if (IsSource(SQL_SQLSERVER, SQL_SQLSERVER_SIBLING, SQL_DIALECT_16)) {
      Token* out = GetNextWordToken("OUTPUT");
      if (out == nullptr) out = GetNextWordToken("OUT");
      if (out != nullptr) {
        // The keyword moves to where the target wants it: after the name for Oracle, before it for
        // MySQL and PostgreSQL. It is the model for the inserted text, so it is removed after the
        // insertion.
        if (IsTarget(SQL_ORACLE)) Append(param, " OUT", out);
        else if (IsMySqlTarget()) Prepend(param, "OUT ", out);
        else if (IsTarget(SQL_POSTGRESQL)) {
          tk_logger::log(tk_log_detail, "PostgreSQL proc: OUT -> INOUT");
          Prepend(param, "INOUT ", out);
        }
        if (!IsTarget(SQL_SQLSERVER)) Token::Remove(out, true);
        recorded.output = true;
      }
      // READONLY ends a table-valued parameter; the other dialects lack it.
      if (Token* readonly = GetNextWordToken("READONLY")) {
        if (!IsSqlServerTarget()) Token::Remove(readonly, true);
        if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
          // The parameter is noted as a table, and its recorded type becomes an array: a type t is
          // stored as t[].
          NoteTableParameter(param, type_end);
          recorded.type += "[]";
        }
      }
    }
    // A parameter without a default clears the list, because PostgreSQL refuses one after a
    // parameter that has a default. With @a int OUTPUT, @b int, @c int OUTPUT, @a is added, @b
    // clears it and @c is added, so DEFAULT NULL goes to @c alone. Once a real default has been
    // seen this stops, and missing_default takes over.
    if (op == nullptr && first_default == nullptr && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
      if (recorded.output) output_defaults.push_back(WithInsertedAfter(type_end));
      else output_defaults.clear();
    }
    // With @a int = 1, @b int, the second parameter gets a blank, a copy of the first default's
    // operator and NULL, giving = NULL after its type. Copying the operator keeps the spelling the
    // list already uses.
    if (missing_default) {
      Token* at = AppendRaw(WithInsertedAfter(type_end), " ");
      at = AppendCopy(at, first_default);
      AppendRaw(at, " NULL");
    }
    if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) routine_.signature_types.push_back(recorded.type);
    // Both flags together mean IN OUT, which MySQL writes as INOUT before the name. For SQL
    // Server, OUT goes after the last token read, so it stands behind a default. The Oracle words
    // are removed at the end because the inserted text is modelled on them.
    if (IsSource(SQL_ORACLE) && (oracle_in != nullptr || oracle_out != nullptr)) {
      if (IsTarget(SQL_SQLSERVER) && oracle_out != nullptr) Append(GetLastToken(), " OUT", oracle_out);
      if (IsMySqlTarget()) {
        const char* text = oracle_in != nullptr && oracle_out != nullptr ? "INOUT " : oracle_out != nullptr ? "OUT " : "IN ";
        Prepend(param, text, oracle_in != nullptr ? oracle_in : oracle_out);
      }
      if (oracle_in != nullptr && !IsTarget(SQL_SQLSERVER)) Token::Remove(oracle_in, true);
      if (oracle_out != nullptr) Token::Remove(oracle_out, true);
    }
    // A mode in front of the name moves behind it. INOUT p INT becomes p IN OUT INT for Oracle and
    // p INT OUT for SQL Server. The original word goes last, as it is the model for the new one.
    if (mode != nullptr) {
      bool out = Is(mode, "OUT") || Is(mode, "INOUT");
      if (IsTarget(SQL_SQLSERVER) && out) Append(type_end, " OUT", mode);
      else if (IsTarget(SQL_ORACLE)) {
        const char* text = Is(mode, "IN") ? " IN" : Is(mode, "OUT") ? " OUT" : " IN OUT";
        Append(param, text, mode);
      }
      Token::Remove(mode, false);
    }

    if (!recorded.key.empty()) routine_.procedure_record.parameters.push_back(std::move(recorded));

    // Taken before the comma is tried, so it is the end of the parameter; a list that had no
    // parentheses is closed right after it.
    last_token = GetLastToken();
    if (GetNextCharToken(',') == nullptr) break;
  }

  // This waits for the end of the list, since until then a later parameter can still empty
  // output_defaults.
  for (Token* at : output_defaults) AppendRaw(at, " DEFAULT NULL");
  Token* close = GetNextCharToken(')');
  if (close != nullptr) routine_.params_end = close;
  if (open != nullptr) {
    // Oracle accepts no empty parameter list, so both parentheses go when nothing stood between
    // them.
    if (n == 0 && close != nullptr && IsTarget(SQL_ORACLE)) Token::RemoveRange(open, close);
  } else if (!IsSqlServerTarget()) {
    // T-SQL allows a list without parentheses, which the other dialects need: p @a int AS becomes
    // p (a int) AS for PostgreSQL.
    if (n > 0) {
      AppendRaw(name, " (");
      if (close == nullptr) routine_.params_end = AppendRaw(last_token, ")");
    } else if (IsTarget(SQL_POSTGRESQL)) {
      routine_.params_end = AppendRaw(AppendRaw(name, "("), ")");
    } else if (IsTarget(SQL_MYSQL)) {
      AppendRaw(name, "()");  // a procedure is called with parentheses
    }
  }
  if (count != nullptr) *count = n;
  if (last != nullptr) *last = last_token;
  return true;
}

// ReadRoutineOptions calls the lambda for an option's first word. The lambda reads the rest of the
// option, sets `remove` where the target lacks it, and answers false for a word it does not know.
// Since o.Word moves past a word that matches, each branch tests the first word before asking for
// the next; keep that order when adding options.
bool SqlParser::ParseProcedureOptions() {
  tk_logger::log(tk_log_detail, "SqlParser::ParseProcedureOptions");
  RoutineWith with;
  bool any = ReadRoutineOptions(*this, [&](RoutineOption& o) {
    Token* t = o.t;
    if (Is(t, "LANGUAGE") && o.Word("SQL")) {
      o.remove = IsTarget(SQL_ORACLE);
    } else if (Is(t, "LANGUAGE") && (o.Word("C") || o.Word("JAVA"))) {
      routine_.external_routine = 1;
      if (_stats != nullptr && Is(GetLastToken(), "JAVA")) RecordProcedureOption(t, "Java stored procedure");
    } else if ((Is(t, "CONTAINS") && o.Word("SQL")) || (Is(t, "NO") && o.Word("SQL")) ||
               (Is(t, "NO") && o.Word("EXTERNAL") && o.Word("ACTION")) ||
               (Is(t, "READS") && o.Word("SQL") && o.Word("DATA")) ||
               (Is(t, "MODIFIES") && o.Word("SQL") && o.Word("DATA")) ||
               (Is(t, "CALLED") && o.Word("ON") && o.Word("NULL") && o.Word("INPUT")) ||
               (Is(t, "INHERIT") && o.Word("SPECIAL") && o.Word("REGISTERS")) ||
               (Is(t, "EXTERNAL") && o.Word("ACTION"))) {
      o.remove = IsTarget(SQL_ORACLE);
    } else if ((Is(t, "PARAMETER") && o.Word("STYLE")) || Is(t, "COMMENT") || Is(t, "SPECIFIC")) {
      o.Value();
      o.remove = IsTarget(SQL_ORACLE);
    } else if (Is(t, "EXTERNAL") && !IsSqlServerSource()) {  // T-SQL's is the body of a CLR routine
      if (o.Word("NAME")) o.Value();
      if (_stats != nullptr) RecordProcedureOption(t, "External");
    } else if (IsSource(SQL_DB2, SQL_TERADATA) &&
               ((Is(t, "DYNAMIC") && o.Word("RESULT") && o.Word("SETS")) || (Is(t, "RESULT") && o.Word("SETS")))) {
      o.Value();
      o.remove = !IsTarget(SQL_DB2, SQL_TERADATA);
    } else if (IsSource(SQL_DIALECT_9) && Is(t, "RESULT") && GetNextCharToken('(') != nullptr) {
      // The types are read with the parser's own calls rather than through `o`, so the option's
      // end has to be set by hand at the closing parenthesis. Otherwise removing the option could
      // stop short of it.
      for (;;) {
        Token* type = GetNextToken();
        if (type == nullptr) break;
        ParseDataType(type, TYPE_DECLARATION);
        if (GetNextCharToken(',') == nullptr) break;
      }
      if (Token* close = GetNextCharToken(')')) o.last = close;
      o.remove = !IsTarget(SQL_DIALECT_9);
    } else if (Is(t, "FENCED") || (Is(t, "NOT") && (o.Word("FENCED") || o.Word("THREADSAFE"))) ||
               Is(t, "THREADSAFE")) {
      // NOT FENCED NOT THREADSAFE is taken as a single option: the branch has matched NOT FENCED,
      // and these two calls take the rest if it is there. Their results do not matter.
      o.Word("NOT");
      o.Word("THREADSAFE");
      o.remove = !IsTarget(SQL_DB2);
    } else if (Is(t, "DBINFO")) {
      o.remove = IsTarget(SQL_ORACLE);
    } else if (Is(t, "COLLID") || (Is(t, "WLM") && o.Word("ENVIRONMENT")) || (Is(t, "RUN") && o.Word("OPTIONS"))) {
      o.Value();
      o.remove = !IsTarget(SQL_DB2);
    } else if (IsSqlServerSource() && Is(t, "FOR") && o.Word("REPLICATION")) {
      o.remove = !IsSqlServerTarget();
    } else if (Is(t, "RETURNS") || Is(t, "RETURNING")) {
      routine_.returns_clause = t;
      ParseReturningList(t);
    } else {
      return false;
    }
    return true;
  }, &with);
  // Runs after the options are read, because `with` is filled while they are.
  ApplyRoutineWith(with);
  return any;
}

// Does nothing except from SQL Server to PostgreSQL. OWNER and SELF both set security_definer:
// PostgreSQL then runs the routine as its owner, who is at first the user that created it.
void SqlParser::ApplyRoutineWith(const RoutineWith& with) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return;
  if (Token* as = with.execute_as) {
    // CALLER is PostgreSQL's default too; a named user has no counterpart.
    if (Is(as, "OWNER") || Is(as, "SELF")) frame_.security_definer = 1;
    else if (!Is(as, "CALLER"))
      WarnEntry(with.execute, "WITH EXECUTE AS " + SourceText(as) +
                        " dropped: the routine runs as its caller (PostgreSQL runs a routine as its caller or its owner)");
  }
  if (with.native_compilation != nullptr)
    WarnEntry(with.native_compilation, "WITH NATIVE_COMPILATION dropped: PL/pgSQL compiles no routine to native code");
  // The warning is for procedures; another kind of routine gets none here.
  if (with.schemabinding != nullptr && routine_.object_type == ROUTINE_PROCEDURE)
    WarnEntry(with.schemabinding, "WITH SCHEMABINDING dropped: nothing keeps the objects the procedure names from changing");
}

// Acts on a default that begins with "@@" and has at least one more character. @@SPID and
// @@VERSION are converted in place, and any other such name stays in the output with a warning.
void SqlParser::ParseParameterDefaultName(Token* value) {
  if (value == nullptr || value->source == nullptr || value->source_len < 3 || value->source[0] != '@' ||
      value->source[1] != '@' || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL))
    return;
  if (Token::IsWord(value, "@@SPID") || Token::IsWord(value, "@@VERSION")) ParseSessionGlobal(value);
  else WarnEntry(value, SourceText(value) + " as a parameter's default kept as written: PostgreSQL has no such name");
}

// Tells whether a call with a database in its name comes down to the routine being converted. It
// compares converted names, in which the database is gone, so db.dbo.p can equal the routine's own
// dbo.p. True also records the warning; writing the RAISE is left to the caller.
bool SqlParser::CallsItselfThroughDatabase(const Token* name) {
  if (routine_.routine_name == nullptr || name == nullptr || name->source == nullptr || !IsSqlServerSource() ||
      !IsTarget(SQL_POSTGRESQL))
    return false;
  // server.db.schema.p or db.schema.p (db..p): three parts at least.
  int dots = 0;
  // Dots inside brackets or double quotes belong to a name. db..p counts two dots and passes the
  // test below, while [a.b].p counts one and does not.
  char quote = 0;
  for (char c : SourceText(name)) {
    if (quote != 0) quote = c == quote ? 0 : quote;
    else if (c == '[') quote = ']';
    else if (c == '"') quote = '"';
    else if (c == '.') ++dots;
  }
  // PostgreSQL folds the bare names: compared in any letter case.
  const std::string called = OutputText(name), own = OutputText(routine_.routine_name);
  if (dots < 2 || called.size() != own.size() || !EqualsNoCase(called.data(), own.data(), own.size())) return false;
  WarnEntry(name, SourceText(name) + " names this routine itself once its database goes: written as a RAISE where "
                                     "it runs, not as a call of itself");
  return true;
}

void SqlParser::DropAtomicBlock() {
  if (Token* with = DropAtomicBlockOptions(*this))
    WarnEntry(with, "BEGIN ATOMIC WITH (...) dropped: a plain BEGIN; a call runs as one statement, at its caller's "
                    "isolation level and language");
}

// The body's own BEGIN; one that opens a transaction or a TRY block is a
// statement, which the body walker takes. T-SQL has no BEGIN; transaction.
Token* SqlParser::ReadBodyBegin() {
  // Null means that the body has no BEGIN of its own, either because none follows or because the
  // one that does opens a statement. In the second case it is pushed back for the body walker to
  // meet. An Oracle BEGIN is returned without looking further.
  Token* begin = GetNextWordToken("BEGIN");
  if (begin == nullptr || IsSource(SQL_ORACLE)) return begin;
  Token* next = GetNextToken();
  PushBack(next);
  bool statement = Is(next, "TRAN") || Is(next, "TRANSACTION") || Is(next, "WORK") || Is(next, "DISTRIBUTED") ||
                   (Token::IsChar(next, ';') && !IsSqlServerSource()) ||
                   (Is(next, "TRY") && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL));
  if (!statement) return begin;
  PushBack(begin);
  return nullptr;
}

// Works in a fixed order: find the body's BEGIN, write the target's frame around the start, let
// ParseBlock convert the statements, then read END and what closes the routine. Sections that
// depend on what the body held are added after that. `as` may be null when the source has no such
// word, and `begin` may be null throughout.
bool SqlParser::ParseProcedureBody(Token* create, Token* procedure, Token* name, Token* as, int* result_set_count) {
  (void)procedure;
  // The last token before the body. It is where text is inserted when there is neither AS nor
  // BEGIN.
  Token* q = GetLastToken();
  tk_logger::log(tk_log_trace, "SqlParser::ParseProcedureBody");
  tk_logger::log(tk_log_detail, "body_start=%.*s", LenOrNull(q), TxtOrNull(q));
  ParseLabelDeclaration(nullptr, true);

  Token* begin = ReadBodyBegin();
  if (begin != nullptr && IsSqlServerSource() && !IsSqlServerTarget()) DropAtomicBlock();
  if (IsSource(SQL_ORACLE) && begin == nullptr) {
    bool declared = ParseDeclarationSection(as);
    begin = GetNextWordToken("BEGIN");
    // Oracle declares between AS and BEGIN, SQL Server and MySQL inside the block. The BEGIN
    // therefore moves up to follow AS, and the old one is blanked rather than dropped from use: it
    // still serves as `begin` below.
    if (declared && begin != nullptr && IsSqlServerOrMySqlTarget()) {
      Append(as, "\nBEGIN");
      Token::BlankOut(begin);
    }
  }
  if (IsSource(SQL_SQLSERVER) && !IsTarget(SQL_SQLSERVER) && begin == nullptr) {
    // Session options may stand before the BEGIN; a SET TRANSACTION that
    // stays is the body's first statement.
    while (Token* set = GetNextWordToken("SET")) {
      bool kept = false;
      bool taken = PeekNextWordToken("TRANSACTION") != nullptr ? ParseSqlServerIsolationLevel(set, &kept)
                                                              : ParseSqlServerSetOption(set);
      if (!taken) {
        PushBack(set);
        break;
      }
      // With SET NOCOUNT ON BEGIN ... END, the option is taken and the BEGIN behind it is found,
      // which ends the loop. A kept isolation level ends it without that search, since a BEGIN
      // after a statement that stays is no longer the body's frame. An option that is not taken
      // was pushed back for ParseBlock.
      if (kept || (begin = ReadBodyBegin()) != nullptr) break;
    }
  } else if (!IsSource(SQL_SQLSERVER) && IsTarget(SQL_SQLSERVER) && begin != nullptr) {
    // Without it SQL Server reports a row count for each statement in the body.
    Append(begin, "\nSET NOCOUNT ON;");
  }
  frame_.routine_as = as;
  frame_.routine_begin = begin;
  routine_.body_start = begin != nullptr ? begin : q;

  if (as != nullptr) {
    // PostgreSQL takes the body as a dollar-quoted string. The opening token is kept in frame_,
    // here behind the source's AS and in the branch below together with an AS of its own.
    if (IsTarget(SQL_POSTGRESQL) && !IsSource(SQL_POSTGRESQL)) frame_.dollar_quote_open = InsertRawAfter(as, " $$");
    else if (IsTarget(SQL_POSTGRESQL_SIBLING) && !IsSource(SQL_POSTGRESQL_SIBLING))
      Token::Change(as, "RETURNS INT EXECUTE AS CALLER\nLANGUAGE NZPLSQL AS\nBEGIN_PROC", nullptr);
  } else if (IsTarget(SQL_SQLSERVER)) {
    if (begin != nullptr) Prepend(begin, "AS\n", create);
    else Append(q, " AS ", create);
  } else if (IsTarget(SQL_POSTGRESQL)) {
    frame_.dollar_quote_open = begin != nullptr ? Prepend(begin, "AS $$\n", create) : Append(q, " AS $$\n", create);
  }
  // MySQL has no AS before a body. With a BEGIN the AS goes; without one it becomes the BEGIN, and
  // AS SELECT 1 turns into BEGIN SELECT 1, whose END is supplied further down for a SQL Server
  // source.
  if (IsMySqlTarget()) {
    if (begin != nullptr) Token::Remove(as, true);
    else Token::Change(as, "BEGIN", nullptr);
  }
  if (_language == LANGUAGE_JAVA) Token::Remove(begin, true);

  // Must come before ParseBlock, so that EXTERNAL NAME is not read as a statement. The result is
  // not needed: if nothing matched, the reading position is unchanged.
  if (begin == nullptr) ParseExternalName();
  // The entry stands for the body's block while ParseBlock runs and is popped right after. Without
  // a BEGIN the last token read takes its place, so that push and pop stay paired.
  routine_.begin_stack.Add(begin != nullptr ? begin : GetLastToken());
  ParseBlock(BLOCK_ROUTINE_BODY, begin != nullptr || IsSource(SQL_SQLSERVER, SQL_SQLSERVER_SIBLING, SQL_INFORMIX), ROUTINE_PROCEDURE, result_set_count);
  PopLast(routine_.begin_stack);

  // Null for a body without an END of its own; later steps either test for that or are handed the
  // null.
  Token* end = GetNextWordToken("END");
  routine_.body_end = end;
  AddTempTableDrops(end);
  CloseLocalCursors(end);
  // The body's end is an exit; without END, what it ends with stands for it.
  if (OrdersResultSets() && routine_.sent.reached)
    NoteResultSetExit(end != nullptr ? end : AppendRaw(GetLastToken(), ""), true);
  if (end != nullptr && IsSource(SQL_INFORMIX)) {
    Token* word = GetNextWordToken("PROCEDURE");
    if (word != nullptr && !IsTarget(SQL_INFORMIX)) Token::Remove(word, true);
  }
  Token* semi = GetNextCharToken(';');
  // A name may stand between END and its semicolon, as in END p;. It is read first and the
  // semicolon tried again; if there is still none, one is inserted, so a body with an END has a
  // terminator from here on.
  if (semi == nullptr && end != nullptr) {
    ParseRoutineEndName(name, end);
    semi = GetNextCharToken(';');
    if (semi == nullptr) semi = AppendRaw(end, ";");
  }
  if (_language == LANGUAGE_JAVA && end != nullptr) {
    Token::ChangeRaw(end, "}");
    Token::Remove(semi, false);
  }
  if (IsSource(SQL_INFORMIX)) ConvertInformixReturning(create, procedure);
  // Other targets keep the marker for the routine end below.
  if (IsSource(SQL_DB2, SQL_MYSQL) && IsSqlServerOrOracleTarget()) ParseDelimiterLine();

  if (IsSqlServerSource() && !IsSqlServerTarget()) {
    if (end != nullptr) {
      // Has to run before GO is looked for: it reads up to GO and leaves it as the next token.
      CommentOutAfterRoutineEnd(name);
      if (Token* go = GetNextWordToken("GO")) {
        RemoveGoCount(go);
        if (IsTarget(SQL_ORACLE)) Token::Change(go, "/", nullptr);
        else if (IsTarget(SQL_MYSQL_SIBLING, SQL_MYSQL, SQL_POSTGRESQL)) Token::Remove(go, true);
      } else if (IsTarget(SQL_ORACLE)) {
        Append(end, "\n/");
      }
    } else if (begin == nullptr) {
      // A body without BEGIN and END ends with its batch. If GO closes it, GO itself becomes the
      // END for MySQL and PostgreSQL; at the end of the text the END goes after the last token.
      Token* go = GetNextWordToken("GO");
      RemoveGoCount(go);
      if (go == nullptr) {
        if (IsTarget(SQL_ORACLE, SQL_MYSQL_SIBLING, SQL_MYSQL, SQL_POSTGRESQL)) Append(GetLastToken(), "\nEND;", create);
      } else if (IsTarget(SQL_MYSQL_SIBLING, SQL_MYSQL, SQL_POSTGRESQL)) {
        Token::Change(go, "\nEND;", create);
      }
    }
  }

  if (!IsSource(SQL_ORACLE, SQL_POSTGRESQL) && IsOracleOrPostgreSqlTarget() && _language != LANGUAGE_JAVA)
    AddBodyBegin(create, as, begin, as != nullptr ? as : q);
  if (IsSource(SQL_DB2, SQL_MYSQL, SQL_INFORMIX, SQL_TERADATA) && IsOracleOrPostgreSqlTarget())
    AddExceptionSection(end);
  // MySQL has no RETURN in a procedure, so leaving it early needs a label on its block. Putting it
  // before AS is right in both cases: AS was either removed in front of BEGIN or turned into
  // BEGIN.
  if (routine_.return_count > 0 && IsMySqlTarget()) {
    if (as != nullptr) PrependRaw(as, "sp_lbl:\n");
    else PrependRaw(begin, "sp_lbl:\n");
  }
  if (IsSource(SQL_ORACLE)) AddReturnNext(end);
  AddBodyDeclarations();
  return true;
}

// Takes the word after END if it is the routine's name or its last label, and says whether it did.
// Anything else is pushed back.
bool SqlParser::ParseRoutineEndName(Token* name, Token* end) {
  (void)end;
  Token* t = GetNextToken();
  if (t == nullptr) return false;
  if (IsSameName(t, name)) {
    if (IsTarget(SQL_SQLSERVER, SQL_MYSQL_SIBLING, SQL_MYSQL, SQL_POSTGRESQL) || _language == LANGUAGE_JAVA) Token::Remove(t, true);
    return true;
  }
  // The label's last character is left out of the comparison, so that a label kept as lbl: matches
  // END lbl.
  if (routine_.last_label != nullptr && routine_.last_label->source != nullptr && routine_.last_label->source_len > 1 && t->source != nullptr &&
      Token::EqualsFirst(t, routine_.last_label, routine_.last_label->source_len - 1)) {
    if (!IsTarget(SQL_DB2)) Token::Remove(t, true);
    return true;
  }
  PushBack(t);
  return false;
}

// A T-SQL routine's body runs to the end of its batch: what follows its END
// there (a test call, say) is part of the routine, but outside the PL/pgSQL
// body it would run when the output is loaded. It is commented out. A stray
// END, ELSE or ")" among it means the body was read short: that is left as
// it is.
void SqlParser::CommentOutAfterRoutineEnd(Token* name) {
  if (!IsSqlServerSource() || IsSqlServerTarget()) return;
  Token* first = GetNextToken();
  Token* last = nullptr;
  // CASE counts as a block because it ends with END too. In SELECT CASE WHEN 1 = 1 THEN 2 ELSE 3
  // END the count is 1 at ELSE, which is allowed, and 0 after END. One more END would make it -1,
  // and everything read is put back.
  int blocks = 0;
  int parens = 0;
  Token* t = first;
  for (; t != nullptr && !Is(t, "GO"); t = GetNextToken()) {
    if (Is(t, "BEGIN") || Is(t, "CASE")) ++blocks;
    else if (Is(t, "END")) --blocks;
    else if (Token::IsChar(t, '(')) ++parens;
    else if (Token::IsChar(t, ')')) --parens;
    if (blocks < 0 || parens < 0 || (blocks == 0 && Is(t, "ELSE"))) {
      PushBack(first);
      return;
    }
    last = t;
  }
  // GO, if it stopped the loop, is left for the caller. No `last` means that nothing stood between
  // END and the batch's end.
  PushBack(t);
  if (last == nullptr) return;
  std::string routine = name != nullptr ? SourceText(name) : std::string();
  tk_logger::log(tk_log_user, "%s: statements after the routine's END commented out", routine.c_str());
  CommentOutWithNote(
      "Not converted: after the routine's END in its batch, which SQL Server makes part of the routine; "
      "loading runs none of it\n",
      first, last);
}

// AddTruncateStatements comes first because the two calls after it discard the routine's saved
// blocks and reset the parser for what follows.
void SqlParser::FinishProcedure() {
  if (IsSource(SQL_DB2) && IsTarget(SQL_ORACLE)) AddTruncateStatements();
  DeleteSavedBlocks(SAVED_ROUTINE);
  Reset();
}

// AS EXTERNAL NAME assembly.class.method: a CLR routine, whose code is no
// SQL. The signature stays; the body raises, naming the method.
bool SqlParser::ParseExternalName() {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* external = GetNextWordToken("EXTERNAL");
  if (external == nullptr) return false;
  Token* name_word = GetNextWordToken("NAME");
  if (name_word == nullptr) {
    // EXTERNAL without NAME is something else, so the word goes back and the position is as it was
    // on entry.
    PushBack(external);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseExternalName");
  std::string method;
  Token* last = name_word;
  // Collects parts and dots in turn: for a.b.c, `method` grows to that text and `last` ends on c.
  // The first token that is no name goes back, and `last` then marks where the commented-out range
  // ends.
  for (;;) {
    Token* part = GetNextToken();
    if (part == nullptr || !(part->type == TOKEN_WORD || part->type == TOKEN_IDENT)) {
      PushBack(part);
      break;
    }
    method += SourceText(part);
    last = part;
    Token* dot = GetNextCharToken('.');
    if (dot == nullptr) break;
    method += '.';
    last = dot;
  }
  CommentOutNotConverted(external, last, "CLR routine " + method);
  SqlServerAddStmtDelimiter(false);
  return true;
}
