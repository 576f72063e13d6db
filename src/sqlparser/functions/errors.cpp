// Error functions.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// One piece of a RAISERROR message: literal text (a "%%" or a "%" that
// starts no placeholder counts as one "%"), or a placeholder
// %[flags][width][.precision][h|l|I64]type.
struct MessagePiece {
  std::string text;  // the literal, or the placeholder as written
  bool placeholder = false;
  std::string flags;
  std::string width;      // digits, "*" or empty
  std::string precision;  // digits, "*" or empty (no ".")
  bool has_precision = false;
  char type = 0;
  // Arguments the placeholder takes: one more for each "*".
  int Uses() const { return 1 + (width == "*") + (precision == "*"); }
};

std::vector<MessagePiece> ReadMessage(std::string_view text) {
  std::vector<MessagePiece> pieces;
  auto literal = [&](std::string_view t) {
    if (pieces.empty() || pieces.back().placeholder) pieces.push_back({});
    pieces.back().text += t;
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '%') {
      // The run up to the next "%" at once.
      const size_t end = std::min(text.find('%', i), text.size());
      literal(text.substr(i, end - i));
      i = end;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '%') {
      literal("%");
      i += 2;
      continue;
    }
    MessagePiece p;
    p.placeholder = true;
    size_t j = i + 1;
    while (j < text.size() && std::string_view("-+0# ").find(text[j]) != std::string_view::npos) p.flags += text[j++];
    auto number = [&](std::string* out) {
      if (j < text.size() && text[j] == '*') {
        *out = "*";
        ++j;
      } else {
        while (j < text.size() && IsDecimalDigit(text[j])) *out += text[j++];
      }
    };
    number(&p.width);
    if (j < text.size() && text[j] == '.') {
      ++j;
      p.has_precision = true;
      number(&p.precision);
    }
    if (j < text.size() && (text[j] == 'h' || text[j] == 'l')) ++j;
    else if (text.substr(j, 3) == "I64") j += 3;
    if (j < text.size() && std::string_view("diosuxX").find(text[j]) != std::string_view::npos) {
      p.type = text[j];
      p.text = std::string(text.substr(i, j + 1 - i));
      pieces.push_back(std::move(p));
      i = j + 1;
    } else {
      literal("%");
      ++i;
    }
  }
  return pieces;
}

// A placeholder RAISE's own "%" writes as SQL Server does: no flag, width
// or precision, a decimal or text type.
bool IsPlain(const MessagePiece& p) {
  return p.flags.empty() && p.width.empty() && !p.has_precision && std::string_view("dius").find(p.type) != std::string_view::npos;
}

// A placeholder format() can write with its argument wrapped: flag "-",
// any width, a precision of text only, no octal.
bool FitsFormat(const MessagePiece& p) {
  return p.flags.find_first_not_of('-') == std::string::npos && p.precision != "*" &&
         (!p.has_precision || p.type == 's') && p.type != 'o';
}

// How the message is written for PostgreSQL.
enum class MessageForm {
  kRaise,    // RAISE's own format: each placeholder a "%"
  kFormat,   // RAISE ... '%', FORMAT('...', arguments)
  kSupport,  // RAISE ... '%', raiserror_format(message, arguments::TEXT)
};

MessageForm FormOf(const std::vector<MessagePiece>& pieces) {
  bool plain = true;
  bool placeholders = false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const MessagePiece& p = pieces[i];
    if (!p.placeholder) continue;
    placeholders = true;
    if (!FitsFormat(p)) return MessageForm::kSupport;
    // "%d%%" in RAISE's format would read "%%" first.
    bool percent_after = i + 1 < pieces.size() && !pieces[i + 1].placeholder && pieces[i + 1].text[0] == '%';
    if (!IsPlain(p) || percent_after) plain = false;
  }
  return plain || !placeholders ? MessageForm::kRaise : MessageForm::kFormat;
}

