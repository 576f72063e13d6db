// Helpers shared by converters in more than one file (see type_support.h).
#include "sqlparser/datatypes/type_support.h"

namespace sqltypes {

// The length is optional: with no "(" the result is empty and nothing else is read. For "()" the
// closing bracket goes back, so that the read of ")" further down still finds it and first stays
// null. The unit word is handed out through semantics, null if there is none, and stays in the
// text for the caller to keep or drop.
Args ReadCharArgs(SqlParser& p, bool octets, Token** semantics) {
  Args args;
  *semantics = nullptr;
  args.open = p.GetNextCharToken('(');
  if (args.open == nullptr) return args;
  args.first = p.GetNextToken();
  if (Token::IsChar(args.first, ')')) {
    p.PushBack(args.first);
    args.first = nullptr;
  }
  Token* s = p.GetNextWordToken("BYTE");
  if (s == nullptr) s = p.GetNextWordToken("CHAR");
  if (s == nullptr) s = p.GetNextWordToken("CHARACTER");
  if (s == nullptr && octets) s = p.GetNextWordToken("OCTETS");
  *semantics = s;
  args.comma = p.GetNextCharToken(',');
  if (args.comma != nullptr) {
    args.second = p.GetNextNumberToken();
    // Only an Informix target keeps the second number; for others (100,20) becomes (100).
    if (!p.IsTarget(SQL_INFORMIX)) Token::RemoveRange(args.comma, args.second);
  }
  args.close = p.GetNextCharToken(')');
  return args;
}

// With any_for set, FOR alone counts as the clause. A true result tells the caller to treat the
// type as binary.
bool ReadForBitData(SqlParser& p, bool any_for) {
  Token* for_word = p.GetNextWordToken("FOR");
  if (for_word == nullptr) return false;
  Token* bit = p.GetNextWordToken("BIT");
  Token* data = p.GetNextWordTokenIf(bit, "DATA");
  if (!any_for && (bit == nullptr || data == nullptr)) {
    p.PushBack(for_word);  // FOR belongs to the caller
    return false;
  }
  // The range ends at the last word that was found.
  if (!p.IsTarget(SQL_DB2)) Token::RemoveRange(for_word, SqlParser::FirstNotNull(data, bit, for_word));
  return true;
}

void RenameTextForMax(SqlParser& p, Token* t, Token* last, Token* varying, const Args& args) {
  const char* name = p.IsMySqlTarget() ? "LONGTEXT" : p.IsTarget(SQL_POSTGRESQL) ? "TEXT" : nullptr;
  if (name == nullptr) return;
  // Without VARYING the name itself carries the new one.
  if (varying != nullptr) {
    DropLeading(t, last);
    Rename(varying, name);
  } else {
    Rename(t, name);
  }
  args.Remove();
}

// A bare exact number gets the source's default written out, as the target's may differ: DECIMAL
// from Oracle becomes DECIMAL(38,0). From SQL_DIALECT_9 a lone precision gains a scale, so (10)
// becomes (10,6).
void AddDefaultPrecision(SqlParser& p, Token* t, const Args& args) {
  if (args.Has()) {
    if (args.comma == nullptr && p.IsSource(SQL_DIALECT_9) && !p.IsTarget(SQL_DIALECT_9)) Add(p, args.first, ",6");
    return;
  }
  const char* precision = nullptr;
  if (p.IsSource(SQL_ORACLE) && !p.IsTarget(SQL_ORACLE)) precision = "(38,0)";
  else if (p.IsSqlServerSource() && !p.IsSqlServerTarget()) precision = "(18,0)";
  else if (p.target() != p.source()) {
    precision = p.IsSource(SQL_DB2) ? "(5,0)" : p.IsSource(SQL_MYSQL) ? "(10,0)" : p.IsSource(SQL_INFORMIX) ? "(16,0)"
                : p.IsSource(SQL_DIALECT_9) ? "(30,6)" : nullptr;
  }
  if (precision != nullptr) Add(p, t, precision);
}

}  // namespace sqltypes
