// ALTER statements: TABLE, INDEX and SEQUENCE have translators here; ALTER
// PROCEDURE, FUNCTION and TRIGGER go to the routine header translators, which
// take the ALTER token in the place of CREATE.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_words.h"
#include "sqlparser/statistics.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Removes `first` through `last` and the blank before them.
void RemoveWords(Token* first, Token* last) {
  RemoveRun(first, last);
  Token* blank = first != nullptr ? static_cast<Token*>(first->prev) : nullptr;
  if (Token::IsBlank(blank) && blank->chr != '\n' && blank->chr != '\r') blank->flags |= TOKEN_REMOVED;
}

// " NOT VALID" after a constraint's last token, before a ";" that ends it.
void AppendNotValid(SqlParser& p, Token* last) {
  if (Token::IsChar(last, ';') || OutputText(last) == ";") p.PrependRaw(last, " NOT VALID");
  else p.AppendRaw(last, " NOT VALID");
}

// Whether a FOREIGN KEY or a CHECK stands from `first` through `last`.
bool HoldsForeignKeyOrCheck(Token* first, Token* last) {
  for (Token* t = first; t != nullptr; t = t->next) {
    if (!(t->flags & TOKEN_REMOVED) && (Is(t, "FOREIGN") || Is(t, "CHECK"))) return true;
    if (t == last) break;
  }
  return false;
}

}  // namespace

