// CREATE INDEX, VIEW, TYPE, SCHEMA, SEQUENCE, DATABASE and RULE, Oracle
// packages and DB2 storage statements.
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statistics.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;

namespace {

// The text of the input from `first` through `last`, as written: what the
// translators inserted left out.
std::string SourceSpan(const Token* first, const Token* last) {
  // The walk ends after `last`; if `last` is null or not on the chain after `first`, it runs to
  // the end of the list. A null `first` gives an empty string.
  std::string text;
  for (const Token* t = first; t != nullptr; t = t->next) {
    if ((t->flags & TOKEN_INSERTED) == 0) {
      // A token without a source pointer can stand for a run of one character, so a space token
      // with a run length of 3 adds three spaces. A token with neither source nor character adds
      // nothing.
      if (t->source != nullptr) text.append(t->source, t->source_len);
      else if (t->chr != 0) text.append(Token::RunLength(t), t->chr);
    }
    // The test follows the append so that `last` itself is included, and it sits outside the flag
    // check so that an inserted `last` still ends the walk.
    if (t == last) break;
  }
  return text;
}

}  // namespace

// Gives the PostgreSQL name for an index on a SQL Server temporary table by adding the table's
// name to the index's. An empty result means no renaming applies, and ParseCreateIndex then leaves
// the name as it is.
std::string SqlParser::TempIndexName(const std::string& index, std::string_view table) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || index.empty()) return "";
  std::string temp = TempTableName(table);
  // The name must be one quoted identifier, its second quote being its last character. "#t1"
  // passes, with that quote at position 4 of 5 characters; a two-part "a"."b" has it at position 2
  // and is turned down, as are an unclosed name and a bare pair of quotes.
  if (temp.size() < 3 || temp.find('"', 1) != temp.size() - 1) return "";
  std::string suffix = "_";
  for (char c : temp.substr(1, temp.size() - 2)) {
    // Leading # signs are dropped while the suffix holds only its underscore, so "#t1" and "##t1"
    // both give _t1. A later # or any other character outside letters, digits and underscore
    // becomes an underscore: "#my tab" gives _my_tab.
    if (c == '#' && suffix.size() == 1) continue;
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    suffix.push_back(plain ? c : '_');
  }
  return FitPostgresName(NameWithSuffix(index, suffix));
}

