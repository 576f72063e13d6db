// SqlParser: the multi-dialect token-rewriting translator. One object serves a
// whole conversion run; Convert resets the per-routine state for each routine.
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sqlparser/routine_state.h"
#include "sqlparser/script_types.h"
#include "sqlparser/token.h"
#include "sqlparser/token_list.h"

// Dialect codes. The siblings are handled with the dialect they are named
// after wherever the two are tested together; the numbered ones have no
// closer name.
enum SqlDialect : int16_t {
  SQL_SQLSERVER = 1,
  SQL_ORACLE = 2,
  SQL_DB2 = 3,
  SQL_MYSQL = 4,
  SQL_POSTGRESQL = 5,
  SQL_SQLSERVER_SIBLING = 6,
  SQL_INFORMIX = 7,
  SQL_GREENPLUM = 8,
  SQL_DIALECT_9 = 9,
  SQL_TERADATA = 10,
  SQL_POSTGRESQL_SIBLING = 11,
  SQL_MYSQL_SIBLING = 12,
  SQL_DIALECT_13 = 13,
  SQL_DIALECT_14 = 14,
  SQL_DIALECT_15 = 15,
  SQL_DIALECT_16 = 16,
  SQL_MYSQL_SIBLING_2 = 17,
};

// Where a data type stands, passed to ParseDataType; only some converters
// look at it.
enum TypeContext : int {
  TYPE_CAST = 2,                  // CAST(x AS type), CONVERT(type, x)
  TYPE_CURSOR_PARAMETER = 3,      // parameter of a cursor declaration
  TYPE_FUNCTION_PARAMETER = 4,    // function parameter or RETURNS type
  TYPE_PROCEDURE_PARAMETER = 6,   // procedure parameter
  TYPE_DECLARATION = 8,           // column, variable, field or table-variable column
  TYPE_SECTION_VARIABLE = 10,     // variable of a declaration section
  TYPE_XML_CAST = 11,             // XMLSERIALIZE or XSLTRANSFORM target
  TYPE_ADDTYPE_BASE = 12,         // base type of sp_addtype
  TYPE_COLON_CAST = 14,           // type after the "::" operator
  TYPE_COLLECTION_ELEMENT = 15,   // element of a collection type, or SUBTYPE
  TYPE_LOCAL_FUNCTION_RETURN = 16,  // RETURN type of a function in a declaration section
};

// A routine parameter or return type.
inline bool IsParameterContext(TypeContext context) {
  return context == TYPE_FUNCTION_PARAMETER || context == TYPE_PROCEDURE_PARAMETER;
}

// Processing mode: normal, or the host-program pre-pass.
enum ParserMode : int16_t {
  MODE_NORMAL = 0,
  MODE_COBOL_HOST = 3,
};

// Output language; anything but SQL is never chosen in this system.
enum OutputLanguage : int16_t {
  LANGUAGE_SQL = 0,
  LANGUAGE_JAVA = 1,
  LANGUAGE_COBOL = 3,
  LANGUAGE_PLSQL_HOST = 4,  // COBOL mode for target Oracle
};

// Kinds of statement open around the one being read (the context stack).
enum ContextKind : int32_t {
  CONTEXT_NONE = 0,
  CONTEXT_SET = 1,
  CONTEXT_INSERT = 5,
  CONTEXT_QUERY = 7,
  CONTEXT_CREATE_TRIGGER = 9,
};

// Where a condition stands, passed through every nested condition reader.
enum ConditionKind : int {
  COND_IF = 1,
  COND_IF_EXPRESSION = 2,
  COND_CASE_WHEN = 3,
  COND_CHECK = 4,
  COND_JOIN_ON = 5,
  COND_WHERE = 6,
  COND_TRIGGER_WHEN = 7,
  COND_WHILE = 8,
  COND_UNTIL = 10,
  COND_HAVING = 11,
  COND_CREATE_RULE = 12,
  COND_BOOLEAN_ASSIGNMENT = 13,
  COND_CONNECT_BY = 14,
  COND_START_WITH = 15,
  COND_MERGE_ON = 16,
};

// The object the CREATE statement being read makes.
enum CreatedObject : int32_t {
  CREATED_NOTHING = 0,
  CREATED_TABLE = 4,
  CREATED_TEMPORARY_TABLE = 5,
  CREATED_INDEX = 6,
};

// The statement whose WHERE clause ParseWhereClause reads.
enum WhereOwner : int {
  WHERE_OF_OTHER = 0,
  WHERE_OF_UPDATE = 4,
  WHERE_OF_DELETE = 5,
};

// Where an expression stands in a chain of operators.
enum ExprMode : int {
  EXPR_NORMAL = 0,
  EXPR_CONCAT_RIGHT = 1,  // right-hand side of "||" or CONCAT
  EXPR_PLUS_RIGHT = 2,    // right-hand side of "+"
};

// The kind of body the block walker reads; it decides the words it stops at.
enum BlockKind : int {
  BLOCK_ROUTINE_BODY = 1,
  BLOCK_IF_BRANCH = 2,         // stops at ELSEIF, ELSIF, ELSE, ENDIF
  BLOCK_WHILE_BODY = 3,
  BLOCK_HANDLER_BODY = 4,
  BLOCK_CASE_BRANCH = 5,       // stops at WHEN, ELSE
  BLOCK_FOR_BODY = 6,
  BLOCK_LOOP_BODY = 7,
  BLOCK_REPEAT_BODY = 9,       // stops at UNTIL
  BLOCK_NESTED = 10,           // BEGIN ... END inside a body
  BLOCK_EXCEPTION_HANDLER = 11,  // stops at WHEN
  BLOCK_TRY = 12,              // stops at CATCH
  BLOCK_CATCH = 13,
  BLOCK_BEGIN_STATEMENT = 14,  // anonymous block after a bare BEGIN
};

// Where a query stands, passed to the query translator.
enum SelectKind : int {
  SELECT_STATEMENT = 0,          // a statement of its own
  SELECT_INSERT_SOURCE = 1,
  SELECT_CURSOR = 2,             // DECLARE CURSOR
  SELECT_OPEN_FOR = 3,
  SELECT_DERIVED_TABLE = 4,      // a query in FROM
  SELECT_SUBSELECT = 5,          // in an expression or in SET
  SELECT_AFTER_SET_OPERATOR = 6,  // after UNION, EXCEPT, INTERSECT
  SELECT_FOR_LOOP = 7,
  SELECT_IN = 8,                 // IN (query)
  SELECT_EXISTS = 9,             // EXISTS (query)
  SELECT_ASSIGNMENT_ITEM = 10,   // subquery of a select-list assignment
  SELECT_FOREACH = 11,
  SELECT_UPDATE_VALUE = 12,      // value of UPDATE ... SET
  SELECT_UPDATE_FROM = 13,       // derived table of UPDATE or DELETE ... FROM
  SELECT_JOINED = 14,            // joined subquery
  SELECT_CREATE_TABLE_AS = 15,
  SELECT_EXPORT = 16,
  SELECT_WITH_ITEM = 17,
  SELECT_VIEW = 18,
  SELECT_MERGE_SOURCE = 19,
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

// What an object name read by GetNextIdentToken names. Inside a package body
// the name of the routine being created takes the package's name before its own.
enum NameRole : int {
  NAME_REFERENCE = 0,      // any other object name
  NAME_NEW_PROCEDURE = 1,  // CREATE PROCEDURE name
  NAME_NEW_FUNCTION = 2,   // CREATE FUNCTION name
};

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

  // --- Output writer ---
  void BuildOutput(char** out_text, uint32_t* out_len);

