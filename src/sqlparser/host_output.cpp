// Host-language output hooks (Java, COBOL).
#include "sqlparser/host_output.h"

#include <cstring>
#include <string>

#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

bool IsLineFeed(const Token* t) { return t != nullptr && t->type == TOKEN_CHAR && t->chr == '\n'; }
bool IsCarriageReturn(const Token* t) { return t != nullptr && t->type == TOKEN_CHAR && t->chr == '\r'; }

}  // namespace

void JavaOutput::SplitStringLiteral(Token* first, Token* last) {
  if (owner_ == nullptr || first == nullptr || last == nullptr) return;
  bool line_start = false;
  for (Token* t = first; t != nullptr; t = t->next) {
    if (t->flags & TOKEN_INSERTED) {
      if (t == last) break;
      continue;
    }
    if (IsLineFeed(t) || (IsCarriageReturn(t) && IsLineFeed(t->next))) {
      if (!line_start) owner_->PrependRaw(t, "\" +");
      line_start = true;
      if (IsCarriageReturn(t)) t = t->next;  // the LF of the pair
    } else if (line_start && !Token::IsBlank(t)) {
      owner_->PrependRaw(t, "\"");
      line_start = false;
    }
    if (t == last) break;
  }
  owner_->PrependRaw(first, "\"");
  owner_->PrependRaw(last, "\"");
}

const char* JavaOutput::GetJavaType(const char* type) {
  if (type == nullptr) return nullptr;
  auto is = [type](const char* name) {
    return std::strlen(type) == std::strlen(name) && EqualsNoCase(type, name, std::strlen(name));
  };
  if (is("NUMBER")) return "Double";
  if (is("INT") || is("INTEGER")) return "Integer";
  return "Object";
}

void JavaOutput::AddOutSuffix(Token* t) {
  if (t == nullptr) return;
  std::string text = t->replacement != nullptr ? std::string(t->replacement, t->replacement_len())
                     : t->source != nullptr    ? std::string(t->source, t->source_len)
                                               : std::string(1, t->chr);
  Token::ChangeRaw(t, text + "Out");
}

// A new converter for every text in COBOL mode; the one before goes.
void SqlParser::CreateCobolConverter() {
  if (_mode != MODE_COBOL_HOST) return;
  delete _cobol;
  _cobol = nullptr;
  if (IsTarget(SQL_ORACLE)) _language = LANGUAGE_PLSQL_HOST;
  _cobol = new CobolConverter();
  _cobol->owner = this;
  _cobol->source = _source;
  _cobol->target = _target;
  _cobol->language = _language;
}
