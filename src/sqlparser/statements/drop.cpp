// DROP, handed on by the kind of object it drops: DATABASE, TABLE, PROCEDURE,
// TRIGGER, SCHEMA, SEQUENCE and STOGROUP. Other kinds go to the fall-backs.
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Removes `t` and the blanks after it.
void RemoveWord(Token* t) {
  if (t == nullptr) return;
  t->flags |= TOKEN_REMOVED;
  for (Token* b = t->next; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->next) b->flags |= TOKEN_REMOVED;
}

// A name written into a generated string literal: its quotes doubled.
void QuoteForLiteral(Token* name) {
  std::string text = OutputText(name);
  if (text.find('\'') == std::string::npos) return;
  Token::ChangeRaw(name, QuotesDoubled(text));
}

}  // namespace

bool SqlParser::ParseDropStatement(Token* first) {
  Token* kind = GetNextToken();
  if (kind == nullptr) return false;
  if (Is(kind, "DATABASE")) return ParseDropDatabase(first, kind);
  if (Is(kind, "TABLE")) return ParseDropTable(first, kind);
  if (Is(kind, "PROCEDURE") || Is(kind, "PROC")) return ParseDropProcedure(first, kind);
  if (Is(kind, "TRIGGER")) return ParseDropTrigger(first, kind);
  if (Is(kind, "SCHEMA")) return ParseDropSchema(first, kind);
  if (Is(kind, "SEQUENCE")) return ParseDropSequence(first, kind);
  if (Is(kind, "STOGROUP")) return ParseDropStogroup(first, kind);
  return false;  // the kind word stays consumed
}

std::string SqlParser::TempProcedureName(std::string_view name) {
  std::string temp = TempTableName(name);
  if (temp.empty() || temp.back() != '"') return "";  // a column after the name
  return "pg_temp." + temp;
}

bool SqlParser::IsGlobalTempTable(Token* name) {
  for (TokenRef* r = routine_.global_temp_tables.head; r != nullptr; r = r->next)
    if (r->token != SCOPE_MARKER && IsSameName(r->token, name)) return true;
  return false;
}

// IF EXISTS after the kind word; both words read, or nothing.
static Token* ReadIfExists(SqlParser& p, Token** exists) {
  Token* if_word = p.GetNextWordToken("IF");
  if (if_word == nullptr) return nullptr;
  *exists = p.GetNextWordToken("EXISTS");
  if (*exists != nullptr) return if_word;
  p.PushBack(if_word);
  return nullptr;
}

bool SqlParser::ParseDropDatabase(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  Token* exists = nullptr;
  Token* if_word = ReadIfExists(*this, &exists);
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropDatabase(%.*s)", Len(name), Txt(name));
  if (IsTarget(SQL_ORACLE)) {
    if (IsSource(SQL_DB2)) {
      Token* semi = GetNextCharToken(';');
      CommentOut(drop, semi != nullptr ? semi : name);
      return true;
    }
    if (IsSource(SQL_MYSQL)) {
      Token::Change(kind, "USER", kind);
      Append(name, " CASCADE", drop);
      if (if_word != nullptr) {
        RemoveRun(if_word, exists);
        RemoveWord(exists);
      }
    }
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseDropTable(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  Token* exists = nullptr;
  Token* if_word = ReadIfExists(*this, &exists);
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropTable(%.*s)", Len(name), Txt(name));
  Token* last = name;
  while (Token* comma = GetNextCharToken(',')) {
    Token* next = GetNextIdentToken(IDENT_OBJECT);
    if (next == nullptr) {
      PushBack(comma);
      break;
    }
    last = next;
  }
  if (IsTarget(SQL_ORACLE)) {
    if (if_word != nullptr) {
      // A missing table is no error.
      RemoveRun(if_word, exists);
      RemoveWord(exists);
      QuoteForLiteral(name);
      Prepend(drop, "BEGIN\n   EXECUTE IMMEDIATE '", drop);
      Append(last, "';\nEXCEPTION\n   WHEN OTHERS THEN NULL;\nEND;\n/", drop);
      if (Token* semi = GetNextCharToken(';')) Token::Remove(semi, false);
      return true;
    }
    if (IsGlobalTempTable(name)) {
      Token::Change(drop, "TRUNCATE", drop);
      if (routine_.object_type != ROUTINE_NONE) {
        QuoteForLiteral(name);
        Prepend(drop, "EXECUTE IMMEDIATE '", drop);
        AppendRaw(last, "'");
      }
    }
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseDropProcedure(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  Token* exists = nullptr;
  ReadIfExists(*this, &exists);
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropProcedure(%.*s)", Len(name), Txt(name));
  if (!IsSqlServerTarget() && Is(kind, "PROC")) Token::Change(kind, "PROCEDURE", kind);
  for (Token* t = name; t != nullptr;) {
    if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && t->source != nullptr) {
      std::string temp = TempProcedureName(SourceText(t));
      if (!temp.empty()) Token::ChangeRaw(t, temp);
    }
    Token* comma = GetNextCharToken(',');
    if (comma == nullptr) break;
    t = GetNextIdentToken(IDENT_OBJECT);
    if (t == nullptr) PushBack(comma);
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseDropTrigger(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  Token* exists = nullptr;
  Token* if_word = ReadIfExists(*this, &exists);
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropTrigger(%.*s)", Len(name), Txt(name));
  if (if_word != nullptr && IsTarget(SQL_ORACLE)) {
    RemoveRun(if_word, exists);
    RemoveWord(exists);
    QuoteForLiteral(name);
    Prepend(drop, "BEGIN\n   EXECUTE IMMEDIATE '", drop);
    Append(name, "';\nEXCEPTION\n   WHEN OTHERS THEN NULL;\nEND;\n/", drop);
    if (Token* semi = GetNextCharToken(';')) Token::Remove(semi, false);
    return true;
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseDropSchema(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  Token* exists = nullptr;
  Token* if_word = ReadIfExists(*this, &exists);
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropSchema(%.*s)", LenOrNull(name), TxtOrNull(name));
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(kind, "USER", kind);
    if (name != nullptr) Append(name, " CASCADE", drop);
    if (if_word != nullptr) {
      RemoveRun(if_word, exists);
      RemoveWord(exists);
    }
  }
  if (name != nullptr) SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseDropSequence(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropSequence(%.*s)", Len(name), Txt(name));
  if (IsTarget(SQL_MYSQL)) {
    // The sequence emulation's procedure drops it.
    Token::Change(drop, "CALL", drop);
    RemoveWord(kind);
    PrependRaw(name, "DropSequence('");
    AppendRaw(name, "')");
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseDropStogroup(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropStogroup(%.*s)", Len(name), Txt(name));
  if (!IsTarget(SQL_DB2)) {
    Token* semi = GetNextCharToken(';');
    CommentOut(drop, semi != nullptr ? semi : name);
  }
  return true;
}