// The pieces as a RAISE or format() format: a placeholder becomes "%" or
// "%[-][width]s", a literal "%" becomes "%%".
std::string ToFormat(const std::vector<MessagePiece>& pieces, MessageForm form) {
  std::string out;
  for (const MessagePiece& p : pieces) {
    if (!p.placeholder) {
      sqltext::AppendDoubling(out, p.text, '%');
    } else if (form == MessageForm::kRaise) {
      out += '%';
    } else {
      out += '%';
      if (p.flags.find('-') != std::string::npos) out += '-';
      out += p.width + "s";
    }
  }
  return out;
}

// A function name written in the letter case of the RAISERROR word.
std::string InCaseOfName(const Token* name, std::string word) {
  bool lower = name != nullptr && name->source != nullptr && name->source_len > 0 &&
               name->source[0] >= 'a' && name->source[0] <= 'z';
  if (lower)
    for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return word;
}

// An argument of raiserror_format(), as TEXT: a name, a number without a
// sign or a string takes "::TEXT" as it is; anything else in parentheses,
// as "::" binds before a sign or an operator (-5::TEXT is -('5')).
std::string AsTextArgument(const std::string& value) {
  bool plain = !value.empty() && value[0] != '-' && value[0] != '+';
  if (plain && value.front() == '\'' && value.back() == '\'' && value.size() >= 2) return value + "::TEXT";
  for (char c : value)
    plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '"');
  return plain ? value + "::TEXT" : "(" + value + ")::TEXT";
}

// The literal's text without an N prefix.
std::string_view WithoutNationalPrefix(std::string_view text) {
  if (text.size() >= 3 && (text[0] == 'N' || text[0] == 'n') && text[1] == '\'') text.remove_prefix(1);
  return text;
}

}  // namespace

// SQLERRM and SQLERRM(code) pass through with the argument translated;
// written without parentheses, open is null and nothing more is read.
bool SqlParser::ParseFunctionSqlerrm(Token*, Token* open) {
  if (open != nullptr) {
    Token* argument = GetNextToken();
    if (argument != nullptr && !ParseExpression(argument, EXPR_NORMAL)) PushBack(argument);
    GetNextCharToken(')');
  }
  return true;
}

// The error functions of a CATCH part read what the exception handler knows:
//   ERROR_NUMBER()    error_number_of(SQLSTATE, v_error_detail, SQLERRM)
//   ERROR_SEVERITY()  error_severity_of(SQLSTATE, v_error_detail)
//   ERROR_STATE()     error_state_of(SQLSTATE, v_error_detail)
//   ERROR_PROCEDURE() error_procedure_of(v_error_context)
//   ERROR_LINE()      error_line_of(v_error_context)
// The variables are filled by GET STACKED DIAGNOSTICS at the start of the
// handler; a handler inside a handler has its own (v_error_detail2, ...).
// The context names the routine the error arose in, perhaps one this routine
// called, whose last body line gives its T-SQL name and lines (ErrorPlaces).
bool SqlParser::ParseCatchErrorFunction(Token* name, Token* open) {
  if (routine_.catch_scopes.empty() || !IsAnyWord(name, {"ERROR_NUMBER", "ERROR_SEVERITY", "ERROR_STATE",
                                                         "ERROR_PROCEDURE", "ERROR_LINE"}))
    return false;
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return false;
  const std::string detail = CatchVariable("v_error_detail", routine_.catch_scopes.size());
  const std::string context = CatchVariable("v_error_context", routine_.catch_scopes.size());
  std::string text;
  if (Is(name, "ERROR_NUMBER")) {
    text = InCaseOfName(name, "error_number_of(SQLSTATE, ") + detail + InCaseOfName(name, ", SQLERRM)");
  } else if (Is(name, "ERROR_STATE")) {
    text = InCaseOfName(name, "error_state_of(SQLSTATE, ") + detail + ")";
  } else if (Is(name, "ERROR_LINE")) {
    text = InCaseOfName(name, "error_line_of(") + context + ")";
  } else if (Is(name, "ERROR_SEVERITY")) {
    text = InCaseOfName(name, "error_severity_of(SQLSTATE, ") + detail + ")";
  } else {
    text = InCaseOfName(name, "error_procedure_of(") + context + ")";
  }
  tk_logger::log(tk_log_detail, "%.*s() in a CATCH part becomes %s", Len(name), Txt(name), text.c_str());
  Token::ChangeRaw(name, text);
  Token::RemoveRange(open, close);
  ReadCatchDiagnostics();
  return true;
}

