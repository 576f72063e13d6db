// Block walker: bodies and nested BEGIN ... END groups are walked statement by
// statement up to the keyword that ends them; assignments and labels are the
// fall-back statements.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace sqlstatement;

namespace {

// Words after which a kind of block stops, besides END (and GO for SQL Server).
bool IsKindStopWord(BlockKind kind, const Token* t) {
  switch (kind) {
    case BLOCK_IF_BRANCH: return Is(t, "ELSEIF") || Is(t, "ELSIF") || Is(t, "ELSE") || Is(t, "ENDIF");
    case BLOCK_CASE_BRANCH: return Is(t, "WHEN") || Is(t, "ELSE");
    case BLOCK_REPEAT_BODY: return Is(t, "UNTIL");
    case BLOCK_EXCEPTION_HANDLER: return Is(t, "WHEN");
    default: return false;
  }
}

}  // namespace

bool SqlParser::ParseBlock(BlockKind kind, bool frontier, RoutineKind routine_kind, int* result_set_count) {
  Nesting nesting(*this);
  tk_logger::log(tk_log_detail, "SqlParser::ParseBlock(type=%d,frontier=%d)", kind, frontier ? 1 : 0);
  // The walk is known while it lasts: savepoints and GOTOs ask where they stand.
  // A routine that starts inside the walk (a CREATE in a broken body) resets
  // the state: the walk then finds its entry gone.
  // A walk inside a TRY part notes where it changes data (`tracked`).
  struct Walk {
    SqlParser& p;
    bool body;
    size_t depth;
    int32_t serial;
    bool tracked;
    Walk(SqlParser& parser, bool routine_body, bool loop_body)
        : p(parser),
          body(routine_body),
          depth(parser.routine_.block_walks.size()),
          serial(++parser.routine_.walk_count) {
      p.routine_.block_walks.push_back({serial, nullptr, -1});
      tracked = p.BeginTryWalk(loop_body);
    }
    ~Walk() {
      if (tracked) p.EndTryWalk(depth + 1);
      if (p.routine_.block_walks.size() > depth) p.routine_.block_walks.resize(depth);
      p.EndTransactionWalk(serial);
      if (body) p.FinishGotos();
    }
  } walk(*this, kind == BLOCK_ROUTINE_BODY, kind == BLOCK_WHILE_BODY);
  Token* t = GetNextToken();
  if (t == nullptr) return true;
  for (;;) {
    if (routine_.block_walks.size() > walk.depth) {
      BlockWalk& here = routine_.block_walks[walk.depth];
      here.statement = t;
      ++here.index;
    }
    bool statement = false;
    if (Is(t, "BEGIN")) {
      Token* next = GetNextToken();
      tk_logger::log(tk_log_detail, "Right after 'BEGIN': next=%.*s", Len(next), Txt(next));
      // T-SQL has BEGIN DISTRIBUTED TRAN and no BEGIN; transaction: there the
      // ";" follows the BEGIN of a group.
      bool transaction = Is(next, "WORK") || Is(next, "TRANSACTION") || Is(next, "TRAN") ||
                         (IsSqlServerSource() ? Is(next, "DISTRIBUTED") : Token::IsChar(next, ';'));
      if (next != nullptr && transaction) {
        PushBack(next);
        statement = true;  // a transaction statement
      } else if (next != nullptr && Is(next, "TRY") && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
        EndDeclarations(t);
        const int32_t changes = TryStatementBegins(t, walk.tracked);
        ParseTryCatch(t, next, routine_kind, result_set_count);
        TryStatementEnds(t, changes, walk.tracked);
        if ((t = GetNextToken()) == nullptr) return true;
        continue;
      } else {
        PushBack(next);
        EndDeclarations(t);  // a nested block is a statement of the body
        const int32_t changes = TryStatementBegins(t, walk.tracked);
        routine_.begin_stack.Add(t);
        ParseBlock(BLOCK_NESTED, true, routine_kind, result_set_count);
        PopLast(routine_.begin_stack);
        // The block is a statement of its own: PL/pgSQL ends it with END;
        // or it takes the next statement's first word for its label. An END
        // CATCH or END TRY met here ends a part read out of step: it stays.
        if (Token* end = GetNextWordToken("END")) {
          if (Token* semi = GetNextCharToken(';')) PushBack(semi);
          else if (IsMySqlTarget()) AppendRaw(end, ";");
          else if (IsTarget(SQL_POSTGRESQL) && PeekNextWordToken("CATCH") == nullptr && PeekNextWordToken("TRY") == nullptr)
            AppendRaw(end, ";");
        }
        TryStatementEnds(t, changes, walk.tracked);
        if ((t = GetNextToken()) == nullptr) return true;
        continue;
      }
    }
    if (!statement && IsSource(SQL_DIALECT_16) && Is(t, "TRY")) {
      ParseBlock(BLOCK_TRY, true, routine_kind, result_set_count);
      if (IsTarget(SQL_SQLSERVER)) Token::Change(t, "BEGIN TRY", nullptr);
      if (Token* catch_word = GetNextWordToken("CATCH")) {
        Token* all = GetNextWordToken("ALL");
        ParseBlock(BLOCK_CATCH, true, routine_kind, result_set_count);
        Token* end = GetNextWordToken("END");
        if (IsTarget(SQL_SQLSERVER)) {
          Prepend(catch_word, "END TRY\n");
          Token::Change(catch_word, "BEGIN CATCH", nullptr);
          if (end != nullptr) Token::Change(end, "END CATCH", nullptr);
          if (all != nullptr) Token::Remove(all, true);
        }
      }
      if ((t = GetNextToken()) == nullptr) return true;
      continue;
    }
    // Service Broker's END CONVERSATION is a statement of the block, not its end.
    if (Is(t, "END") && IsSqlServerSource() && PeekNextWordToken("CONVERSATION") != nullptr) {
      const int32_t changes = TryStatementBegins(t, walk.tracked);
      ParseNotConvertedStatement(t, GetNextWordToken("CONVERSATION"), "END CONVERSATION");
      TryStatementEnds(t, changes, walk.tracked);
      if (!frontier || (t = GetNextToken()) == nullptr) return true;
      continue;
    }
    if (!frontier) {
      if (IsSqlServerSource() && Is(t, "GO")) {
        PushBack(t);
        return true;
      }
      const int32_t changes = TryStatementBegins(t, walk.tracked);
      Parse(t, routine_kind, result_set_count);
      TryStatementEnds(t, changes, walk.tracked);
      return true;
    }
    if (Is(t, "END") || IsKindStopWord(kind, t)) {
      PushBack(t);
      return true;
    }
    if (kind == BLOCK_ROUTINE_BODY && Is(t, "CREATE")) {
      // The next routine of the text begins here.
      Token* what = GetNextToken();
      if (Is(what, "PROCEDURE") || Is(what, "FUNCTION") || Is(what, "TRIGGER")) {
        PushBack(t);
        return true;
      }
      PushBack(what);
    }
    if ((IsSqlServerSource() && Is(t, "GO")) || (kind == BLOCK_TRY && Is(t, "CATCH"))) {
      PushBack(t);
      return true;
    }
    const int32_t changes = TryStatementBegins(t, walk.tracked);
    Parse(t, routine_kind, result_set_count);
    TryStatementEnds(t, changes, walk.tracked);
    if ((t = GetNextToken()) == nullptr) return true;
  }
}

