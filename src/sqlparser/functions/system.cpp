// NEWID, SCOPE_IDENTITY, DB_NAME, USER_NAME, OBJECT_NAME, ARGN, TSEQUAL, HASH,
// HASHBYTES and the other system, identity and catalogue functions, by target.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/functions/xpath_text.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

// Whether the token's whole text, quotes included, is `text` in any case.
bool IsWholeText(const Token* t, const std::string& text) {
  std::string out = OutputText(t);
  return !out.empty() && out.size() == text.size() && EqualsNoCase(out.data(), text.data(), out.size());
}

bool IsQuotedEither(const Token* t, const char* text) {
  return IsWholeText(t, std::string("'") + text + "'") || IsWholeText(t, std::string("\"") + text + "\"");
}

// Whether the token's text has an upper-case letter.
bool HasUpperInOutput(const Token* t) {
  for (char c : OutputText(t))
    if (c >= 'A' && c <= 'Z') return true;
  return false;
}

// An argument that may be left out: none when ")" comes next (given back).
Argument ReadOptionalArgument(SqlParser& p) {
  Token* t = p.GetNextToken();
  if (t == nullptr) return Argument();
  if (IsCharToken(t, ')')) {
    p.PushBack(t);
    return Argument();
  }
  Argument a;
  a.first = t;
  p.ParseExpression(t, EXPR_NORMAL);
  a.last = p.GetLastToken();
  return a;
}

// Arguments separated by commas: `fixed` of them, then up to `optional` more
// when a "," follows. A missing "," ends the list; the end of the text where
// a fixed argument is due gives false.
struct ArgumentList {
  std::vector<Argument> args;
  std::vector<Token*> commas;  // commas[i] is the one before args[i + 1]
};

bool ReadArgumentsInto(SqlParser& p, int fixed, int optional, ArgumentList* list) {
  for (int i = 0; i < fixed + optional; ++i) {
    if (i > 0) {
      Token* comma = p.GetNextCharToken(',');
      if (comma == nullptr) break;
      list->commas.push_back(comma);
    }
    Argument a = ReadArgument(p);
    if (a.missing()) return i >= fixed;
    list->args.push_back(a);
  }
  return true;
}

// The name becomes `text` (the call's "(" is kept, the argument follows it).
void ChangeToContext(Token* name, Token* open, const char* text) {
  Token::Change(name, text, nullptr);
  Token::Remove(open, false);
}

}  // namespace

// ARGN(i, a, b, c) is CASE WHEN i = 1 THEN a WHEN i = 2 THEN b ... END.
bool SqlParser::ParseFunctionArgn(Token* name, Token* open) {
  Argument index = ReadArgument(*this);
  if (index.missing()) return false;
  Token* index_comma = GetNextCharToken(',');
  if (index_comma == nullptr) return false;
  std::vector<Argument> values;
  std::vector<Token*> commas;
  while (true) {
    Argument a = ReadArgument(*this);
    if (a.missing()) break;
    values.push_back(a);
    Token* comma = GetNextCharToken(',');
    if (comma == nullptr) break;
    commas.push_back(comma);
  }
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_DIALECT_9)) return true;

  for (size_t i = 0; i < values.size(); ++i) {
    Token* first = values[i].first;
    Prepend(first, " WHEN ", name);
    PrependCopies(first, index.first, index.last, true);
    PrependRaw(first, " = ");
    PrependRaw(first, std::to_string(i + 1));
    Prepend(first, " THEN ", name);
  }
  for (Token* comma : commas) Token::Remove(comma, false);
  Token::Change(name, "CASE", nullptr);
  Token::RemoveRange(open, index_comma);
  if (close != nullptr) {
    Prepend(close, " END", name);
    Token::Remove(close, false);
  } else {
    Append(GetLastToken(), " END", name);
  }
  return true;
}

// ASEHOSTNAME(): the server's host name.
bool SqlParser::ParseFunctionAsehostname(Token* name, Token* open) {
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return false;
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "HOST_NAME", nullptr);
  } else if (IsTarget(SQL_ORACLE)) {
    ChangeToContext(name, open, "SYS_CONTEXT('USERENV', 'SERVER_HOST'");
  } else if (IsMysqlTarget(*this)) {
    Token::Change(name, "@@hostname", nullptr);
    Token::RemoveRange(open, close);
  }
  return true;
}