  // --- Token readers ---
  // The next significant token: replayed when tokens were given back, else
  // scanned from the text.
  Token* GetNextToken() {
    CheckProgress();
    if (scan_.blank_watch.after != nullptr) ResumeAfterBlank();
    while (scan_.replay != nullptr) {
      ++scan_.reads;
      Token* t = scan_.replay;
      if (t->blank_after) {
        // The space after it stays as it is: the reader notes where it is.
        scan_.replay = nullptr;
        scan_.blank_watch.Watch(t);
      } else {
        scan_.replay = t->next;
      }
      if (!Token::IsBlank(t) && t->type != TOKEN_COMMENT) return t;
      if (scan_.blank_watch.after != nullptr) ResumeAfterBlank();
    }
    return ScanNextToken();
  }
  void ResumeAfterBlank();
  Token* BeforeWatchedBlank();
  Token* ScanNextToken();
  void PushBack(Token* t);
  Token* GetNextTokenIf(Token* t);
  Token* GetNextWordToken(std::string_view word);
  Token* GetNextWordTokenIf(Token* t, std::string_view word);
  Token* PeekNextWordToken(std::string_view word);
  Token* GetNextCharToken(char c);
  Token* GetNextCharTokenIf(Token* t, char c);
  Token* GetNextCharOrLast(char c);
  Token* GetNextCharSplit(char c);
  // Gives all but the first character of the newest scanned token back to
  // the scanner; false when that is not sound (a token replayed or changed).
  bool SplitFirstChar(Token* t);
  Token* GetNextNumberToken();
  Token* GetNextNumberTokenIf(Token* t);
  Token* GetNextStringToken();
  Token* GetNextIdentToken(IdentKind kind, NameRole role = NAME_REFERENCE);
  Token* GetLastToken();
  Token* GetTokenOrLast(Token* t);
  Token* GetPrevToken(Token* t);
  // The last token at or before `t` that stays and writes more than blanks
  // or a comment, or null. A search goes no further back than the last one
  // that started at or behind it, so the statement loop's searches take
  // constant time however many removed statements lie behind them.
  Token* LastOutputToken(Token* t);
  Token* GetRestOfLine();
  Token* ScanCharOf(std::string_view chars);
  Token* ScanCharOfIf(Token* t, std::string_view chars);
  bool IsValidAlias(Token* t);

  // --- Scanners (each appends what it scans to the token list) ---
  // Both return at once, inline, when the next byte can start nothing of theirs.
  inline bool ScanSpaces();
  inline bool ScanComment();
  bool ScanBlankRun();
  inline void AddBlank(char c, int32_t run);
  bool ScanComments();
  bool ScanWord(Token* t);
  bool ScanDelimiter(Token* t);
  bool GetQuotedIdentifier(Token* t, bool flag);
  // T-SQL names may have blanks, line breaks and comments around their dots.
  int32_t NameDotAfterGap(const char* p, int32_t at, int32_t end) const;
  int32_t NamePartAfterGap(const char* p, int32_t at, int32_t end) const;
  void CompactNameGaps(Token* t);
  bool ScanString(Token* t);

  // --- Token-list editing ---
  Token* Append(Token* anchor, std::string_view text, Token* model = nullptr);
  Token* AppendText(Token* anchor, const TextBuffer* text, Token* model = nullptr);
  Token* AppendSpaced(Token* anchor, std::string_view text, Token* model = nullptr);
  Token* InsertAfter(Token* anchor, std::string_view text, Token* model = nullptr);
  Token* InsertRawAfter(Token* anchor, std::string_view text);
  Token* AppendRaw(Token* anchor, std::string_view text);
  Token* AppendRawText(Token* anchor, const TextBuffer* text);
  Token* AppendInt(Token* anchor, int number);
  Token* AppendCopy(Token* anchor, Token* t);
  Token* AppendCopies(Token* anchor, Token* first, Token* last, bool include_removed);
  Token* AppendSpaceAndCopies(Token* anchor, Token* first, Token* last, bool include_removed);
  void ChangeSpaced(Token* t, std::string_view text, Token* pattern);
  Token* Prepend(Token* anchor, std::string_view text, Token* model = nullptr);
  Token* PrependRaw(Token* anchor, std::string_view text);
  Token* PrependRawText(Token* anchor, const TextBuffer* text);
  Token* PrependCopy(Token* anchor, Token* t);
  Token* PrependCopies(Token* anchor, Token* first, Token* last, bool include_removed);
  Token* CommentOut(Token* first, Token* last);
  Token* CommentOutWithNote(std::string_view note, Token* first, Token* last);
  void CommentOutTight(Token* first, Token* last);
  // Comments out first..last and raises "not converted: <what>" after it, so
  // that the routine loads and fails only where the statement runs; the
  // statement's ";" is the caller's. Returns the RAISE.
  Token* CommentOutNotConverted(Token* first, Token* last, std::string_view what);
  // " RAISE EXCEPTION 'not converted: <what>'", the text quoted.
  static std::string NotConvertedRaise(std::string_view what);
  static Token* FirstNotNull(Token* a, Token* b = nullptr, Token* c = nullptr, Token* d = nullptr);

  // --- Routine bookkeeping: scopes, object notes, saved blocks, context stack ---
  void PushScope();
  void PopScope();
  Token* FindVariable(Token* name);
  // Declares a variable (a parameter) of the routine: its list and its index.
  void AddVariable(Token* name);
  void AddParameter(Token* name);
  Token* FindParameter(Token* name);
  Token* FindVariableOrParameter(Token* name);
  // Declared cursors and table variables, indexed by name as the variables are.
  void AddDeclaredCursor(Token* name);
  Token* FindDeclaredCursor(Token* name);
  void AddTableVariable(Token* name);
  void AddObjectNote(ObjectNoteKind kind, Token* object, Token* position);
  void AddColumnNote(ObjectNoteKind kind, Token* object, Token* detail, Token* position);
  ObjectNote* FindObjectNote(ObjectNoteKind kind, Token* object);
  ObjectNote* FindColumnNote(ObjectNoteKind kind, Token* dotted_name);
  void SaveBlock(SavedBlockKind kind, SavedBlockCondition condition, Token* anchor, Token* first, Token* last);
  void DeleteSavedBlocks(SavedBlockKind kind);
  bool AppendCursorQuery(Token* cursor);
  bool AppendCursorVariableQuery(Token* variable);
  void PushContext(ContextKind kind);
  bool IsInContext(ContextKind kind1, ContextKind kind2 = CONTEXT_NONE) const;
  void PopContext(ContextKind kind);

  // --- List look-ups ---
  static TokenTuple* FindTuple(TokenTupleList& list, Token* first, Token* second);
  static Token* FindTokenRef(TokenRefList& list, Token* t);

  // --- Name operations and identifier conversion ---
  int32_t GetIdentPartsCount(Token* t);
  void GetNextIdentPart(Token* t, TextBuffer& part, int32_t* pos);
  // The part GetNextIdentPart would append, as a view of the source.
  static std::string_view NextIdentText(const Token* t, int32_t* pos);
  void SplitIdentParts(Token* t, TextBuffer& leading, TextBuffer& last, int32_t count);
  void ConvertSchemaName(Token* t, TextBuffer& out, int32_t* pos);
  void ConvertObjectName(Token* t, TextBuffer& out, int32_t* pos);
  bool IsSameName(Token* a, Token* b);
  void StripSchema(Token* t);
  static void AppendInsideQuotes(TextBuffer& out, std::string_view text);
  static Token* CloneWithSuffix(Token* t, std::string_view suffix);
  void MakeCursorName(TextBuffer& out);
  // The name of the procedure's result-set cursor `number` (from 1), as
  // MakeCursorName gives it.
  static std::string ResultSetCursorName(int number);
  void AddPackagePrefix(TextBuffer& out);
  const char* GetColumnType(Token* table, Token* column);
  bool MapName(Token* t);
  bool IsFuncToProc(Token* t);
  bool IsAggregateFunction(Token* t);
  bool IsListFunction(Token* t);
  void ConvertObjectIdentifier(Token* t, NameRole role);
  void ConvertParameterIdentifier(Token* t);
  void ConvertVariableIdentifier(Token* t);
  static void CopyIdentifierChange(Token* t, Token* declaration);
  static bool ToSqlServerVariable(Token* t);
  // A bracketed name part as PostgreSQL must read it: bare when it can, else
  // double-quoted; other parts come back unchanged.
  static std::string PostgresNamePart(std::string_view part);
  // A temporary table's name (#t, ##t, tempdb..#t, tempdb.dbo.#t, with a
  // column after it) as PostgreSQL reads it: the table double-quoted in lower
  // case; "" for other names.
  static std::string TempTableName(std::string_view name);
  // "DROP TABLE IF EXISTS name;" on a line of its own before `at`.
  void PrependTempTableDrop(Token* at, std::string_view name, Token* model);
  // A temporary table the routine creates (its output name), dropped at
  // each of the routine's ends.
  void NoteCreatedTempTable(const std::string& name);
  // The temporary tables that a result-set query from `first` to `last` reads.
  void NoteResultSetTempTables(Token* first, Token* last);
  std::string OpenOutputRowsCursor(Token* statement);
  void EndWhileResultSets();
  bool IsReadByResultSet(std::string_view name) const;
  // The DROP of each temporary table the routine created, before each RETURN
  // and before `end` (the body's END, or null: after the body's last token).
  void AddTempTableDrops(Token* end);
  static bool IsPostgresReserved(std::string_view word);

