// Readers shared by INSERT, UPDATE and MERGE: a query, a value list and the
// SET list.
#pragma once

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_words.h"
#include "sqlparser/token_text.h"

namespace sqldml {

using sqltext::Is;
using sqltext::IsCharToken;

inline bool IsName(const Token* t) { return t != nullptr && (t->type == TOKEN_WORD || t->type == TOKEN_IDENT); }

// A query at the reading position, with `select_kind` telling where it stands;
// false, nothing read, when no query starts there.
inline bool ReadQuery(SqlParser& p, SelectKind select_kind) {
  Token* start = p.GetSelectStart();
  if (start == nullptr) return false;  // the query's first token is read
  if (!p.ParseSelectStatement(start, ROUTINE_NONE, select_kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr)) {
    p.ReadQueryFallback(start, IsCharToken(start, '('));
    if (IsCharToken(start, '(')) p.GetNextCharToken(')');
  }
  return true;
}

// Expressions separated by "," up to the ")" that closes the list; `lone`
// gets each value that is one token, null for a longer one, and `spans` each
// value's first and last token.
inline void ReadValueList(SqlParser& p, std::vector<Token*>* lone = nullptr,
                          std::vector<std::pair<Token*, Token*>>* spans = nullptr) {
  for (;;) {
    Token* value = p.GetNextToken();
    if (value == nullptr) return;
    if (IsCharToken(value, ')')) {
      p.PushBack(value);
      return;
    }
    if (!p.ParseExpression(value, EXPR_NORMAL)) {
      p.PushBack(value);
      return;
    }
    if (lone != nullptr) lone->push_back(p.GetLastToken() == value ? value : nullptr);
    if (spans != nullptr) spans->emplace_back(value, p.GetLastToken());
    if (p.GetNextCharToken(',') == nullptr) return;
  }
}

// A derived table's column names after its alias, d(a, b): no call of d.
inline void ReadDerivedColumnNames(SqlParser& p) {
  if (p.GetNextCharToken('(') == nullptr) return;
  do {
    if (p.GetNextIdentToken(IDENT_NAME) == nullptr) break;
  } while (p.GetNextCharToken(',') != nullptr);
  p.GetNextCharToken(')');
}

// A table of values after its "(", VALUES (a, b), ...: its rows, read with
// the query, so that no statement begins inside the brackets.
inline bool ReadValuesTable(SqlParser& p) {
  if (p.GetNextWordToken("VALUES") == nullptr) return false;
  while (p.GetNextCharToken('(') != nullptr) {
    ReadValueList(p);
    p.GetNextCharToken(')');
    if (p.GetNextCharToken(',') == nullptr) break;
  }
  return true;
}

// The "=" after a SET column, or the "=" of T-SQL's compound column op= value,
// whose operator is set in `op`; nothing read when neither follows.
inline Token* ReadSetEquals(SqlParser& p, Token** op) {
  *op = nullptr;
  if (Token* equals = p.GetNextCharToken('=')) return equals;
  Token* t = p.GetNextToken();
  if (t != nullptr && t->type == TOKEN_CHAR && t->chr != 0 && std::strchr("+-*/%&|^", t->chr) != nullptr) {
    if (Token* equals = p.GetNextCharToken('=')) {
      *op = t;
      return equals;
    }
  }
  p.PushBack(t);
  return nullptr;
}

// column op= value becomes column = column op (value) for PostgreSQL: "+" of
// text joins with "||", the exclusive or "^" is "#".
inline void RewriteCompoundSet(SqlParser& p, Token* column, Token* op, Token* value, Token* last) {
  if (op == nullptr || value == nullptr || last == nullptr || !p.IsTarget(SQL_POSTGRESQL)) return;
  op->flags |= TOKEN_REMOVED;
  bool text = value->type == TOKEN_STRING || value->data_class == DATA_STRING || column->data_class == DATA_STRING;
  std::string middle = " ";
  if (op->chr == '+' && text) middle += "||";
  else if (op->chr == '^') middle += "#";
  else middle += op->chr;
  p.PrependRaw(value, sqltext::OutputText(column) + middle + " (");
  p.AppendRaw(last, ")");
}

// The SET list of UPDATE: column = value or (columns) = (values | query).
// `columns`, when given, receives the columns set, and `values` beside it
// the first and last tokens of each column's value: nulls for a column of
// (columns) and for column op= value.
inline void ReadAssignments(SqlParser& p, std::vector<Token*>* columns = nullptr,
                            std::vector<std::pair<Token*, Token*>>* values = nullptr) {
  // A column named limit or offset, which T-SQL leaves unreserved.
  auto quote = [&p](Token* column) {
    if (p.IsTarget(SQL_POSTGRESQL) && p.IsSqlServerSource()) SqlParser::QuoteBareReservedName(column);
  };
  // The columns read so far have no value of their own.
  auto no_values = [columns, values]() {
    if (columns != nullptr && values != nullptr) values->resize(columns->size(), {nullptr, nullptr});
  };
  for (;;) {
    bool tuple = false;
    Token* column = nullptr;
    if (p.GetNextCharToken('(') != nullptr) {
      tuple = true;
      do {
        Token* part = p.GetNextIdentToken(IDENT_NAME);
        if (part == nullptr) break;
        quote(part);
        if (columns != nullptr) columns->push_back(part);
      } while (p.GetNextCharToken(',') != nullptr);
      p.GetNextCharToken(')');
    } else if ((column = p.GetNextIdentToken(IDENT_NAME)) == nullptr) {
      return;
    } else {
      quote(column);
      if (columns != nullptr) columns->push_back(column);
    }
    Token* op = nullptr;
    if (ReadSetEquals(p, &op) == nullptr) return no_values();
    if (op != nullptr && !tuple) {
      Token* value = p.GetNextToken();
      if (value == nullptr) return no_values();
      if (!p.ParseExpression(value, EXPR_NORMAL)) {
        p.PushBack(value);
        return no_values();
      }
      RewriteCompoundSet(p, column, op, value, p.GetLastToken());
      no_values();
    } else if (tuple) {
      if (!ReadQuery(p, SELECT_UPDATE_VALUE)) {
        if (p.GetNextCharToken('(') != nullptr) {
          ReadValueList(p);
          p.GetNextCharToken(')');
        } else {
          p.ParseExpression();
        }
      }
      no_values();
    } else if (Token* value = p.ParseExpression()) {
      if (columns != nullptr && values != nullptr) values->emplace_back(value, p.GetLastToken());
    } else {
      return no_values();
    }
    if (p.GetNextCharToken(',') == nullptr) return;
  }
}

}  // namespace sqldml