// BEGIN TRY ... END TRY BEGIN CATCH ... END CATCH becomes
// BEGIN ... EXCEPTION WHEN OTHERS THEN ... END; with the CATCH part walked as
// a handler body. PostgreSQL has no TRY blocks. A TRY part of a procedure
// whose error would undo data it changed before, which T-SQL keeps, gets
// sub-blocks (SplitTry).
bool SqlParser::ParseTryCatch(Token* begin, Token* try_word, RoutineKind routine_kind, int* result_set_count) {
  // Words are removed once the text after them has been read, so that the
  // blanks next to them go too.
  int32_t writes_before = routine_.writes;
  const std::string indent = IndentOf(begin);
  Token* drop[8] = {try_word, GetNextCharToken(';')};
  size_t drops = 2;
  // Where the block's copies of table variables' rows go.
  const size_t undo_block = OpenUndoBlock(InsertRawAfter(begin, ""));
  routine_.begin_stack.Add(begin);
  // The TRY part's walk is the next to begin.
  const int32_t try_walk = routine_.walk_count + 1;
  const size_t transactions_before = routine_.transactions.size();
  const OpenTransaction* around = InnermostTransaction();
  const size_t outer_transaction = around != nullptr ? static_cast<size_t>(around - routine_.transactions.data()) + 1 : 0;
  // Only a procedure keeps the work of a statement that ran before an error
  // in T-SQL (a trigger's error dooms its transaction).
  const bool tracks = routine_.object_type == ROUTINE_PROCEDURE && !learning_;
  const size_t parts = routine_.try_scopes.size();
  if (tracks) {
    routine_.try_scopes.emplace_back();
    routine_.try_scopes.back().walk = try_walk;
    routine_.try_scopes.back().outer = outer_transaction;
    routine_.try_scopes.back().writes_before = writes_before;
    // Inside a transaction or after a savepoint, the CATCH part's ROLLBACK
    // undoes the TRY part's work, as the handler of one block does.
    routine_.try_scopes.back().whole = TransactionMayBeOpen() || !routine_.savepoints.empty();
    routine_.try_scopes.back().pinned = !routine_.savepoints.empty();
  }
  // An error may leave the TRY part at any point: its CATCH part's paths
  // start from what was sent before it, or at any point of it, less what
  // the error closed.
  const RoutineState::ResultSetsSent sent_before = routine_.sent;
  const int32_t high_mark = std::exchange(routine_.sent_high_mark, routine_.sent.high);
  ResultSetPaths most_mark = std::exchange(routine_.sent_most_mark, routine_.sent.most);
  ++routine_.try_depth;
  ParseBlock(BLOCK_NESTED, true, routine_kind, result_set_count);
  if (routine_.try_depth > 0) --routine_.try_depth;
  const RoutineState::ResultSetsSent sent_try = routine_.sent;
  RoutineState::ResultSetsSent sent_catch = sent_before;
  // A part that changes no data is one block, whose error closes every
  // cursor it opened; sub-blocks keep the cursors opened before theirs.
  if (routine_.writes != writes_before) {
    sent_catch.high = routine_.sent_high_mark;
    sent_catch.most = routine_.sent_most_mark;
  }
  routine_.sent_high_mark = std::max(high_mark, routine_.sent_high_mark);
  most_mark.Join(routine_.sent_most_mark);
  routine_.sent_most_mark = std::move(most_mark);
  TryScope part;
  bool split = false;
  if (tracks && routine_.try_scopes.size() == parts + 1) {
    part = std::move(routine_.try_scopes.back());
    routine_.try_scopes.pop_back();
    split = !part.whole && !part.blocks.empty();
  }
  const bool goes_on = WriteGoOnRollback(part);
  const bool undone = EndTryTransaction(part, try_walk, outer_transaction);
  if (part.commit_split) {
    // Only the sub-blocks after the COMMIT: an error before it undoes the
    // transaction's work with the part's.
    std::erase_if(part.blocks, [](const TrySubBlock& block) { return !block.after_commit; });
    split = !part.blocks.empty();
  }
  Token* end = GetNextWordToken("END");
  Token* end_try = end != nullptr ? GetNextWordToken("TRY") : nullptr;
  Token* semi = end != nullptr ? GetNextCharToken(';') : nullptr;
  Token* catch_begin = end != nullptr ? GetNextWordToken("BEGIN") : nullptr;
  Token* catch_word = catch_begin != nullptr ? GetNextWordToken("CATCH") : nullptr;
  if (end != nullptr && catch_word == nullptr) {
    // No CATCH part: a plain block.
    if (catch_begin != nullptr) PushBack(catch_begin);
    else if (semi != nullptr) PushBack(semi);
    if (end_try != nullptr) drop[drops++] = end_try;
    if (semi == nullptr) AppendRaw(end, ";");
    WriteTryTails(part, nullptr, indent);
  } else if (catch_word != nullptr) {
    for (Token* t : {end, end_try, semi, catch_word, GetNextCharToken(';')}) drop[drops++] = t;
    Token::Change(catch_begin, "EXCEPTION WHEN OTHERS THEN", nullptr);
    WriteTryTails(part, undone ? catch_begin : nullptr, indent, undo_block);
    if (split) SplitTry(begin, catch_begin, part, routine_.catch_scopes.size() + 1, indent);
    RestoreRowsAt(AppendRaw(catch_begin, ""), undo_block);
    Token* before = GetLastToken();
    Token* first = GetNextToken();
    PushBack(first);
    ++routine_.catch_depth;
    size_t scopes = routine_.catch_scopes.size();
    CatchScope& scope = routine_.catch_scopes.emplace_back();
    scope.serial = ++routine_.walk_count;
    scope.writes = routine_.writes;
    scope.handler = catch_begin;
    scope.first = first;
    scope.try_depth = routine_.try_depth;
    scope.handler_walk = routine_.walk_count + 1;  // the walk ParseBlock begins next
    scope.rolled_back = scopes > 0 && routine_.catch_scopes[scopes - 1].rolled_back;
    scope.try_walk = try_walk;
    scope.try_writes = writes_before;
    scope.try_transactions = routine_.transactions.size() - std::min(routine_.transactions.size(), transactions_before);
    scope.outer_transaction = outer_transaction;
    // Not split, the handler undid work done before the error.
    scope.lossy = !split && !part.blocks.empty();
    // The sub-blocks kept the error's detail and context.
    scope.diagnostics = split;
    scope.count_may_be_zero = goes_on || part.commit_split;
    MarkSavepointBeforeTry(begin, scope.serial, writes_before);
    routine_.sent = sent_catch;
    ParseBlock(BLOCK_HANDLER_BODY, true, routine_kind, result_set_count);
    routine_.sent.Join(sent_try);
    // A routine started inside the handler (a CREATE in a broken body) has
    // reset the state.
    if (routine_.catch_scopes.size() > scopes) {
      EndCatchWrites(scopes);
      routine_.catch_scopes.resize(scopes);
    }
    if (routine_.catch_depth > 0) --routine_.catch_depth;
    if (GetLastToken() == before) Append(catch_begin, "\nNULL;");  // a handler needs a statement
    if (Token* end_catch = GetNextWordToken("END")) {
      Token* catch_end_word = GetNextWordToken("CATCH");
      drop[drops++] = catch_end_word;
      // Text added after a ";" given back would be read again: split, the
      // ";" is taken here.
      Token* done = GetNextCharToken(';');
      if (done != nullptr && !split) PushBack(done);
      else if (done == nullptr) done = AppendRaw(end_catch, ";");
      // The block that raised the error again ends the IF that tested it.
      if (split) AppendRaw(done, "\r\n" + indent + "END IF;");
    }
  }
  PopLast(routine_.begin_stack);
  if (Token* ahead = GetNextToken()) PushBack(ahead);
  for (size_t i = 0; i < drops; ++i)
    if (drop[i] != nullptr) Token::Remove(drop[i], true);
  return true;
}