  // --- Expressions: operands, operators, conditions, cursor status ---
  Token* ParseExpression();
  // An expression's operand alone, without the operators after it: none (the
  // token starts no expression), read, or read with nothing allowed after it.
  enum OperandRead { OPERAND_NONE, OPERAND_READ, OPERAND_ALONE };
  OperandRead ParseOperand(Token* first, Token** operand, Token** negation);
  OperandRead ParseOperandAfterPrefixes(Token* first, Token** operand, Token** negation, Token** prefix);
  void FinishBitwiseNot(Token* tilde, Token* inner_negation);
  // Closes the NOT ... of an operand once its operators are read.
  void FinishNegation(Token* negation);
  bool ParseIfExpression(Token* t);
  bool ParseOverClause(Token* name);
  bool IsOutputMarker(Token* output);
  // BIT becomes BOOLEAN: where a BIT variable or parameter meets the literal
  // 0 or 1 (or '0', '1', 'false', 'true') the literal becomes FALSE or TRUE.
  bool IsBitVariable(Token* t);
  // A BIT operand: a variable, or a column or function the script defines.
  bool IsBitOperand(Token* t);
  // The script's knowledge of an operand's type: a column of the
  // statement's tables or a function of the script.
  ScriptTypes::Kind ScriptKind(Token* t);
  const ScriptTypes& script_types() const { return script_types_; }
  // The routine that temporary tables and table variables belong to.
  std::string_view RoutineKey() const;
  // Records the column of a table definition (CREATE TABLE, DECLARE @t TABLE,
  // CREATE TYPE ... AS TABLE).
  void LearnColumn(Token* table, Token* column, Token* type);
  // Whether the column of `table` (of the statement's tables when null) is a
  // BIT column the script defines, with BIT becoming BOOLEAN.
  bool IsBitColumnOf(Token* column, Token* table);
  // LIKE with a literal pattern that holds a character class: SIMILAR TO.
  void ConvertLikeClass(Token* like, Token* pattern, Token* escape);
  // A BIT value in arithmetic is cast to an integer, first..last its tokens.
  void CastBitToInteger(Token* first, Token* last);
  bool ConvertBitLiteral(Token* value);
  bool ConvertBitValue(Token* variable, Token* value);
  bool ConvertToBit(Token* variable, Token* first, Token* last);
  // N'...' becomes '...' for PostgreSQL.
  bool DropNationalPrefix(Token* literal);
  // A binary literal 0x..: a number where the operand is numeric (bitwise
  // and arithmetic operators, integer variables and columns), else bytea.
  bool ConvertHexLiteral(Token* t);
  // A number compared with a binary literal before it: the literal is a number.
  void ConvertHexBeforeNumber(Token* number);
  // The operators after left, read in a loop over a stack of pending steps,
  // so that a chain of any length fits the machine stack. Each reader reads
  // its operator and starts its right operand; what it does once the right
  // operand is read waits on the stack above the operand's own operators.
  bool ParseOperators(Token* left, ExprMode mode);
  struct OperatorStep {
    enum Kind : uint8_t {
      READ_OPERATORS,         // the operators after left
      READ_CONCAT_KEYWORD,    // a CONCAT after left, after its "||"
      REWRITE_PIPES,          // one "||" (op, op2); right null when it has none
      REWRITE_CONCAT_KEYWORD, // one CONCAT (op)
      REWRITE_PLUS,           // one "+" of a chain, its right operand's NOT first
      REWRITE_MINUS,
      REWRITE_MOD,
      FINISH_NEGATION,        // the NOT of an operand (op)
    } kind;
    ExprMode mode = EXPR_NORMAL;
    Token* left = nullptr;
    Token* left_end = nullptr;
    Token* op = nullptr;
    Token* op2 = nullptr;
    Token* right = nullptr;
    Token* negation = nullptr;
  };
  using OperatorSteps = std::vector<OperatorStep>;
  void RunOperatorSteps(OperatorSteps& steps);
  bool StartRightOperand(OperatorSteps& steps, Token* r, ExprMode mode);
  bool StartOperators(OperatorSteps& steps, Token* left, ExprMode mode);
  // The operator readers tried after "+".
  bool StartOperatorsAfterPlus(OperatorSteps& steps, Token* left, ExprMode mode);
  bool SkipCollateClause();
  bool StartConcatOperator(OperatorSteps& steps, Token* left, ExprMode mode);
  bool StartConcatKeyword(OperatorSteps& steps, Token* left, ExprMode mode);
  bool StartPlusOperator(OperatorSteps& steps, Token* left, ExprMode mode);
  bool StartMinusOperator(OperatorSteps& steps, Token* left);
  bool StartMultiplyDivide(OperatorSteps& steps);
  bool StartBitwiseOperator(OperatorSteps& steps);
  bool StartCursorAttribute(OperatorSteps& steps, Token* left);
  bool StartModKeyword(OperatorSteps& steps, Token* left);
  void WrapNullable(Token* first, Token* last, const char* open);
  void RewritePipes(const OperatorStep& step);
  // Rewrites one "+" of a chain once its right operand is read.
  void RewritePlus(Token* left, Token* left_end, Token* op, Token* r, Token* right_end, ExprMode mode);
  void RewriteMinus(const OperatorStep& step);
  void RewriteMod(const OperatorStep& step);
  bool ParseDateArithmeticChain(Token* left);
  bool ParseBracketSubstring(Token* left);
  bool ParseCastOperator(Token* left);
  bool ParseIntervalUnits(Token* left);
  bool ParseBooleanExpression(ConditionKind kind, Token* anchor, int* counter, int* row_limit, Token* list_open,
                              uint8_t* end_flag);
  bool ParseLogicalChain(ConditionKind kind, Token* anchor, int* counter, int* row_limit);
  bool ParsePredicate(Token* r, ConditionKind kind, Token* first, Token* negation, int* row_limit, bool parenthesised,
                      uint8_t inner_end, int* count);
  void ParseConditionOperand(Token* t, ConditionKind kind);
  void ParseParenthesisedCondition(ConditionKind kind, Token* anchor, int* count, int* row_limit);
  bool ParseFetchStatusTest();
  bool ParseSqlstateNotFoundTest();
  bool ParseInputSubselect(Token* open, Token* select);
  // Placeholders until their own areas land; the other dialects' forms among
  // them are defined in dialects/.
  bool ParseOrderByClause(Token** order);
  void ParseGroupByWith(Token* by, Token* first);
  bool ParseOraclePackageCall(Token* t);
  void ConvertToDateadd(Token* op, Token* left_first, Token* left_last, Token* right_first, Token* right_last);
  bool ConvertMatches(Token* before, Token* first, Token* negation, Token* matches);
  bool ParseOuterJoinOperator(Token* operand);
  bool ConvertTeradataComparison(Token* t);
  bool ParseRowValueComparison(Token* open);
  bool ParseRownumCondition(Token* left, Token* op, Token* right, int* row_limit);
  // Row limits of a rownum condition beyond a count of rows (see RownumLimit).
  static constexpr int kRowLimitNoRows = 0x7fffffff;
  static constexpr int kRowLimitExpression = 0x7ffffffe;
  // Writes the LIMIT of a row limit after `at`; the new last token.
  Token* AppendRowLimit(Token* at, int row_limit, Token* model);
  // Oracle forms in expressions: DBMS_OUTPUT calls.
  bool ParseDbmsOutputCall(Token* name, Token* open, StatsRecord* record);

