// SUBSTRING, LEFT, RIGHT, STUFF, REPLACE and the other functions that cut a
// substring out of a string or edit one: kept, renamed or rebuilt by target.
#include <string>
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

// A keyword of a keyword form turned into a comma.
void KeywordToComma(Token* t, const char* keyword) {
  if (Is(t, keyword)) Token::Change(t, ",", nullptr);
}

// Whether a length cannot be negative, read from its source: number
// literals without a sign, calls of LEN, DATALENGTH, CHARINDEX and PATINDEX
// (0 or more), and "+", "*", "/", "%" and parentheses between them. A
// variable, a column or a "-" may make it negative.
bool IsNonNegativeLength(const Argument& n) {
  if (n.missing()) return true;
  int call_depth = 0;  // inside a call read as non-negative, its parentheses
  bool after_call_name = false;
  for (Token* t = n.first; t != nullptr; t = t->next) {
    if ((t->flags & TOKEN_INSERTED) == 0 && !Token::IsBlank(t) && t->type != TOKEN_COMMENT) {
      const char c = t->type == TOKEN_CHAR ? t->chr : '\0';
      if (after_call_name) {
        if (c != '(') return false;
        after_call_name = false;
        call_depth = 1;
      } else if (call_depth > 0) {
        if (c == '(') ++call_depth;
        else if (c == ')') --call_depth;
      } else if (Token::IsNumber(t)) {
        if (t->source[0] == '-') return false;
      } else if (IsAnyWord(t, {"LEN", "DATALENGTH", "CHARINDEX", "PATINDEX"})) {
        after_call_name = true;
      } else if (c == 0 || std::string_view("+*/%()").find(c) == std::string_view::npos) {
        return false;
      }
    }
    if (t == n.last) break;
  }
  return !after_call_name && call_depth == 0;
}

// LEFT, RIGHT and SUBSTRING of a length that may be negative: SQL Server
// stops with error 536, where PostgreSQL's left() and right() count the
// length from the other end and substring() fails with its own message.
// The support file's *_checked functions raise SQL Server's error.
void CheckLength(SqlParser& p, Token* name, const Argument& n, std::string_view checked) {
  if (!p.IsTarget(SQL_POSTGRESQL) || !p.IsSqlServerSource() || IsNonNegativeLength(n)) return;
  Token::Change(name, checked, nullptr);
}

}  // namespace

// SUBSTRING(str, start [, length]) or SUBSTRING(str FROM start [FOR length]).
bool SqlParser::ParseFunctionSubstring(Token* name, Token*) {
  Argument str = ReadArgument(*this);
  ConvertStringArguments(*this, {&str});
  Token* from = GetNextWordToken("FROM");
  if (from == nullptr) GetNextCharToken(',');
  ReadArgument(*this);

  Token* for_word = GetNextWordToken("FOR");
  Token* unit_comma = nullptr;
  Token* unit = nullptr;
  Argument length;
  if (for_word != nullptr) {
    ReadArgument(*this);
  } else if (Token* comma = GetNextCharToken(','); comma != nullptr) {
    Token* t = GetNextToken();
    if (t != nullptr && IsSource(SQL_DB2) && IsUnitWord(t)) {
      unit_comma = comma;
      unit = t;
    } else if (t != nullptr) {
      ParseExpression(t, EXPR_NORMAL);
      length = {t, GetLastToken()};
      if (IsSource(SQL_DB2)) {
        unit_comma = GetNextCharToken(',');
        if (unit_comma != nullptr) unit = GetNextToken();
      }
    }
  }
  Token* using_word = nullptr;
  if (from != nullptr && IsSource(SQL_DB2)) {
    using_word = GetNextWordToken("USING");
    if (using_word != nullptr) unit = GetNextToken();
  }
  GetNextCharToken(')');

  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "SUBSTR", nullptr);
    if (from != nullptr) Token::Change(from, ",", nullptr);
    if (for_word != nullptr) Token::Change(for_word, ",", nullptr);
    Token::Remove(using_word, true);
    Token::Remove(unit_comma, true);
    Token::Remove(unit, true);
  }
  if (from == nullptr) CheckLength(*this, name, length, "SUBSTRING_CHECKED");
  name->data_class = DATA_STRING;
  return true;
}

// SUBSTR(str, start [, length]).
bool SqlParser::ParseFunctionSubstr(Token* name, Token*) {
  Argument str = ReadArgument(*this);
  if (GetNextCharToken(',') == nullptr) return false;
  Argument start = ReadArgument(*this);
  bool length = GetNextCharToken(',') != nullptr;
  if (length) ReadArgument(*this);
  GetNextCharToken(')');

  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "SUBSTRING", nullptr);
    if (!length && start.last != nullptr) {
      Append(start.last, ", LEN(", name);
      AppendCopies(start.last, str.first, str.last, false);
      AppendRaw(start.last, ")");
    }
  }
  name->data_class = DATA_STRING;
  return true;
}