// COL_NAME(table, column [, x]): the third argument is dropped.
bool SqlParser::ParseFunctionColName(Token*, Token*) {
  ArgumentList list;
  if (!ReadArgumentsInto(*this, 2, 1, &list)) return false;
  GetNextCharToken(')');
  if (list.args.size() == 3 && !IsTarget(SQL_SQLSERVER_SIBLING)) Token::RemoveRange(list.commas[1], list.args[2].last);
  return true;
}

// CURSOR_ROWCOUNT(cursor).
bool SqlParser::ParseFunctionCursorRowcount(Token* name, Token* open) {
  Token* cursor = GetNextToken();
  if (cursor == nullptr) return false;
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) {
    Append(cursor, "%ROWCOUNT", name);
    Token::Remove(name, false);
    Token::Remove(open, false);
    if (close != nullptr) Token::Remove(close, false);
  }
  return true;
}

// DB_ID([name]).
bool SqlParser::ParseFunctionDbId(Token* name, Token* open) {
  Argument arg = ReadOptionalArgument(*this);
  GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE) && arg.missing()) ChangeToContext(name, open, "SYS_CONTEXT('USERENV', 'CURRENT_SCHEMAID'");
  return true;
}

// DB_INSTANCEID([x]), INSTANCE_ID([x]), INSTANCE_NAME([x]); `attribute`
// names what Oracle's SYS_CONTEXT gives.
bool SqlParser::ParseFunctionInstanceContext(Token* name, Token* open, std::string_view attribute) {
  Argument arg = ReadOptionalArgument(*this);
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return false;
  if (arg.missing()) {
    if (IsTarget(SQL_ORACLE)) {
      const std::string context = "SYS_CONTEXT('USERENV', '" + std::string(attribute) + "'";
      ChangeToContext(name, open, context.c_str());
    } else if (IsTarget(SQL_SQLSERVER)) {
      Token::Change(name, "@@SERVICENAME", nullptr);
      Token::RemoveRange(open, close);
    }
  }
  return true;
}

// DB_NAME([id]); without an argument, the current database.
bool SqlParser::ParseFunctionDbName(Token* name, Token* open) {
  Argument arg = ReadOptionalArgument(*this);
  GetNextCharToken(')');
  if (IsTarget(SQL_POSTGRESQL)) {
    if (arg.missing()) Token::Change(name, "CURRENT_DATABASE", nullptr);
  } else if (IsTarget(SQL_ORACLE)) {
    if (arg.missing()) ChangeToContext(name, open, "SYS_CONTEXT('USERENV', 'CURRENT_SCHEMA'");
  } else if (IsMysqlTarget(*this)) {
    Token::Change(name, "DATABASE", nullptr);
  }
  return true;
}

// DBINFO('sqlca.sqlerrd1'): the serial just inserted; 'sqlca.sqlerrd2': the
// rows processed.
bool SqlParser::ParseFunctionDbinfo(Token* name, Token* open) {
  Token* what = GetNextToken();
  if (what == nullptr) return false;
  Token* close = GetNextCharToken(')');
  Token* last = close != nullptr ? close : what;
  if (IsQuotedEither(what, "sqlca.sqlerrd1")) {
    if (IsTarget(SQL_ORACLE)) {
      if (routine_.last_insert != nullptr) PrependCopy(name, routine_.last_insert);
      PrependRaw(name, "_seq");
      Token::Change(name, ".CURRVAL", nullptr);
      Token::RemoveRange(open, last);
    }
  } else if (IsQuotedEither(what, "sqlca.sqlerrd2")) {
    if (IsTarget(SQL_ORACLE)) {
      Token::Change(name, "SQL%ROWCOUNT", nullptr);
      Token::RemoveRange(open, last);
    } else if (IsTarget(SQL_SQLSERVER)) {
      Token::Change(name, "@@ROWCOUNT", nullptr);
      Token::RemoveRange(open, last);
    }
  }
  return true;
}

// EXPRTYPE(statement, number).
bool SqlParser::ParseFunctionExprtype(Token*, Token*) {
  if (GetNextToken() == nullptr) return false;
  if (GetNextCharToken(',') == nullptr) return false;
  if (GetNextToken() == nullptr) return false;
  GetNextCharToken(')');
  return true;
}

