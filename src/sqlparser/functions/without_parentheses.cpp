// Names written without parentheses (USER, SYSDATE, @@ROWCOUNT, SQL%ROWCOUNT ...) and NULL.
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

constexpr uint8_t kSubclassTime = 4;  // the bare Teradata TIME

struct BareName {
  std::string_view name;
  bool (SqlParser::*handler)(Token* name);
};

constexpr BareName kBareNames[] = {
    {"ACTIVITY_COUNT", &SqlParser::ParseFunctionActivityCount},
    {"CURRENT", &SqlParser::ParseFunctionCurrent},
    {"CURRENT_DATE", &SqlParser::ParseFunctionCurrentDateWithoutParameters},
    {"CURRENT_SCHEMA", &SqlParser::ParseFunctionCurrentSchema},
    {"CURRENT_SQLID", &SqlParser::ParseFunctionCurrentSqlid},
    {"CURRENT_TIMESTAMP", &SqlParser::ParseFunctionCurrentTimestampWithoutParameters},
    {"CURRENT_TIME", &SqlParser::ParseFunctionCurrentTime},
    {"CURRENT_USER", &SqlParser::ParseFunctionCurrentUser},
    {"DATE", &SqlParser::ParseFunctionDateWithoutParameters},
    {"@@IDENTITY", &SqlParser::ParseFunctionGlobalIdentity},
    {"INTERVAL", &SqlParser::ParseFunctionInterval},
    {"LOCALTIMESTAMP", &SqlParser::ParseFunctionLocaltimestamp},
    {"NEXTVAL", &SqlParser::ParseFunctionNextval},
    {"NEXT", &SqlParser::ParseFunctionNextValueFor},
    {"@@ROWCOUNT", &SqlParser::ParseFunctionGlobalRowcount},
    {"SQLCODE", &SqlParser::ParseFunctionSqlcode},
    {"SQLERRM", nullptr},  // the error-function handler, without "("
    {"SQLSTATE", &SqlParser::ParseFunctionSqlstate},
    {"SQL", &SqlParser::ParseFunctionSqlAttribute},
    {"SYSDATE", &SqlParser::ParseFunctionSysdate},
    {"SYSTEM_USER", &SqlParser::ParseFunctionSystemUser},
    {"SYSTIMESTAMP", &SqlParser::ParseFunctionSystimestamp},
    {"TIME", &SqlParser::ParseFunctionTimeWithoutParameters},
    {"TODAY", &SqlParser::ParseFunctionTodayWithoutParameters},
    {"USER", &SqlParser::ParseFunctionUser},
    {"_UTF8", &SqlParser::ParseFunctionUtf8},
};

static_assert(std::size(kBareNames) <= 32);

// The entries whose names begin with a character, in either letter case.
constexpr std::array<uint32_t, 256> kBareNameFirsts = [] {
  std::array<uint32_t, 256> firsts{};
  for (size_t i = 0; i < std::size(kBareNames); ++i) {
    unsigned char c = static_cast<unsigned char>(kBareNames[i].name[0]);
    firsts[c] |= 1u << i;
    if (c >= 'A' && c <= 'Z') firsts[c + 32] |= 1u << i;
  }
  return firsts;
}();

// The entries whose names have a length; longer ones share the last slot.
constexpr size_t kLengthSlots = 24;
constexpr std::array<uint32_t, kLengthSlots> kBareNameLengths = [] {
  std::array<uint32_t, kLengthSlots> lengths{};
  for (size_t i = 0; i < std::size(kBareNames); ++i)
    lengths[kBareNames[i].name.size() < kLengthSlots ? kBareNames[i].name.size() : kLengthSlots - 1] |= 1u << i;
  return lengths;
}();

// A value of date and time that is never null.
void MarkDateTime(Token* t, uint8_t subclass = SUBCLASS_NONE) {
  t->data_class = DATA_DATETIME;
  if (subclass != SUBCLASS_NONE) t->subclass = subclass;
  t->may_be_null = 0;
}

// Marks first through last removed, and nothing around them.
void RemoveExactly(Token* first, Token* last) {
  for (Token* t = first; t != nullptr; t = t->next) {
    t->flags |= TOKEN_REMOVED;
    if (t == last) break;
  }
}

// Removes the word after `name` with the blanks between them.
void RemoveFollowing(Token* name, Token* word) {
  if (name != nullptr && name != word) RemoveExactly(name->next, word);
}

