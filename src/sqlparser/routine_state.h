// The translator's state by lifetime: the scanner's place in the text, the
// routine being translated (Reset starts a fresh one) and the frame of the
// CREATE being translated.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "sqlparser/functions/from_ahead.h"
#include "sqlparser/parser_kinds.h"
#include "sqlparser/script_procedures.h"
#include "sqlparser/token.h"
#include "sqlparser/token_list.h"

// What a routine is; also the routine kind the statement translators pass
// down to the block walker and the query translator.
enum RoutineKind : int {
  ROUTINE_NONE = 0,  // a script outside any routine
  ROUTINE_PROCEDURE = 1,
  ROUTINE_FUNCTION = 2,
  ROUTINE_TRIGGER = 3,
};

// What a trigger function returns before its END.
enum TriggerReturn : uint8_t {
  TRIGGER_RETURNS_NOTHING = 0,  // not a trigger function
  TRIGGER_RETURNS_NULL = 1,     // AFTER: the row is not used
  TRIGGER_RETURNS_NEW = 2,      // BEFORE or INSTEAD OF: the row goes on
};

// From tokens to tokens, kept in 4-byte links in one open-addressed table:
// a quarter of the memory of a node per entry.
class TokenJumps {
 public:
  // Where `from` leads; false when it leads nowhere yet.
  bool Find(const Token* from, Token** to) const {
    if (used_ == 0) return false;
    const uint32_t key = TokenLink(const_cast<Token*>(from)).raw();
    for (size_t i = Slot(key);; i = (i + 1) & (slots_.size() - 1)) {
      const uint64_t s = slots_[i];
      if (s == 0) return false;
      if (static_cast<uint32_t>(s >> 32) == key) {
        *to = TokenLink::FromRaw(static_cast<uint32_t>(s));
        return true;
      }
    }
  }
  void Set(const Token* from, Token* to) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const uint32_t key = TokenLink(const_cast<Token*>(from)).raw();
    const uint64_t value = uint64_t{key} << 32 | TokenLink(to).raw();
    for (size_t i = Slot(key);; i = (i + 1) & (slots_.size() - 1)) {
      const uint64_t s = slots_[i];
      if (s == 0 || static_cast<uint32_t>(s >> 32) == key) {
        if (s == 0) ++used_;
        slots_[i] = value;
        return;
      }
    }
  }
  void clear() {
    if (used_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), 0);
    used_ = 0;
  }

 private:
  // The high bits of a multiplicative hash: links are even and evenly spaced.
  size_t Slot(uint32_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }
  void Grow() {
    std::vector<uint64_t> old(std::max<size_t>(slots_.size() * 2, 64), 0);
    old.swap(slots_);
    shift_ = 64 - std::countr_zero(slots_.size());
    used_ = 0;
    for (uint64_t s : old)
      if (s != 0) Set(TokenLink::FromRaw(static_cast<uint32_t>(s >> 32)), TokenLink::FromRaw(static_cast<uint32_t>(s)));
  }
  std::vector<uint64_t> slots_;  // from's link in the high half, to's in the low; 0 is free
  size_t used_ = 0;
  int shift_ = 64;
};

// Where the scanner stands in the text being converted.
struct ScanState {
  const char* text = nullptr;
  const char* cursor = nullptr;
  int32_t text_len = 0;
  int32_t remaining = 0;
  int32_t line = 1;
  Token* replay = nullptr;  // next token to give out again before scanning on
  // Or, with replay null, the single space not yet a token that the reader
  // goes on after.
  BlankWatch blank_watch;
  uint64_t reads = 0;       // tokens given out and replay steps taken, for the progress guard
  uint64_t scanned = 0;     // tokens scanned from the text (inserted ones not counted)
  uint64_t reads_allowed = 0;  // the progress guard's bound as last worked out
  // Backward searches for output (SqlParser::LastOutputToken): from each key
  // the search passed over only tokens that write nothing down to its value
  // (null: the text's start). Kept while passed_token_edits stays
  // `output_edits`.
  TokenJumps output_jumps;
  uint64_t output_edits = 0;
  // Token::DollarCount() when the text began: a token given a "$" later is
  // past it.
  uint64_t dollars_before = 0;
  // Token::OutputGrowth() when the text began.
  int64_t growth_before = 0;
  // The offsets of the text's "$"s, in order; found on the first question.
  std::vector<int32_t> dollars;
  bool dollars_found = false;
  // SET QUOTED_IDENTIFIER OFF was read in a batch of the text: "..." is a
  // string in the batches after it.
  bool double_quoted_strings = false;
  // SET ANSI_NULLS OFF was read in a batch of the text: the routines after it
  // compare with NULL as that setting does.
  bool ansi_nulls_off = false;
  const std::vector<int32_t>& Dollars() {
    if (!dollars_found) {
      dollars_found = true;
      for (const char* at = text; at != nullptr && at < text + text_len;) {
        at = static_cast<const char*>(std::memchr(at, '$', static_cast<size_t>(text + text_len - at)));
        if (at == nullptr) break;
        dollars.push_back(static_cast<int32_t>(at - text));
        ++at;
      }
    }
    return dollars;
  }
  // The text when it holds no "$", else null: the range AnyDollar may skip.
  const char* DollarFreeText() { return text != nullptr && text_len > 0 && Dollars().empty() ? text : nullptr; }

  // Starts reading `text` from its first byte, nothing to replay.
  void BeginText(const char* start, int32_t length) {
    replay = nullptr;
    ForgetBlankWatch(blank_watch);
    text = start;
    cursor = start;
    text_len = length;
    remaining = length;
    Token::BeginText(start, length);
    growth_before = Token::OutputGrowth();
    line = 1;
    reads = 0;
    scanned = 0;
    reads_allowed = 0;
    output_jumps.clear();
    output_edits = passed_token_edits;
    dollars_before = Token::DollarCount();
    dollars.clear();
    dollars_found = false;
    double_quoted_strings = false;
    ansi_nulls_off = false;
  }
};

// A block walk under way (SqlParser::ParseBlock): its serial number, the
// first token of the statement it reads and that statement's place.
struct BlockWalk {
  int32_t serial = 0;
  Token* statement = nullptr;
  int32_t index = -1;
};

// A T-SQL savepoint, SAVE TRAN name: where it was read and what its
// ROLLBACK TRAN name may become.
struct SavedTransaction {
  std::string name;             // as written, "@" included
  BlockWalk walk;               // the walk and statement of the SAVE
  // A SAVE in a branch of an IF (IF @tc = 0 BEGIN TRAN ELSE SAVE TRAN s):
  // the walk and place of that IF, else serial 0.
  BlockWalk branch;
  Token* comment_end = nullptr;  // the end of its comment: a block may open there
  int32_t writes = 0;           // data-changing statements read before it
  int32_t catch_serial = 0;     // the CATCH part of the TRY after it, else 0
  bool block_closed = false;    // a ROLLBACK closed the block opened for it
};

