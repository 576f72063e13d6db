// SqlParser: the multi-dialect token-rewriting translator. One object serves a
// whole conversion run; Convert resets the per-routine state for each routine.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "sqlparser/token.h"
#include "sqlparser/token_list.h"

// Dialect codes.
enum SqlDialect : int16_t {
  SQL_SQLSERVER = 1,
  SQL_ORACLE = 2,
  SQL_DB2 = 3,
  SQL_MYSQL = 4,
  SQL_POSTGRESQL = 5,
  SQL_INFORMIX = 7,
  SQL_GREENPLUM = 8,
  SQL_TERADATA = 10,
};

// Identifier kinds for GetNextIdentToken and ConvertIdentifier.
enum IdentKind {
  IDENT_NAME = 0,
  IDENT_OBJECT = 1,
  IDENT_OPERAND = 2,
  IDENT_COLUMN = 3,
  IDENT_SET_TARGET = 4,
  IDENT_PARAMETER = 5,
  IDENT_VARIABLE = 6,
};

class ConversionStats;
class JavaOutput;
class CobolConverter;

class SqlParser {
 public:
  SqlParser();
  ~SqlParser();
  SqlParser(const SqlParser&) = delete;
  SqlParser& operator=(const SqlParser&) = delete;

  // --- Conversion entry and per-routine lifecycle ---
  int32_t Convert(const char* text, int32_t length, char** out_text, uint32_t* out_len,
                  int32_t* out_lines);
  bool Parse(Token* first, int routine_kind, int* result_set_count);
  void Reset();
  bool IsSource(int c1, int c2 = -1, int c3 = -1, int c4 = -1, int c5 = -1, int c6 = -1) const;
  bool IsTarget(int c1, int c2 = -1, int c3 = -1, int c4 = -1, int c5 = -1, int c6 = -1) const;

  // --- Output writer ---
  void BuildOutput(char** out_text, uint32_t* out_len);

  // --- Token readers ---
  Token* GetNextToken();
  void PushBack(Token* t);
  Token* GetNextTokenIf(Token* t);
  Token* GetNextWordToken(const char* word, uint64_t len);
  Token* GetNextWordTokenIf(Token* t, const char* word, uint64_t len);
  Token* PeekNextWordToken(const char* word, uint64_t len);
  Token* GetNextCharToken(char c);
  Token* GetNextCharTokenIf(Token* t, char c);
  Token* GetNextCharOrLast(char c);
  Token* GetNextCharSplit(char c);
  Token* GetNextNumberToken();
  Token* GetNextNumberTokenIf(Token* t);
  Token* GetNextStringToken();
  Token* GetNextIdentToken(int kind, int option);
  Token* GetLastToken();
  Token* GetTokenOrLast(Token* t);
  Token* GetPrevToken(Token* t);
  Token* GetRestOfLine();
  Token* ScanCharOf(const char* chars, int count);
  Token* ScanCharOfIf(Token* t, const char* chars, int count);
  bool IsValidAlias(Token* t);

  // --- Scanners (each appends what it scans to the token list) ---
  bool ScanSpaces();
  bool ScanComment();
  bool ScanWord(Token* t);
  bool ScanDelimiter(Token* t);
  bool GetQuotedIdentifier(Token* t, bool flag);
  bool ScanString(Token* t);

  // --- Token-list editing ---
  Token* Append(Token* anchor, const char* text, uint64_t len, Token* model = nullptr);
  Token* AppendText(Token* anchor, const TextBuffer* text, Token* model = nullptr);
  Token* AppendSpaced(Token* anchor, const char* text, uint64_t len, Token* model = nullptr);
  Token* InsertAfter(Token* anchor, const char* text, uint64_t len, Token* model = nullptr);
  Token* InsertRawAfter(Token* anchor, const char* text, uint64_t len);
  Token* AppendRaw(Token* anchor, const char* text, uint64_t len);
  Token* AppendRawText(Token* anchor, const TextBuffer* text);
  Token* AppendInt(Token* anchor, int number);
  void AppendToken(Token* anchor, Token* t);
  Token* AppendCopy(Token* anchor, Token* t);
  Token* AppendCopies(Token* anchor, Token* first, Token* last, bool include_removed);
  Token* AppendLinesAndCopies(Token* anchor, Token* first, Token* last, int count, bool include_removed);
  Token* AppendSpaceAndCopies(Token* anchor, Token* first, Token* last, bool include_removed);
  void ChangeSpaced(Token* t, const char* text, uint64_t len, Token* pattern);
  Token* Prepend(Token* anchor, const char* text, uint64_t len, Token* model = nullptr);
  Token* PrependRaw(Token* anchor, const char* text, uint64_t len);
  Token* PrependRawText(Token* anchor, const TextBuffer* text);
  Token* PrependCopy(Token* anchor, Token* t);
  Token* PrependCopies(Token* anchor, Token* first, Token* last, bool include_removed);
  void PrependCopiesAndSpace(Token* anchor, Token* first, Token* last, bool include_removed);
  Token* CommentOut(Token* first, Token* last);
  Token* CommentOutWithNote(const char* note, uint64_t len, Token* first, Token* last);
  void CommentOutTight(Token* first, Token* last);
  static Token* FirstNotNull(Token* a, Token* b = nullptr, Token* c = nullptr, Token* d = nullptr);