// Expects the reader to stand just after INDEX. `unique` may be null and matters only for
// Greenplum, where the index's columns are also written back into the table's earlier CREATE
// TABLE. Returns false when the index or table name is missing.
bool SqlParser::ParseCreateIndex(Token* create, Token* unique, Token* index) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateIndex");
  if (create == nullptr || index == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, create, "CREATE INDEX");
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) return false;
  // This note and NOTE_INDEX_END, both filed under the name token, mark where the statement begins
  // and ends.
  AddObjectNote(NOTE_INDEX_START, name, create);

  GetNextWordToken("ON");
  Token* table = GetNextIdentToken(IDENT_OBJECT);
  if (table == nullptr) return false;
  // Index names are unique in a schema, and all temporary tables share one.
  if (std::string temp = TempIndexName(OutputText(name), SourceText(table)); !temp.empty())
    Token::ChangeRaw(name, temp);

  // Greenplum: a unique index's columns become the table's distribution key.
  ObjectNote* distribution = nullptr;
  // The point in the earlier CREATE TABLE where the next piece of the key goes. It moves forward
  // with each insertion, and while it is null no columns are copied.
  Token* collect_at = nullptr;
  if (IsTarget(SQL_GREENPLUM) && unique != nullptr && FindObjectNote(NOTE_TABLE, table) != nullptr) {
    distribution = FindObjectNote(NOTE_DISTRIBUTION, table);
    // A key the table already has is kept. The flag is also set at the end of this method, so only
    // the first unique index that gets here supplies the key and a second one adds no further
    // clause.
    if (distribution != nullptr && !distribution->distribution_key_given && distribution->position != nullptr) {
      Token* table_create = FindObjectNote(NOTE_TABLE, table)->position;
      collect_at = Append(distribution->position, " DISTRIBUTED BY (", table_create);
    } else {
      // Clearing the note keeps the end of the method from closing a list that was never opened.
      distribution = nullptr;
    }
  }

  // The parenthesis is optional here: the column loop runs either way, and a closing one is looked
  // for only if this one was found.
  Token* open = GetNextCharToken('(');
  for (int count = 0;; ++count) {
    Token* column = GetNextIdentToken(IDENT_NAME);
    if (column == nullptr) break;
    ParseExpression(column, EXPR_NORMAL);
    // CREATE UNIQUE INDEX i ON t (a, b) builds DISTRIBUTED BY (a, b): the first pass has count 0
    // and adds only a, the second adds the comma and b, and the closing parenthesis follows once
    // the statement has been read.
    if (collect_at != nullptr) {
      if (count > 0) collect_at = AppendRaw(collect_at, ", ");
      collect_at = AppendCopy(collect_at, column);
    }
    // ASC or DESC is consumed and stays in the text. Any other token goes back, or the comma or
    // closing parenthesis after the column would be lost to the reads below.
    if (Token* order = GetNextToken(); order != nullptr && !Is(order, "ASC") && !Is(order, "DESC")) PushBack(order);
    Token* comma = GetNextCharToken(',');
    if (comma == nullptr) break;
  }
  if (open != nullptr) GetNextCharToken(')');
  ParseIndexStorage();

  if (IsSqlServerSource()) {
    // INCLUDE (columns) and a filter stay; options and filegroups follow.
    if (GetNextWordToken("INCLUDE") != nullptr && GetNextCharToken('(') != nullptr) {
      // The conditions do all the reading: a name, then a comma, until one of the two is missing.
      while (GetNextIdentToken(IDENT_NAME) != nullptr && GetNextCharToken(',') != nullptr) {
      }
      GetNextCharToken(')');
    }
    if (Token* where = GetNextWordToken("WHERE"))
      ParseBooleanExpression(COND_WHERE, where, nullptr, nullptr, nullptr, nullptr);
    if (Token* with = GetNextWordToken("WITH")) {
      // A WITH that does not open index options is returned to the reader for whatever comes next.
      // The filegroup is looked for here only when there is no WITH.
      if (!ParseSqlServerIndexOptions(with)) PushBack(with);
    } else {
      ParseOnFilegroup();
    }
  }
  AddObjectNote(NOTE_INDEX_END, name, GetLastToken());

  if (distribution != nullptr) {
    AppendRaw(collect_at, ")");
    distribution->distribution_key_given = 1;
  }
  SqlServerAddStmtDelimiter(true);
  return true;
}

// Reads the name, an optional column list, the query and the trailing WITH clauses. The statement
// is recorded at the end, so one that fails for want of a name is not counted; ParseCreateIndex
// and ParseCreateType record before they read the name.
bool SqlParser::ParseCreateView(Token* create, Token* materialized, Token* view) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateView");
  if (create == nullptr || view == nullptr) return false;
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) return false;
  // An INSTEAD OF trigger on it takes the form of a view's.
  if (IsSqlServerSource() && name->source != nullptr)
    script_types_.AddView(std::string_view(name->source, name->source_len));

  if (GetNextCharToken('(') != nullptr) {
    while (GetNextIdentToken(IDENT_NAME) != nullptr && GetNextCharToken(',') != nullptr) {
    }
    GetNextCharToken(')');
  }
  GetNextWordToken("AS");
  // Its columns are known as a table's (a BIT column takes 1 as TRUE).
  routine_.view_name = name;
  if (Token* start = GetSelectStart()) ParseSelectStatement(start, ROUTINE_NONE, SELECT_VIEW, nullptr);
  // The name is set only while the view's own query is read. Left in place, it would make later
  // SELECT statements look like the body of this view.
  routine_.view_name = nullptr;

  for (;;) {
    Token* with = GetNextWordToken("WITH");
    if (with == nullptr) break;
    Token* read = GetNextWordToken("READ");
    Token* only = read != nullptr ? GetNextWordToken("ONLY") : nullptr;
    if (only == nullptr) {
      // Tokens go back last read first, so that the reader returns them in their written order.
      // For WITH READ not followed by ONLY, READ goes back and then WITH; for WITH alone, just
      // WITH. The CHECK OPTION test below relies on finding WITH again.
      PushBack(read != nullptr ? read : with);
      if (read != nullptr) PushBack(with);
      break;
    }
    // MySQL views have no WITH READ ONLY clause. For other targets it has been consumed and stays
    // as written.
    if (IsMySqlTarget()) Token::RemoveRange(with, only);
  }
  // WITH [CASCADED | LOCAL] CHECK OPTION ends the statement as written.
  if (IsSqlServerSource()) {
    if (Token* with = GetNextWordToken("WITH")) {
      Token* check = GetNextWordToken("CHECK");
      if (check == nullptr || GetNextWordToken("OPTION") == nullptr) PushBack(check != nullptr ? check : with);
      if (check == nullptr) PushBack(with);
    }
  }
  SqlServerAddStmtDelimiter(true);
  if (_stats != nullptr && materialized != nullptr)
    RecordStatementDetail(true, create, "CREATE MATERIALIZED VIEW", "Create materialized view", 5, 4);
  else if (_stats != nullptr)
    RecordStatement(true, create, "CREATE VIEW", "Create view");
  return true;
}

