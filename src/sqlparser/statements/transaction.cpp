// Transactions: BEGIN [TRAN], COMMIT, ROLLBACK, SAVEPOINT. In a PostgreSQL
// procedure they are commented out or reduced to what PL/pgSQL knows.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_words.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// WORK, else TRANSACTION, else TRAN after BEGIN or COMMIT.
Token* ReadTransactionWord(SqlParser& p) {
  Token* word = p.GetNextWordToken("WORK");
  if (word == nullptr) word = p.GetNextWordToken("TRANSACTION");
  if (word == nullptr) word = p.GetNextWordToken("TRAN");
  return word;
}

// The name (or WITH MARK text) of BEGIN/COMMIT TRAN, when one follows on the
// same line: a commented-out statement must not leave it behind as live text.
Token* ReadTransactionName(SqlParser& p, Token* word) {
  if (word == nullptr) return nullptr;
  Token* name = p.GetNextToken();
  if (name == nullptr) return word;
  bool same_line = Token::Line(name) == Token::Line(word);
  if (same_line && (name->type == TOKEN_WORD || name->type == TOKEN_IDENT) && !Token::IsWord(name, "WITH") &&
      p.IsValidAlias(name) && !sqlwords::EndsStatementBefore(p, name)) {
    word = name;
    name = p.GetNextToken();
    if (name == nullptr) return word;
    same_line = Token::Line(name) == Token::Line(word);
  }
  if (same_line && Token::IsWord(name, "WITH")) {
    Token* mark = p.GetNextWordToken("MARK");
    if (mark != nullptr) {
      Token* text = p.GetNextStringToken();
      return text != nullptr ? text : mark;
    }
  }
  p.PushBack(name);
  return word;
}

// The transaction or savepoint T-SQL names after ROLLBACK TRAN[SACTION]: a
// word or variable that does not begin the next statement.
Token* ReadRollbackName(SqlParser& p) {
  Token* next = p.GetNextToken();
  if (next != nullptr && (next->type == TOKEN_WORD || next->type == TOKEN_IDENT) &&
      !sqlwords::EndsStatementBefore(p, next))
    return next;
  p.PushBack(next);
  return nullptr;
}

// The savepoint of the routine named `name` (as written), latest first.
SavedTransaction* FindSavepoint(std::vector<SavedTransaction>& savepoints, const std::string& name) {
  for (size_t i = savepoints.size(); i-- > 0;)
    if (savepoints[i].name.size() == name.size() && EqualsNoCase(savepoints[i].name.c_str(), name.c_str(), name.size()))
      return &savepoints[i];
  return nullptr;
}

}  // namespace

