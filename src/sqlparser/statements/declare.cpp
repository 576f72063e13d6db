// DECLARE statement: variables, conditions, table variables and declared
// temporary tables. For PostgreSQL the declarations form the declaration
// section, so only the routine's first DECLARE keeps its keyword; a DECLARE
// after the first statement moves its variables and cursors there and
// leaves only the assignments of their initial values.
#include <cstring>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Oracle writes the options of a table made from a query before AS.
void MoveOptionsBeforeAs(SqlParser& p, Token* as, Token* first, Token* last) {
  if (as == nullptr || first == nullptr || last == nullptr) return;
  // From the first option that stays.
  Token* live = nullptr;
  for (Token* t = first; t != nullptr && live == nullptr; t = t->next) {
    if (!t->IsRemoved() && !Token::IsBlank(t)) live = t;
    if (t == last) break;
  }
  if (live == nullptr) return;
  first = live;
  p.PrependCopies(as, first, last, false);
  p.PrependRaw(as, " ");
  Token* before = first->prev;
  Token::RemoveRange(before != nullptr && Token::IsBlank(before) ? before : first, last);
}

// T-SQL's ";WITH" puts the ";" that ends a DECLARE in front of the next
// statement. The declaration section ends at that ";", where the body's
// BEGIN goes, and what a translator puts in front of the next statement
// would come before BEGIN: the ";" moves behind the declaration's `end`.
// Gives the new last declaration, or null when no such ";" follows.
Token* TakeLeadingSemicolon(SqlParser& p, Token* end) {
  Token* semi = p.GetNextCharToken(';');
  if (semi == nullptr) return nullptr;
  Token* next = p.GetNextToken();  // read, so that the link to it is made
  if (next == nullptr || semi->next != next) {
    p.PushBack(semi);
    return nullptr;
  }
  p.PushBack(next);
  Token::Remove(semi, false);
  return p.AppendRaw(end, ";");
}

}  // namespace

