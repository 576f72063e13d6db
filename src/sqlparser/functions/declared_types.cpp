#include "sqlparser/functions/declared_types.h"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "sqlparser/script_types.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace function_args {

// The next token of the source: blanks, comments and inserted tokens skipped.
const Token* NextSource(const Token* t) {
  for (t = t != nullptr ? Token::NextPastBlank(t) : nullptr; t != nullptr; t = Token::NextPastBlank(t)) {
    if (Token::IsBlank(t) || t->type == TOKEN_COMMENT || (t->flags & TOKEN_INSERTED) != 0) continue;
    if (t->source == nullptr && t->chr == 0) continue;
    return t;
  }
  return nullptr;
}

bool IsSourceChar(const Token* t, char c) {
  return t != nullptr && (t->chr == c || (t->source != nullptr && t->source_len == 1 && t->source[0] == c));
}

namespace {


}  // namespace

DeclaredType TypeAfterDeclaration(const Token* declaration) {
  if (declaration == nullptr || declaration->source == nullptr || declaration->source_len == 0 ||
      declaration->source[0] != '@')
    return DeclaredType();
  const Token* word = NextSource(declaration);
  if (Is(word, "AS")) word = NextSource(word);
  return TypeAt(word);
}

namespace {

// The numbers in the parentheses after a type's name: (n) or (p, s); -1
// for a missing one, MAX included.
void SizeAfter(const Token* word, int* first, int* second) {
  *first = *second = -1;
  const Token* open = NextSource(word);
  if (!IsSourceChar(open, '(')) return;
  const Token* n = NextSource(open);
  if (n == nullptr || !Token::IsNumber(n)) return;
  *first = std::atoi(std::string(n->source, n->source_len).c_str());
  const Token* comma = NextSource(n);
  if (!IsSourceChar(comma, ',')) return;
  const Token* s = NextSource(comma);
  if (s != nullptr && Token::IsNumber(s)) *second = std::atoi(std::string(s->source, s->source_len).c_str());
}

// What TypeAt reads after a type's name: the numbers in its parentheses (-1
// for a missing one, MAX included), whether a "(" follows the name and
// whether anything does.
struct Sizes {
  int first = -1;
  int second = -1;
  bool open = false;
  bool more = false;
};

// The type whose name is `word` (in upper case); `sizes` gives what follows
// the name, read only for the types that take a size.
template <class ReadSizes>
DeclaredType Classify(std::string word, ReadSizes sizes) {
  DeclaredType type;
  type.word = std::move(word);
  auto is = [&type](std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
      if (type.word == w) return true;
    return false;
  };
  if (is({"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT"})) {
    type.family = DeclaredType::INTEGER;
  } else if (is({"DECIMAL", "NUMERIC", "DEC", "MONEY", "SMALLMONEY"})) {
    type.family = DeclaredType::EXACT;
    if (is({"MONEY"})) {
      type.precision = 19;
      type.scale = 4;
    } else if (is({"SMALLMONEY"})) {
      type.precision = 10;
      type.scale = 4;
    } else {
      const Sizes s = sizes();
      type.precision = s.first > 0 ? s.first : 18;
      type.scale = s.first > 0 && s.second >= 0 ? s.second : 0;
    }
  } else if (is({"FLOAT", "REAL"})) {
    type.family = DeclaredType::FLOAT;
  } else if (is({"DATETIME", "SMALLDATETIME", "DATETIME2", "DATE"})) {
    type.family = DeclaredType::DATETIME;
    if (is({"DATETIME2"})) {
      const Sizes s = sizes();
      type.precision = s.first >= 0 ? s.first : 7;
    }
  } else if (is({"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT", "SYSNAME"})) {
    type.family = DeclaredType::CHARACTER;
    type.national = is({"NCHAR", "NVARCHAR", "NTEXT", "SYSNAME"});
    type.fixed = is({"CHAR", "NCHAR"});
    if (is({"SYSNAME"})) type.length = 128;
    // CHAR and VARCHAR without a length hold one character; nothing read
    // after the name yet tells no length.
    if (is({"CHAR", "VARCHAR", "NCHAR", "NVARCHAR"})) {
      const Sizes s = sizes();
      if (s.open) type.length = s.first;  // -1: MAX
      else if (s.more) type.length = 1;
    }
  } else {
    type.family = DeclaredType::OTHER;
    if (is({"TIME", "DATETIMEOFFSET"})) {
      const Sizes s = sizes();
      type.precision = s.first >= 0 ? s.first : 7;
    }
  }
  return type;
}

std::string Upper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

}  // namespace

