// Oracle: PL/SQL forms (packages, EXCEPTION sections, NULL, ...), SQL*Plus
// lines (PROMPT, REM, SHOW ERRORS) and what an Oracle target would need.
#include <cstring>
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statistics.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Whether a line break stands between `t` and the token before it.
bool StartsLine(const Token* t) {
  for (const Token* p = t != nullptr ? static_cast<Token*>(t->prev) : nullptr; p != nullptr; p = p->prev) {
    if (p->chr == ' ' || p->chr == '\t') continue;
    return p->chr == '\n' || p->chr == '\r';
  }
  return true;
}

}  // namespace

bool SqlParser::ParseShowStatement(Token* show) {
  if (show == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseShowStatement(%.*s)", Len(show), Txt(show));
  Token* what = GetNextToken();
  if (what == nullptr) return false;
  if ((Is(what, "ERRORS") || Is(what, "ERR")) && !IsTarget(SQL_ORACLE)) Token::RemoveRange(show, what);
  return true;
}

// A parameter default written with "=" takes DEFAULT.
void SqlParser::ParseOracleParameterDefault(Token* equals) { ConvertParameterDefault(equals); }

bool SqlParser::ParseNullStatement(Token* null_word) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseNullStatement(%.*s)", Len(null_word), Txt(null_word));
  return null_word != nullptr && IsSource(SQL_ORACLE);
}

bool SqlParser::ParsePromptStatement(Token* prompt) {
  if (prompt == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParsePromptStatement(%.*s)", Len(prompt), Txt(prompt));
  if (_stats != nullptr) RecordStatement(false, prompt);
  Token* first = nullptr;
  Token* last = nullptr;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (StartsLine(t)) {
      PushBack(t);
      break;
    }
    if (first == nullptr) first = t;
    last = t;
  }
  if (IsTarget(SQL_SQLSERVER) && first != nullptr) {
    Token::Change(prompt, "PRINT", nullptr);
    PrependRaw(first, "'");
    Token* quote = AppendRaw(last, "'");
    Append(quote, "\nGO", prompt);
  }
  return true;
}