// A ROLLBACK of a transaction's block that statements follow up to a RETURN:
// they move into the block's handler, which runs them once the work since
// the BEGIN TRAN is undone.
struct RollbackTail {
  Token* rollback = nullptr;
  Token* comment_end = nullptr;
  Token* count_reset = nullptr;  // placeholder of the transaction count's reset
  Token* ret = nullptr;          // their RETURN: its statement ends them
  Token* last = nullptr;         // the RETURN statement's last token, once read
};

// A T-SQL BEGIN TRAN of a procedure. PL/pgSQL undoes its work alone by
// leaving a block with an exception handler that opens at the BEGIN TRAN
// and ends at a ROLLBACK or COMMIT in the same walk.
struct OpenTransaction {
  BlockWalk walk;                // the walk and statement of the BEGIN TRAN
  Token* comment_end = nullptr;  // the end of its comment: the block opens there
  std::string indent;            // of its line, for the lines the block adds
  int32_t writes = 0;            // data-changing statements read before it
  int32_t try_depth = 0;         // TRY parts around it
  int32_t commit_writes = -1;    // data-changing statements read before the COMMIT in its walk
  bool closed = false;           // a COMMIT or ROLLBACK in its walk, or the walk's end, was read
  bool unsure = false;           // a COMMIT or BEGIN TRAN deeper in its walk: the open work is not known
  bool settled = false;          // its COMMIT or ROLLBACK in its walk ends it on every path
  // ROLLBACKs deeper in its walk with the RETURN after each: the RETURN
  // raises once the block is known to close, else the ROLLBACK raises.
  std::vector<std::pair<Token*, Token*>> rollbacks;  // (ROLLBACK, the end of its comment)
  std::vector<Token*> returns;                       // the token that writes RETURN
  std::vector<RollbackTail> tails;                   // ROLLBACKs deeper in its walk with statements before their RETURN
  // Begun under IF @@TRANCOUNT = 0 where the procedure's count is 0, so
  // always: the IF, a statement of its walk, before which the block opens;
  // else null. The block may end after the walk's last statement.
  Token* opens_before = nullptr;
  Token* last_end = nullptr;     // the last token of the last statement of its walk read
  bool commit_deeper = false;    // a COMMIT deeper in its walk was read: a later ROLLBACK tests the count
  // ROLLBACKs deeper in its walk that a RETURN follows: each sets the
  // return status and raises TR002 itself (the RETURN runs on the other path).
  struct UndoReturn {
    Token* rollback = nullptr;
    Token* comment_end = nullptr;
    Token* count_reset = nullptr;
    Token* raise = nullptr;  // placeholder of the status and the RAISE
  };
  std::vector<UndoReturn> undo_returns;
  // Open around a TRY part whose walk has its COMMIT: that walk, and the
  // statements begun up to the COMMIT; `try_committed` once the COMMIT is
  // known to end the part, so that its CATCH part finds the work undone.
  int32_t try_commit_walk = 0;
  int32_t try_commit_statements = 0;
  bool try_committed = false;
  // The place of its COMMIT in its walk, else -1; whether its block was
  // written; the RETURN after a ROLLBACK that GOTOs reach past the COMMIT,
  // after whose statement the block ends.
  int32_t commit_index = -1;
  bool block_written = false;
  Token* label_return = nullptr;
};

// A ROLLBACK deeper in a transaction's walk, waiting for the RETURN after it.
struct PendingRollback {
  Token* first = nullptr;        // ROLLBACK
  Token* comment_end = nullptr;
  int32_t walk = 0;              // the serial of its walk
  int32_t writes = 0;
  int32_t returns = 0;           // RETURNs read before it
  size_t transaction = 0;
  size_t transactions = 0;       // BEGIN TRANs read before it
  size_t savepoints = 0;         // SAVE TRANs read before it
  size_t gotos = 0;              // GOTOs and labels read before it
  Token* count_reset = nullptr;  // placeholder of the transaction count's reset
  // Of a transaction begun under IF @@TRANCOUNT = 0: the next statement
  // begun must be a RETURN (`statements`: statements begun before it).
  bool next_return = false;
  int32_t statements = 0;
  bool in_try = false;           // inside a TRY part that the transaction is open around
  Token* raise = nullptr;        // placeholder of the status and the RAISE
  // After a label that GOTOs reach from inside the transaction, whose COMMIT
  // ended it on the other path.
  bool after_label = false;
};

// A ROLLBACK that no transaction of the routine can reach open, under a test
// of the transaction count: a comment. A BEGIN TRAN read later in a loop
// around it makes it raise after all.
struct IdleRollback {
  Token* rollback = nullptr;
  Token* comment_end = nullptr;
  Token* note = nullptr;         // the comment's note
  Token* count_reset = nullptr;  // placeholder of the transaction count's reset
  Token* loop = nullptr;         // the outermost WHILE around it, else null
};

// A sub-block of a TRY part: it opens after a statement that changed data
// (or at the start of a loop's body) and ends with its walk; its handler
// keeps the error and leaves the TRY part, so that the work done before it
// stays.
struct TrySubBlock {
  Token* open = nullptr;   // placeholder the block's BEGIN takes
  Token* close = nullptr;  // placeholder the block's handler and END take
  std::string open_text;   // the BEGIN with its line's indentation
  std::string indent;
  bool after_commit = false;  // opened once the part's COMMIT was read
};

// A ROLLBACK of the transaction open around a TRY part after which the part
// goes on: a block from the part's first statement to the end of the part's
// statement that holds it undoes the work, and the rest runs after it.
struct GoOnRollback {
  Token* rollback = nullptr;
  Token* comment_end = nullptr;
  Token* count_reset = nullptr;  // placeholder of the transaction count's reset
  Token* statement = nullptr;    // the part's statement that holds it
  Token* last = nullptr;         // that statement's last token, once read
  size_t transactions = 0;       // BEGIN TRANs read before it
  size_t savepoints = 0;         // SAVE TRANs read before it
};