  // --- Data types ---
  // Anchored types (name%TYPE, name%ROWTYPE, LIKE column) and declared types.
  bool ParseAnchoredType(Token* name, Token* type);
  bool ParseUserDefinedType(Token* type, TypeContext context);
  int SuggestDataType(Token* name, TextBuffer* out);
  // Type converters in the dispatcher's trial order; each answers false,
  // reading nothing, unless the token is one of its names.
#define TYPE_CONVERTER(name, letters) bool Parse##name##Type(Token* t, TypeContext context);
#include "sqlparser/datatypes/type_converters.def"
#undef TYPE_CONVERTER
  // CHAR and CHARACTER share one reading; `character` selects the latter's rules.
  bool ConvertCharFamily(Token* t, TypeContext context, bool character);

  // --- Routine frames: CREATE dispatcher, headers, parameters, bodies, added declarations ---
  // CREATE dispatcher's object translators that later work supplies; each answers false.
  bool ParseCreateAuxiliaryTable(Token* create, Token* kind);
  bool ParseCreateDatabase(Token* create, Token* kind);
  bool ParseCreateIndex(Token* create, Token* unique, Token* index);
  bool ParseCreatePackage(Token* create);
  bool ParseCreatePackageBody(Token* create, Token* or_token, Token* replace, Token* package, Token* body);
  bool ParseCreateRule(Token* create, Token* kind);
  bool ParseCreateSchema(Token* create, Token* kind);
  bool ParseCreateSequence(Token* create, Token* kind);
  bool ParseCreateStogroup(Token* create, Token* kind);
  bool ParseCreateTable(Token* create, Token* table);
  bool ParseCreateTablespace(Token* create, Token* kind);
  bool ParseCreateTrigger(Token* create, Token* or_token, Token* trigger);
  bool ParseCreateType(Token* create, Token* kind);
  bool ParseCreateView(Token* create, Token* materialized, Token* view);
  // Procedure and function frames.
  bool ParseProcedureParameters(Token* name, int* count, Token** last);
  bool ParseProcedureOptions();
  bool ParseProcedureBody(Token* create, Token* procedure, Token* name, Token* as, int* result_set_count);
  void AddResultSetParameters(int count);
  // Records the procedure whose parameters (or whole body, when `done`) have
  // been read, and writes its added parameters when done.
  void RecordScriptProcedure(Token* name, bool done);
  bool ParseRoutineEndName(Token* name, Token* end);
  void CommentOutAfterRoutineEnd(Token* name);
  bool CommentOutDdlTrigger(Token* first, Token* name);
  void FinishProcedure();
  bool ParseFunctionParameters(Token* name);
  bool ParseFunctionOptions();
  bool ParseFunctionReturns(Token* function);
  bool ParseFunctionBody(Token* create, Token* function, Token* name, Token* as);
  // The closing "$$ LANGUAGE plpgsql;" after `last`, with the quote tag chosen
  // from the body text; `create` is the letter-case model.
  void AddDollarQuoteEnd(Token* create, Token* last);
  // Declarations the converted statements asked for.
  Token* GetDeclarationsEnd();
  // The first statement that is no declaration ends the routine's declarations.
  void EndDeclarations(Token* statement);
  // PostgreSQL: copies of a declaration moved to the declaration section.
  Token* MoveToDeclarationSection(Token* first, Token* last, Token* model);
  bool DeclarationsMove(Token* first_name);
  void AddBodyDeclarations();
  void AddReturnNext(Token* anchor);
  void AddFieldVariableDeclarations(Token* model);
  bool LineEndsAfter(Token* t);
  void AddTempVariableDeclarations(Token* model);
  // Body opening and the other dialects' routine additions.
  void AddBodyBegin(Token* create, Token* as, Token* begin, Token* header_end);
  void AddExceptionSection(Token* end);
  void AddRefCursorParameters(Token* create, Token* name, Token* last_parameter);
  void AddCursorParameterLengths();
  void ConvertParameterDefault(Token* equals);
  void AddTruncateStatements();
  void RemoveTypeLength(Token* type_name);
  // Other dialects' routine services (dialects/); for this conversion they do
  // nothing.
  bool ParseAlterCompile();
  // Oracle declaration sections (dialects/oracle_declarations.cpp).
  bool ParseDeclarationSection(Token* start);
  void OpenDeclarationSection(Token* start);
  bool ParseSectionVariable(Token* start, Token* name, Token** end);
  void ConvertSectionInitializer(Token* colon, Token* equals, Token* model);
  bool ParseOracleCursor(Token* cursor_keyword, TokenTupleList* moves);
  void RenameCursorParameterReferences(const std::vector<Token*>& parameters, Token* first, Token* last);
  bool ParseTypeDeclaration(Token* type_keyword);
  void SkipNotNull();
  bool SkipToListSeparator();
  bool ParseSubtype(Token* subtype);
  bool ParsePragma(Token* pragma_keyword);
  bool ParseExceptionDeclaration(Token* name);
  bool ParsePackagePrototype(Token* t);
  void DeclareCursorParameters();
  void MoveCursorsAfterVariables(TokenTupleList& moves, Token* last_variable_end);
  bool ParseCreateOptions(Token* first);
  bool ParsePlpgsqlBodyEnd();
  void ConvertInformixReturning(Token* create, Token* keyword);
  void ParseOracleParameterDefault(Token* equals);
  bool ParseReturningList(Token* returning);
  void AddNotFoundHandler();
  void AddNotFoundResets();
  // MySQL forms (dialects/mysql.cpp).
  bool ConvertNewReference(Token* name, int kind);
  void MoveCursorDeclarations();

  // --- Tables: column definitions and constraints ---
  // The column loop of CREATE TABLE and of declared tables; the parentheses
  // are the caller's. Every out slot may be null.
  bool ParseColumnDefinitions(Token* anchor, Token* table, TokenRefList* primary_key, Token** serial, Token** seed,
                              Token** increment, uint8_t* identity_kind, TokenTupleList* indexes,
                              Token** last_column);
  // What follows a column's data type, up to "," ";" or ")" (given back).
  bool ParseColumnConstraints(Token* anchor, Token* table, Token* column, Token* type_start, Token* type_end,
                              Token** identity, Token** seed, Token** increment, uint8_t* by_default);
  // A column's type as the table defined it, for the computed columns after it.
  struct TableColumnType {
    Token* column;
    Token* first;  // the type's tokens, converted
    Token* last;
  };
  // A computed column `c AS (expr) [PERSISTED]`, after its AS: a generated
  // column of the expression's type when it is known and the expression is
  // immutable; a plain column when only the type is known; otherwise
  // commented out (true). Each case but the first is logged. `in_list`: the
  // column stands in a list of columns, up to whose "," or ")" it runs.
  bool ParseComputedColumn(Token* table, Token* column, Token* as, const std::vector<TableColumnType>& columns,
                           bool in_list);
  // The columns of CREATE TYPE t AS TABLE (...) as a composite type's: names
  // and types; constraints, defaults, identities and keys go into comments.
  void ParseCompositeTypeColumns(Token* type_name);
  // A table-valued parameter (@p t READONLY): its type becomes an array.
  void NoteTableParameter(Token* param, Token* type_end);
  // A table-valued parameter named in FROM or JOIN: unnest(p) AS p.
  bool ConvertTableParameterReference(Token* t);
  // A run of out-of-line constraints; true when one was read.
  bool ParseTableConstraints(Token* anchor, Token* table, TokenRefList* primary_key, TokenTupleList* indexes);
  // (constraints: further declarations)
  std::string ReadSignedNumber(Token** number);
  void ConvertBitDefault(Token* type_start, Token* value, Token* last);
  bool ParseKeyConstraint(Token* anchor, Token* table, Token* keyword, TokenRefList* primary_key, bool inline_key,
                          TokenTupleList* indexes);
  bool ParseForeignKey(Token* foreign);
  bool ParseReferences(Token* references);
  void SeparateColumnKey(Token* first);
  bool ParseCheckConstraint(Token* check);
  bool ParseDefaultClause(Token* type_start, Token* type_end, Token* keyword, int position);
  bool ParseConstraintState();
  bool ParseIndexClause();
  bool ParseUnsignedKeyword();
  bool ParseParameterNullability();
  void RemoveGoCount(Token* go);
  bool ConvertDateDefault(Token* type, Token* value, Token* model);
  bool ParseGeneratedIdentity(Token* anchor, Token* table, Token* column, Token* generated, Token** identity,
                              Token** seed, Token** increment, uint8_t* by_default);
  bool ParseCompressClause(Token* compress);
  // The sequence of an identity column before `anchor`, its nextval default
  // in place of `keyword`; `start` and `step` are "" when not given.
  void AddIdentitySequence(Token* anchor, Token* table, Token* keyword, const std::string& start,
                           const std::string& step);
  void AddGeneratedSequence(Token* anchor, Token* table, Token* generated, const std::string& start,
                            const std::string& step);
  // GENERATED BY DEFAULT AS IDENTITY [(options)] in place of `keyword`.
  void AddIdentityColumn(Token* keyword, const std::string& start, const std::string& step);
  static bool IsIntegerType(const Token* first, const Token* last);

