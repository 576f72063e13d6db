// Control flow: IF, WHILE, LOOP, REPEAT, LEAVE, BREAK, CONTINUE and RETURN.
// For PostgreSQL a T-SQL IF with BEGIN ... END blocks or single statements
// becomes IF ... THEN ... [ELSIF ...] [ELSE ...] END IF; and
// WHILE ... BEGIN ... END becomes WHILE ... LOOP ... END LOOP;.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;

namespace {

// The text inside a one-token string literal ('..' or N'..'); "" for others.
std::string TempNameLiteral(const Token* t) {
  if (t == nullptr || t->type != TOKEN_STRING || t->source == nullptr) return "";
  std::string_view s(t->source, t->source_len);
  if (!s.empty() && (s[0] == 'N' || s[0] == 'n')) s.remove_prefix(1);
  if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return "";
  return std::string(s.substr(1, s.size() - 2));
}

// The word after BEGIN that makes it a transaction statement. T-SQL has
// BEGIN DISTRIBUTED TRAN, and allows a ";" after the BEGIN of a block, so
// BEGIN; opens one there.
bool IsTransactionWord(const SqlParser& p, const Token* t) {
  return Is(t, "WORK") || Is(t, "TRANSACTION") || Is(t, "TRAN") ||
         (p.IsSqlServerSource() ? Is(t, "DISTRIBUTED") : Token::IsChar(t, ';'));
}

// The ";" that may follow a BEGIN that opens a block: an empty statement,
// which only SQL Server keeps.
void DropBlockSemicolon(SqlParser& p) {
  Token* semi = p.GetNextCharToken(';');
  if (!p.IsSqlServerTarget()) RemoveEmptyStatement(semi);
}

// One branch of a T-SQL IF: a BEGIN ... END block (begin and end set) or a
// single statement (begin null); last is the branch's last token.
struct IfBranch {
  Token* begin = nullptr;
  Token* end = nullptr;
  Token* last = nullptr;
};

// Reads the branch that starts with `t`, already read; its result-returning
// queries count into `result_set_count`.
void ReadIfBranch(SqlParser& p, Token* t, RoutineKind routine_kind, int* result_set_count, IfBranch& branch) {
  if (Is(t, "BEGIN")) {
    Token* next = p.GetNextToken();
    if (next != nullptr && Is(next, "TRY") && p.IsSqlServerSource() && p.IsTarget(SQL_POSTGRESQL)) {
      // BEGIN TRY ... END CATCH is one statement, with its ";".
      p.ParseTryCatch(t, next, routine_kind, result_set_count);
      p.GetNextCharToken(';');
      branch.last = p.GetLastToken();
      return;
    }
    p.PushBack(next);
    if (!IsTransactionWord(p, next)) {
      branch.begin = t;
      DropBlockSemicolon(p);
      p.ParseBlock(BLOCK_IF_BRANCH, true, routine_kind, result_set_count);
      branch.end = p.GetNextWordToken("END");
      branch.last = branch.end != nullptr ? branch.end : p.GetLastToken();
      return;
    }
  }
  p.Parse(t, routine_kind, result_set_count);
  branch.last = p.GetLastToken();
}

// "END IF;", or "END IF" when the text has its own ";" right after END.
void ChangeToEndIf(SqlParser& p, Token* end) {
  if (end == nullptr) return;
  Token* semi = p.GetNextCharToken(';');
  p.PushBack(semi);
  if (semi != nullptr) Token::Change(end, "END IF", nullptr);
  else Token::Change(end, "END IF;", nullptr);
}

// While the branches of an IF or the body of a WHILE whose condition tests
// the transaction count are read: a ROLLBACK there runs only when the count
// allows it.
struct CountGuard {
  RoutineState& routine;
  bool on;
  CountGuard(RoutineState& r, bool test) : routine(r), on(test) {
    if (on) ++routine.count_guards;
  }
  ~CountGuard() {
    if (on && routine.count_guards > 0) --routine.count_guards;
  }
  CountGuard(const CountGuard&) = delete;
  CountGuard& operator=(const CountGuard&) = delete;
};

// Whether the condition after IF `first`, up to `last`, is
// [(] @@TRANCOUNT = 0 [)] as written, or the same test of a variable that
// holds the count the procedure started with.
bool TestsCountIsZero(const SqlParser& p, const Token* first, const Token* last) {
  static constexpr const char* kWords[] = {"@@TRANCOUNT", "=", "0"};
  size_t matched = 0;
  int open = 0;
  for (const Token* t = Token::NextPastBlank(first); t != nullptr; t = Token::NextPastBlank(t)) {
    if (!Token::IsBlank(t) && t->type != TOKEN_COMMENT && (t->flags & TOKEN_INSERTED) == 0) {
      const std::string text = t->source != nullptr ? SourceText(t) : std::string(1, t->chr);
      if (text == "(" && matched == 0) ++open;
      else if (text == ")" && matched == 3 && open > 0) --open;
      else if (matched == 0 && p.IsCountVariable(t)) ++matched;
      else if (matched < 3 && text.size() == std::strlen(kWords[matched]) &&
               EqualsNoCase(text.c_str(), kWords[matched], text.size()))
        ++matched;
      else return false;
    }
    if (t == last) break;
  }
  return matched == 3 && open == 0;
}

// Whether the condition after `first`, up to `last`, reads a variable that
// holds the count the procedure started with.
bool ReadsCountVariable(const SqlParser& p, const Token* first, const Token* last) {
  for (const Token* t = Token::NextPastBlank(first); t != nullptr; t = Token::NextPastBlank(t)) {
    if ((t->flags & TOKEN_INSERTED) == 0 && p.IsCountVariable(t)) return true;
    if (t == last) break;
  }
  return false;
}

// Reads an optional label after END LOOP or END REPEAT: taken when ";"
// follows it, else left for the next reader.
void ReadEndLabel(SqlParser& p) {
  Token* label = p.GetNextToken();
  if (label == nullptr) return;
  if (Token::IsChar(label, ';') || !(label->type == TOKEN_WORD || label->type == TOKEN_IDENT)) {
    p.PushBack(label);
    return;
  }
  Token* semi = p.GetNextCharToken(';');
  if (semi != nullptr) p.PushBack(semi);
  else p.PushBack(label);
}

}  // namespace