// ERROR_LINE() and ERROR_PROCEDURE(), in a CATCH part or outside one: the
// routine, and every routine of a script that reads them, tells where an
// error arises in it (ErrorPlaces).
void SqlParser::NoteErrorPlaceRead(Token* name) {
  if (!IsAnyWord(name, {"ERROR_LINE", "ERROR_PROCEDURE"})) return;
  routine_.error_place_read = 1;
  if (learning_) error_places_read_ = true;
}

void SqlParser::NoteErrorPlaces(Token* open, Token* close) {
  if (learning_ || open == nullptr || close == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) ||
      (!error_places_read_ && routine_.error_place_read == 0))
    return;
  error_places_.push_back({open, close, ErrorProcedureName()});
}

// The routine's name as SQL Server gives it: without schema, brackets or
// quotes; NULL written in the letter case of `name` when there is none.
std::string SqlParser::ErrorProcedureText(Token* name) {
  const std::string part = ErrorProcedureName();
  return part.empty() ? InCaseOfName(name, "NULL") : "'" + QuotesDoubled(part) + "'";
}

std::string SqlParser::ErrorProcedureName() {
  std::string routine = routine_.routine_name != nullptr ? SourceText(routine_.routine_name) : std::string();
  std::string part;
  char quote = 0;
  for (char c : routine) {
    if (quote != 0) {
      if (c == quote) quote = 0;
      else part += c;
    } else if (c == '[' || c == '"') {
      quote = c == '[' ? ']' : c;
    } else if (c == '.') {
      part.clear();
    } else if (c != ' ' && c != '\t') {
      part += c;
    }
  }
  return part;
}

std::string SqlParser::CatchVariable(std::string_view base, size_t depth) {
  return std::string(base) + (depth > 1 ? std::to_string(depth) : std::string());
}

std::string SqlParser::CaughtErrorRecord(size_t depth) {
  return "GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, " +
         CatchVariable("v_error_detail", depth) + " = PG_EXCEPTION_DETAIL, " + CatchVariable("v_error_context", depth) +
         " = PG_EXCEPTION_CONTEXT;";
}

// EXEC in a CATCH part: the routine it calls reads the error the part
// handles through ERROR_NUMBER() and the others, which the support file
// gives from a setting. error_push keeps the error there before the call,
// error_pop gives back the one of a CATCH part around it; an error out of
// the call undoes the setting with the rest of its work.
void SqlParser::PassErrorToCall(Token* before_statement, Token* first, Token* last) {
  if (learning_ || routine_.catch_scopes.empty() || first == nullptr || last == nullptr) return;
  ReadCatchDiagnostics();
  const size_t depth = routine_.catch_scopes.size();
  // The statement's line's: the blanks before it and what was put there.
  const std::string indent = before_statement != nullptr ? IndentOf(before_statement->next, true) : std::string();
  const std::string push = "PERFORM error_push(SQLSTATE, SQLERRM, " + CatchVariable("v_error_detail", depth) + ", " +
                           CatchVariable("v_error_context", depth) + ", " + ErrorProcedureText(first) + ");";
  // Ahead of what the call's translation put before it (a block's DECLARE).
  if (before_statement != nullptr) InsertRawAfter(before_statement, push + "\r\n" + indent);
  else PrependRaw(first, push + "\r\n" + indent);
  AppendRaw(last, "\r\n" + indent + "PERFORM error_pop();");
}

// A ROLLBACK `rollback` read in a CATCH part of a procedure, a statement of
// the part, or under a test of the transaction count (`IF @@TRANCOUNT > 0
// ROLLBACK`): T-SQL has no transaction open after it, so the part's writes
// commit at once (NoteWriteAfterRollback). Under another test (`IF @tc = 0
// ROLLBACK`) it may not run, and a caller's transaction may take the writes.
void SqlParser::NoteCatchRollback(Token* rollback, bool count_tested) {
  if (routine_.object_type != ROUTINE_PROCEDURE || routine_.catch_scopes.empty() || routine_.block_walks.empty())
    return;
  CatchScope& scope = routine_.catch_scopes.back();
  const BlockWalk& here = routine_.block_walks.back();
  if (count_tested || routine_.count_guards > 0 || (here.serial == scope.handler_walk && here.statement == rollback))
    scope.rolled_back = true;
}