// Handles a SQL Server table type (AS TABLE), an alias of a base type (FROM), and any other form,
// which is read as a name followed by a data type. The table type returns from inside its branch;
// the other two share the code after it.
bool SqlParser::ParseCreateType(Token* create, Token* type) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateType");
  if (create == nullptr || type == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, create, "CREATE TYPE");
  // Read as a plain token rather than through GetNextIdentToken. The PostgreSQL paths convert it
  // themselves with ConvertIdentifier, here for a table type and in NoteAliasType for an alias.
  Token* name = GetNextToken();
  if (name == nullptr) return false;

  Token* from = GetNextWordToken("FROM");
  if (from == nullptr && IsSqlServerSource()) {
    // A table type: its columns are read as a table's; PostgreSQL has none.
    if (Token* as = GetNextWordToken("AS")) {
      Token* table = GetNextWordToken("TABLE");
      Token* open = table != nullptr ? GetNextCharToken('(') : nullptr;
      // Not a table type after all: TABLE, if read, goes back before AS, and the statement is read
      // below as an ordinary type.
      if (open == nullptr) {
        PushBack(FirstNotNull(table, as));
        if (table != nullptr) PushBack(as);
      } else if (IsTarget(SQL_POSTGRESQL)) {
        // A composite type: CREATE TYPE t AS (columns).
        ConvertIdentifier(name, IDENT_OBJECT);
        // Must follow the conversion, since it takes the name as it will be output. The entry in
        // script_types_ below uses the source spelling instead.
        NoteCreated(OutputObject::TYPE, OutputText(name));
        // AS stays and only TABLE goes, so CREATE TYPE t AS TABLE (a INT) keeps the shape CREATE
        // TYPE t AS (a ...).
        Token::Remove(table, true);
        if (name->source != nullptr) script_types_.AddTableType(std::string_view(name->source, name->source_len));
        ParseCompositeTypeColumns(name);
        GetNextCharToken(')');
        // WITH (MEMORY_OPTIMIZED = ON): a composite type has no storage.
        if (Token* with = GetNextWordToken("WITH")) {
          if (GetNextCharToken('(') != nullptr) {
            // The options are skipped unread, up to the first closing parenthesis or the end of
            // the input.
            for (Token* t = GetNextToken(); t != nullptr && !IsCharToken(t, ')'); t = GetNextToken()) {
            }
            // The message quotes the clause, so its text is taken before the clause is commented
            // out. Nothing is logged while learning_ is set.
            if (!learning_)
              tk_logger::log(tk_log_user, "Type %s: %s dropped: a composite type has no storage of its own",
                             SourceText(name).c_str(), OutputRange(with, GetLastToken()).c_str());
            CommentOut(with, GetLastToken());
          } else {
            PushBack(with);
          }
        }
        SqlServerAddStmtDelimiter(true);
        return true;
      } else {
        ParseColumnDefinitions(create, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        GetNextCharToken(')');
        SqlServerAddStmtDelimiter(true);
        return true;
      }
    }
  }
  Token* base = GetNextToken();
  if (base == nullptr) return false;
  const bool alias = IsSqlServerSource() && from != nullptr;
  ParseDataType(base, alias ? TYPE_ALIAS_BASE : TYPE_DECLARATION);
  // Taken before NOT and NULL are read, so that the range covers the data type alone: for
  // VARCHAR(20) NOT NULL it runs from VARCHAR to the closing parenthesis.
  Token* base_last = GetLastToken();
  // NULL and NOT NULL, the only clauses of T-SQL's form; the column-clause
  // reader takes anything else.
  Token* not_token = GetNextWordToken("NOT");
  Token* null = GetNextWordToken("NULL");
  // A look ahead only. The constraint reader is called when something other than a semicolon or GO
  // follows, so FROM INT NOT NULL; never reaches it.
  Token* next = GetNextToken();
  PushBack(next);
  if (next != nullptr && !Token::IsChar(next, ';') && !Is(next, "GO"))
    ParseColumnConstraints(create, name, name, base, base_last, nullptr, nullptr, nullptr, nullptr);

  _user_types.Add(name, base, base_last);
  if (alias && IsTarget(SQL_POSTGRESQL) && name->source != nullptr)
    NoteAliasType(name, std::string_view(name->source, name->source_len), base, base_last, not_token, null);

  if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) {
    Append(create, " OR REPLACE", create);
    if (IsSqlServerSource() && from != nullptr) {
      // FROM becomes the opening of an object type whose single attribute has the type's own name:
      // CREATE TYPE Phone FROM a base type turns into CREATE OR REPLACE TYPE Phone AS OBJECT
      // (Phone, the base type and a closing parenthesis.
      Token::Change(from, "AS OBJECT (", create);
      AppendCopy(from, name);
      AppendRaw(GetLastToken(), ")");
    }
    Token* semi = GetNextCharToken(';');
    // In SQL*Plus a slash on its own line runs a CREATE TYPE, which a semicolon alone does not. It
    // goes after the semicolon if there is one, otherwise after the last token read.
    AppendRaw(FirstNotNull(semi, GetLastToken()), "\n/");
  } else if (IsTarget(SQL_POSTGRESQL) && IsSqlServerSource() && from != nullptr) {
    // A type made from a base type is a domain.
    Token::Change(type, "DOMAIN", type);
    // With both changes CREATE TYPE Phone FROM VARCHAR(20) has the form CREATE DOMAIN Phone AS
    // VARCHAR(20).
    Token::Change(from, "AS", from);
  }
  SqlServerAddStmtDelimiter(true);
  return true;
}

