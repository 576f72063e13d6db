// What the script tells of types: the columns of the tables it creates
// (tables, temporary tables, table variables, table types), what its
// scalar functions return, what its functions take and the types it makes
// from a base type (CREATE TYPE t FROM base). Names compare as SQL
// Server compares them: ASCII letters in any case (a function's letters
// beyond ASCII too), brackets and quotes aside, dbo. or not. The knowledge
// outlives one text, so a routine converted later or earlier (after a
// learning run) finds what another one declared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sqlparser/knowledge_log.h"

class ScriptTypes {
 public:
  ScriptTypes() = default;
  // The statement's tables point into tables_.
  ScriptTypes(const ScriptTypes&) = delete;
  ScriptTypes& operator=(const ScriptTypes&) = delete;

  // What the conversion needs of a type.
  enum Kind : uint8_t {
    KIND_UNKNOWN = 0,
    KIND_BIT = 1,     // BIT, which becomes BOOLEAN
    KIND_STRING = 2,  // CHAR, VARCHAR, NCHAR, NVARCHAR, TEXT, NTEXT, SYSNAME
    KIND_OTHER = 3,
    KIND_INTEGER = 4,  // INT, SMALLINT, TINYINT
    KIND_BIGINT = 5,
    KIND_EXACT = 6,    // DECIMAL, NUMERIC
    KIND_FLOAT = 7,    // FLOAT, REAL
    KIND_DATE = 8,
    KIND_TIME = 9,
    KIND_DATETIME = 10,  // DATETIME, DATETIME2, SMALLDATETIME
    KIND_MONEY = 11,     // MONEY, SMALLMONEY: exact, but rounded to an integer
    KIND_DATETIMEOFFSET = 12,
    KIND_XML = 13,  // which PostgreSQL takes from text only by a cast
  };
  static bool IsDateOrTime(Kind kind) { return kind == KIND_DATE || kind == KIND_TIME || kind == KIND_DATETIME; }

  // The kind of a T-SQL type name (its first word, brackets allowed); a type
  // the script makes from a base type (InForce) has its base's kind.
  static Kind KindOf(std::string_view type);
  // KindOf for the system's own types only.
  static Kind BaseKindOf(std::string_view type);
  // A name as SQL Server compares it: brackets and quotes dropped, ASCII
  // letters in lower case, a leading "dbo." left out.
  static std::string Key(std::string_view name);
  // Key(name) appended to `out`.
  static void AppendKey(std::string& out, std::string_view name);

  // A table's columns as its definition lists them; `routine` is the routine
  // a temporary table (#t) or table variable (@t) belongs to (empty outside
  // any). A table defined again starts its list afresh.
  void StartTable(std::string_view routine, std::string_view table);
  // `length`: the characters a CHAR or VARCHAR column holds; -1 for none or MAX.
  // `national`: NCHAR, NVARCHAR or NTEXT, whose text SQL Server keeps in two
  // bytes a character. `digits`: a number column's precision and scale
  // (Digits); -1 for none.
  void AddColumn(std::string_view routine, std::string_view table, std::string_view column, Kind kind,
                 int length = -1, bool national = false, int digits = -1);
  // A number's precision and scale as one value.
  static int Digits(int precision, int scale) { return precision * 100 + scale; }
  // The name under which the columns of a function's RETURNS @t TABLE are
  // kept as a table's, apart from any table's name.
  static std::string FunctionResultTable(std::string_view function) { return std::string(function) + "()"; }
  void AddFunction(std::string_view name, Kind kind);
  Kind FunctionKind(std::string_view name) const;
  // A function of the script whatever it returns: one that returns a table
  // is known by its name, its kind unknown.
  void AddFunctionName(std::string_view name);
  bool HasFunction(std::string_view name) const;
  // An inline table function's result columns, each a name and its
  // PostgreSQL type; empty when its query does not show them all.
  using TableFunctionColumns = std::vector<std::pair<std::string, std::string>>;
  void AddTableFunction(std::string_view name, TableFunctionColumns columns);
  // Null when the script has no inline table function of that name.
  const TableFunctionColumns* FindTableFunction(std::string_view name) const;
  // A function's parameters in their order, each its PostgreSQL type as the
  // output writes it (empty when not known), to which a call's arguments are
  // fitted, and its name in the output, by which a call names the arguments
  // after a DEFAULT one. Any function, scalar or table.
  struct FunctionParameter {
    std::string type;
    std::string name;
    bool operator==(const FunctionParameter&) const = default;
  };
  using FunctionParameters = std::vector<FunctionParameter>;
  void AddFunctionParameters(std::string_view name, FunctionParameters parameters);
  // Null when the script has no function of that name.
  const FunctionParameters* FindFunctionParameters(std::string_view name) const;