bool SqlParser::ParseDeclareStatement(Token* declare) {
  if (declare == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::ParseDeclareStatement(%s)", "NULL");
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseDeclareStatement(%.*s)", Len(declare), Txt(declare));
  routine_.statement_start = declare;
  routine_.declaration_anchor = declare;
  if (IsSource(SQL_ORACLE)) {
    if (routine_.object_type == ROUTINE_NONE) routine_.object_type = ROUTINE_PROCEDURE;  // an anonymous block counts as a procedure
    if (ParseDeclarationSection(declare)) return true;
  }
  bool moved = false;  // the first declaration went to the declaration section
  // The keyword of a statement whose declarations moved goes with them.
  auto done = [&]() {
    if (moved) Token::Remove(declare, false);
    routine_.moving_declare = nullptr;
    return true;
  };
  Token* dropped_comma = nullptr;
  for (int index = 0;; ++index) {
    Token* name = GetNextToken();
    // Removed once the blank after it has been read.
    if (dropped_comma != nullptr) Token::Remove(dropped_comma, false);
    if (name == nullptr) return done();
    if (ParseDeclareHandler(declare, name) || ParseDeclareGlobalTemporaryTable(declare, name) ||
        ParseDeclareLocalTemporaryTable(declare, name))
      return done();
    // A declaration's default is worked out before the body's statements,
    // the transaction count's declaration and the row count's reading: a
    // value that reads either is assigned where the DECLARE stands.
    if (index == 0 && (DeclarationsMove(name) || (ValuesReadCounts(name) && DeclarationsMove(name, true))))
      routine_.moving_declare = declare;
    Token* as = GetNextWordToken("AS");
    Token* word = GetNextToken();
    // Removed once the blank after it has been read.
    if (as != nullptr && !IsTarget(SQL_SQLSERVER)) Token::Remove(as, false);
    if (word == nullptr) return done();
    bool movable = false;
    if (Is(word, "CURSOR") || Is(word, "SCROLL") || Is(word, "INSENSITIVE")) movable = ParseDeclareCursor(declare, name, word);
    else if (Is(word, "CONDITION") || Is(word, "EXCEPTION")) ParseDeclareCondition(declare, name, word);
    else if (Is(word, "TABLE")) ParseDeclareTable(declare, name, word);
    else if (Is(word, "RESULT_SET_LOCATOR")) ParseResultSetLocator(declare, name, word);
    else if (ParseDeclareTableOfType(declare, name, word)) movable = false;
    else movable = ParseDeclareVariable(declare, name, word, index);
    if (index == 0) moved = movable && routine_.moving_declare != nullptr;

    Token* comma = GetNextCharToken(',');
    if (comma == nullptr) return done();
    if (routine_.moving_declare != nullptr && name->IsRemoved()) {
      // The declaration left nothing in place: its separator goes too.
      dropped_comma = comma;
    } else if (IsOracleOrPostgreSqlTarget()) {
      Token::Change(comma, ";", nullptr);
    } else if (IsMySqlTarget()) {
      // Each declaration needs its own keyword there.
      Token::Change(comma, ";", nullptr);
      Token* next = GetNextToken();
      if (next != nullptr) {
        if (Token::Line(next) == Token::Line(comma)) AppendSpaced(comma, "DECLARE", declare);
        else Prepend(next, "DECLARE ", declare);
        PushBack(next);
      }
    }
  }
}

// Whether the DECLARE's text from `name` on reads @@TRANCOUNT or @@ROWCOUNT,
// up to its ";" or the end of a line that no "," ends. Read in the source
// text, as reading tokens ahead would change how they are read: a statement
// of several lines that is not found keeps its declaration's default.
bool SqlParser::ValuesReadCounts(const Token* name) const {
  const char* const end = scan_.text + scan_.text_len;
  if (name == nullptr || name->source == nullptr || name->source < scan_.text || name->source >= end) return false;
  int depth = 0;
  char last = 0;  // the last character that is no blank
  for (const char* c = name->source + name->source_len; c < end; ++c) {
    if (*c == '\'' || *c == '[' || *c == '"') {
      const char close = *c == '[' ? ']' : *c;
      while (++c < end && *c != close) {
      }
      if (c == end) return false;
    } else if (*c == '-' && c + 1 < end && c[1] == '-') {
      return false;  // a comment to the line's end: the value does not go on
    } else if (*c == '(') {
      ++depth;
    } else if (*c == ')') {
      --depth;
    } else if ((*c == ';' || *c == '\n') && depth <= 0 && !(*c == '\n' && last == ',')) {
      return false;
    } else if (*c == '@' && end - c >= 10 &&
               (EqualsNoCase(c, "@@ROWCOUNT", 10) || (end - c >= 11 && EqualsNoCase(c, "@@TRANCOUNT", 11)))) {
      return true;
    }
    if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n') last = *c;
  }
  return false;
}

bool SqlParser::ParseDeclareVariable(Token* declare, Token* name, Token* type, int index) {
  tk_logger::log(tk_log_trace, "SqlParser::ParseDeclareVariable");
  if (name == nullptr || type == nullptr) return false;
  if (_stats != nullptr) RecordStatement(false, FirstNotNull(declare, name), "DECLARE");

  // Declarations that move lose their keyword in ParseDeclareStatement.
  bool moving = declare != nullptr && routine_.moving_declare == declare;
  // Only the first DECLARE of a routine opens the declaration section.
  if (!moving && routine_.last_declaration != nullptr && index == 0 && IsTarget(SQL_POSTGRESQL)) {
    if (declare != nullptr) Token::Remove(declare, false);
  } else if (IsSource(SQL_INFORMIX) && !IsTarget(SQL_INFORMIX)) {
    Token::Change(declare, "DECLARE", nullptr);
  }

  // A name declared before is declared once.
  bool declared_before = moving && FindVariable(name) != nullptr;
  ConvertIdentifier(name, IDENT_VARIABLE);
  if (IsSqlServerTarget()) ToSqlServerVariable(name);
  if (!declared_before) AddVariable(name);

  ShortList<Token*, 8> names;
  names.push_back(name);
  while (IsCharToken(type, ',')) {
    if (IsOracleOrPostgreSqlTarget()) Token::Change(type, ";", nullptr);
    Token* more = GetNextToken();
    if (more == nullptr) {
      type = nullptr;
      break;
    }
    if (IsSqlServerTarget()) ToSqlServerVariable(more);
    AddVariable(more);
    names.push_back(more);
    type = GetNextToken();
  }

  if (type != nullptr) {
    if (!ParseAnchoredType(name, type)) {
      ParseDataType(type, TYPE_DECLARATION);
      ParseUnsignedKeyword();
    }
    for (size_t i = 0; i < names.size(); ++i) {
      names[i]->data_class = type->data_class;
      names[i]->subclass = type->subclass;
    }
    Token* type_end = GetLastToken();

    Token* default_word = GetNextWordToken("DEFAULT");
    Token* equals = default_word == nullptr ? GetNextCharToken('=') : nullptr;
    if (default_word != nullptr || equals != nullptr) {
      // A value assigned in place reads the row count right before it.
      Token* rowcount_anchor = _rowcount_anchor;
      _rowcount_anchor = moving ? declare : nullptr;
      Token* value = ParseExpression();
      _rowcount_anchor = rowcount_anchor;
      if (value != nullptr && GetLastToken() == value) {
        ConvertBitValue(name, value);
        NoteCountVariable(name, value);
      }
      if (value != nullptr && !ConvertToBit(name, value, GetLastToken()))
        ConvertAssignedValue(name, value, GetLastToken());
      if (!moving && equals != nullptr) {
        if (IsTarget(SQL_ORACLE)) PrependRaw(equals, ":");
        else if (IsTarget(SQL_MYSQL)) ChangeSpaced(equals, "DEFAULT", declare);
      } else if (!moving && IsTarget(SQL_SQLSERVER)) {
        Token::Change(default_word, "=", nullptr);
      }
    }

    Token* end = GetLastToken();
    if (moving && names.size() == 1) {
      // The declaration goes to the declaration section; an initial value
      // stays here as an assignment.
      if (!declared_before) MoveToDeclarationSection(name, type_end, declare);
      Token* op = default_word != nullptr ? default_word : equals;
      if (op != nullptr) {
        for (Token* t = name->next; t != nullptr && t != op; t = t->next) t->flags |= TOKEN_REMOVED;
        Token::ChangeRaw(op, " :=");
        if (routine_.first_statement == nullptr) routine_.first_statement = name;
        SqlServerAddStmtDelimiter(false);
      } else {
        Token::RemoveRange(name, WithInsertedAfter(end));
        if (Token* semi = GetNextCharToken(';')) Token::Remove(semi, true);
      }
      return true;
    }
    // Every name of a list gets its own type and default.
    if (names.size() > 1 && IsTarget(SQL_SQLSERVER, SQL_ORACLE, SQL_POSTGRESQL)) {
      for (size_t i = 0; i + 1 < names.size(); ++i) AppendSpaceAndCopies(names[i], type, end, false);
    }
    if (routine_.first_statement == nullptr) routine_.last_declaration = end;
  }

  if (IsTarget(SQL_ORACLE) && declare != nullptr) Token::Remove(declare, false);
  SqlServerAddStmtDelimiter(false);
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && routine_.last_declaration != nullptr &&
      routine_.last_declaration == GetLastToken())
    if (Token* semi = TakeLeadingSemicolon(*this, routine_.last_declaration)) routine_.last_declaration = semi;

  if (!IsTarget(SQL_DB2) && (Is(name, "SQLCODE") || Is(name, "SQLSTATE"))) {
    GetNextCharToken(';');
    Token::RemoveRange(declare != nullptr ? declare : name, GetLastToken());
  }
  return true;
}