  // --- Routine bookkeeping: scopes, object notes, saved blocks, context stack ---
  void PushScope();
  void PopScope();
  Token* FindVariable(Token* name);
  Token* FindParameter(Token* name);
  Token* FindVariableOrParameter(Token* name);
  void AddObjectNote(uint32_t kind, Token* object, Token* position);
  void AddColumnNote(uint32_t kind, Token* object, Token* detail, Token* position);
  ObjectNote* FindObjectNote(uint32_t kind, Token* object);
  ObjectNote* FindColumnNote(uint32_t kind, Token* dotted_name);
  void SaveBlock(uint32_t kind, uint32_t condition, Token* anchor, Token* first, Token* last);
  void DeleteSavedBlocks(uint32_t kind);
  bool AppendCursorQuery(Token* cursor);
  void PushContext(int32_t kind);
  bool IsInContext(int32_t kind1, int32_t kind2 = 0) const;
  void PopContext(int32_t kind);

  // --- List look-ups ---
  static TokenTuple* FindTuple(TokenTupleList& list, Token* first, Token* second);
  static Token* FindTokenRef(TokenRefList& list, Token* t);

  // --- Name operations and identifier conversion ---
  // (names block end)

  // --- Expressions: operands, operators, conditions, cursor status ---
  // (expressions block end)

  // --- Statement dispatcher, block walker, statement ends and GO ---
  // (statements block end)

  // --- Hooks into the statement, block, expression, function and type translators ---
  bool ParseStatement(Token* first, int routine_kind, int* result_set_count);
  bool ParseBlock(int kind, bool frontier, int routine_kind);
  bool ParseExpression(Token* first, int mode);
  bool ParseFunction(Token* name);
  bool ParseFunctionConstant(Token* t);
  bool ParseFunctionWithoutParameters(Token* t);
  bool ParseDataType(Token* type, int context);
  bool ParseSystemProcedure(Token* first);
  void ConvertIdentifier(Token* t, int kind, int extra);
  void ApplyObjectNotes();
  void CreateCobolConverter();

  // --- Dialects, mode and options ---
  int16_t _source = 0;
  int16_t _target = 0;
  int16_t _mode = 0;       // 0 normal, 3 COBOL host program
  int16_t _language = 0;   // host language of the output
  int32_t _pass = 2;
  int32_t _create_kind = 0;  // object being created: 4 table, 5 temporary table, 6 index
  int32_t _alter_table = 0;

  // --- Scanner state ---
  const char* _text = nullptr;
  const char* _cursor = nullptr;
  int32_t _text_len = 0;
  int32_t _remaining = 0;
  int32_t _line = 1;
  Token* _replay = nullptr;
  std::string _output;  // the writer's buffer, kept between routines

  // --- Token list and routine bookkeeping ---
  TokenList _tokens;
  ObjectNoteList _notes;
  SavedBlockList _saved_blocks;
  std::map<std::string, std::map<std::string, std::string>> _table_columns;
  TokenTupleList _context;

  // --- The routine being translated ---
  int32_t _object_type = 0;  // 0 none, 1 procedure, 2 function, 3 trigger
  Token* _routine_name = nullptr;
  Token* _routine_start = nullptr;
  uint8_t _external_routine = 0;
  TokenRefList _variables;
  TokenRefList _parameters;
  Token* _body_start = nullptr;
  TokenRefList _begin_stack;
  Token* _body_end = nullptr;
  Token* _last_declaration = nullptr;
  Token* _first_statement = nullptr;
  Token* _if_token = nullptr;
  Token* _last_statement = nullptr;
  Token* _declaration_section_first = nullptr;
  Token* _declaration_section_model = nullptr;
  int32_t _cursor_count = 0;
  TokenRefList _result_set_cursors;
  TextBufferList _scratch;
  int32_t _result_value_count = 0;
  TokenRefList _result_values;
  uint8_t _terminator = 0;