// HASH(x [, algorithm]).
bool SqlParser::ParseFunctionHash(Token* name, Token* open) {
  Argument value = ReadArgument(*this);
  if (value.missing()) return false;
  Token* comma = GetNextCharToken(',');
  Token* algorithm = comma != nullptr ? GetNextToken() : nullptr;
  if (comma != nullptr && algorithm == nullptr) return false;
  GetNextCharToken(')');

  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "HASHBYTES", nullptr);
    if (algorithm != nullptr) {
      if (IsWholeText(algorithm, "'SHA256'")) Token::ChangeRaw(algorithm, HasUpperInOutput(algorithm) ? "'SHA2_256'" : "'sha2_256'");
      Token* copy = AppendCopy(open, algorithm);
      AppendRaw(copy, ", ");
      Token::RemoveRange(comma, algorithm);
    } else {
      AppendRaw(open, "'MD5', ");
    }
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "DBMS_CRYPTO.HASH(UTL_RAW.CAST_TO_RAW", nullptr);
    Token* close_raw = Append(value.last, ")", name);
    if (algorithm == nullptr) {
      AppendRaw(close_raw, ", 2");
    } else if (IsWholeText(algorithm, "'MD5'")) {
      Token::Change(algorithm, "2", nullptr);
    } else if (IsWholeText(algorithm, "'SHA1'")) {
      Token::Change(algorithm, "3", nullptr);
    }
  } else if (IsMysqlTarget(*this)) {
    const char* to = nullptr;
    if (algorithm == nullptr || IsWholeText(algorithm, "'MD5'")) to = "MD5";
    else if (IsWholeText(algorithm, "'SHA1'")) to = "SHA1";
    if (to != nullptr) {
      Token::Change(name, to, nullptr);
      if (algorithm != nullptr) Token::RemoveRange(comma, algorithm);
    }
  }
  return true;
}

namespace {

bool IsNationalTerm(SqlParser& p, const Argument& a);

// Whether a HASHBYTES value is NVARCHAR text, whose bytes SQL Server hashes
// as UTF-16: an N'...' literal, a variable or parameter declared NCHAR,
// NVARCHAR or NTEXT, a CAST or CONVERT to one of those, or a "+" of which
// one term is, as T-SQL's "+" gives NVARCHAR then.
bool IsNationalText(SqlParser& p, const Argument& a) {
  if (a.first == nullptr) return false;
  if (a.first == a.last) return IsNationalTerm(p, a);
  int depth = 0;
  Token* term = a.first;
  Token* term_last = nullptr;
  for (Token* t = a.first;; t = t->next) {
    if (t == nullptr) return false;
    const bool skipped = (t->flags & TOKEN_INSERTED) || Token::IsBlank(t) || t->type == TOKEN_COMMENT;
    const bool plus = !skipped && depth == 0 && t != a.first && IsSourceChar(t, '+');
    if (plus || t == a.last) {
      if (!plus && !skipped) {
        if (term == nullptr) term = t;
        term_last = t;
      }
      // A "+" turned into "||" keeps its own character.
      if (term_last != nullptr && IsNationalTerm(p, {term, term_last})) return true;
      if (t == a.last) return false;
      term = nullptr;
      term_last = nullptr;
      continue;
    }
    if (skipped) continue;
    if (term == nullptr) term = t;
    if (IsCharToken(t, '(')) ++depth;
    else if (IsCharToken(t, ')')) --depth;
    term_last = t;
  }
}

// One term of a HASHBYTES value: a literal, a variable, a column or a CAST or
// CONVERT.
bool IsNationalTerm(SqlParser& p, const Argument& a) {
  if (a.first == nullptr) return false;
  if (a.IsString()) return a.first->source != nullptr && (a.first->source[0] == 'N' || a.first->source[0] == 'n');
  if (TypeOfVariable(p, a).national) return true;
  if (a.first == a.last) return number_kinds::IsNationalColumn(p, a.first);
  const bool convert = Is(a.first, "CONVERT");
  if (!convert && !Is(a.first, "CAST")) return false;
  // The type: CONVERT's first word, CAST's word after its AS; the call must
  // be the whole argument.
  bool type_next = false;
  bool national = false;
  int depth = 0;
  for (Token* t = a.first->next; t != nullptr; t = t->next) {
    if ((t->flags & TOKEN_INSERTED) || Token::IsBlank(t) || t->type == TOKEN_COMMENT) {
      if (t == a.last) return false;
      continue;
    }
    if (IsCharToken(t, '(')) {
      if (++depth == 1 && convert) type_next = true;
    } else if (IsCharToken(t, ')')) {
      if (--depth == 0) return t == a.last && national;
    } else if (depth == 1 && type_next) {
      national = IsAnyWord(t, {"NVARCHAR", "NCHAR", "NTEXT"});
      type_next = false;
    } else if (depth == 1 && Is(t, "AS")) {
      type_next = true;
    }
    if (t == a.last) return false;
  }
  return false;
}

}  // namespace