// A TRY part being walked (PostgreSQL) and the sub-blocks it would need.
struct TryScope {
  std::vector<TrySubBlock> blocks;
  bool whole = false;  // a transaction, savepoint or GOTO in it, or a transaction open around it: one block
  int32_t walk = 0;    // the serial of its walk
  size_t outer = 0;    // 1 + the transaction open around it, else 0
  int32_t writes_before = 0;  // data-changing statements read before it
  // ROLLBACKs of the transaction open around it, begun with no data changed
  // up to it, with their statements up to a RETURN: they run in the TRY
  // block's handler, whose undo is the transaction's.
  std::vector<RollbackTail> tails;
  // A savepoint, label or BEGIN TRAN in it, or a savepoint before it: one
  // block whatever its transaction does.
  bool pinned = false;
  // Where the part's first statement begins, and the BEGIN line a block
  // that opens there takes.
  Token* first_at = nullptr;
  std::string first_text, first_indent;
  GoOnRollback go_on;
  // The COMMIT of the transaction open around it was read in its walk;
  // statements after it keep its work on an error through the sub-blocks
  // opened from there (`commit_split`).
  bool committed = false;
  bool commit_split = false;
};

// A walk inside a TRY part: the sub-blocks it opens.
struct TryWalk {
  size_t walk_depth = 0;          // routine_.block_walks' size with it
  size_t part = 0;                // the TRY part it belongs to
  bool loop_body = false;
  bool changed = false;           // the statement read last changed data
  Token* after_change = nullptr;  // placeholder before the statement after one that changed data
  std::string after_text, after_indent;
  Token* start = nullptr;         // placeholder before a loop body's first statement
  std::string start_text, start_indent;
  int32_t changes = 0;            // data changes read before the walk
  Token* last_end = nullptr;      // the last token of its last statement (a DECLARE aside)
  std::vector<TrySubBlock> opens;
};

// A GOTO waiting for its label, with the walks around it, outermost first.
struct PendingGoto {
  std::string label;
  Token* first = nullptr;  // GOTO
  Token* last = nullptr;   // the label name
  std::vector<BlockWalk> walks;
};

// A labelled block that a label closed: its walk, the places of its first
// and last statements and the text that opens it.
struct LabelBlock {
  int32_t walk = 0;
  int32_t first_index = 0;
  int32_t last_index = 0;
  Token* opener = nullptr;
};

// A CATCH part being walked: the serial it got and the data-changing
// statements read before it began.
struct CatchScope {
  int32_t serial = 0;
  int32_t writes = 0;
  Token* handler = nullptr;  // EXCEPTION WHEN OTHERS THEN
  Token* first = nullptr;    // the handler's first statement
  bool diagnostics = false;  // GET STACKED DIAGNOSTICS follows the handler's head
  int32_t try_walk = 0;      // the serial of its TRY part's walk
  int32_t try_writes = 0;    // data-changing statements read before the TRY
  size_t try_transactions = 0;  // BEGIN TRANs read in its TRY part
  size_t outer_transaction = 0;  // 1 + the transaction open around the TRY, else 0
  bool lossy = false;        // its TRY part, one block, undoes work that T-SQL keeps
  // Its TRY part may end the transaction on a path and go on (a ROLLBACK
  // that goes on, statements after a COMMIT): a ROLLBACK here is the
  // handler's undo only under a test of the count.
  bool count_may_be_zero = false;
  // A ROLLBACK was read in it (or in a CATCH part around it), a statement of
  // the part or under a test of the transaction count: T-SQL has no
  // transaction open after it, so its writes commit at once and stay when
  // the part raises the error again.
  bool rolled_back = false;
  int32_t try_depth = 0;     // the TRY parts around the CATCH part
  int32_t handler_walk = 0;  // the serial of the CATCH part's own walk
  // Its INSERTs after the ROLLBACK: the statement (first and last token, the
  // ";" after it), the parentheses of its VALUES row or the SELECT of its
  // values, and whether an error raised after it would undo it.
  struct Write {
    Token* first = nullptr;
    Token* last = nullptr;
    Token* values = nullptr;
    Token* values_end = nullptr;
    bool raised_after = false;
  };
  std::vector<Write> writes_after_rollback;
};