  // --- Per-routine registries ---
  TokenTupleList _conditions;
  Token* _trigger_new = nullptr;
  Token* _trigger_old = nullptr;
  TokenRefList _trigger_row_refs;
  Token* _last_label = nullptr;
  TokenTupleList _section_cursors;
  TokenTupleList _varchar2_declarations;
  TokenRefList _declared_cursors;
  TokenRefList _dependent_cursors;
  TokenTupleList _cursor_declarations;
  Token* _current_cursor = nullptr;
  uint8_t _current_cursor_used = 0;
  TokenRefList _current_of_cursors;
  TokenTupleList _cursor_entries;
  TokenTupleList _cursor_first_items;
  TokenTupleList _cursor_items;
  Token* _package_spec = nullptr;
  Token* _package_body = nullptr;
  TokenRefList _record_variables;
  TokenTupleList _record_fields;
  TokenRefList _fetch_record_targets;
  TokenTupleList _user_types;
  TokenTupleList _loop_records;
  TokenTupleList _loop_record_fields;
  TokenTupleList _loop_record_fetches;
  TokenRefList _local_temp_tables;
  TokenRefList _global_temp_tables;
  TokenRefList _tables_to_truncate;
  Token* _params_end = nullptr;
  Token* _returns_clause = nullptr;
  TokenRefList _pipelined_rows;
  Token* _pipelined_type = nullptr;
  TokenTupleList _pipelined_types;
  uint8_t _function_returns = 0;
  int32_t _foreach_count = 0;
  int32_t _return_count = 0;
  Token* _last_insert = nullptr;
  Token* _last_open = nullptr;
  Token* _last_fetch = nullptr;
  TokenTupleList _open_statements;
  TokenTupleList _dynamic_cursors;
  TokenTupleList _result_set_dynamic_cursors;
  TokenTupleList _returned_cursors;
  TokenTupleList _loop_qualifiers;
  TokenRefList _result_set_locators;
  TokenTupleList _locator_associations;
  TokenTupleList _locator_allocations;
  TokenRefList _loop_stack;
  int32_t _loop_label_count = 0;
  TokenTupleList _calls_made;

  // --- Routine flags ---
  uint8_t _pipelined = 0;
  uint8_t _returns_table = 0;
  uint8_t _not_found_handler = 0;
  uint8_t _not_found_used = 0;
  uint8_t _rowcount_needed = 0;
  uint8_t _dynamic_sql_needed = 0;
  uint8_t _datefirst_used = 0;

  TokenTupleList _created_types;
  TokenTupleList _created_rules;
  int32_t _subselect_count = 0;
  Token* _statement_start = nullptr;  // model of the letter case of inserted keywords

  // --- Options this system leaves empty ---
  uint8_t _drop_schema = 0;
  std::string _number_type;
  std::string _default_schema;
  std::string _stats_object_name;
  std::map<std::string, std::string> _name_map;
  std::set<std::string> _funcs_to_procs;
  ConversionStats* _stats = nullptr;
  JavaOutput* _java = nullptr;
  CobolConverter* _cobol = nullptr;

 private:
  // Byte at offset i from the cursor, or 0 past the end of the text.
  unsigned char At(int32_t i) const {
    return i < _remaining ? static_cast<unsigned char>(_cursor[i]) : 0;
  }
  Token* NewScanned(uint8_t type, int32_t len);
  void Advance(int32_t len);
  void TakeToken(Token* t, uint8_t type, int32_t len);
  void TakeChar(Token* t);
  int32_t CountLineEnds(const char* p, int32_t len) const;
  int32_t ScanRestOfLine(int32_t from) const;
  // Editing helpers.
  Token* FromModel(Token* model, const char* text, uint64_t len);
  Token* RawFrom(Token* anchor, const char* text, uint64_t len);
  Token* CopyOf(Token* t);
  void LinkAfter(Token* anchor, Token* t);
  void LinkDirectlyAfter(Token* anchor, Token* t);
  void LinkBefore(Token* anchor, Token* t);
  void BreakCommentMarks(Token* first, Token* last);
  void ClearRoutineState();
};