void SqlParser::NoteAliasType(Token* name, std::string_view key, Token* base, Token* base_last, Token* not_token,
                              Token* null) {
  // NULL written alone leaves this false, and the clause then stays in the text. The flag is
  // stored with the alias because the NOT NULL itself is commented out below.
  const bool not_null = not_token != nullptr && null != nullptr;
  script_types_.AddAlias(key, {SourceSpan(base, base_last), base->data_class, base->subclass, not_null});
  // SQL Server applies NOT NULL to the columns of the type, not to its
  // variables and parameters, which a domain's NOT NULL would refuse NULL.
  if (not_null) CommentOut(not_token, null);
  // The order counts: the name is converted, then qualified where needed, and only then noted, so
  // that the noted name is the final one.
  ConvertIdentifier(name, IDENT_OBJECT);
  QualifyShadowedType(name, true);
  NoteCreated(OutputObject::TYPE, OutputText(name));
}

// Reads an optional IF NOT EXISTS, the name and any number of options in any order. Only an Oracle
// target changes the text, because an Oracle schema belongs to a user and is created along with
// it.
bool SqlParser::ParseCreateSchema(Token* create, Token* schema) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateSchema");
  if (create == nullptr || schema == nullptr) return false;
  Token* if_token = GetNextWordToken("IF");
  Token* not_token = GetNextWordTokenIf(if_token, "NOT");
  Token* exists = GetNextWordTokenIf(not_token, "EXISTS");
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (_stats != nullptr) RecordStatement(true, create, "CREATE SCHEMA", "Create schema");
  if (name == nullptr) return false;

  for (;;) {
    // DEFAULT may stand before an option, so it is read first and kept. If no known option
    // follows, both tokens go back in reverse order and the loop ends.
    Token* deflt = GetNextWordToken("DEFAULT");
    Token* option = GetNextToken();
    Token* last = nullptr;
    bool commented = false;
    if (Is(option, "CHARACTER")) {
      GetNextWordToken("SET");
      GetNextCharToken('=');
      last = GetNextToken();
      commented = true;
    } else if (Is(option, "COLLATE")) {
      GetNextCharToken('=');
      last = GetNextToken();
      commented = true;
    } else if (Is(option, "AUTHORIZATION")) {
      last = GetNextIdentToken(IDENT_NAME);
    } else {
      PushBack(option);
      PushBack(deflt);
      break;
    }
    // The comment starts at DEFAULT when it was written and runs through the value, or stops at
    // the option word if the value is missing. AUTHORIZATION is read but not commented out.
    if (commented && IsTarget(SQL_ORACLE)) CommentOut(FirstNotNull(deflt, option), FirstNotNull(last, option));
  }

  if (IsTarget(SQL_ORACLE)) {
    Token::Change(schema, "USER", schema);
    AppendCopy(Append(name, " IDENTIFIED BY ", create), name);
    if (if_token != nullptr) Token::RemoveRange(if_token, FirstNotNull(exists, not_token, if_token));
  }
  SqlServerDropGo();
  return true;
}

