// Statements that print messages, raise errors or read diagnostics, and the
// line commands of script tools: PRINT, RAISE, SIGNAL, RESIGNAL,
// GET DIAGNOSTICS, ON EXCEPTION, PROMPT and REM.
#include <cstring>
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Whether a line break stands between `t` and the token before it.
bool StartsLine(const Token* t) {
  for (const Token* p = t != nullptr ? t->prev : nullptr; p != nullptr; p = p->prev) {
    if (p->chr == ' ' || p->chr == '\t') continue;
    return p->chr == '\n' || p->chr == '\r';
  }
  return true;
}

}  // namespace

bool SqlParser::ParsePrintStatement(Token* print) {
  if (print == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParsePrintStatement(%.*s)", Len(print), Txt(print));
  routine_.statement_start = print;
  Token* first = GetNextToken();
  if (first != nullptr && !ParseExpression(first, EXPR_NORMAL)) PushBack(first);
  if (IsTarget(SQL_MYSQL_SIBLING, SQL_MYSQL)) {
    Token* semi = GetNextCharToken(';');
    CommentOut(print, FirstNotNull(semi, GetLastToken()));
    return true;
  }
  // PostgreSQL has no PRINT: a notice carries the message.
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    Token::Change(print, "RAISE NOTICE '%',", nullptr);
    SqlServerAddStmtDelimiter(false);
  }
  return true;
}

bool SqlParser::ParseRaiseStatement(Token* raise) {
  if (raise == nullptr) return false;
  tk_logger::log(2, "SqlParser::ParseRaiseStatement");
  routine_.statement_start = raise;
  Token* level = GetNextWordToken("NOTICE");
  if (level == nullptr) level = GetNextWordToken("EXCEPTION");
  if (level == nullptr) {
    Token* name = GetNextToken();
    if (_language == LANGUAGE_JAVA) {
      Token::ChangeRaw(raise, "throw new ");
      AppendRaw(name, "()");
    } else if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
      AppendRaw(raise, " EXCEPTION ''");
    }
    return true;
  }
  if (IsSource(SQL_POSTGRESQL)) {
    tk_logger::log(1, "_source == SQL_POSTGRESQL");
    Token* format = GetNextToken();
    if (format != nullptr && format->type == TOKEN_STRING) {
      while (Token* comma = GetNextCharToken(',')) {
        if (ParseExpression() == nullptr) break;
        if (IsTarget(SQL_ORACLE)) Token::Remove(comma, false);
      }
    } else if (format != nullptr) {
      PushBack(format);
    }
  } else if (IsSource(SQL_INFORMIX)) {
    for (int i = 0; i < 3; ++i) {
      if (GetNextToken() == nullptr) break;
      if (i < 2 && GetNextCharToken(',') == nullptr) break;
    }
  }
  // The Oracle forms of RAISE NOTICE and RAISE EXCEPTION belong to another
  // dialect's conversion; every other target keeps the statement.
  return true;
}

bool SqlParser::ParseSignalStatement(Token* signal) {
  if (signal == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseSignalStatement(%.*s)", Len(signal), Txt(signal));
  routine_.statement_start = signal;
  Token* sqlstate = GetNextWordToken("SQLSTATE");
  Token* condition = GetNextToken();
  if (condition == nullptr) return false;
  Token* value = condition;
  if (condition->type != TOKEN_STRING) {
    for (TokenTuple* c = routine_.conditions.head; c != nullptr; c = c->next)
      if (IsSameName(c->First(), condition) && c->Second() != nullptr) value = c->Second();
  }
  Token* open = GetNextCharToken('(');
  if (open != nullptr) {
    if (ParseExpression() != nullptr) GetNextCharToken(')');
  }
  Token* last = GetLastToken();
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(signal, "RAISERROR", nullptr);
    if (Token::IsBlank(signal->next)) Token::ChangeRaw(signal->next, "(");
    else AppendRaw(signal, "(");
    if (value != condition) Token::ChangeToToken(condition, value);
    AppendRaw(last, ", 16, 1)");
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(signal, "RAISE_APPLICATION_ERROR", nullptr);
    Token::Remove(sqlstate, false);
    Token::Remove(condition, false);
    if (open != nullptr && value->source != nullptr && value->source_len >= 6) {
      std::string code = "-20" + std::string(value->source + 3, 3) + ", ";
      InsertRawAfter(open, code);
    }
  }
  return true;
}