bool SqlParser::ParseIfStatement(Token* first, RoutineKind routine_kind) {
  if (first == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseIfStatement(%.*s)", Len(first), Txt(first));
  if (_stats != nullptr) RecordStatement(false, first, nullptr, "IF statement");
  RoutineKind object_type = routine_.object_type;
  if (routine_.object_type == ROUTINE_NONE) routine_.object_type = ROUTINE_PROCEDURE;  // statements inside behave as in a routine
  routine_.if_token = first;
  // Set before the branches, so that statements inside do not take the place.
  if (routine_.first_statement == nullptr) routine_.first_statement = first;
  bool result = IsSqlServerSource() ? ParseSqlServerIf(first, routine_kind) : ParseIfThenEndIf(first, routine_kind);
  routine_.last_statement = first;
  routine_.if_token = nullptr;
  routine_.object_type = object_type;
  return result;
}

// PostgreSQL drops a table only if it exists in one statement: the IF goes.
bool SqlParser::ParseIfDropTempTable(Token* first) {
  if (!IsTarget(SQL_POSTGRESQL)) return false;
  Token* open = GetNextCharToken('(');
  Token* function = GetNextToken();
  auto decline = [this, open, function]() {
    PushBack(open != nullptr ? open : function);
    return false;
  };
  if (!Is(function, "OBJECT_ID") || GetNextCharToken('(') == nullptr) return decline();
  std::string table = TempTableName(TempNameLiteral(GetNextToken()));
  if (table.empty() || table.find('.') != std::string::npos) return decline();
  if (GetNextCharToken(',') != nullptr && GetNextToken() == nullptr) return decline();  // the type code
  if (GetNextCharToken(')') == nullptr || GetNextWordToken("IS") == nullptr || GetNextWordToken("NOT") == nullptr ||
      GetNextWordToken("NULL") == nullptr || (open != nullptr && GetNextCharToken(')') == nullptr))
    return decline();
  Token* begin = GetNextWordToken("BEGIN");
  Token* drop = GetNextWordToken("DROP");
  Token* table_word = drop != nullptr ? GetNextWordToken("TABLE") : nullptr;
  Token* name = table_word != nullptr ? GetNextToken() : nullptr;
  if (name == nullptr || name->source == nullptr || TempTableName(SourceText(name)) != table) return decline();
  Token* end = GetNextCharToken(';');
  Token* end_word = begin != nullptr ? GetNextWordToken("END") : nullptr;
  if ((begin != nullptr && end_word == nullptr) || GetNextWordToken("ELSE") != nullptr) return decline();
  tk_logger::log(tk_log_detail, "SqlParser::ParseIfDropTempTable(%.*s)", Len(name), Txt(name));
  // DROP takes the place of IF, its indentation included; an END goes too.
  for (Token* t = first; t != drop; t = t->next) t->flags |= TOKEN_REMOVED;
  if (end_word != nullptr)
    for (Token* t = (end != nullptr ? end : name)->next; t != end_word->next; t = t->next) t->flags |= TOKEN_REMOVED;
  Append(table_word, " IF EXISTS", table_word);
  ConvertIdentifier(name, IDENT_OBJECT);
  if (routine_.object_type != ROUTINE_NONE && IsReadByResultSet(table)) {
    // A result-set cursor still reads the table: it is set aside for the
    // caller to fetch from (ParseDropTable).
    std::string call = TempTableDropCall(table);
    call.pop_back();
    Token::ChangeRaw(drop, call);
    Token::RemoveRange(drop->next, name);
    if (end == nullptr) AppendRaw(name, ";");
    return true;
  }
  if (end == nullptr && end_word != nullptr) AppendRaw(name, ";");
  else if (end == nullptr) SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseSqlServerIf(Token* first, RoutineKind routine_kind) {
  bool after_else = Is(GetPrevToken(first), "ELSE");
  if (!after_else && (ParseIfDropTempTable(first) || ParseIfRollbackInCatch(first))) return true;
  // An ELSE IF merged into ELSIF (or ELSEIF) continues its chain and closes it.
  bool merged = after_else && first->IsRemoved();
  bool closes = !after_else || merged;
  // The END IF of a chain lines up with the chain's first IF.
  Token* model = merged && _elsif_model != nullptr ? _elsif_model : first;

  // The row count is read before this IF; an ELSIF condition, evaluated
  // after the chain's earlier ones, has no place to read it.
  Token* rowcount_anchor = _rowcount_anchor;
  _rowcount_anchor = merged ? nullptr : first;
  const int32_t count_tests = routine_.count_tests;
  ParseBooleanExpression(COND_IF, first, nullptr, nullptr, nullptr, nullptr);
  _rowcount_anchor = rowcount_anchor;
  Token* condition_last = GetLastToken();
  // The variable stands for the count as @@TRANCOUNT would.
  if (ReadsCountVariable(*this, first, condition_last)) ++routine_.count_tests;
  CountGuard guard(routine_, routine_.count_tests != count_tests);
  if (_language == LANGUAGE_JAVA) {
    Token::ChangeRaw(first, "if");
    if (!Token::IsChar(condition_last, ')')) {
      AppendRaw(first, " (");
      AppendRaw(condition_last, ")");
    }
  }

  Token* t = GetNextToken();
  if (t == nullptr) return false;
  // The SELECT assignment's loop a branch ends with, for a @@ROWCOUNT after
  // the IF; a branch of one statement ends with the loop it wrote.
  std::vector<std::pair<Token*, Token*>> branch_loops;
  bool branches_loop = true;
  auto note_loop = [&](const IfBranch& branch, Token* loop_end_before) {
    Token* end = routine_.assignment_loop_end;
    const bool ends = end != loop_end_before && routine_.assignment_loop_for != nullptr &&
                      (branch.end == nullptr || WrittenRightBefore(end, branch.end, false));
    if (ends) branch_loops.emplace_back(routine_.assignment_loop_for, routine_.assignment_loop_body);
    branches_loop = branches_loop && ends;
  };
  // One of the branches runs: their result sets take the same cursors.
  int cursors_before = routine_.cursor_count;
  // Each branch starts from what was sent before the IF; after it, the paths
  // of both go on, or of the THEN branch and of none.
  RoutineState::ResultSetsSent sent_before = routine_.sent;
  IfBranch then_branch;
  Token* count_zero_if = routine_.count_zero_if;
  routine_.count_zero_if = guard.on && TestsCountIsZero(*this, first, condition_last) ? first : nullptr;
  Token* loop_end_before = routine_.assignment_loop_end;
  ReadIfBranch(*this, t, routine_kind, &frame_.result_set_count, then_branch);
  note_loop(then_branch, loop_end_before);
  routine_.count_zero_if = nullptr;
  int cursors_after = routine_.cursor_count;
  const RoutineState::ResultSetsSent sent_then = std::move(routine_.sent);
  routine_.sent = std::move(sent_before);

  // T-SQL takes a ";" after the END of a block before ELSE.
  Token* block_semi = then_branch.end != nullptr ? GetNextCharToken(';') : nullptr;
  Token* else_word = GetNextWordToken("ELSE");
  if (else_word == nullptr) PushBack(block_semi);
  else if (block_semi != nullptr && !IsSqlServerTarget()) Token::Remove(block_semi, false);
  IfBranch else_branch;
  bool else_merged = false;
  Token* chain_before = nullptr;  // the loops noted before a merged IF's
  if (else_word != nullptr) {
    Token* e = GetNextToken();
    if (e != nullptr) {
      if (Is(e, "IF") && _language != LANGUAGE_JAVA && IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_POSTGRESQL)) {
        Token::Change(else_word, IsTarget(SQL_POSTGRESQL) ? "ELSIF" : "ELSEIF",
                      nullptr);
        Token::Remove(e, true);
        else_merged = true;
      }
      Token* saved_model = _elsif_model;
      if (else_merged) _elsif_model = model;
      if (IsTarget(SQL_POSTGRESQL)) routine_.cursor_count = cursors_before;
      loop_end_before = routine_.assignment_loop_end;
      chain_before = routine_.branch_loops_if_last;
      ReadIfBranch(*this, e, routine_kind, &frame_.result_set_count, else_branch);
      note_loop(else_branch, loop_end_before);
      if (routine_.cursor_count < cursors_after) routine_.cursor_count = cursors_after;
      _elsif_model = saved_model;
    }
  }
  routine_.sent.Join(sent_then);

  routine_.count_zero_if = count_zero_if;
  // An ELSE IF chain counts when the merged IF after ELSE, itself ending
  // with an ELSE, noted every one of its branches' loops.
  const bool chain_loops = else_merged && !routine_.branch_loops.empty() &&
                           routine_.branch_loops_if_last != chain_before && !branch_loops.empty();
  if (branches_loop && else_word != nullptr && (!else_merged || chain_loops) && IsTarget(SQL_POSTGRESQL)) {
    if (else_merged) {
      branch_loops.resize(1);  // the THEN branch's; the chain's follow
      branch_loops.insert(branch_loops.end(), routine_.branch_loops.begin(), routine_.branch_loops.end());
    }
    routine_.branch_loops_if_last = GetLastToken();
    routine_.branch_loops = std::move(branch_loops);
    routine_.branch_loops_if = nullptr;
  } else if (branches_loop && else_word == nullptr && !after_else && IsTarget(SQL_POSTGRESQL)) {
    routine_.branch_loops_if_last = GetLastToken();
    routine_.branch_loops = std::move(branch_loops);
    routine_.branch_loops_if = first;
  } else if (else_merged) {
    // A branch of the chain ends otherwise: no loop counts.
    routine_.branch_loops.clear();
    routine_.branch_loops_if_last = nullptr;
  }
  if (IsSqlServerTarget()) return true;
  if (then_branch.begin != nullptr) {
    Token::Change(then_branch.begin, "THEN", nullptr);
    if (else_word != nullptr || !closes) Token::Remove(then_branch.end, true);
    else ChangeToEndIf(*this, then_branch.end);
  } else {
    // IF(@a = 1)DROP ...: the statement written right after the ")" keeps a blank.
    const Token* after = condition_last->next;
    bool glued = after != nullptr && after->type != TOKEN_CHAR && after->type != TOKEN_COMMENT;
    Append(condition_last, glued ? " THEN " : " THEN", first);
  }
  if (else_word == nullptr) {
    if (closes && then_branch.begin == nullptr) Append(then_branch.last, "\nEND IF;", model);
    return true;
  }
  if (else_merged) return true;  // the merged IF closes the chain
  if (else_branch.begin != nullptr) {
    Token::Remove(else_branch.begin, true);
    ChangeToEndIf(*this, else_branch.end);
  } else if (closes && else_branch.last != nullptr) {
    Append(else_branch.last, "\nEND IF;", model);
  }
  return true;
}

// IF ... THEN ... [ELSEIF | ELSIF ...] [ELSE ...] END IF of the other sources.
bool SqlParser::ParseIfThenEndIf(Token* first, RoutineKind routine_kind) {
  Token* rowcount_anchor = _rowcount_anchor;
  _rowcount_anchor = first;
  ParseBooleanExpression(COND_IF, first, nullptr, nullptr, nullptr, nullptr);
  _rowcount_anchor = rowcount_anchor;
  Token* condition_last = GetLastToken();
  if (_language == LANGUAGE_JAVA) {
    Token::ChangeRaw(first, "if");
    if (!Token::IsChar(condition_last, ')')) {
      AppendRaw(first, " (");
      AppendRaw(condition_last, ")");
    }
  }
  Token* then_word = GetNextWordToken("THEN");
  if (then_word == nullptr) return false;
  bool opened = false;  // the translator opened the branch with BEGIN
  for (;;) {
    opened = false;
    if (_language == LANGUAGE_JAVA) {
      Token::ChangeRaw(then_word, "{");
    } else if (IsTarget(SQL_SQLSERVER)) {
      if (PeekNextWordToken("BEGIN") != nullptr) {
        Token::Remove(then_word, true);
      } else {
        Token::Change(then_word, "BEGIN", nullptr);
        opened = true;
      }
    }
    ParseBlock(BLOCK_IF_BRANCH, true, routine_kind, &frame_.result_set_count);
    Token* word = GetNextToken();
    if (Is(word, "ELSEIF") || Is(word, "ELSIF")) {
      ParseBooleanExpression(COND_IF, word, nullptr, nullptr, nullptr, nullptr);
      if (_language == LANGUAGE_JAVA) Token::ChangeRaw(word, "} else if");
      else if (IsTarget(SQL_ORACLE) && Is(word, "ELSEIF")) Token::Change(word, "ELSIF", nullptr);
      else if (IsTarget(SQL_DB2, SQL_MYSQL) && Is(word, "ELSIF")) Token::Change(word, "ELSEIF", nullptr);
      else if (IsTarget(SQL_SQLSERVER)) {
        Token::Change(word, "ELSE IF", nullptr);
        if (opened) Prepend(word, "END\n", word);
      }
      then_word = GetNextWordToken("THEN");
      if (then_word == nullptr) return false;
      continue;
    }
    if (Is(word, "ELSE")) {
      if (_language == LANGUAGE_JAVA) {
        Token::ChangeRaw(word, "} else {");
      } else if (IsTarget(SQL_SQLSERVER) && opened) {
        Prepend(word, "END\n", word);
        Append(word, " BEGIN", word);
      }
      ParseBlock(BLOCK_IF_BRANCH, true, routine_kind, &frame_.result_set_count);
      word = GetNextToken();
    }
    if (!(Is(word, "END") || Is(word, "ENDIF"))) {
      PushBack(word);
      return true;
    }
    Token* end = word;
    Token* if_word = Is(end, "END") ? GetNextWordToken("IF") : nullptr;
    Token* semi = GetNextCharToken(';');
    if (_language == LANGUAGE_JAVA) {
      if (if_word != nullptr) {
        Token::ChangeRaw(if_word, "}");
        Token::Remove(end, false);
      } else {
        Token::ChangeRaw(end, "}");
      }
      Token::Remove(semi, false);
    } else if (IsTarget(SQL_SQLSERVER)) {
      Token::Remove(if_word, true);
      if (Is(end, "ENDIF")) Token::Change(end, "END", nullptr);
      else if (!opened) Token::Remove(end, true);
      if (semi != nullptr) Token::Change(semi, " ", nullptr);
    } else if (semi == nullptr && IsOracleOrPostgreSqlTarget()) {
      AppendRaw(if_word != nullptr ? if_word : end, ";");
    }
    if (semi != nullptr && _language != LANGUAGE_JAVA && !IsTarget(SQL_SQLSERVER)) PushBack(semi);
    return true;
  }
}

bool SqlParser::ParseWhileStatement(Token* first, RoutineKind routine_kind) {
  if (first == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseWhileStatement(%.*s)", Len(first), Txt(first));
  if (_stats != nullptr) RecordStatement(false, first, nullptr, "WHILE loop statement");
  if (IsSource(SQL_DIALECT_16)) {
    if (Token* fetch = GetNextWordToken("FETCH")) return ParseWhileFetchLoop(first, fetch, routine_kind);
  }
  if (routine_.first_statement == nullptr) routine_.first_statement = first;
  const bool gathers = IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && routine_.object_type == ROUTINE_PROCEDURE;
  if (gathers) {
    routine_.while_loops.emplace_back();
    routine_.while_loops.back().loop = first;
    routine_.while_loops.back().sent_before = routine_.sent;
  }
  struct EndLoop {
    SqlParser& p;
    bool on;
    ~EndLoop() {
      if (on) p.EndWhileResultSets();
    }
  } end_loop{*this, gathers};
  const int32_t count_tests = routine_.count_tests;
  ParseBooleanExpression(COND_WHILE, first, nullptr, nullptr, nullptr, nullptr);
  CountGuard guard(routine_, routine_.count_tests != count_tests);
  Token* loop = GetNextWordToken("LOOP");
  Token* do_word = loop == nullptr ? GetNextWordToken("DO") : nullptr;
  Token* begin = loop == nullptr && do_word == nullptr ? GetNextWordToken("BEGIN") : nullptr;
  if (begin != nullptr) {
    Token* next = GetNextToken();
    PushBack(next);
    if (IsTransactionWord(*this, next)) {  // BEGIN TRAN is the loop's one statement
      PushBack(begin);
      begin = nullptr;
    } else if (IsSqlServerSource()) {
      DropBlockSemicolon(*this);
    }
  }
  if (IsTarget(SQL_SQLSERVER)) {
    if (loop != nullptr) Token::Change(loop, "BEGIN", nullptr);
    if (do_word != nullptr) Token::Change(do_word, "BEGIN", nullptr);
  } else if (IsOracleOrPostgreSqlTarget() && loop == nullptr) {
    if (do_word != nullptr) Token::Change(do_word, "LOOP", nullptr);
    else if (begin != nullptr) Token::Change(begin, "LOOP", nullptr);
    else Append(GetLastToken(), " LOOP", first);
  } else if (IsTarget(SQL_DB2, SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_TERADATA)) {
    if (loop != nullptr) Token::Change(loop, "DO", nullptr);
    if (begin != nullptr) Token::Change(begin, "DO", nullptr);
  }

  if (loop == nullptr && do_word == nullptr && begin == nullptr && IsSqlServerSource()) {
    // A T-SQL loop of one statement: the loop ends after that statement.
    ParseBlock(BLOCK_WHILE_BODY, false, routine_kind, &frame_.result_set_count);
    Token* last = GetLastToken();
    if (IsOracleOrPostgreSqlTarget()) Append(last, "\nEND LOOP;", first);
    else if (IsTarget(SQL_DB2, SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_TERADATA)) Append(last, "\nEND WHILE;", first);
    return true;
  }
  ParseBlock(BLOCK_WHILE_BODY, true, routine_kind, &frame_.result_set_count);
  ParseWhileEnd();
  return true;
}

bool SqlParser::ParseWhileEnd() {
  Token* end = GetNextWordToken("END");
  if (end == nullptr) return false;
  Token* loop = GetNextWordToken("LOOP");
  Token* while_word = loop == nullptr && !IsSqlServerSource() ? GetNextWordToken("WHILE") : nullptr;
  if (IsTarget(SQL_SQLSERVER)) {
    if (Token* word = loop != nullptr ? loop : while_word) Token::RemoveRange(end->next, word);
  } else if (IsOracleOrPostgreSqlTarget()) {
    if (while_word != nullptr) Token::Change(while_word, "LOOP", nullptr);
    else if (loop == nullptr && !IsSource(SQL_ORACLE, SQL_DB2, SQL_INFORMIX, SQL_TERADATA, SQL_MYSQL))
      Append(end, " LOOP", end);
  } else if (IsTarget(SQL_DB2, SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_TERADATA)) {
    if (loop != nullptr) Token::Change(loop, "WHILE", nullptr);
    else if (while_word == nullptr && !IsSource(SQL_ORACLE, SQL_DB2, SQL_INFORMIX, SQL_TERADATA, SQL_MYSQL, SQL_MYSQL_SIBLING))
      Append(end, " WHILE", end);
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseLoopStatement(Token* first, RoutineKind routine_kind) {
  if (first == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseLoopStatement(%.*s)", Len(first), Txt(first));
  if (_language == LANGUAGE_JAVA) Token::ChangeRaw(first, "while (true) {");
  else if (IsTarget(SQL_SQLSERVER)) Token::Change(first, "WHILE 1=1 BEGIN", nullptr);
  routine_.loop_stack.Add(first);
  ParseBlock(BLOCK_LOOP_BODY, true, routine_kind, &frame_.result_set_count);
  PopLast(routine_.loop_stack);
  Token* end = GetNextWordToken("END");
  if (end == nullptr) return false;
  Token* loop = GetNextWordToken("LOOP");
  ReadEndLabel(*this);
  if (_language == LANGUAGE_JAVA) {
    Token::ChangeRaw(end, "}");
    Token* last = GetLastToken();
    if (Token* semi = GetNextCharToken(';')) last = semi;
    if (loop != nullptr) Token::RemoveRange(loop, last);
  } else if (IsTarget(SQL_SQLSERVER) && loop != nullptr) {
    Token::RemoveRange(end->next, loop);
  }
  return true;
}

bool SqlParser::ParseRepeatStatement(Token* first, RoutineKind routine_kind) {
  if (first == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseRepeatStatement(%.*s)", Len(first), Txt(first));
  ParseBlock(BLOCK_REPEAT_BODY, true, routine_kind, &frame_.result_set_count);
  Token* until = GetNextWordToken("UNTIL");
  if (until == nullptr) return false;
  ParseBooleanExpression(COND_UNTIL, until, nullptr, nullptr, nullptr, nullptr);
  Token* condition_last = GetLastToken();
  Token* end = GetNextWordToken("END");
  Token* repeat = end != nullptr ? GetNextWordToken("REPEAT") : nullptr;
  if (end != nullptr) ReadEndLabel(*this);
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(first, "LOOP", nullptr);
    Token::Change(until, "EXIT WHEN", nullptr);
    AppendRaw(condition_last, ";");
    if (repeat != nullptr) Token::Change(repeat, "LOOP", nullptr);
  }
  return true;
}

bool SqlParser::ParseLeaveStatement(Token* first) {
  if (first == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseLeaveStatement(%.*s)", Len(first), Txt(first));
  Token* label = GetNextToken();
  if (label != nullptr && (Token::IsChar(label, ';') || !(label->type == TOKEN_WORD || label->type == TOKEN_IDENT))) {
    PushBack(label);
    label = nullptr;
  }
  if (IsTarget(SQL_ORACLE)) {
    if (label != nullptr && routine_.last_label != nullptr && IsSameName(label, routine_.last_label)) {
      Token::Change(first, "RETURN", nullptr);
      Token::Remove(label, true);
    } else {
      Token::Change(first, "EXIT", nullptr);
    }
  } else if (IsTarget(SQL_SQLSERVER) && label == nullptr) {
    Token::Change(first, "BREAK", nullptr);
  }
  return true;
}

// T-SQL's BREAK and CONTINUE leave a WHILE loop or start its next round;
// PL/pgSQL says EXIT and CONTINUE. Other sources have no such statements.
bool SqlParser::ParseBreakStatement(Token* first) {
  if (first == nullptr || !IsSqlServerSource()) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseBreakStatement(%.*s)", Len(first), Txt(first));
  LeaveLoopPath();
  if (IsOracleOrPostgreSqlTarget()) Token::Change(first, "EXIT", nullptr);
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseContinueStatement(Token* first) {
  if (first == nullptr || !IsSqlServerSource()) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseContinueStatement(%.*s)", Len(first), Txt(first));
  LeaveLoopPath();
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseReturnStatement(Token* first) {
  if (first == nullptr) {
    tk_logger::log(tk_log_trace, "SqlParser::ParseReturnStatement(%s)", "<null>");
    return false;
  }
  tk_logger::log(tk_log_trace, "SqlParser::ParseReturnStatement(%.*s)", Len(first), Txt(first));
  if (_stats != nullptr)
    RecordStatement(false, first, nullptr, "Return from procedure or function",
                    IsSource(SQL_ORACLE) && IsTarget(SQL_MYSQL_SIBLING_2) ? 2 : 0);
  ++routine_.return_count;
  if (!routine_.while_loops.empty()) routine_.while_loops.front().exits.push_back(first);
  NoteResultSetExit(first);
  LeaveResultSetPath();
  if (routine_.object_type != ROUTINE_FUNCTION) routine_.temp_table_exits.Add(first);
  routine_.routine_exits.Add(first);
  routine_.last_statement = first;
  if (routine_.first_statement == nullptr) routine_.first_statement = first;
  if (routine_.object_type == ROUTINE_PROCEDURE && IsMySqlTarget()) {
    Token::Change(first, "LEAVE", nullptr);
    AppendRaw(first, " sp_lbl");
  }
  Token* next = GetNextToken();
  PushBack(next);
  if (routine_.returns_table && routine_.object_type == ROUTINE_FUNCTION && IsTarget(SQL_POSTGRESQL)) {
    // An inline table function's RETURN [(] query [)] returns the query's rows.
    Token* open = GetNextCharToken('(');
    Token* query = GetNextToken();
    if (Is(query, "SELECT") || Is(query, "WITH")) {
      Append(first, " QUERY", first);
      if (Is(query, "SELECT")) ParseSelectStatement(query, ROUTINE_FUNCTION, SELECT_STATEMENT, nullptr);
      else ParseWithStatement(query, ROUTINE_FUNCTION, nullptr);
      RecordInlineTableColumns(query, GetLastToken());
      if (Token* close = open != nullptr ? GetNextCharToken(')') : nullptr) {
        // RETURN(query): a blank keeps RETURN QUERY apart from the query.
        if (Token::IsBlank(open->prev) || Token::IsBlank(open->next)) Token::Remove(open, false);
        else Token::ChangeRaw(open, " ");
        Token::Remove(close, false);
        // The query's own ";" is in front of the ")".
        if (Token* semi = GetNextCharToken(';')) Token::Remove(semi, false);
      }
      return true;
    }
    PushBack(open != nullptr ? open : query);
  }
  if (routine_.result_table != nullptr && routine_.object_type == ROUTINE_FUNCTION && IsTarget(SQL_POSTGRESQL) &&
      (next == nullptr || Token::IsChar(next, ';') || sqlwords::EndsStatementBefore(*this, next))) {
    // A multi-statement table function returns its result table's rows.
    Token* at = Append(first, " QUERY SELECT * FROM ", first);
    at = AppendRaw(at, TableVariableName(routine_.result_table));
    Append(at, "; RETURN", first);
  }
  if (routine_.object_type == ROUTINE_TRIGGER && frame_.trigger_return != TRIGGER_RETURNS_NOTHING && IsTarget(SQL_POSTGRESQL) &&
      (next == nullptr || Token::IsChar(next, ';') ||
       (IsSqlServerSource() && sqlwords::EndsStatementBefore(*this, next)))) {
    // A trigger function returns its row, or NULL after the event.
    AddTriggerExit(first);
    Append(first, frame_.trigger_return == TRIGGER_RETURNS_NULL ? " NULL" : " NEW", first);
  }
  if (Token::IsChar(next, ';')) {
    ReturnAfterRollback(first, first);
    return true;  // the dispatcher takes the ";"
  }
  if (next == nullptr || (IsSqlServerSource() && sqlwords::EndsStatementBefore(*this, next))) {
    // No value: END, GO or another statement follows.
    ReturnAfterRollback(first, first);
    tk_logger::log(tk_log_detail, "Right before SqlServerAddStmtDelimiter(1)");
    SqlServerAddStmtDelimiter(false);
    return true;
  }

  Token* value_first = nullptr;
  Token* value_last = nullptr;
  std::vector<std::pair<Token*, Token*>> values;  // each value and the "," after it
  for (;;) {
    Token* value = GetNextToken();
    if (value == nullptr) break;
    if (Token::IsChar(value, '-') && IsSqlServerSource()) {
      // A sign before "(" or a call is a token of its own: the value reads
      // on from the operand after it.
      Token* operand = GetNextToken();
      if (operand != nullptr && !ParseExpression(operand, EXPR_NORMAL)) PushBack(operand);
    } else {
      ParseExpression(value, EXPR_NORMAL);
    }
    if (value_first == nullptr) value_first = value;
    value_last = GetLastToken();
    routine_.result_values.Add(value);
    ++routine_.result_value_count;
    Token* comma = GetNextCharToken(',');
    values.emplace_back(value, comma);
    if (comma == nullptr) break;
  }
  // The value becomes the integer the function or the return status is; a
  // BIT function returns BOOLEAN: 0 and 1 are FALSE and TRUE, a number other
  // than 0 TRUE; another scalar function's value takes its RETURNS type.
  if (values.size() == 1 && value_first != nullptr) {
    const bool scalar_function = routine_.object_type == ROUTINE_FUNCTION && !routine_.returns_table;
    if ((scalar_function && frame_.returns_integer) || routine_.object_type == ROUTINE_PROCEDURE) {
      TruncateAssignedInteger(value_first, value_last);
    } else if (scalar_function && frame_.returns_bit) {
      if (!ConvertBitLiteral(value_first == value_last ? value_first : nullptr))
        ConvertNumberToBit(value_first, value_last, nullptr);
    } else if (scalar_function) {
      FitReturnedValue(value_first, value_last);
    }
  }
  bool resume = false;
  if (IsSource(SQL_INFORMIX)) {
    if (Token* with = GetNextWordToken("WITH")) {
      Token* resume_word = GetNextWordToken("RESUME");
      if (resume_word == nullptr) PushBack(with);
      else if (!IsTarget(SQL_INFORMIX)) Token::RemoveRange(with, resume_word);
      if (resume_word != nullptr) ++routine_.resume_count;
      resume = resume_word != nullptr;
    }
  }
  if (routine_.resume_count > 0 && value_first != nullptr && IsTarget(SQL_ORACLE, SQL_SQLSERVER)) {
    // Each RETURN of a routine WITH RESUME gives one row of its result.
    ConvertResumeReturn(first, value_first, value_last);
  } else if (routine_.object_type == ROUTINE_PROCEDURE && !resume && routine_.returning_types.size() > 1 &&
             !values.empty() && IsTarget(SQL_ORACLE)) {
    // The values go to the OUT parameters the RETURNING clause became.
    ConvertReturnToOutParams(values);
    Token::Remove(first, false);
  } else if (routine_.object_type == ROUTINE_PROCEDURE && value_first != nullptr) {
    if (IsTarget(SQL_POSTGRESQL) && IsSqlServerSource()) {
      // A PostgreSQL procedure returns no value: the return status goes to
      // the parameter the procedure gets for it.
      Token::ChangeRaw(first, Token::IsBlank(first->next) ? "return_status :=" : "return_status := ");
      // T-SQL returns 0 for a NULL status (with a warning); a number as
      // written is never NULL.
      Token* written_first = function_args::WithInsertedBefore(value_first);
      Token* written_last = WithInsertedAfter(value_last);
      std::string written = OutputRange(written_first, written_last);
      if (written.find_first_not_of("0123456789.+-() \t\r\n") != std::string::npos) {
        PrependRaw(written_first, "COALESCE(");
        AppendRaw(written_last, ", 0)");
      }
      ReturnAfterRollback(first, Append(value_last, "; RETURN", first));
      routine_.procedure_record.returns_status = true;
    } else if (IsTarget(SQL_POSTGRESQL)) {
      // A procedure returns no value in PostgreSQL: the return code is dropped.
      Token::RemoveRange(Token::IsBlank(first->next) ? first->next : value_first, value_last);
    } else if (IsTarget(SQL_ORACLE) && Token::IsNumber(value_first)) {
      CommentOutTight(value_first, value_last);
    }
  }
  tk_logger::log(tk_log_detail, "Right before SqlServerAddStmtDelimiter(2)");
  SqlServerAddStmtDelimiter(false);
  return true;
}

// Oracle: PIPE ROW(name_row(values)) of the pipelined function; SQL Server:
// an INSERT into the table the table-valued function returns.
void SqlParser::ConvertResumeReturn(Token* ret, Token* value_first, Token* value_last) {
  if (ret == nullptr || value_first == nullptr || value_last == nullptr || routine_.routine_name == nullptr) return;
  std::string name = OutputText(routine_.routine_name);
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(ret, "PIPE ROW", ret);
    PrependRaw(value_first, "(" + name + "_row(");
    AppendRaw(value_last, "))");
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(ret, "INSERT INTO", ret);
    PrependRaw(value_first, "@" + name + "_tab VALUES (");
    AppendRaw(value_last, ")");
  }
}

// After a T-SQL WHILE loop: the outermost one opens the cursors over the
// rows its passes gathered (none when it never ran a query), as does each
// RETURN inside it, and each table is dropped before the loop, so a call
// starts empty.
void SqlParser::EndWhileResultSets() {
  if (routine_.while_loops.empty()) return;
  RoutineState::WhileResultSets loop = std::move(routine_.while_loops.back());
  routine_.while_loops.pop_back();
  // The paths that ran no pass, or left the body at a BREAK or CONTINUE, go
  // on after the loop too.
  routine_.sent.Join(loop.sent_before);
  routine_.sent.Join(loop.sent_left);
  if (!routine_.while_loops.empty() || loop.gathered.empty()) return;
  Token* last = sqltext::WithInsertedAfter(GetLastToken());
  // The loop's END LOOP takes its ";" here: what follows ends with one.
  std::string end = sqltext::OutputText(last);
  while (!end.empty() && (end.back() == ' ' || end.back() == '\t' || end.back() == '\r' || end.back() == '\n')) end.pop_back();
  if (end.empty() || end.back() != ';') last = AppendRaw(last, ";");
  std::string indent;  // of the loop's line
  Token* line = loop.loop;
  while (line->prev != nullptr && line->prev->chr != '\n') line = line->prev;
  for (Token* b = line; b != loop.loop && (b->chr == ' ' || b->chr == '\t'); b = b->next) indent.append(Token::RunLength(b), b->chr);
  // Each table's rows are a result set when a pass ran its query: the
  // cursors they go to follow from what the paths sent before them. The
  // opens go on the end of `text`; learning notes only what they send.
  auto opens_after = [this, &loop](std::string_view separator, std::string& text) {
    bool first = true;
    for (const auto& [cursor, table] : loop.gathered) {
      const ResultSetTarget target = SendResultSet(true);
      if (learning_) continue;
      if (!first) text.append(separator);
      first = false;
      text.append("IF to_regclass('pg_temp.").append(table).append("') IS NOT NULL THEN ");
      if (!target.before.empty()) text.append(target.before).append(" ");
      text.append("OPEN ").append(target.cursor).append(" FOR SELECT * FROM ").append(table).append(";");
      if (!target.after.empty()) text.append(" ").append(target.after).append(";");
      text.append(" END IF;");
    }
  };
  for (const auto& [cursor, table] : loop.gathered) {
    PrependRaw(loop.loop, TempTableDropCall(table) + "\n" + indent);
    if (routine_.result_set_temp_table_set.insert(table).second) routine_.result_set_temp_tables.push_back(table);
  }
  std::string text = "\n" + indent;
  opens_after("\n" + indent, text);
  if (!learning_) last = AppendRaw(last, text);
  // A RETURN inside the loop opens them before it leaves, after what its
  // own path sent.
  const RoutineState::ResultSetsSent after_loop = routine_.sent;
  for (Token* exit : loop.exits) {
    if (exit->IsRemoved()) continue;
    auto noted = std::find_if(routine_.result_set_exits.begin(), routine_.result_set_exits.end(),
                              [exit](const RoutineState::ResultSetExit& e) { return e.at == exit; });
    if (noted != routine_.result_set_exits.end()) routine_.sent = noted->sent;
    text.clear();
    opens_after(" ", text);
    if (noted != routine_.result_set_exits.end()) noted->sent = routine_.sent;
    if (learning_) continue;
    if (sqlstatement::FirstOnLine(exit)) text.append("\n").append(sqlstatement::IndentOfLine(exit));
    else text.append(" ");
    PrependRaw(exit, text);
  }
  routine_.sent = after_loop;
}