  // A type the script makes from a base type (CREATE TYPE t FROM base): its
  // variables, parameters and columns follow the base type's rules.
  struct Alias {
    std::string base;        // the base type as T-SQL writes it: "varchar(100)"
    uint8_t data_class = 0;  // what the base type's converter marks its token with
    uint8_t subclass = 0;
    bool not_null = false;   // which SQL Server applies to table columns only
    bool operator==(const Alias&) const = default;
  };
  void AddAlias(std::string_view name, Alias alias);
  // Null when the script makes no type of that name.
  const Alias* FindAlias(std::string_view name) const;

  // The views the script creates, which an INSTEAD OF trigger's form
  // depends on.
  void AddView(std::string_view name);
  bool IsView(std::string_view name) const;
  // The script's tables with an INSTEAD OF trigger, and those triggers'
  // names: an AFTER trigger on such a table does not run for a statement the
  // INSTEAD OF trigger takes, and switching that trigger on or off switches
  // the triggers it is made of. Kept with the views, under keys of their own.
  void AddInsteadOf(std::string_view table, std::string_view trigger);
  bool HasInsteadOf(std::string_view table) const;
  bool IsInsteadOfTrigger(std::string_view trigger) const;
  // The events of a trigger that the output makes one trigger per event
  // (name_insert, name_update, name_delete): switching it on or off
  // switches each of them. `event` in lower case.
  void AddSplitTriggerEvent(std::string_view trigger, std::string_view event);
  bool HasSplitTriggerEvent(std::string_view trigger, std::string_view event) const;
  // The table types the script creates (CREATE TYPE t AS TABLE), whose
  // variables are tables; kept beside the views, under keys of their own.
  void AddTableType(std::string_view name);
  bool IsTableType(std::string_view name) const;

  // The knowledge the readers of this thread find the script's types in
  // while a text is read (KindOf, the declared types of variables), for
  // helpers that are given no parser: set by the parser for its reading.
  class InForce {
   public:
    explicit InForce(const ScriptTypes& types);
    ~InForce();
    InForce(const InForce&) = delete;
    InForce& operator=(const InForce&) = delete;

   private:
    const ScriptTypes* previous_;
  };
  // The in-force knowledge's type of that name; null outside a reading.
  static const Alias* AliasInForce(std::string_view name);

  // The kinds of a table's columns in their order; empty when not known.
  std::vector<Kind> ColumnKinds(std::string_view routine, std::string_view table) const;
  Kind ColumnKind(std::string_view routine, std::string_view table, std::string_view column) const;
  // A table's columns found once for several ColumnKind look-ups (null when
  // not known), and a column's kind in them.
  using Columns = SharedList<std::pair<std::string, Kind>>;
  const Columns* Find(std::string_view routine, std::string_view table) const;
  // No look-up of a table finds one, nor has a read to note: the script
  // creates no table so far and this reading notes writes only.
  bool FindsNoTable() const { return tables_.empty() && !tables_log_.reads(); }
  static Kind ColumnKind(const Columns* columns, std::string_view column);
  // A text column's declared length, kept apart from its kind: -1 when not
  // known, without one or MAX.
  int ColumnLength(std::string_view routine, std::string_view table, std::string_view column) const;
  // A number column's Digits; -1 when not known.
  int ColumnDigits(std::string_view routine, std::string_view table, std::string_view column) const;
  // The key ColumnKind looks a column's name up by, in a buffer the next
  // look-up reuses.
  static const std::string& ColumnNameKey(std::string_view column);
  // Changes whenever a table's columns may change, and when tracking starts:
  // a Find kept from before is then to be done again.
  uint64_t TablesVersion() const { return tables_version_; }

