// Small helpers shared by the type converters: recognising the written form
// of a type name, reading its parenthesised arguments and renaming it.
#pragma once

#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

namespace sqltypes {

enum Form { FORM_NONE = 0, FORM_PLAIN = 1, FORM_BRACKETED = 2, FORM_QUOTED = 3 };

using sqltext::Is;

// Which written form of `name` the token is: NAME, [NAME] or "NAME".
inline Form FormOf(const Token* t, const char* name) {
  if (t == nullptr || t->source == nullptr) return FORM_NONE;
  uint64_t n = std::strlen(name);
  if (Token::IsWord(t, std::string_view(name, n))) return FORM_PLAIN;
  if (t->source_len == n + 2 && Token::IsWordAt(t, std::string_view(name, n), 1)) {
    char open = t->source[0], close = t->source[n + 1];
    if (open == '[' && close == ']') return FORM_BRACKETED;
    if (open == '"' && close == '"') return FORM_QUOTED;
  }
  return FORM_NONE;
}

// Whether the token is NAME or [NAME].
inline bool IsPlainOrBracketed(const Token* t, const char* name) {
  Form form = FormOf(t, name);
  return form == FORM_PLAIN || form == FORM_BRACKETED;
}

inline void Trace(const char* converter, const Token* t) {
  tk_logger::log(tk_log_detail, "SqlParser::%s(%.*s)", converter, sqltext::Len(t), sqltext::Txt(t));
}

// The name without its brackets or quotes; a plain name is left alone.
inline void Strip(Token* t) {
  if (t == nullptr || t->source == nullptr || t->source_len < 2) return;
  if (t->source[0] != '[' && t->source[0] != '"') return;
  Token::ChangeToPart(t, t, 1, t->source_len - 2);
}

// A new name in the letter case of the old one; for [name] or "name" the
// case of the name inside the brackets counts, not the brackets.
inline void Rename(Token* t, const char* text) {
  if (t != nullptr && t->source != nullptr && t->source_len > 2 && (t->source[0] == '[' || t->source[0] == '"')) {
    Token inner;
    inner.source = t->source + 1;
    inner.source_len = t->source_len - 2;
    Token::Change(t, text, &inner);
    return;
  }
  Token::Change(t, text, nullptr);
}

// Removes a word with the blanks before it.
inline void Drop(Token* t) { Token::Remove(t, true); }

// Removes the leading words of a multi-word type, first to last, with the
// blank behind them, so that the word that carries the new name keeps its place.
inline void DropLeading(Token* first, Token* last) {
  if (first == nullptr) return;
  Token* t = first;
  for (; t != nullptr; t = t->next) {
    t->flags |= TOKEN_REMOVED;
    if (last == nullptr || t == last) break;
  }
  if (t != nullptr && t->next != nullptr && Token::IsBlank(t->next)) t->next->flags |= TOKEN_REMOVED;
}

inline Token* Add(SqlParser& p, Token* anchor, const char* text, Token* model = nullptr) {
  return p.Append(anchor, text, model);
}

inline Token* AddRaw(SqlParser& p, Token* anchor, const char* text) {
  return p.AppendRaw(anchor, text);
}

inline bool IsMax(const Token* t) { return Is(t, "MAX"); }

// What stands in parentheses after a type name; what is absent stays null.
struct Args {
  Token* open = nullptr;
  Token* first = nullptr;  // length or precision
  Token* unit = nullptr;   // size unit K, M or G
  Token* comma = nullptr;
  Token* second = nullptr;  // scale
  Token* close = nullptr;
  bool Has() const { return open != nullptr; }
  int First() const { return Token::GetInt(first); }
  // Removes "(" to ")", or only "(" when ")" is missing.
  void Remove() const {
    if (open != nullptr) Token::RemoveRange(open, close);
  }
  Token* Last() const {
    return close != nullptr ? close : second != nullptr ? second : comma != nullptr ? comma
           : unit != nullptr ? unit : first != nullptr ? first : open;
  }
};

enum ArgsMode {
  ARGS_NUMBER = 0,    // only a number fits as the first argument
  ARGS_ANY = 1,       // MAX or another word may stand there
  ARGS_SCALE = 2,     // a "," and a scale may follow
  ARGS_UNIT = 4,      // a size unit K, M or G may follow the first argument
};

inline Args ReadArgs(SqlParser& p, int mode) {
  Args a;
  a.open = p.GetNextCharToken('(');
  if (a.open == nullptr) return a;
  // A size with its unit may be one word ("2G").
  if (mode & (ARGS_ANY | ARGS_UNIT)) {
    a.first = p.GetNextToken();
    // "()" has no argument: the ")" stays for the reader below.
    if (a.first != nullptr && (Token::IsChar(a.first, ')') || Token::IsChar(a.first, ','))) {
      p.PushBack(a.first);
      a.first = nullptr;
    }
  } else {
    a.first = p.GetNextNumberToken();
  }
  if ((mode & ARGS_UNIT) && a.first != nullptr) {
    Token* u = p.GetNextToken();
    if (Is(u, "K") || Is(u, "M") || Is(u, "G")) a.unit = u;
    else p.PushBack(u);
  }
  if (mode & ARGS_SCALE) {
    a.comma = p.GetNextCharToken(',');
    if (a.comma != nullptr) a.second = p.GetNextNumberToken();
  }
  a.close = p.GetNextCharToken(')');
  return a;
}

// Default length of a character type written without one. SQL Server takes
// 30 characters in a CAST or CONVERT target, so "(1)" there would cut text.
inline const char* DefaultLength(const SqlParser& p, TypeContext context) {
  return context == TYPE_CAST && p.IsSqlServerSource() ? "(30)" : "(1)";
}

// A precision token above `limit` is lowered to it.
inline void LimitPrecision(Token* t, int limit) {
  if (Token::GetInt(t) > limit) Token::ChangeToInt(t, limit);
}

// One step of a rename chain: when `when` holds the type takes `name` (a null
// name leaves it as written). Returns `when`, so steps join with ||.
inline bool RenameIf(Token* t, bool when, const char* name) {
  if (when && name != nullptr) Rename(t, name);
  return when;
}

// The SQL Server step of a rename chain for large types: `name` with "(max)".
inline bool RenameMaxForSqlServer(SqlParser& p, Token* t, const char* name) {
  if (!p.IsTarget(SQL_SQLSERVER)) return false;
  Rename(t, name);
  AddRaw(p, t, "(max)");
  return true;
}

// LONGTEXT, MEDIUMTEXT and TEXT. Returns whether a target step held.
inline bool RenameLongText(SqlParser& p, Token* t) {
  return RenameMaxForSqlServer(p, t, "VARCHAR") || RenameIf(t, p.IsTarget(SQL_ORACLE, SQL_DB2), "CLOB") ||
         RenameIf(t, p.IsMySqlTarget() && !p.IsSource(SQL_MYSQL), "LONGTEXT");
}

// Reads "(n)" (with `mode`), removed unless the target is `keep`; then the
// name for SQL Server or Oracle.
inline bool ConvertSized(SqlParser& p, Token* t, int mode, SqlDialect keep, const char* sqlserver, const char* oracle) {
  Args args = ReadArgs(p, mode);
  if (!p.IsTarget(keep)) args.Remove();
  if (p.IsTarget(SQL_SQLSERVER)) Rename(t, sqlserver);
  else if (p.IsTarget(SQL_ORACLE)) Rename(t, oracle);
  return true;
}

// NUMBER, with "(digits)" outside parameter declarations.
inline void RenameNumber(SqlParser& p, Token* t, TypeContext context, const char* digits) {
  Rename(t, "NUMBER");
  if (!IsParameterContext(context)) {
    AddRaw(p, t, "(");
    AddRaw(p, t, digits);
    AddRaw(p, t, ")");
  }
}

// GRAPHIC and UNICHAR: a length, then CHAR or NCHAR.
inline bool ConvertGraphic(SqlParser& p, Token* t) {
  ReadArgs(p, ARGS_NUMBER);
  if (p.IsTarget(SQL_POSTGRESQL)) Rename(t, "CHAR");
  else if (p.IsSqlServerOrOracleTarget()) Rename(t, "NCHAR");
  return true;
}

// Defined in common.cpp.

// The arguments of CHAR, CHARACTER and VARCHAR: a length, maybe with its
// semantics (BYTE, CHAR, CHARACTER, and OCTETS when `octets`), and a scale
// that only Informix keeps.
Args ReadCharArgs(SqlParser& p, bool octets, Token** semantics);

// Reads FOR BIT DATA, removed unless the target is DB2. With `any_for` a FOR
// alone will do; else an incomplete clause is given back. Returns whether it was read.
bool ReadForBitData(SqlParser& p, bool any_for);

// A character type with MAX becomes LONGTEXT or TEXT: the VARYING word carries
// the new name, after the words from `t` to `last` go; without VARYING `t` does.
void RenameTextForMax(SqlParser& p, Token* t, Token* last, Token* varying, const Args& args);

// DECIMAL and NUMERIC: Informix gets a default scale, and a type without
// precision gets the source's default where the dialects differ.
void AddDefaultPrecision(SqlParser& p, Token* t, const Args& args);

}  // namespace sqltypes
