// SET: assignments (for PostgreSQL "target := value;", an assigned query
// SELECT ... INTO target) and T-SQL's session options (NOCOUNT, ...).
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// The last token of a select item's value: before its "AS alias" (the
// item's parentheses skipped), else `last`.
Token* BeforeItemAlias(Token* first, Token* last) {
  int depth = 0;
  Token* before = nullptr;
  for (Token* t = first; t != nullptr; t = t->next) {
    if (IsCharToken(t, '(')) ++depth;
    else if (IsCharToken(t, ')')) --depth;
    else if (depth == 0 && t != first && Token::IsWord(t, "AS") && before != nullptr) return before;
    if (t == last) break;
    if (!Token::IsBlank(t) && t->type != TOKEN_COMMENT && !t->IsRemoved() && (t->flags & TOKEN_INSERTED) == 0)
      before = t;
  }
  return last;
}

bool IsSignificantInSet(const Token* t) {
  return !t->IsRemoved() && t->type != TOKEN_COMMENT && !Token::IsBlank(t) && !(t->flags & TOKEN_INSERTED);
}

// The last token of the select list of the query from `select` to `last`,
// and the first token of each select item.
Token* SelectListEnd(Token* select, Token* last, std::vector<Token*>* items) {
  Token* end = select;
  int depth = 0;
  bool item_next = true;
  for (Token* t = select->next; t != nullptr; t = t->next) {
    if (IsSignificantInSet(t)) {
      if (IsCharToken(t, '(')) {
        ++depth;
      } else if (IsCharToken(t, ')')) {
        --depth;
      } else if (depth == 0 && (Is(t, "FROM") || Is(t, "INTO"))) {
        return end;
      }
      if (item_next && items != nullptr) items->push_back(t);
      item_next = depth == 0 && IsCharToken(t, ',');
      end = t;
    }
    if (t == last) break;
  }
  return end;
}

// T-SQL session options and what follows their names.
enum class SessionArgs {
  kOnOff,       // ON or OFF; several names may share it: SET a, b ON
  kValue,       // one value: a word, a number, a string or a variable
  kStatistics,  // IO, TIME, XML or PROFILE, comma separated, then ON or OFF
  kTable,       // a table name, then ON or OFF
};

struct SessionOption {
  std::string_view name;
  SessionArgs args;
};

constexpr SessionOption kSessionOptions[] = {
    {"ANSI_DEFAULTS", SessionArgs::kOnOff},
    {"ANSI_NULL_DFLT_OFF", SessionArgs::kOnOff},
    {"ANSI_NULL_DFLT_ON", SessionArgs::kOnOff},
    {"ANSI_NULLS", SessionArgs::kOnOff},
    {"ANSI_PADDING", SessionArgs::kOnOff},
    {"ANSI_WARNINGS", SessionArgs::kOnOff},
    {"ARITHABORT", SessionArgs::kOnOff},
    {"ARITHIGNORE", SessionArgs::kOnOff},
    {"CONCAT_NULL_YIELDS_NULL", SessionArgs::kOnOff},
    {"CONTEXT_INFO", SessionArgs::kValue},
    {"CURSOR_CLOSE_ON_COMMIT", SessionArgs::kOnOff},
    {"DATEFIRST", SessionArgs::kValue},
    {"DATEFORMAT", SessionArgs::kValue},
    {"DEADLOCK_PRIORITY", SessionArgs::kValue},
    {"FMTONLY", SessionArgs::kOnOff},
    {"FORCEPLAN", SessionArgs::kOnOff},
    {"IDENTITY_INSERT", SessionArgs::kTable},
    {"IMPLICIT_TRANSACTIONS", SessionArgs::kOnOff},
    {"LANGUAGE", SessionArgs::kValue},
    {"LOCK_TIMEOUT", SessionArgs::kValue},
    {"NO_BROWSETABLE", SessionArgs::kOnOff},
    {"NOCOUNT", SessionArgs::kOnOff},
    {"NOEXEC", SessionArgs::kOnOff},
    {"NUMERIC_ROUNDABORT", SessionArgs::kOnOff},
    {"PARSEONLY", SessionArgs::kOnOff},
    {"QUERY_GOVERNOR_COST_LIMIT", SessionArgs::kValue},
    {"QUOTED_IDENTIFIER", SessionArgs::kOnOff},
    {"REMOTE_PROC_TRANSACTIONS", SessionArgs::kOnOff},
    {"ROWCOUNT", SessionArgs::kValue},
    {"STATISTICS", SessionArgs::kStatistics},
    {"TEXTSIZE", SessionArgs::kValue},
    {"XACT_ABORT", SessionArgs::kOnOff},
};