  // --- Table and index storage clauses ---
  bool ParseTableOptions(Token* table, Token** auto_increment, Token** comment, Token* last_column, Token* last_body);
  bool ParseIndexStorage();
  bool ParseTempTableOptions(Token* table, Token** first, Token** last, int* definition_only);
  // (storage: further declarations)
  bool ParseOraclePhysicalAttributes();
  bool ParseDb2TableOptions();
  bool ParseInformixStorage();
  bool ParseMySqlTableOptions(Token* table, Token** auto_increment, Token** comment);
  void AddDistributedBy(Token* create, Token* close, TokenRefList* keys, ObjectNote* note);
  // CREATE TABLE's services for the other dialects.
  bool ParseTeradataTableOptions();
  bool ParseForColumn();
  void AddIdentitySequenceTrigger(Token* create, Token* table, Token* column, Token* end, Token* seed,
                                  Token* increment, uint8_t kind);
  void MoveInlineIndexes(TokenTupleList* indexes, Token* end);
  // Other dialects' storage readers (dialects/); they answer false here.
  bool ParseDb2IndexOptions();
  bool ParseDb2RangePartition(Token* partition, Token* by);
  bool ParseFragmentBy(Token* fragment);
  bool ParseTeradataPrimaryIndex(Token* unique, Token* primary, Token* last_column, Token* last_body);
  // Teradata, Informix and dialect 16 helpers (dialects/teradata.cpp, informix.cpp, dialect16.cpp).
  void CommentOutToStatementEnd(Token* first);
  void ConvertReturnToOutParams(const std::vector<std::pair<Token*, Token*>>& values);
  bool ParseUpdateStatistics(Token* update);
  void ReturningProcedureToFunction(Token* keyword);
  Token* ReturningItemLast(size_t i);
  void ConvertReturningToPipelined(Token* create, Token* keyword);
  void ConvertReturningToTable(Token* keyword);
  void AddPendingFetch(Token* anchor, Token* cursor, Token* model);
  void CompletePendingFetches();
  bool ParseStorageClause(Token* storage);
  bool ParseLobStorage(Token* lob);
  bool ParsePartitioning(Token* first);
  // Oracle partitioning clauses and their partition lists (dialects/oracle_ddl.cpp).
  bool ParsePartitionBy(Token* keyword);
  bool ParsePartitionList(Token* partition_owner, Token* subpartition_owner);

  // --- Other CREATE statements and system procedures ---
  // (objects: further declarations)
  // Calls of system procedures; `exec` and `name` may be null (the name is
  // then read, and given back when it names none).
  bool ParseSystemProcedure(Token* exec, Token* name);
  bool ParseRaiseApplicationError(Token* name);
  bool ParseAddExtendedProperty(Token* exec, Token* name);
  bool ParseAddType(Token* exec, Token* name);
  bool ParseBindRule(Token* exec, Token* name);
  bool IsOtherSystemProcedure(Token* name);
  Token* GetNextQuote();
  // Other dialects' database and tablespace clauses (dialects/).
  bool ParseCreateDatabaseLink(Token* create, Token* database);
  bool ParseDb2DatabaseOptions(Token* create);
  bool ParseMySqlDatabaseOptions(Token* create, Token* database, Token* name);
  bool ParseDb2TablespaceOptions(Token* create, Token* tablespace);
  // DB2 and PostgreSQL-source readers (dialects/db2.cpp, dialects/postgresql.cpp).
  struct ExportOptions {
    Token* delimiter = nullptr;  // COLDEL's column delimiter
  };
  bool ParseStogroupOptions(Token* tablespace, Token* using_word, Token* stogroup, int kind);
  Token* ParseDb2SizeUnit();
  bool ParseExportModifiers(ExportOptions* options);
  void ConvertRaiseFormat(Token* format, const TokenRefList& arguments);
  static bool IsDollarQuoteWord(const Token* t);  // $$ or $tag$ as one token

  // --- ALTER and DROP ---
  // (alter: further declarations)
  bool ParseAlterTable(Token* alter, Token* table);
  bool ParseAlterIndex(Token* alter, Token* index);
  bool ParseAlterSequence(Token* alter, Token* sequence);
  // ADD SUPPLEMENTAL LOG GROUP of other dialects, from the ADD token.
  bool ParseSupplementalLog(Token* action);
  // A temporary procedure's name (#p, ##p) as PostgreSQL finds it:
  // pg_temp."#p" in lower case; "" for other names.
  static std::string TempProcedureName(std::string_view name);
  // Whether `name` is a table of the global-temporary-tables list.
  bool IsGlobalTempTable(Token* name);

  // --- Table variables, table functions, temporary procedures ---
  // (table variables: further declarations)
  // The name "@t" of a declared table variable; "" for other names.
  std::string TableVariableName(Token* t);
  bool ConvertTableVariableReference(Token* t);
  // RETURNS @r TABLE (...) of a multi-statement table function.
  bool ParseReturnsTableVariable(Token* returns, Token* name);
  // The table variables' temporary tables behind the body's BEGIN.
  void AddTableVariableCreates();

  // --- DECLARE, SET and SQL Server statement forms ---
  bool ParseDeclareCondition(Token* declare, Token* name, Token* keyword);
  bool ParseDeclareTable(Token* declare, Token* name, Token* keyword);
  bool ParseDeclareGlobalTemporaryTable(Token* declare, Token* first);
  bool ParseDeclareLocalTemporaryTable(Token* declare, Token* first);
  bool ParseSqlServerSetOption(Token* set);
  bool ParseSetRowCount(Token* set, Token* option);
  bool ParseSetIdentityInsertOff(Token* set, Token* option);
  bool ParseSqlServerIsolationLevel(Token* set, bool* kept = nullptr);
  bool ParseSqlServerUpdateFrom(Token* update);
  bool ParseSqlServerIndexOptions(Token* with);
  bool ParseOnFilegroup();
  void ParseSqlServerExecProcedure(Token* execute, Token* name);
  bool GetDateFormatMask(Token* literal, TextBuffer& mask);
  // Reads a query the query translator declined, up to an unbalanced ")" or a
  // ";"; variables in it take their declared names. Returns the last token read.
  Token* ReadQueryFallback(Token* select, bool parenthesised);
  // Translators of other statements that later work supplies; each answers false.
  bool ParseDeclareHandler(Token* declare, Token* name);
  bool ParseDeclareCursor(Token* declare, Token* name, Token* cursor);
  // Other dialects' forms (dialects/); for this conversion they answer false or
  // do nothing.
  bool ParseSqlPlusSet(Token* set);
  bool ParseDb2SetCurrent(Token* set);
  bool ParseInformixSetStatement(Token* set);
  bool ParseMySqlSetStatement(Token* set);
  bool ConvertDbinfoSerial(Token* let);
  void QualifyNewColumn(Token* name);
  bool ParseResultSetLocator(Token* declare, Token* name, Token* keyword);