// An error raised here leaves the CATCH parts being walked, but those around
// a TRY part it stands in, whose own CATCH part takes it: the writes read in
// them after their ROLLBACK would be undone with the call.
void SqlParser::NoteCatchRaise() {
  for (CatchScope& scope : routine_.catch_scopes)
    if (scope.try_depth == routine_.try_depth)
      for (CatchScope::Write& w : scope.writes_after_rollback) w.raised_after = true;
}

// The end of the CATCH part `index` deep: its writes after the ROLLBACK that
// an error raised after them would undo go through write_committed; the
// others wait for the CATCH part around it, where an error raised later
// undoes them too.
void SqlParser::EndCatchWrites(size_t index) {
  if (index >= routine_.catch_scopes.size()) return;
  std::vector<CatchScope::Write> writes = std::move(routine_.catch_scopes[index].writes_after_rollback);
  routine_.catch_scopes[index].writes_after_rollback.clear();
  for (const CatchScope::Write& w : writes) {
    if (!w.raised_after) {
      if (index > 0) routine_.catch_scopes[index - 1].writes_after_rollback.push_back(w);
    } else if (!WriteCommitted(w)) {
      std::string word = SourceText(w.first);
      for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      WarnEntry(w.first, word + " after the CATCH part's ROLLBACK runs in the transaction of the call, which the error "
                                "raised after it undoes: T-SQL commits its writes at once");
    }
  }
}

// A statement that writes, read in a CATCH part after its ROLLBACK, that
// write_committed cannot take: logged when an error raised after it would
// undo it.
void SqlParser::NoteOtherWriteAfterRollback(Token* first) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || routine_.object_type != ROUTINE_PROCEDURE || learning_ ||
      routine_.catch_scopes.empty() || first == nullptr)
    return;
  CatchScope& scope = routine_.catch_scopes.back();
  if (!scope.rolled_back || scope.try_depth != routine_.try_depth) return;
  if (!scope.writes_after_rollback.empty() && scope.writes_after_rollback.back().first == first) return;
  scope.writes_after_rollback.push_back({first, nullptr, nullptr, nullptr, false});
}

// GET STACKED DIAGNOSTICS at the head of the innermost handler, once, for the
// error functions that read its variables.
void SqlParser::ReadCatchDiagnostics() {
  if (learning_ || routine_.catch_scopes.empty()) return;
  CatchScope& scope = routine_.catch_scopes.back();
  const size_t depth = routine_.catch_scopes.size();
  const std::string detail = CatchVariable("v_error_detail", depth);
  const std::string context = CatchVariable("v_error_context", depth);
  routine_.error_depth = std::max(routine_.error_depth, static_cast<int32_t>(depth));
  if (scope.diagnostics || scope.handler == nullptr || scope.first == nullptr) return;
  // A line of its own after the handler's head, at the indentation of
  // its first statement.
  scope.diagnostics = true;
  Token* model = scope.first;
  std::vector<Token*> indent;
  Token* b = model->prev;
  while (b != nullptr && (b->flags & TOKEN_INSERTED)) b = b->prev;
  for (; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->prev) indent.insert(indent.begin(), b);
  Token* at = StartLineAfter(scope.handler, indent);
  at = InsertAfter(at, "GET STACKED DIAGNOSTICS ", model);
  at = InsertRawAfter(at, detail);
  at = InsertAfter(at, " = PG_EXCEPTION_DETAIL, ", model);
  at = InsertRawAfter(at, context);
  InsertAfter(at, " = PG_EXCEPTION_CONTEXT;", model);
}