// Everything the translation of one routine gathers; Clear frees the lists
// and starts every field again. The lists are declared in the order in which
// a reset frees them. None of them owns tokens.
struct RoutineState {
  // --- The routine being translated ---
  RoutineKind object_type = ROUTINE_NONE;
  Token* routine_name = nullptr;
  Token* routine_start = nullptr;
  uint8_t external_routine = 0;
  Token* statement_start = nullptr;  // model of the letter case of inserted keywords
  Token* statement_first = nullptr;  // the first word of the statement being read, nested ones too
  TokenRefList variables;
  TokenRefList parameters;
  // Both lists' names, for lookups without a walk (AddVariable, AddParameter).
  NameIndex variable_index;
  NameIndex parameter_index;
  TokenTupleList context;
  Token* body_start = nullptr;
  Token* body_end = nullptr;
  TokenRefList begin_stack;
  Token* last_declaration = nullptr;
  Token* first_statement = nullptr;
  Token* last_variable_end = nullptr;  // end of the latest variable of a declaration section
  Token* last_variable = nullptr;      // and that variable
  Token* moving_declare = nullptr;  // DECLARE whose declarations go to the declaration section
  Token* declaration_section_first = nullptr;
  Token* declaration_section_model = nullptr;
  Token* if_token = nullptr;
  Token* last_statement = nullptr;
  Token* trigger_new = nullptr;
  Token* trigger_old = nullptr;
  Token* declaration_anchor = nullptr;  // start of the latest DECLARE: letter-case model of added declarations
  // A SQL Server AFTER trigger's function (PostgreSQL): the setting that
  // keeps it from firing itself, the columns its UPDATE(col) tests name and
  // the BEGIN its opening checks follow.
  std::string trigger_setting;
  // A column UPDATE(col) or COLUMNS_UPDATED() asks about: its name as SQL
  // Server compares it and as the output writes it.
  struct UpdatedColumn {
    std::string key;
    std::string output;
  };
  std::vector<UpdatedColumn> updated_columns;
  std::vector<Token*> trigger_exits;  // what gives the setting back before each RETURN
  // @@ROWCOUNT before the body's first statement: the row count of the
  // statement that fired the trigger, read from a transition table.
  std::vector<Token*> trigger_rowcounts;
  Token* trigger_begin = nullptr;
  Token* trigger_table = nullptr;  // the table the trigger is on
  // A SQL Server INSTEAD OF trigger (PostgreSQL): the row its row trigger
  // returns to go on with ("NEW", "OLD" or "COALESCE(NEW, OLD)"), empty for
  // other triggers; the temporary tables that row trigger keeps the
  // statement's rows in, which the body, run once per statement, reads as
  // inserted and deleted.
  std::string instead_of_row;
  std::string instead_of_inserted;
  std::string instead_of_deleted;
  // The setting an INSTEAD OF trigger marks each statement it takes with (its
  // depth and TG_OP), for the AFTER triggers of its table, which do not run
  // for such a statement; set in both.
  std::string instead_of_mark;
  int32_t cursor_count = 0;
  std::vector<std::string> result_set_cursors;  // cursors opened for the result sets (Oracle)
  TextBufferList scratch;
  std::vector<std::string> result_set_names;  // cursors that return the result sets (PostgreSQL)
  std::unordered_set<std::string> result_set_name_set;  // the same names, for look-up
  Token* result_set_start = nullptr;          // WITH that opens the next result-set query
  // The WITH of the common tables that serve the data-changing statement
  // `common_tables_main` while it is read: what goes before the statement
  // goes before them.
  Token* common_tables_with = nullptr;
  Token* common_tables_main = nullptr;
  // Their names (NameKey), and the statement that joined the rows of the
  // one it changes as "deleted" by cte_row, which picks the rows already.
  std::vector<std::string> common_table_names;
  Token* common_table_rows_joined = nullptr;
  // Row-lock table hints (SQL Server to PostgreSQL): those of the last hint
  // list read, and those of the FROM items of the queries being read, each
  // query's from `lock_hints_begin` on.
  struct LockHint {
    Token* hint = nullptr;   // the first lock word, for the log; null for a table without one
    bool update = false;     // UPDLOCK or XLOCK: FOR UPDATE, else FOR SHARE
    bool range = false;      // HOLDLOCK or SERIALIZABLE: SQL Server locks a range too
    bool skip = false;       // READPAST: rows another transaction locked are skipped
    std::string name;        // the table or alias FOR ... OF names
    std::string table;       // the table's name without schema, as NameKey gives it
    bool nullable = false;   // on the nullable side of an outer join
    std::string level;       // the isolation level that locks it (hint: its table), for the log
  };
  LockHint read_lock_hint;
  // SET TRANSACTION ISOLATION LEVEL REPEATABLE READ or SERIALIZABLE read in
  // the routine: the tables of the queries after it lock the rows read as
  // HOLDLOCK does (SERIALIZABLE their range too), until a level of no locks.
  std::string isolation_locks;  // "isolation level REPEATABLE READ", ...; empty for none
  bool isolation_range = false;
  std::vector<LockHint> lock_hints;
  size_t lock_hints_begin = 0;
  // SELECTs that set variables inside a transaction of the procedure: where
  // a locking clause may go, the first word (for the log), the tables the
  // clause may name (as it names them, and NameKey of the table), the
  // variables set, the transaction, and the names locked so far.
  struct RowRead {
    Token* at = nullptr;
    Token* select = nullptr;
    std::vector<std::pair<std::string, std::string>> tables;
    std::vector<std::string> variables;
    size_t transaction = 0;
    std::vector<std::string> locked;
  };
  std::vector<RowRead> row_reads;
  // The last query a result-set cursor opened (SQL Server to PostgreSQL),
  // which runs where it stands in a TRY, or when a @@ROWCOUNT right after it
  // counts its rows (RunResultSetQuery).
  struct ResultSetQuery {
    std::string cursor;
    Token* open = nullptr;         // the OPEN written before the query
    Token* for_word = nullptr;     // the " FOR " after the cursor's name
    Token* end = nullptr;          // the query's last text
    bool runs = false;             // it is materialised and scrolls
    Token* moved = nullptr;        // the end of the MOVE to its last row, once written
    Token* moves_end = nullptr;    // the end of the MOVE back to its start
    Token* counted = nullptr;      // the statement whose @@ROWCOUNT reads its rows
    std::string indent;            // of the OPEN's line, for the MOVEs' lines
  };
  ResultSetQuery result_set_query;
  // Values read that depend on when the query runs (@@IDENTITY, the error
  // functions outside a CATCH part, user functions, nextval): a result set
  // that reads one runs where it stands. The count when the WITH of the
  // next result-set query began.
  int32_t moment_reads = 0;
  int32_t with_moment_reads = 0;
  // How the first value each variable of a T-SQL procedure is given begins,
  // by the variable's declaration: whether dynamic SQL run from it returns
  // rows; and whether the log said that some dynamic SQL's rows are not.
  std::unordered_map<const Token*, DynamicTextStart> dynamic_text_starts;
  uint8_t dynamic_rows_unseen_said = 0;
  // Whether the log said that dynamic SQL built at run time runs as written.
  uint8_t dynamic_text_as_written_said = 0;
  int32_t result_value_count = 0;
  TokenRefList result_values;
  uint8_t terminator = 0;

  // --- Per-routine registries ---
  TokenTupleList conditions;
  TokenRefList trigger_row_refs;
  Token* last_label = nullptr;
  TokenTupleList section_cursors;
  TokenTupleList varchar2_declarations;
  TokenRefList declared_cursors;
  NameIndex cursor_index;  // declared_cursors' names (AddDeclaredCursor)
  TokenRefList dependent_cursors;
  TokenTupleList cursor_declarations;
  // The T-SQL cursor declarations read for PostgreSQL, in order: a name
  // declared again with another query opens the query of the DECLARE that
  // ran (OpenRedeclaredCursors).
  struct CursorDeclaration {
    std::string name;                // as written out
    std::string query;               // translated
    bool scroll = false;
    bool known = false;              // a form the rewrite handles
    Token* section_first = nullptr;  // what declares the name in the declaration section
    Token* section_last = nullptr;
    bool in_section = false;         // written in the section: it ran before the first statement
    Token* moved_from = nullptr;     // the last token of a DECLARE that left the body
  };
  std::vector<CursorDeclaration> cursor_sites;
  // Cursors whose portal ends with the call (all of a function's, a
  // procedure's or trigger's LOCAL ones and cursor variables), by output
  // name. A bound cursor opens a portal named after itself unless it is
  // NULL, so the body starts by setting it to NULL: each call gets a name
  // PostgreSQL chooses. Every RETURN in `routine_exits` and the body's end
  // close those still open.
  struct LocalCursor {
    std::string name;
    bool bound = false;
  };
  std::vector<LocalCursor> local_cursors;
  // SET @c = CURSOR FOR query statements, removed where they stand; an OPEN
  // takes the queries assigned since the variable's last OPEN. Several of
  // them (the branches of an IF) leave a number in `choice` at each SET, and
  // the OPEN opens the query that number names.
  struct CursorVariableSet {
    Token* variable = nullptr;
    Token* last = nullptr;  // the statement's last removed token
    Token* line = nullptr;  // the SET, when its line's indentation was removed with it
    SavedBlock* query = nullptr;
    bool opened = false;
  };
  std::vector<CursorVariableSet> cursor_variable_sets;
  std::vector<std::string> cursor_choices;  // "v_c_query " per variable that needs one
  TokenRefList routine_exits;
  Token* current_cursor = nullptr;
  uint8_t current_cursor_used = 0;
  TokenRefList current_of_cursors;
  TokenTupleList cursor_entries;
  TokenTupleList cursor_first_items;
  TokenTupleList cursor_items;
  TokenRefList record_variables;
  TokenTupleList record_fields;
  TokenRefList fetch_record_targets;
  TokenTupleList loop_records;
  TokenTupleList loop_record_fields;
  TokenTupleList loop_record_fetches;
  TokenRefList local_temp_tables;
  // T-SQL drops the temporary tables a routine created when it ends: their
  // output names, the RETURNs to drop them before, and those a result-set
  // cursor reads, which stay for the caller to fetch.
  std::vector<std::string> created_temp_tables;
  std::unordered_set<std::string> created_temp_table_set;  // the same names, for look-up
  TokenRefList temp_table_exits;
  std::vector<std::string> result_set_temp_tables;
  std::unordered_set<std::string> result_set_temp_table_set;
  // The names the result-set cursors' queries read (NameKey of the last
  // part): a TRUNCATE of one of their tables keeps the cursor's rows.
  std::unordered_set<std::string> result_set_names_read;
  // The DROP before each CREATE of a temporary table: its first token, the
  // name's, and the name. One that a result set reads becomes a call that
  // sets the table aside while an earlier call's cursor reads it.
  struct TempTableDrop {
    Token* drop = nullptr;
    Token* name = nullptr;
    std::string table;
  };
  std::vector<TempTableDrop> temp_table_creation_drops;
  // The tables of a procedure whose name a caller's call may still use
  // while it runs (its table variables when it calls itself, a #table that
  // a procedure creating one reaches it to create again): each call hides
  // the caller's and names it back at its ends. Output names, and the
  // variables that keep what the call hid.
  std::vector<std::pair<std::string, std::string>> hidden_tables;