// "(" and, only after it, ")" when they follow a name: the parentheses of
// SYSDATE(), CURRENT_DATE() and CURRENT_TIME().
struct OptionalParentheses {
  Token* open = nullptr;
  Token* close = nullptr;
  void Read(SqlParser& p) {
    open = p.GetNextCharToken('(');
    if (open != nullptr) close = p.GetNextCharToken(')');
  }
  void Remove() const {
    if (open != nullptr) Token::RemoveRange(open, close != nullptr ? close : open);
  }
};

}  // namespace

bool SqlParser::ParseFunctionConstant(Token* t) {
  if (!Is(t, "NULL")) return false;
  return ParseFunctionNull(t);
}

bool SqlParser::ParseFunctionNull(Token* t) {
  if (_language == LANGUAGE_JAVA) Token::ChangeRaw(t, "null");
  return true;
}

bool SqlParser::ParseFunctionWithoutParameters(Token* name) {
  if (name == nullptr || name->source == nullptr || name->source_len == 0) return false;
  // Only the entries with the word's first letter and length are compared.
  uint32_t candidates = kBareNameFirsts[static_cast<unsigned char>(name->source[0])] &
                        kBareNameLengths[name->source_len < kLengthSlots ? name->source_len : kLengthSlots - 1];
  for (; candidates != 0; candidates &= candidates - 1) {
    const BareName& entry = kBareNames[std::countr_zero(candidates)];
    if (!Token::IsWord(name, entry.name)) continue;
    tk_logger::log(tk_log_detail, "SqlParser::ParseFunctionWithoutParameters(%.*s)", Len(name), Txt(name));
    bool done = entry.handler != nullptr ? (this->*entry.handler)(name) : ParseFunctionSqlerrm(name, nullptr);
    if (done) name->type = TOKEN_FUNCTION;
    if (done && _stats != nullptr) RecordBuiltinFunction(name);
    return done;
  }
  return ParseSessionGlobal(name);
}

// T-SQL's @@ERROR, @@FETCH_STATUS, @@SPID and @@VERSION have PostgreSQL
// counterparts, and a procedure keeps the count @@TRANCOUNT reads (a
// function's is 0); the @@ names of the session that have none are kept as
// written, and logged.
bool SqlParser::ParseSessionGlobal(Token* name) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || name->source_len < 3 || name->source[0] != '@' ||
      name->source[1] != '@')
    return false;
  if (Token::IsWord(name, "@@ERROR")) {
    ParseGlobalError(name);
  } else if (Token::IsWord(name, "@@FETCH_STATUS")) {
    ParseGlobalFetchStatus(name);
  } else if (Token::IsWord(name, "@@SPID")) {
    Token::ChangeRaw(name, "pg_backend_pid()");
  } else if (Token::IsWord(name, "@@VERSION")) {
    Token::ChangeRaw(name, "version()");
  } else if (Token::IsWord(name, "@@TRANCOUNT") &&
             (routine_.object_type == ROUTINE_PROCEDURE || routine_.object_type == ROUTINE_FUNCTION)) {
    ConvertTransactionCount(name);
  } else {
    static constexpr std::string_view kKept[] = {"@@TRANCOUNT", "@@SERVERNAME", "@@SERVICENAME", "@@PROCID",
                                                 "@@NESTLEVEL", "@@LANGUAGE",   "@@LANGID",      "@@DATEFIRST",
                                                 "@@OPTIONS",   "@@DBTS",       "@@LOCK_TIMEOUT", "@@TEXTSIZE",
                                                 "@@MAX_PRECISION", "@@MAX_CONNECTIONS", "@@REMSERVER", "@@CONNECTIONS"};
    bool kept = false;
    for (std::string_view k : kKept) kept = kept || Token::IsWord(name, k);
    if (!kept) return false;
    WarnEntry(name, std::string(SourceText(name)) + " kept as written: PostgreSQL has no such name");
  }
  name->type = TOKEN_FUNCTION;
  return true;
}

