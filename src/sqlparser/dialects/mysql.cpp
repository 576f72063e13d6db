// MySQL: the options of CREATE, the SET statements of dump headers, CREATE
// DATABASE options, inline indexes, NEW references, the client's DELIMITER
// lines, and what a MySQL target needs: the NOT FOUND handler and cursors
// declared ahead of the statements.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

bool BeginsWithNoCase(const Token* t, const char* prefix) {
  size_t n = std::strlen(prefix);
  return t != nullptr && t->source != nullptr && t->source_len >= n && EqualsNoCase(t->source, prefix, n);
}

bool IsDumpHeaderName(const Token* t) {
  return Is(t, "UNIQUE_CHECKS") || Is(t, "FOREIGN_KEY_CHECKS") || Is(t, "SQL_MODE");
}

bool IsDumpHeaderValue(const Token* t) {
  return Is(t, "@@UNIQUE_CHECKS") || Is(t, "@@FOREIGN_KEY_CHECKS") || Is(t, "@@SQL_MODE");
}

// The text in lower case after a model written in lower case, else as it is.
std::string InCaseOf(const Token* model, std::string text) {
  bool lower = model != nullptr && model->source != nullptr && model->source_len > 0;
  for (uint32_t i = 0; lower && i < model->source_len; ++i) lower = !(model->source[i] >= 'A' && model->source[i] <= 'Z');
  if (lower)
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

}  // namespace

bool SqlParser::ParseDelimiterStatement(Token* first) {
  Token* rest = GetRestOfLine();
  if (IsSqlServerOrOracleTarget()) Token::RemoveRange(first, rest != nullptr ? rest : first);
  return true;
}