// Reads the options in whatever order they come. For MySQL, which has no sequence objects, the
// statement becomes a call to a procedure named CreateSequence with the name, start and increment
// as arguments.
bool SqlParser::ParseCreateSequence(Token* create, Token* sequence) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateSequence");
  if (create == nullptr || sequence == nullptr) return false;
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) return false;

  Token* start = nullptr;
  Token* increment = nullptr;
  StatsEntry sequence_stats;  // the options' levels, for the sequence tally
  for (;;) {
    // T-SQL's AS type and NO ... options around the shared option reader.
    if (GetNextWordToken("AS") != nullptr) {
      if (Token* t = GetNextToken()) ParseDataType(t, TYPE_DECLARATION);
      continue;
    }
    if (Token* no = GetNextWordToken("NO")) {
      Token* what = GetNextToken();
      // PostgreSQL has no NO CACHE option, so both words go. Other NO options are read and kept.
      if (Is(what, "CACHE") && IsTarget(SQL_POSTGRESQL)) Token::RemoveRange(no, what);
      continue;
    }
    // Fresh pointers on each pass: an option reader call that finds only an increment must not
    // wipe out a start value found earlier.
    Token* s = nullptr;
    Token* i = nullptr;
    if (!ParseSequenceOptions(&s, &i, &sequence_stats)) break;
    if (s != nullptr) start = s;
    if (i != nullptr) increment = i;
  }

  if (IsTarget(SQL_MYSQL)) {
    Token::Change(create, "CALL", create);
    Token::Remove(sequence, true);
    // The name goes inside a string literal: its quotes are doubled.
    PrependRaw(name, "CreateSequence('");
    Token::ChangeRaw(name, QuotesDoubled(OutputText(name)));
    Token* at = AppendRaw(name, "', ");
    // A missing start or increment is written as 1. START WITH 10 INCREMENT BY 5 on s gives
    // CreateSequence('s', 10, 5), and with no options the call is CreateSequence('s', 1, 1). Each
    // insertion continues from the one before, which keeps the arguments in order.
    at = start != nullptr ? AppendCopy(at, start) : AppendRaw(at, "1");
    at = AppendRaw(at, ", ");
    at = increment != nullptr ? AppendCopy(at, increment) : AppendRaw(at, "1");
    AppendRaw(at, ")");
  }
  SqlServerAddStmtDelimiter(true);
  if (_stats != nullptr) RecordStatement(true, create, "CREATE SEQUENCE", "Create sequence");
  if (_stats != nullptr) RecordSequenceStatement(create, "CREATE SEQUENCE", &sequence_stats);
  return true;
}