  // A table with an IDENTITY column: T-SQL's INSERT without a column list
  // fills the other columns in their order, which the output names.
  struct IdentityTable {
    std::string identity;             // the identity column's key
    std::vector<std::string> filled;  // the other columns, as the output writes them
    // IDENTITY(seed, step) as written, which SELECT ... INTO gives the new table's column.
    std::string seed = "1", step = "1";
    // The column of a PRIMARY KEY of one column, as a key: a KEYSET cursor's
    // FETCH reads its row again by it. A table with such a key and no
    // IDENTITY column is kept too, its `identity` and `filled` empty.
    std::string primary_key;
    bool operator==(const IdentityTable&) const = default;
  };
  // Noted once the table's columns are read; StartTable forgets it.
  void AddIdentityTable(std::string_view routine, std::string_view table, IdentityTable identity);
  // Null for a table without an IDENTITY column, or not known.
  const IdentityTable* FindIdentityTable(std::string_view routine, std::string_view table) const;
  // The kinds of the columns an INSERT without a column list fills: all but
  // the IDENTITY column's.
  std::vector<Kind> FilledKinds(std::string_view routine, std::string_view table) const;

  // A table's columns and lengths are shared by the copies until one
  // changes them (SharedList).
  using TableMap = std::unordered_map<std::string, Columns>;
  using FunctionMap = std::unordered_map<std::string, Kind>;
  // Records replaced whole, never changed in place: shared by the copies.
  using TableFunctionMap = std::unordered_map<std::string, SharedRecord<TableFunctionColumns>>;
  using ParameterMap = std::unordered_map<std::string, SharedRecord<FunctionParameters>>;
  using AliasMap = std::unordered_map<std::string, SharedRecord<Alias>>;
  using ViewMap = std::unordered_map<std::string, bool>;
  // The sized text columns of a table, by the table's key; marked entries
  // tell NCHAR, NVARCHAR and NTEXT columns and a number column's digits.
  using Lengths = SharedList<std::pair<std::string, int>>;
  using LengthMap = std::unordered_map<std::string, Lengths>;
  using IdentityMap = std::unordered_map<std::string, SharedRecord<IdentityTable>>;

  // Texts read side by side, each by a parser of its own: CopyFrom takes
  // the knowledge of `other` (not the statement's tables); while tracking,
  // the keys written, and with `reads` those read, are noted (KnowledgeLog).
  void CopyFrom(const ScriptTypes& other);
  void Track(bool on, bool reads = true);
  // Whether a key written since tracking began has a value other than in `base`.
  bool ChangedFrom(const ScriptTypes& base) const;
  // What the readings since tracking began touched and left.
  struct Changes {
    std::vector<std::string> touched_tables;  // whose value the readings depended on
    std::vector<std::string> touched_functions;
    std::vector<KnowledgeLog<TableMap>::Change> tables;
    std::vector<KnowledgeLog<FunctionMap>::Change> functions;
    // What the touched keys held where the readings began (NoteSeen).
    std::vector<KnowledgeLog<TableMap>::Change> seen_tables;
    std::vector<KnowledgeLog<FunctionMap>::Change> seen_functions;
    std::vector<std::string> touched_table_functions;
    std::vector<KnowledgeLog<TableFunctionMap>::Change> table_functions;
    std::vector<KnowledgeLog<TableFunctionMap>::Change> seen_table_functions;
    std::vector<std::string> touched_parameters;
    std::vector<KnowledgeLog<ParameterMap>::Change> parameters;
    std::vector<KnowledgeLog<ParameterMap>::Change> seen_parameters;
    std::vector<std::string> touched_lengths;
    std::vector<KnowledgeLog<LengthMap>::Change> lengths;
    std::vector<KnowledgeLog<LengthMap>::Change> seen_lengths;
    std::vector<std::string> touched_identities;
    std::vector<KnowledgeLog<IdentityMap>::Change> identities;
    std::vector<KnowledgeLog<IdentityMap>::Change> seen_identities;
    std::vector<std::string> touched_aliases;
    std::vector<KnowledgeLog<AliasMap>::Change> aliases;
    std::vector<KnowledgeLog<AliasMap>::Change> seen_aliases;
    std::vector<std::string> touched_views;
    std::vector<KnowledgeLog<ViewMap>::Change> views;
    std::vector<KnowledgeLog<ViewMap>::Change> seen_views;
  };
  Changes TakeChanges() const;
  // Called on the knowledge the readings began from: notes what the touched
  // keys held there.
  void NoteSeen(Changes& changes) const;
  // Whether each key the readings saw has here the value they saw: the
  // readings would come out the same from this knowledge.
  bool Holds(const Changes& changes) const;
  void Apply(const Changes& changes);
  // The written keys get `base`'s values back; the notes start afresh.
  void Revert(const ScriptTypes& base);