// CHECKSUM(a, ...) and BINARY_CHECKSUM(a, ...): kept for the support file's
// functions of the same names, which hash their arguments' text; each
// argument but a string literal is cast to TEXT, so that values of any types
// meet in one call. CHECKSUM(*) hashes every column of the FROM clause, which
// a call cannot name before the FROM clause is read: it stays as written.
bool SqlParser::ParseFunctionChecksum(Token* name, Token*) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return ParseGenericFunction(name);
  if (Token* star = GetNextCharToken('*')) {
    PushBack(star);
    WarnEntry(name, SourceText(name) + "(*) kept as written: PostgreSQL's " + SourceText(name) +
                        " takes values, not a row; name the columns");
    return ParseGenericFunction(name);
  }
  do {
    Argument a = ReadArgumentWithInserted(*this);
    if (a.missing()) return false;
    if (a.IsString()) continue;
    Prepend(a.first, "CAST(", name);
    Append(a.last, " AS TEXT)", name);
  } while (GetNextCharToken(',') != nullptr);
  return GetNextCharToken(')') != nullptr;
}

// HASHBYTES(algorithm, value): kept for the support file's hashbytes; NVARCHAR
// text goes through nvarchar_bytes, so that its UTF-16 bytes are hashed.
bool SqlParser::ParseFunctionHashbytes(Token* name, Token*) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return ParseGenericFunction(name);
  if (ReadArgument(*this).missing()) return false;
  Argument value = ReadArgumentAfterComma(*this);
  GetNextCharToken(')');
  if (IsNationalText(*this, value)) {
    Prepend(WithInsertedBefore(value.first), "nvarchar_bytes(", name);
    AppendRaw(WithInsertedAfter(value.last), ")");
  }
  return true;
}

// HOST_ID(), IS_SINGLEUSERMODE().
bool SqlParser::ParseFunctionHostId(Token*, Token*) {
  return GetNextCharToken(')') != nullptr;
}

// HOST_NAME(): the client's host name; PostgreSQL keeps the call.
bool SqlParser::ParseFunctionHostName(Token* name, Token* open) {
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) {
    ChangeToContext(name, open, "SYS_CONTEXT('USERENV', 'SERVER_HOST'");
  } else if (IsMysqlTarget(*this)) {
    Token::Change(name, "@@HOSTNAME", nullptr);
    Token::Remove(open, false);
    Token::Remove(close, false);
  }
  return true;
}

// IDENTITY(type [, seed, step]), as in SELECT ... INTO; the whole argument
// list is read, so the query around it goes on after the ")".
bool SqlParser::ParseFunctionIdentity(Token* name, Token* open) {
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) return ConvertIdentityNumbering(name, open);
  ArgumentList list;
  if (!ReadArgumentsInto(*this, 1, 2, &list)) return false;
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "ROWNUM", nullptr);
    Token::RemoveRange(open, close != nullptr ? close : list.args.back().last);
  } else if (IsTarget(SQL_SQLSERVER) && close != nullptr) {
    Token::Change(name, "ROW_NUMBER", nullptr);
    Token::RemoveRange(list.args.front().first, list.args.back().last);
    Append(close, " OVER(ORDER BY (SELECT 1))", name);
  }
  return true;
}

