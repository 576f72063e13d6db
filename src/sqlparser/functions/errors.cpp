// Error functions.
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A RAISERROR message turned into a RAISE format: each placeholder
// (%[flags][width][.precision][h|l|I64]type) becomes "%", "%%" stays and any
// other "%" is a literal one. `uses` gets, per placeholder in order, the
// number of arguments it takes ("*" widths take one more each).
std::string ToRaiseFormat(std::string_view text, std::vector<int>* uses) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '%') {
      out += "%%";
      i += 2;
      continue;
    }
    size_t j = i + 1;
    int stars = 0;
    while (j < text.size() && (text[j] == '-' || text[j] == '+' || text[j] == '0' || text[j] == '#' || text[j] == ' '))
      ++j;
    auto number = [&] {
      if (j < text.size() && text[j] == '*') {
        ++stars;
        ++j;
      } else {
        while (j < text.size() && IsDigit(text[j])) ++j;
      }
    };
    number();
    if (j < text.size() && text[j] == '.') {
      ++j;
      number();
    }
    if (j < text.size() && (text[j] == 'h' || text[j] == 'l')) ++j;
    else if (text.substr(j, 3) == "I64") j += 3;
    if (j < text.size() && std::string_view("diosuxX").find(text[j]) != std::string_view::npos) {
      out += '%';
      uses->push_back(stars + 1);
      i = j + 1;
    } else {
      out += "%%";
      ++i;
    }
  }
  return out;
}

// The literal's text without an N prefix.
std::string_view WithoutNationalPrefix(std::string_view text) {
  if (text.size() >= 3 && (text[0] == 'N' || text[0] == 'n') && text[1] == '\'') text.remove_prefix(1);
  return text;
}

}  // namespace

// SQLERRM and SQLERRM(code) pass through with the argument translated;
// written without parentheses, open is null and nothing more is read.
bool SqlParser::ParseFunctionSqlerrm(Token* name, Token* open) {
  if (name == nullptr) return false;
  if (open != nullptr) {
    Token* argument = GetNextToken();
    if (argument != nullptr && !ParseExpression(argument, EXPR_NORMAL)) PushBack(argument);
    GetNextCharToken(')');
  }
  return true;
}

// ERRORMSG() and ERRORMSG(code).
bool SqlParser::ParseFunctionErrormsg(Token* name, Token* open) {
  if (name == nullptr) return false;
  Token* next = GetNextToken();
  bool bare = next == nullptr || Token::IsChar(next, ')');
  if (next != nullptr && bare) PushBack(next);
  else if (next != nullptr && !ParseExpression(next, EXPR_NORMAL)) PushBack(next);
  Token* close = GetNextCharToken(')');

  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "SQLERRM", nullptr);
    if (bare) Token::RemoveRange(open, close);
  } else if (IsTarget(SQL_SQLSERVER) && bare && open != nullptr) {
    Token::Change(name, "STR", nullptr);
    Append(open, "@@ERROR", name);
  }
  return true;
}

// RAISE_ERROR(sqlstate, text).
bool SqlParser::ParseFunctionRaiseError(Token* name, Token*) {
  if (name == nullptr) return false;
  if (ReadArgument(*this).missing()) return false;
  GetNextCharToken(',');
  if (ReadArgument(*this).missing()) return false;
  GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "RAISE_APPLICATION_ERROR", nullptr);
  return true;
}

// RAISERROR(message, severity, state [, argument ...]) [WITH option, ...].
// For PostgreSQL: RAISE EXCEPTION format [, argument ...], or RAISE NOTICE
// for an informational severity (a number from 0 to 10; -1 takes the
// error's own). A literal message is the format; any other message is
// written with the format '%'.
bool SqlParser::ParseFunctionRaiserror(Token* name, Token* open) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseFunctionRaiserror(%.*s/%.*s)", LenOrNull(name), TxtOrNull(name),
                 name == nullptr ? 6 : Len(name), name == nullptr ? "<null>" : OutputText(name).c_str());
  if (name == nullptr) return false;
  Argument message = ReadArgument(*this);
  if (message.missing()) return false;
  Token* first_comma = GetNextCharToken(',');
  Argument severity = ReadArgument(*this);
  if (severity.missing()) return false;
  GetNextCharToken(',');
  Argument state = ReadArgument(*this);
  if (state.missing()) return false;
  struct Extra {
    Token* comma;
    Argument argument;
  };
  std::vector<Extra> extras;
  for (Token* comma = GetNextCharToken(','); comma != nullptr; comma = GetNextCharToken(',')) {
    Argument a = ReadArgument(*this);
    if (a.missing()) break;
    extras.push_back({comma, a});
  }
  Token* close = GetNextCharToken(')');

  if (IsMySqlTarget()) {
    Token::Change(name, "SIGNAL", nullptr);
    if (open != nullptr) Token::ChangeRaw(open, " SQLSTATE '02000' SET MESSAGE_TEXT = ");
    Token::RemoveRange(first_comma, close);
    return true;
  }
  if (!IsTarget(SQL_POSTGRESQL)) return true;

  tk_logger::log(tk_log_detail, "Target is SQL_POSTGRESQL");
  // WITH NOWAIT, LOG and SETERROR have no counterpart.
  Token* with = nullptr;
  Token* last_option = nullptr;
  if (close != nullptr && (with = GetNextWordToken("WITH")) != nullptr) {
    for (;;) {
      Token* option = GetNextToken();
      if (!IsAnyWord(option, {"NOWAIT", "LOG", "SETERROR"})) {
        PushBack(option);
        break;
      }
      last_option = option;
      Token* comma = GetNextCharToken(',');
      if (comma == nullptr) break;
    }
    if (last_option == nullptr) {
      PushBack(with);
      with = nullptr;
    }
  }

  bool notice = severity.IsOneNumber() && Token::GetInt(severity.first) >= 0 &&
                Token::GetInt(severity.first) <= 10;
  Token::Change(name, notice ? "RAISE NOTICE" : "RAISE EXCEPTION", nullptr);
  tk_logger::log(tk_log_detail, "After replacement: %.*s/%s", Len(name), Txt(name), OutputText(name).c_str());

  // The arguments PostgreSQL gets, in order; an argument that only gave a
  // "*" width goes, and missing ones are written as NULL.
  size_t missing = 0;
  std::vector<bool> keep(extras.size(), false);
  if (message.IsString()) {
    std::vector<int> uses;
    std::string text(WithoutNationalPrefix(OutputText(message.first)));
    Token::ChangeRaw(message.first, ToRaiseFormat(text, &uses));
    size_t at = 0;
    for (int use : uses) {
      at += use - 1;
      if (at < extras.size()) keep[at] = true;
      else ++missing;
      ++at;
    }
    if (open != nullptr) Token::ChangeRaw(open, " ");
  } else if (open != nullptr) {
    Token::ChangeRaw(open, " '%', ");
  }
  for (size_t i = 0; i < extras.size(); ++i) {
    if (!keep[i]) Token::RemoveRange(extras[i].comma, extras[i].argument.last);
  }
  Token::RemoveRange(first_comma, state.last);
  Token* end = close != nullptr ? close : GetLastToken();
  for (size_t i = 0; i < missing; ++i) end = AppendRaw(end, ", NULL");
  if (close != nullptr) Token::RemoveRange(close, close);
  if (with != nullptr) Token::RemoveRange(with, last_option);
  return true;
}
