// SqlParser: the multi-dialect token-rewriting translator. One object serves a
// whole conversion run; Convert resets the per-routine state for each routine.
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sqlparser/output_objects.h"
#include "sqlparser/own_words.h"
#include "sqlparser/parser_kinds.h"
#include "sqlparser/routine_state.h"
#include "sqlparser/script_routine_names.h"
#include "sqlparser/script_types.h"
#include "sqlparser/token.h"
#include "sqlparser/token_list.h"

class ConversionStats;
struct StatsEntry;
struct StatsRecord;
class JavaOutput;
class CobolConverter;
class SqlParserTestAccess;
struct CallArgument;  // one argument of a T-SQL EXEC (execute.cpp)

class SqlParser {
 public:
  SqlParser();
  ~SqlParser();
  SqlParser(const SqlParser&) = delete;
  SqlParser& operator=(const SqlParser&) = delete;

  // --- Conversion entry and per-routine lifecycle ---
  int32_t Convert(const char* text, int32_t length, char** out_text, uint32_t* out_len,
                  int32_t* out_lines);
  bool Parse(Token* first, RoutineKind routine_kind, int* result_set_count);
  // Reads a text as Convert does, for what it tells of the script (its
  // tables' columns, its functions' types), before the texts are converted:
  // no output, nothing logged, a text that fails teaches what was read.
  void Learn(const char* text, int32_t length);
  // True while Learn reads: edits that only shape the text of that silent
  // reading, and learn nothing, are left out.
  bool Learning() const { return learning_; }
  // Each reading of a text reads the words it writes (OwnWords). With
  // KeepOwnWords, those the next Learn or Convert reads are kept for
  // TakeOwnWords; UseOwnWords hands the next Learn or Convert words read
  // before, which it takes instead of reading them again when they are of
  // its text (read from the same place, of the same length).
  void KeepOwnWords(bool keep) { keep_own_words_ = keep; }
  std::unique_ptr<OwnWords> TakeOwnWords() { return std::move(kept_own_words_); }
  void UseOwnWords(std::unique_ptr<OwnWords> words) { given_own_words_ = std::move(words); }
  // Why the last Convert wrote its text only as a comment (a trigger on DDL
  // events); empty when it converted the routine.
  const std::string& NotConverted() const { return not_converted_; }
  // The routines and types the last Convert created for PostgreSQL, in the
  // order of the output.
  const std::vector<OutputObject>& OutputObjects() const { return output_objects_; }
  // Texts read side by side, each by a parser of its own: CopyKnowledge
  // takes what `from` learnt of the script; while tracking, what the
  // readings wrote of it is noted, and with `reads` what they read. KnowledgeChangedFrom tells
  // whether they left it other than `base`'s, TakeKnowledgeChanges what they
  // touched and left, for ApplyKnowledge to move into another parser, and
  // RevertKnowledge gives the written parts `base`'s values back. Given the
  // knowledge the readings began from, TakeKnowledgeChanges also notes what
  // each touched key held there; KnowledgeHolds then tells whether the
  // readings would come out the same from this parser's knowledge.
  struct KnowledgeChanges {
    ScriptTypes::Changes types;
    ScriptProcedures::Changes procedures;
    ScriptRoutineNames::Changes routine_names;
    bool error_places = false;  // a text reads ERROR_LINE() or ERROR_PROCEDURE()
  };
  void CopyKnowledge(const SqlParser& from);
  void TrackKnowledge(bool on, bool reads = true);
  bool KnowledgeChangedFrom(const SqlParser& base) const;
  KnowledgeChanges TakeKnowledgeChanges(const SqlParser* base = nullptr) const;
  bool KnowledgeHolds(const KnowledgeChanges& changes) const;
  void ApplyKnowledge(const KnowledgeChanges& changes);
  void RevertKnowledge(const SqlParser& base);
  void Reset();
  // Whether the source (target) dialect is one of those given.
  template <std::same_as<SqlDialect>... More>
  bool IsSource(SqlDialect d, More... more) const {
    return _source == d || ((_source == more) || ...);
  }
  template <std::same_as<SqlDialect>... More>
  bool IsTarget(SqlDialect d, More... more) const {
    return _target == d || ((_target == more) || ...);
  }
  SqlDialect source() const { return _source; }
  SqlDialect target() const { return _target; }
  // Set by the conversion run after construction, before the first routine.
  void SetDialects(SqlDialect source, SqlDialect target) {
    _source = source;
    _target = target;
  }
  // SQL Server or its sibling, which most rules treat alike.
  bool IsSqlServerSource() const { return IsSource(SQL_SQLSERVER, SQL_SQLSERVER_SIBLING); }
  bool IsSqlServerTarget() const { return IsTarget(SQL_SQLSERVER, SQL_SQLSERVER_SIBLING); }
  // MySQL or its sibling; with the second sibling too.
  bool IsMySqlTarget() const { return IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING); }
  bool IsAnyMySqlTarget() const { return IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_MYSQL_SIBLING_2); }
  // PostgreSQL or Greenplum, which is built on it; with the PostgreSQL sibling too.
  bool IsPostgreSqlOrGreenplumTarget() const { return IsTarget(SQL_POSTGRESQL, SQL_GREENPLUM); }
  bool IsPostgreSqlFamilyTarget() const { return IsTarget(SQL_POSTGRESQL, SQL_GREENPLUM, SQL_POSTGRESQL_SIBLING); }
  // Pairs of families that many rules treat alike.
  bool IsSqlServerOrMySqlTarget() const { return IsTarget(SQL_SQLSERVER) || IsMySqlTarget(); }
  bool IsSqlServerOrOracleTarget() const { return IsTarget(SQL_SQLSERVER, SQL_ORACLE); }
  bool IsOracleOrPostgreSqlTarget() const { return IsTarget(SQL_ORACLE, SQL_POSTGRESQL); }

  // The readers of each area, declared in the files of their areas.