  // How many result sets the paths that reach the point being read have
  // sent (SQL Server to PostgreSQL), at least and at most, with those of the
  // procedures it calls, which take their place in that order; and the same
  // as classes of paths, for what the script learns of the procedure. The
  // N-th a call sends goes to its N-th cursor parameter. A path that left
  // (RETURN, GOTO, BREAK) reaches nothing; its numbers stay for the cursors
  // dead code names.
  struct ResultSetsSent {
    int32_t low = 0;
    int32_t high = 0;
    ResultSetPaths most{true};
    ResultSetPaths least{false};
    bool reached = true;
    // Where the paths of both meet.
    void Join(const ResultSetsSent& other) {
      if (!other.reached && reached) return;
      if (other.reached && !reached) {
        *this = other;
        return;
      }
      low = std::min(low, other.low);
      high = std::max(high, other.high);
      most.Join(other.most);
      least.Join(other.least);
    }
  };
  // T-SQL WHILE loops being read, outermost first, with the cursors whose
  // rows their queries gather: (cursor, table) pairs; and the RETURNs inside
  // them, which open those cursors before they leave.
  struct WhileResultSets {
    Token* loop = nullptr;
    std::vector<std::pair<std::string, std::string>> gathered;
    std::vector<Token*> exits;
    // What was sent before the loop, and on the paths a BREAK or CONTINUE
    // took to its end.
    ResultSetsSent sent_before;
    ResultSetsSent sent_left{0, 0, ResultSetPaths{true}, ResultSetPaths{false}, false};
  };
  std::vector<WhileResultSets> while_loops;
  // The drops every exit runs, as a quoted literal with its ";", when
  // written once for all of them (many tables).
  std::string temp_table_drops;
  TokenRefList global_temp_tables;
  // Table variables become temporary tables "@t": their declared names, the
  // statements that create them (first, last: moved behind the body's BEGIN)
  // and a table function's result table with the parts of its RETURNS TABLE
  // column list that only the temporary table keeps.
  TokenRefList table_variables;
  NameIndex table_variable_index;  // table_variables' names (AddTableVariable)
  // The routine's table-valued parameters (READONLY), read as unnest(p).
  TokenRefList table_parameters;
  TokenTupleList table_variable_creates;
  // The table variables of a table type (DECLARE @t dbo.T), by their name
  // in lower case: the type as the output names it.
  std::unordered_map<std::string, std::string> table_variable_types;
  Token* result_table = nullptr;
  Token* result_table_mark = nullptr;    // what is prepended to the columns' anchor
  Token* result_table_anchor = nullptr;  // stands between these two
  Token* result_table_open = nullptr;
  Token* result_table_close = nullptr;
  TokenTupleList result_table_extras;
  Token* body_begin_out = nullptr;  // the BEGIN that opens the converted body
  TokenRefList tables_to_truncate;
  Token* params_end = nullptr;
  Token* returns_clause = nullptr;
  TokenRefList pipelined_rows;
  Token* pipelined_type = nullptr;
  TokenTupleList pipelined_types;
  uint8_t function_returns = 0;
  int32_t foreach_count = 0;
  int32_t return_count = 0;
  Token* last_insert = nullptr;
  // The INSERTs of a T-SQL routine, (INSERT, table, token its statement ends with):
  // each sets SCOPE_IDENTITY()'s variable after it once a call reads it.
  TokenTupleList identity_inserts;
  Token* last_open = nullptr;
  Token* last_fetch = nullptr;
  Token* last_fetched_cursor = nullptr;  // cursor of the last FETCH; read by the status tests
  TokenTupleList open_statements;
  TokenTupleList prepared_statements;  // (statement name, source) of PREPARE ... FROM
  TokenTupleList dynamic_cursors;
  TokenTupleList result_set_dynamic_cursors;  // (cursor, statement) of DECLARE ... WITH RETURN FOR statement
  TokenTupleList loop_qualifiers;
  TokenRefList result_set_locators;
  TokenTupleList locator_associations;
  TokenTupleList locator_allocations;
  TokenRefList loop_stack;
  int32_t loop_label_count = 0;
  TokenTupleList calls_made;
  // What the script learns of the procedure being translated (PostgreSQL).
  ScriptProcedure procedure_record;
  // The types of the parameters PostgreSQL tells the routine's overloads
  // apart by, as written (OutputObject::argument_types).
  std::vector<std::string> signature_types;
  // The places of a procedure's result sets, which name the tables their
  // rows go through (SQL Server to PostgreSQL): the number each place among
  // its own queries took (the branches of an IF share them), by place from
  // 1, after those the callees' result sets before it took; the highest
  // number given.
  std::vector<int32_t> own_cursor_numbers;
  int32_t result_set_high = 0;
  ResultSetsSent sent;
  // The most sent at any point since the innermost TRY part began: its CATCH
  // part's paths start from any of them.
  int32_t sent_high_mark = 0;
  ResultSetPaths sent_most_mark{true};
  // The highest cursor number written, which the procedure's cursor
  // parameters make room for.
  int32_t result_set_slot_high = 0;
  // What the GOTOs read so far leave for each label, by its key.
  std::vector<std::pair<std::string, ResultSetsSent>> label_sent;
  // The exits (RETURN, the end of the body) and what the paths through each
  // sent: each sets the cursors that no result set filled to NULL. An exit
  // past which any cursor's portal may be closed (a handler's RETURN after
  // the undo of a block) has `any` set.
  struct ResultSetExit {
    Token* at = nullptr;
    ResultSetsSent sent;
    bool any = false;
    bool end = false;  // the body's END, or what the body's text ends with
  };
  std::vector<ResultSetExit> result_set_exits;
  // A cursor is chosen when the call runs (result_set_number, result_set).
  uint8_t result_set_chosen = 0;
  // Collection types declared with TYPE name IS TABLE OF element: (name, element).
  TokenTupleList collection_types;

