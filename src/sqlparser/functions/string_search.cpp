// CHARINDEX, PATINDEX, INSTR, LOCATE, POSITION and the other calls that
// look for one string inside another: renamed, and their arguments
// reordered, by target.
#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

// The next token as it stands, not translated; ")" is left to be read.
Token* ReadOneToken(SqlParser& p) {
  Token* t = p.GetNextToken();
  if (t != nullptr && IsCharToken(t, ')')) {
    p.PushBack(t);
    return nullptr;
  }
  return t;
}

// Moves `arg`, which follows `comma`, to the front of the call, before the
// first argument `front`: copies of its tokens and ", " there, its own
// tokens and the comma removed. Tokens already removed inside it stay out
// of the copy.
void MoveToFront(SqlParser& p, const Argument& front, Token* comma, const Argument& arg) {
  p.PrependCopies(front.first, arg.first, arg.last, false);
  p.PrependRaw(front.first, ", ");
  Token::RemoveRange(comma, arg.last);
}

// Reads a call of `required` arguments and at most `most`; the first comma
// is always required. With strict, a missing token after a comma also
// fails. Gives the number read, 0 for a failure.
int ReadArgumentList(SqlParser& p, int required, int most, bool strict) {
  if (!ReadArgumentWithInserted(p).present() && strict) return 0;
  int count = 1;
  while (count < most) {
    Token* comma = p.GetNextCharToken(',');
    if (comma == nullptr) {
      if (count < required) return 0;
      break;
    }
    if (!ReadArgumentWithInserted(p).present()) {
      if (strict) return 0;
      break;
    }
    ++count;
  }
  p.GetNextCharToken(')');
  return count;
}

}  // namespace

// CHARINDEX(a, b [, start]).
bool SqlParser::ParseFunctionCharindex(Token* name, Token*) {
  Argument a = ReadArgumentWithInserted(*this);
  if (!a.present()) return false;
  Token* comma1 = GetNextCharToken(',');
  if (comma1 == nullptr) return false;
  Argument b = ReadArgumentWithInserted(*this);
  if (!b.present()) return false;
  Token* comma2 = GetNextCharToken(',');
  Argument start;
  if (comma2 != nullptr) {
    start = ReadArgumentWithInserted(*this);
    if (!start.present()) return false;
  }
  Token* close = GetNextCharToken(')');
  ConvertStringArguments(*this, {&a, &b});

  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "INSTR", nullptr);
    MoveToFront(*this, a, comma1, b);
  } else if (IsMySqlTarget()) {
    Token::Change(name, "LOCATE", nullptr);
  } else if (IsTarget(SQL_POSTGRESQL)) {
    if (!start.present()) {
      // POSITION(a IN b); the blank written after the comma stays.
      Token::Change(name, "POSITION", nullptr);
      Append(a.last, " IN", name);
      Token::Change(comma1, " ", nullptr);
      // An empty search string is found nowhere in SQL Server (at 1 by
      // POSITION); NULL stays NULL.
      if (close != nullptr && a.first == a.last && LiteralLength(a.first) == 0) {
        PrependRaw(WithInsertedBefore(name), "(");
        AppendRaw(close, " * 0)");
      }
      return true;
    }
    // POSITION takes no start: the search runs on the rest of b from the
    // start (1 when lower) and the place found is counted from b's start;
    // 0 when there is no match.
    //   COALESCE(NULLIF(STRPOS(SUBSTR(b, GREATEST(start, 1)), a), 0)
    //            + GREATEST(start, 1) - 1, 0)
    Token::Change(name, "COALESCE(NULLIF(STRPOS(SUBSTR", nullptr);
    PrependCopies(a.first, b.first, b.last, false);
    Prepend(a.first, ", GREATEST(", name);
    PrependCopies(a.first, start.first, start.last, false);
    Prepend(a.first, ", 1)), ", name);
    Token::Change(comma1, "), 0) + GREATEST(", name);
    RemoveRun(comma1->next, start.first->prev);
    Append(start.last, ", 1) - 1, 0", name);
    // An empty search string is found nowhere, whatever the start.
    if (close != nullptr && a.first == a.last && LiteralLength(a.first) == 0) {
      PrependRaw(WithInsertedBefore(name), "(");
      AppendRaw(close, " * 0)");
    }
  }
  return true;
}

// PATINDEX(p, s [, [USING] unit]).
bool SqlParser::ParseFunctionPatindex(Token* name, Token*) {
  Argument pattern = ReadArgumentWithInserted(*this);
  if (!pattern.present()) return false;
  Token* comma1 = GetNextCharToken(',');
  if (comma1 == nullptr) return false;
  Argument s = ReadArgumentWithInserted(*this);
  if (!s.present()) return false;
  Token* comma2 = GetNextCharToken(',');
  Token* unit = nullptr;
  if (comma2 != nullptr) {
    Token* using_word = GetNextWordToken("USING");
    unit = ReadOneToken(*this);
    if (unit == nullptr) unit = using_word;
  }
  GetNextCharToken(')');
  ConvertStringArguments(*this, {&s});

  // The string-unit clause goes with its comma.
  if (comma2 != nullptr && !IsTarget(SQL_SQLSERVER_SIBLING)) Token::RemoveRange(comma2, unit);
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "REGEXP_INSTR", nullptr);
    MoveToFront(*this, pattern, comma1, s);
  }
  return true;
}