bool SqlParser::ParseCreateDatabase(Token* create, Token* database) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateDatabase");
  if (create == nullptr || database == nullptr) return false;
  // With an Oracle source the statement is read as CREATE DATABASE LINK, and everything else, its
  // statistics included, is left to that method.
  if (IsSource(SQL_ORACLE)) return ParseCreateDatabaseLink(create, database);
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) return false;
  // The identifier read above takes IF as if it were the name. For targets other than MySQL the
  // whole IF NOT EXISTS is removed and the real name is read after it.
  if (Is(name, "IF") && GetNextWordToken("NOT") != nullptr) {
    Token* exists = GetNextWordToken("EXISTS");
    if (exists != nullptr && !IsTarget(SQL_MYSQL)) {
      Token::RemoveRange(name, exists);
      name = GetNextIdentToken(IDENT_OBJECT);
      if (name == nullptr) return false;
    }
  }
  if (IsSource(SQL_DB2)) ParseDb2DatabaseOptions(create);
  else if (IsSource(SQL_MYSQL)) ParseMySqlDatabaseOptions(create, database, name);
  if (_stats != nullptr) RecordStatement(true, create, "CREATE DATABASE");
  return true;
}

// Keeps the rule's condition in _created_rules under its name, and for PostgreSQL comments out the
// statement itself.
bool SqlParser::ParseCreateRule(Token* create, Token* rule) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateRule");
  if (create == nullptr || rule == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, create, "CREATE RULE");
  Token* name = GetNextToken();
  if (name == nullptr) return false;
  Token* as = GetNextWordToken("AS");
  ParseBooleanExpression(COND_CREATE_RULE, FirstNotNull(as, name), nullptr, nullptr, nullptr, nullptr);
  Token* last = GetLastToken();

  // The stored range starts right after AS, or after the name when AS is missing, and ends with
  // the last token of the condition, so it holds the condition without the CREATE RULE heading.
  _created_rules.Add(name, FirstNotNull(as, name)->next, last);

  if (IsTarget(SQL_POSTGRESQL)) CommentOutWithNote("Converted to a CHECK constraint\n", create, last);
  return true;
}

// Reads the heading, then the members one by one up to the package's END. Java output turns the
// package into a class, Oracle output keeps it, and for other targets the wrapper goes and each
// routine becomes a statement of its own.
bool SqlParser::ParseCreatePackageBody(Token* create, Token* or_token, Token* replace, Token* package, Token* body) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreatePackageBody");
  if (create == nullptr || package == nullptr) return false;
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  // Set while the members are read, so that they can be told from stand-alone routines, and
  // cleared after the loop. The loop has no return inside it, so the value cannot outlast the
  // package.
  _package_body = name;
  Token* as = GetNextWordToken("AS");
  if (as == nullptr) as = GetNextWordToken("IS");

  if (_language == LANGUAGE_JAVA) {
    Token::ChangeRaw(create, "public class");
    if (as != nullptr) Token::ChangeRaw(as, "{");
    // CREATE OR REPLACE PACKAGE BODY p AS becomes public class p {. The removed range starts at OR
    // if it was written, otherwise at PACKAGE, and runs through BODY.
    Token::RemoveRange(FirstNotNull(or_token, replace, package), FirstNotNull(body, package));
  } else if (!IsTarget(SQL_ORACLE)) {
    Token::RemoveRange(create, FirstNotNull(replace, create));
    if (as != nullptr) Token::Remove(as, true);
    CommentOut(package, name);
  }

  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    if (Is(t, "PROCEDURE")) {
      // With the package wrapper gone, a member needs its own CREATE. In a Java class or an Oracle
      // package it has none, which the null tells the routine parser.
      Token* member_create = _language == LANGUAGE_JAVA || IsTarget(SQL_ORACLE) ? nullptr : Prepend(t, "CREATE ", t);
      ParseCreateProcedure(member_create, or_token, replace, t, nullptr);
    } else if (Is(t, "FUNCTION")) {
      Token* member_create = _language == LANGUAGE_JAVA || IsTarget(SQL_ORACLE) ? nullptr : Prepend(t, "CREATE ", t);
      ParseCreateFunction(member_create, or_token, replace, t);
    } else if (Is(t, "BEGIN")) {
      // A BEGIN at package level opens the initialization part. In Java its braces make it an
      // initializer block of the class.
      if (_language == LANGUAGE_JAVA) Token::ChangeRaw(t, "{");
      ParseBlock(BLOCK_ROUTINE_BODY, true, ROUTINE_PROCEDURE, nullptr);
      if (_language == LANGUAGE_JAVA) AppendRaw(GetLastToken(), "\n}");
    } else if (Is(t, "END")) {
      Token* semi = GetNextCharToken(';');
      // The package name may stand between END and the semicolon. For END p; the first try finds
      // no semicolon, the name is read, and the second try finds it.
      if (semi == nullptr && ParseRoutineEndName(name, t)) semi = GetNextCharToken(';');
      Token* slash = GetNextCharToken('/');
      if (_language == LANGUAGE_JAVA) {
        Token::ChangeRaw(t, "}");
        Token::Remove(semi, true);
        Token::Remove(slash, true);
      }
      break;
    } else {
      PushBack(t);
      // The token went back because it is the first of a declaration. If the declaration reader
      // cannot use it, the loop has to stop, or it would read the same token again without end.
      if (!ParseDeclarationSection(nullptr)) break;
    }
  }
  _package_body = nullptr;
  if (_stats != nullptr) RecordStatement(true, create, "CREATE PACKAGE BODY", "Create package body");
  return true;
}