  // --- Routine flags ---
  uint8_t pipelined = 0;
  uint8_t returns_table = 0;
  uint8_t returns_record = 0;  // SETOF RECORD: an inline table function
  // A SQL Server function's parameters (lower case, no "@") with their
  // PostgreSQL types: the types of an inline table function's columns.
  std::vector<std::pair<std::string, std::string>> parameter_types;
  uint8_t not_found_handler = 0;
  uint8_t not_found_used = 0;
  uint8_t rowcount_needed = 0;
  // SELECT @v = ... FROM loops: one was written (select_row is declared),
  // and the last loop's FOR, LOOP and END LOOP texts (of such a SELECT or of
  // an UPDATE that sets variables), which a @@ROWCOUNT right after it makes
  // count (FOR is null once it counts).
  uint8_t select_row_needed = 0;
  Token* assignment_loop_for = nullptr;
  Token* assignment_loop_body = nullptr;
  Token* assignment_loop_end = nullptr;
  // An IF with an ELSE whose every branch ends with such a loop: the IF's
  // last token read and each loop's FOR and LOOP, which a @@ROWCOUNT right
  // after the IF makes count.
  Token* branch_loops_if_last = nullptr;
  std::vector<std::pair<Token*, Token*>> branch_loops;
  // Such an IF without ELSE: its IF, before which the count is read for
  // when the branch does not run.
  Token* branch_loops_if = nullptr;
  // UPDATE ... SET @v = ... became a loop over its rows (update_row is declared).
  uint8_t update_row_needed = 0;
  uint8_t scope_identity_read = 0;  // SCOPE_IDENTITY() became v_scope_identity
  // After a FETCH, the statements a result set adds (a loop's INSERT of its
  // rows, the MOVEs of one that runs where it stands) keep FOUND, which
  // @@FETCH_STATUS reads, in v_fetch_found and give it back.
  uint8_t fetch_found_kept = 0;
  // The first words of the statements that read the clock (clock_now): each
  // sets clock_now from clock_timestamp() on a line before it.
  std::vector<Token*> clock_statements;
  // The first words of the data-changing statements that read @@IDENTITY
  // (v_session_identity): each sets it from session_identity() on a line
  // before it, so that the values the statement itself takes stay out.
  std::vector<Token*> identity_statements;
  // SELECT IDENTITY(type, seed, step) AS column ... INTO table, read up to
  // the statement's end: the call's first token, whether the type is an
  // integer, and the texts the new table's identity column is made from.
  struct SelectIdentity {
    Token* call = nullptr;
    bool integer = false;
    // SELECT * INTO t FROM source: the source's identity column, which T-SQL's
    // new table keeps as its identity when the query reads that table alone.
    bool copied = false;
    std::string seed, step, column, table;
  };
  SelectIdentity select_identity;
  // CREATE VIEW name AS SELECT ...: the view whose columns the select list
  // gives, as the script's tables give theirs.
  Token* view_name = nullptr;
  // Lines written after statements once the body is read: the token the
  // statement ends with, one on the line whose indentation they take, text.
  // Each goes right after its statement, so of two after one statement the
  // one recorded last comes first.
  struct StatementFollower {
    Token* end = nullptr;
    Token* line = nullptr;
    std::string text;
    // The CASE that stores a result set's chosen cursor, for the result sets
    // sent before it (low to high), made when it is written: one routine may
    // send a thousand, each CASE naming every cursor.
    bool chosen = false;
    int32_t chosen_low = 0;
    int32_t chosen_high = 0;
  };
  std::vector<StatementFollower> statement_followers;
  // A statement whose last PostgreSQL statement's ROW_COUNT is not T-SQL's
  // @@ROWCOUNT (SELECT IDENTITY ... INTO with its followers, MERGE after its
  // NOT MATCHED BY SOURCE statements): the token it ends with, and the lines
  // that, written once a @@ROWCOUNT right after it is read, leave T-SQL's
  // count in v_sqlrowcount.
  struct RowCountLines {
    Token* end = nullptr;
    std::vector<StatementFollower> lines;
    bool unmatched = false;  // the lines read v_unmatched_rowcount
    bool written = false;
  };
  std::vector<RowCountLines> rowcount_lines;
  uint8_t unmatched_rowcount_needed = 0;  // v_unmatched_rowcount is declared
  // The token the last SET of a variable ended with: a @@ROWCOUNT read right
  // after it is 1, as a simple assignment sets the count so.
  Token* set_variable_end = nullptr;
  // Each FETCH ... INTO target's shadow, which takes the row before the
  // target does: (shadow, target), declared once each.
  std::vector<std::pair<std::string, std::string>> fetch_shadows;
  // A shadow that takes a row as T-SQL's SET would take the value, then
  // fitted to its target's type: NUMERIC, cut toward zero for an integer,
  // or TEXT, cut to a string's length. (shadow, type).
  std::vector<std::pair<std::string, std::string>> fetch_shadow_types;
  // What each item of a cursor's select list is known to be, in the order
  // of the list, for the FETCH into variables; the cursor as the output
  // writes it.
  enum FetchedKind : uint8_t {
    FETCHED_UNKNOWN = 0,
    FETCHED_NUMBER = 1,    // an integer or MONEY: PostgreSQL's assignment converts as T-SQL does
    FETCHED_FRACTION = 2,  // DECIMAL, NUMERIC, FLOAT: cut toward zero for an integer
    FETCHED_TEXT = 3,      // a text column of `length` characters (-1: not known)
  };
  struct FetchedItem {
    FetchedKind kind = FETCHED_UNKNOWN;
    int length = -1;
  };
  std::vector<std::pair<std::string, std::vector<FetchedItem>>> cursor_item_kinds;
  std::vector<FetchedItem>* select_item_kinds = nullptr;  // the list a cursor's query is read into
  // A KEYSET cursor of one table with an IDENTITY column: its query reads the
  // identity too, into `key` (declared BIGINT), and each FETCH reads the
  // row's select list again by it, so that it sees the row's values then.
  struct KeysetCursor {
    std::string cursor;  // as the output writes it
    std::string list;    // the select list
    std::string from;    // the table, with its alias
    std::string column;  // the identity or key column, qualified
    std::string key;
    bool dynamic = false;  // DYNAMIC: a row deleted since OPEN is passed over
    std::string type_of;  // the key column whose %TYPE the key takes; empty: an identity's BIGINT
  };
  std::vector<KeysetCursor> keyset_cursors;
  // @@CURSOR_ROWS reads cursor_rows, which the OPENs and CLOSEs of the
  // routine set once the body is read: each OPEN the rows of a cursor T-SQL
  // fills at OPEN (STATIC, KEYSET, INSENSITIVE), counted from its query, else
  // -1; a CLOSE or DEALLOCATE of the cursor opened last 0.
  struct CursorRowsSite {
    Token* end = nullptr;  // the statement's last token
    Token* line = nullptr;
    std::string text;
  };
  std::vector<CursorRowsSite> cursor_rows_sites;
  // The cursors the routine declares that T-SQL fills at OPEN, with their
  // queries as the output writes them.
  std::vector<std::pair<std::string, std::string>> counted_cursors;
  std::string last_opened_cursor;  // as the output writes it
  uint8_t cursor_rows_read = 0;
  uint8_t rowcount_limit = 0;  // SET ROWCOUNT read: the statements after it take its limit
  uint8_t dynamic_sql_needed = 0;
  uint8_t datefirst_used = 0;
  std::string datefirst;  // SET DATEFIRST's value (a number or a variable's name), once read
  int32_t subselect_count = 0;
  int32_t catch_depth = 0;  // CATCH parts being walked, now exception handlers
  uint8_t error_place_read = 0;  // ERROR_LINE() or ERROR_PROCEDURE() read
  uint8_t xact_abort = 0;        // SET XACT_ABORT ON read, and no OFF after it
  int32_t error_depth = 0;  // handlers nested this deep read the error's detail and context
  // The statement read last (one nested in it ends before it), for a check
  // of @@ERROR right after it: the token before its output, the token its
  // output ends with, whether it is one whose error T-SQL goes on after
  // (data changed or a procedure called, outside a TRY part, nothing raised
  // as not converted). Once a check reads it, it runs in a block of its own
  // whose handler sets v_statement_error: the block's END, the check's first
  // word, and the empty texts that read its row count, inside the block and
  // in its handler, once @@ROWCOUNT is read right after it.
  struct CheckedStatement {
    Token* before = nullptr;
    Token* end = nullptr;
    bool may_go_on = false;
    Token* close = nullptr;
    Token* check = nullptr;
    Token* count_read = nullptr;
    Token* count_reset = nullptr;
    std::string line;  // what starts a line of the block: a line end and the statement's indentation
    bool counted = false;
    // A GET DIAGNOSTICS written before the check (first and last token) for
    // a @@ROWCOUNT read before @@ERROR: the block reads the count instead.
    Token* count_first = nullptr;
    Token* count_last = nullptr;
  };
  CheckedStatement checked_statement;
  uint8_t statement_error_needed = 0;  // v_statement_error is declared
  int32_t not_converted_raises = 0;    // RAISEs written for forms not converted
  int32_t apply_alias_count = 0;  // aliases given to APPLY items that had none
  // A clause of the statement being read that PostgreSQL has no form for
  // (FOR SYSTEM_TIME): the statement is commented out and raises instead.
  std::string unconverted_clause;
  // The texts WarnStatementOnce logged for the statement that begins at
  // warned_statement.
  const Token* warned_statement = nullptr;
  std::vector<std::string> statement_warnings;
  // T-SQL savepoints and GOTOs: the block walks under way and how many have
  // begun, the SAVE TRANs, the GOTOs whose labels are ahead, the labels read
  // and the blocks they closed, the CATCH parts being walked and how many
  // data-changing statements were read.
  std::vector<BlockWalk> block_walks;
  int32_t walk_count = 0;
  int32_t statements_begun = 0;  // statements the walks began, at any depth
  // The IF whose condition is @@TRANCOUNT = 0 while its THEN branch is read.
  Token* count_zero_if = nullptr;
  std::vector<SavedTransaction> savepoints;
  std::vector<PendingGoto> pending_gotos;
  std::vector<std::string> labels_read;
  std::vector<LabelBlock> label_blocks;
  std::vector<CatchScope> catch_scopes;
  int32_t writes = 0;
  // BEGIN TRANs of a procedure, the ROLLBACK waiting for its RETURN and the
  // TRY parts being walked.
  std::vector<OpenTransaction> transactions;
  PendingRollback pending_rollback;
  BlockWalk last_return;  // the walk and place of the last RETURN that is a statement of a walk
  int32_t try_depth = 0;
  // BEGIN TRANs of a trigger read and not yet committed: each nests in the
  // firing statement's transaction.
  int32_t trigger_transactions = 0;
  // The transaction count @@TRANCOUNT reads (PostgreSQL procedures): whether
  // the routine reads it, the placeholders that change it after BEGIN TRAN,
  // COMMIT and ROLLBACK with their texts, the IF and WHILE conditions that
  // test it around the statement being read, the ROLLBACKs that became
  // comments where no transaction is open, and the ROLLBACKs whose
  // statements up to a RETURN move into their transaction's handler.
  uint8_t count_read = 0;
  int32_t count_tests = 0;
  // Variables that hold the count as the procedure started (DECLARE @tc INT
  // = @@TRANCOUNT), as NameKey gives them.
  std::vector<std::string> count_variables;
  int32_t count_guards = 0;
  std::vector<std::pair<Token*, std::string>> count_edits;
  std::vector<IdleRollback> idle_rollbacks;
  Token* tail_ret = nullptr;  // the RETURN whose statement's end a RollbackTail waits for
  size_t tail_transaction = 0;
  bool tail_in_try = false;   // the RollbackTail is the TRY part's being walked
  // A procedure's writes of table variables (the statement's end, its first
  // token, the variables' keys and tables), and the blocks whose undo may take
  // their rows: the place after the block's BEGIN and the places at the start
  // of its handlers that go on with the procedure. T-SQL's table variables
  // take no part in transactions.
  struct TableVariableWrite {
    Token* end = nullptr;
    Token* line = nullptr;
    std::vector<std::string> keys;
    std::vector<std::string> tables;
  };
  std::vector<TableVariableWrite> table_variable_writes;
  struct UndoBlock {
    Token* entry = nullptr;
    std::vector<Token*> restores;
    // A transaction's or a savepoint's block: the result sets opened in it
    // are kept through its undo (WriteKeptResultSets), and reopened at its
    // restores and at the RETURNs of its handlers (`returns`).
    bool keeps_results = false;
    std::vector<Token*> returns;
  };
  // A procedure's result set OPEN cur FOR query, whose cursor an undo of the
  // block around it would close: the words the OPEN is written with, the
  // statement's first and last tokens.
  struct ResultSetOpen {
    std::string cursor;
    Token* open = nullptr;  // "OPEN "
    Token* name = nullptr;  // the cursor's name
    Token* for_word = nullptr;
    Token* end = nullptr;
  };
  std::vector<ResultSetOpen> result_set_opens;
  // The select list of the last query read names each of its columns, and
  // no two alike: a table can be made of its rows.
  bool select_names_distinct = false;
  std::vector<UndoBlock> undo_blocks;
  int32_t tail_count = 0;
  // TRY parts that change data in more than one place keep the work done
  // before an error: the parts being walked, the walks inside them, how many
  // were split into sub-blocks (their labels), and SELECT ... INTO tables
  // read (besides `writes`).
  std::vector<TryScope> try_scopes;
  std::vector<TryWalk> try_walks;
  int32_t try_labels = 0;
  int32_t select_intos = 0;
  // Statements that write table variables alone: data changes for a TRY
  // part, none for a transaction, which table variables take no part in.
  int32_t table_variable_writes_count = 0;
  uint8_t caught_error = 0;  // caught_state and caught_message are declared
  // XML: the namespaces of the statement being read, (prefix, uri), the
  // prefix its DEFAULT namespace took, and the columns of .nodes() aliases
  // ("t.c", lower case) with whether their nodes are text or attributes.
  std::vector<std::pair<std::string, std::string>> xml_namespaces;
  std::string xml_default_prefix;
  std::vector<std::pair<std::string, bool>> xml_node_columns;
  // Method calls on a column read before the FROM that may name the column
  // as a .nodes() alias; rewritten when it does.
  struct XmlColumnCall {
    Token* call = nullptr;
    int method = 0;
    std::string key, target, path, type;
  };
  std::vector<XmlColumnCall> xml_column_calls;
  // Informix RETURNING: the keyword, its types with their AS names (null
  // where none was written), the clause's end, the RETURN ... WITH RESUME
  // statements read, and whether the procedure became a function.
  Token* returning = nullptr;
  std::vector<Token*> returning_types;
  std::vector<Token*> returning_names;
  Token* returning_end = nullptr;
  int32_t resume_count = 0;
  uint8_t procedure_to_function = 0;
  // Dialect 16 WHILE FETCH loops: the cursors whose loops are being read,
  // the variables recorded for their columns (cursor, variable) and the
  // FETCH ... INTO statements whose variables come at the routine's end.
  struct PendingFetch {
    Token* cursor = nullptr;
    Token* into = nullptr;
    Token* fetch = nullptr;
  };
  std::vector<Token*> fetch_loop_cursors;
  std::vector<std::pair<Token*, Token*>> fetch_loop_variables;
  std::vector<PendingFetch> pending_fetches;
  // The words that select-list columns read ahead up to their FROM
  // (number_kinds::ColumnKindAhead), kept for the columns after them. Only
  // what the text says, so asking through a const routine() changes nothing.
  mutable FromAhead from_ahead;
  // The "*" and "/" operators read so far: an expression that read one has
  // its arithmetic's digits looked at (number_types).
  uint32_t products_read = 0;

