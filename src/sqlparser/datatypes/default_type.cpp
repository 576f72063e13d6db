// Default type from a name: where the text gives no type, the ending of the
// name suggests one (an identifier, an amount, a date).
#include "sqlparser/datatypes/type_support.h"

namespace {

bool EndsWith(const Token* t, const char* ending) {
  uint64_t n = std::strlen(ending);
  return t->source_len >= n && Token::IsWordAt(t, std::string_view(ending, n), t->source_len - n);
}

}  // namespace

int SqlParser::SuggestDataType(Token* name, TextBuffer* out) {
  if (name == nullptr || name->source == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::SuggestDataType(%s)", "NULL");
    return 0;
  }
  sqltypes::Trace("SuggestDataType", name);
  uint64_t length = name->source_len;
  auto append = [out](const char* text) {
    if (out != nullptr) out->Append(text);
  };
  if (Token::IsWord(name, "ID") || (length >= 3 && EndsWith(name, "_ID"))) {
    if (IsTarget(SQL_SQLSERVER)) append("INT");
    return 3;
  }
  if ((length >= 7 && EndsWith(name, "BALANCE")) || (length >= 6 && EndsWith(name, "AMOUNT"))) {
    if (IsSqlServerOrMySqlTarget()) append("DECIMAL(19,4)");
    return 3;
  }
  // DATE alone is no pattern: it needs at least one character before it.
  if (length >= 5 && EndsWith(name, "DATE")) {
    if (IsSqlServerOrMySqlTarget()) append("DATETIME");
    return 1;
  }
  if (IsTarget(SQL_SQLSERVER)) append("VARCHAR(1000)");
  return 0;
}