// The row count of the statement before the anchor, for PostgreSQL: GET
// DIAGNOSTICS goes right before the statement that reads it. False when no
// statement is known to read it, or the count is that of the statement that
// fired a trigger, which PL/pgSQL cannot read.
bool SqlParser::ReadRowCountBefore(Token* anchor) {
  if (anchor == nullptr) return false;
  if (routine_.object_type == ROUTINE_TRIGGER &&
      (routine_.first_statement == nullptr || routine_.first_statement == anchor))
    return false;
  if (CountCheckedStatementRows(anchor) || CountAssignmentLoopRows(anchor) || CountResultSetRows(anchor) ||
      CountRecordedRows(anchor))
    return true;
  routine_.rowcount_needed = 1;
  // Once per statement, though its condition may read the count twice.
  Token* b = anchor->prev;
  for (; b != nullptr && (b->flags & TOKEN_INSERTED); b = b->prev)
    if (Token::IsChangedTo(b, "v_sqlrowcount")) return true;
  std::vector<Token*> indent;
  for (; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->prev) indent.push_back(b);
  Token* first = Prepend(anchor, "GET DIAGNOSTICS ", anchor);
  PrependRaw(anchor, "v_sqlrowcount");
  Prepend(anchor, " = ROW_COUNT;", anchor);
  // A new line at the statement's indentation, of blank tokens, which the
  // writer does not take for a gap inside a line.
  LinkBefore(anchor, NewInsertedLineEnd());
  for (auto it = indent.rbegin(); it != indent.rend(); ++it) LinkBefore(anchor, CopyOf(*it));
  // A check of @@ERROR later in the statement may put the statement before
  // it in a block, which then reads the count itself.
  RoutineState::CheckedStatement& s = routine_.checked_statement;
  if (s.close == nullptr && s.may_go_on && anchor == routine_.statement_first) {
    s.count_first = first;
    s.count_last = anchor->prev;
  }
  return true;
}

bool SqlParser::CountCheckedStatementRows(Token* anchor) {
  RoutineState::CheckedStatement& s = routine_.checked_statement;
  if (s.close == nullptr || !WrittenRightBefore(s.close, anchor, true)) return false;
  routine_.rowcount_needed = 1;
  if (s.counted) return true;
  s.counted = true;
  // A SELECT assignment's loop counts its rows itself: ROW_COUNT after FOR is 0.
  if (!CountAssignmentLoopRows(s.count_read))
    Token::ChangeRaw(s.count_read, s.line + "GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;");
  Token::ChangeRaw(s.count_reset, " v_sqlrowcount := 0;");
  return true;
}

bool SqlParser::CountRecordedRows(Token* anchor) {
  if (anchor == nullptr || routine_.rowcount_lines.empty()) return false;
  Token* b = anchor->prev;
  while (b != nullptr && (b->IsRemoved() || Token::IsBlank(b) || b->type == TOKEN_COMMENT || WrittenText(b).empty()))
    b = b->prev;
  for (RoutineState::RowCountLines& r : routine_.rowcount_lines) {
    if (r.end != b) continue;
    if (r.written) return true;  // the condition reads it again
    r.written = true;
    routine_.rowcount_needed = 1;
    if (r.unmatched) routine_.unmatched_rowcount_needed = 1;
    // Written once the body is read, each right after its statement: ahead
    // of the lines that follow it, which were recorded before.
    for (const RoutineState::StatementFollower& line : r.lines) routine_.statement_followers.push_back(line);
    return true;
  }
  return false;
}

bool SqlParser::ParseFunctionActivityCount(Token* name) {
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "SQL%ROWCOUNT", nullptr);
  return true;
}