  // The tables of the statement being read: a column named without its
  // table is looked up in them.
  void BeginStatement() {
    if (keep_scope_) {
      keep_scope_ = false;
      return;
    }
    scope_.clear();
    length_scope_.clear();
    text_rows_.clear();
  }
  // Whether the next statement keeps the tables read so far: the statement
  // a WITH serves reads its common tables' tables (UPDATE cte SET flag = 1).
  void KeepScope(bool keep) { keep_scope_ = keep; }
  void UseTable(std::string_view routine, std::string_view table);
  // A call among the statement's tables whose rows hold text, STRING_SPLIT
  // or OPENJSON without WITH: its `value` column, named with the call's
  // alias (empty for none, when no table of the statement has one), is a
  // string.
  void UseTextRows(std::string_view alias);
  // The kind of a column of the statement's tables ("c", "t.c" or "[c]");
  // unknown when no table has it or two disagree.
  Kind ScopeColumnKind(std::string_view column) const;
  // The same for a text column's length (ColumnLength) and a number
  // column's digits (ColumnDigits).
  int ScopeColumnLength(std::string_view column) const;
  int ScopeColumnDigits(std::string_view column) const;
  // Whether every table of the statement that has the column makes it
  // NCHAR, NVARCHAR or NTEXT; and whether that table does.
  bool ScopeColumnNational(std::string_view column) const;
  bool ColumnNational(std::string_view routine, std::string_view table, std::string_view column) const;

 private:
  // The key of a function's name: Key(name), found in any letter case
  // beyond ASCII too.
  static std::string FunctionKey(std::string_view name);
  static std::string TableKey(std::string_view routine, std::string_view table);
  static void AppendTableKey(std::string& out, std::string_view routine, std::string_view table);
  // The key a look-up finds a table by, in a buffer the next look-up reuses:
  // in a routine of a schema other than dbo, a name without its schema is
  // that schema's table where the script creates one there, as SQL Server
  // looks in the routine's schema first.
  const std::string& ReadTableKey(std::string_view routine, std::string_view table) const;

  TableMap tables_;
  FunctionMap functions_;
  TableFunctionMap table_functions_;
  ParameterMap parameters_;
  LengthMap lengths_;
  // How many of the statement's tables have a column of that key.
  int ScopeTablesWith(const std::string& name) const;
  IdentityMap identities_;
  AliasMap aliases_;
  ViewMap views_;
  // Elements of an unordered_map stay where they are as it grows.
  std::vector<const Columns*> scope_;
  std::vector<const Lengths*> length_scope_;
  std::vector<std::string> text_rows_;  // UseTextRows' aliases, as keys
  bool keep_scope_ = false;
  uint64_t tables_version_ = 0;
  KnowledgeLog<TableMap> tables_log_;
  KnowledgeLog<FunctionMap> functions_log_;
  KnowledgeLog<TableFunctionMap> table_functions_log_;
  KnowledgeLog<ParameterMap> parameters_log_;
  KnowledgeLog<LengthMap> lengths_log_;
  KnowledgeLog<IdentityMap> identities_log_;
  KnowledgeLog<AliasMap> aliases_log_;
  KnowledgeLog<ViewMap> views_log_;
};