// "varchar(100)", "[decimal](9, 2)", "sys.bit", "nvarchar(max)".
DeclaredType TypeOfText(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && text[end] != '(' && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' &&
         text[end] != '\n')
    ++end;
  std::string name;
  for (char c : text.substr(0, end))
    if (c != '[' && c != ']') name.push_back(c);
  name = Upper(name);
  if (name.compare(0, 4, "SYS.") == 0) name.erase(0, 4);
  const std::string_view rest = text.substr(end);
  return Classify(std::move(name), [rest] {
    Sizes s;
    s.more = true;  // a CHAR alone holds one character
    size_t open = rest.find('(');
    if (open == std::string_view::npos) return s;
    s.open = true;
    const char* at = rest.data() + open + 1;
    const char* stop = rest.data() + rest.size();
    auto number = [&at, stop]() {
      while (at < stop && (*at == ' ' || *at == '\t')) ++at;
      if (at >= stop || *at < '0' || *at > '9') return -1;
      int n = 0;
      while (at < stop && *at >= '0' && *at <= '9' && n < 100000) n = n * 10 + (*at++ - '0');
      return n;
    };
    s.first = number();
    while (at < stop && (*at == ' ' || *at == '\t')) ++at;
    if (at < stop && *at == ',') {
      ++at;
      s.second = number();
    }
    return s;
  });
}

DeclaredType TypeAt(const Token* word) {
  if (word == nullptr || word->source == nullptr || (word->type != TOKEN_WORD && word->type != TOKEN_IDENT))
    return DeclaredType();
  std::string_view name(word->source, word->source_len);
  // A type the script makes from a base type follows the base type's rules.
  if (const ScriptTypes::Alias* alias = ScriptTypes::AliasInForce(name)) return TypeOfText(alias->base);
  // The name in upper case, a bracketed one ([decimal](9, 2)) as its word.
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  else if (word->type != TOKEN_WORD) return DeclaredType();
  return Classify(Upper(name), [word] {
    Sizes s;
    SizeAfter(word, &s.first, &s.second);
    const Token* after = NextSource(word);
    s.open = IsSourceChar(after, '(');
    s.more = after != nullptr;
    return s;
  });
}

DeclaredType TypeOfVariable(SqlParser& p, const Argument& arg) {
  if (arg.first == nullptr || arg.first != arg.last || arg.first->source == nullptr || arg.first->source_len == 0 ||
      arg.first->source[0] != '@')
    return DeclaredType();
  return TypeAfterDeclaration(p.FindVariableOrParameter(arg.first));
}

bool ConvertToText(SqlParser& p, const Argument& arg, bool keep_blanks) {
  DeclaredType type = TypeOfVariable(p, arg);
  // A number literal or a number column of the script's tables: a FLOAT's
  // text differs (T-SQL writes six digits), so it stays as it is.
  bool exact_number = false;
  if (!type.known() && arg.first != nullptr && arg.first == arg.last) {
    std::string number = p.NumberTypeOf(arg.first);
    exact_number = !number.empty() && number != "DOUBLE PRECISION" && number != "REAL";
  }
  Token* first = WithInsertedBefore(arg.first);
  if (type.family == DeclaredType::INTEGER || type.family == DeclaredType::EXACT || type.word == "DATE" ||
      exact_number) {
    p.PrependRaw(first, "CAST(");
    p.AppendRaw(arg.last, " AS VARCHAR)");
    return true;
  }
  if (type.word == "DATETIME" || type.word == "SMALLDATETIME") {
    DatetimeAsText(p, first, arg.last);
    return true;
  }
  if (keep_blanks && type.family == DeclaredType::CHARACTER && type.fixed && type.length > 0) {
    // PostgreSQL drops a character(n)'s trailing blanks when it becomes
    // text; SQL Server's string functions see them: RPAD pads to n again.
    p.PrependRaw(first, "RPAD(");
    p.AppendRaw(arg.last, ", " + std::to_string(type.length) + ")");
    return true;
  }
  return false;
}