// The TRY part becomes a labelled block; each sub-block's handler keeps the
// error (its state, message, detail and context) and leaves that block, whose
// own handler keeps an error raised before any sub-block. The CATCH part
// becomes the handler of a block that raises the kept error again, so that
// SQLSTATE, SQLERRM and RAISE; read it as in a handler of their own.
void SqlParser::SplitTry(Token* begin, Token* catch_begin, const TryScope& part, size_t depth,
                         const std::string& indent) {
  const std::string label = "try_" + std::to_string(++routine_.try_labels);
  const std::string record = CaughtErrorRecord(depth);
  routine_.caught_error = 1;
  routine_.error_depth = std::max(routine_.error_depth, static_cast<int32_t>(depth));
  // Sub-blocks that end in one place share its placeholder: its text is
  // made whole and set once, not copied again for each block that ends there.
  std::vector<std::pair<Token*, std::string>> texts;
  auto text_of = [&texts](Token* t) -> std::string& {
    for (auto& [token, text] : texts)
      if (token == t) return text;
    return texts.emplace_back(t, sqltext::OutputText(t)).second;
  };
  for (const TrySubBlock& block : part.blocks) {
    // A blank's removal next to them may have taken them along.
    block.open->flags &= static_cast<uint8_t>(~TOKEN_REMOVED);
    block.close->flags &= static_cast<uint8_t>(~TOKEN_REMOVED);
    text_of(block.open) = block.open_text;
    text_of(block.close)
        .append("\r\n")
        .append(block.indent)
        .append("EXCEPTION WHEN OTHERS THEN ")
        .append(record)
        .append(" EXIT ")
        .append(label)
        .append(";\r\n")
        .append(block.indent)
        .append("END;");
  }
  for (const auto& [token, text] : texts) Token::ChangeRaw(token, text);
  PrependRaw(begin, "<<" + label + ">>\r\n" + indent);
  const std::string detail = CatchVariable("v_error_detail", depth);
  const std::string raise = "RAISE EXCEPTION USING ERRCODE = caught_state, MESSAGE = caught_message";
  AppendRaw(catch_begin, " " + record + "\r\n" + indent + "END;\r\n" + indent +
                             "IF caught_state IS NOT NULL THEN\r\n" + indent + "BEGIN\r\n" + indent + "  IF " +
                             detail + " = '' THEN " + raise + ";\r\n" + indent + "  ELSE " + raise + ", DETAIL = " +
                             detail + ";\r\n" + indent + "  END IF;\r\n" + indent +
                             "EXCEPTION WHEN OTHERS THEN caught_state := NULL;");
  tk_logger::log(tk_log_detail, "SqlParser::SplitTry(%s, %zu sub-blocks)", label.c_str(), part.blocks.size());
}