// Reads the specification without changing any text itself. _package_spec is set only while the
// declarations are read, as _package_body is for a body.
bool SqlParser::ParseCreatePackage(Token* create) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreatePackage");
  if (create == nullptr) return false;
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  // AUTHID is followed by one word, DEFINER or CURRENT_USER, which is skipped.
  if (GetNextWordToken("AUTHID") != nullptr) GetNextToken();
  if (GetNextWordToken("AS") == nullptr) GetNextWordToken("IS");
  _package_spec = name;
  ParseDeclarationSection(nullptr);
  if (Token* end = GetNextWordToken("END")) {
    Token* semi = GetNextCharToken(';');
    if (semi == nullptr && ParseRoutineEndName(name, end)) GetNextCharToken(';');
    GetNextCharToken('/');
  }
  _package_spec = nullptr;
  if (_stats != nullptr) RecordStatement(true, create, "CREATE PACKAGE SPEC", "Create package specification");
  return true;
}

bool SqlParser::ParseCreateStogroup(Token* create, Token* stogroup) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateStogroup");
  if (create == nullptr || stogroup == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, create, "CREATE STOGROUP");
  if (GetNextIdentToken(IDENT_NAME) == nullptr) return false;
  // VOLUMES and VCAT are taken in either order, and the first other token ends the statement's
  // options.
  for (;;) {
    if (GetNextWordToken("VOLUMES") != nullptr) {
      if (GetNextCharToken('(') != nullptr) {
        while (GetNextToken() != nullptr && GetNextCharToken(',') != nullptr) {
        }
        GetNextCharToken(')');
      }
    } else if (GetNextWordToken("VCAT") != nullptr) {
      GetNextToken();
    } else {
      break;
    }
  }
  // Storage groups belong to DB2, so for other targets the statement is commented out, with its
  // semicolon if it has one.
  if (!IsTarget(SQL_DB2)) CommentOut(create, FirstNotNull(GetNextCharToken(';'), GetLastToken()));
  return true;
}

bool SqlParser::ParseCreateAuxiliaryTable(Token* create, Token* auxiliary) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateAuxiliaryTable");
  if (create == nullptr || auxiliary == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, create, "CREATE AUXILIARY TABLE");
  if (GetNextWordToken("TABLE") == nullptr) return false;
  if (GetNextIdentToken(IDENT_NAME) == nullptr) return false;
  // The clauses are looked for in this order only. Each may be missing, and each is followed by a
  // single token that is skipped, as in IN x STORES t COLUMN c.
  for (const char* word : {"IN", "STORES", "COLUMN"}) {
    if (GetNextWordToken(word) != nullptr) GetNextToken();
  }
  if (!IsTarget(SQL_DB2)) CommentOut(create, FirstNotNull(GetNextCharToken(';'), GetLastToken()));
  return true;
}

bool SqlParser::ParseCreateTablespace(Token* create, Token* tablespace) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateTablespace");
  if (create == nullptr || tablespace == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, create, "CREATE TABLESPACE");
  // The statement has been counted by now, so a CREATE TABLESPACE from another source appears in
  // the statistics even though this returns false.
  if (!IsSource(SQL_DB2)) return false;
  return ParseDb2TablespaceOptions(create, tablespace);
}