// The first letters of the option names and of SHOWPLAN_, in lower case.
constexpr uint32_t kSessionOptionFirsts = [] {
  uint32_t letters = 1u << ('s' - 'a');
  for (const SessionOption& o : kSessionOptions) letters |= 1u << ((o.name[0] | 0x20) - 'a');
  return letters;
}();

const SessionOption* FindSessionOption(const Token* t) {
  if (t == nullptr || t->type != TOKEN_WORD || t->source == nullptr || t->source_len == 0) return nullptr;
  // A word that begins with no option's letter (a @variable) is no option.
  const unsigned letter = static_cast<unsigned>((static_cast<unsigned char>(t->source[0]) | 0x20) - 'a');
  if (letter >= 26 || (kSessionOptionFirsts & (1u << letter)) == 0) return nullptr;
  for (const SessionOption& o : kSessionOptions)
    if (Is(t, o.name)) return &o;
  // SHOWPLAN_ALL, SHOWPLAN_TEXT, SHOWPLAN_XML
  static constexpr SessionOption kShowplan{"SHOWPLAN_", SessionArgs::kOnOff};
  if (t->source_len > 9 && Token::IsWordAt(t, "SHOWPLAN_", 0)) return &kShowplan;
  return nullptr;
}

// SET DATEFIRST n or @variable: the weekday that DATEPART(weekday, ...)
// counts from in the statements after it, as the variable's new name.
void ReadDatefirst(SqlParser& p, std::string* datefirst) {
  Token* value = p.GetNextToken();
  if (value == nullptr) return;
  if (Token::IsNumber(value)) {
    *datefirst = std::to_string(Token::GetInt(value));
    return;
  }
  Token* declared = value->source != nullptr && value->source_len > 0 && value->source[0] == '@'
                        ? p.FindVariableOrParameter(value)
                        : nullptr;
  if (declared != nullptr && declared != value && declared->replacement != nullptr)
    *datefirst = std::string(declared->replacement, declared->replacement_len());
  else if (value->type == TOKEN_CHAR)
    p.PushBack(value);
}

bool IsStatisticsWord(const Token* t) { return Is(t, "IO") || Is(t, "TIME") || Is(t, "XML") || Is(t, "PROFILE"); }

// ON or OFF; the word read, if either.
Token* ReadOnOff(SqlParser& p) {
  Token* word = p.GetNextWordToken("ON");
  return word != nullptr ? word : p.GetNextWordToken("OFF");
}

// A value with an optional sign, and a call's parenthesised arguments.
void ReadOptionValue(SqlParser& p) {
  Token* value = p.GetNextToken();
  if (value == nullptr) return;
  if (IsCharToken(value, '-') || IsCharToken(value, '+')) value = p.GetNextToken();
  if (value == nullptr || value->type == TOKEN_CHAR) {
    p.PushBack(value);
    return;
  }
  if (p.GetNextCharToken('(') == nullptr) return;
  for (int depth = 1; depth > 0;) {
    Token* t = p.GetNextToken();
    if (t == nullptr) return;
    if (IsCharToken(t, '(')) ++depth;
    else if (IsCharToken(t, ')')) --depth;
    else if (IsCharToken(t, ';')) {
      p.PushBack(t);
      return;
    }
  }
}

}  // namespace