// @@ERROR, for PostgreSQL. A failed statement stops the routine or enters
// the CATCH part, so any statement reached follows a success: 0. The CATCH
// part's first statement reads the caught error's number, as ERROR_NUMBER()
// does; each statement after it (an IF too) has reset it to 0. Right after
// a statement whose error T-SQL goes on after, it is v_statement_error,
// which the handler of a block around that statement sets.
void SqlParser::ParseGlobalError(Token* name) {
  const bool caught = !routine_.catch_scopes.empty() && routine_.statement_first != nullptr &&
                      routine_.catch_scopes.back().first == routine_.statement_first;
  const bool checked = !caught && ReadStatementError();
  if (caught) {
    const std::string detail = CatchVariable("v_error_detail", routine_.catch_scopes.size());
    Token::ChangeRaw(name, InCaseOfName(name, "error_number_of(SQLSTATE, ") + detail + InCaseOfName(name, ", SQLERRM)"));
    ReadCatchDiagnostics();
  } else if (checked) {
    Token::ChangeRaw(name, "v_statement_error");
  } else {
    Token::ChangeRaw(name, "0");
  }
  tk_logger::log(tk_log_detail, "@@ERROR becomes %s",
                 caught ? "the caught error's number" : checked ? "the checked statement's error" : "0");
  name->data_class = DATA_NUMBER;
  name->may_be_null = 0;
}

// The statement before the one that reads @@ERROR runs in a block of its
// own, as T-SQL goes on after a statement's error outside a TRY part: its
// handler undoes the statement's work and keeps the error's number, which
// the check reads.
//   v_statement_error := 0;
//   BEGIN
//   INSERT ...;
//   EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = ...; v_statement_error := ...;
//   END;
// False when no such statement stands right before the check.
bool SqlParser::ReadStatementError() {
  RoutineState::CheckedStatement& s = routine_.checked_statement;
  Token* check = routine_.statement_first;
  if (s.close != nullptr) return s.check == check;  // the check reads it again
  if (!s.may_go_on || s.before == nullptr || s.end == nullptr || check == nullptr || learning_ ||
      !WrittenRightBefore(s.end, check, true))
    return false;
  // Indented as the statement, its blanks read before what was put in front of it.
  Token* at = s.before;
  while (sqltext::IsSpaceOrTab(at)) at = at->prev;
  const bool line_start = at == nullptr || at->chr == '\n';
  const std::string indent = line_start ? IndentOf(s.before->next) : std::string();
  const std::string open = line_start ? "v_statement_error := 0;\r\n" + indent + "BEGIN\r\n" + indent
                                      : std::string(" v_statement_error := 0; BEGIN ");
  InsertRawAfter(s.before, open);
  const size_t depth = routine_.catch_scopes.size() + 1;
  routine_.error_depth = std::max(routine_.error_depth, static_cast<int32_t>(depth));
  routine_.statement_error_needed = 1;
  const std::string detail = CatchVariable("v_error_detail", depth);
  const std::string line = line_start ? "\r\n" + indent : std::string(" ");
  s.line = line;
  s.count_read = InsertRawAfter(s.end, "");
  // An error that ends T-SQL's batch whatever XACT_ABORT says (a conversion
  // error) is not gone on from.
  Token* handler = InsertRawAfter(s.count_read, line + "EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS " + detail +
                                                   " = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN "
                                                   "RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, " +
                                                   detail + ", SQLERRM);");
  s.count_reset = InsertRawAfter(handler, "");
  s.close = InsertRawAfter(s.count_reset, line + "END;");
  s.check = check;
  // A @@ROWCOUNT read before: its GET DIAGNOSTICS after the block would read
  // no count of the statement's.
  if (s.count_first != nullptr) {
    for (Token* t = s.count_first; t != nullptr; t = t->next) {
      t->flags |= TOKEN_REMOVED;
      if (t == s.count_last) break;
    }
    CountCheckedStatementRows(check);
  }
  return true;
}

// ERRORMSG() and ERRORMSG(code).
bool SqlParser::ParseFunctionErrormsg(Token* name, Token* open) {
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
  if (ReadArgument(*this).missing()) return false;
  GetNextCharToken(',');
  if (ReadArgument(*this).missing()) return false;
  GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "RAISE_APPLICATION_ERROR", nullptr);
  return true;
}