  // --- Queries: SELECT, select list, INTO, FROM, joins, WHERE ---
  // The query translator; `select_kind` tells where the query stands (0 a
  // statement of its own). Every out argument may be null.
  bool ParseSelectStatement(Token* start, RoutineKind routine_kind, SelectKind select_kind, int* result_set_count,
                            Token** select_list_end, TokenRefList* first_items, TokenRefList* items,
                            TokenRefList* into_targets, int* alias_counter, Token** from_end, Token** where_end);
  Token* GetSelectStart();
  bool ParseSubquery(Token* open, SelectKind select_kind);
  bool ParseSetOperator(RoutineKind routine_kind, SelectKind select_kind);
  // `limit_last` receives the last count token when TOP gave way to a LIMIT.
  bool ParseSelectQuantifier(Token** count, bool* percent, Token** limit_last = nullptr);
  bool ParseSelectOptions(Token* start, Token* from_end, Token* where, Token* order, Token** limit_token,
                          int* row_limit);
  bool ParseFetchFirstClause(Token* fetch, Token** count, int* limit);
  bool ParseSelectList(Token* start, SelectKind select_kind, bool* has_into, bool* statement_rewritten,
                       bool* has_aggregate, bool* has_list, TokenRefList* first_items, TokenRefList* items,
                       TokenRefList* into_targets, Token** count, bool* percent, Token** limit_last = nullptr);
  bool ParseSelectFromClause(Token* start, bool no_from_keyword, Token** from, Token** from_end, int* alias_counter,
                             bool no_default_from, TokenTupleList* tables);
  bool ParseJoinClause(Token* table, Token* next, bool derived, TokenTupleList* tables);
  bool ParseWhereClause(WhereOwner kind, Token** where, Token** end, int* row_limit);
  // Reads the table hints after a table or its alias (WITH (...), or (hint)
  // when `bare`); they go unless the target is SQL Server. True when one was
  // read.
  bool ParseTableHints(bool bare = true);
  void AddSqlServerTableAlias(Token* after, int* counter);
  // "dbo." before a one-part function name; target SQL Server (dialects/sqlserver_target.cpp).
  void AddDboPrefix(Token* name);
  // FOR SYSTEM_TIME ... after a table: read, and noted as a clause the
  // statement cannot keep. True when one was read.
  bool ParseSystemTimeClause();
  // OPTION (hints) at a statement's end, from `option`: commented out. False,
  // nothing read, when no "(" follows.
  bool ParseQueryHintOption(Token* option);
  // The common table `name`, whose query runs from `open` to `close`: when
  // the query reads the name, RECURSIVE follows `with` (once).
  void MarkRecursiveCommonTable(Token* with, Token* name, Token* open, Token* close);
  // The statement from `first` to `last` stays as a comment and raises at
  // run time, naming the clause that has no PostgreSQL form.
  void CommentOutUnconvertedStatement(Token* first, Token* last, std::string_view clause);
  // Other dialects' query services (dialects/); for this conversion they do
  // nothing.
  bool ParseSelectIntoTemp(Token* start);
  void ConvertCallToExecute(Token* start, TokenRefList* items);
  bool ConvertValuesNextval(Token* values);
  // Row limits and QUALIFY for other targets (queries/select.cpp), RETURN ... WITH RESUME (statements/flow.cpp).
  struct OracleLimitQuery {
    Token* start = nullptr;        // SELECT (WITH), or the "(" the query is wrapped from
    Token* last = nullptr;         // the query's last token, inside its ")"
    Token* count = nullptr;        // TOP / FIRST count, LIMIT or FETCH FIRST count
    bool percent = false;
    int row_limit = 0;
    Token* from = nullptr;
    Token* from_last = nullptr;
    Token* where = nullptr;
    Token* where_last = nullptr;
    Token* order = nullptr;
    bool wrap = false;             // the rows are counted after ORDER BY, GROUP BY or DISTINCT
  };
  void AddOracleRowLimit(const OracleLimitQuery& q);
  bool ParseQualifyClause(Token* start, Token* list_end);
  void ConvertResumeReturn(Token* ret, Token* value_first, Token* value_last);

  // --- Control flow and BEGIN, CASE, CALL, CLOSE, COMMIT and other statements ---
  // IF of SQL Server sources (BEGIN ... END or single-statement parts) and
  // IF ... THEN ... END IF of the others; both called by ParseIfStatement.
  bool ParseSqlServerIf(Token* first, RoutineKind routine_kind);
  // IF OBJECT_ID('tempdb..#t') IS NOT NULL DROP TABLE #t, from the token after IF.
  bool ParseIfDropTempTable(Token* first);
  bool ParseIfThenEndIf(Token* first, RoutineKind routine_kind);
  bool ParseWhileEnd();
  bool ParseWhileFetchLoop(Token* while_token, Token* fetch, RoutineKind routine_kind);
  bool ParseColumnComments(Token* comment, Token* on, Token* table);

  // --- EXECUTE, DELETE, INSERT, UPDATE, MERGE, TRUNCATE, LOCK, PRINT and messages ---
  // A T-SQL procedure call for PostgreSQL, from the token after EXEC: CALL
  // name(arguments) with named arguments as name => value; false, nothing
  // read, when `first` starts no call.
  bool ParseSqlServerCall(Token* execute, Token* first);
  std::string AddScriptCallArguments(Token* execute, Token* status, Token* name, std::vector<CallArgument>& arguments,
                                     Token* anchor, bool first_added);
  bool ParseRemoteExecute(Token* execute);
  // EXEC sp_executesql sql [, declarations [, arguments]]: EXECUTE sql USING
  // the input arguments, numbered $1, $2 in the text, INTO the OUTPUT ones.
  // `insert_head`, when not empty, is the INSERT the rows go to.
  void ParseExecuteSql(Token* execute, Token* status, Token* name, const std::string& insert_head);
  // EXEC @procedure arguments: a dynamic CALL of the named procedure.
  void ParseExecProcedureVariable(Token* execute, Token* variable);
  // INSERT [INTO] t [(columns)] EXEC ..., from EXEC; `head_last` ends the
  // INSERT's head.
  bool ParseInsertExec(Token* insert, Token* head_last, Token* exec, Token* table, const std::vector<Token*>& columns);
  // A statement PostgreSQL cannot run, from `first` to `last`: commented,
  // with a RAISE EXCEPTION naming `what` where it stood.
  void CommentOutWithRaise(Token* first, Token* last, const std::string& what);
  bool ParseOnExceptionStatement(Token* on, Token* exception);
  // Dialect 16's EXECUTE PROCEDURE form (dialects/dialect16.cpp).
  bool ParseExecuteProcedureCall();

  // --- Cursors, handlers, transactions and other statements ---
  // DEALLOCATE [GLOBAL] cursor standing as a statement of its own.
  bool ParseDeallocateStatement(Token* first);
  // Services of the cursor and handler translators.
  bool HoistCursorDeclaration(Token* declare, Token* end);
  // Handler emulation after statements, target Oracle (dialects/oracle_handlers.cpp).
  void AddFetchNotFoundHandler(Token* fetch, Token* cursor);
  void AddInsertHandlers(Token* insert);
  void AddSelectIntoHandlers(Token* select);
  void AddUpdateNotFoundHandler(Token* update);
  void MoveIfQueryToVariable(Token* if_token, Token* select, Token* select_list_end, Token* open, Token* close);
  // Whole-pattern readers beside the cursor-status tests.
  bool ParseTimeofdayCast(Token* cast, Token* open, Token* first);
  bool ConvertSequenceTrigger(Token* create, Token* table, Token* timing, Token* event);
  bool ParseWhileSqlcodeLoop(Token* cursor);
  bool ParseAlterColumnRestart(Token* table, Token* name, Token* alter);
  bool ParseSequenceOptions(Token** start, Token** increment, StatsEntry* statement);

  // --- CREATE TRIGGER and trigger bodies ---
  bool ParseCreateTriggerBody(Token* create, Token* name, Token* table, Token* timing, Token* insert,
                              Token* update, Token* del, Token** end_out);
  // Emulates a FOR EACH ROW trigger; target SQL Server only.
  void ConvertRowTriggerToSqlServer(Token* table, Token* timing, Token* insert, Token* update, Token* del, Token* end);
  void OldRowNames(Token* ref, Token* end, std::string* column, std::string* variable);
  bool ParseDelimiterLine();