// IDENTITY(type [, seed, step]) numbers the rows SELECT ... INTO writes from
// the seed by the step: CAST(seed + (ROW_NUMBER() OVER () - 1) * step AS type).
bool SqlParser::ConvertIdentityNumbering(Token* name, Token* open) {
  Token* type = GetNextToken();
  if (type == nullptr || IsCharToken(type, ')')) {
    PushBack(type);
    return false;
  }
  ParseDataType(type, TYPE_CAST);
  Token* type_end = GetLastToken();
  Argument seed, step;
  Token* seed_comma = GetNextCharToken(',');
  Token* step_comma = nullptr;
  if (seed_comma != nullptr) {
    seed = ReadArgument(*this);
    step_comma = seed.present() ? GetNextCharToken(',') : nullptr;
    step = step_comma != nullptr ? ReadArgument(*this) : Argument();
    if (step.missing()) return false;
  }
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return false;
  // The new table's column becomes an identity after the statement.
  RoutineState::SelectIdentity& identity = routine_.select_identity;
  identity = {};
  identity.call = name;
  identity.integer = Is(type, "INT") || Is(type, "INTEGER") || Is(type, "BIGINT") || Is(type, "SMALLINT") ||
                     Is(type, "TINYINT");
  identity.seed = seed.present() ? OutputRange(seed.first, seed.last) : "1";
  identity.step = step.present() ? OutputRange(step.first, step.last) : "1";
  Token::Change(name, "CAST", name);
  Prepend(close, " AS ", name);
  PrependCopies(close, type, type_end, false);
  if (seed_comma == nullptr) {
    Token::RemoveRange(type, type_end);
    Append(open, "ROW_NUMBER() OVER ()", name);
  } else {
    Token::RemoveRange(type, seed_comma);
    Token::RemoveSpaceAfter(seed_comma);
    Token::Change(step_comma, " + (ROW_NUMBER() OVER () - 1) * ", name);
    Token::RemoveSpaceAfter(step_comma);
  }
  return true;
}

// INDEX_COL(table, index, key [, user]): the fourth argument is dropped.
bool SqlParser::ParseFunctionIndexCol(Token*, Token*) {
  ArgumentList list;
  if (!ReadArgumentsInto(*this, 3, 1, &list)) return false;
  GetNextCharToken(')');
  if (list.args.size() == 4 && !IsTarget(SQL_SQLSERVER_SIBLING)) Token::RemoveRange(list.commas[2], list.args[3].last);
  return true;
}

// INDEX_COLORDER(table, index, key [, user]).
bool SqlParser::ParseFunctionIndexColorder(Token*, Token*) {
  ArgumentList list;
  if (!ReadArgumentsInto(*this, 3, 1, &list)) return false;
  GetNextCharToken(')');
  return true;
}

// INDEX_NAME(database, object, index).
bool SqlParser::ParseFunctionIndexName(Token*, Token*) {
  ArgumentList list;
  if (!ReadArgumentsInto(*this, 3, 0, &list)) return false;
  GetNextCharToken(')');
  return true;
}

// LASTAUTOINC(STATEMENT | CONNECTION).
bool SqlParser::ParseFunctionLastautoinc(Token* name, Token* open) {
  Token* scope = GetNextToken();
  Token* close = GetNextCharToken(')');
  if (scope == nullptr || !IsTarget(SQL_SQLSERVER)) return true;
  if (Is(scope, "STATEMENT")) {
    Token::Change(name, "SCOPE_IDENTITY", nullptr);
    Token::Remove(scope, false);
  } else if (Is(scope, "CONNECTION")) {
    Token::Change(name, "@@IDENTITY", nullptr);
    Token::RemoveRange(open, close != nullptr ? close : scope);
  }
  return true;
}

// NEWID([x]): a new GUID; an argument is dropped. From SQL Server it is
// written as SQL Server writes it, in upper case (value_text.h).
bool SqlParser::ParseFunctionNewid(Token* name, Token*) {
  Argument arg = ReadOptionalArgument(*this);
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_SQLSERVER_SIBLING)) return true;
  if (arg.present()) Token::RemoveRange(arg.first, arg.last);
  if (IsTarget(SQL_POSTGRESQL)) {
    if (arg.missing()) Token::Change(name, "gen_random_uuid", nullptr);
    if (arg.missing() && close != nullptr && IsSource(SQL_SQLSERVER)) {
      Prepend(name, "upper(CAST(", name);
      Append(WithInsertedAfter(close), " AS TEXT))", name);
    }
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "SYS_GUID", nullptr);
  } else if (IsMysqlTarget(*this)) {
    Token::Change(name, "UUID", nullptr);
  }
  return true;
}