// RAISERROR(message, severity, state [, argument ...]) [WITH option, ...].
// For PostgreSQL: RAISE EXCEPTION, or RAISE NOTICE for an informational
// severity (a number from 0 to 10; -1 takes the error's own); a severity in
// a variable picks one of the two when the routine runs. A literal message
// whose placeholders RAISE writes as SQL Server does is RAISE's format;
// other literals go through FORMAT(), or raiserror_format() for what
// FORMAT() lacks (octal, zero padding, signs, "*" precision); a message in
// a variable with arguments goes through raiserror_format(), any other
// message through the format '%'.
bool SqlParser::ParseFunctionRaiserror(Token* name, Token* open) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseFunctionRaiserror(%.*s/%.*s)", LenOrNull(name), TxtOrNull(name),
                 name == nullptr ? 6 : Len(name), name == nullptr ? "<null>" : OutputText(name).c_str());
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

  // The rest only rewrites the tokens read above: nothing Learn keeps.
  if (learning_) return true;

  // A severity in a variable is looked at when the routine runs.
  bool severity_known = severity.IsOneNumber();
  std::string severity_text = severity_known ? std::string() : OutputRange(severity.first, severity.last);
  bool notice = severity_known && Token::GetInt(severity.first) >= 0 && Token::GetInt(severity.first) <= 10;
  Token::Change(name, notice ? "RAISE NOTICE" : "RAISE EXCEPTION", nullptr);
  if (!notice) NoteCatchRaise();
  tk_logger::log(tk_log_detail, "After replacement: %.*s/%s", Len(name), Txt(name), OutputText(name).c_str());

  std::vector<std::string> values;
  for (const Extra& e : extras)
    values.push_back(OutputRange(WithInsertedBefore(e.argument.first), WithInsertedAfter(e.argument.last)));
  // An argument's text; SQL Server writes a missing one as (null).
  auto value = [&](size_t at, const char* missing) { return at < values.size() ? values[at] : std::string(missing); };
  auto as_text = [&](size_t at) { return at < values.size() ? AsTextArgument(values[at]) : std::string("NULL"); };

  // The message and the arguments after it, as PostgreSQL gets them.
  std::string message_text;
  std::string after_message;
  if (message.IsString()) {
    std::string text(WithoutNationalPrefix(OutputText(message.first)));
    std::vector<MessagePiece> pieces = ReadMessage(text);
    MessageForm form = FormOf(pieces);
    size_t at = 0;
    if (form == MessageForm::kSupport) {
      message_text = "'%', raiserror_format(" + text;
      for (const MessagePiece& p : pieces)
        for (int k = 0; p.placeholder && k < p.Uses(); ++k) after_message += ", " + as_text(at++);
      after_message += ")";
    } else {
      message_text = ToFormat(pieces, form);
      if (form == MessageForm::kFormat) message_text = "'%', " + InCaseOfName(name, "FORMAT") + "(" + message_text;
      for (const MessagePiece& p : pieces) {
        if (!p.placeholder) continue;
        if (p.width == "*") after_message += ", " + value(at++, "NULL");
        std::string v = value(at++, "'(null)'");
        if (at <= values.size()) {
          if (p.type == 'x') v = InCaseOfName(name, "TO_HEX") + "(" + v + ")";
          else if (p.type == 'X') v = InCaseOfName(name, "UPPER(TO_HEX") + "(" + v + "))";
          else if (p.has_precision) v = InCaseOfName(name, "LEFT") + "(" + v + ", " + (p.precision.empty() ? "0" : p.precision) + ")";
          // FORMAT() writes NULL as an empty text, SQL Server as (null).
          const Token* arg = extras[at - 1].argument.first;
          bool literal = arg == extras[at - 1].argument.last && (arg->type == TOKEN_STRING || Token::IsNumber(arg));
          if (form == MessageForm::kFormat && !literal) {
            bool plain = v.find_first_of(" (") == std::string::npos;
            v = InCaseOfName(name, "COALESCE") + (plain ? "(" + v : "((" + v + ")") + "::TEXT, '(null)')";
          }
        }
        after_message += ", " + v;
      }
      if (form == MessageForm::kFormat) after_message += ")";
    }
    Token::ChangeRaw(message.first, message_text);
    if (open != nullptr) Token::ChangeRaw(open, " ");
  } else if (!extras.empty()) {
    // A format in a variable: its placeholders are known when it runs.
    if (open != nullptr) Token::ChangeRaw(open, " '%', raiserror_format(");
    for (size_t i = 0; i < extras.size(); ++i) after_message += ", " + as_text(i);
    after_message += ")";
  } else if (open != nullptr) {
    Token::ChangeRaw(open, " '%', ");
  }
  // The severity and state the error functions of a CATCH part read, where
  // they are not the 16 and 1 those give without them (a negative number
  // takes those too).
  std::string detail;
  const bool state_known = state.IsOneNumber();
  const int32_t severity_value = severity_known ? Token::GetInt(severity.first) : 16;
  const int32_t state_value = state.IsOneNumber() ? Token::GetInt(state.first) : 1;
  if (!notice && (!severity_known || !state_known || (severity_value > 0 && severity_value != 16) || state_value > 1)) {
    const std::string number = message.IsOneNumber() ? OutputText(message.first) : std::string("50000");
    const std::string severity_number = std::to_string(severity_value > 0 ? severity_value : 16);
    const std::string state_number = std::to_string(state_value > 0 ? state_value : 1);
    const std::string state_text = OutputRange(WithInsertedBefore(state.first), WithInsertedAfter(state.last));
    detail = "'T-SQL error " + number + ", severity ";
    detail += severity_known ? severity_number + ", state " : "' || " + severity_text + " || ', state ";
    detail += state_known ? state_number + "'" : "' || " + state_text;
  }
  for (const Extra& e : extras) Token::RemoveRange(e.comma, WithInsertedAfter(e.argument.last));
  Token::RemoveRange(first_comma, state.last);
  Token* end = close != nullptr ? close : GetLastToken();
  if (!after_message.empty()) end = AppendRaw(end, after_message);
  if (close != nullptr) Token::RemoveRange(close, close);
  if (with != nullptr) Token::RemoveRange(with, last_option);
  // The notice of a severity in a variable takes no detail.
  std::string rest = OutputRange(name->next, WithInsertedAfter(end));
  if (!detail.empty()) end = AppendRaw(WithInsertedAfter(end), InCaseOfName(name, " USING DETAIL = ") + detail);
  if (!severity_known && !severity_text.empty()) {
    // IF severity > 10 THEN RAISE EXCEPTION ...; ELSE RAISE NOTICE ...; END IF
    PrependRaw(name, InCaseOfName(name, "IF ") + severity_text + InCaseOfName(name, " > 10 THEN "));
    AppendRaw(WithInsertedAfter(end), InCaseOfName(name, "; ELSE RAISE NOTICE ") + rest + InCaseOfName(name, "; END IF"));
  }
  return true;
}

