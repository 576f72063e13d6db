// Table types: CREATE TYPE t AS TABLE as a composite type, the parameters of
// such a type as arrays, and FROM @p as unnest(p).
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/queries/query_words.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;

namespace {

bool StartsTableConstraint(const Token* t) {
  return Is(t, "CONSTRAINT") || Is(t, "PRIMARY") || Is(t, "UNIQUE") || Is(t, "INDEX") || Is(t, "CHECK") ||
         Is(t, "FOREIGN");
}

}  // namespace

void SqlParser::ParseCompositeTypeColumns(Token* type_name) {
  if (type_name != nullptr && type_name->source != nullptr)
    script_types_.StartTable(RoutineKey(), std::string_view(type_name->source, type_name->source_len));
  Token* comma = nullptr;  // the one before the item
  for (;;) {
    Token* first = GetNextToken();
    if (first == nullptr) return;
    PushBack(first);
    if (IsCharToken(first, ')')) return;
    // A composite type has names and types only: the rest of an item is
    // kept as a comment, a whole constraint or computed column with its comma.
    bool whole = StartsTableConstraint(first);
    Token* column = whole ? nullptr : GetNextIdentToken(IDENT_COLUMN);
    if (column != nullptr && GetNextWordToken("AS") != nullptr) whole = true;
    if (column != nullptr && !whole) {
      Token* type = GetNextToken();
      if (type == nullptr) return;
      ParseDataType(type, TYPE_DECLARATION);
      LearnColumn(type_name, column, type);  // with the length the type reader went past
    }
    Token* rest = nullptr;
    Token* rest_last = nullptr;
    int depth = 0;
    for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
      if (depth == 0 && (IsCharToken(t, ',') || IsCharToken(t, ')'))) {
        PushBack(t);
        break;
      }
      if (IsCharToken(t, '(')) ++depth;
      if (IsCharToken(t, ')')) --depth;
      if (rest == nullptr) rest = t;
      rest_last = t;
    }
    Token* next_comma = GetNextCharToken(',');
    if (whole) {
      if (comma != nullptr) CommentOut(comma, FirstNotNull(rest_last, column, first));
      else CommentOut(first, FirstNotNull(next_comma, rest_last, column, first));
      if (comma == nullptr && next_comma != nullptr) continue;  // the next item has no comma before it
    } else if (rest != nullptr) {
      CommentOut(rest, rest_last);
    }
    if (next_comma == nullptr) return;
    if (!whole || comma != nullptr) comma = next_comma;
  }
}

void SqlParser::NoteTableParameter(Token* param, Token* type_end) {
  if (param == nullptr || type_end == nullptr || !IsTarget(SQL_POSTGRESQL)) return;
  AppendRaw(type_end, "[]");
  routine_.table_parameters.Add(param);
}

bool SqlParser::ConvertTableParameterReference(Token* t) {
  if (t == nullptr || t->source == nullptr || t->source_len < 2 || t->source[0] != '@') return false;
  Token* param = nullptr;
  for (TokenRef* r = routine_.table_parameters.head; r != nullptr && param == nullptr; r = r->next)
    if (r->token != nullptr && r->token->source != nullptr && r->token->source_len == t->source_len &&
        EqualsNoCase(r->token->source, t->source, t->source_len))
      param = r->token;
  if (param == nullptr) return false;
  std::string name = OutputText(param);
  // Its columns are named through the alias, the parameter's own name when
  // the query gives none.
  Token* next = GetNextToken();
  PushBack(next);
  bool alias = Is(next, "AS") || sqlquery::IsAliasWord(*this, next);
  Token::ChangeRaw(t, "unnest(" + name + ")" + (alias ? "" : " AS " + name));
  return true;
}
