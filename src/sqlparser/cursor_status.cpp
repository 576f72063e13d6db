// Cursor-status patterns that conditions recognise as a whole before their
// parts are read: the fetch-status tests, the SQLSTATE '02000' test, and a
// sub-select that only reads a routine input.
#include <cstring>
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Removes the operator and value after a status word, with the blanks
// between them; comments stay.
void DropAfter(Token* word, Token* last) { RemoveRun(word->next, last); }

bool HasUpper(const Token* t) {
  for (uint32_t i = 0; t->source != nullptr && i < t->source_len; ++i)
    if (t->source[i] >= 'A' && t->source[i] <= 'Z') return true;
  return false;
}

// -n for a digit n, also written with blanks after the sign.
bool IsMinus(const Token* t, char digit) {
  if (t == nullptr || t->type != TOKEN_WORD || t->source == nullptr || t->source_len < 2 || t->source[0] != '-')
    return false;
  uint32_t i = 1;
  while (i < t->source_len && (t->source[i] == ' ' || t->source[i] == '\t')) ++i;
  return i + 1 == t->source_len && t->source[i] == digit;
}

}  // namespace

// (@@FETCH_STATUS = 0), @@SQLSTATUS != 2, and for PostgreSQL also
// @@FETCH_STATUS <> 0 and != 0, the tests of -1 and those of -2.
bool SqlParser::ParseFetchStatusTest() {
  if (!IsSqlServerSource() || !IsTarget(SQL_ORACLE, SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_POSTGRESQL)) return false;
  Token* open = GetNextCharToken('(');
  Token* status = GetNextWordToken("@@FETCH_STATUS");
  bool sqlstatus = false;
  if (status == nullptr) {
    status = GetNextWordToken("@@SQLSTATUS");
    sqlstatus = status != nullptr;
  }
  if (status == nullptr) {
    PushBack(open);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseFetchStatusTest(%.*s)", static_cast<int>(status->source_len), static_cast<const char*>(status->source));
  Token* restart = open != nullptr ? open : status;
  auto decline = [&]() {
    PushBack(restart);
    return false;
  };

  Token* op = GetNextToken();
  Token* bang = nullptr;
  Token* value = nullptr;
  bool equal = false;
  if (IsCharToken(op, '=')) {
    equal = true;
    value = GetNextToken();
  } else if (IsCharToken(op, '!') || IsCharToken(op, '<')) {
    Token* second = GetNextCharToken(op->chr == '!' ? '=' : '>');
    value = second != nullptr ? GetNextToken() : nullptr;
    if (sqlstatus && op->chr == '!' && Token::IsWord(value, "2")) bang = op;
  } else {
    return decline();
  }
  // What the test gives for PostgreSQL: FOUND for a row fetched (0), NOT
  // FOUND for none (-1); a fetched row is never missing (-2) there.
  const char* pg_text = nullptr;
  const bool pg = !sqlstatus && IsTarget(SQL_POSTGRESQL);
  if (pg && Token::IsWord(value, "0")) pg_text = equal ? "FOUND" : "NOT FOUND";
  else if (pg && IsMinus(value, '1')) pg_text = equal ? "NOT FOUND" : "FOUND";
  else if (pg && IsMinus(value, '2')) pg_text = equal ? "FALSE" : "TRUE";
  // Every target reads = 0, and @@SQLSTATUS != 2.
  if (pg_text == nullptr && !(equal && Token::IsWord(value, "0")) && bang == nullptr) return decline();
  // "(" with more than the test inside is left to the general reader, which
  // meets the test again inside the parentheses.
  if (open != nullptr && GetNextCharToken(')') == nullptr) return decline();

  if (IsTarget(SQL_POSTGRESQL)) {
    std::string text = pg_text != nullptr ? pg_text : "FOUND";
    if (!HasUpper(status))
      for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    Token::ChangeRaw(status, text);
    DropAfter(status, value);
  } else if (IsMySqlTarget()) {
    Token::Change(status, "NOT_FOUND", nullptr);
    if (bang != nullptr) {
      Token::Change(value, "0", nullptr);
      bang->flags |= TOKEN_REMOVED;
    }
    routine_.not_found_used = 1;
  } else {
    Token* cursor = FirstNotNull(routine_.last_fetched_cursor, routine_.current_cursor);
    if (cursor != nullptr) PrependCopy(status, cursor);
    Token::ChangeRaw(status, "%FOUND");
    DropAfter(status, value);
  }
  return true;
}

// @@FETCH_STATUS outside the tests above, for PostgreSQL: the status of the
// last FETCH, 0 when it found a row and -1 otherwise. In parentheses, as an
// IF condition ends at its first THEN.
void SqlParser::ParseGlobalFetchStatus(Token* name) {
  Token::ChangeRaw(name,
                   HasUpper(name) ? "(CASE WHEN FOUND THEN 0 ELSE -1 END)" : "(case when found then 0 else -1 end)");
  name->data_class = DATA_NUMBER;
  name->may_be_null = 0;
}

// SQLSTATE = '02000' of DB2 and Teradata input, for Oracle output.
bool SqlParser::ParseSqlstateNotFoundTest() {
  if (!IsSource(SQL_DB2, SQL_TERADATA) || !IsTarget(SQL_ORACLE)) return false;
  Token* state = GetNextWordToken("SQLSTATE");
  if (state == nullptr) return false;
  Token* eq = GetNextCharToken('=');
  Token* literal = eq != nullptr ? GetNextStringToken() : nullptr;
  if (literal == nullptr || literal->source_len != 7 || std::memcmp(literal->source, "'02000'", 7) != 0) {
    PushBack(state);
    return false;
  }
  std::string text;
  if (routine_.last_fetched_cursor != nullptr) {
    const Token* c = routine_.last_fetched_cursor;
    if (c->replacement != nullptr) text.assign(c->replacement, c->replacement_len());
    else if (c->source != nullptr) text.assign(c->source, c->source_len);
  } else {
    text = "SQL";
  }
  text += "%NOTFOUND";
  Token::ChangeRaw(state, text);
  DropAfter(state, literal);
  return true;
}

// ( SELECT param FROM __INPUT ) inside a procedure becomes the parameter.
bool SqlParser::ParseInputSubselect(Token* open, Token* select) {
  if (!IsSource(SQL_DIALECT_16) || routine_.object_type != ROUTINE_PROCEDURE || open == nullptr || select == nullptr) return false;
  Token* name = GetNextToken();
  Token* from = GetNextWordTokenIf(name, "FROM");
  Token* input = GetNextWordTokenIf(from, "__INPUT");
  Token* close = GetNextCharTokenIf(input, ')');
  if (close == nullptr || FindParameter(name) == nullptr) {
    PushBack(name);  // the query translator reads the sub-select instead
    return false;
  }
  if (!IsTarget(SQL_DIALECT_16)) {
    PrependCopy(open, name);
    for (Token* t = open; t != nullptr; t = t->next) {
      if (t->type != TOKEN_COMMENT) t->flags |= TOKEN_REMOVED;
      if (t == close) break;
    }
  }
  return true;
}