  // --- Statement dispatcher, block walker, statement ends and GO ---
  bool ParseExecStatement(Token* first);
  bool ParseDefineStatement(Token* first);
  bool ParseDelimiterStatement(Token* first);
  bool ParseDropStatement(Token* first);
  // A ";" that ends no statement; removed for PostgreSQL.
  bool ParseEmptyStatement(Token* semi);
  // WITH common tables before SELECT, INSERT, UPDATE, DELETE or MERGE.
  bool ParseWithStatement(Token* with, RoutineKind routine_kind, int* result_set_count);
  // A T-SQL statement no translator took: it runs to its ";" or to the next
  // statement and gets a ";" of its own.
  bool ParseOtherStatement(Token* first);
  // The rest of such a statement after `before`, up to its end; true when
  // anything was read.
  bool ParseRestOfStatement(Token* before);
  bool ParseAssignmentStatement(Token* first);
  bool ParseLabelDeclaration(Token* t, bool body);
  bool ParseTryCatch(Token* begin, Token* tryword, RoutineKind routine_kind, int* result_set_count);
  // T-SQL GOTO and its label: a forward GOTO to a label of a block around it
  // becomes EXIT from a labelled block that ends at the label; the GOTOs
  // left when the routine ends raise where they run.
  bool ParseGotoStatement(Token* first);
  bool ParseSqlServerLabel(Token* name);
  void FinishGotos();
  // SAVE TRAN name; a TRY after it in the same block, with no data changed
  // between them (`writes` read before the TRY), gets the serial of its
  // CATCH part.
  bool ParseSaveTransaction(Token* first);
  void MarkSavepointBeforeTry(Token* begin, int32_t catch_serial, int32_t writes);
  // ROLLBACK TRAN to a savepoint of the routine; false when the name is none.
  bool RollbackToSavepoint(Token* rollback, Token* name, Token* last);
  // WAITFOR DELAY | TIME, and the statements that only raise: DBCC, RECONFIGURE.
  bool ParseWaitforStatement(Token* first);
  bool ParseNotConvertedStatement(Token* first);
  // A CLR routine's EXTERNAL NAME a.b.c: the body raises in its place.
  bool ParseExternalName();
  void SqlServerAddStmtDelimiter(bool always);
  // Reads on to where a T-SQL statement ends: before a word that can begin
  // the next one, a ";", a "," or ")" of an outer list, or a label.
  void SqlServerReadToStatementEnd();
  bool SqlServerBlankGo(bool no_delimiter);
  void SqlServerDropGo();
  // Statement translators, each true when it handled its statement; those of
  // forms T-SQL does not have are defined in dialects/.
  bool ParseAlterStatement(Token* first, int* result_set_count, Token** out);
  bool ParseAllocateStatement(Token* first);
  bool ParseAssociateStatement(Token* first);
  bool ParseBeginStatement(Token* first);
  bool ParseBreakStatement(Token* first);
  bool ParseCallStatement(Token* first);
  bool ParseCaseStatement(Token* first, bool statement);
  bool ParseCloseStatement(Token* first);
  bool ParseCollectStatistics(Token* first);
  bool ParseConnectStatement(Token* first);
  bool ParseContinueStatement(Token* first);
  bool ParseCommentStatement(Token* first);
  bool ParseCommitStatement(Token* first);
  bool ParseCreateStatement(Token* first, int* result_set_count, Token** out);
  bool ParseCreateFunction(Token* create, Token* or_token, Token* replace, Token* function);
  bool ParseCreateProcedure(Token* create, Token* or_token, Token* replace, Token* procedure, int* result_set_count);
  bool ParseDeclareStatement(Token* first);
  bool ParseDeclareVariable(Token* declare, Token* name, Token* type, int flag);
  bool ParseDeleteStatement(Token* first);
  bool ParseDropDatabase(Token* drop, Token* kind);
  bool ParseDropTable(Token* drop, Token* kind);
  bool ParseDropProcedure(Token* drop, Token* kind);
  bool ParseDropTrigger(Token* drop, Token* kind);
  bool ParseDropSchema(Token* drop, Token* kind);
  bool ParseDropSequence(Token* drop, Token* kind);
  bool ParseDropStogroup(Token* drop, Token* kind);
  bool ParseExceptionBlock(Token* first);
  bool ParseExecuteStatement(Token* first);
  bool ParseExitStatement(Token* first);
  bool ParseExportStatement(Token* first);
  bool ParseFetchStatement(Token* first);
  bool ParseForStatement(Token* first, RoutineKind routine_kind);
  bool ParseForeachStatement(Token* first, RoutineKind routine_kind);
  bool ParseFreeStatement(Token* first);
  bool ParseHelpStatistics(Token* first);
  bool ParseIfStatement(Token* first, RoutineKind routine_kind);
  bool ParseInsertStatement(Token* first);
  bool ParseGetDiagnosticsStatement(Token* first);
  bool ParseGrantStatement(Token* first);
  bool ParseLeaveStatement(Token* first);
  bool ParseLetStatement(Token* first);
  bool ParseLockStatement(Token* first);
  bool ParseLoopStatement(Token* first, RoutineKind routine_kind);
  bool ParseMergeStatement(Token* first);
  bool ParseNullStatement(Token* first);
  bool ParseOnStatement(Token* first);
  bool ParseOpenStatement(Token* first);
  bool ParsePerformStatement(Token* first);
  bool ParsePrepareStatement(Token* first);
  bool ParsePrintStatement(Token* first);
  bool ParsePromptStatement(Token* first);
  bool ParseRemarkStatement(Token* first);
  bool ParseRaiseStatement(Token* first);
  bool ParseThrowStatement(Token* throw_word);
  bool ParseRepeatStatement(Token* first, RoutineKind routine_kind);
  bool ParseReplaceStatement(Token* first);
  bool ParseResignalStatement(Token* first);
  bool ParseReturnStatement(Token* first);
  bool ParseRevokeStatement(Token* first);
  bool ParseRollbackStatement(Token* first);
  bool ParseSavepointStatement(Token* first);
  bool ParseSelectStatement(Token* first, RoutineKind routine_kind, SelectKind select_kind, int* result_set_count);
  bool ParseSetStatement(Token* first);
  // The operator of a compound assignment (x += e): + - * / % & | ^.
  static bool IsCompoundOperator(const Token* t);
  void RewriteCompoundAssignment(Token* target, Token* op, Token* value, Token* value_last);
  bool ParseSetCursorVariable(Token* set);
  bool ParseShowStatement(Token* first);
  bool ParseSignalStatement(Token* first);
  bool ParseSystemStatement(Token* first);
  bool ParseTerminateStatement(Token* first);
  bool ParseTruncateStatement(Token* first, RoutineKind routine_kind);
  bool ParseUpdateStatement(Token* first);
  bool ParseUseStatement(Token* first);
  bool ParseValuesStatement(Token* first, int* result_set_count);
  bool ParseWhileStatement(Token* first, RoutineKind routine_kind);
  bool ParseAssociativeArrayAssignment(Token* first);

  // --- Hooks into the statement, block, expression, function and type translators ---
  bool ParseStatement(Token* first, RoutineKind routine_kind, int* result_set_count);
  bool ParseBlock(BlockKind kind, bool frontier, RoutineKind routine_kind, int* result_set_count);
  bool ParseExpression(Token* first, ExprMode mode);
  bool ParseFunction(Token* name);
  bool ParseFunctionConstant(Token* t);
  bool ParseFunctionWithoutParameters(Token* t);

  // --- Built-in function calls ---
  // A handler is called right after the call's "(" has been read; it reads
  // the arguments and the ")" and answers whether it handled the call.
  using FunctionHandler = bool (SqlParser::*)(Token* name, Token* open);
  // A handler that serves several names, given the constant of the name's row.
  using FunctionHandlerWith = bool (SqlParser::*)(Token* name, Token* open, std::string_view constant);
  bool ParseGenericFunction(Token* name);
  // The handlers of the built-in names, one per BUILTIN_FUNCTION or
  // BUILTIN_WITH_HANDLER row.
#define BUILTIN_FUNCTION(text, handler) bool ParseFunction##handler(Token* name, Token* open);
#define BUILTIN_ALSO(text, handler)
#define BUILTIN_WITH(text, handler, constant)
#define BUILTIN_WITH_HANDLER(handler) bool ParseFunction##handler(Token* name, Token* open, std::string_view constant);
#include "sqlparser/functions/builtin_functions.def"
#undef BUILTIN_WITH_HANDLER
#undef BUILTIN_WITH
#undef BUILTIN_ALSO
#undef BUILTIN_FUNCTION