// DEFINER [=] user [@ host], ALGORITHM [=] x and SQL SECURITY x, in any order.
bool SqlParser::ParseCreateOptions(Token* first) {
  if (first == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateOptions(%.*s)", Len(first), Txt(first));
  bool read = false;
  std::vector<std::pair<Token*, Token*>> options;
  for (Token* word = first; word != nullptr; word = GetNextToken()) {
    Token* last = nullptr;
    if (Is(word, "DEFINER") || Is(word, "ALGORITHM")) {
      GetNextCharToken('=');
      last = GetNextToken();
      if (last != nullptr && Is(word, "DEFINER")) {
        if (Token* open = GetNextCharToken('(')) last = FirstNotNull(GetNextCharToken(')'), open);
        if (Token* at = GetNextCharToken('@')) last = FirstNotNull(GetNextToken(), at);
        else if (Token* host = GetNextToken()) {
          // "@host" is read as one word.
          if (host->source != nullptr && host->source[0] == '@') last = host;
          else PushBack(host);
        }
      }
    } else if (Is(word, "SQL")) {
      Token* security = GetNextWordToken("SECURITY");
      last = security != nullptr ? GetNextToken() : nullptr;
      if (last == nullptr) {
        if (security != nullptr) PushBack(security);
        if (word != first) PushBack(word);
        break;
      }
    } else {
      if (word != first) PushBack(word);
      break;
    }
    if (last == nullptr) last = word;
    read = true;
    if (!IsTarget(SQL_MYSQL)) options.emplace_back(word, last);
  }
  // Removed once the word after them is read, with the blank that follows each.
  for (const auto& [from, to] : options) {
    Token::RemoveRange(from, to);
    if (to->next != nullptr && Token::IsBlank(to->next) && !(to->next->flags & TOKEN_INSERTED))
      Token::Remove(to->next, false);
  }
  return read;
}

// SET NAMES x, and the dump header's SET of UNIQUE_CHECKS, FOREIGN_KEY_CHECKS
// and SQL_MODE (also saved as @OLD_... = @@...).
bool SqlParser::ParseMySqlSetStatement(Token* set) {
  if (set == nullptr) return false;
  Token* first_item = GetNextToken();
  if (first_item == nullptr) return false;
  Token* last = nullptr;
  if (Is(first_item, "NAMES")) {
    last = FirstNotNull(GetNextToken(), first_item);
  } else {
    bool qualifies = false;
    for (Token* name = first_item; name != nullptr;) {
      Token* equals = GetNextCharToken('=');
      Token* value = equals != nullptr ? GetNextToken() : nullptr;
      if (value == nullptr) {
        PushBack(equals != nullptr ? equals : name);
        break;
      }
      qualifies = qualifies || IsDumpHeaderName(name) || IsDumpHeaderValue(value);
      last = value;
      Token* comma = GetNextCharToken(',');
      name = comma != nullptr ? GetNextToken() : nullptr;
      if (comma != nullptr && name == nullptr) last = comma;
    }
    if (!qualifies) {
      PushBack(first_item);
      return false;
    }
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseMySqlSetStatement(%.*s)", Len(first_item), Txt(first_item));
  if (Token* semi = GetNextCharToken(';')) last = semi;
  if (!IsTarget(SQL_MYSQL)) CommentOut(set, last);
  return true;
}

// [DEFAULT] CHARACTER SET [=] x and [DEFAULT] COLLATE [=] x after CREATE
// DATABASE name. Oracle has users where MySQL has databases.
bool SqlParser::ParseMySqlDatabaseOptions(Token* create, Token* database, Token* name) {
  if (create == nullptr || database == nullptr || name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseMySqlDatabaseOptions(%.*s)", Len(name), Txt(name));
  for (;;) {
    Token* first = GetNextWordToken("DEFAULT");
    Token* word = GetNextToken();
    Token* value = nullptr;
    if (Is(word, "CHARACTER")) {
      if (GetNextWordToken("SET") != nullptr) {
        GetNextCharToken('=');
        value = GetNextToken();
      }
    } else if (Is(word, "COLLATE")) {
      GetNextCharToken('=');
      value = GetNextToken();
    }
    if (value == nullptr) {
      PushBack(first != nullptr ? first : word);
      break;
    }
    if (IsTarget(SQL_ORACLE)) CommentOut(FirstNotNull(first, word), value);
  }
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(database, "USER", nullptr);
    // The user's password is for a person to write: Oracle refuses the
    // placeholder until then.
    Token* at = Append(name, " IDENTIFIED BY ", create);
    AppendRaw(at, "<password>");
  }
  return true;
}

// MySQL: index definitions written inside a table body become statements of
// their own after it.
void SqlParser::MoveInlineIndexes(TokenTupleList* indexes, Token* end) {
  if (indexes == nullptr || end == nullptr) return;
  Token* at = end;
  bool first = true;
  for (TokenTuple* index = indexes->head; index != nullptr; index = index->next) {
    Token* from = static_cast<Token*>(index->first);
    Token* to = static_cast<Token*>(index->second);
    if (from == nullptr || to == nullptr) continue;
    at = AppendRaw(at, first ? "\n\n" : "\n");
    first = false;
    at = AppendCopies(at, from, to, false);
    at = AppendRaw(at, ";");
    Token::RemoveRange(from, to);
  }
}

// A trigger's SET new.c = ...: Oracle writes the row as :new.
bool SqlParser::ConvertNewReference(Token* name, int kind) {
  if (kind == IDENT_SET_TARGET && routine_.object_type == ROUTINE_TRIGGER && IsTarget(SQL_ORACLE) &&
      BeginsWithNoCase(name, "new."))
    PrependRaw(name, ":");
  return true;
}

// The client's "//" (or "@") line after a routine's END; "/ /" is no marker.
bool SqlParser::ParseDelimiterLine() {
  Token* t = GetNextCharToken('/');
  if (t == nullptr) t = GetNextCharToken('@');
  if (t == nullptr) return false;
  Token* second = GetNextToken();
  if (second == nullptr || second->chr != t->chr || second->prev != t) {
    PushBack(second);
    second = nullptr;
  }
  if (IsSqlServerOrOracleTarget()) {
    Token* before = t->prev;
    if (before != nullptr && before->chr != '\n') PrependRaw(t, "\n");
    if (IsTarget(SQL_SQLSERVER)) Token::Change(t, "GO", routine_.routine_start);
    else Token::ChangeRaw(t, "/");
    Token::Remove(second, false);
    routine_.terminator = 1;
  }
  return true;
}

// The not_found flag and its CONTINUE HANDLER, once per routine.
void SqlParser::AddNotFoundHandler() {
  if (routine_.not_found_handler) return;
  Token* body = FirstNotNull(frame_.routine_begin, frame_.routine_as, routine_.body_start, routine_.body_end);
  if (body == nullptr) return;
  Token* variable_at = FirstNotNull(routine_.last_variable_end, body);
  Token* variable = InsertRawAfter(variable_at, InCaseOf(body, "\nDECLARE not_found INT DEFAULT 0;"));
  // Behind what was inserted after the declarations (the variable, hoisted
  // cursors): MySQL declares handlers last.
  Token* handler_at = FirstNotNull(GetDeclarationsEnd(), body);
  if (handler_at == variable_at) handler_at = variable;
  AppendRaw(handler_at, InCaseOf(body, "\nDECLARE CONTINUE HANDLER FOR NOT FOUND SET not_found = 1;"));
  routine_.not_found_handler = 1;
}

// Every OPEN but the first starts with the flag cleared.
void SqlParser::AddNotFoundResets() {
  bool first = true;
  for (TokenTuple* open = routine_.open_statements.head; open != nullptr; open = open->next) {
    Token* open_token = static_cast<Token*>(open->first);
    if (open_token == nullptr) continue;
    if (!first) Prepend(open_token, "SET NOT_FOUND = 0;\n", open_token);
    first = false;
  }
}

// MySQL declares cursors ahead of the statements: a DECLARE written after the
// first statement goes behind the declarations, whole.
bool SqlParser::HoistCursorDeclaration(Token* declare, Token* end) {
  if (!IsMySqlTarget() || declare == nullptr || routine_.first_statement == nullptr ||
      routine_.last_declaration == nullptr)
    return false;
  if (Token::RemainingAfter(declare) >= Token::RemainingAfter(routine_.first_statement)) return false;
  Token* last = end != nullptr ? end : declare;
  if (!Token::IsChar(last, ';')) {
    if (Token* semi = GetNextCharToken(';')) last = semi;
  }
  Token* at = AppendRaw(FirstNotNull(GetDeclarationsEnd(), routine_.last_declaration), "\n\n");
  AppendCopies(at, declare, last, false);
  if (!Token::IsChar(last, ';')) AppendRaw(at, ";");
  RemoveRun(declare, last);
  return true;
}