namespace {

// SUBSTR2, SUBSTRB, BIT_SUBSTR and BYTE_SUBSTR: str, start [, length].
bool ReadSubstrArguments(SqlParser& p, bool first_required) {
  Argument str = ReadArgument(p);
  if (first_required && str.first == nullptr) return false;
  if (p.GetNextCharToken(',') == nullptr) return false;
  if (ReadArgument(p).first == nullptr) return false;
  if (p.GetNextCharToken(',') != nullptr && ReadArgument(p).first == nullptr) return false;
  p.GetNextCharToken(')');
  return true;
}

}  // namespace

bool SqlParser::ParseFunctionSubstr2(Token*, Token*) {
  return ReadSubstrArguments(*this, true);
}

bool SqlParser::ParseFunctionSubstrb(Token*, Token*) {
  return ReadSubstrArguments(*this, true);
}

bool SqlParser::ParseFunctionBitSubstr(Token* name, Token*) {
  if (!ReadSubstrArguments(*this, false)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "SUBSTR", nullptr);
  else if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "SUBSTRING", nullptr);
  return true;
}

bool SqlParser::ParseFunctionByteSubstr(Token* name, Token*) {
  if (!ReadSubstrArguments(*this, false)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "SUBSTRB", nullptr);
  else if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "SUBSTRING", nullptr);
  return true;
}

// LEFT(str, n [, unit]); a string for "+" after the call.
bool SqlParser::ParseFunctionLeft(Token* name, Token*) {
  Argument str = ReadArgument(*this);
  Token* comma = GetNextCharToken(',');
  if (comma == nullptr) return false;
  Argument n = ReadArgument(*this);
  if (GetNextCharToken(',') != nullptr) GetNextToken();
  GetNextCharToken(')');

  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "SUBSTR", nullptr);
    AppendRaw(comma, " 1,");
  } else if (IsTarget(SQL_POSTGRESQL) && IsSqlServerSource()) {
    ConvertToText(*this, str);
    CheckLength(*this, name, n, "LEFT_CHECKED");
  }
  name->data_class = DATA_STRING;
  return true;
}

// RIGHT(str, n [, unit]); a string for "+" after the call.
bool SqlParser::ParseFunctionRight(Token* name, Token*) {
  Argument str = ReadArgument(*this);
  Token* comma = GetNextCharToken(',');
  if (comma == nullptr) return false;
  Argument n = ReadArgument(*this);
  if (GetNextCharToken(',') != nullptr) GetNextToken();
  Token* close = GetNextCharToken(')');

  if (IsTarget(SQL_ORACLE)) {
    // SUBSTR(str, GREATEST(-LENGTH(str), -n)).
    Token::Change(name, "SUBSTR", nullptr);
    Append(comma, " GREATEST(-LENGTH(", name);
    AppendCopies(comma, str.first, str.last, false);
    AppendRaw(comma, "),");
    PrependRaw(n.first, "-");
    AppendRaw(close, ")");
  } else if (IsTarget(SQL_POSTGRESQL) && IsSqlServerSource()) {
    ConvertToText(*this, str);
    CheckLength(*this, name, n, "RIGHT_CHECKED");
  }
  name->data_class = DATA_STRING;
  return true;
}

namespace {

// ISNULL(x, 'text') or COALESCE(..., 'text'): never NULL.
bool EndsWithText(const Argument& a) {
  if (!IsAnyWord(a.first, {"ISNULL", "COALESCE"}) || !IsCharToken(a.last, ')')) return false;
  const Token* before = a.last->prev;
  while (before != nullptr && (Token::IsBlank(before) || before->type == TOKEN_COMMENT)) before = before->prev;
  return before != nullptr && before->type == TOKEN_STRING;
}

// STUFF's replacement after `anchor`, as OVERLAY's PLACING text: a NULL
// replacement deletes in SQL Server, where OVERLAY would give NULL, so a
// value that may be NULL comes as COALESCE(new, '').
void StuffReplacement(SqlParser& p, Token* anchor, const Argument& new_text, Token* model) {
  const bool sqlserver = p.IsSqlServerSource() && p.IsTarget(SQL_POSTGRESQL);
  if (sqlserver && new_text.first == new_text.last && Token::IsWord(new_text.first, "NULL")) {
    p.AppendRaw(anchor, "''");
    return;
  }
  const bool may_be_null = sqlserver && !new_text.IsString() && !new_text.IsOneNumber() && !EndsWithText(new_text);
  if (may_be_null) p.Append(anchor, "COALESCE(", model);
  p.AppendCopies(anchor, new_text.first, new_text.last, false);
  if (may_be_null) p.AppendRaw(anchor, ", '')");
}

}  // namespace