// NEWIDSTRING().
bool SqlParser::ParseFunctionNewidstring(Token* name, Token*) {
  GetNextCharToken(')');
  if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "NEWID", nullptr);
  else if (IsTarget(SQL_ORACLE)) Token::Change(name, "SYS_GUID", nullptr);
  else if (IsMysqlTarget(*this)) Token::Change(name, "UUID", nullptr);
  return true;
}

// NEXT_IDENTITY(table): the value the next insert takes.
bool SqlParser::ParseFunctionNextIdentity(Token* name, Token*) {
  Argument table = ReadArgument(*this);
  if (table.missing()) return false;
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return false;
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "IDENT_CURRENT", nullptr);
    Token* t = Append(close, " + IDENT_INCR(", name);
    t = AppendCopies(t, table.first, table.last, false);
    AppendRaw(t, ")");
  }
  return true;
}

// OBJECT_NAME(id [, database]), PARTITION_OBJECT_ID(...): PostgreSQL keeps
// the call.
bool SqlParser::ParseFunctionObjectName(Token*, Token*) {
  ArgumentList list;
  if (!ReadArgumentsInto(*this, 1, 1, &list)) return false;
  return GetNextCharToken(')') != nullptr;
}

// OBJECT_OWNER_ID(id [, database]).
bool SqlParser::ParseFunctionObjectOwnerId(Token* name, Token*) {
  ArgumentList list;
  if (!ReadArgumentsInto(*this, 1, 1, &list)) return false;
  if (GetNextCharToken(')') == nullptr) return false;
  if (IsTarget(SQL_SQLSERVER) && list.args.size() == 1) {
    Token::Change(name, "OBJECTPROPERTY", nullptr);
    AppendRaw(list.args[0].last, ", 'OWNERID'");
  }
  return true;
}

// SERVERPROPERTY('name'): the support file's function gives its value as
// text; the properties SQL Server gives as a number are read as INT, as T-SQL
// code compares them (SERVERPROPERTY('EngineEdition') = 5).
bool SqlParser::ParseFunctionServerProperty(Token* name, Token*) {
  Argument property = ReadArgument(*this);
  Token* close = GetNextCharToken(')');
  if (close == nullptr || property.missing()) return false;
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return true;
  if (!property.IsString() || property.first->source == nullptr) return true;
  std::string text = xpath_text::LiteralText(std::string_view(property.first->source, property.first->source_len));
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static constexpr std::string_view kNumbers[] = {
      "editionid",         "engineedition",    "filestreamconfiguredlevel", "filestreameffectivelevel",
      "hadrmanagerstatus", "isclustered",      "isfulltextinstalled",       "ishadrenabled",
      "isintegratedsecurityonly", "islocaldb", "issingleuser",              "isxtpsupported",
      "numlicenses",       "processid"};
  for (std::string_view number : kNumbers) {
    if (text != number) continue;
    PrependRaw(name, "CAST(");
    AppendRaw(close, text == "editionid" ? " AS BIGINT)" : " AS INT)");
    name->data_class = DATA_NUMBER;
    return true;
  }
  name->data_class = DATA_STRING;
  return true;
}

// PARTITION_ID(a, b [, c]), PARTITION_NAME(...).
bool SqlParser::ParseFunctionPartitionId(Token*, Token*) {
  ArgumentList list;
  if (!ReadArgumentsInto(*this, 2, 1, &list) || list.args.size() < 2) return false;
  return GetNextCharToken(')') != nullptr;
}

// PASSWORD_RANDOM([length]).
bool SqlParser::ParseFunctionPasswordRandom(Token* name, Token* open) {
  Argument arg = ReadOptionalArgument(*this);
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "DBMS_RANDOM.STRING", nullptr);
    AppendRaw(open, "'P', ");
    if (arg.missing()) PrependRaw(close, "6");
  }
  return true;
}