bool SqlParser::ParseBeginStatement(Token* first) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseBeginStatement(%.*s)", first != nullptr ? Len(first) : 6,
                 first != nullptr ? Txt(first) : "<null>");
  if (first == nullptr) return false;
  // BEGIN DISTRIBUTED TRAN[SACTION]: PostgreSQL knows no distributed form.
  Token* distributed = IsSqlServerSource() ? GetNextWordToken("DISTRIBUTED") : nullptr;
  Token* word = ReadTransactionWord(*this);
  if (distributed != nullptr && !Is(word, "TRAN") && !Is(word, "TRANSACTION")) {
    PushBack(distributed);
    return false;
  }
  if (word == nullptr) {
    Token* semi = GetNextCharToken(';');
    if (semi == nullptr) {
      if (IsSource(SQL_ORACLE)) {
        ParseBlock(BLOCK_BEGIN_STATEMENT, true, ROUTINE_NONE, &frame_.result_set_count);
        return true;
      }
      return false;  // BEGIN opens a block for the caller
    }
    PushBack(semi);
  }
  // A trigger's BEGIN TRAN nests in the transaction of the statement that
  // fired it, as in SQL Server: its COMMIT ends nothing.
  const bool in_trigger = routine_.object_type == ROUTINE_TRIGGER && IsSqlServerSource() && word != nullptr;
  if (IsTarget(SQL_ORACLE) ||
      (IsTarget(SQL_POSTGRESQL) && (routine_.object_type == ROUTINE_PROCEDURE || in_trigger))) {
    Token* last = ReadTransactionName(*this, word);
    Token* semi = GetNextCharToken(';');
    Token* end = FirstNotNull(semi, last, first);
    const std::string indent = IndentOf(first);
    Token* close = CommentTransactionStatement(first, end);
    // A ";" after the comment would stand alone, which PostgreSQL rejects.
    if (IsTarget(SQL_POSTGRESQL) && in_trigger) {
      ++routine_.trigger_transactions;
      return true;
    }
    if (IsTarget(SQL_POSTGRESQL)) {
      BeginTransaction(first, close, indent);
      return true;
    }
  } else if (IsMySqlTarget() && (Is(word, "TRANSACTION") || Is(word, "TRAN"))) {
    Token::Change(first, "START", nullptr);
    Token::Change(word, "TRANSACTION", nullptr);
    if (distributed != nullptr) Token::Remove(distributed, true);
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseCommitStatement(Token* first) {
  if (first == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseCommitStatement(%.*s)", Len(first), Txt(first));
  Token* word = ReadTransactionWord(*this);
  if (_language == LANGUAGE_JAVA) {
    Token::ChangeRaw(first, "conn.commit()");
    Token::Remove(word, true);
    SqlServerAddStmtDelimiter(false);
  } else if (routine_.object_type == ROUTINE_TRIGGER && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    Token* last = ReadTransactionName(*this, word);
    Token* semi = GetNextCharToken(';');
    if (routine_.trigger_transactions > 0) {
      // The COMMIT of the trigger's own BEGIN TRAN: the work stays in the
      // statement's transaction.
      --routine_.trigger_transactions;
      CommentTransactionStatement(first, FirstNotNull(semi, last, first));
    } else {
      // It would end the transaction of the statement that fired the
      // trigger, which a PostgreSQL trigger cannot.
      CommentOutNotConverted(first, FirstNotNull(last, first), "COMMIT in a trigger");
      WarnEntry(first, "COMMIT of the firing statement's transaction raises where it runs: a PostgreSQL trigger cannot end it");
      if (semi != nullptr) PushBack(semi);
      else SqlServerAddStmtDelimiter(false);
    }
  } else if (routine_.object_type == ROUTINE_PROCEDURE && IsPostgreSqlFamilyTarget()) {
    Token* last = ReadTransactionName(*this, word);
    Token* semi = GetNextCharToken(';');
    Token* close = CommentTransactionStatement(first, FirstNotNull(semi, last, first));
    if (IsTarget(SQL_POSTGRESQL)) CommitTransaction(first, close);
  } else {
    if (IsMySqlTarget() && (Is(word, "TRANSACTION") || Is(word, "TRAN"))) Token::Remove(word, true);
    SqlServerAddStmtDelimiter(false);
  }
  if (_stats != nullptr) RecordStatement(true, first, nullptr, "Commit transaction", 3);
  return true;
}

bool SqlParser::ParseRollbackStatement(Token* rollback) {
  if (rollback == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseRollbackStatement(%.*s)", Len(rollback), Txt(rollback));
  routine_.statement_start = rollback;
  Token* work = GetNextWordToken("WORK");
  Token* tran = work == nullptr ? GetNextWordToken("TRANSACTION") : nullptr;
  if (work == nullptr && tran == nullptr) tran = GetNextWordToken("TRAN");
  // T-SQL names the transaction or savepoint after TRAN[SACTION].
  Token* name = nullptr;
  if (tran != nullptr && IsSqlServerSource()) {
    name = ReadRollbackName(*this);
    // A savepoint's name stays as written: the statement becomes a comment.
    if (name != nullptr && name->source != nullptr && name->source[0] == '@' &&
        FindSavepoint(routine_.savepoints, SourceText(name)) == nullptr)
      ConvertIdentifier(name, IDENT_OPERAND);
  }
  Token* to = GetNextWordToken("TO");
  Token* savepoint = nullptr;
  if (to != nullptr) {
    GetNextWordToken("SAVEPOINT");
    savepoint = GetNextToken();
  }

  if (name != nullptr && to == nullptr && IsTarget(SQL_POSTGRESQL) && RollbackToSavepoint(rollback, name, name))
    return true;
  if (to == nullptr && IsSqlServerSource()) NoteCatchRollback(rollback, false);
  if (routine_.object_type == ROUTINE_TRIGGER && IsTarget(SQL_POSTGRESQL) && to == nullptr && IsSqlServerSource() &&
      ErrorRaisedNext()) {
    // The error raised right after it undoes the statement that fired the
    // trigger, and reaches the caller with its own number and message.
    Token* semi = GetNextCharToken(';');
    CommentOutWithNote("the error raised next undoes the statement that fired the trigger: ", rollback,
                       FirstNotNull(semi, name, tran, FirstNotNull(work, rollback)));
    return true;
  }
  if (routine_.object_type == ROUTINE_TRIGGER && IsTarget(SQL_POSTGRESQL) && to == nullptr) {
    // A trigger cannot end the transaction; raising an error undoes the
    // statement that fired it, as the rollback did.
    std::string trigger = routine_.routine_name != nullptr ? OutputText(routine_.routine_name) : std::string();
    size_t dot = trigger.rfind('.');
    if (dot != std::string::npos) trigger = trigger.substr(dot + 1);
    for (char& c : trigger)
      if (c == '\'') c = ' ';
    Token::Change(rollback, "RAISE EXCEPTION", rollback);
    AppendRaw(rollback, " 'ROLLBACK in trigger " + trigger + "'");
    DropWord(work);
    DropWord(tran);
    DropWord(name);
  } else if (routine_.object_type == ROUTINE_PROCEDURE && IsTarget(SQL_POSTGRESQL) && to == nullptr &&
             IsSqlServerSource()) {
    return RollbackTransaction(rollback, FirstNotNull(name, tran, work, rollback));
  } else if (routine_.object_type == ROUTINE_PROCEDURE && IsTarget(SQL_POSTGRESQL) && to == nullptr) {
    // PL/pgSQL knows ROLLBACK alone; the transaction name means nothing there.
    DropWord(work);
    DropWord(tran);
    DropWord(name);
  } else if (routine_.object_type == ROUTINE_PROCEDURE && IsPostgreSqlOrGreenplumTarget()) {
    // The whole statement goes into the comment, never a keyword alone.
    Token* semi = GetNextCharToken(';');
    CommentOut(rollback, semi != nullptr ? semi : GetLastToken());
    return true;
  } else if (IsMySqlTarget() && tran != nullptr) {
    DropWord(tran);
  }
  (void)savepoint;
  SqlServerAddStmtDelimiter(false);
  return true;
}

// Whether the next statement raises an error: THROW, or RAISERROR of a
// severity above 10 written as a number. Read ahead; nothing is taken.
bool SqlParser::ErrorRaisedNext() {
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  Token* word = Token::IsChar(first, ';') ? GetNextToken() : first;
  bool raises = Is(word, "THROW");
  if (Is(word, "RAISERROR") && GetNextCharToken('(') != nullptr) {
    // Past the message, whatever it is made of, to the severity.
    int depth = 0;
    Token* t = GetNextToken();
    for (; t != nullptr && !(depth == 0 && Token::IsChar(t, ',')); t = GetNextToken()) {
      if (Token::IsChar(t, '(')) ++depth;
      else if (Token::IsChar(t, ')') && --depth < 0) break;
    }
    Token* severity = t != nullptr && depth >= 0 ? GetNextToken() : nullptr;
    raises = severity != nullptr && Token::IsNumber(severity) && Token::GetInt(severity) > 10;
  }
  PushBack(first);
  return raises;
}

bool SqlParser::ParseSavepointStatement(Token* savepoint) {
  if (savepoint == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseSavepointStatement(%.*s)", Len(savepoint), Txt(savepoint));
  routine_.statement_start = savepoint;
  GetNextToken();
  SqlServerAddStmtDelimiter(false);
  return true;
}

// SAVE TRAN[SACTION] name: PL/pgSQL takes no savepoints. The statement is
// commented out; a ROLLBACK to it later decides what it becomes.
bool SqlParser::ParseSaveTransaction(Token* save) {
  if (save == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* tran = GetNextWordToken("TRANSACTION");
  if (tran == nullptr) tran = GetNextWordToken("TRAN");
  if (tran == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseSaveTransaction(%.*s)", Len(save), Txt(save));
  routine_.statement_start = save;
  Token* name = GetNextToken();
  if (name == nullptr || !(name->type == TOKEN_WORD || name->type == TOKEN_IDENT) ||
      sqlwords::EndsStatementBefore(*this, name)) {
    PushBack(name);
    name = nullptr;
  }
  Token* semi = GetNextCharToken(';');
  Token* last = FirstNotNull(semi, name, tran);
  // Its block would cross a TRY part's sub-blocks: the part stays one block.
  for (TryScope& part : routine_.try_scopes) part.whole = part.pinned = true;
  BreakCommentMarks(save, last);
  PrependRaw(save, "/* ");
  Token* close = AppendRaw(last, " */");
  if (name != nullptr && !routine_.block_walks.empty()) {
    SavedTransaction sp;
    sp.name = SourceText(name);
    sp.walk = routine_.block_walks.back();
    sp.comment_end = close;
    sp.writes = routine_.writes;
    // A SAVE inside another statement (IF ... SAVE TRAN) is no statement of the walk.
    const std::vector<BlockWalk>& walks = routine_.block_walks;
    if (sp.walk.statement != save) {
      if (Is(sp.walk.statement, "IF")) sp.branch = sp.walk;
      sp.walk.serial = 0;
    } else if (walks.size() >= 2 && Is(walks[walks.size() - 2].statement, "IF")) {
      sp.branch = walks[walks.size() - 2];  // IF ... BEGIN SAVE TRAN s END
    }
    routine_.savepoints.push_back(sp);
  }
  return true;
}

void SqlParser::MarkSavepointBeforeTry(Token* begin, int32_t catch_serial, int32_t writes) {
  if (routine_.block_walks.empty()) return;
  const BlockWalk& here = routine_.block_walks.back();
  if (here.statement != begin) return;
  // A SAVE in a branch of an IF before the TRY counts too: where the branch
  // ran, the savepoint is the TRY's start.
  for (SavedTransaction& sp : routine_.savepoints) {
    const bool before = (sp.walk.serial == here.serial && sp.walk.index < here.index) ||
                        (sp.branch.serial == here.serial && sp.branch.index < here.index);
    if (before && sp.writes == writes && sp.catch_serial == 0) sp.catch_serial = catch_serial;
  }
}

// ROLLBACK TRAN name, when name is a savepoint of the routine. PL/pgSQL undoes
// work only by leaving a block with an exception handler:
// - in the CATCH part of a TRY after the SAVE in its block, with no data
//   changed between them nor in the part before the ROLLBACK, the handler
//   has undone the TRY's work: a comment;
// - in the walk of the SAVE, a block opens after the SAVE and ends here,
//   raising a condition of its own that its handler takes;
// - anywhere else the statement raises at run time.
bool SqlParser::RollbackToSavepoint(Token* rollback, Token* name, Token* last) {
  SavedTransaction* sp = FindSavepoint(routine_.savepoints, SourceText(name));
  if (sp == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::RollbackToSavepoint(%.*s)", Len(name), Txt(name));
  Token* semi = GetNextCharToken(';');
  const CatchScope* part = routine_.catch_scopes.empty() ? nullptr : &routine_.catch_scopes.back();
  if (part != nullptr && sp->catch_serial == part->serial && part->writes == routine_.writes) {
    CommentOutWithNote("the exception handler undid the work since the savepoint: ", rollback,
                       FirstNotNull(semi, last));
    return true;
  }
  const BlockWalk* here = routine_.block_walks.empty() ? nullptr : &routine_.block_walks.back();
  if (here != nullptr && sp->walk.serial != 0 && sp->walk.serial == here->serial && here->statement == rollback &&
      !sp->block_closed) {
    sp->block_closed = true;
    const std::string indent = IndentOf(rollback);
    const size_t block = OpenUndoBlock(InsertRawAfter(Append(sp->comment_end, "\nBEGIN", rollback), ""));
    KeepResultsThrough(block);
    CommentOut(rollback, FirstNotNull(semi, last));
    Token* handler = AppendRaw(FirstNotNull(semi, last), " RAISE SQLSTATE 'SP001';\r\n" + indent +
                                                            "EXCEPTION WHEN SQLSTATE 'SP001' THEN NULL;");
    Token* restore = AppendRaw(handler, "");
    RestoreRowsAt(restore, block);
    AppendRaw(restore, "\r\n" + indent + "END;");
    return true;
  }
  CommentOutNotConverted(rollback, last, "ROLLBACK TRAN " + SourceText(name) + " (to a savepoint)");
  if (semi != nullptr) PushBack(semi);
  else SqlServerAddStmtDelimiter(false);
  return true;
}

namespace {

// A comparison's marks (>, <>, !=, =) and a minus sign.
bool IsComparisonMark(const Token* t) {
  if (t == nullptr || t->type == TOKEN_WORD || t->type == TOKEN_IDENT) return false;
  if (t->source == nullptr) return t->chr != 0 && std::strchr("<>=!-", t->chr) != nullptr;
  if (t->source_len == 0) return false;
  for (uint32_t i = 0; i < t->source_len; ++i)
    if (std::strchr("<>=!-", t->source[i]) == nullptr) return false;
  return true;
}

// The conditions the transaction's block raises and takes: undo and go on
// after the ROLLBACK, undo and return.
constexpr std::string_view kUndoState = "TR001";
constexpr std::string_view kUndoReturnState = "TR002";

// The condition of the routine's `n`th ROLLBACK whose statements up to a
// RETURN run in the handler: TR003, TR004, ... in three places of base 36.
std::string TailState(int32_t n) {
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  int32_t code = (3 + n) % (36 * 36 * 36);
  std::string state = "TR000";
  for (size_t i = state.size(); i-- > 2; code /= 36) state[i] = kDigits[code % 36];
  return state;
}

}  // namespace

Token* SqlParser::CommentTransactionStatement(Token* first, Token* end) {
  BreakCommentMarks(first, end);
  PrependRaw(first, "/* ");
  return AppendRaw(end, " */");
}

OpenTransaction* SqlParser::InnermostTransaction() {
  for (size_t i = routine_.transactions.size(); i-- > 0;) {
    OpenTransaction& tr = routine_.transactions[i];
    if (tr.closed) continue;
    for (const BlockWalk& w : routine_.block_walks)
      if (w.serial == tr.walk.serial) return &tr;
  }
  return nullptr;
}

void SqlParser::BeginTransaction(Token* begin, Token* comment_end, const std::string& indent) {
  if (!IsSqlServerSource()) return;
  CountEdit(comment_end, " tran_count := tran_count + 1;");
  // A TRY part around it is one block: the transaction's ROLLBACK undoes its work.
  for (TryScope& part : routine_.try_scopes) part.whole = part.pinned = true;
  // A ROLLBACK made a comment earlier in a loop around it may find it open.
  if (!routine_.while_loops.empty()) {
    std::vector<IdleRollback>& idle = routine_.idle_rollbacks;
    for (size_t i = idle.size(); i-- > 0;) {
      if (idle[i].loop != routine_.while_loops.front().loop) continue;
      Token::ChangeRaw(idle[i].note, "");
      RollbackRaises(idle[i].rollback, idle[i].comment_end, idle[i].count_reset);
      idle.erase(idle.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (routine_.block_walks.empty()) return;
  OpenTransaction tr;
  tr.walk = routine_.block_walks.back();
  tr.comment_end = comment_end;
  tr.indent = indent;
  tr.writes = routine_.writes;
  tr.try_depth = routine_.try_depth;
  // Under IF @@TRANCOUNT = 0, with the count 0 there (none begun before),
  // the branch always runs: the transaction begins at the IF, in its walk.
  const std::vector<BlockWalk>& walks = routine_.block_walks;
  Token* gate = routine_.count_zero_if;
  if (gate != nullptr && routine_.transactions.empty() && routine_.savepoints.empty() && routine_.try_depth == 0 &&
      routine_.catch_depth == 0 && routine_.while_loops.empty()) {
    if (walks.back().statement == gate) {
      tr.opens_before = gate;
    } else if (walks.size() >= 2 && walks.back().statement == begin && walks[walks.size() - 2].statement == gate) {
      tr.opens_before = gate;
      tr.walk = walks[walks.size() - 2];
    }
    if (tr.opens_before != nullptr) tr.indent = IndentOf(gate);
  }
  // Inside another statement (IF ... BEGIN TRAN) it may not run at all.
  if (tr.walk.statement != begin && tr.opens_before == nullptr) tr.unsure = true;
  // A nested BEGIN TRAN: T-SQL's ROLLBACK undoes the outer one's work too.
  if (OpenTransaction* outer = InnermostTransaction()) {
    outer->unsure = true;
    tr.unsure = true;
  }
  routine_.transactions.push_back(tr);
}

void SqlParser::CommitTransaction(Token* commit, Token* comment_end) {
  if (!IsSqlServerSource()) return;
  CountEdit(comment_end, " tran_count := GREATEST(tran_count - 1, 0);");
  OpenTransaction* tr = InnermostTransaction();
  if (tr == nullptr) return;
  const BlockWalk& here = routine_.block_walks.back();
  if (here.serial != tr->walk.serial || here.statement != commit) {
    // A COMMIT on one path only: a later ROLLBACK may find nothing to undo.
    // One begun under IF @@TRANCOUNT = 0 tests the count there instead.
    // One open around a TRY part, committed in the part's walk, is settled
    // when the part ends.
    TryScope* part = routine_.try_scopes.empty() ? nullptr : &routine_.try_scopes.back();
    if (tr->opens_before != nullptr) {
      tr->commit_deeper = true;
    } else if (part != nullptr && part->walk == here.serial && here.statement == commit && tr->try_commit_walk == 0 &&
               part->outer == static_cast<size_t>(tr - routine_.transactions.data()) + 1) {
      tr->try_commit_walk = here.serial;
      tr->try_commit_statements = routine_.statements_begun;
      // A statement after it that may fail opens a sub-block, which keeps
      // the committed work on an error.
      part->committed = true;
      if (!routine_.try_walks.empty() && routine_.try_walks.back().walk_depth == routine_.block_walks.size() &&
          routine_.try_walks.back().after_change == nullptr)
        routine_.try_walks.back().changed = true;
    } else {
      tr->unsure = true;
    }
    return;
  }
  tr->closed = true;
  tr->settled = !tr->unsure;
  tr->commit_writes = routine_.writes;
  tr->commit_index = here.index;
  if (!tr->undo_returns.empty() && CrossesLabelBlock(*tr)) DropUndoReturns(*tr);
  if (!tr->returns.empty() || !tr->tails.empty() || !tr->undo_returns.empty())
    CloseTransactionBlock(*tr, comment_end, false);
}

// The block opens after the BEGIN TRAN's comment and ends after `at`; a
// ROLLBACK in the walk raises there (`undo_here`), the RETURNs after the
// ROLLBACKs deeper in the walk raise where they stand, and the ROLLBACKs
// deeper in the walk that statements follow up to a RETURN raise a condition
// of their own, whose handler runs those statements.
void SqlParser::CloseTransactionBlock(OpenTransaction& tr, Token* at, bool undo_here) {
  const std::string& indent = tr.indent;
  tr.block_written = true;
  size_t block = 0;
  if (tr.opens_before != nullptr) {
    // Before what a translator put in front of the IF, which is part of it.
    Token* start = tr.opens_before;
    while (start->prev != nullptr && (start->prev->flags & TOKEN_INSERTED) && !Token::IsBlank(start->prev) &&
           start->prev->chr != '\n' && start->prev->chr != '\r')
      start = start->prev;
    PrependRaw(start, "BEGIN");
    block = OpenUndoBlock(PrependRaw(start, ""));
    PrependRaw(start, "\r\n" + indent);
  } else {
    block = OpenUndoBlock(InsertRawAfter(AppendRaw(tr.comment_end, "\r\n" + indent + "BEGIN"), ""));
  }
  KeepResultsThrough(block);
  std::string text;
  if (undo_here) text.append(" RAISE SQLSTATE '").append(kUndoState).append("';");
  text.append("\r\n").append(indent).append("EXCEPTION");
  Token* end = at;
  if (undo_here) {
    text.append(" WHEN SQLSTATE '").append(kUndoState).append("' THEN NULL;");
    end = AppendRaw(AppendRaw(end, text), "");
    RestoreRowsAt(end, block);
    text.clear();
  }
  bool taken = undo_here;  // a WHEN is written: the next goes on a line of its own
  if (!tr.returns.empty() || !tr.undo_returns.empty()) {
    if (taken) text.append("\r\n").append(indent).append("         ");
    text.append(" WHEN SQLSTATE '").append(kUndoReturnState).append("' THEN ");
    // The handler's RETURN is an exit of the procedure: its temporary tables go first.
    end = AppendRaw(AppendRaw(end, text), "RETURN;");
    routine_.temp_table_exits.Add(end);
    routine_.routine_exits.Add(end);
    if (block > 0 && block <= routine_.undo_blocks.size()) routine_.undo_blocks[block - 1].returns.push_back(end);
    // The undo closed the cursors the block opened.
    NoteResultSetExit(end, false, true);
    text.clear();
    taken = true;
  }
  for (const RollbackTail& tail : tr.tails) {
    // The statements after the ROLLBACK, up to their RETURN, leave the block
    // for the handler, which runs them once the work is undone.
    if (taken) text.append("\r\n").append(indent).append("         ");
    text.append(" WHEN SQLSTATE '").append(TailState(routine_.tail_count)).append("' THEN");
    Token* when = AppendRaw(end, text);
    text.clear();
    Token* moved = MoveRollbackTail(tail, when);
    if (moved == nullptr) continue;
    RestoreRowsAt(InsertRawAfter(when, ""), block);
    end = moved;
    taken = true;
  }
  text.append("\r\n").append(indent).append("END;");
  AppendRaw(end, text);
  for (Token* word : tr.returns) {
    std::string written = OutputText(word);
    for (size_t i = written.size(); i-- > 0;) {
      if (i + 6 <= written.size() && EqualsNoCase(written.c_str() + i, "RETURN", 6)) {
        written.replace(i, 6, "RAISE SQLSTATE '" + std::string(kUndoReturnState) + "'");
        break;
      }
    }
    Token::ChangeRaw(word, written);
  }
  tr.rollbacks.clear();
  tr.returns.clear();
  tr.tails.clear();
  tr.undo_returns.clear();
}

Token* SqlParser::MoveRollbackTail(const RollbackTail& tail, Token* when) {
  Token* first = WithInsertedAfter(tail.comment_end)->next;
  Token* last = tail.last != nullptr ? WithInsertedAfter(tail.last) : nullptr;
  if (first == when || !MoveTokensAfter(first, last, when)) {
    when->flags |= TOKEN_REMOVED;
    RollbackRaises(tail.rollback, tail.comment_end, tail.count_reset);
    return nullptr;
  }
  // After the count's reset: the handler leaves the count as the ROLLBACK set it.
  AppendRaw(FirstNotNull(tail.count_reset, tail.comment_end), " RAISE SQLSTATE '" + TailState(routine_.tail_count++) + "';");
  return last;
}

bool SqlParser::EndTryTransaction(TryScope& part, int32_t try_walk, size_t outer_transaction) {
  if (outer_transaction == 0 || outer_transaction > routine_.transactions.size()) return false;
  OpenTransaction& tr = routine_.transactions[outer_transaction - 1];
  if (tr.try_commit_walk == try_walk) {
    tr.try_commit_walk = 0;
    // Statements after the COMMIT in the part: an error there would undo
    // work T-SQL committed, unless the sub-blocks opened after the COMMIT
    // keep it (the part's handler then undoes only an error before it).
    bool after_commit = false;
    for (const TrySubBlock& block : part.blocks) after_commit = after_commit || block.after_commit;
    if (routine_.statements_begun != tr.try_commit_statements && after_commit) {
      tr.settled = true;
      const bool alone = !part.pinned && !TransactionMayBeOpen();
      tr.settled = false;
      if (!alone) {
        tr.unsure = true;
        return false;
      }
      part.commit_split = true;
    }
    tr.try_commit_walk = try_walk;
    tr.closed = tr.settled = tr.try_committed = true;
  }
  return !tr.unsure;
}

void SqlParser::WriteTryTails(TryScope& part, Token* catch_begin, const std::string& indent, size_t block) {
  for (const RollbackTail& tail : part.tails) {
    if (catch_begin == nullptr) {
      RollbackRaises(tail.rollback, tail.comment_end, tail.count_reset);
      continue;
    }
    const bool first = OutputText(catch_begin).rfind("EXCEPTION", 0) == 0;
    Token* when = PrependRaw(catch_begin, std::string(first ? "EXCEPTION" : "") + " WHEN SQLSTATE '" +
                                              TailState(routine_.tail_count) + "' THEN");
    if (MoveRollbackTail(tail, when) == nullptr) continue;
    RestoreRowsAt(InsertRawAfter(when, ""), block);
    PrependRaw(catch_begin, "\r\n" + indent + "          ");
    if (first) Token::ChangeRaw(catch_begin, "WHEN OTHERS THEN");
  }
  part.tails.clear();
}

void SqlParser::RollbackRaises(Token* rollback, Token* comment_end, Token* count_reset) {
  DropCountEdit(count_reset);
  const std::string what = "ROLLBACK at line " + std::to_string(Token::Line(rollback)) +
                           ", which PL/pgSQL cannot limit to its transaction's work";
  InsertRawAfter(comment_end, NotConvertedRaise(what) + ";");
  WarnEntry(rollback, "ROLLBACK raises where it runs: PL/pgSQL cannot limit it to its transaction's work there");
}

bool SqlParser::CatchUndidTransaction(bool guarded) {
  if (routine_.catch_scopes.empty()) return false;
  const CatchScope& part = routine_.catch_scopes.back();
  // Data changed in the part before here is the transaction's in T-SQL.
  if (part.try_walk == 0 || part.writes != routine_.writes) return false;
  // An error after the TRY ended the transaction finds the count at 0.
  if (part.count_may_be_zero && !guarded) return false;
  for (size_t i = routine_.transactions.size(); i-- > 0;) {
    const OpenTransaction& tr = routine_.transactions[i];
    if (tr.walk.serial != part.try_walk) continue;
    // The TRY changed no data before its BEGIN TRAN nor after its COMMIT;
    // without a COMMIT or ROLLBACK in the part, its work since the BEGIN
    // TRAN is the transaction's, left open past the part.
    const bool committed = tr.commit_writes == part.writes;
    const bool left_open = tr.commit_writes < 0 && !tr.settled;
    return tr.writes == part.try_writes && (committed || left_open) && !tr.unsure;
  }
  // A transaction open around the TRY, begun with no data changed up to the
  // TRY: its work is the TRY's, which the handler undid.
  if (part.outer_transaction == 0 || part.try_transactions != 0 ||
      part.outer_transaction > routine_.transactions.size())
    return false;
  const OpenTransaction& tr = routine_.transactions[part.outer_transaction - 1];
  const bool committed_in_try = tr.try_committed && tr.try_commit_walk == part.try_walk;
  return (!tr.closed || committed_in_try) && !tr.unsure && tr.writes == part.try_writes;
}

// Whether a transaction of the routine may be open where the statement
// being read runs: one not ended on every path (a label that GOTOs reach
// from before its COMMIT counts), or one of a TRY part whose
// CATCH part is being read, which the error may have left before its COMMIT.
// A CATCH part whose TRY part, one block, undid work that T-SQL keeps counts
// too: its ROLLBACK keeps raising, so that the loss is not silent.
bool SqlParser::TransactionMayBeOpen() const {
  for (const OpenTransaction& tr : routine_.transactions)
    if (!tr.settled) return true;
  // A label that GOTOs before a COMMIT of its walk reach past it.
  for (const LabelBlock& b : routine_.label_blocks)
    for (const OpenTransaction& tr : routine_.transactions)
      if (tr.walk.serial == b.walk && tr.commit_index >= 0 && b.first_index < tr.commit_index &&
          b.last_index > tr.commit_index)
        return true;
  for (const CatchScope& part : routine_.catch_scopes)
    if (part.try_transactions != 0 || part.lossy) return true;
  return false;
}

Token* SqlParser::CountEdit(Token* after, std::string text) {
  if (after == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) ||
      routine_.object_type != ROUTINE_PROCEDURE)
    return nullptr;
  Token* at = AppendRaw(after, "");
  routine_.count_edits.emplace_back(at, std::move(text));
  return at;
}

void SqlParser::DropCountEdit(Token* edit) {
  if (edit != nullptr) edit->flags |= TOKEN_REMOVED;
}

// @@TRANCOUNT: the count a procedure keeps of its own transactions; a
// function has none (a caller's transaction is not counted).
void SqlParser::ConvertTransactionCount(Token* name) {
  if (routine_.object_type == ROUTINE_PROCEDURE) {
    Token::ChangeRaw(name, "tran_count");
    routine_.count_read = 1;
  } else {
    Token::ChangeRaw(name, "0");
  }
  ++routine_.count_tests;
  name->data_class = DATA_NUMBER;
  name->may_be_null = 0;
}

namespace {

// The words and marks of T-SQL text, without blanks, comments and the text
// of strings; a bracketed or quoted name is one word.
std::vector<std::string_view> RoughWords(std::string_view text) {
  std::vector<std::string_view> words;
  auto word_char = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (text.compare(i, 2, "--") == 0) {
      i = std::min(text.find('\n', i), text.size());
    } else if (text.compare(i, 2, "/*") == 0) {
      int depth = 0;
      do {
        if (text.compare(i, 2, "/*") == 0) ++depth, i += 2;
        else if (text.compare(i, 2, "*/") == 0) --depth, i += 2;
        else ++i;
      } while (depth > 0 && i < text.size());
    } else if (c == '\'' || c == '[' || c == '"') {
      // Up to the closing mark; a doubled one stands for itself.
      const char close = c == '[' ? ']' : c;
      size_t end = i + 1;
      for (; end < text.size(); ++end) {
        if (text[end] != close) continue;
        if (end + 1 < text.size() && text[end + 1] == close) ++end;
        else break;
      }
      words.push_back(c == '\'' ? std::string_view("''") : text.substr(i, end + 1 - i));
      i = end + 1;
    } else if (word_char(c)) {
      size_t end = i;
      while (end < text.size() && word_char(text[end])) ++end;
      words.push_back(text.substr(i, end - i));
      i = end;
    } else {
      words.push_back(text.substr(i, 1));
      ++i;
    }
  }
  return words;
}

bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && EqualsNoCase(a.data(), b.data(), a.size());
}

// Whether T-SQL `text` may give the variable `name` a value: "@v =" but in
// a condition (SET, SELECT, EXEC, UPDATE's SET list), a compound
// assignment, @v OUTPUT, FETCH ... INTO a list that names it.
bool MayAssign(std::string_view text, std::string_view name) {
  static constexpr std::string_view kConditionWords[] = {"IF",  "WHILE", "WHEN", "AND",    "OR", "NOT",
                                                         "WHERE", "ON",  "HAVING", "(",   "RETURN"};
  const std::vector<std::string_view> w = RoughWords(text);
  auto at = [&w](size_t i) { return i < w.size() ? w[i] : std::string_view(); };
  for (size_t i = 0; i < w.size(); ++i) {
    if (!SameWord(w[i], name)) continue;
    const std::string_view before = i > 0 ? w[i - 1] : std::string_view();
    if (SameWord(at(i + 1), "OUTPUT") || SameWord(at(i + 1), "OUT")) return true;
    if (at(i + 1) == "=" && std::none_of(std::begin(kConditionWords), std::end(kConditionWords),
                                         [&](std::string_view c) { return SameWord(before, c); }))
      return true;
    if (at(i + 2) == "=" && at(i + 1).size() == 1 && std::string_view("+-*/%&|^").find(at(i + 1)[0]) != std::string_view::npos)
      return true;
    size_t j = i;
    while (j >= 2 && w[j - 1] == "," && !w[j - 2].empty() && w[j - 2][0] == '@') j -= 2;
    if (j >= 1 && SameWord(w[j - 1], "INTO")) return true;
  }
  return false;
}

}  // namespace

void SqlParser::NoteCountVariable(Token* variable, Token* value) {
  if (learning_ || routine_.object_type != ROUTINE_PROCEDURE || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) ||
      variable == nullptr || variable->source == nullptr || !Token::IsWord(value, "@@TRANCOUNT"))
    return;
  // Before any transaction or savepoint, in a statement that runs once, on
  // every path: a statement of the body or of its plain blocks.
  if (!routine_.transactions.empty() || !routine_.savepoints.empty() || routine_.try_depth != 0 ||
      routine_.catch_depth != 0 || !routine_.while_loops.empty() || routine_.block_walks.empty() ||
      routine_.block_walks.back().statement != routine_.statement_first)
    return;
  for (size_t i = 0; i + 1 < routine_.block_walks.size(); ++i)
    if (!Is(routine_.block_walks[i].statement, "BEGIN") && routine_.block_walks[i].statement != nullptr) return;
  // No other value later, read in the source text ahead.
  const char* const end = scan_.text + scan_.text_len;
  const char* from = value->source + value->source_len;
  if (value->source < scan_.text || from > end) return;
  const std::string name = SourceText(variable);
  if (MayAssign(std::string_view(from, static_cast<size_t>(end - from)), name)) return;
  routine_.count_variables.push_back(NameKey(name));
  tk_logger::log(tk_log_detail, "SqlParser::NoteCountVariable(%s)", name.c_str());
}

bool SqlParser::IsCountVariable(const Token* t) const {
  if (t == nullptr || t->source == nullptr || t->source_len < 2 || t->source[0] != '@' ||
      routine_.count_variables.empty())
    return false;
  const std::string key = NameKey(SourceText(t));
  return std::find(routine_.count_variables.begin(), routine_.count_variables.end(), key) !=
         routine_.count_variables.end();
}

// XACT_STATE(): 1 inside a transaction of the procedure, else 0; a routine
// never goes on in a transaction PostgreSQL has doomed.
bool SqlParser::ConvertTransactionState(Token* name, Token* open) {
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return false;
  if (routine_.object_type == ROUTINE_PROCEDURE) {
    Token::ChangeRaw(name, "LEAST(tran_count, 1)");
    routine_.count_read = 1;
  } else {
    Token::ChangeRaw(name, "0");
  }
  Token::RemoveRange(open, close);
  ++routine_.count_tests;
  name->data_class = DATA_NUMBER;
  name->may_be_null = 0;
  return true;
}

// The count's changes and its declaration, once the routine is known to read it.
void SqlParser::WriteTransactionCount() {
  if (!routine_.count_read) return;
  for (auto& [at, text] : routine_.count_edits)
    if (!at->IsRemoved()) Token::ChangeRaw(at, text);
}

// ROLLBACK [TRAN [name]] of a procedure:
// - in the CATCH part of a TRY whose work is one transaction, the exception
//   handler has undone it: a comment;
// - where no transaction of the routine can be open, under a test of the
//   transaction count, which is 0 there: a comment;
// - in the walk of its BEGIN TRAN, a block opens there and ends here,
//   raising a condition its handler takes;
// - deeper in that walk with a RETURN after it, the RETURN raises and the
//   handler returns; with other statements before the RETURN, those move
//   into the handler;
// - anywhere else it raises where it runs.
bool SqlParser::RollbackTransaction(Token* rollback, Token* last) {
  Token* semi = GetNextCharToken(';');
  Token* end = FirstNotNull(semi, last, rollback);
  PendingRollback& pending = routine_.pending_rollback;
  if (pending.first != nullptr) {
    RollbackRaises(pending.first, pending.comment_end, pending.count_reset);
    pending = {};
  }
  if (CatchUndidTransaction(routine_.count_guards > 0)) {
    CommentOutWithNote("the exception handler undid the transaction: ", rollback, end);
    CountEdit(end, " tran_count := 0;");
    return true;
  }
  OpenTransaction* tr = InnermostTransaction();
  if (tr == nullptr) {
    if (OpenTransaction* reached = TransactionOpenAtLabel(rollback)) {
      // GOTOs from inside the transaction reach it past the COMMIT: the
      // RETURN after it raises TR002 to the transaction's block.
      Token* close = CommentTransactionStatement(rollback, end);
      pending.first = rollback;
      pending.comment_end = close;
      pending.writes = routine_.writes;
      pending.transaction = static_cast<size_t>(reached - routine_.transactions.data());
      pending.next_return = true;
      pending.after_label = true;
      pending.statements = routine_.statements_begun;
      pending.count_reset = CountEdit(close, " tran_count := 0;");
      pending.raise = AppendRaw(FirstNotNull(pending.count_reset, close), "");
      return true;
    }
  }
  if (tr == nullptr && routine_.count_guards > 0 && !TransactionMayBeOpen()) {
    // The test of the count keeps it from running; a caller's transaction
    // is not counted.
    BreakCommentMarks(rollback, end);
    PrependRaw(rollback, "/* ");
    Token* note = PrependRaw(rollback, "no transaction of the procedure is open here: ");
    Token* close = AppendRaw(end, " */");
    IdleRollback idle{rollback, close, note, CountEdit(close, " tran_count := 0;"), nullptr};
    if (!routine_.while_loops.empty()) idle.loop = routine_.while_loops.front().loop;
    routine_.idle_rollbacks.push_back(idle);
    return true;
  }
  Token* close = CommentTransactionStatement(rollback, end);
  // Waits for the RETURN of its walk: the statements up to it run once the
  // work is undone.
  auto wait_for_return = [&](bool in_try) {
    pending.first = rollback;
    pending.comment_end = close;
    pending.walk = routine_.block_walks.back().serial;
    pending.writes = routine_.writes;
    pending.returns = routine_.return_count;
    pending.transaction = static_cast<size_t>(tr - routine_.transactions.data());
    pending.transactions = routine_.transactions.size();
    pending.savepoints = routine_.savepoints.size();
    pending.gotos = routine_.pending_gotos.size() + routine_.labels_read.size();
    pending.statements = routine_.statements_begun;
    pending.count_reset = CountEdit(close, " tran_count := 0;");
    pending.in_try = in_try;
    return true;
  };
  TryScope* part = routine_.try_scopes.empty() ? nullptr : &routine_.try_scopes.back();
  const bool around_part = tr != nullptr && !tr->unsure && tr->opens_before == nullptr && part != nullptr &&
                           routine_.try_depth == tr->try_depth + 1 && tr->try_commit_walk == 0 &&
                           part->writes_before == tr->writes && part->go_on.rollback == nullptr &&
                           part->outer == static_cast<size_t>(tr - routine_.transactions.data()) + 1;
  if (around_part && routine_.block_walks.back().statement == rollback) {
    // In a TRY part the transaction is open around: the TRY block's handler
    // undoes its work, and runs the statements up to the RETURN after it.
    return wait_for_return(true);
  }
  if (around_part && routine_.block_walks.back().serial == part->walk &&
      Is(routine_.block_walks.back().statement, "IF")) {
    // The whole branch of an IF of that part: the part goes on after the IF.
    part->go_on = {rollback, close, CountEdit(close, " tran_count := 0;"), routine_.block_walks.back().statement,
                   nullptr, routine_.transactions.size(), routine_.savepoints.size()};
    return true;
  }
  if (tr == nullptr || tr->unsure || tr->try_depth != routine_.try_depth) {
    RollbackRaises(rollback, close);
    return true;
  }
  const BlockWalk& here = routine_.block_walks.back();
  if (tr->opens_before != nullptr && (here.serial != tr->walk.serial || here.statement != rollback)) {
    // Deeper in the walk of a transaction begun under IF @@TRANCOUNT = 0
    // (under IF @TranStarted = 1): the next statement must be a RETURN.
    pending.first = rollback;
    pending.comment_end = close;
    pending.writes = routine_.writes;
    pending.transaction = static_cast<size_t>(tr - routine_.transactions.data());
    pending.next_return = true;
    pending.statements = routine_.statements_begun;
    pending.count_reset = CountEdit(close, " tran_count := 0;");
    pending.raise = AppendRaw(FirstNotNull(pending.count_reset, close), "");
    return true;
  }
  if (tr->opens_before != nullptr && (tr->commit_deeper || CrossesLabelBlock(*tr))) {
    // The work since a COMMIT on one path may be the caller's.
    RollbackRaises(rollback, close);
    return true;
  }
  if (here.statement != rollback) {
    // Under an IF of one statement: what follows runs on either path.
    RollbackRaises(rollback, close);
    return true;
  }
  if (here.serial == tr->walk.serial) {
    tr->closed = true;
    tr->settled = true;
    CountEdit(close, " tran_count := 0;");
    CloseTransactionBlock(*tr, close, true);
    return true;
  }
  return wait_for_return(false);
}

void SqlParser::ReturnAfterRollback(Token* ret, Token* word) {
  if (!routine_.block_walks.empty() && routine_.block_walks.back().statement == ret)
    routine_.last_return = routine_.block_walks.back();
  PendingRollback pending = routine_.pending_rollback;
  if (pending.first == nullptr) return;
  routine_.pending_rollback = {};
  if (pending.next_return) {
    if (!UndoBeforeReturn(pending, ret, word)) {
      Token::ChangeRaw(pending.raise, "");
      RollbackRaises(pending.first, pending.comment_end, pending.count_reset);
    }
    return;
  }
  if (pending.in_try) {
    const bool same = routine_.block_walks.back().serial == pending.walk &&
                      routine_.block_walks.back().statement == ret && routine_.return_count == pending.returns + 1 &&
                      routine_.transactions.size() == pending.transactions &&
                      routine_.savepoints.size() == pending.savepoints &&
                      routine_.pending_gotos.size() + routine_.labels_read.size() == pending.gotos &&
                      !routine_.try_scopes.empty();
    if (same) {
      routine_.try_scopes.back().tails.push_back({pending.first, pending.comment_end, pending.count_reset, ret, nullptr});
      routine_.tail_ret = ret;
      routine_.tail_in_try = true;
    } else {
      RollbackRaises(pending.first, pending.comment_end, pending.count_reset);
    }
    return;
  }
  // A statement of the ROLLBACK's walk, with no other RETURN since.
  bool same_walk = !routine_.block_walks.empty() && routine_.block_walks.back().serial == pending.walk &&
                   routine_.block_walks.back().statement == ret && routine_.return_count == pending.returns + 1 &&
                   pending.transaction < routine_.transactions.size() &&
                   !routine_.transactions[pending.transaction].closed;
  // Statements between them run after the undo, in the handler, where they
  // read the data as the ROLLBACK left it and a result set's cursor outlives
  // the block; no transaction, savepoint or GOTO among them.
  const bool tail_fits = same_walk && !routine_.transactions[pending.transaction].unsure &&
                         routine_.transactions.size() == pending.transactions &&
                         routine_.savepoints.size() == pending.savepoints &&
                         routine_.pending_gotos.size() + routine_.labels_read.size() == pending.gotos;
  const bool return_next = routine_.statements_begun == pending.statements + 1;
  if (same_walk && routine_.writes == pending.writes && (return_next || !tail_fits)) {
    // No data changed since: the RETURN raises and the handler returns.
    OpenTransaction& tr = routine_.transactions[pending.transaction];
    tr.rollbacks.emplace_back(pending.first, pending.comment_end);
    tr.returns.push_back(word);
    return;
  }
  if (tail_fits) {
    routine_.transactions[pending.transaction].tails.push_back(
        {pending.first, pending.comment_end, pending.count_reset, ret, nullptr});
    routine_.tail_ret = ret;
    routine_.tail_transaction = pending.transaction;
    return;
  }
  RollbackRaises(pending.first, pending.comment_end, pending.count_reset);
}

// A ROLLBACK in a TRY part, waiting for a RETURN, whose walk `serial` ended
// without one: the part goes on after it when it is a statement of the
// part's own walk (the block ends at it) or the last statement of a branch
// of an IF of that walk (the block ends with the IF).
bool SqlParser::GoOnAfterRollback(const PendingRollback& pending, int32_t serial) {
  if (routine_.try_scopes.empty() || routine_.block_walks.empty()) return false;
  TryScope& part = routine_.try_scopes.back();
  if (part.go_on.rollback != nullptr || routine_.transactions.size() != pending.transactions ||
      routine_.savepoints.size() != pending.savepoints ||
      routine_.pending_gotos.size() + routine_.labels_read.size() != pending.gotos)
    return false;
  GoOnRollback go_on{pending.first, pending.comment_end, pending.count_reset, nullptr,
                     nullptr,       pending.transactions, pending.savepoints};
  const BlockWalk& around = routine_.block_walks.back();
  if (serial == part.walk) {
    go_on.statement = pending.first;
    go_on.last = pending.comment_end;
  } else if (around.serial == part.walk && Is(around.statement, "IF") &&
             routine_.statements_begun == pending.statements) {
    go_on.statement = around.statement;
  } else {
    return false;
  }
  part.go_on = go_on;
  return true;
}

// The block of a ROLLBACK after which a TRY part goes on (GoOnAfterRollback,
// or the ROLLBACK that is a whole branch of an IF of the part): it opens
// before the part's first statement and ends after the part's statement
// that holds the ROLLBACK, which raises TR001 to the block's handler. With
// a transaction statement after it in the part, it raises where it runs.
bool SqlParser::WriteGoOnRollback(TryScope& part) {
  GoOnRollback r = part.go_on;
  part.go_on = {};
  if (r.rollback == nullptr) return false;
  const OpenTransaction* tr =
      part.outer > 0 && part.outer <= routine_.transactions.size() ? &routine_.transactions[part.outer - 1] : nullptr;
  if (tr == nullptr || tr->unsure || tr->try_commit_walk != 0 || part.pinned || r.last == nullptr ||
      part.first_at == nullptr || routine_.transactions.size() != r.transactions ||
      routine_.savepoints.size() != r.savepoints) {
    RollbackRaises(r.rollback, r.comment_end, r.count_reset);
    return false;
  }
  InsertRawAfter(FirstNotNull(r.count_reset, r.comment_end), " RAISE SQLSTATE '" + std::string(kUndoState) + "';");
  std::string open = part.first_text;
  const bool own_line = open.size() >= 2 && open.compare(open.size() - 2, 2, "\r\n") == 0;
  if (own_line) open.resize(open.size() - 2);
  Token* entry = InsertRawAfter(PrependRaw(part.first_at, open), "");
  if (own_line) InsertRawAfter(entry, "\r\n");
  const size_t block = OpenUndoBlock(entry);
  KeepResultsThrough(block);
  Token* handler = AppendRaw(r.last, "\r\n" + part.first_indent + "EXCEPTION WHEN SQLSTATE '" +
                                         std::string(kUndoState) + "' THEN NULL;");
  Token* restore = AppendRaw(handler, "");
  RestoreRowsAt(restore, block);
  AppendRaw(restore, "\r\n" + part.first_indent + "END;");
  tk_logger::log(tk_log_detail, "SqlParser::WriteGoOnRollback(line %d)", Token::Line(r.rollback));
  return true;
}

// The statement of a RETURN that ends a ROLLBACK's statements is read: they
// end with its last token. So is the part's statement that holds a ROLLBACK
// after which the part goes on.
void SqlParser::EndRollbackTail(Token* first) {
  for (OpenTransaction& tr : routine_.transactions) {
    if (tr.label_return != first) continue;
    tr.label_return = nullptr;
    CloseTransactionBlock(tr, WithInsertedAfter(GetLastToken()), false);
  }
  if (!routine_.try_scopes.empty()) {
    GoOnRollback& go_on = routine_.try_scopes.back().go_on;
    if (go_on.statement == first && go_on.last == nullptr) go_on.last = GetLastToken();
  }
  if (routine_.tail_ret != first) return;
  routine_.tail_ret = nullptr;
  if (routine_.tail_in_try) {
    routine_.tail_in_try = false;
    if (routine_.try_scopes.empty()) return;
    std::vector<RollbackTail>& tails = routine_.try_scopes.back().tails;
    if (!tails.empty() && tails.back().ret == first) tails.back().last = GetLastToken();
    return;
  }
  if (routine_.tail_transaction >= routine_.transactions.size()) return;
  std::vector<RollbackTail>& tails = routine_.transactions[routine_.tail_transaction].tails;
  if (!tails.empty() && tails.back().ret == first) tails.back().last = GetLastToken();
}

void SqlParser::EndTransactionStatement() {
  if (routine_.block_walks.empty()) return;
  const int32_t serial = routine_.block_walks.back().serial;
  for (OpenTransaction& tr : routine_.transactions)
    if (!tr.closed && tr.opens_before != nullptr && tr.walk.serial == serial) tr.last_end = GetLastToken();
}

namespace {

// Whether the value of RETURN `ret`, up to `word`, is variables and literals
// joined by signs: the same before the ROLLBACK's undo and after it.
bool PlainReturnValue(const Token* ret, const Token* word) {
  for (const Token* t = ret->next; t != nullptr && t != word; t = t->next) {
    if ((t->flags & TOKEN_INSERTED) != 0 || Token::IsBlank(t) || t->type == TOKEN_COMMENT) continue;
    const bool variable = (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) && t->source != nullptr &&
                          t->source_len > 1 && t->source[0] == '@' && t->source[1] != '@';
    const bool mark = t->type == TOKEN_CHAR && t->chr != 0 && std::strchr("+-()", t->chr) != nullptr;
    if (!variable && !mark && t->type != TOKEN_STRING && !Token::IsNumber(t) && !Token::IsWord(t, "NULL"))
      return false;
  }
  return true;
}

}  // namespace

// The ROLLBACK sets the status the RETURN after it would and raises TR002
// itself, so that the RETURN stays for the path that skips the ROLLBACK;
// after a COMMIT on one path it undoes only while the count is above 0.
bool SqlParser::UndoBeforeReturn(const PendingRollback& pending, Token* ret, Token* word) {
  if (pending.transaction >= routine_.transactions.size() || pending.raise == nullptr || word == nullptr) return false;
  OpenTransaction& tr = routine_.transactions[pending.transaction];
  bool in_walk = false;
  for (const BlockWalk& w : routine_.block_walks) in_walk = in_walk || w.serial == tr.walk.serial;
  if ((tr.closed && !pending.after_label) || !in_walk || routine_.statements_begun != pending.statements + 1 ||
      routine_.block_walks.back().statement != ret || routine_.writes != pending.writes ||
      !PlainReturnValue(ret, word))
    return false;
  std::string text = OutputRange(ret, word);
  const size_t at = text.size() >= 6 ? text.size() - 6 : std::string::npos;
  if (at == std::string::npos || !EqualsNoCase(text.c_str() + at, "RETURN", 6)) return false;
  text.replace(at, 6, "RAISE SQLSTATE '" + std::string(kUndoReturnState) + "';");
  if (tr.commit_deeper) {
    DropCountEdit(pending.count_reset);
    text = "IF tran_count > 0 THEN tran_count := 0; " + text + " END IF;";
  }
  Token::ChangeRaw(pending.raise, " " + text);
  tr.undo_returns.push_back({pending.first, pending.comment_end, pending.count_reset, pending.raise});
  // The block ends once the RETURN's statement is read.
  if (pending.after_label) tr.label_return = ret;
  return true;
}

// The transaction a ROLLBACK right after a label finds open: GOTOs to the
// label stand only between its BEGIN TRAN and its COMMIT, both statements
// of the label's walk, and the COMMIT is followed by a RETURN right before
// the label, so that only the GOTOs reach it:
//   BEGIN TRAN ... IF @err <> 0 GOTO ErrorHandler ... COMMIT TRAN
//   RETURN 0
//   ErrorHandler: [IF @@TRANCOUNT > 0] ROLLBACK TRAN
// Its block opens after the BEGIN TRAN and ends after the RETURN that
// follows the ROLLBACK; else null.
OpenTransaction* SqlParser::TransactionOpenAtLabel(Token* rollback) {
  if (routine_.label_blocks.empty() || routine_.transactions.empty() || routine_.block_walks.empty()) return nullptr;
  const LabelBlock& label = routine_.label_blocks.back();
  const std::vector<BlockWalk>& walks = routine_.block_walks;
  const BlockWalk* walk = nullptr;
  if (walks.back().serial == label.walk) {
    walk = &walks.back();
    // The ROLLBACK itself, or an IF of one statement that tests the count.
    if (walk->statement != rollback && !(Is(walk->statement, "IF") && routine_.count_guards > 0)) return nullptr;
  } else if (walks.size() >= 2 && walks[walks.size() - 2].serial == label.walk) {
    // IF @@TRANCOUNT > 0 BEGIN ROLLBACK TRAN ... END
    walk = &walks[walks.size() - 2];
    if (walks.back().statement != rollback || !Is(walk->statement, "IF") || routine_.count_guards == 0) return nullptr;
  } else {
    return nullptr;
  }
  OpenTransaction& tr = routine_.transactions.back();
  const BlockWalk& ret = routine_.last_return;
  const bool placed = walk->index == label.last_index + 1 && ret.serial == label.walk &&
                      ret.index == label.last_index - 1 && tr.commit_index == ret.index - 1;
  if (!placed || tr.walk.serial != label.walk || !tr.closed || !tr.settled || tr.unsure || tr.block_written ||
      tr.opens_before != nullptr || tr.try_depth != routine_.try_depth || label.first_index <= tr.walk.index ||
      label.first_index >= tr.commit_index)
    return nullptr;
  return &tr;
}

bool SqlParser::CrossesLabelBlock(const OpenTransaction& tr) const {
  for (const LabelBlock& b : routine_.label_blocks)
    if (b.walk == tr.walk.serial && b.first_index <= tr.walk.index && b.last_index >= tr.walk.index) return true;
  for (const PendingGoto& g : routine_.pending_gotos)
    for (const BlockWalk& w : g.walks)
      if (w.serial == tr.walk.serial) return true;
  return false;
}

void SqlParser::DropUndoReturns(OpenTransaction& tr) {
  for (const OpenTransaction::UndoReturn& u : tr.undo_returns) {
    Token::ChangeRaw(u.raise, "");
    RollbackRaises(u.rollback, u.comment_end, u.count_reset);
  }
  tr.undo_returns.clear();
}

namespace {

// The PL/pgSQL variable that keeps a table variable's rows as JSON.
std::string KeptRowsVariable(const std::string& key) {
  constexpr size_t kNameBytes = 63;
  const std::string name = "kept" + key;
  return "\"" + (name.size() > kNameBytes ? SqlParser::CutWithHash(name, name, kNameBytes) : name) + "\"";
}

}  // namespace

// A procedure's statement that writes table variables: its target, an
// OUTPUT ... INTO one, or the one an UPDATE or DELETE names by its alias.
// Written inside a block whose undo may take its rows (a TRY part, a
// transaction's or a savepoint's block), it keeps a copy of them
// (WriteKeptTableVariables).
void SqlParser::NoteTableVariableWrite(Token* first) {
  if (routine_.object_type != ROUTINE_PROCEDURE || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) ||
      routine_.table_variables.head == nullptr || learning_ || first == nullptr)
    return;
  Token* end = StatementEndToken();
  auto source_word = [](Token* t) {
    return t != nullptr && (t->flags & TOKEN_INSERTED) == 0 && !Token::IsBlank(t) && t->type != TOKEN_COMMENT;
  };
  auto next_word = [&](Token* t) {
    for (t = t != nullptr ? Token::NextPastBlank(t) : nullptr; t != nullptr && t != end; t = Token::NextPastBlank(t))
      if (source_word(t)) return t;
    return static_cast<Token*>(nullptr);
  };
  // The target: the word after the keyword and an optional INTO or FROM.
  Token* target = next_word(first);
  while (target != nullptr && (Token::IsWord(target, "INTO") || Token::IsWord(target, "FROM"))) target = next_word(target);
  RoutineState::TableVariableWrite write{end, first, {}, {}};
  auto add = [&](Token* t) {
    std::string table = TableVariableName(t);
    if (table.empty()) return;
    std::string key = SourceText(t);
    key = NameKey(key.substr(0, key.find('.')));
    for (const std::string& k : write.keys)
      if (k == key) return;
    write.keys.push_back(key);
    write.tables.push_back(table);
  };
  add(target);
  const bool alias_target =
      write.keys.empty() && target != nullptr && (Token::IsWord(first, "UPDATE") || Token::IsWord(first, "DELETE"));
  for (Token* t = next_word(target); t != nullptr; t = next_word(t)) {
    if (Token::IsWord(t, "INTO")) {
      add(next_word(t));
    } else if (alias_target && !TableVariableName(t).empty()) {
      Token* alias = next_word(t);
      if (Token::IsWord(alias, "AS")) alias = next_word(alias);
      if (alias != nullptr && alias->source != nullptr && target->source != nullptr &&
          alias->source_len == target->source_len && EqualsNoCase(alias->source, target->source, target->source_len))
        add(t);
    }
  }
  if (!write.keys.empty() && end != nullptr) routine_.table_variable_writes.push_back(std::move(write));
}

bool SqlParser::WritesTableVariableOnly(Token* first) {
  if (!Token::IsWord(first, "INSERT") && !Token::IsWord(first, "UPDATE") && !Token::IsWord(first, "DELETE") &&
      !Token::IsWord(first, "MERGE"))
    return false;
  if (routine_.table_variables.head == nullptr || !IsSqlServerSource()) return false;
  Token* end = StatementEndToken();
  auto word = [](const Token* t) {
    return (t->flags & TOKEN_INSERTED) == 0 && !Token::IsBlank(t) && t->type != TOKEN_COMMENT;
  };
  // The target first: most statements write a table, and their text need
  // not be read on.
  Token* target = nullptr;
  for (Token* t = Token::NextPastBlank(first); t != nullptr; t = Token::NextPastBlank(t)) {
    if (word(t) && !Token::IsWord(t, "INTO") && !Token::IsWord(t, "FROM")) {
      target = t;
      break;
    }
    if (t == end) break;
  }
  if (target == nullptr || TableVariableName(target).empty()) return false;
  // A single space not yet a token counts as the token it stands for.
  int steps = first->blank_after;
  for (Token* t = Token::NextPastBlank(first); t != nullptr; t = Token::NextPastBlank(t)) {
    if (++steps > 4096) return false;  // a long statement is not looked into
    if (word(t) && (Token::IsWord(t, "EXEC") || Token::IsWord(t, "EXECUTE") || Token::IsWord(t, "OUTPUT"))) return false;
    if (t == end) break;
    if ((steps += t->blank_after) > 4096) return false;
  }
  return true;
}

// A block whose undo may take table variables' rows; `entry` is an empty
// token right after its BEGIN. Returns the block's number, 0 for none.
size_t SqlParser::OpenUndoBlock(Token* entry) {
  if (entry == nullptr || routine_.object_type != ROUTINE_PROCEDURE || !IsSqlServerSource() ||
      !IsTarget(SQL_POSTGRESQL) || learning_)
    return 0;
  routine_.undo_blocks.push_back({entry, {}, false, {}});
  return routine_.undo_blocks.size();
}

// An empty token at the start of a handler of `block` that goes on with the
// procedure, where the rows the undo took are put back.
void SqlParser::RestoreRowsAt(Token* at, size_t block) {
  if (at == nullptr || block == 0 || block > routine_.undo_blocks.size()) return;
  routine_.undo_blocks[block - 1].restores.push_back(at);
}

void SqlParser::KeepResultsThrough(size_t block) {
  if (block > 0 && block <= routine_.undo_blocks.size()) routine_.undo_blocks[block - 1].keeps_results = true;
}

namespace {

// The places of `tokens` in the order of the output, from the routine's
// name on (a script's other routines stay unread): 1 for the first token
// of the text; 0 for one not found.
std::unordered_map<const Token*, size_t> OutputOrder(std::unordered_map<const Token*, size_t> position,
                                                     const Token* from) {
  // The walk asks of every token of the routine: the tokens sought go in a
  // small open-addressing table, a multiply and a mask away.
  size_t slots = 16;
  while (slots < position.size() * 4) slots *= 2;
  const size_t mask = slots - 1;
  std::vector<std::pair<const Token*, size_t>> table(slots, {nullptr, 0});
  auto slot_of = [mask](const Token* t) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(t) * 0x9E3779B97F4A7C15ull) >> 40) & mask;
  };
  size_t wanted = 0;
  for (const auto& [t, place] : position) {
    if (t == nullptr) continue;
    size_t i = slot_of(t);
    while (table[i].first != nullptr) i = (i + 1) & mask;
    table[i].first = t;
    ++wanted;
  }
  // A single space not yet made a token is none of them: passed, not made.
  size_t n = 0, found = 0;
  for (const Token* t = from; t != nullptr && found < wanted; t = Token::NextPastBlank(t), ++n) {
    for (size_t i = slot_of(t); table[i].first != nullptr; i = (i + 1) & mask) {
      if (table[i].first == t) {
        table[i].second = n + 1;
        ++found;
        break;
      }
    }
  }
  for (const auto& [t, place] : table)
    if (t != nullptr) position[t] = place;
  return position;
}

size_t PlaceIn(const std::unordered_map<const Token*, size_t>& places, const Token* t) {
  const auto found = places.find(t);
  return found != places.end() ? found->second : 0;
}

}  // namespace

// The blocks' entries and exits, the result sets' opens and the table
// variables' writes, each where one of the writers below asks of it.
SqlParser::TokenPlaces SqlParser::KeptPlaces() const {
  TokenPlaces position;
  if (routine_.undo_blocks.empty()) return position;
  // Only a block that keeps its result sets asks where they open.
  const bool results = !routine_.result_set_opens.empty() &&
                       std::any_of(routine_.undo_blocks.begin(), routine_.undo_blocks.end(),
                                   [](const RoutineState::UndoBlock& b) { return b.keeps_results; });
  const bool writes = !routine_.table_variable_writes.empty();
  if (!results && !writes) return position;
  if (results)
    for (const RoutineState::ResultSetOpen& o : routine_.result_set_opens)
      if (o.end != nullptr) position.emplace(o.open, 0);
  if (writes)
    for (const RoutineState::TableVariableWrite& w : routine_.table_variable_writes) position.emplace(w.end, 0);
  for (const RoutineState::UndoBlock& b : routine_.undo_blocks) {
    if (writes || b.keeps_results) {
      position.emplace(b.entry, 0);
      for (const Token* r : b.restores) position.emplace(r, 0);
    }
    if (results && b.keeps_results)
      for (const Token* r : b.returns) position.emplace(r, 0);
  }
  return OutputOrder(std::move(position), routine_.routine_name != nullptr ? routine_.routine_name : _tokens.head);
}

// A result set opened in a transaction's or a savepoint's block, which its
// undo would close with the cursor before the client fetches it, where T-SQL
// has sent its rows already (SELECT 'insufficient stock' AS msg; ROLLBACK;
// RETURN 1): its rows go to a temporary table named for the cursor, which
// the cursor reads, and a JSONB copy of them (pellador_kept_result); each
// handler of the block that goes on or returns puts the table back from the
// copy (pellador_restore_result) and opens the cursor over it again.
// Returns the variables to declare.
std::vector<std::string> SqlParser::WriteKeptResultSets(const TokenPlaces& places) {
  std::vector<std::string> declared;
  if (routine_.result_set_opens.empty() || routine_.undo_blocks.empty()) return declared;
  auto position = [&places](const Token* t) { return PlaceIn(places, t); };
  std::vector<bool> kept(routine_.result_set_opens.size(), false);
  for (const RoutineState::UndoBlock& b : routine_.undo_blocks) {
    const size_t from = position(b.entry);
    size_t to = 0;
    for (const std::vector<Token*>* exits : {&b.restores, &b.returns})
      for (const Token* r : *exits)
        if (!r->IsRemoved() && position(r) != 0 && (to == 0 || position(r) < to)) to = position(r);
    if (!b.keeps_results || from == 0 || to <= from || b.entry->IsRemoved()) continue;
    std::string entry, reopen;
    for (size_t i = 0; i < routine_.result_set_opens.size(); ++i) {
      const RoutineState::ResultSetOpen& o = routine_.result_set_opens[i];
      const size_t at = position(o.open);
      if (o.end == nullptr || at <= from || at >= to || o.open->IsRemoved()) continue;
      const std::string table = "\"" + o.cursor + "$kept\"";
      const std::string variable = "\"kept$" + o.cursor + "\"";
      const std::string literal = "'" + QuotesDoubled(table) + "'";
      if (!kept[i]) {
        kept[i] = true;
        Token::ChangeRaw(o.open, TempTableDropCall(table) + " CREATE TEMPORARY TABLE ");
        Token::ChangeRaw(o.name, table);
        Token::ChangeRaw(o.for_word, " AS ");
        InsertRawAfter(o.end, " " + variable + " := pellador_kept_result(" + literal + "); OPEN " + o.cursor +
                                  " FOR SELECT * FROM " + table + ";");
      }
      if (entry.find(variable) == std::string::npos) {
        entry += " " + variable + " := NULL;";
        reopen += " IF " + variable + " IS NOT NULL THEN PERFORM pellador_restore_result(" + literal + ", " +
                  variable + "); OPEN " + o.cursor + " FOR SELECT * FROM " + table + "; END IF;";
      }
      if (std::find(declared.begin(), declared.end(), variable + " ") == declared.end())
        declared.push_back(variable + " ");
    }
    if (entry.empty()) continue;
    InsertRawAfter(b.entry, entry);
    for (Token* r : b.restores)
      if (!r->IsRemoved()) InsertRawAfter(r, reopen);
    for (Token* r : b.returns)
      if (!r->IsRemoved()) PrependRaw(r, reopen.substr(1) + " ");
  }
  return declared;
}

// Each block whose handlers go on with the procedure keeps the table
// variables written inside it, before the first handler: a copy of their
// rows right after its BEGIN and after each of those writes inside it, and
// at the start of each of its handlers the rows as the last copy has them.
// Copies and restores are calls in an assignment, which leave FOUND and
// ROW_COUNT as the statement before them set them. Returns the variables to
// declare.
std::vector<std::string> SqlParser::WriteKeptTableVariables(const TokenPlaces& places) {
  std::vector<std::string> declared;
  if (routine_.table_variable_writes.empty() || routine_.undo_blocks.empty()) return declared;
  auto position = [&places](const Token* t) { return PlaceIn(places, t); };
  std::vector<std::pair<std::string, std::string>> kept;  // key, table
  auto copy = [](const std::string& key, const std::string& table) {
    return KeptRowsVariable(key) + " := pellador_kept_rows('" + QuotesDoubled(table) + "');";
  };
  std::vector<std::vector<std::string>> copied(routine_.table_variable_writes.size());
  for (const RoutineState::UndoBlock& b : routine_.undo_blocks) {
    const size_t from = position(b.entry);
    size_t to = 0;
    for (const Token* r : b.restores)
      if (!r->IsRemoved() && position(r) != 0 && (to == 0 || position(r) < to)) to = position(r);
    if (from == 0 || to <= from || b.entry->IsRemoved()) continue;
    std::vector<std::pair<std::string, std::string>> inside;
    for (size_t i = 0; i < routine_.table_variable_writes.size(); ++i) {
      const RoutineState::TableVariableWrite& w = routine_.table_variable_writes[i];
      const size_t at = position(w.end);
      if (at <= from || at >= to || w.end->IsRemoved()) continue;
      for (size_t k = 0; k < w.keys.size(); ++k) {
        bool seen = false;
        for (const auto& [key, table] : inside) seen = seen || key == w.keys[k];
        if (!seen) inside.emplace_back(w.keys[k], w.tables[k]);
        bool done = false;
        for (const std::string& c : copied[i]) done = done || c == w.keys[k];
        if (!done) copied[i].push_back(w.keys[k]);
      }
    }
    if (inside.empty()) continue;
    std::string entry, restore;
    for (const auto& [key, table] : inside) {
      const std::string variable = KeptRowsVariable(key);
      entry += " " + copy(key, table);
      restore += " " + variable + " := pellador_restore_rows('" + QuotesDoubled(table) + "', " + variable + ");";
      bool seen = false;
      for (const auto& [k, t] : kept) seen = seen || k == key;
      if (!seen) kept.emplace_back(key, table);
    }
    Token::ChangeRaw(b.entry, entry);
    for (Token* r : b.restores)
      if (!r->IsRemoved()) Token::ChangeRaw(r, restore);
  }
  for (size_t i = 0; i < routine_.table_variable_writes.size(); ++i) {
    const RoutineState::TableVariableWrite& w = routine_.table_variable_writes[i];
    for (const std::string& key : copied[i])
      for (size_t k = 0; k < w.keys.size(); ++k)
        if (w.keys[k] == key) AddLineAfter(w.end, w.line, copy(key, w.tables[k]));
  }
  for (const auto& [key, table] : kept) declared.push_back(KeptRowsVariable(key) + " ");
  return declared;
}

void SqlParser::EndTransactionWalk(int32_t serial) {
  PendingRollback& pending = routine_.pending_rollback;
  const bool gated_walk = pending.next_return && pending.transaction < routine_.transactions.size() &&
                          routine_.transactions[pending.transaction].walk.serial == serial;
  if (pending.first != nullptr && ((!pending.next_return && pending.walk == serial) || gated_walk)) {
    if (!pending.in_try || !GoOnAfterRollback(pending, serial)) {
      if (pending.raise != nullptr) Token::ChangeRaw(pending.raise, "");
      RollbackRaises(pending.first, pending.comment_end, pending.count_reset);
    }
    pending = {};
  }
  for (OpenTransaction& tr : routine_.transactions) {
    if (tr.closed || tr.walk.serial != serial) continue;
    if (!tr.undo_returns.empty() && tr.last_end != nullptr && tr.rollbacks.empty() && tr.tails.empty() &&
        !CrossesLabelBlock(tr)) {
      // The block of a transaction begun under IF @@TRANCOUNT = 0 ends
      // after the walk's last statement.
      tr.closed = true;
      CloseTransactionBlock(tr, WithInsertedAfter(tr.last_end), false);
      continue;
    }
    DropUndoReturns(tr);
    // No COMMIT in the walk: the block has no place to end.
    tr.closed = true;
    for (const auto& [rollback, comment_end] : tr.rollbacks) RollbackRaises(rollback, comment_end);
    for (const RollbackTail& tail : tr.tails) {
      RollbackRaises(tail.rollback, tail.comment_end, tail.count_reset);
    }
    tr.rollbacks.clear();
    tr.returns.clear();
    tr.tails.clear();
  }
}

// IF [(] @@TRANCOUNT > 0 [)] [BEGIN] ROLLBACK [TRAN] [END], or the same test
// of XACT_STATE(), in a CATCH part whose TRY's work is one transaction: the
// exception handler undid it, and the test has no PostgreSQL form.
bool SqlParser::ParseIfRollbackInCatch(Token* first) {
  if (!IsTarget(SQL_POSTGRESQL) || routine_.object_type != ROUTINE_PROCEDURE || !CatchUndidTransaction(true))
    return false;
  Token* open = GetNextCharToken('(');
  Token* test = GetNextToken();
  auto decline = [this, open, test]() {
    PushBack(open != nullptr ? open : test);
    return false;
  };
  if (test == nullptr) return decline();
  if (Token::IsWord(test, "XACT_STATE")) {
    if (GetNextCharToken('(') == nullptr || GetNextCharToken(')') == nullptr) return decline();
  } else if (!Token::IsWord(test, "@@TRANCOUNT")) {
    return decline();
  }
  int marks = 0;
  Token* value = GetNextToken();
  for (; IsComparisonMark(value) && marks < 3; value = GetNextToken()) ++marks;
  if (marks == 0 || !Token::IsNumber(value)) return decline();
  if (open != nullptr && GetNextCharToken(')') == nullptr) return decline();
  Token* begin = GetNextWordToken("BEGIN");
  Token* rollback = GetNextWordToken("ROLLBACK");
  if (rollback == nullptr) return decline();
  Token* last = ReadTransactionWord(*this);
  if (last == nullptr) {
    last = rollback;
  } else if (!Is(last, "WORK")) {
    // The transaction's name goes into the comment with the statement; a
    // savepoint's ROLLBACK undoes less than the handler did.
    if (Token* name = ReadRollbackName(*this)) {
      if (FindSavepoint(routine_.savepoints, SourceText(name)) != nullptr) return decline();
      last = name;
    }
  }
  if (Token* semi = GetNextCharToken(';')) last = semi;
  if (begin != nullptr) {
    last = GetNextWordToken("END");
    if (last == nullptr) return decline();
    if (Token* semi = GetNextCharToken(';')) last = semi;
  }
  if (PeekNextWordToken("ELSE") != nullptr) return decline();
  tk_logger::log(tk_log_detail, "SqlParser::ParseIfRollbackInCatch(%.*s)", Len(test), Txt(test));
  NoteCatchRollback(rollback, true);
  CommentOutWithNote("the exception handler undid the transaction: ", first, last);
  CountEdit(last, " tran_count := 0;");
  return true;
}