// STUFF(str, start, length, new): PostgreSQL has no STUFF, so it becomes
// OVERLAY(str PLACING new FROM start FOR length) there.
bool SqlParser::ParseFunctionStuff(Token* name, Token* open) {
  Argument str = ReadArgument(*this);
  Token* comma1 = GetNextCharToken(',');
  if (comma1 == nullptr) return false;
  Argument start = ReadArgument(*this);
  Token* comma2 = GetNextCharToken(',');
  if (comma2 == nullptr) return false;
  Argument length = ReadArgument(*this);
  Token* comma3 = GetNextCharToken(',');
  if (comma3 == nullptr) return false;
  Argument new_text = ReadArgument(*this);
  Token* close = GetNextCharToken(')');

  // STUFF((SELECT ',' + x ... FOR XML PATH('')), 1, 1, ''): string_agg(x, ',').
  if (IsTarget(SQL_POSTGRESQL) && new_text.IsString() &&
      DropStuffAroundStringAgg(name, open, str.first, str.last, comma1, start.first, length.first, new_text.first,
                               close))
    return true;
  if (IsPostgreSqlFamilyTarget() && str.last != nullptr &&
      new_text.first != nullptr) {
    // SQL Server gives NULL for a start outside the string or a negative
    // length; OVERLAY appends or fails.
    // STUFF(s, 1, n, x), the common idiom, differs only for an empty s and
    // keeps its short form.
    bool first_on = start.IsOneNumber() && Token::GetInt(start.first) == 1 && length.IsOneNumber();
    if (close != nullptr && start.first != nullptr && length.first != nullptr && !first_on) {
      Prepend(name, "CASE WHEN ", name);
      if (start.IsOneNumber() && Token::GetInt(start.first) >= 1) {
        Prepend(name, "LENGTH(", name);
        PrependCopies(name, WithInsertedBefore(str.first), str.last, false);
        PrependRaw(name, ") >= ");
        PrependCopies(name, start.first, start.last, false);
      } else {
        PrependCopies(name, WithInsertedBefore(start.first), start.last, false);
        Prepend(name, " BETWEEN 1 AND LENGTH(", name);
        PrependCopies(name, WithInsertedBefore(str.first), str.last, false);
        PrependRaw(name, ")");
      }
      if (!length.IsOneNumber()) {
        Prepend(name, " AND ", name);
        PrependCopies(name, WithInsertedBefore(length.first), length.last, false);
        PrependRaw(name, " >= 0");
      }
      Prepend(name, " THEN ", name);
      Append(close, " END", name);
    }
    Token::Change(name, "OVERLAY", nullptr);
    Append(str.last, " PLACING ", name);
    StuffReplacement(*this, str.last, new_text, name);
    ChangeToKeyword(comma1, "FROM", name, BLANK_UNLESS_BLANK);
    ChangeToKeyword(comma2, "FOR", name, BLANK_UNLESS_BLANK);
    Token::RemoveRange(comma3, new_text.last);
  } else if (IsMySqlTarget()) {
    Token::Change(name, "INSERT", nullptr);
  }
  name->data_class = DATA_STRING;
  return true;
}

// INSERT(str, start, length, new [, unit]).
bool SqlParser::ParseFunctionInsert(Token* name, Token*) {
  if (ReadArgument(*this).first == nullptr) return false;
  for (int i = 0; i < 3; ++i)
    if (ReadArgumentAfterComma(*this).first == nullptr) return false;
  if (GetNextCharToken(',') != nullptr) GetNextToken();
  GetNextCharToken(')');
  if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "STUFF", nullptr);
  return true;
}