bool SqlParser::ParseAlterStatement(Token* alter, int* result_set_count, Token** out) {
  if (alter == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseAlterStatement(%.*s)", static_cast<int>(alter->source_len), static_cast<const char*>(alter->source));
  Token* word = GetNextToken();
  if (word == nullptr) return false;
  if (Is(word, "TABLE")) return ParseAlterTable(alter, word);
  if (Is(word, "INDEX")) return ParseAlterIndex(alter, word);
  bool function = Is(word, "FUNCTION");
  bool procedure = Is(word, "PROCEDURE") || Is(word, "PROC");
  if (function || procedure) {
    if (IsSource(SQL_ORACLE)) return ParseAlterCompile();
    if (IsTarget(SQL_ORACLE)) Token::Change(alter, "CREATE OR REPLACE", nullptr);
    else if (IsMySqlTarget()) Token::Change(alter, "CREATE", nullptr);
    if (function) return ParseCreateFunction(alter, nullptr, nullptr, word);
    bool result = ParseCreateProcedure(alter, nullptr, nullptr, word, result_set_count);
    if (out != nullptr) *out = word;
    return result;
  }
  if (Is(word, "TRIGGER") && IsSource(SQL_SQLSERVER)) {
    // As CREATE OR ALTER TRIGGER: the other dialects replace the trigger.
    if (!IsSqlServerTarget()) Token::Change(alter, "CREATE OR REPLACE", nullptr);
    return ParseCreateTrigger(alter, nullptr, word);
  }
  // ALTER DATABASE in a routine: PostgreSQL sets a database's options
  // outside any transaction. The SET after its name is its own.
  if (Is(word, "DATABASE") && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && routine_.object_type != ROUTINE_NONE) {
    Token* last = GetNextToken();
    if (Token* set = GetNextWordToken("SET")) last = set;
    return ParseNotConvertedStatement(alter, last != nullptr ? last : word, "ALTER DATABASE");
  }
  if (Is(word, "PACKAGE")) return ParseAlterCompile();
  if (Is(word, "SEQUENCE")) return ParseAlterSequence(alter, word);
  // Other objects (VIEW, DATABASE, ...) go on to the fall-backs whole.
  WarnObjectPostgresLacks(alter, word);
  PushBack(word);
  return false;
}

bool SqlParser::ParseAlterTable(Token* alter, Token* table) {
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseAlterTable(%.*s)", Len(name), Txt(name));
  int32_t saved_alter_table = _alter_table;
  _alter_table = 1;
  bool postgres = IsTarget(SQL_POSTGRESQL);

  // WITH CHECK | NOCHECK: PostgreSQL has neither; NOCHECK adds the constraint
  // unchecked, as NOT VALID does.
  bool nocheck = false;
  if (IsSource(SQL_SQLSERVER)) {
    if (Token* with = GetNextWordToken("WITH")) {
      Token* check = GetNextWordToken("CHECK");
      if (check == nullptr) check = GetNextWordToken("NOCHECK");
      if (check == nullptr) {
        PushBack(with);
      } else {
        nocheck = Is(check, "NOCHECK");
        if (postgres) RemoveWords(with, check);
      }
    }
  }

  Token* action = GetNextToken();
  if (action == nullptr) {
    _alter_table = saved_alter_table;
    return false;
  }
  bool handled = false;
  bool rest = false;  // words the action left for the end of the statement
  bool delimited = false;
  bool added_column = false;  // ADD of a column, read as written
  if (Is(action, "ADD") && ParseSupplementalLog(action)) {
    handled = true;
  } else if (Is(action, "ADD")) {
    TokenRefList constraints;
    Token* next = GetNextToken();
    bool constraint = Is(next, "CONSTRAINT") || Is(next, "FOREIGN") || Is(next, "CHECK");
    PushBack(next);
    // ADD c AS (expr): a computed column.
    Token* column = nullptr;
    Token* as = nullptr;
    if (postgres && IsSqlServerSource() && !constraint) {
      column = GetNextToken();
      as = column != nullptr && column->type != TOKEN_CHAR ? GetNextWordToken("AS") : nullptr;
      if (as != nullptr) ConvertIdentifier(column, IDENT_COLUMN);
      else PushBack(column);
    }
    if (as == nullptr && postgres && IsSqlServerSource() && !constraint && ParseAddIdentityColumn(alter, name)) {
      // The column converted.
    } else if (as != nullptr) {
      if (ParseComputedColumn(name, column, as, {}, false)) {
        // Nothing is left to add: the statement goes.
        Token* semi = GetNextCharToken(';');
        CommentOutWithNote("computed column, type not known: ", alter, FirstNotNull(semi, GetLastToken()));
        delimited = true;
      }
    } else if (ParseTableConstraints(alter, name, &constraints, nullptr)) {
      Token* last = GetLastToken();
      if (nocheck && postgres && HoldsForeignKeyOrCheck(action, last)) AppendNotValid(*this, last);
    } else if (nocheck && postgres && constraint) {
      // The constraint as written, read to the statement's end; NOT VALID
      // goes before the ";" that ends it.
      Token* before = GetLastToken();
      delimited = ParseRestOfStatement(before);
      Token* last = GetLastToken();
      if (last != before && HoldsForeignKeyOrCheck(action, last)) AppendNotValid(*this, last);
    } else {
      rest = true;
      added_column = postgres && IsSqlServerSource() && routine_.object_type != ROUTINE_NONE;
    }
    handled = true;
  } else if (Is(action, "ALTER")) {
    ParseAlterColumnRestart(table, name, action);
    rest = true;
  } else if (Is(action, "PCTFREE")) {
    GetNextToken();
    handled = true;
  } else if (Is(action, "CHECK") && IsSource(SQL_SQLSERVER) && PeekNextWordToken("CONSTRAINT") != nullptr) {
    // CHECK CONSTRAINT c checks the rows against c and trusts it again.
    GetNextWordToken("CONSTRAINT");
    GetNextIdentToken(IDENT_NAME);
    if (postgres) Token::Change(action, "VALIDATE", action);
  } else {
    rest = true;  // DROP, NOCHECK, ...: the rest as written
  }

  if (rest) delimited = ParseRestOfStatement(GetLastToken());
  if (added_column) {
    for (Token* t = action; t != nullptr; t = t->next) {
      if (Is(t, "IDENTITY")) {
        WarnStatementOnce(t, "IDENTITY in ALTER TABLE ... ADD kept as written: the added column's definition is not "
                             "converted");
        break;
      }
      if (t == GetLastToken()) break;
    }
  }
  if (IsTarget(SQL_GREENPLUM) && handled) {
    Token* semi = GetNextCharToken(';');
    CommentOut(alter, semi != nullptr ? semi : GetLastToken());
  }
  _alter_table = saved_alter_table;
  if (!delimited) SqlServerAddStmtDelimiter(false);
  WarnTemporalTable(alter, GetLastToken());
  if (_stats != nullptr) RecordStatement(true, alter, "ALTER TABLE");
  if (_stats != nullptr) CountStatsWord(true, "ALTER TABLE statements");
  return true;
}

bool SqlParser::ParseAddIdentityColumn(Token* alter, Token* table) {
  // Read ahead to the item's end for IDENTITY, then back.
  Token* first = GetNextToken();
  if (first == nullptr || first->type == TOKEN_CHAR) {
    PushBack(first);
    return false;
  }
  bool identity = false;
  int depth = 0;
  for (Token* t = GetNextToken(); t != nullptr && !identity; t = GetNextToken()) {
    if (depth == 0 && (IsCharToken(t, ',') || IsCharToken(t, ';') || sqlwords::EndsStatementBefore(*this, t))) break;
    if (IsCharToken(t, '(')) ++depth;
    else if (IsCharToken(t, ')') && --depth < 0) break;
    identity = depth == 0 && Is(t, "IDENTITY");
  }
  PushBack(first);
  if (!identity) return false;
  Token* column = GetNextIdentToken(IDENT_COLUMN);
  Token* type = column != nullptr ? GetNextToken() : nullptr;
  if (type == nullptr) return true;
  ParseDataType(type, TYPE_DECLARATION);
  Token* identity_column = nullptr;
  ParseColumnConstraints(alter, table, column, type, GetLastToken(), &identity_column, nullptr, nullptr, nullptr);
  return true;
}

bool SqlParser::ParseAlterIndex(Token* alter, Token*) {
  if (_stats != nullptr) RecordStatement(true, alter, "ALTER INDEX");
  Token* name = GetNextIdentToken(IDENT_NAME);
  tk_logger::log(tk_log_detail, "SqlParser::ParseAlterIndex(%.*s)", LenOrNull(name), TxtOrNull(name));
  bool options = false;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (Is(t, "NOPARALLEL")) {
      options = true;
    } else if (Is(t, "PARALLEL")) {
      GetNextToken();
      options = true;
    } else {
      PushBack(t);
      break;
    }
  }
  if (options && !IsTarget(SQL_ORACLE)) {
    Token* semi = GetNextCharToken(';');
    CommentOut(alter, semi != nullptr ? semi : GetLastToken());
    return true;
  }
  // ON t REBUILD and the like: the rest as written.
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && routine_.object_type != ROUTINE_NONE &&
      PeekNextWordToken("ON") != nullptr)
    WarnStatementOnce(alter, "ALTER INDEX ... ON kept as written: PostgreSQL's ALTER INDEX names no table, and has no "
                             "REBUILD, REORGANIZE nor DISABLE");
  if (!ParseRestOfStatement(GetLastToken())) SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseAlterSequence(Token* alter, Token* sequence) {
  if (alter == nullptr || sequence == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, alter, "ALTER SEQUENCE");
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseAlterSequence(%.*s)", Len(name), Txt(name));
  StatsEntry sequence_stats;  // the options' levels, for the sequence tally
  ParseSequenceOptions(nullptr, nullptr, &sequence_stats);
  if (_stats != nullptr) RecordSequenceStatement(alter, "ALTER SEQUENCE", &sequence_stats);
  // RESTART WITH n and the like: the rest as written.
  if (!ParseRestOfStatement(GetLastToken())) SqlServerAddStmtDelimiter(false);
  return true;
}