bool SqlParser::ParseRemarkStatement(Token* remark) {
  if (remark == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseRemarkStatement(%.*s)", Len(remark), Txt(remark));
  GetRestOfLine();
  if (!IsTarget(SQL_ORACLE)) Token::ChangeRaw(remark, "--");
  return true;
}

bool SqlParser::ParseExceptionBlock(Token* exception) {
  if (exception == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseExceptionBlock(%.*s)", Len(exception), Txt(exception));
  Token* when = GetNextWordToken("WHEN");
  if (when == nullptr) return false;
  bool mysql = IsMySqlTarget();
  bool first_handler = true;
  StatsEntry handler_stats;  // the levels of the handled names
  while (when != nullptr) {
    Token* name = GetNextToken();
    Token* then = name != nullptr ? GetNextWordToken("THEN") : nullptr;
    if (then == nullptr) break;
    if (_stats != nullptr) RecordExceptionName(name, &handler_stats);
    if (_language == LANGUAGE_JAVA) {
      Token::ChangeRaw(when, "catch");
      Token::ChangeRaw(then, "{");
      PrependRaw(name, "(");
      AppendRaw(name, " e)");
      if (!first_handler) PrependRaw(when, "}\n");
    } else if (mysql) {
      Token::Change(when, "DECLARE EXIT HANDLER FOR", nullptr);
      Token::Change(then, "BEGIN", nullptr);
      Token::Remove(exception, false);
    }
    bool no_data = Is(name, "NO_DATA_FOUND");
    if (Is(name, "DUP_VAL_ON_INDEX") && mysql) {
      Token::ChangeRaw(name, "SQLSTATE '23000'");
    } else if (no_data && mysql) {
      Token::Change(name, "NOT FOUND", nullptr);
    } else if (no_data && IsTarget(SQL_POSTGRESQL_SIBLING)) {
      Token::Change(when, "IF", nullptr);
      Token::Change(name, "NOT FOUND", nullptr);
      Token::Remove(exception, false);
    } else if (Is(name, "OTHERS")) {
      if (_language == LANGUAGE_JAVA) Token::ChangeRaw(name, "SQLException");
      else if (mysql) Token::Change(name, "SQLEXCEPTION", nullptr);
    }

    int result_sets = 0;
    if (Token* declare = GetNextWordToken("DECLARE")) {
      ParseDeclarationSection(declare);
      Token* begin = GetNextWordToken("BEGIN");
      if (begin != nullptr && mysql) Token::Remove(begin, false);
      ParseBlock(BLOCK_EXCEPTION_HANDLER, true, ROUTINE_PROCEDURE, &result_sets);
      GetNextWordToken("END");
      GetNextCharToken(';');
    } else {
      ParseBlock(BLOCK_EXCEPTION_HANDLER, true, ROUTINE_PROCEDURE, &result_sets);
    }
    if (no_data && IsTarget(SQL_POSTGRESQL_SIBLING)) Append(GetLastToken(), "\nEND IF;", when);
    else if (mysql) Append(GetLastToken(), "\nEND;", when);
    first_handler = false;
    when = GetNextWordToken("WHEN");
  }

  Token* last = GetLastToken();
  if (_stats != nullptr) RecordStatementEntry(false, exception, "Exception block", &handler_stats);
  if (_language == LANGUAGE_JAVA) {
    Token::Remove(exception, false);
    AppendRaw(last, "\n}");
  } else if (mysql && routine_.begin_stack.tail != nullptr && routine_.begin_stack.tail->token != nullptr) {
    // Handlers stand at the start of their block there.
    AppendCopies(routine_.begin_stack.tail->token, exception, last, false);
    for (Token* t = exception; t != nullptr; t = t->next) {
      t->flags |= TOKEN_REMOVED;
      if (t == last) break;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Oracle forms in expressions and statements

namespace {

// Package families whose calls keep their form; DBMS_OUTPUT is looked at first.
constexpr std::string_view kPackagePrefixes[] = {"APEX_", "DBMS_", "SYS.DBMS_", "DEBUG_", "CTX_", "HTF_", "HTP_",
                                                 "ORD_",  "OWA_",  "SDO_",      "SEM_",   "UTL_", "WPG_"};

// How far the rownum reader looks back and ahead of its comparison; past
// that it is no limit and stays as written.
constexpr int kRownumLookBack = 256;
constexpr int kRownumLookLimit = 32;

bool IsNameToken(const Token* t) {
  return t != nullptr && t->source != nullptr && t->source_len > 0 &&
         (t->type == TOKEN_WORD || t->type == TOKEN_IDENT || t->type == TOKEN_FUNCTION);
}

// The package of a package-qualified name: the text before its first "."
// (a leading SYS. skipped); empty when no "." follows a package name.
std::string_view PackageOf(const Token* name) {
  std::string_view text(name->source, name->source_len);
  if (Token::IsWordAt(name, "SYS.", 0)) text.remove_prefix(4);
  size_t dot = text.find('.');
  return dot == std::string_view::npos ? std::string_view() : text.substr(0, dot);
}

bool IsPackageCallName(const Token* name) {
  if (Token::IsWordAt(name, "DBMS_OUTPUT.", 0)) return true;
  for (std::string_view prefix : kPackagePrefixes)
    if (Token::IsWordAt(name, prefix, 0)) return true;
  return false;
}

// The procedure after "DBMS_OUTPUT.", compared over its whole length.
bool IsDbmsOutputProcedure(const Token* name, std::string_view procedure) {
  return name->source_len == 12 + procedure.size() && Token::IsWordAt(name, procedure, 12);
}

bool IsDigits(const Token* t) {
  if (t == nullptr || t->source == nullptr || t->source_len == 0 || t->source_len > 10) return false;
  for (uint32_t i = 0; i < t->source_len; ++i)
    if (t->source[i] < '0' || t->source[i] > '9') return false;
  return true;
}

// The row limit a rownum comparison with a number sets: rownum < n keeps
// n - 1 rows, rownum <= n and rownum = 1 keep n. rownum counts the rows
// returned, from 1: rownum = 5, rownum < 1, rownum > 3 or rownum >= 2
// return none (kRowLimitNoRows). Anything else (rownum > 0) is no limit: 0.
int RownumLimit(const Token* op, const Token* second, const Token* right) {
  if (!IsDigits(right)) return 0;
  int n = Token::GetInt(right);
  if (n < 0) return 0;
  bool less = IsCharToken(op, '<'), greater = IsCharToken(op, '>');
  bool or_equal = IsCharToken(second, '=');
  if (second != nullptr && !or_equal) return 0;
  if (less && !or_equal) return n > 1 ? n - 1 : SqlParser::kRowLimitNoRows;
  if (less) return n > 0 ? n : SqlParser::kRowLimitNoRows;
  if (IsCharToken(op, '=') && second == nullptr) return n == 1 ? 1 : SqlParser::kRowLimitNoRows;
  if (greater && !or_equal) return n >= 1 ? SqlParser::kRowLimitNoRows : 0;
  if (greater) return n >= 2 ? SqlParser::kRowLimitNoRows : 0;
  return 0;
}

// Whether `left` starts a conjunct of a WHERE condition at its top level:
// going back, only AND stands between it and WHERE.
bool StartsWhereConjunct(SqlParser& p, Token* left) {
  int depth = 0;
  int budget = kRownumLookBack;
  for (Token* t = p.GetPrevToken(left); t != nullptr && budget-- > 0; t = p.GetPrevToken(t)) {
    if (IsCharToken(t, ')')) {
      ++depth;
    } else if (IsCharToken(t, '(')) {
      if (depth-- == 0) return false;
    } else if (depth == 0) {
      if (Is(t, "WHERE")) return true;
      if (Is(t, "OR") || IsCharToken(t, ';')) return false;
    }
  }
  return false;
}

// A word that ends a WHERE condition at its top level.
bool EndsWhereCondition(const Token* t) {
  static constexpr std::string_view kWords[] = {"GROUP", "ORDER", "HAVING", "CONNECT", "START", "UNION", "INTERSECT",
                                                "MINUS", "EXCEPT", "FOR", "RETURNING", "LOOP", "INTO", "MODEL",
                                                "WINDOW", "FETCH", "OFFSET", "LIMIT"};
  for (std::string_view w : kWords)
    if (Is(t, w)) return true;
  return false;
}

// What follows a rownum comparison up to the end of its condition. The
// tokens read are given back; the look stops at a word a reader may split
// ("-1"), which stays splittable as the newest token.
struct RownumFollower {
  bool known = false;       // the end of the condition was seen
  bool or_seen = false;     // OR at the top level
  Token* and_word = nullptr;  // AND right after the comparison
};

RownumFollower LookAfterRownum(SqlParser& p) {
  RownumFollower after;
  Token* first = nullptr;
  int depth = 0;
  for (int i = 0; i < kRownumLookLimit; ++i) {
    Token* t = p.GetNextToken();
    if (first == nullptr) first = t;
    // A "/" that starts a line ends an SQL*Plus statement.
    if (t == nullptr || IsCharToken(t, ';') || (IsCharToken(t, '/') && StartsLine(t)) ||
        (depth == 0 && EndsWhereCondition(t))) {
      after.known = true;
      break;
    }
    if (t->type == TOKEN_WORD && t->source != nullptr && t->source_len > 1 &&
        (t->source[0] == '+' || t->source[0] == '-' || t->source[0] == '&'))
      break;
    if (IsCharToken(t, '(')) {
      ++depth;
    } else if (IsCharToken(t, ')')) {
      if (depth-- == 0) {
        after.known = true;
        break;
      }
    } else if (depth == 0 && Is(t, "OR")) {
      after.or_seen = true;
      break;
    } else if (i == 0 && Is(t, "AND")) {
      after.and_word = t;
    }
  }
  p.PushBack(first);
  return after;
}

}  // namespace

// A comparison of rownum with a number in a query's WHERE condition is the
// query's row limit: it goes, with the AND that joins it, unless the target
// is Oracle. In other dialects rownum is an ordinary column; a comparison
// that limits nothing, or stands in an OR or in UPDATE and DELETE (no limit
// slot), stays as written.
bool SqlParser::ParseRownumCondition(Token* left, Token* op, Token* right, int* row_limit) {
  if (left == nullptr || op == nullptr || right == nullptr || row_limit == nullptr || !IsSource(SQL_ORACLE))
    return false;
  if (!Is(left, "ROWNUM") || GetPrevToken(op) != left || GetLastToken() != right) return false;
  Token* second = GetPrevToken(right) != op ? GetPrevToken(right) : nullptr;
  if (second != nullptr && GetPrevToken(second) != op) return false;
  int limit = RownumLimit(op, second, right);
  // rownum <= v or rownum < v with a variable or parameter v.
  bool variable = limit == 0 && !rownum_variables_.empty() && IsCharToken(op, '<') &&
                  (second == nullptr || IsCharToken(second, '=')) && IsNameToken(right) &&
                  FindVariableOrParameter(right) != nullptr;
  if (variable) limit = kRowLimitExpression;
  if (limit == 0) return false;
  // Oracle keeps its rownum; only a count of rows goes on as a limit there.
  if (IsTarget(SQL_ORACLE) && limit >= kRowLimitExpression) return false;
  Token* before = GetPrevToken(left);
  if (!(Is(before, "AND") || Is(before, "WHERE")) || !StartsWhereConjunct(*this, left)) return false;
  RownumFollower after = LookAfterRownum(*this);
  if (!after.known || after.or_seen) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseRownumCondition(%d)", limit);

  if (!IsTarget(SQL_ORACLE)) {
    if (Is(before, "AND")) Token::RemoveRange(before, right);
    else Token::RemoveRange(left, after.and_word != nullptr ? after.and_word : right);
  }
  if (limit == kRowLimitExpression) {
    if (*row_limit > 0) return true;  // a count read before stays
    rownum_variables_.back() = {right, second == nullptr};
  }
  if (*row_limit == kRowLimitNoRows) return true;
  if (*row_limit <= 0 || limit < *row_limit || limit == kRowLimitNoRows) *row_limit = limit;
  return true;
}

Token* SqlParser::AppendRowLimit(Token* at, int row_limit, Token* model) {
  at = Append(at, "\nLIMIT ", model);
  if (row_limit == kRowLimitNoRows) return AppendRaw(at, "0");
  if (row_limit != kRowLimitExpression) return AppendInt(at, row_limit);
  const RownumVariable& v = rownum_variables_.back();
  if (v.name == nullptr) return AppendRaw(at, "0");
  if (!v.below) return AppendCopy(at, v.name);
  // rownum < v: v - 1 rows, none when v is 1 or less.
  at = Append(at, "GREATEST(", model);
  at = AppendCopy(at, v.name);
  return AppendRaw(at, " - 1, 0)");
}

// A call of a built-in package: DBMS_OUTPUT by target, the other families
// with their arguments translated and their name kept.
bool SqlParser::ParseOraclePackageCall(Token* name) {
  if (name == nullptr || !IsSource(SQL_ORACLE)) return false;
  if (!IsNameToken(name) || !IsPackageCallName(name) || PackageOf(name).empty()) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseOraclePackageCall(%.*s)", Len(name), Txt(name));
  bool dbms_output = Token::IsWordAt(name, "DBMS_OUTPUT.", 0);
  StatsRecord record;
  StatsRecord* stats_record = _stats != nullptr ? &record : nullptr;
  Token* open = GetNextCharToken('(');
  if (open == nullptr) {
    if (dbms_output && IsDbmsOutputProcedure(name, "ENABLE")) ParseDbmsOutputCall(name, nullptr, stats_record);
  } else {
    if (!(dbms_output && ParseDbmsOutputCall(name, open, stats_record))) ParseGenericFunction(name);
    if (!name->IsRemoved()) {
      name->type = TOKEN_FUNCTION;
      name->set_call_open(open);
      name->set_call_close(GetLastToken());
    }
  }
  if (_stats != nullptr)
    _stats->RecordObject(_stats->package_call_records, std::string(name->source, name->source_len), &record, name,
                         GetLastToken(), true);
  return true;
}

// DBMS_OUTPUT.PUT_LINE prints by target; DBMS_OUTPUT.ENABLE goes. `open` is
// null for ENABLE written without arguments.
bool SqlParser::ParseDbmsOutputCall(Token* name, Token* open, StatsRecord* record) {
  if (!Token::IsCharAt(name, '.', 11)) return false;
  if (IsDbmsOutputProcedure(name, "PUT_LINE") && open != nullptr) {
    Token* argument = ParseExpression();
    Token* close = GetNextCharToken(')');
    if (record != nullptr) record->description = "Place line in the buffer or print line";
    if (argument == nullptr || close == nullptr) return true;
    if (IsTarget(SQL_SQLSERVER)) {
      Token::Change(name, "PRINT", nullptr);
      Token::ChangeRaw(open, " ");
      Token::Remove(close, false);
    } else if (IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING)) {
      Token::Change(name, "PUT_LINE", nullptr);
    } else if (IsTarget(SQL_POSTGRESQL, SQL_POSTGRESQL_SIBLING)) {
      Token::Change(name, "RAISE NOTICE '%',", nullptr);
      Token::ChangeRaw(open, " ");
      Token::Remove(close, false);
      name->set_call_done();
    }
    return true;
  }
  if (IsDbmsOutputProcedure(name, "ENABLE")) {
    Token* close = open != nullptr ? GetNextCharToken(')') : nullptr;
    if (open != nullptr && close == nullptr) {
      ParseExpression();
      close = GetNextCharToken(')');
    }
    if (open != nullptr && close == nullptr) return true;
    Token* semicolon = GetNextCharToken(';');
    if (open == nullptr && semicolon == nullptr) return true;
    Token::RemoveRange(name, FirstNotNull(semicolon, close));
    name->set_call_done();
    return true;
  }
  // The other procedures keep their calls; their arguments are translated.
  if (open != nullptr) ParseGenericFunction(name);
  return true;
}

// The outer-join marker (+) after an operand stays as written.
bool SqlParser::ParseOuterJoinOperator(Token* operand) {
  Token* open = GetNextCharToken('(');
  if (open == nullptr) return false;
  Token* plus = GetNextCharToken('+');
  Token* close = plus != nullptr ? GetNextCharToken(')') : nullptr;
  if (close == nullptr) {
    PushBack(open);
    return false;
  }
  if (_stats != nullptr) {
    StatsRecord record;
    record.description = "Oracle outer join (+) syntax";
    _stats->RecordObject(_stats->outer_join_records, "Outer join (+)", &record, operand, close, false);
  }
  return true;
}

// name(key) := value, an element of a collection variable; Java output
// writes name.put(key, value).
bool SqlParser::ParseAssociativeArrayAssignment(Token* name) {
  if (name == nullptr) return false;
  Token* declared = FindVariableOrParameter(name);
  if (declared == nullptr || declared->subclass != SUBCLASS_USER_TYPE) return false;
  Token* open = GetNextCharToken('(');
  Token* key = open != nullptr ? GetNextToken() : nullptr;
  Token* close = key != nullptr ? GetNextCharToken(')') : nullptr;
  Token* colon = close != nullptr ? GetNextCharToken(':') : nullptr;
  Token* equals = colon != nullptr ? GetNextCharToken('=') : nullptr;
  if (equals == nullptr) {
    PushBack(open);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseAssociativeArrayAssignment(%.*s)", Len(name), Txt(name));
  ParseExpression();
  if (_language == LANGUAGE_JAVA) {
    AppendRaw(name, ".put");
    Token::ChangeRaw(close, ",");
    Token::Remove(colon, false);
    Token::Remove(equals, false);
    AppendRaw(GetLastToken(), ")");
  }
  return true;
}

// SET DEFINE and SET SERVEROUTPUT, SQL*Plus settings, are comments for
// other targets.
bool SqlParser::ParseSqlPlusSet(Token* set) {
  if (set == nullptr) return false;
  Token* option = GetNextToken();
  Token* value = Is(option, "DEFINE") || Is(option, "SERVEROUTPUT") ? GetNextToken() : nullptr;
  if (!Is(value, "ON") && !Is(value, "OFF")) {
    PushBack(option);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseSqlPlusSet(%.*s)", Len(option), Txt(option));
  // SET SERVEROUTPUT ON SIZE n FORMAT WRAPPED: its options go with it.
  while (Is(option, "SERVEROUTPUT")) {
    Token* word = GetNextToken();
    Token* setting = Is(word, "SIZE") || Is(word, "FORMAT") ? GetNextToken() : nullptr;
    if (setting != nullptr && !IsCharToken(setting, ';')) continue;
    PushBack(word);
    break;
  }
  Token* semicolon = GetNextCharToken(';');
  Token* last = semicolon != nullptr ? semicolon : GetLastToken();
  if (!IsTarget(SQL_ORACLE)) CommentOut(set, last);
  return true;
}