Token* SqlParser::ReadQueryFallback(Token* select, bool parenthesised) {
  Token* last = select;
  int depth = 0;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (IsCharToken(t, '(')) {
      ++depth;
    } else if (IsCharToken(t, ')')) {
      if (depth == 0) {
        PushBack(t);
        break;
      }
      --depth;
    } else if (IsCharToken(t, ';') || (!parenthesised && depth == 0 && sqlstatement::StartsNextStatement(*this, t))) {
      PushBack(t);
      break;
    } else if ((t->type == TOKEN_WORD || t->type == TOKEN_IDENT) && t->source != nullptr && t->source[0] == '@') {
      ConvertIdentifier(t, IDENT_OPERAND);
    }
    last = t;
  }
  return last;
}

bool SqlParser::ParseSetStatement(Token* first) {
  if (first == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::ParseSetStatement(%s)", "NULL");
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseSetStatement(%.*s)", Len(first), Txt(first));
  if (_stats != nullptr) RecordStatement(false, first);

  // The dialect's own SET forms come first.
  if (Is(first, "SET")) {
    bool taken = false;
    if (IsSource(SQL_ORACLE)) taken = ParseSqlPlusSet(first);
    else if (IsSource(SQL_SQLSERVER)) taken = ParseSetCursorVariable(first) || ParseSqlServerSetOption(first);
    else if (IsSource(SQL_DB2)) taken = ParseDb2SetCurrent(first);
    else if (IsSource(SQL_INFORMIX)) taken = ParseInformixSetStatement(first);
    else if (IsSource(SQL_MYSQL)) taken = ParseMySqlSetStatement(first);
    if (taken) return true;
  }

  for (int assignment = 0;; ++assignment) {
    Token* tuple_open = GetNextCharToken('(');
    Token* target = GetNextToken();
    if (target == nullptr) {
      if (assignment == 0) return false;
      break;
    }
    Token* parameter = FindParameter(target);
    if (parameter != nullptr && parameter != target && parameter->replacement != nullptr) {
      CopyIdentifierChange(target, parameter);
    } else {
      PushBack(target);
      target = GetNextIdentToken(IDENT_VARIABLE);
      if (target == nullptr) return false;
      if (IsSource(SQL_DB2, SQL_MYSQL)) ConvertNewReference(target, IDENT_SET_TARGET);
    }
    if (IsSqlServerTarget()) ToSqlServerVariable(target);
    if (IsSource(SQL_DB2) && routine_.object_type == ROUTINE_TRIGGER && FindVariable(target) == nullptr) QualifyNewColumn(target);

    std::vector<Token*> tuple;
    Token* tuple_close = nullptr;
    if (tuple_open != nullptr) {
      while (Token* comma = GetNextCharToken(',')) {
        if (IsSqlServerOrOracleTarget()) Token::Remove(comma, false);
        Token* more = GetNextIdentToken(IDENT_SET_TARGET);
        if (more == nullptr) break;
        if (IsSqlServerTarget()) ToSqlServerVariable(more);
        tuple.push_back(more);
      }
      tuple_close = GetNextCharToken(')');
    }

    Token* equals = GetNextCharToken('=');
    // x += e and the other compound assignments, which PostgreSQL lacks.
    Token* compound = nullptr;
    if (equals == nullptr && tuple_open == nullptr && IsTarget(SQL_POSTGRESQL)) {
      compound = GetNextToken();
      equals = IsCompoundOperator(compound) ? GetNextCharToken('=') : nullptr;
      if (equals == nullptr) PushBack(compound);
    }
    if (equals == nullptr) {
      // SET @x.modify('...'): PostgreSQL's xml has no method to change it in place.
      if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
        const std::string written = SourceText(target);
        const size_t dot = written.rfind('.');
        if (dot != std::string::npos && written.size() == dot + 7 && EqualsNoCase(written.c_str() + dot, ".modify", 7))
          WarnStatementOnce(target, "xml method " + written + "() kept as written: PostgreSQL's xml has no modify()");
      }
      return false;
    }

    PushContext(CONTEXT_SET);
    Token* rowcount_anchor = _rowcount_anchor;
    _rowcount_anchor = first;  // the value may read the row count
    Token* value_open = compound == nullptr ? GetNextCharToken('(') : nullptr;
    Token* select = compound == nullptr ? GetNextWordToken("SELECT") : nullptr;
    Token* value_close = nullptr;
    Token* value_first = nullptr;
    Token* value_last = nullptr;
    bool subselect = false;
    if (select != nullptr) {
      tk_logger::log(tk_log_detail, "SELECT statement is specified");
      // The query translator reports the select list's end and its items.
      std::vector<Token*> items;
      Token* list_end = nullptr;
      TokenRefList firsts;
      if (ParseSelectStatement(select, ROUTINE_NONE, SELECT_SUBSELECT, nullptr, &list_end, &firsts, nullptr, nullptr, nullptr, nullptr,
                               nullptr)) {
        for (TokenRef* r = firsts.head; r != nullptr; r = r->next) items.push_back(r->token);
      } else {
        list_end = SelectListEnd(select, ReadQueryFallback(select, value_open != nullptr), &items);
      }
      value_close = value_open != nullptr ? GetNextCharToken(')') : nullptr;
      // (SELECT ... FOR XML PATH(''), TYPE).value(...): a method of the
      // query's xml, read before the operators that may follow it.
      if (value_close != nullptr && IsTarget(SQL_POSTGRESQL) && IsSqlServerSource()) {
        Token* after = GetNextToken();
        const bool method = sqltext::IsMethodWord(after);
        if (after != nullptr) PushBack(after);
        if (method) ReadXmlMethodAfter(value_open);
      }
      if (value_close != nullptr && tuple.empty() && ParseOperators(value_open, EXPR_NORMAL)) {
        // (SELECT ...) + 1: the query is one operand of a longer value.
        tk_logger::log(tk_log_detail, "Sub-select inside the value");
        select = nullptr;
        value_open = value_close = nullptr;
        subselect = true;
      } else if (IsTarget(SQL_SQLSERVER)) {
        for (size_t i = 0; i < items.size() && i <= tuple.size(); ++i) {
          Token* name = i == 0 ? target : tuple[i - 1];
          PrependCopy(items[i], name);
          PrependRaw(items[i], " = ");
          if (i > 0) Token::Remove(name, false);
        }
      } else if (IsOracleOrPostgreSqlTarget()) {
        if (items.size() == 1 && tuple.empty()) {
          Token* value_end = BeforeItemAlias(items[0], list_end);
          if (!ConvertToBit(target, items[0], value_end))
            ConvertAssignedValue(FindVariableOrParameter(target), items[0], value_end);
        }
      }
      if (select != nullptr && IsTarget(SQL_POSTGRESQL) && IsSqlServerSource() && value_close != nullptr &&
          items.size() == 1 && tuple.empty()) {
        // T-SQL stops at a second row (error 512) where SELECT ... INTO takes
        // the first: the query stays the value, as "v := (SELECT ...)" reads it.
        tk_logger::log(tk_log_detail, "Query assigned as a value");
        select = nullptr;
        value_open = value_close = nullptr;
      } else if (select != nullptr && IsOracleOrPostgreSqlTarget()) {
        Append(list_end, " INTO ", select);
        AppendCopy(list_end, target);
        for (Token* name : tuple) {
          AppendRaw(list_end, ", ");
          AppendCopy(list_end, name);
          Token::Remove(name, false);
        }
      }
    } else {
      if (value_open != nullptr && tuple.empty()) {
        PushBack(value_open);
        value_open = nullptr;
      }
      routine_.subselect_count = 0;
      if (Token* value = GetNextToken(); value != nullptr) {
        if (!ParseExpression(value, EXPR_NORMAL)) {
          PushBack(value);
        } else if (compound != nullptr) {
          value_first = value;
          value_last = GetLastToken();
        } else if (GetLastToken() == value) {
          if (!ConvertBitValue(target, value) && !ConvertToBit(target, value, value))
            ConvertAssignedValue(FindVariableOrParameter(target), value, value);
          if (assignment == 0) NoteCountVariable(target, value);
        } else if (!ConvertToBit(target, value, GetLastToken())) {
          ConvertAssignedValue(FindVariableOrParameter(target), value, GetLastToken());
        }
      }
      subselect = routine_.subselect_count > 0;
      routine_.subselect_count = 0;
      for (Token* name : tuple) {
        Token* comma = GetNextCharToken(',');
        if (comma == nullptr) break;
        Token* value = GetNextToken();
        if (value == nullptr) break;
        if (IsSqlServerOrOracleTarget()) {
          Token::Change(comma, ";", nullptr);
          if (IsTarget(SQL_SQLSERVER)) Prepend(value, "SET ", first);
          PrependCopy(value, name);
          if (IsTarget(SQL_SQLSERVER)) PrependRaw(value, " = ");
          else PrependRaw(value, " := ");
        }
        Token::Remove(name, false);
        if (!ParseExpression(value, EXPR_NORMAL)) PushBack(value);
      }
    }
    if (value_open != nullptr && value_close == nullptr) value_close = GetNextCharToken(')');
    _rowcount_anchor = rowcount_anchor;
    PopContext(CONTEXT_SET);

    auto remove_parentheses = [&]() {
      for (Token* p : {tuple_open, tuple_close, value_open, value_close})
        if (p != nullptr) Token::Remove(p, true);
    };
    if (IsTarget(SQL_SQLSERVER)) {
      if (select != nullptr) {
        if (assignment == 0) Token::Remove(first, false);
        Token::RemoveRange(tuple_open != nullptr ? tuple_open : target, value_open != nullptr ? value_open : equals);
      }
      remove_parentheses();
    } else if (IsOracleOrPostgreSqlTarget()) {
      tk_logger::log(tk_log_detail, "Convert to var := exp in Oracle and PostgreSQL");
      if (IsTarget(SQL_ORACLE) && subselect) {
        Token::Change(first, "SELECT", nullptr);
        Token* last = GetLastToken();
        Append(last, " INTO ", first);
        AppendCopy(last, target);
        Append(last, " FROM ", first);
        AppendRaw(last, "dual");
        Token::RemoveRange(target, equals);
      } else {
        if (assignment == 0) {
          Token::Remove(first, false);
          // Also at the very start of the text, where Remove keeps the space.
          Token::RemoveSpaceAfter(first);
        }
        if (select != nullptr) {
          // The INTO after the select list carries the target.
          Token::RemoveRange(tuple_open != nullptr ? tuple_open : target,
                             value_open != nullptr ? value_open : equals);
        } else if (compound != nullptr) {
          RewriteCompoundAssignment(target, compound, value_first, value_last);
          ConvertAssignedValue(FindVariableOrParameter(target), value_first, value_last, true);
        } else {
          // In place: a routine may hold tens of thousands of assignments.
          Token::ChangeRaw(equals, ":=");
        }
        remove_parentheses();
      }
    }

    Token* comma = GetNextCharToken(',');
    if (comma == nullptr) break;
    if (IsTarget(SQL_ORACLE)) Token::Change(comma, ";", nullptr);
  }
  SqlServerAddStmtDelimiter(false);
  if (routine_.first_statement == nullptr) routine_.first_statement = first;
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) routine_.set_variable_end = StatementEndToken();
  return true;
}