bool SqlParser::ParseDeclareCondition(Token* declare, Token* name, Token* keyword) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseDeclareCondition(%.*s)", Len(name), Txt(name));
  if (keyword == nullptr) return false;
  if (_stats != nullptr) RecordStatement(false, FirstNotNull(declare, name), "DECLARE CONDITION");
  if (GetNextWordToken("FOR") == nullptr) return false;
  if (GetNextWordToken("SQLSTATE") == nullptr) return false;
  GetNextWordToken("VALUE");
  Token* code = GetNextToken();
  if (code == nullptr) return false;
  routine_.conditions.Add(name, code);
  if (IsSqlServerOrOracleTarget()) {
    Token* semi = GetNextCharToken(';');
    Token::RemoveRange(declare != nullptr ? declare : name, semi != nullptr ? semi : code);
  }
  return true;
}

bool SqlParser::ParseDeclareTable(Token* declare, Token* name, Token* keyword) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseDeclareTable(%.*s)", Len(name), Txt(name));
  if (_stats != nullptr) RecordStatement(false, FirstNotNull(declare, name), "DECLARE TABLE");
  // The first name of the statement, blanks and comments apart.
  Token* first_name = declare != nullptr ? Token::SkipBlanks(declare->next) : nullptr;
  while (first_name != nullptr && first_name->type == TOKEN_COMMENT) first_name = Token::SkipBlanks(first_name->next);
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && declare != nullptr &&
      name != nullptr && name->source != nullptr && name->source[0] == '@' && first_name == name) {
    // A temporary table "@t", created right after the body's BEGIN: the
    // variable lives to the routine's end, and a loop must not empty it.
    AddTableVariable(name);
    std::string table = TableVariableName(name);
    // What the column readers put in front of the statement (sequences)
    // goes along with it.
    Token* mark = PrependRaw(declare, "");
    Token::Change(declare, "CREATE TEMPORARY TABLE", declare);
    Token::ChangeRaw(name, table);
    Token* open = GetNextCharToken('(');
    // The blank after TABLE is read by now; one after AS went with AS.
    Token::Remove(keyword, false);
    if (open != nullptr) {
      ParseColumnDefinitions(declare, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      GetNextCharToken(')');
    }
    Token* last = GetLastToken();
    if (Token* semi = GetNextCharToken(';')) last = semi;
    else last = AppendRaw(last, ";");
    // Outside a routine the table is created where it was declared.
    if (routine_.object_type == ROUTINE_NONE) PrependTempTableDrop(declare, table, declare);
    else routine_.table_variable_creates.Add(mark, last, name);
    return true;
  }
  if (GetNextCharToken('(') != nullptr) {
    ParseColumnDefinitions(declare, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    GetNextCharToken(')');
  }
  if (IsMySqlTarget() && declare != nullptr) {
    Prepend(declare, "DROP TEMPORARY TABLE IF EXISTS ", declare);
    PrependCopy(declare, name);
    PrependRaw(declare, ";\n");
    Token::Change(declare, "CREATE TEMPORARY TABLE", nullptr);
    Token::Remove(keyword, false);
  }
  return true;
}

bool SqlParser::ParseDeclareTableOfType(Token* declare, Token* name, Token* type) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || declare == nullptr || name == nullptr ||
      type == nullptr || name->source == nullptr || name->source[0] != '@' || type->source == nullptr ||
      (type->type != TOKEN_WORD && type->type != TOKEN_IDENT))
    return false;
  const std::string_view type_name(type->source, type->source_len);
  if (!script_types_.IsTableType(type_name)) return false;
  // As DECLARE @t TABLE: the statement's first declaration only.
  Token* first_name = Token::SkipBlanks(declare->next);
  while (first_name != nullptr && first_name->type == TOKEN_COMMENT) first_name = Token::SkipBlanks(first_name->next);
  if (first_name != name) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDeclareTableOfType(%.*s)", Len(name), Txt(name));
  if (_stats != nullptr) RecordStatement(false, declare, "DECLARE TABLE");
  AddTableVariable(name);
  // The variable's columns are the type's.
  const std::string_view variable(name->source, name->source_len);
  script_types_.StartTable(RoutineKey(), variable);
  if (const ScriptTypes::Columns* columns = script_types_.Find(RoutineKey(), type_name)) {
    const ScriptTypes::Columns copy = *columns;  // AddColumn may move the type's list
    for (const auto& [column, kind] : copy)
      script_types_.AddColumn(RoutineKey(), variable, column, kind,
                              script_types_.ColumnLength(RoutineKey(), type_name, column),
                              script_types_.ColumnNational(RoutineKey(), type_name, column));
  }
  const std::string table = TableVariableName(name);
  Token* mark = PrependRaw(declare, "");
  Token::Change(declare, "CREATE TEMPORARY TABLE", declare);
  Token::ChangeRaw(name, table);
  ParseDataType(type, TYPE_DECLARATION);
  Prepend(type, "OF ", declare);
  std::string key(variable);
  for (char& c : key) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  routine_.table_variable_types[key] = OutputText(type);
  Token* last = GetLastToken();
  if (Token* semi = GetNextCharToken(';')) last = semi;
  else last = AppendRaw(last, ";");
  if (routine_.object_type == ROUTINE_NONE) PrependTempTableDrop(declare, table, declare);
  else routine_.table_variable_creates.Add(mark, last, name);
  return true;
}