#include "sqlparser/tokenizer_members.inc"
#include "sqlparser/editing_members.inc"
#include "sqlparser/bookkeeping_members.inc"
#include "sqlparser/names_members.inc"
#include "sqlparser/expression_members.inc"
#include "sqlparser/datatypes/datatype_members.inc"
#include "sqlparser/statements/routine_members.inc"
#include "sqlparser/statements/table_members.inc"
#include "sqlparser/statements/declare_members.inc"
#include "sqlparser/queries/query_members.inc"
#include "sqlparser/statements/statement_members.inc"

 public:
  // --- Hooks into the statement, block, expression, function and type translators ---
  bool ParseStatement(Token* first, RoutineKind routine_kind, int* result_set_count);
  bool ParseBlock(BlockKind kind, bool frontier, RoutineKind routine_kind, int* result_set_count);
  bool ParseExpression(Token* first, ExprMode mode);
  bool ParseFunction(Token* name);
  bool ParseFunctionConstant(Token* t);
  bool ParseFunctionWithoutParameters(Token* t);
  bool ParseSessionGlobal(Token* name);
  void WarnMissingBuiltin(Token* name);

#include "sqlparser/functions/function_members.inc"

 public:
  bool ParseDataType(Token* type, TypeContext context);
  void ConvertIdentifier(Token* t, IdentKind kind, NameRole role = NAME_REFERENCE);
  void ApplyObjectNotes();
  void CreateCobolConverter();

  // The routine being translated, for the helpers beside the translators.
  const RoutineState& routine() const { return routine_; }
  // The script's procedures converted so far in this run.
  const ScriptProcedures& script_procedures() const { return script_procedures_; }

  // How deep the recursive readers (statements, blocks, expressions,
  // conditions, queries) may nest before the routine fails. The sanitizer
  // build's 8 MB stack holds about twice as much for the costliest shape
  // (nested scalar sub-queries); an ELSE IF chain takes one level a branch.
  static constexpr int32_t kMaxNesting = 1500;
  // The readers may take at most this many reads (replays included) per
  // token scanned from the text, plus kProgressSlack, before the routine
  // fails with the level-0 error "Conversion does not progress". Inserted
  // tokens do not count: a reader that keeps inserting what it reads again
  // is stopped too. Real scripts stay below 3 reads per token.
  static constexpr uint64_t kProgressFactor = 64;
  static constexpr uint64_t kProgressSlack = 1024;
  // One level of nesting while it lives; past kMaxNesting its construction
  // throws the level-0 error "Statement nested too deeply".
  class Nesting {
   public:
    explicit Nesting(SqlParser& p);
    ~Nesting() { --p_.nesting_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    SqlParser& p_;
  };

#include "sqlparser/statistics_members.inc"

 private:
  friend class SqlParserTestAccess;  // the tests' way to the members
  friend class CobolConverter;       // the COBOL pre-pass reads and sets the mode and pass

  // No dialect until SetDialects.
  SqlDialect _source{};
  SqlDialect _target{};

  // The bound is worked out again only when the reads reach the last one:
  // it only grows, so the first read past it fails as before.
  void CheckProgress() {
    if (++scan_.reads > scan_.reads_allowed) CheckProgressBound();
  }
  void CheckProgressBound() {
    scan_.reads_allowed = kProgressFactor * (scan_.scanned + kProgressSlack);
    if (scan_.reads > scan_.reads_allowed) NoProgress();
  }
  [[noreturn]] static void NoProgress();

  // Byte at offset i from the cursor, or 0 past the end of the text.
  unsigned char At(int32_t i) const {
    return i < scan_.remaining ? static_cast<unsigned char>(scan_.cursor[i]) : 0;
  }
  Token* NewScanned(uint8_t type, int32_t len);
  void Advance(int32_t len);
  void TakeToken(Token* t, uint8_t type, int32_t len);
  void TakeChar(Token* t);
  int32_t CountLineEnds(const char* p, int32_t len) const;
  int32_t ScanRestOfLine(int32_t from) const;
  // Editing helpers.
  Token* FromModel(Token* model, std::string_view text);
  Token* RawFrom(Token* anchor, std::string_view text);
  Token* CopyOf(Token* t);
  void LinkAfter(Token* anchor, Token* t);
  void LinkDirectlyAfter(Token* anchor, Token* t);
  void LinkBefore(Token* anchor, Token* t);
  // Moves first..last, linked in that order, right after `anchor`; false,
  // nothing moved, when they are no such run or hold the anchor.
  bool MoveTokensAfter(Token* first, Token* last, Token* anchor);
  // A one-character token made by the translator (a line break's CR or LF).
  static Token* NewInsertedChar(char c);
  // A new line: one token writing CR LF (Token::IsCrLf).
  static Token* NewInsertedLineEnd();
  // A new line right after `at` that starts with copies of the blanks
  // `indent`, in their order; the last token linked.
  Token* StartLineAfter(Token* at, const std::vector<Token*>& indent);
  void BreakCommentMarks(Token* first, Token* last);
  // Identifier conversion: a trigger's NEW and OLD row references, and fields
  // of record variables, loop records and cursors; true when the name is one.
  bool ConvertTriggerRowReference(Token* t);
  bool ConvertRecordFieldReference(Token* t);
  // CREATE TRIGGER's steps, in their order; the head they read is kept in
  // a TriggerHead (trigger.cpp).
  struct TriggerHead;
  bool ReadTriggerName(TriggerHead& h);  // the name and NO CASCADE
  void ReadTriggerTiming(TriggerHead& h);  // SQL Server's ON table, BEFORE, AFTER, INSTEAD OF, FOR
  void ReadTriggerEvents(TriggerHead& h);  // INSERT, UPDATE [OF columns], DELETE
  void ReadTriggerTable(TriggerHead& h);   // the standard form's ON table
  void ReadTriggerReferencing();           // REFERENCING NEW AS ..., OLD AS ...
  void ReadTriggerForEach(TriggerHead& h);  // FOR EACH ROW or STATEMENT, MODE DB2SQL, WHEN
  void StartTriggerFunction(TriggerHead& h);  // AS: the trigger function's header for PostgreSQL
  void FinishTriggerFunction(TriggerHead& h, Token* end);  // its closing and the CREATE TRIGGER after it
  void FinishTrigger(TriggerHead& h, Token* end);  // PRIORITY, the statement end, the row loop
  // The AFTER trigger's opening checks (its own firings, the columns an
  // UPDATE set) and the statements that record an UPDATE's columns.
  void AddTriggerChecks(TriggerHead& h);
  void AddUpdatedColumnTriggers(TriggerHead& h, Token* last);
  void AddTriggerExit(Token* before);
  // The variable UPDATE(col) reads for a column (its key, and its name as the
  // output writes it), which the trigger function sets as it starts.
  std::string UpdatedColumnVariable(const std::string& key, const std::string& output);
  // SQL Server's INSTEAD OF, run once per statement: a PostgreSQL row
  // trigger keeps the statement's rows, and the body runs in a statement
  // trigger after it (StartTriggerFunction), reading them as inserted and
  // deleted; the tables made sure of as the body starts, the row trigger's
  // function and the CREATE TRIGGERs after the body's (FinishTriggerFunction).
  void StartInsteadOfFunction(TriggerHead& h);
  void AddInsteadOfTables(TriggerHead& h);
  void WriteInsteadOfTrigger(TriggerHead& h, Token* last);
  // The CREATE TRIGGER as read, its name unqualified and with `suffix`, its
  // timing `timing` where given; then `for_each` (none where the head says
  // it) and the call of `function`.
  void AppendTriggerHead(const TriggerHead& h, Token* last, const char* timing, const char* for_each,
                         std::string_view suffix, const std::string& function);
  // The CREATE TRIGGER's own tokens before the function, which the output
  // writes after it.
  void RemoveTriggerHead(TriggerHead& h);
  // @@ROWCOUNT before the first statement of an AFTER trigger's body.
  bool ConvertTriggerRowCount(Token* name, Token* anchor);

  // --- Mode and options ---
  int16_t _mode = MODE_NORMAL;        // ParserMode
  int16_t _language = LANGUAGE_SQL;   // OutputLanguage of the output
  int32_t _pass = 2;
  CreatedObject _create_kind = CREATED_NOTHING;
  int32_t _alter_table = 0;
  Token* _elsif_model = nullptr;  // first IF of the ELSE IF chain being merged

  // --- Scanner state ---
  ScanState scan_;

  // --- Token list and the text's notes and saved blocks ---
  TokenList _tokens;
  ObjectNoteList _notes;
  SavedBlockList _saved_blocks;
  std::map<std::string, std::map<std::string, std::string>> _table_columns;

  // --- What the script tells of types; kept from text to text ---
  ScriptTypes script_types_;
  // Kinds of the columns an INSERT ... SELECT fills, for its select list.
  std::vector<ScriptTypes::Kind> insert_kinds_;
  // While the call of an INSERT ... EXEC reads: the cursor variable its
  // result set goes to, and whether the call took it.
  std::string insert_exec_cursor_;
  bool insert_exec_bound_ = false;
  bool insert_exec_several_ = false;  // a cursor of its own per result set, insert_cur1, ...
  // One entry per query whose WHERE is being read: the variable of its
  // rownum <= v condition (and whether it was rownum < v).
  struct RownumVariable {
    Token* name = nullptr;
    bool below = false;
  };
  std::vector<RownumVariable> rownum_variables_;

  // --- The routine being translated (Reset) and its CREATE's frame ---
  RoutineState routine_;
  RoutineFrame frame_;
  ScriptProcedures script_procedures_;  // kept across texts: the whole script's
  ScriptRoutineNames routine_names_;     // kept across texts: the whole script's
  int32_t nesting_ = 0;  // levels of the recursive readers now open
  bool chain_item_ = false;  // the condition reader is called for one item of an AND/OR chain
  bool learning_ = false;  // Learn is reading: no output is built
  std::string not_converted_;  // see NotConverted
  std::vector<OutputObject> output_objects_;  // see OutputObjects
  // Learnt from the script: a text reads ERROR_LINE() or ERROR_PROCEDURE(),
  // so every routine ends its body with a line that gives its T-SQL name
  // and lines, which the support file reads where an error arose.
  bool error_places_read_ = false;
  // The bodies of the text being converted that end with that line: the
  // tokens of their opening and closing dollar quotes, and the name.
  struct ErrorPlaces {
    Token* open = nullptr;
    Token* close = nullptr;
    std::string routine;
  };
  std::vector<ErrorPlaces> error_places_;
  std::set<std::string> noted_names_;  // names already logged as fitted or qualified
  // The names the text writes outside strings and comments: a name the
  // translator makes up takes none of them (UnusedName).
  OwnWords own_words_;
  // SlotCursorName's names for that text, by number from 1: the result sets
  // a path may send ask for them again and again.
  mutable std::vector<std::string> slot_cursor_names_;
  // ResultSetNumberName's and ChosenCursorName's, made when first asked.
  mutable std::string result_set_number_name_;
  mutable std::string chosen_cursor_name_;
  mutable std::string slot_cursor_name_made_;  // SlotCursorNameRef's past the kept names
  std::string_view own_words_text_;  // the text own_words_ were read from
  bool keep_own_words_ = false;
  std::unique_ptr<OwnWords> kept_own_words_;   // KeepOwnWords'
  std::unique_ptr<OwnWords> given_own_words_;  // UseOwnWords'
  // The counts of TOP n WITH TIES that become FETCH FIRST n ROWS WITH TIES.
  std::vector<Token*> ties_counts_;
  // Logs for the user, with the entry's name and the line of `at`, a form
  // kept as written that PostgreSQL refuses or fails on.
  void WarnEntry(const Token* at, std::string_view what);
  // WarnEntry once a statement for each text: a name met twice in one
  // statement, or a clause read again, gives one line.
  void WarnStatementOnce(const Token* at, std::string what);
  OperatorSteps spare_steps_;  // an operator stack kept with its room for the next expression
  // The operand chain ParseOperators reads: the token before it when its
  // reading started, and whether a bitwise operator came since the last "("
  // put around the chain.
  struct OperatorChain {
    Token* before = nullptr;
    bool bitwise = false;
  };
  OperatorChain chain_;
  // While the value of a SELECT assignment is read: its column operands, and
  // whether a query stands in it.
  struct OperandWatch {
    std::vector<Token*> columns;
    bool query = false;
    bool aggregate = false;  // an aggregate call, not a window
    bool window = false;
  };
  OperandWatch* operand_watch_ = nullptr;
  // The first operand of a SELECT assignment's value to a string variable,
  // when it is a string too: the "+" of its chain join strings.
  Token* string_chain_start_ = nullptr;

  // --- Types the text declares; freed at the end of the conversion ---
  TokenTupleList _user_types;
  TokenTupleList _created_types;
  TokenTupleList _created_rules;

  // --- Options this system leaves empty ---
  Token* _package_spec = nullptr;
  Token* _package_body = nullptr;
  uint8_t _drop_schema = 0;
  std::string _number_type;
  std::string _default_schema;
  std::string _stats_object_name;
  std::map<std::string, std::string> _name_map;
  std::set<std::string> _funcs_to_procs;
  ConversionStats* _stats = nullptr;
  JavaOutput* _java = nullptr;
  CobolConverter* _cobol = nullptr;
};