std::string SqlParser::IndentOf(const Token* t, bool past_inserted) {
  std::string indent;
  const Token* b = t != nullptr ? static_cast<const Token*>(t->prev) : nullptr;
  while (past_inserted && b != nullptr && (b->flags & TOKEN_INSERTED) != 0) b = b->prev;
  for (; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->prev) indent.insert(0, sqltext::OutputText(b));
  return indent;
}

// An empty text before or after `at` that a sub-block's text may take: a
// line end of no text, which the readers pass over as a blank and the
// writer takes for the end of a line (its text ends one, or stands for the
// line end its statement's line takes).
Token* SqlParser::TryPlaceholder(Token* at, bool before) {
  Token* t = NewInsertedChar('\n');
  Token::ChangeRaw(t, "");
  if (before) LinkBefore(at, t);
  else LinkAfter(at, t);
  return t;
}

bool SqlParser::BeginTryWalk(bool loop_body) {
  if (routine_.try_scopes.empty()) return false;
  TryWalk w;
  w.walk_depth = routine_.block_walks.size();
  w.part = routine_.try_scopes.size() - 1;
  w.changes = DataChanges();
  w.loop_body = loop_body;
  routine_.try_walks.push_back(std::move(w));
  return true;
}

namespace {

// Where a sub-block opens before the statement that starts with `first`: in
// front of its indentation, which the translators read as that of `first`;
// the text it takes there, with the statement's indentation `indent`.
Token* OpeningPlace(Token* first, const std::string& indent, std::string* text) {
  Token* at = first;
  while (sqltext::IsSpaceOrTab(at->prev)) at = at->prev;
  const Token* before = at->prev;
  const bool line_start = before == nullptr || before->chr == '\n';
  *text = line_start ? indent + "BEGIN\r\n" : std::string(" BEGIN");
  return at;
}

}  // namespace