bool SqlParser::ParseDeclareGlobalTemporaryTable(Token* declare, Token* first) {
  if (!Is(first, "GLOBAL")) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDeclareGlobalTemporaryTable(%.*s)", Len(first), Txt(first));
  if (_stats != nullptr) RecordStatement(false, FirstNotNull(declare, first), "DECLARE GLOBAL TEMPORARY TABLE");
  Token* temporary = GetNextWordToken("TEMPORARY");
  if (temporary == nullptr || GetNextWordToken("TABLE") == nullptr) return false;
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  if (IsSource(SQL_DB2) && !IsTarget(SQL_DB2) && Token::IsWordAt(name, "SESSION.", 0) && name->source_len > 8) {
    Token::ChangeToPart(name, name, 8, name->source_len - 8);
  } else if (IsTarget(SQL_SQLSERVER) && name->source != nullptr) {
    std::string text = "#" + std::string(name->source, name->source_len);
    Token::ChangeRaw(name, text);
  }
  routine_.global_temp_tables.Add(name);
  Token* as = GetNextWordToken("AS");
  Token* open = GetNextCharToken('(');
  Token* from_end = nullptr;
  Token* where_end = nullptr;
  if (as != nullptr) {
    if (Token* select = GetNextWordToken("SELECT")) {
      if (!ParseSelectStatement(select, ROUTINE_NONE, SELECT_CREATE_TABLE_AS, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, &from_end, &where_end))
        ReadQueryFallback(select, open != nullptr);
    }
    if (open != nullptr) GetNextCharToken(')');
  } else if (open != nullptr) {
    ParseColumnDefinitions(declare, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    GetNextCharToken(')');
  }
  Token* options_first = nullptr;
  Token* options_last = nullptr;
  int no_data = 0;
  ParseTempTableOptions(name, &options_first, &options_last, &no_data);
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(declare, "CREATE", nullptr);
    // DEFINITION ONLY, WITH NO DATA: the table takes the query's columns, no rows.
    if (no_data != 0 && where_end != nullptr) AppendRaw(where_end, " AND 1=0");
    else if (no_data != 0 && from_end != nullptr) AppendRaw(from_end, " WHERE 1=0");
    MoveOptionsBeforeAs(*this, as, options_first, options_last);
    // A routine cannot create a table: the statement goes before the routine.
    if (routine_.object_type != ROUTINE_NONE && routine_.routine_start != nullptr) {
      Token* semi = GetNextCharToken(';');
      Token* last = semi != nullptr ? semi : GetLastToken();
      PrependCopies(routine_.routine_start, declare, last, false);
      PrependRaw(routine_.routine_start, "\n\n");
      Token::RemoveRange(declare, last);
    }
    return true;
  }
  if (IsTarget(SQL_SQLSERVER)) Token::Change(declare, "CREATE", nullptr);
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Remove(first, false);
    Token::Remove(temporary, false);
  }
  return true;
}

bool SqlParser::ParseDeclareLocalTemporaryTable(Token* declare, Token* first) {
  if (!Is(first, "LOCAL")) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDeclareLocalTemporaryTable(%.*s)", Len(first), Txt(first));
  if (_stats != nullptr) RecordStatement(false, FirstNotNull(declare, first), "DECLARE LOCAL TEMPORARY TABLE");
  Token* temporary = GetNextWordToken("TEMPORARY");
  Token* table = temporary != nullptr ? GetNextWordToken("TABLE") : nullptr;
  if (table == nullptr) {
    PushBack(temporary);
    return false;
  }
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  if (IsSqlServerTarget()) ToSqlServerVariable(name);
  routine_.local_temp_tables.Add(name);
  if (GetNextCharToken('(') != nullptr) {
    ParseColumnDefinitions(declare, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    GetNextCharToken(')');
  }
  int no_data = 0;
  ParseTempTableOptions(name, nullptr, nullptr, &no_data);
  if (IsTarget(SQL_SQLSERVER) && declare != nullptr) {
    Token::Remove(first, false);
    Token::Remove(temporary, false);
    AppendRaw(name, " ");
    AppendCopy(name, table);
    Token::Remove(table, false);
  }
  return true;
}