  // Ends as `*this = {}` would, rebuilt in place without a temporary: the
  // lists hand their nodes to the spare ones as they go, and the name
  // indexes keep their room.
  void Clear() {
    NameIndex variables = std::move(variable_index);
    NameIndex parameters = std::move(parameter_index);
    NameIndex cursors = std::move(cursor_index);
    NameIndex tables = std::move(table_variable_index);
    variables.Clear();
    parameters.Clear();
    cursors.Clear();
    tables.Clear();
    this->~RoutineState();
    new (this) RoutineState();
    variable_index = std::move(variables);
    parameter_index = std::move(parameters);
    cursor_index = std::move(cursors);
    table_variable_index = std::move(tables);
  }

};

// What SQL Server's WITH list of a routine's header said that the output
// keeps or the log tells.
struct RoutineWith {
  bool strict = false;                   // RETURNS NULL ON NULL INPUT
  Token* execute = nullptr;              // EXECUTE (or EXEC) of EXECUTE AS
  Token* execute_as = nullptr;           // its principal: CALLER, OWNER, SELF or 'name'
  Token* native_compilation = nullptr;   // NATIVE_COMPILATION
  Token* schemabinding = nullptr;        // SCHEMABINDING
};

// The header fields of the CREATE PROCEDURE, FUNCTION or TRIGGER being
// translated. Reset leaves them alone: a CREATE starts its own with Start.
struct RoutineFrame {
  Token* routine_as = nullptr;         // AS or IS of the routine header
  Token* routine_begin = nullptr;      // BEGIN that opened the body
  Token* dollar_quote_open = nullptr;  // token holding the opening "$$"
  int32_t result_set_count = 0;        // result-returning queries of the procedure
  uint8_t returns_int_or_bool = 0;     // RETURNS type is an integer or boolean
  uint8_t returns_integer = 0;         // RETURNS type is an integer type of the source
  uint8_t returns_bit = 0;             // RETURNS BIT, which became BOOLEAN
  Token* returns_type = nullptr;       // a scalar function's RETURNS type name, as written
  uint8_t returns_null_on_null = 0;    // RETURNS NULL ON NULL INPUT: the function is STRICT
  uint8_t func_to_proc = 0;            // function converted as a procedure
  uint8_t security_definer = 0;        // EXECUTE AS OWNER or SELF: runs as the routine's owner
  TriggerReturn trigger_return = TRIGGER_RETURNS_NOTHING;

  // The tokens of an earlier text are gone: a new text starts without them.
  void ForgetTokens() { routine_as = routine_begin = dollar_quote_open = returns_type = nullptr; }

  // Starts afresh the fields the translator of `object_type` (1 procedure,
  // 2 function, 3 trigger) fills; those of the other kinds keep their values.
  void Start(RoutineKind object_type) {
    if (object_type == ROUTINE_PROCEDURE || object_type == ROUTINE_FUNCTION) {
      routine_as = routine_begin = dollar_quote_open = nullptr;
      security_definer = 0;
    }
    if (object_type == ROUTINE_PROCEDURE) result_set_count = 0;
    if (object_type == ROUTINE_FUNCTION) {
      returns_int_or_bool = returns_integer = returns_bit = returns_null_on_null = 0;
      returns_type = nullptr;
    }
    if (object_type == ROUTINE_TRIGGER) {
      trigger_return = TRIGGER_RETURNS_NOTHING;
      dollar_quote_open = nullptr;  // the trigger function's own, once it is opened
    }
  }
};