// The sub-blocks open right before a statement: the text is put there once
// the TRY part is known to need them. (Text linked after a token given back
// to the reader would be read again.)
int32_t SqlParser::TryStatementBegins(Token* first, bool tracked) {
  ++routine_.statements_begun;
  // A DECLARE leaves for the declaration section, with what is put before it.
  if (tracked && !Token::IsChar(first, ';') && !Is(first, "DECLARE") && !routine_.try_walks.empty() &&
      routine_.try_walks.back().walk_depth == routine_.block_walks.size()) {
    TryWalk& w = routine_.try_walks.back();
    // Read before the statement's translation puts text in front of it.
    const std::string indent = IndentOf(first);
    std::string text;
    Token* at = OpeningPlace(first, indent, &text);
    // A loop's later passes follow the changes of the earlier ones.
    if (w.loop_body && w.start == nullptr) {
      w.start = TryPlaceholder(at, true);
      w.start_text = text;
      w.start_indent = indent;
    }
    if (w.changed) {
      w.changed = false;
      w.after_change = TryPlaceholder(at, true);
      w.after_text = text;
      w.after_indent = indent;
    }
    // The part's first statement, where a ROLLBACK's block may open.
    TryScope& part = routine_.try_scopes[w.part];
    if (part.first_at == nullptr && routine_.block_walks.back().serial == part.walk) {
      part.first_at = at;
      part.first_text = text;
      part.first_indent = indent;
    }
  }
  return DataChanges();
}