// x op= e becomes x := x op (e): "+" joins strings with "||", and the
// exclusive or "^" is PostgreSQL's "#". The operator and its "=" read ":=".
bool SqlParser::IsCompoundOperator(const Token* t) {
  return t != nullptr && t->type == TOKEN_CHAR && t->chr != 0 && std::strchr("+-*/%&|^", t->chr) != nullptr;
}

void SqlParser::RewriteCompoundAssignment(Token* target, Token* op, Token* value, Token* value_last) {
  Token::ChangeRaw(op, ":");
  if (value == nullptr || value_last == nullptr) return;
  bool text = target->data_class == DATA_STRING ||
              (target->data_class == DATA_UNKNOWN && value->type == TOKEN_STRING && !Token::IsNumericString(value));
  std::string middle = " ";
  if (op->chr == '+' && text) middle += "||";
  else if (op->chr == '^') middle += "#";
  else middle += op->chr;
  middle += " (";
  PrependCopy(value, target);
  PrependRaw(value, middle);
  AppendRaw(value_last, ")");
}

bool SqlParser::ParseSqlServerSetOption(Token* set) {
  if (set == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseSqlServerSetOption(%.*s)", Len(set), Txt(set));
  Token* option = GetNextToken();
  if (option == nullptr) return false;
  if (Is(option, "TRANSACTION")) {
    PushBack(option);
    return ParseSqlServerIsolationLevel(set);
  }
  const SessionOption* first = FindSessionOption(option);
  Token* equals = first != nullptr ? GetNextCharToken('=') : nullptr;
  if (first == nullptr || equals != nullptr) {  // "name =" assigns
    PushBack(option);
    return false;
  }
  if (Is(option, "ROWCOUNT") && ParseSetRowCount(set, option)) return true;
  if (Is(option, "DATEFORMAT") && ParseSetDateformat(set, option)) return true;
  if (Is(option, "IDENTITY_INSERT") && ParseSetIdentityInsertOff(set, option)) return true;
  // NOCOUNT alone goes; every other option is kept as a comment.
  bool remove = Is(option, "NOCOUNT");
  switch (first->args) {
    case SessionArgs::kOnOff: {
      bool quoted_identifier = Is(option, "QUOTED_IDENTIFIER");
      bool ansi_nulls = Is(option, "ANSI_NULLS");
      bool xact_abort = Is(option, "XACT_ABORT");
      // The list form: SET a, b, c ON
      while (Token* comma = GetNextCharToken(',')) {
        Token* more = GetNextToken();
        const SessionOption* known = FindSessionOption(more);
        if (known == nullptr || known->args != SessionArgs::kOnOff) {
          PushBack(more);
          PushBack(comma);
          break;
        }
        remove = remove && Is(more, "NOCOUNT");
        quoted_identifier = quoted_identifier || Is(more, "QUOTED_IDENTIFIER");
        ansi_nulls = ansi_nulls || Is(more, "ANSI_NULLS");
        xact_abort = xact_abort || Is(more, "XACT_ABORT");
      }
      Token* value = ReadOnOff(*this);
      // The statements after it, in text order, end the call at an error:
      // none goes on after its error to a check of @@ERROR.
      if (xact_abort && value != nullptr) routine_.xact_abort = Is(value, "ON") ? 1 : 0;
      // Outside a routine the setting holds for the batches that follow; a
      // routine keeps the one it was created with.
      if (quoted_identifier && value != nullptr && routine_.object_type == ROUTINE_NONE)
        scan_.double_quoted_strings = Is(value, "OFF");
      // Likewise ANSI_NULLS, which a routine keeps from its creation.
      if (ansi_nulls && value != nullptr && routine_.object_type == ROUTINE_NONE)
        scan_.ansi_nulls_off = Is(value, "OFF");
      break;
    }
    case SessionArgs::kStatistics:
      do {
        Token* what = GetNextToken();
        if (!IsStatisticsWord(what)) {
          PushBack(what);
          break;
        }
      } while (GetNextCharToken(',') != nullptr);
      ReadOnOff(*this);
      break;
    case SessionArgs::kTable:
      if (Token* table = GetNextToken(); table != nullptr && table->type != TOKEN_WORD && table->type != TOKEN_IDENT)
        PushBack(table);
      ReadOnOff(*this);
      break;
    case SessionArgs::kValue:
      if (Is(option, "DATEFIRST")) ReadDatefirst(*this, &routine_.datefirst);
      else ReadOptionValue(*this);
      break;
  }
  Token* semi = GetNextCharToken(';');
  Token* end = semi != nullptr ? semi : GetLastToken();
  if (!IsTarget(SQL_SQLSERVER)) {
    if (remove) Token::RemoveRange(set, end);
    else CommentOut(set, end);
  }
  SqlServerBlankGo(true);
  return true;
}

// SET ROWCOUNT n in a procedure or function, for PostgreSQL: the limit goes
// into a variable, 0 for none, that the later queries, UPDATEs and DELETEs of
// the routine read as their LIMIT (ROWCOUNT may be set in a branch or a loop,
// so the text alone cannot tell which limit holds). False, nothing read,
// elsewhere.
bool SqlParser::ParseSetRowCount(Token* set, Token* option) {
  if (!IsTarget(SQL_POSTGRESQL) ||
      (routine_.object_type != ROUTINE_PROCEDURE && routine_.object_type != ROUTINE_FUNCTION))
    return false;
  Token* value = GetNextToken();
  if (value == nullptr || !ParseExpression(value, EXPR_NORMAL)) {
    PushBack(value);
    return false;
  }
  tk_logger::log(tk_log_detail, "SET ROWCOUNT becomes v_rowcount_limit := %.*s", Len(value), Txt(value));
  routine_.rowcount_limit = 1;
  Token::Remove(set, false);
  Token::RemoveSpaceAfter(set);
  Token::ChangeRaw(option, "v_rowcount_limit");
  PrependRaw(value, ":= ");
  SqlServerAddStmtDelimiter(false);
  if (routine_.first_statement == nullptr) routine_.first_statement = set;
  return true;
}

// SET DATEFORMAT dmy (mdy, ymd, a quoted one or a variable) in a routine,
// for PostgreSQL: the text the statements after it read as dates takes that
// order, as DateStyle's order does for the rest of the transaction.
// PostgreSQL has no ydm, myd nor dym: those stay a comment, and the log says
// so. False, nothing read, elsewhere.
bool SqlParser::ParseSetDateformat(Token* set, Token* option) {
  if (!IsTarget(SQL_POSTGRESQL) || routine_.object_type == ROUTINE_NONE) return false;
  Token* value = GetNextToken();
  if (value == nullptr || value->source == nullptr || value->source_len == 0) {
    PushBack(value);
    return false;
  }
  std::string order;
  if (value->source[0] == '@') {
    if (!ParseExpression(value, EXPR_NORMAL)) {
      PushBack(value);
      return false;
    }
    order = OutputText(value);
  } else {
    // The word, or the letters of a quoted one.
    std::string word;
    for (char c : SourceText(value))
      if (c != '\'') word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (word != "MDY" && word != "DMY" && word != "YMD") {
      WarnEntry(set, "SET DATEFORMAT " + SourceText(value) +
                         " kept as a comment: PostgreSQL reads dates in the orders mdy, dmy and ymd only");
      PushBack(value);
      return false;
    }
    order = "'" + word + "'";
  }
  tk_logger::log(tk_log_detail, "SET DATEFORMAT becomes DateStyle %s", order.c_str());
  Token::Remove(set, false);
  Token::RemoveSpaceAfter(set);
  Token::ChangeRaw(option, "PERFORM set_config('datestyle',");
  Token::ChangeRaw(value, order + ", true)");
  SqlServerAddStmtDelimiter(false);
  if (routine_.first_statement == nullptr) routine_.first_statement = set;
  return true;
}

// SET IDENTITY_INSERT t OFF in a routine, for PostgreSQL: the identity
// columns take written values (GENERATED BY DEFAULT), so ON has nothing to
// do, but after OFF the table's identity sequence moves on to the largest
// value the table holds, as SQL Server's identity does. The column is looked
// up in the catalogue when the routine runs, so a table the script does not
// create is served too. False, nothing read, for ON and elsewhere.
bool SqlParser::ParseSetIdentityInsertOff(Token* set, Token* option) {
  if (!IsTarget(SQL_POSTGRESQL) || routine_.object_type == ROUTINE_NONE) return false;
  Token* table = GetNextToken();
  Token* off = table != nullptr && (table->type == TOKEN_WORD || table->type == TOKEN_IDENT)
                   ? GetNextWordToken("OFF")
                   : nullptr;
  if (off == nullptr) {
    PushBack(table);
    return false;
  }
  ConvertIdentifier(table, IDENT_OBJECT);
  tk_logger::log(tk_log_detail, "SET IDENTITY_INSERT %.*s OFF moves the identity on", Len(table), Txt(table));
  const std::string name = "'" + QuotesDoubled(OutputText(table)) + "'";
  std::string text =
      "COALESCE((SELECT format('SELECT setval(%L, m) FROM (SELECT max(%I) AS m FROM %s) x "
      "WHERE m >= COALESCE(pg_sequence_last_value(%L), m)', identity_seq, attname, attrelid::regclass, identity_seq) "
      "FROM (SELECT attname, attrelid, pg_get_serial_sequence(";
  text += name;
  text += ", attname) AS identity_seq FROM pg_attribute WHERE attrelid = ";
  text += name;
  text += "::regclass AND attnum > 0 AND NOT attisdropped) c WHERE identity_seq IS NOT NULL LIMIT 1), 'SELECT')";
  Token::Change(set, "EXECUTE", set);
  Token::ChangeRaw(option, text);
  Token::RemoveRange(table, off);
  SqlServerAddStmtDelimiter(false);
  if (routine_.first_statement == nullptr) routine_.first_statement = set;
  return true;
}

// SET TRANSACTION ISOLATION LEVEL: PostgreSQL reads committed data by
// default, so READ COMMITTED and READ UNCOMMITTED are kept as a comment. In a
// routine REPEATABLE READ and SERIALIZABLE are comments too: PostgreSQL sets
// the level only before a transaction's first query, which the call was.
// The queries after them lock the rows they read instead, as SQL Server's
// shared locks keep them from changing until the transaction ends (FOR
// SHARE, as HOLDLOCK); SERIALIZABLE locks the key of their condition too.
bool SqlParser::ParseSqlServerIsolationLevel(Token* set, bool* kept) {
  Token* transaction = GetNextWordToken("TRANSACTION");
  Token* isolation = transaction != nullptr ? GetNextWordToken("ISOLATION") : nullptr;
  Token* level = isolation != nullptr ? GetNextWordToken("LEVEL") : nullptr;
  if (level == nullptr) {
    PushBack(transaction);
    return false;
  }
  bool default_level = false;
  const char* stricter = nullptr;  // REPEATABLE READ or SERIALIZABLE
  if (Token* read = GetNextWordToken("READ")) {
    default_level = GetNextWordToken("UNCOMMITTED") != nullptr || GetNextWordToken("COMMITTED") != nullptr;
    if (!default_level) PushBack(read);
  } else if (GetNextWordToken("REPEATABLE") != nullptr) {
    GetNextWordToken("READ");
    stricter = "REPEATABLE READ";
  } else if (GetNextWordToken("SERIALIZABLE") != nullptr) {
    stricter = "SERIALIZABLE";
  } else {
    GetNextWordToken("SNAPSHOT");
  }
  const bool in_routine = stricter != nullptr && routine_.object_type != ROUTINE_NONE;
  if (kept != nullptr) *kept = !(default_level || in_routine) || !IsTarget(SQL_POSTGRESQL);
  if (routine_.object_type != ROUTINE_NONE && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    routine_.isolation_locks = in_routine ? std::string("isolation level ") + stricter : std::string();
    routine_.isolation_range = in_routine && std::string_view(stricter) == "SERIALIZABLE";
  }
  if ((default_level || in_routine) && IsTarget(SQL_POSTGRESQL)) {
    Token* semi = GetNextCharToken(';');
    CommentOut(set, semi != nullptr ? semi : GetLastToken());
    SqlServerBlankGo(true);
    return true;
  }
  SqlServerAddStmtDelimiter(false);
  if (routine_.first_statement == nullptr) routine_.first_statement = set;
  return true;
}