bool SqlParser::ParseFunctionCurrent(Token* name) {
  Token* word = GetNextToken();
  if (word == nullptr) return false;
  bool pg_group = IsTarget(SQL_POSTGRESQL, SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_GREENPLUM);
  // CURRENT becomes `text` and the word after it goes.
  auto replace = [&](const char* text) {
    Token::Change(name, text, nullptr);
    RemoveFollowing(name, word);
  };
  if (Is(word, "DATE")) {
    if (pg_group) replace("CURRENT_DATE");
    else if (IsTarget(SQL_SQLSERVER)) replace("CONVERT(DATE, GETDATE())");
    else if (IsTarget(SQL_ORACLE)) replace("TRUNC(SYSDATE)");
  } else if (Is(word, "SCHEMA")) {
    if (IsTarget(SQL_ORACLE)) replace("CURRENT_SCHEMA");
  } else if (Is(word, "SERVER")) {
    if (IsTarget(SQL_ORACLE)) replace("SYS_CONTEXT('USERENV', 'DB_NAME')");
  } else if (Is(word, "SQLID")) {
    if (IsTarget(SQL_ORACLE)) replace("CURRENT_SQLID");
  } else if (Is(word, "TIMESTAMP")) {
    const char* text = pg_group ? "CURRENT_TIMESTAMP"
                       : IsTarget(SQL_SQLSERVER) ? "GETDATE()"
                       : IsTarget(SQL_ORACLE)    ? "SYSTIMESTAMP"
                                                 : nullptr;
    if (text != nullptr) {
      Token::Change(word, text, nullptr);
      RemoveExactly(name, word->prev);
    }
    MarkDateTime(name);
  } else if (Is(word, "TIME")) {
    if (IsTarget(SQL_SQLSERVER)) replace("CONVERT(TIME, GETDATE())");
    else if (IsTarget(SQL_ORACLE)) replace("CURRENT_TIMESTAMP");
  } else if (Is(word, "USER")) {
    if (IsTarget(SQL_SQLSERVER)) replace("SYSTEM_USER");
    else if (IsTarget(SQL_ORACLE)) RemoveExactly(name, word->prev);
  } else if (Is(word, "YEAR")) {
    if (GetNextWordToken("TO") == nullptr) return false;
    Token* last = GetNextToken();
    if (last == nullptr) return false;
    if (IsTarget(SQL_ORACLE) && Is(last, "SECOND")) {
      Token::Change(name, "SYSDATE", nullptr);
      RemoveFollowing(name, last);
    }
  } else {
    PushBack(word);
    if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "GETDATE()", nullptr);
    else if (IsTarget(SQL_ORACLE)) Token::Change(name, "SYSTIMESTAMP", nullptr);
    return false;
  }
  return true;
}

bool SqlParser::ParseFunctionCurrentDateWithoutParameters(Token* name) {
  if (IsSource(SQL_SQLSERVER_SIBLING, SQL_DIALECT_16)) {
    OptionalParentheses parentheses;
    parentheses.Read(*this);
    if (!IsTarget(SQL_SQLSERVER_SIBLING)) parentheses.Remove();
  }
  if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) Token::Change(name, "TRUNC(SYSDATE)", nullptr);
  else if (IsTarget(SQL_SQLSERVER) && !IsSource(SQL_ORACLE)) Token::Change(name, "CONVERT(DATE, GETDATE())", nullptr);
  else if (IsMySqlTarget() && IsSource(SQL_ORACLE)) Token::Change(name, "NOW()", nullptr);
  return true;
}

bool SqlParser::ParseFunctionCurrentSchema(Token*) { return true; }

bool SqlParser::ParseFunctionCurrentSqlid(Token* name) {
  if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "CURRENT_SCHEMA", nullptr);
  return true;
}

bool SqlParser::ParseFunctionCurrentTimestampWithoutParameters(Token* name) {
  if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) Token::Change(name, "SYSTIMESTAMP", nullptr);
  else if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "GETDATE()", nullptr);
  else if (IsMySqlTarget() && IsSource(SQL_ORACLE)) Token::Change(name, "NOW()", nullptr);
  else if (std::string clock = StatementClock(); !clock.empty()) Token::ChangeRaw(name, clock);
  MarkDateTime(name);
  return true;
}

bool SqlParser::ParseFunctionCurrentTime(Token* name) {
  if (IsSource(SQL_ORACLE)) return false;
  if (IsSource(SQL_SQLSERVER_SIBLING)) {
    OptionalParentheses parentheses;
    parentheses.Read(*this);
    if (!IsTarget(SQL_SQLSERVER_SIBLING)) parentheses.Remove();
  }
  if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "GETDATE()", nullptr);
  else if (IsTarget(SQL_ORACLE)) Token::Change(name, "CURRENT_TIMESTAMP", nullptr);
  return true;
}

bool SqlParser::ParseFunctionCurrentUser(Token* name) {
  if (IsTarget(SQL_SQLSERVER) && !IsSource(SQL_SQLSERVER)) Token::Change(name, "SYSTEM_USER", nullptr);
  else if (IsTarget(SQL_ORACLE)) Token::Change(name, "USER", nullptr);
  return true;
}

bool SqlParser::ParseFunctionDateWithoutParameters(Token* name) {
  if (!IsSource(SQL_TERADATA)) return false;  // a column or variable named DATE
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "SYSDATE", nullptr);
  MarkDateTime(name, SUBCLASS_DATE);
  return true;
}