// FORMATMESSAGE('text', arguments): the text formatted as RAISERROR formats
// its message, by the support file's raiserror_format(). A message number
// (a number, or a variable of a number type) names a message of
// sys.messages, which PostgreSQL has not: the call stays as written.
bool SqlParser::ParseFunctionFormatmessage(Token* name, Token* open) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* first = GetNextToken();
  PushBack(first);
  if (first == nullptr || Token::IsNumber(first)) return false;
  if (first->source != nullptr && first->source[0] == '@') {
    const Token* declared = FindVariableOrParameter(first);
    if (declared != nullptr && declared->data_class == DATA_NUMBER) return false;
  }
  Argument format = ReadArgument(*this);
  if (format.missing()) return false;
  std::vector<std::string> values;
  while (GetNextCharToken(',') != nullptr) {
    Argument a = ReadArgument(*this);
    if (a.missing()) return false;
    values.push_back(OutputRange(WithInsertedBefore(a.first), WithInsertedAfter(a.last)));
  }
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return false;
  if (learning_) return true;
  std::string text = InCaseOfName(name, "raiserror_format") + "(" +
                     OutputRange(WithInsertedBefore(format.first), WithInsertedAfter(format.last));
  for (const std::string& v : values) text += ", " + AsTextArgument(v);
  Token::ChangeRaw(name, text + ")");
  Token::RemoveRange(open, close);
  name->data_class = DATA_STRING;
  return true;
}