bool SqlParser::ParseResignalStatement(Token* resignal) {
  if (resignal == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseResignalStatement(%.*s)", Len(resignal), Txt(resignal));
  if (IsTarget(SQL_ORACLE)) Token::Change(resignal, "RAISE", nullptr);
  return true;
}

bool SqlParser::ParseGetDiagnosticsStatement(Token* get) {
  if (get == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseGetDiagnosticsStatement(%.*s)", Len(get), Txt(get));
  Token* diagnostics = GetNextWordToken("DIAGNOSTICS");
  if (diagnostics == nullptr) return false;
  routine_.statement_start = get;
  Token* exception = GetNextWordToken("EXCEPTION");
  Token* number = exception != nullptr ? GetNextToken() : nullptr;
  Token* target = GetNextIdentToken(IDENT_NAME, 0);
  Token* equals = target != nullptr ? GetNextCharToken('=') : nullptr;
  Token* item = equals != nullptr ? GetNextToken() : nullptr;
  if (item == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) {
    if (Is(item, "ROW_COUNT")) {
      Token::RemoveRange(get, diagnostics);
      PrependRaw(equals, ":");
      Token::Change(item, "SQL%ROWCOUNT", nullptr);
    } else if (Is(item, "MESSAGE_TEXT")) {
      Token::RemoveRange(get, diagnostics);
      if (exception != nullptr) Token::RemoveRange(exception, FirstNotNull(number, exception));
      PrependRaw(equals, ":");
      Token::Change(item, "SQLERRM", nullptr);
    }
  }
  return true;
}

bool SqlParser::ParseOnStatement(Token* on) {
  if (on == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseOnStatement(%.*s)", Len(on), Txt(on));
  Token* exception = GetNextToken();
  if (!Is(exception, "EXCEPTION")) return false;
  return ParseOnExceptionStatement(on, exception);
}

bool SqlParser::ParseOnExceptionStatement(Token* on, Token* exception) {
  tk_logger::log(1, "SqlParser::ParseOnExceptionStatement");
  if (Token* set = GetNextWordToken("SET")) {
    Token* variable = GetNextIdentToken(IDENT_NAME, 0);
    if (IsTarget(SQL_ORACLE) && variable != nullptr) {
      Token* tail = AppendRaw(variable, " := ");
      Append(tail, "SQLCODE;", exception);
      Token::Remove(set, false);
    }
    if (Token* comma = GetNextCharToken(',')) {
      Token* second = GetNextIdentToken(IDENT_NAME, 0);
      if (IsTarget(SQL_ORACLE)) Token::RemoveRange(comma, FirstNotNull(second, comma));
    }
  }
  ParseBlock(BLOCK_HANDLER_BODY, true, ROUTINE_NONE, nullptr);
  Token* end = GetNextWordToken("END");
  Token* end_exception = end != nullptr ? GetNextWordToken("EXCEPTION") : nullptr;
  if (IsTarget(SQL_ORACLE, SQL_POSTGRESQL) && end != nullptr) {
    Token* semi = GetNextCharToken(';');
    Token::Change(exception, " WHEN OTHERS THEN", nullptr);
    Token::Remove(on, false);
    Token::RemoveRange(end, FirstNotNull(semi, end_exception, end));
    SaveBlock(SAVED_ROUTINE, HANDLER_EXIT_EXCEPTION, nullptr, exception, GetLastToken());
  }
  return true;
}

bool SqlParser::ParsePromptStatement(Token* prompt) {
  if (prompt == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParsePromptStatement(%.*s)", Len(prompt), Txt(prompt));
  Token* first = nullptr;
  Token* last = nullptr;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (StartsLine(t)) {
      PushBack(t);
      break;
    }
    if (first == nullptr) first = t;
    last = t;
  }
  if (IsTarget(SQL_SQLSERVER) && first != nullptr) {
    Token::Change(prompt, "PRINT", nullptr);
    PrependRaw(first, "'");
    Token* quote = AppendRaw(last, "'");
    Append(quote, "\nGO", prompt);
  }
  return true;
}

bool SqlParser::ParseRemarkStatement(Token* remark) {
  if (remark == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseRemarkStatement(%.*s)", Len(remark), Txt(remark));
  GetRestOfLine();
  if (!IsTarget(SQL_ORACLE)) Token::ChangeRaw(remark, "--");
  return true;
}
