// Informix: LET, FOREACH, FREE, DEFINE, SYSTEM, ON EXCEPTION, MATCHES,
// SELECT ... INTO TEMP, RETURNING and the routine end, and its SET options.
#include <cstring>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace sqlstatement;

bool SqlParser::ParseLetStatement(Token* let) {
  if (let == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseLetStatement(%.*s)", Len(let), Txt(let));
  if (IsTarget(SQL_ORACLE) && ParseInformixLet(let)) return true;
  if (IsTarget(SQL_SQLSERVER, SQL_DB2, SQL_MYSQL)) Token::Change(let, "SET", nullptr);
  return ParseSetStatement(let);
}

bool SqlParser::ParseForeachStatement(Token* foreach, RoutineKind routine_kind) {
  if (foreach == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseForeachStatement(%.*s)", Len(foreach), Txt(foreach));
  routine_.statement_start = foreach;
  auto read_hold = [this]() {
    Token* with = GetNextWordToken("WITH");
    if (with == nullptr) return;
    Token* hold = GetNextWordToken("HOLD");
    if (hold == nullptr) {
      PushBack(with);
      return;
    }
    if (!IsTarget(SQL_INFORMIX)) Token::RemoveRange(with, hold);
  };
  read_hold();
  Token* cursor = nullptr;
  Token* for_word = nullptr;
  Token* select = GetNextWordToken("SELECT");
  if (select == nullptr) {
    cursor = GetNextIdentToken(IDENT_NAME);
    if (cursor == nullptr) return false;
    read_hold();
    for_word = GetNextWordToken("FOR");
    select = GetNextWordToken("SELECT");
    if (select == nullptr) return false;
  }
  ++routine_.foreach_count;

  TokenRefList into;
  Token* query_last = TranslateQuery(*this, select, SELECT_FOREACH, nullptr, nullptr, &into);
  std::vector<Token*> targets;
  for (TokenRef* r = into.head; r != nullptr; r = r->next) targets.push_back(r->token);
  // Without the query translator's list the INTO clause is read from the text.
  bool into_seen = false;
  for (Token* t = select; t != nullptr && into.head == nullptr; t = t->next) {
    if (Is(t, "INTO")) into_seen = true;
    else if (into_seen && Is(t, "FROM")) break;
    else if (into_seen && (t->type == TOKEN_WORD || t->type == TOKEN_IDENT)) targets.push_back(t);
    if (t == query_last) break;
  }

  int result_sets = 0;
  ParseBlock(BLOCK_FOR_BODY, true, routine_kind, &result_sets);
  Token* end = GetNextWordToken("END");
  Token* end_foreach = end != nullptr ? GetNextWordToken("FOREACH") : nullptr;
  Token* semi = end_foreach != nullptr ? GetNextCharToken(';') : nullptr;
  if (IsOracleOrPostgreSqlTarget() && end_foreach != nullptr && semi == nullptr) AppendRaw(end_foreach, ";");

  if (IsOracleOrPostgreSqlTarget()) {
    Token::Change(foreach, "FOR", nullptr);
    std::string record = "rec";
    if (IsTarget(SQL_ORACLE)) {
      if (routine_.foreach_count > 1) record += std::to_string(routine_.foreach_count);
      AppendRaw(foreach, " " + record);
    } else {
      Token* at = foreach;
      for (size_t i = 0; i < targets.size(); ++i) {
        at = AppendRaw(at, i == 0 ? " " : ", ");
        at = AppendCopy(at, targets[i]);
      }
    }
    if (cursor != nullptr) {
      Prepend(cursor, "IN ", foreach);
      Token* end_decl = GetDeclarationsEnd();
      if (end_decl != nullptr) {
        Token* at = AppendRaw(end_decl, "\n\n");
        at = AppendCopy(at, cursor);
        at = Append(at, " CURSOR ", foreach);
        at = AppendCopies(at, for_word != nullptr ? for_word : select, query_last, false);
        if (FindTokenRef(routine_.current_of_cursors, cursor) != nullptr) at = Append(at, " FOR UPDATE", foreach);
        AppendRaw(at, ";");
      }
      RemoveRun(for_word != nullptr ? for_word : select, query_last);
    } else {
      Prepend(select, "IN ", foreach);
      if (IsTarget(SQL_ORACLE)) {
        PrependRaw(select, "(");
        AppendRaw(query_last, ")");
      }
    }
    Append(query_last, " LOOP", foreach);
    if (end_foreach != nullptr) Token::Change(end_foreach, "LOOP", nullptr);
  } else if (IsTarget(SQL_SQLSERVER)) {
    std::string c = cursor != nullptr ? OutputText(cursor) : "cur";
    Token::Change(foreach, "DECLARE", nullptr);
    std::string list;
    for (size_t i = 0; i < targets.size(); ++i) list += (i == 0 ? " " : ", ") + OutputText(targets[i]);
    Prepend(FirstNotNull(for_word, select), "CURSOR ", foreach);
    if (cursor == nullptr) Prepend(select, "cur FOR ", foreach);
    std::string text = ";\nOPEN " + c + ";\nFETCH " + c + " INTO" + list + ";\nWHILE @@FETCH_STATUS = 0 BEGIN";
    AppendRaw(query_last, text);
    if (end != nullptr) {
      std::string again = "FETCH " + c + " INTO" + list + ";\n";
      PrependRaw(end, again);
      if (end_foreach != nullptr) Token::Remove(end_foreach, true);
      if (semi != nullptr) Token::Remove(semi, false);
      std::string tail = "\nCLOSE " + c + ";\nDEALLOCATE " + c + ";";
      AppendRaw(end, tail);
    }
  }
  return true;
}

bool SqlParser::ParseFreeStatement(Token* free) {
  if (free == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseFreeStatement(%.*s)", Len(free), Txt(free));
  Token* name = GetNextToken();
  if (name == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token* semi = GetNextCharToken(';');
    Token::RemoveRange(free, semi != nullptr ? semi : name);
  }
  return true;
}

bool SqlParser::ParseSystemStatement(Token* system) {
  if (system == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseSystemStatement(%.*s)", Len(system), Txt(system));
  Token* command = GetNextToken();
  if (command == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(system, "DBMS_SCHEDULER.CREATE_JOB(", nullptr);
    Token* at = AppendRaw(system, "job_name => '");
    if (routine_.routine_name != nullptr) at = AppendCopy(at, routine_.routine_name);
    AppendRaw(at, "_job', job_type => 'EXECUTABLE', job_action =>");
    AppendRaw(command, ", enabled => true)");
  }
  return true;
}

bool SqlParser::ParseDefineStatement(Token* first) {
  routine_.statement_start = first;
  Token* name = GetNextIdentToken(IDENT_NAME);
  Token* type = name != nullptr ? GetNextToken() : nullptr;
  if (name == nullptr || type == nullptr) return false;
  ParseDeclareVariable(first, name, type, 0);
  return true;
}

bool SqlParser::ParseOnStatement(Token* on) {
  if (on == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseOnStatement(%.*s)", Len(on), Txt(on));
  Token* exception = GetNextToken();
  if (!Is(exception, "EXCEPTION")) return false;
  return ParseOnExceptionStatement(on, exception);
}

bool SqlParser::ParseOnExceptionStatement(Token* on, Token* exception) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseOnExceptionStatement");
  if (Token* set = GetNextWordToken("SET")) {
    Token* variable = GetNextIdentToken(IDENT_NAME);
    if (IsTarget(SQL_ORACLE) && variable != nullptr) {
      Token* tail = AppendRaw(variable, " := ");
      Append(tail, "SQLCODE;", exception);
      Token::Remove(set, false);
    }
    if (Token* comma = GetNextCharToken(',')) {
      Token* second = GetNextIdentToken(IDENT_NAME);
      if (IsTarget(SQL_ORACLE)) Token::RemoveRange(comma, FirstNotNull(second, comma));
    }
  }
  ParseBlock(BLOCK_HANDLER_BODY, true, ROUTINE_NONE, nullptr);
  Token* end = GetNextWordToken("END");
  Token* end_exception = end != nullptr ? GetNextWordToken("EXCEPTION") : nullptr;
  if (IsOracleOrPostgreSqlTarget() && end != nullptr) {
    Token* semi = GetNextCharToken(';');
    Token::Change(exception, " WHEN OTHERS THEN", nullptr);
    Token::Remove(on, false);
    Token::RemoveRange(end, FirstNotNull(semi, end_exception, end));
    SaveBlock(SAVED_ROUTINE, HANDLER_EXIT_EXCEPTION, nullptr, exception, GetLastToken());
  }
  return true;
}

// Not built yet: each answers that it read nothing, or does nothing.
bool SqlParser::ParseInformixSetOption(Token*) { return false; }                  // SET options
bool SqlParser::ParseInformixLet(Token*) { return false; }                        // LET for an Oracle target
void SqlParser::ParseInformixRoutineEnd(Token*, Token*) {}                        // END PROCEDURE and its DOCUMENT clause
bool SqlParser::ParseReturningClause(Token*) { return false; }                    // RETURNING of a routine
bool SqlParser::ConvertMatches(Token*, Token*, Token*, Token*) { return false; }  // MATCHES patterns
bool SqlParser::ParseSelectIntoTemp(Token*) { return false; }                     // SELECT ... INTO TEMP

// Not built yet: FRAGMENT BY reads nothing.
bool SqlParser::ParseFragmentBy(Token*) { return false; }