namespace {

// Whether the statement first..last left no text to run (DEALLOCATE, SET
// NOCOUNT): no sub-block opens before it, and none ends after it, where a
// removed token's neighbours would take the sub-block's end along.
bool WritesNothing(const Token* first, const Token* last) {
  for (const Token* t = first; t != nullptr; t = t->next) {
    if (!t->IsRemoved() && !Token::IsBlank(t) && !sqltext::OutputText(t).empty()) return false;
    if (t == last) break;
  }
  return true;
}

}  // namespace

void SqlParser::TryStatementEnds(Token* first, int32_t changes_before, bool tracked) {
  EndRollbackTail(first);
  EndTransactionStatement();
  if (!tracked || Token::IsChar(first, ';') || Is(first, "DECLARE") || routine_.try_walks.empty() ||
      routine_.try_walks.back().walk_depth != routine_.block_walks.size())
    return;
  TryWalk& w = routine_.try_walks.back();
  if (WritesNothing(first, GetLastToken())) return;
  w.last_end = GetLastToken();
  // A statement that may fail after data changed: a sub-block keeps that change.
  if (w.after_change != nullptr && MayFail(first, GetLastToken())) {
    w.opens.push_back({w.after_change, nullptr, w.after_text, w.after_indent, routine_.try_scopes[w.part].committed});
    w.after_change = nullptr;
  }
  if (DataChanges() != changes_before) w.changed = true;
}

void SqlParser::EndTryWalk(size_t walk_depth) {
  if (routine_.try_walks.empty() || routine_.try_walks.back().walk_depth != walk_depth) return;
  TryWalk w = std::move(routine_.try_walks.back());
  routine_.try_walks.pop_back();
  if (w.opens.empty() && (w.start == nullptr || DataChanges() <= w.changes)) return;
  if (w.part >= routine_.try_scopes.size() || w.last_end == nullptr) return;
  if (w.start != nullptr && DataChanges() > w.changes)
    w.opens.insert(w.opens.begin(), {w.start, nullptr, w.start_text, w.start_indent,
                                     routine_.try_scopes[w.part].committed});
  // After the walk's last statement, before the word that ends the walk,
  // which is given back.
  Token* close = TryPlaceholder(w.last_end, false);
  for (TrySubBlock& block : w.opens) {
    block.close = close;
    routine_.try_scopes[w.part].blocks.push_back(std::move(block));
  }
}

