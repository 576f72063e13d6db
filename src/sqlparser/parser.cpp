// The translator object: construction, per-routine reset and the conversion entry.
#include <cstring>
#include <exception>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "sqlparser/host_output.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

SqlParser::SqlParser() { Reset(); }

// Member destructors free the lists; the saved blocks delete their cloned
// tokens. The COBOL converter goes with its parser.
SqlParser::~SqlParser() { delete _cobol; }

SqlParser::Nesting::Nesting(SqlParser& p) : p_(p) {
  if (++p_.nesting_ > kMaxNesting) {
    --p_.nesting_;
    throw tk_exception("Statement nested too deeply", 0);
  }
}

void SqlParser::NoProgress() { throw tk_exception("Conversion does not progress", 0); }

void SqlParser::Reset() {
  // The lists free their nodes; the frame of the CREATE being translated stays.
  routine_.Clear();
  for_clause_ = {};
  string_agg_query_ = {};
}

int32_t SqlParser::Convert(const char* text, int32_t length, char** out_text, uint32_t* out_len,
                           int32_t* out_lines) {
  if (text == nullptr) return -1;
  if (length < 0) length = 0;
  const ScriptTypes::InForce script_types_in_force(script_types_);

  // Whatever an interrupted routine left behind is dropped first: every
  // text starts alike, whichever text came before it.
  _create_kind = CREATED_NOTHING;
  not_converted_.clear();
  output_objects_.clear();
  error_places_.clear();
  _alter_table = 0;
  _elsif_model = nullptr;
  _rowcount_anchor = nullptr;
  operand_watch_ = nullptr;
  string_chain_start_ = nullptr;
  insert_kinds_.clear();
  insert_exec_cursor_.clear();
  insert_exec_bound_ = false;
  insert_exec_several_ = false;
  frame_ = {};
  for_clause_ = {};
  string_agg_query_ = {};
  _tokens.DeleteAll();
  _notes.DeleteAll();
  _saved_blocks.DeleteAll();
  scan_.BeginText(text, length);
  Reset();
  NoteOwnWords(text, length);
  ties_counts_.clear();
  frame_.ForgetTokens();

  if (scan_.remaining > 2 && std::memcmp(scan_.cursor, "\xEF\xBB\xBF", 3) == 0) {
    NewScanned(TOKEN_BOM, 3);
    Advance(3);
  }

  CreateCobolConverter();
  nesting_ = 0;
  chain_item_ = false;

  // What one text gathered goes when the conversion ends, also when a
  // translator gave up on it with an exception.
  struct EndOfText {
    SqlParser& p;
    ~EndOfText() {
      p._created_types.Clear();
      p._created_rules.Clear();
      p._user_types.Clear();
      p.routine_.collection_types.Clear();
      p._notes.DeleteAll();
      // Nothing saved outlives its routine.
      p._saved_blocks.DeleteAll();
      ForgetBlankWatch(p.scan_.blank_watch);
      p._tokens.DeleteAll();
      p.scan_.replay = nullptr;
      // Its words are places in the text, which the caller owns: kept for
      // the caller when asked, else forgotten.
      if (p.keep_own_words_ && p.own_words_.Of(p.own_words_text_)) {
        try {
          p.kept_own_words_ = std::make_unique<OwnWords>(std::move(p.own_words_));
        } catch (const std::bad_alloc&) {
          // Not kept: the next reading reads them again.
        }
      }
      p.own_words_.Clear();
      p.own_words_text_ = {};
      p.slot_cursor_names_.clear();
      p.result_set_number_name_.clear();
      p.chosen_cursor_name_.clear();
    }
  } end_of_text{*this};

  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    int result_sets = 0;
    Parse(t, ROUTINE_NONE, &result_sets);
  }

  if (!learning_) ApplyObjectNotes();
  if (out_text != nullptr) BuildOutput(out_text, out_len);

  if (out_lines != nullptr) *out_lines = scan_.line;
  return 0;
}

void SqlParser::CopyKnowledge(const SqlParser& from) {
  script_types_.CopyFrom(from.script_types_);
  script_procedures_.CopyFrom(from.script_procedures_);
  routine_names_.CopyFrom(from.routine_names_);
  error_places_read_ = from.error_places_read_;
}

void SqlParser::TrackKnowledge(bool on, bool reads) {
  script_types_.Track(on, reads);
  script_procedures_.Track(on, reads);
  routine_names_.Track(on, reads);
}

