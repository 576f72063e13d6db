// The statement words of statement_words.def and the checks derived from
// them: which words begin or end a statement for a source, and which are
// never an alias. A T-SQL body separates statements without ";", so every
// reader must agree on where the next statement begins.
#pragma once

#include <cstdint>
#include <string_view>

#include "sqlparser/sqlparser.h"

namespace sqlwords {

// Source dialects in which a word stands at a statement boundary.
enum Sources : uint8_t {
  kTsql = 1,
  kOthers = 2,
  kAllSources = kTsql | kOthers,
  kTeradata = 4,  // that source alone: its abbreviations DEL, INS, SEL, and HELP
};

// What a word does where it stands.
enum Roles : uint8_t {
  kStarts = 1,  // begins a statement
  kCloses = 2,  // ends the statement before it and begins none
  kClause = 4,  // ends a clause or an expression: never an alias
  kNoPostgres = 8,  // a T-SQL statement PostgreSQL has no form of: kept as written and logged
  kClauseOthers = 16,  // the same for the other sources; an alias in T-SQL, which has no such keyword
};

// The dispatcher's translators, one per handler column of the table.
enum class Handler : uint8_t {
  None, Allocate, Alter, Associate, Begin, Break, Call, Case, Close, CollectStatistics, Comment, Commit, Connect,
  Continue, Create, Deallocate, Declare, Define, Delete, Delimiter, Drop, ExceptionBlock, Exec, Execute, Exit,
  Export, Fetch, For, Foreach, Free, Function, GetDiagnostics, Grant, HelpStatistics, If, Insert,
  InsertAbbreviation, Leave, Let, Lock, Loop, Merge, Null, On, Open, Perform, Prepare, Print, Procedure, Prompt,
  Raise, Remark, Repeat, Replace, Resignal, Return, Revoke, Rollback, Savepoint, Select, SelectAbbreviation, Set,
  Show, Signal, System, Terminate, Throw, Truncate, Update, Use, Values, While, With, Goto, Save, Waitfor,
  NotConverted, SwitchTrigger,
};

struct StatementWord {
  std::string_view text;
  Handler handler;
  uint8_t sources;
  uint8_t roles;
};

inline constexpr StatementWord kStatementWords[] = {
#define STATEMENT_WORD(text, handler, sources, roles) {text, Handler::handler, sources, roles},
#include "sqlparser/statements/statement_words.def"
#undef STATEMENT_WORD
};
inline constexpr size_t kStatementWordCount = sizeof kStatementWords / sizeof kStatementWords[0];

// The rows by first letter, so that a token is compared with those alone.
struct StatementWordIndex {
  uint8_t first[26] = {};  // start of each letter's rows in `order`
  uint8_t count[26] = {};
  uint8_t order[kStatementWordCount] = {};
};

inline constexpr StatementWordIndex kStatementWordIndex = [] {
  static_assert(kStatementWordCount < 256, "the index keeps rows in 8 bits");
  StatementWordIndex index;
  uint8_t at = 0;
  for (int letter = 0; letter < 26; ++letter) {
    index.first[letter] = at;
    for (size_t i = 0; i < kStatementWordCount; ++i)
      if (kStatementWords[i].text[0] - 'A' == letter) index.order[at++] = static_cast<uint8_t>(i);
    index.count[letter] = static_cast<uint8_t>(at - index.first[letter]);
  }
  return index;
}();

// The row of the word `t` is, or null.
inline const StatementWord* Find(const Token* t) {
  if (t == nullptr || t->source == nullptr || t->source_len == 0) return nullptr;
  const unsigned letter = static_cast<unsigned>((t->source[0] | 0x20) - 'a');
  if (letter >= 26) return nullptr;
  const uint8_t* rows = kStatementWordIndex.order + kStatementWordIndex.first[letter];
  for (uint8_t k = 0; k < kStatementWordIndex.count[letter]; ++k) {
    const StatementWord& w = kStatementWords[rows[k]];
    if (w.text.size() == t->source_len && EqualsNoCase(t->source, w.text.data(), w.text.size())) return &w;
  }
  return nullptr;
}

// The sources column that applies to what `p` converts.
inline uint8_t SourceMask(const SqlParser& p) {
  if (p.IsSqlServerSource()) return kTsql;
  return p.IsSource(SQL_TERADATA) ? kOthers | kTeradata : kOthers;
}

// Whether a statement of p's source ends before `t`: `t` begins the next
// statement or closes the block (END, ELSE, GO).
inline bool EndsStatementBefore(const SqlParser& p, const Token* t) {
  const StatementWord* w = Find(t);
  return w != nullptr && (w->roles & (kStarts | kCloses)) && (w->sources & SourceMask(p));
}

// Whether `t` ends a clause, an expression or a statement: never an alias
// after a table or an expression.
inline bool EndsClause(const SqlParser& p, const Token* t) {
  const StatementWord* w = Find(t);
  if (w == nullptr) return false;
  return (w->roles & kClause) || ((w->roles & kClauseOthers) && !p.IsSqlServerSource()) ||
         ((w->roles & (kStarts | kCloses)) && (w->sources & SourceMask(p)));
}

}  // namespace sqlwords