// INSERTSTR(pos, str1, str2): str2 put into str1 after position pos.
bool SqlParser::ParseFunctionInsertstr(Token* name, Token* open) {
  Argument pos = ReadArgument(*this);
  Token* comma1 = GetNextCharToken(',');
  if (comma1 == nullptr) return false;
  Argument str1 = ReadArgument(*this);
  if (GetNextCharToken(',') == nullptr) return false;
  Argument str2 = ReadArgument(*this);
  Token* close = GetNextCharToken(')');
  // Without its ")" the call is left as written.
  if (pos.first == nullptr || str1.first == nullptr || str2.first == nullptr || close == nullptr) return true;

  const bool zero = Token::GetInt(pos.first) == 0;
  const bool oracle = IsTarget(SQL_ORACLE);
  if (!oracle && !IsTarget(SQL_SQLSERVER)) return true;
  Token* end = close;
  if (zero) {
    // str2 || SUBSTR(str1, 1), or str2 + SUBSTRING(str1, 1, LEN(str1)).
    AppendCopies(end, str2.first, str2.last, false);
    Append(end, oracle ? " || SUBSTR(" : " + SUBSTRING(", name);
    AppendCopies(end, str1.first, str1.last, false);
    if (oracle) {
      AppendRaw(end, ", 1)");
    } else {
      Append(end, ", 1, LEN(", name);
      AppendCopies(end, str1.first, str1.last, false);
      AppendRaw(end, "))");
    }
    Token::RemoveRange(name, end);
    return true;
  }
  // SUBSTR(str1, 1, pos) || str2 || SUBSTR(str1, pos+1), or the SUBSTRING
  // form with "+" and an explicit length.
  Token::Change(name, oracle ? "SUBSTR" : "SUBSTRING", nullptr);
  AppendRaw(end, oracle ? " || " : " + ");
  AppendCopies(end, str2.first, str2.last, false);
  Append(end, oracle ? " || SUBSTR(" : " + SUBSTRING(", name);
  AppendCopies(end, str1.first, str1.last, false);
  AppendRaw(end, ", ");
  AppendCopies(end, pos.first, pos.last, false);
  if (oracle) {
    Append(end, "+1)", name);
  } else {
    Append(end, "+1, LEN(", name);
    AppendCopies(end, str1.first, str1.last, false);
    AppendRaw(end, ")-");
    AppendCopies(end, pos.first, pos.last, false);
    AppendRaw(end, ")");
  }
  AppendCopies(open, str1.first, str1.last, false);
  AppendRaw(open, ", 1, ");
  Token::RemoveRange(comma1, str2.last);
  return true;
}

// OVERLAY(str PLACING new FROM start [FOR length] [USING unit]), each keyword
// also accepted as ",".
bool SqlParser::ParseFunctionOverlay(Token*, Token*) {
  if (ReadArgument(*this).first == nullptr) return false;
  Token* placing = GetNextToken();
  if (placing == nullptr || ReadArgument(*this).first == nullptr) return false;
  Token* from = GetNextToken();
  if (from == nullptr || ReadArgument(*this).first == nullptr) return false;
  Token* for_word = GetNextToken();
  if (for_word == nullptr) return false;
  if (Is(for_word, "FOR") || IsCharToken(for_word, ',')) {
    if (ReadArgument(*this).first == nullptr) return false;
  } else {
    PushBack(for_word);
    for_word = nullptr;
  }
  // The unit clause is read only when it is there.
  Token* using_word = GetNextWordToken("USING");
  if (using_word == nullptr) using_word = GetNextCharToken(',');
  if (using_word != nullptr && GetNextToken() == nullptr) return false;
  GetNextCharToken(')');

  if (IsTarget(SQL_ORACLE)) {
    KeywordToComma(placing, "PLACING");
    KeywordToComma(from, "FROM");
    KeywordToComma(for_word, "FOR");
    KeywordToComma(using_word, "USING");
  }
  return true;
}

// REPLACE(str, from [, to]); a string for "+" after the call.
bool SqlParser::ParseFunctionReplace(Token* name, Token*) {
  Argument str = ReadArgument(*this);
  if (GetNextCharToken(',') == nullptr) return false;
  Argument from = ReadArgument(*this);
  bool to = GetNextCharToken(',') != nullptr;
  Argument to_text;
  if (to) to_text = ReadArgument(*this);
  GetNextCharToken(')');
  ConvertStringArguments(*this, {&str, &from, &to_text});

  if (IsMySqlTarget() && !IsSource(SQL_MYSQL) && !to) AppendRaw(from.last, ", ''");
  name->data_class = DATA_STRING;
  return true;
}

// STR_REPLACE(str, from, to).
bool SqlParser::ParseFunctionStrReplace(Token* name, Token*) {
  ReadArgument(*this);
  if (GetNextCharToken(',') == nullptr) return false;
  ReadArgument(*this);
  Token* comma2 = GetNextCharToken(',');
  if (comma2 == nullptr) return false;
  Argument to = ReadArgument(*this);
  if (GetNextCharToken(')') == nullptr) return false;

  const bool null_to = Is(to.first, "NULL");
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "REPLACE", nullptr);
    if (null_to) Token::RemoveRange(comma2, to.first);
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "REPLACE", nullptr);
    if (null_to) Token::ChangeRaw(to.first, "' '");
  } else if (IsMySqlTarget()) {
    Token::Change(name, "REPLACE", nullptr);
  }
  return true;
}

// TRANSLATE(str, from, to) keeps its form.
bool SqlParser::ParseFunctionTranslate(Token*, Token*) {
  ReadArgument(*this);
  if (ReadArgumentAfterComma(*this).first == nullptr) return false;
  if (ReadArgumentAfterComma(*this).first == nullptr) return false;
  GetNextCharToken(')');
  return true;
}