bool SqlParser::ParseAssignmentStatement(Token* t) {
  if (t == nullptr || (t->type != TOKEN_WORD && t->type != TOKEN_IDENT)) return false;
  Token* colon = GetNextCharToken(':');
  Token* equals = GetNextCharToken('=');
  if (equals == nullptr) return false;
  if (colon == nullptr) {
    Token* prev = GetPrevToken(t);
    if (!(Token::IsChar(prev, ';') || Is(prev, "BEGIN") || Is(prev, "THEN") || Is(prev, "ELSE") || Is(prev, "DO"))) {
      PushBack(equals);  // not an assignment: give the "=" back
      return false;
    }
  }
  Token* variable = FindVariableOrParameter(t);
  if (_language == LANGUAGE_JAVA) {
    if (colon != nullptr) Token::Remove(colon, false);
  } else if (IsTarget(SQL_SQLSERVER, SQL_MYSQL, SQL_SQLSERVER_SIBLING)) {
    Prepend(t, "SET ", routine_.statement_start);
    if (IsSqlServerTarget() && t->source != nullptr && t->source_len > 0 && t->source[0] != '@') {
      std::string name(t->source, t->source_len);
      if (name[0] == '#') name.erase(0, 1);
      name.insert(0, "@");
      Token::ChangeRaw(t, name);
    }
    if (colon != nullptr) Token::Remove(colon, false);
  } else if (IsTarget(SQL_ORACLE) && colon == nullptr) {
    PrependRaw(equals, ":");
  }
  if (IsSource(SQL_DIALECT_16) && variable != nullptr && variable->subclass == SUBCLASS_BOOLEAN) {
    // A boolean variable takes a condition.
    ParseBooleanExpression(COND_BOOLEAN_ASSIGNMENT, t, nullptr, nullptr, nullptr, nullptr);
    Token* last = GetLastToken();
    if (!Token::IsChar(last, ')') && !Token::IsChar(last, ';') && IsTarget(SQL_SQLSERVER)) {
      AppendRaw(equals, " CASE WHEN ");
      AppendRaw(last, " THEN 1 ELSE 0 END");
    }
  } else {
    ParseExpression(GetNextToken(), EXPR_NORMAL);
  }
  return true;
}

bool SqlParser::ParseLabelDeclaration(Token* t, bool body) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseLabelDeclaration(%.*s)", t != nullptr ? Len(t) : 4,
                 t != nullptr ? Txt(t) : "NULL");
  if (!IsSource(SQL_DB2, SQL_TERADATA, SQL_MYSQL)) return false;
  bool read_here = t == nullptr;
  Token* name = t != nullptr ? t : GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) {
    tk_logger::log(tk_log_detail, "name=%s", "NULL");
    return false;
  }
  tk_logger::log(tk_log_detail, "name=%.*s", Len(name), Txt(name));
  if (IsSource(SQL_MYSQL) && Token::IsWordAt(name, "CHARSET", 0)) {
    tk_logger::log(tk_log_detail, "CHARSET found, skip it");
    Token::Remove(name, false);
    Token::Remove(GetNextToken(), false);
    return false;
  }
  if (Token::IsWordAt(name, "DETERMINISTIC", 0)) {
    tk_logger::log(tk_log_detail, "DETERMINISTIC found, skip it");
    Token::Remove(name, false);
    return false;
  }
  Token* colon = GetNextCharToken(':');
  bool own_colon = colon == nullptr && name->source_len >= 2 && name->source[name->source_len - 1] == ':';
  if (colon == nullptr && !own_colon) {
    if (read_here) PushBack(name);
    return false;
  }
  if (body) {
    routine_.last_label = name;
    if (!IsTarget(SQL_DB2, SQL_TERADATA)) {
      Token::Remove(name, false);
      if (colon != nullptr) Token::Remove(colon, false);
    }
    return true;
  }
  if (IsTarget(SQL_ORACLE)) {
    std::string label = "<<";
    label.append(name->source, own_colon ? name->source_len - 1 : name->source_len);
    label += ">>";
    Token::ChangeRaw(name, label);
    if (colon != nullptr) Token::Remove(colon, false);
  }
  return true;
}