  // CAST, CONVERT and their TRY_ forms, TRY_PARSE (functions/cast_convert.cpp)
  bool ParseFunctionConvertDatetime(Token* name, Token* open, Token* type);
  bool ParseFunctionConvertImage(Token* name, Token* open, Token* type);
  bool ParseFunctionConvertInteger(Token* name, Token* open);
  bool ParseFunctionConvertText(Token* name, Token* open, Token* type);
  bool ParseFunctionConvertVarchar(Token* name, Token* open, Token* type);
  bool ParseFunctionConvertValueFirst(Token* name);
  void ConvertStyleToDateFormat(Token* style);


  // T-SQL xml methods and FOR XML / FOR JSON (functions/xml_methods.cpp,
  // functions/for_clause.cpp).
  // FOR XML or FOR JSON after a query, as read.
  struct ForClause {
    Token* for_word = nullptr;
    Token* kind = nullptr;  // XML or JSON
    Token* mode = nullptr;  // PATH, AUTO, RAW, EXPLICIT
    Token* name = nullptr;  // the string of PATH('name')
    Token* last = nullptr;
    Token* root = nullptr;  // ROOT, and its name when one is given
    Token* root_name = nullptr;
    bool type = false;
    bool without_array_wrapper = false;
    bool include_null_values = false;
    bool other_options = false;  // ELEMENTS, BINARY BASE64, XMLSCHEMA, ...
  };
  // A query of FOR XML PATH('') that became string_agg, for a STUFF around it.
  struct StringAggQuery {
    Token* select = nullptr;
    Token* call = nullptr;          // "string_agg(concat(" before the items
    Token* concat_close = nullptr;  // ")" of concat
    Token* separator = nullptr;     // the "''" separator
    Token* item_first = nullptr;    // the only item, when there is one
    Token* end = nullptr;           // the last token of the subquery operand
  };
  // x.value(...), x.nodes(...), x.query(...), x.exist(...) at `name`, whose
  // "(" is read; `object` is the operand before a name that is the method
  // alone (".value" after a subquery or a call). False, nothing more read,
  // when it is no such call.
  bool ParseXmlMethodCall(Token* name, Token* open, Token* object = nullptr);
  // A method call right after the operand that began at `object`.
  void ReadXmlMethodAfter(Token* object);
  // FROM or APPLY x.nodes('path') [AS] t(c): unnest(xpath(...)) AS t(c).
  bool ReadXmlNodesTable();
  // WITH XMLNAMESPACES (...) before a statement, from the token after WITH;
  // the namespaces serve the statement's XPaths. *alone when no common
  // table follows: the WITH goes too.
  bool ReadXmlNamespaces(Token* with, bool* alone);
  void ReadForXmlClause(Token* for_word, Token* kind);
  // The query before a FOR XML or FOR JSON read by ReadForXmlClause; true
  // when the TOP count (count..count_last) went into the conversion.
  bool ConvertForClause(Token* select, Token* list_end, TokenRefList* firsts, Token* order, Token* count,
                        Token* count_last, Token* from);
  // STUFF(str, 1, n, '') around a string_agg query whose only item starts
  // with a delimiter of n characters: the delimiter becomes the separator.
  bool DropStuffAroundStringAgg(Token* name, Token* open, Token* str_first, Token* str_last, Token* comma,
                                Token* start, Token* length, Token* new_text, Token* close);
  ForClause for_clause_;
  StringAggQuery string_agg_query_;

  // Names used without parentheses and NULL (functions/without_parentheses.cpp)
  bool ParseFunctionNull(Token* t);
  bool ParseFunctionActivityCount(Token* name);
  bool ParseFunctionCurrent(Token* name);
  bool ParseFunctionCurrentDateWithoutParameters(Token* name);
  bool ParseFunctionCurrentSchema(Token* name);
  bool ParseFunctionCurrentSqlid(Token* name);
  bool ParseFunctionCurrentTimestampWithoutParameters(Token* name);
  bool ParseFunctionCurrentTime(Token* name);
  bool ParseFunctionCurrentUser(Token* name);
  bool ParseFunctionDateWithoutParameters(Token* name);
  bool ParseFunctionGlobalIdentity(Token* name);
  bool ParseFunctionInterval(Token* name);
  bool ParseFunctionLocaltimestamp(Token* name);
  bool ParseFunctionNextval(Token* name);
  // NEXT VALUE FOR seq: nextval('seq') for PostgreSQL.
  bool ParseFunctionNextValueFor(Token* name);
  bool ParseFunctionGlobalRowcount(Token* name);
  bool ParseFunctionSqlcode(Token* name);
  bool ParseFunctionSqlstate(Token* name);
  bool ParseFunctionSqlAttribute(Token* name);
  bool ParseFunctionSysdate(Token* name);
  bool ParseFunctionSystemUser(Token* name);
  bool ParseFunctionSystimestamp(Token* name);
  bool ParseFunctionTimeWithoutParameters(Token* name);
  bool ParseFunctionTodayWithoutParameters(Token* name);
  bool ParseFunctionUser(Token* name);
  bool ParseFunctionUtf8(Token* name);
  // GET DIAGNOSTICS into v_sqlrowcount before the anchor statement.
  bool ReadRowCountBefore(Token* anchor);
  // The statement that reads @@ROWCOUNT: the IF while its condition is read,
  // the SET or SELECT while an assigned value is read; null elsewhere.
  Token* _rowcount_anchor = nullptr;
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

  // --- Conversion-statistics collector (statistics.cpp); none unless attached ---
  // The parser never owns the collector: its owner keeps it alive while the
  // parser converts, and detaches it with a null.
  void AttachStatistics(ConversionStats* stats, std::string_view object_name);
  void CountHighBitWord(const Token* word);
  void RecordFunctionCall(Token* name);
  void RecordUnknownFunction(Token* name);
  void RecordSequenceReference(Token* t, bool next);
  // Statements: `ddl` picks the group of ALTER, COMMENT, COMMIT, CREATE, DROP
  // ...; the key is the first token's text when null; the span runs from
  // `first` to the last token read. `level` is counted; a detail sets the
  // level and merges the kind of a record.
  void RecordStatement(bool ddl, Token* first, const char* key = nullptr, const char* description = nullptr,
                       int level = 0);
  void RecordStatementDetail(bool ddl, Token* first, const char* key, const char* description, int level, int kind);
  void RecordStatementEntry(bool ddl, Token* first, const char* key, StatsEntry* levels);
  void RecordSequenceStatement(Token* first, const char* key, StatsEntry* options);
  void RecordSequenceOption(Token* option, Token* last, StatsEntry* statement);
  void RecordDataType(Token* type);
  void RecordAnchoredType(Token* type, bool rowtype);
  void CountStatsWord(bool alter_table, const char* word);
  void RecordSystemProcedure(Token* name, const char* description);
  void RecordProcedureOption(Token* option, const char* description);
  void RecordExceptionName(Token* name, StatsEntry* block);
  void RecordBuiltinFunction(Token* name);
  void RecordDeclaredType(Token* first, const char* key);  // "TYPE IS TABLE", "EXCEPTION" ...
  void RecordPragma(Token* pragma, Token* name);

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
  // A one-character token made by the translator (a line break's CR or LF).
  static Token* NewInsertedChar(char c);
  // A new line: one token writing CR LF (Token::IsCrLf).
  static Token* NewInsertedLineEnd();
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
  int32_t nesting_ = 0;  // levels of the recursive readers now open
  bool chain_item_ = false;  // the condition reader is called for one item of an AND/OR chain
  bool learning_ = false;  // Learn is reading: no output is built
  OperatorSteps spare_steps_;  // an operator stack kept with its room for the next expression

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
