// Calls read by their argument pattern; they keep their form, but for
// OBJECT_ID, which PostgreSQL answers with to_regclass or to_regproc.
#include <string>
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// The text inside a one-token string literal ('..' or N'..'), its doubled
// quotes made single; false for anything else.
bool LiteralContent(const Token* t, std::string& out) {
  if (t == nullptr || t->type != TOKEN_STRING || t->source == nullptr) return false;
  std::string_view s(t->source, t->source_len);
  if (!s.empty() && (s[0] == 'N' || s[0] == 'n')) s.remove_prefix(1);
  if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return false;
  s = s.substr(1, s.size() - 2);
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    out.push_back(s[i]);
    if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == '\'') ++i;
  }
  return true;
}

std::string Quoted(std::string_view text) { return "'" + QuotesDoubled(text) + "'"; }

std::string UpperText(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

enum class RegLookup { kNone, kRelation, kRoutine };

// What an OBJECT_ID type code asks for: tables and views, or routines.
RegLookup LookupOfType(const Token* type, Token* type_last) {
  std::string code;
  if (type == nullptr || type != type_last || !LiteralContent(type, code)) return RegLookup::kNone;
  while (!code.empty() && code.back() == ' ') code.pop_back();
  code = UpperText(code);
  if (code == "U" || code == "V") return RegLookup::kRelation;
  if (code == "P" || code == "FN" || code == "IF" || code == "TF") return RegLookup::kRoutine;
  return RegLookup::kNone;
}

}  // namespace

// One argument; ")" when it follows.
bool SqlParser::ParseFunctionAcos(Token*, Token*) {
  Token* arg = GetNextToken();
  if (arg == nullptr) return false;
  ParseExpression(arg, EXPR_NORMAL);
  GetNextCharToken(')');
  return true;
}

// One or more arguments separated by ","; ")" when it follows.
bool SqlParser::ParseFunctionBinToNum(Token*, Token*) {
  Token* arg = GetNextToken();
  if (arg == nullptr) return false;
  while (arg != nullptr) {
    ParseExpression(arg, EXPR_NORMAL);
    arg = GetNextCharToken(',') != nullptr ? GetNextToken() : nullptr;
  }
  GetNextCharToken(')');
  return true;
}

// Two arguments; the "," between them and the ")" when they follow.
bool SqlParser::ParseFunctionBitandnot(Token*, Token*) {
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  ParseExpression(first, EXPR_NORMAL);
  GetNextCharToken(',');
  Token* second = GetNextToken();
  if (second == nullptr) return false;
  ParseExpression(second, EXPR_NORMAL);
  GetNextCharToken(')');
  return true;
}

// Two arguments and the "," between them; ")" when it follows.
bool SqlParser::ParseFunctionGetBit(Token*, Token*) {
  ParseExpression(GetNextToken(), EXPR_NORMAL);
  if (GetNextCharToken(',') == nullptr) return false;
  ParseExpression(GetNextToken(), EXPR_NORMAL);
  GetNextCharToken(')');
  return true;
}

// One argument and ")"; OBJECT_ID also takes an object type before the ")".
// For PostgreSQL a table, view or temporary-table look-up becomes
// to_regclass(name) and a routine look-up to_regproc(name), a literal name
// converted as the object's name is. A literal name without a type is looked
// up as a routine when the script creates a procedure of that name, else as
// a table; a name held in an expression, with a type or without, keeps the
// support function.
bool SqlParser::ParseFunctionObjectId(Token* name, Token*) {
  Token* object = GetNextToken();
  ParseExpression(object, EXPR_NORMAL);
  Token* object_last = object != nullptr ? GetLastToken() : nullptr;
  Token* comma = Is(name, "OBJECT_ID") ? GetNextCharToken(',') : nullptr;
  Token* type = nullptr;
  Token* type_last = nullptr;
  if (comma != nullptr) {
    type = GetNextToken();
    if (type == nullptr) return false;
    if (!ParseExpression(type, EXPR_NORMAL)) {
      PushBack(type);
      return false;
    }
    type_last = GetLastToken();
  }
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return false;
  if (!IsTarget(SQL_POSTGRESQL) || !Is(name, "OBJECT_ID")) return true;

  std::string literal;
  bool is_literal = object == object_last && LiteralContent(object, literal);
  std::string temporary = is_literal ? SqlParser::TempTableName(literal) : "";
  RegLookup lookup = LookupOfType(type, type_last);
  if (lookup == RegLookup::kNone && !temporary.empty()) lookup = RegLookup::kRelation;
  // One literal name: a procedure the script creates is a routine, anything
  // else a table or view.
  if (lookup == RegLookup::kNone && comma == nullptr && is_literal && !literal.empty())
    lookup = script_procedures_.Exists(literal) ? RegLookup::kRoutine : RegLookup::kRelation;
  // A name held in an expression keeps the call, as with one argument: the
  // support file's object_id reads the name as T-SQL writes it
  // ('[dbo].[Blog_Tag]'), which to_regclass does not.
  if (lookup == RegLookup::kNone || !is_literal) return true;

  Token::ChangeRaw(name, lookup == RegLookup::kRelation ? "to_regclass" : "to_regproc");
  if (comma != nullptr) Token::RemoveRange(comma, type_last);
  std::string converted = temporary;
  if (converted.empty() && !literal.empty()) {
    Token part;
    part.type = TOKEN_WORD;
    part.source = literal.data();
    part.source_len = static_cast<uint32_t>(literal.size());
    ConvertObjectIdentifier(&part, NAME_REFERENCE);
    converted = OutputText(&part);
  }
  Token::ChangeRaw(object, Quoted(converted));
  return true;
}

// Two arguments, the "," between them and the ")".
bool SqlParser::ParseFunctionReserveIdentity(Token*, Token*) {
  ParseExpression(GetNextToken(), EXPR_NORMAL);
  if (GetNextCharToken(',') == nullptr) return false;
  ParseExpression(GetNextToken(), EXPR_NORMAL);
  return GetNextCharToken(')') != nullptr;
}