// SCOPE_IDENTITY(): in a T-SQL routine for PostgreSQL, the variable its
// INSERTs set (AddScopeIdentityCaptures), as lastval() would also see the
// sequences the INSERT's triggers used; elsewhere the call stays.
bool SqlParser::ParseFunctionScopeIdentity(Token* name, Token* open) {
  Token* close = GetNextCharToken(')');
  if (IsMysqlTarget(*this)) Token::Change(name, "LAST_INSERT_ID", nullptr);
  if (close != nullptr && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && routine_.object_type != ROUTINE_NONE) {
    Token::ChangeRaw(name, "v_scope_identity");
    Token::RemoveRange(open, close);
    routine_.scope_identity_read = 1;
  }
  return true;
}

// SUSER_ID([login]).
bool SqlParser::ParseFunctionSuserId(Token* name, Token* open) {
  Argument arg = ReadOptionalArgument(*this);
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return false;
  if (IsTarget(SQL_ORACLE) && arg.missing()) {
    Token::Change(name, "UID", nullptr);
    Token::RemoveRange(open, close);
  }
  return true;
}

// SUSER_NAME([id]); without an argument, the login of the session.
bool SqlParser::ParseFunctionSuserName(Token* name, Token* open) {
  Argument arg = ReadOptionalArgument(*this);
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return false;
  if (IsTarget(SQL_POSTGRESQL)) {
    if (arg.missing()) {
      Token::Change(name, "SESSION_USER", nullptr);
      Token::RemoveRange(open, close);
    }
  } else if (IsTarget(SQL_ORACLE)) {
    if (arg.missing()) ChangeToContext(name, open, "SYS_CONTEXT('USERENV', 'OS_USER'");
  } else if (IsMysqlTarget(*this)) {
    Token::Change(name, "CURRENT_USER", nullptr);
  }
  return true;
}

// SYS_CONTEXT(namespace, parameter [, length]).
bool SqlParser::ParseFunctionSysContext(Token*, Token*) {
  ArgumentList list;
  if (!ReadArgumentsInto(*this, 2, 1, &list) || list.args.size() < 2) return false;
  GetNextCharToken(')');
  return true;
}

// SYS_GUID().
bool SqlParser::ParseFunctionSysGuid(Token* name, Token*) {
  Token* close = GetNextCharToken(')');
  if (IsMysqlTarget(*this) && close != nullptr) {
    Token::Change(name, "REPLACE(UUID", nullptr);
    AppendRaw(close, ", '-', '')");
  }
  return true;
}

// TSEQUAL(a, b) is a = b.
bool SqlParser::ParseFunctionTsequal(Token* name, Token* open) {
  if (ReadArgument(*this).missing()) return false;
  Token* comma = GetNextCharToken(',');
  if (comma == nullptr) return false;
  if (ReadArgument(*this).missing()) return false;
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_SQLSERVER_SIBLING, SQL_DIALECT_9)) return true;
  Token::RemoveRange(name, open);
  Token::Change(comma, " =", nullptr);
  if (close != nullptr) Token::Remove(close, false);
  return true;
}

// USCALAR(x).
bool SqlParser::ParseFunctionUscalar(Token* name, Token*) {
  ReadArgument(*this);
  GetNextCharToken(')');
  if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "UNICODE", nullptr);
  return true;
}

// USER_ID([user]).
bool SqlParser::ParseFunctionUserId(Token* name, Token* open) {
  Argument arg = ReadOptionalArgument(*this);
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE) && arg.missing() && close != nullptr) {
    Token::Change(name, "UID", nullptr);
    Token::RemoveRange(open, close);
  }
  return true;
}

// USER_NAME([id]); without an argument, the current user.
bool SqlParser::ParseFunctionUserName(Token* name, Token* open) {
  Argument arg = ReadOptionalArgument(*this);
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_POSTGRESQL)) {
    if (arg.missing() && close != nullptr) {
      Token::Change(name, "CURRENT_USER", nullptr);
      Token::RemoveRange(open, close);
    }
  } else if (IsTarget(SQL_ORACLE)) {
    if (arg.missing()) ChangeToContext(name, open, "SYS_CONTEXT('USERENV', 'OS_USER'");
  } else if (IsMysqlTarget(*this)) {
    Token::Change(name, "USER", nullptr);
  }
  return true;
}

// USERENV(parameter).
bool SqlParser::ParseFunctionUserenv(Token*, Token*) {
  if (GetNextToken() == nullptr) return false;
  GetNextCharToken(')');
  return true;
}