// @@IDENTITY: the session's last identity value, a trigger's included. T-SQL
// reads it once as a statement starts: inside an INSERT, UPDATE, DELETE or
// MERGE of a routine it is v_session_identity, set on a line before the
// statement, as the statement's own new rows would move session_identity().
bool SqlParser::ParseFunctionGlobalIdentity(Token* name) {
  if (IsMySqlTarget()) {
    Token::Change(name, "LAST_INSERT_ID()", nullptr);
  } else if (IsTarget(SQL_POSTGRESQL) && IsSqlServerSource()) {
    Token* first = routine_.statement_first;
    if (routine_.object_type != ROUTINE_NONE && first != nullptr &&
        function_args::IsAnyWord(first, {"INSERT", "UPDATE", "DELETE", "MERGE"})) {
      Token::ChangeRaw(name, "v_session_identity");
      if (!learning_ && (routine_.identity_statements.empty() || routine_.identity_statements.back() != first))
        routine_.identity_statements.push_back(first);
    } else {
      Token::ChangeRaw(name, "session_identity()");
    }
  }
  ++routine_.moment_reads;
  return true;
}

bool SqlParser::ParseFunctionInterval(Token* name) {
  // T-SQL has no interval literals: there INTERVAL is a column or alias.
  if (IsSqlServerSource()) return false;
  Token* value = GetNextToken();
  if (value == nullptr) return false;
  Token* unit = GetNextToken();
  if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) {
    if (Token::IsNumber(value)) {
      PrependRaw(value, "'");
      AppendRaw(value, "'");
    } else {
      // INTERVAL v DAY: NUMTODSINTERVAL(v,'DAY')
      Prepend(value, "NUMTODSINTERVAL(", name);
      AppendRaw(value, ",");
      PrependRaw(unit, "'");
      AppendRaw(unit, "')");
      Token::Remove(name, false);
    }
  }
  return true;
}

bool SqlParser::ParseFunctionLocaltimestamp(Token* name) {
  if (GetNextCharToken('(') != nullptr) {
    Token* argument = GetNextToken();
    if (argument == nullptr) return false;
    if (!ParseExpression(argument, EXPR_NORMAL)) PushBack(argument);
    GetNextCharToken(')');
    if (IsMySqlTarget()) Token::Remove(argument, false);
  }
  (void)name;
  return true;
}

bool SqlParser::ParseFunctionNextValueFor(Token* name) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* value = GetNextWordToken("VALUE");
  if (value == nullptr) return false;
  Token* for_word = GetNextWordToken("FOR");
  Token* sequence = for_word != nullptr ? GetNextToken() : nullptr;
  if (sequence == nullptr || (sequence->type != TOKEN_WORD && sequence->type != TOKEN_IDENT)) {
    // Not this form: what was read goes back, the name stays a word.
    if (sequence != nullptr) PushBack(sequence);
    return false;
  }
  ConvertObjectIdentifier(sequence, NAME_REFERENCE);
  std::string seq = OutputText(sequence);
  Token::ChangeRaw(name, "nextval('" + QuotesDoubled(seq) + "')");
  Token::RemoveRange(name->next, sequence);
  name->data_class = DATA_NUMBER;
  ++routine_.moment_reads;
  return true;
}

bool SqlParser::ParseFunctionNextval(Token* name) {
  Token* for_word = GetNextWordToken("FOR");
  if (for_word == nullptr) return false;
  Token* sequence = GetNextToken();
  if (sequence == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) {
    // NEXTVAL FOR seq: seq.NEXTVAL
    PrependCopy(name, sequence);
    PrependRaw(name, ".");
    Token::RemoveRange(for_word, sequence);
  }
  return true;
}

// @@ROWCOUNT: for PostgreSQL the row count read into v_sqlrowcount right
// before the statement whose condition, assigned value, query, RETURN, EXEC
// or PRINT reads it. Where no
// such statement is known (a WHILE condition, read on every pass) the name
// stays, which PostgreSQL rejects rather than read a stale count. Right
// after a SET of a variable it is 1, which PostgreSQL's assignment, setting
// no count, would not give.
bool SqlParser::ParseFunctionGlobalRowcount(Token* name) {
  if (IsTarget(SQL_POSTGRESQL)) {
    if (IsSqlServerSource() && WrittenRightBefore(routine_.set_variable_end, _rowcount_anchor, false))
      Token::ChangeRaw(name, "1");
    else if (ReadRowCountBefore(_rowcount_anchor)) Token::ChangeRaw(name, "v_sqlrowcount");
    else ConvertTriggerRowCount(name, _rowcount_anchor);
  } else if (IsMySqlTarget()) {
    Token::Change(name, "FOUND_ROWS()", nullptr);
  }
  return true;
}