// INSTR(str, sub [, start [, occurrence]]).
bool SqlParser::ParseFunctionInstr(Token* name, Token*) {
  Argument str = ReadArgumentWithInserted(*this);
  if (!str.present()) return false;
  Token* comma1 = GetNextCharToken(',');
  if (comma1 == nullptr) return false;
  Argument sub = ReadArgumentWithInserted(*this);
  if (!sub.present()) return false;
  int count = 2;
  if (GetNextCharToken(',') != nullptr) {
    if (!ReadArgumentWithInserted(*this).present()) return false;
    ++count;
    if (GetNextCharToken(',') != nullptr) {
      if (!ReadArgumentWithInserted(*this).present()) return false;
      ++count;
    }
  }
  GetNextCharToken(')');

  if (count == 4) return true;
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "CHARINDEX", nullptr);
    MoveToFront(*this, str, comma1, sub);
  } else if (IsTarget(SQL_POSTGRESQL)) {
    Token::Change(name, "STRPOS", nullptr);
  } else if (IsMySqlTarget() && count == 3) {
    Token::Change(name, "LOCATE", nullptr);
    MoveToFront(*this, str, comma1, sub);
  }
  return true;
}

// INSTRB(str, sub, start, occurrence) keeps its form.
bool SqlParser::ParseFunctionInstrb(Token*, Token*) {
  return ReadArgumentList(*this, 4, 4, true) != 0;
}

// LOCATE(sub, str [, start | unit [, unit]]).
bool SqlParser::ParseFunctionLocate(Token* name, Token*) {
  Argument first = ReadArgumentWithInserted(*this);
  if (!first.present()) return false;
  Token* comma1 = GetNextCharToken(',');
  if (comma1 == nullptr) return false;
  Argument second = ReadArgumentWithInserted(*this);
  if (!second.present()) return false;
  if (GetNextCharToken(',') != nullptr) {
    Token* t = GetNextToken();
    if (t != nullptr && !IsUnitWord(t)) {
      if (!ParseExpression(t, EXPR_NORMAL)) PushBack(t);
      if (GetNextCharToken(',') != nullptr) ReadOneToken(*this);
    }
  }
  GetNextCharToken(')');

  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "INSTR", nullptr);
    if (IsSource(SQL_DB2)) MoveToFront(*this, first, comma1, second);
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "CHARINDEX", nullptr);
    if (IsSource(SQL_DIALECT_9)) MoveToFront(*this, first, comma1, second);
  }
  return true;
}

// LOCATE_IN_STRING(source, search, start, instance [, unit]).
bool SqlParser::ParseFunctionLocateInString(Token* name, Token*) {
  if (!ReadArgumentWithInserted(*this).present()) return false;
  for (int i = 0; i < 3; ++i) {
    if (GetNextCharToken(',') == nullptr || !ReadArgumentWithInserted(*this).present()) return false;
  }
  if (GetNextCharToken(',') != nullptr) ReadOneToken(*this);
  GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "INSTR", nullptr);
  return true;
}

// POSITION(search IN source [USING unit]).
bool SqlParser::ParseFunctionPosition(Token* name, Token*) {
  Argument search = ReadArgumentWithInserted(*this);
  if (!search.present()) return false;
  Token* in = GetNextToken();
  if (in == nullptr) return false;
  Argument source = ReadArgumentWithInserted(*this);
  if (!source.present()) return false;
  // The unit clause is read only when it is there.
  Token* using_word = GetNextWordToken("USING");
  Token* unit = nullptr;
  if (using_word != nullptr) {
    unit = GetNextToken();
    if (unit == nullptr) return false;
  }
  GetNextCharToken(')');

  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "INSTR", nullptr);
    MoveToFront(*this, search, in, source);
    Token::RemoveRange(using_word, unit);
  }
  return true;
}

// POSSTR(source, search).
bool SqlParser::ParseFunctionPosstr(Token* name, Token*) {
  if (ReadArgumentList(*this, 2, 2, true) == 0) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "INSTR", nullptr);
  return true;
}

// REGEXP_LIKE(s, pattern [, flags]) keeps its form.
bool SqlParser::ParseFunctionRegexpLike(Token*, Token*) {
  return ReadArgumentList(*this, 2, 3, false) != 0;
}

// REGEXP_SUBSTR(s, pattern [, start [, occurrence [, flags]]]) keeps its form.
bool SqlParser::ParseFunctionRegexpSubstr(Token*, Token*) {
  return ReadArgumentList(*this, 2, 5, false) != 0;
}