bool SqlParser::KnowledgeChangedFrom(const SqlParser& base) const {
  return script_types_.ChangedFrom(base.script_types_) || script_procedures_.ChangedFrom(base.script_procedures_) ||
         routine_names_.ChangedFrom(base.routine_names_) || error_places_read_ != base.error_places_read_;
}

SqlParser::KnowledgeChanges SqlParser::TakeKnowledgeChanges(const SqlParser* base) const {
  KnowledgeChanges changes{script_types_.TakeChanges(), script_procedures_.TakeChanges(), routine_names_.TakeChanges(),
                           error_places_read_};
  if (base != nullptr) {
    base->script_types_.NoteSeen(changes.types);
    base->script_procedures_.NoteSeen(changes.procedures);
    base->routine_names_.NoteSeen(changes.routine_names);
  }
  return changes;
}

bool SqlParser::KnowledgeHolds(const KnowledgeChanges& changes) const {
  return script_types_.Holds(changes.types) && script_procedures_.Holds(changes.procedures) &&
         routine_names_.Holds(changes.routine_names);
}

void SqlParser::ApplyKnowledge(const KnowledgeChanges& changes) {
  script_types_.Apply(changes.types);
  script_procedures_.Apply(changes.procedures);
  routine_names_.Apply(changes.routine_names);
  error_places_read_ = error_places_read_ || changes.error_places;
}

void SqlParser::RevertKnowledge(const SqlParser& base) {
  script_types_.Revert(base.script_types_);
  script_procedures_.Revert(base.script_procedures_);
  routine_names_.Revert(base.routine_names_);
  error_places_read_ = base.error_places_read_;
}

void SqlParser::WarnEntry(const Token* at, std::string_view what) {
  if (learning_) return;
  std::string entry = routine_.routine_name != nullptr ? sqltext::SourceText(routine_.routine_name) : "";
  tk_logger::log(tk_log_user, "%s: line %u: %.*s", entry.c_str(), static_cast<unsigned>(Token::Line(at)),
                 static_cast<int>(what.size()), what.data());
}

void SqlParser::WarnStatementOnce(const Token* at, std::string what) {
  if (learning_) return;
  if (routine_.warned_statement != routine_.statement_first) {
    routine_.warned_statement = routine_.statement_first;
    routine_.statement_warnings.clear();
  }
  for (const std::string& w : routine_.statement_warnings)
    if (w == what) return;
  WarnEntry(at, what);
  routine_.statement_warnings.push_back(std::move(what));
}

void SqlParser::Learn(const char* text, int32_t length) {
  tk_log_mute mute;
  learning_ = true;
  struct EndOfLearning {
    bool& flag;
    ~EndOfLearning() { flag = false; }
  } end_of_learning{learning_};
  try {
    Convert(text, length, nullptr, nullptr, nullptr);
  } catch (const std::exception&) {
    // A text that cannot be converted teaches what was read before the failure;
    // the conversion proper reports the error.
  }
}

bool SqlParser::Parse(Token* first, RoutineKind routine_kind, int* result_set_count) {
  if (first != nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::Parse(%.*s)", static_cast<int>(first->source ? first->source_len : 1),
                   first->source ? first->source : &first->chr);
  } else {
    tk_logger::log(tk_log_detail, "SqlParser::Parse(%s)", "<null>");
  }
  if (_mode != MODE_NORMAL && first != nullptr) {
    // The COBOL pre-pass is offered the statement first.
    _pass = 1;
    bool taken = _mode == MODE_COBOL_HOST && _cobol != nullptr && _cobol->ParseDivision(first);
    _pass = 2;
    if (taken) return true;
  }
  if (ParseStatement(first, routine_kind, result_set_count)) return true;
  if (ParseSystemProcedure(nullptr, first)) return true;
  if (ParseOtherStatement(first)) return true;
  bool result = ParseExpression(first, EXPR_NORMAL);
  if (result && IsSource(SQL_ORACLE) && first->type == TOKEN_FUNCTION && !first->call_done() &&
      routine_.object_type == ROUTINE_PROCEDURE) {
    // A bare call standing as a statement becomes a statement of the target.
    if (IsTarget(SQL_POSTGRESQL)) Prepend(first, "PERFORM ");
    else if (IsTarget(SQL_POSTGRESQL_SIBLING)) Prepend(first, "CALL ");
    return true;
  }
  return result;
}