bool SqlParser::ParseFunctionSqlcode(Token* name) {
  if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
    PrependRaw(name, "0");
    CommentOut(name, name);
  }
  return true;
}

bool SqlParser::ParseFunctionSqlstate(Token* name) {
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "SQLCODE", nullptr);
  return true;
}

// SQL%ROWCOUNT, SQL%NOTFOUND and SQL%FOUND.
bool SqlParser::ParseFunctionSqlAttribute(Token* name) {
  Token* percent = GetNextCharToken('%');
  if (percent == nullptr) return false;
  if (Token* rowcount = GetNextWordToken("ROWCOUNT")) {
    if (IsTarget(SQL_POSTGRESQL)) {
      ReadRowCountBefore(_rowcount_anchor);
      Token::ChangeRaw(percent, "v_sqlrowcount");
      Token::Remove(name, true);
      Token::Remove(rowcount, true);
      routine_.rowcount_needed = 1;
    } else if (IsTarget(SQL_SQLSERVER)) {
      Token::ChangeRaw(percent, "@@");
      Token::Remove(name, true);
    } else if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
      Token::Change(name, "ROW_COUNT", nullptr);
      Token::RemoveRange(percent, rowcount);
    }
  } else if (Token* notfound = GetNextWordToken("NOTFOUND")) {
    if (IsTarget(SQL_POSTGRESQL)) {
      Token::Change(notfound, "NOT FOUND", nullptr);
      Token::Remove(name, true);
      Token::Remove(percent, true);
    }
  } else if (GetNextWordToken("FOUND") != nullptr) {
    if (IsTarget(SQL_POSTGRESQL)) {
      Token::Remove(name, true);
      Token::Remove(percent, true);
    }
  } else {
    // sql % n: a column named SQL and the modulo operator.
    PushBack(percent);
    return false;
  }
  return true;
}

bool SqlParser::ParseFunctionSysdate(Token* name) {
  OptionalParentheses parentheses;
  parentheses.Read(*this);
  if (IsTarget(SQL_POSTGRESQL, SQL_DB2, SQL_GREENPLUM)) {
    Token::Change(name, "CURRENT_TIMESTAMP", nullptr);
    parentheses.Remove();
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, parentheses.open != nullptr ? "GETDATE" : "GETDATE()", nullptr);
  } else if (IsTarget(SQL_ORACLE)) {
    parentheses.Remove();
  } else if (IsMySqlTarget() && parentheses.open == nullptr) {
    Append(name, "()", name);
  }
  MarkDateTime(name);
  return true;
}

bool SqlParser::ParseFunctionSystemUser(Token* name) {
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "SYS_CONTEXT('USERENV','OS_USER')", nullptr);
  // T-SQL's SYSTEM_USER is the login: PostgreSQL 15 has no SYSTEM_USER.
  else if (IsTarget(SQL_POSTGRESQL) && IsSqlServerSource()) Token::Change(name, "SESSION_USER", nullptr);
  return true;
}

bool SqlParser::ParseFunctionSystimestamp(Token* name) {
  if (IsTarget(SQL_POSTGRESQL, SQL_DB2, SQL_MYSQL, SQL_GREENPLUM)) Token::Change(name, "CURRENT_TIMESTAMP", nullptr);
  else if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "GETDATE()", nullptr);
  name->data_class = DATA_DATETIME;
  return true;
}

bool SqlParser::ParseFunctionTimeWithoutParameters(Token* name) {
  if (!IsSource(SQL_TERADATA)) return false;  // a column or variable named TIME
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "SYSTIMESTAMP", nullptr);
  MarkDateTime(name, kSubclassTime);
  return true;
}

bool SqlParser::ParseFunctionTodayWithoutParameters(Token* name) {
  if (!IsSource(SQL_INFORMIX)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "TRUNC(SYSDATE)", nullptr);
  name->data_class = DATA_DATETIME;
  return true;
}

bool SqlParser::ParseFunctionUser(Token* name) {
  if (IsPostgreSqlOrGreenplumTarget()) Token::Change(name, "CURRENT_USER", nullptr);
  else if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "SYSTEM_USER", nullptr);
  else if (IsMySqlTarget()) AppendRaw(name, "()");
  name->may_be_null = 0;
  return true;
}

bool SqlParser::ParseFunctionUtf8(Token*) {
  GetNextToken();  // the literal it introduces
  return true;
}