void ConvertStringArguments(SqlParser& p, std::initializer_list<Argument*> args) {
  if (!p.IsSqlServerSource() || !p.IsTarget(SQL_POSTGRESQL)) return;
  for (Argument* arg : args) {
    if (arg == nullptr || arg->missing() || !ConvertToText(p, *arg)) continue;
    arg->first = WithInsertedBefore(arg->first);
    arg->last = WithInsertedAfter(arg->last);
  }
}

bool IsCallAlone(const Token* first, const Token* last, const Token** close) {
  const Token* open = NextSource(first);
  if (last == nullptr || !IsSourceChar(open, '(')) return false;
  int depth = 0;
  const Token* end = nullptr;
  for (const Token* t = open; t != nullptr && end == nullptr; t = NextSource(t)) {
    if (IsSourceChar(t, '(')) ++depth;
    else if (IsSourceChar(t, ')') && --depth == 0) end = t;
  }
  if (end == nullptr) return false;
  for (const Token* t = end; t != last; t = t->next) {
    if (t == nullptr) return false;
    if (t != end && !Token::IsBlank(t) && t->type != TOKEN_COMMENT && (t->flags & TOKEN_INSERTED) == 0 &&
        !t->IsRemoved())
      return false;
  }
  if (close != nullptr) *close = end;
  return true;
}

bool HasSecondFraction(const Token* t) {
  if (t == nullptr || t->type != TOKEN_STRING || t->source == nullptr) return false;
  const std::string_view s(t->source, t->source_len);
  const size_t colon = s.find(':');
  if (colon == std::string_view::npos) return false;
  const size_t point = s.find('.', colon);
  return point != std::string_view::npos && point + 1 < s.size() && s[point + 1] >= '0' && s[point + 1] <= '9';
}

int LiteralLength(const Token* t) {
  if (t == nullptr || t->type != TOKEN_STRING || t->source == nullptr) return -1;
  std::string_view s(t->source, t->source_len);
  if (!s.empty() && (s[0] == 'N' || s[0] == 'n')) s.remove_prefix(1);
  if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return -1;
  s = s.substr(1, s.size() - 2);
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == '\'') ++i;
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// The declaration of a signed operand such as "-@y" (one word for the
// tokenizer), found by the name after the sign and its blanks.
Token* FindSignedDeclaration(SqlParser& p, const Token* t, uint32_t* prefix) {
  if (t->source == nullptr || t->source_len < 2 || (t->source[0] != '-' && t->source[0] != '+')) return nullptr;
  uint32_t k = 1;
  while (k < t->source_len && (t->source[k] == ' ' || t->source[k] == '\t')) ++k;
  if (k >= t->source_len) return nullptr;
  const char* name = t->source + k;
  uint32_t len = t->source_len - k;
  auto matches = [&](const Token* d) {
    return d != nullptr && d != SCOPE_MARKER && d->source != nullptr && d->source_len == len &&
           EqualsNoCase(d->source, name, len);
  };
  for (TokenRef* n = p.routine().variables.tail; n != nullptr; n = n->prev)
    if (matches(n->token)) {
      *prefix = k;
      return n->token;
    }
  for (TokenRef* n = p.routine().parameters.head; n != nullptr; n = n->next)
    if (matches(n->token)) {
      *prefix = k;
      return n->token;
    }
  return nullptr;
}

}  // namespace function_args
