// EXECUTE and EXEC: system procedures, procedure calls (CALL for MySQL too),
// dynamic SQL, and EXECUTE IMMEDIATE with INTO and USING.
#include <cstring>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_words.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

// One argument of an EXEC call: from its first token (the parameter name when
// named) to the last token of its value.
struct CallArgument {
  Token* first = nullptr;
  Token* value = nullptr;
  Token* last = nullptr;
  bool named = false;
  bool default_value = false;
  bool output = false;  // marked OUTPUT
};

namespace {

bool IsName(const Token* t) { return t != nullptr && (t->type == TOKEN_WORD || t->type == TOKEN_IDENT); }

bool StartsWithAt(const Token* t) { return t != nullptr && t->source != nullptr && t->source_len > 0 && t->source[0] == '@'; }

// Names of system procedures: SP_... and SYS.SP_...
bool IsSystemProcedureName(const Token* t) {
  if (!IsName(t) || t->source == nullptr) return false;
  return Token::IsWordAt(t, "SP_", 0) || Token::IsWordAt(t, "SYS.SP_", 0) ||
         Token::IsWordAt(t, "DBO.SP_", 0);
}

// Whether `t` can open the argument list of an EXEC call.
bool BeginsArgument(SqlParser& p, Token* t) {
  if (t == nullptr) return false;
  if (t->type == TOKEN_STRING) return true;
  if (t->type == TOKEN_CHAR) return false;
  if (StartsWithAt(t) || Token::IsNumber(t) || Is(t, "NULL") || Is(t, "DEFAULT")) return true;
  if (t->source != nullptr && t->source_len > 0 && (t->source[0] == '-' || t->source[0] == '+')) return true;
  return IsName(t) && !sqlwords::EndsStatementBefore(p, t) && p.IsValidAlias(t);
}

// Removes OUTPUT or OUT after an argument, with the blanks before it; true
// when there was one.
bool DropOutputMarker(SqlParser& p) {
  Token* output = p.GetNextWordToken("OUTPUT");
  if (output == nullptr) output = p.GetNextWordToken("OUT");
  if (output == nullptr) return false;
  output->flags |= TOKEN_REMOVED;
  for (Token* b = output->prev; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->prev)
    b->flags |= TOKEN_REMOVED;
  return true;
}

// The type name of a converted type text or word, in upper case, with the
// names PostgreSQL takes for one type made one.
std::string TypeBase(std::string_view type) {
  std::string base;
  for (char c : type) {
    if (c == '(' || c == ' ' || c == '\t' || c == '\r' || c == '\n') break;
    base.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c);
  }
  if (base == "INTEGER" || base == "INT4") return "INT";
  if (base == "INT8") return "BIGINT";
  if (base == "INT2") return "SMALLINT";
  if (base == "DECIMAL") return "NUMERIC";
  if (base == "BOOL") return "BOOLEAN";
  return base;
}

// The converted type word of a declared variable or parameter: the first
// word after its name, past AS.
std::string DeclaredTypeBase(const Token* declaration) {
  for (const Token* t = declaration != nullptr ? declaration->next : nullptr; t != nullptr; t = t->next) {
    if (Token::IsBlank(t) || (t->flags & TOKEN_INSERTED) || Token::IsWord(t, "AS")) continue;
    if (t->type != TOKEN_WORD && t->type != TOKEN_IDENT) return std::string();
    return TypeBase(OutputText(t));
  }
  return std::string();
}

// Removes `first` through `last`; when a comment stands among them, the
// comments, the blank before each and the line ends stay, so that no comment
// swallows what follows.
void RemoveKeepingComments(Token* first, Token* last) {
  bool comment = false;
  for (Token* t = first; t != nullptr; t = t->next) {
    if (t->type == TOKEN_COMMENT) comment = true;
    if (t == last) break;
  }
  for (Token* t = first; t != nullptr; t = t->next) {
    bool keep = comment && (t->type == TOKEN_COMMENT || t->chr == '\n' || t->chr == '\r' ||
                            (Token::IsBlank(t) && t->next != nullptr && t->next->type == TOKEN_COMMENT));
    if (!keep) t->flags |= TOKEN_REMOVED;
    if (t == last) break;
  }
}

// WITH RECOMPILE after a call: PostgreSQL has no such option. A WITH with
// further options is left as written.
void DropRecompileOption(SqlParser& p) {
  Token* with = p.GetNextWordToken("WITH");
  if (with == nullptr) return;
  Token* recompile = p.GetNextWordToken("RECOMPILE");
  if (recompile == nullptr) {
    p.PushBack(with);
    return;
  }
  if (p.GetNextCharToken(',') != nullptr) {
    p.PushBack(with);  // more options: the clause stays as written
    return;
  }
  Token::RemoveRange(with, recompile);
  Token::Remove(with, true);
}


// PostgreSQL has no DEFAULT argument: a named one is left out, and so are the
// positional ones after the last positional value, so that the parameters
// take their defaults. A DEFAULT before a value stays. Returns the index of
// the last argument kept, -1 for none.
int DropDefaultArguments(const std::vector<CallArgument>& arguments, Token* name) {
  int last_value = -1;
  for (size_t i = 0; i < arguments.size(); ++i)
    if (!arguments[i].named && !arguments[i].default_value) last_value = static_cast<int>(i);
  auto dropped = [&](size_t i) {
    return arguments[i].default_value && (arguments[i].named || static_cast<int>(i) > last_value);
  };
  int last_kept = -1;
  for (size_t i = 0; i < arguments.size(); ++i)
    if (!dropped(i)) last_kept = static_cast<int>(i);
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (!dropped(i)) continue;
    if (static_cast<int>(i) < last_kept) {
      // With the separator after it, up to the next argument.
      RemoveKeepingComments(arguments[i].first, arguments[i + 1].first->prev);
    }
  }
  if (last_kept + 1 < static_cast<int>(arguments.size())) {
    // The trailing ones, with the separator before them.
    Token* from = last_kept >= 0 ? WithInsertedAfter(arguments[last_kept].last)->next : name->next;
    RemoveKeepingComments(from, arguments.back().last);
  }
  return last_kept;
}

}  // namespace

bool SqlParser::ParseExecuteStatement(Token* execute) {
  if (execute == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseExecuteStatement");
  routine_.statement_start = execute;

  if (ParseSystemProcedure(execute, nullptr)) return true;
  if (IsSource(SQL_DIALECT_16) && ParseExecuteProcedure()) return true;

  if (Token* immediate = GetNextWordToken("IMMEDIATE")) {
    Token* open = GetNextCharToken('(');
    Token* operand = GetNextIdentToken(IDENT_NAME);
    if (operand == nullptr) return false;
    Token* close = open != nullptr ? GetNextCharToken(')') : nullptr;
    if (IsTarget(SQL_SQLSERVER)) {
      Token::ChangeRaw(immediate, "sp_executesql");
      ToSqlServerVariable(operand);
    } else if (IsTarget(SQL_POSTGRESQL)) {
      Token::Remove(immediate, false);
    } else if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
      Token::Remove(open, false);
      Token::Remove(close, false);
    }
    std::string parameters;
    Token* into = GetNextWordToken("INTO");
    if (into != nullptr) {
      do {
        Token* target = GetNextIdentToken(IDENT_NAME);
        if (target == nullptr) break;
        if (IsTarget(SQL_SQLSERVER)) {
          ToSqlServerVariable(target);
          Append(target, " OUTPUT", target);
          if (!parameters.empty()) parameters += ", ";
          parameters.append(target->replacement != nullptr ? target->replacement : target->source,
                            target->replacement != nullptr ? target->replacement_len : target->source_len);
          parameters += " output";
        }
      } while (GetNextCharToken(',') != nullptr);
    }
    Token* using_word = GetNextWordToken("USING");
    if (using_word != nullptr) {
      do {
        Token* argument = GetNextIdentToken(IDENT_NAME);
        if (argument == nullptr) break;
        if (IsTarget(SQL_SQLSERVER)) {
          ToSqlServerVariable(argument);
          if (!parameters.empty()) parameters += ", ";
          parameters.append(argument->replacement != nullptr ? argument->replacement : argument->source,
                            argument->replacement != nullptr ? argument->replacement_len : argument->source_len);
        }
      } while (GetNextCharToken(',') != nullptr);
    }
    if (IsTarget(SQL_SQLSERVER) && (into != nullptr || using_word != nullptr)) {
      std::string text = ", N'" + parameters + "',";
      AppendRaw(FirstNotNull(close, operand), text);
      Token::Remove(into, false);
      if (into != nullptr && using_word != nullptr) Token::ChangeRaw(using_word, ",");
      else Token::Remove(using_word, false);
    }
    SqlServerAddStmtDelimiter(false);
    return true;
  }

  Token* open = GetNextCharToken('(');
  Token* operand = GetNextToken();
  tk_logger::log(tk_log_detail, "open=%.*s", LenOrNull(open), TxtOrNull(open));
  tk_logger::log(tk_log_detail, "exp=%.*s", LenOrNull(operand), TxtOrNull(operand));
  if (operand == nullptr) return true;

  // T-SQL procedure calls for PostgreSQL: CALL name(arguments).
  if (open == nullptr && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    if (ParseSqlServerCall(execute, operand)) return true;
    operand = GetNextToken();  // given back by the call reader
  }

  bool procedure = false;
  if (!ParseExpression(operand, EXPR_NORMAL)) {
    PushBack(operand);
  } else {
    procedure = open == nullptr && IsName(operand) && GetLastToken() == operand && FindVariable(operand) == nullptr;
  }
  tk_logger::log(tk_log_detail, "exp_end=%.*s", LenOrNull(GetLastToken()), TxtOrNull(GetLastToken()));
  if (open != nullptr && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && ParseRemoteExecute(execute)) return true;
  Token* close = open != nullptr ? GetNextCharToken(')') : nullptr;

  if (IsTarget(SQL_ORACLE)) {
    Token::Change(execute, "EXECUTE IMMEDIATE ", nullptr);
    if (open != nullptr) Token::Remove(open, false);
    if (close != nullptr) Token::Remove(close, false);
    SqlServerAddStmtDelimiter(false);
  } else if (IsSource(SQL_MYSQL) || !IsMySqlTarget()) {
    SqlServerAddStmtDelimiter(false);
  } else if (procedure) {
    if (IsSqlServerSource()) {
      PushBack(operand);
      GetNextToken();
      ParseSqlServerExecProcedure(execute, operand);
    } else {
      Token::Change(execute, "CALL", nullptr);
    }
    SqlServerAddStmtDelimiter(false);
  } else {
    Token::Change(execute, "SET", nullptr);
    AppendRaw(execute, " @stmt_str =");
    Token* last = GetLastToken();
    Token* semi = GetNextCharToken(';');
    Token* anchor = semi;
    if (anchor == nullptr) anchor = AppendRaw(last, ";");
    Token* tail = Append(anchor, "\nPREPARE", execute);
    tail = AppendRaw(tail, " stmt ");
    tail = Append(tail, "FROM", execute);
    tail = AppendRaw(tail, " @stmt_str;");
    tail = Append(tail, "\nEXECUTE", execute);
    tail = AppendRaw(tail, " stmt;");
    tail = Append(tail, "\nDEALLOCATE PREPARE", execute);
    AppendRaw(tail, " stmt;");
    if (open != nullptr) Token::Remove(open, false);
    if (close != nullptr) Token::Remove(close, false);
  }
  return true;
}

// EXEC [@rc =] name [argument {, argument}], each argument a value or
// @parameter = value, optionally followed by OUTPUT, becomes
// CALL name(argument, ...) with named arguments as name => value.
// PostgreSQL's EXECUTE runs a prepared statement, so the call needs CALL.
bool SqlParser::ParseSqlServerCall(Token* execute, Token* first) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseSqlServerCall(%.*s)", LenOrNull(first), TxtOrNull(first));
  Token* name = first;
  Token* status = nullptr;
  Token* equals = nullptr;
  if (StartsWithAt(first)) {
    equals = GetNextCharToken('=');
    if (equals == nullptr) {
      PushBack(first);  // a variable holding a procedure name: dynamic, kept
      return false;
    }
    status = first;
    name = GetNextToken();
    if (!IsName(name)) {
      PushBack(name);
      PushBack(equals);
      PushBack(first);
      return false;
    }
  } else if (!IsName(first) || FindVariable(first) != nullptr) {
    PushBack(first);
    return false;
  }

  bool system = IsSystemProcedureName(name);
  if (!system) {
    if (status != nullptr) {
      // "@rc = " goes; PostgreSQL procedures return no status.
      for (Token* b = status; b != nullptr && b != name; b = b->next) b->flags |= TOKEN_REMOVED;
    }
    ConvertIdentifier(name, IDENT_OBJECT);
    std::string temp = name->source != nullptr ? TempProcedureName(SourceText(name)) : "";
    if (!temp.empty()) Token::ChangeRaw(name, temp);  // a temporary procedure, in pg_temp
    Token::Change(execute, "CALL", nullptr);
  } else {
    // A system procedure the system-procedure translator did not take keeps
    // its form; only its arguments are translated.
    if (status != nullptr) ParseExpression(status, EXPR_NORMAL);
  }

  Token* t = GetNextToken();
  if (t != nullptr && !BeginsArgument(*this, t)) {
    PushBack(t);
    t = nullptr;
  }
  std::vector<CallArgument> arguments;
  while (t != nullptr) {
    tk_logger::log(tk_log_detail, "argument=%.*s", LenOrNull(t), TxtOrNull(t));
    CallArgument argument;
    argument.first = t;
    Token* value = t;
    if (Token* named = StartsWithAt(t) ? GetNextCharToken('=') : nullptr) {
      argument.named = true;
      value = GetNextToken();
      if (!system) {
        ConvertParameterIdentifier(t);
        Token::ChangeRaw(named, "=>");
      }
      if (value == nullptr) {
        argument.last = named;
        arguments.push_back(argument);
        break;
      }
    }
    if (Is(value, "DEFAULT")) {
      argument.default_value = true;
    } else if (!ParseExpression(value, EXPR_NORMAL)) {
      PushBack(value);
      if (!argument.named) break;
    }
    argument.value = value;
    argument.last = GetLastToken();
    // PostgreSQL marks no argument; a system procedure's call keeps its
    // form otherwise.
    argument.output = DropOutputMarker(*this);
    arguments.push_back(argument);
    if (GetNextCharToken(',') == nullptr) break;
    t = GetNextToken();
  }
  DropRecompileOption(*this);

  if (!system) {
    int last_kept = DropDefaultArguments(arguments, name);
    if (!arguments.empty()) {
      for (Token* b = name->next; Token::IsBlank(b) && (b->chr == ' ' || b->chr == '\t'); b = b->next)
        b->flags |= TOKEN_REMOVED;
    }
    Token* open = AppendRaw(name, "(");
    Token* anchor = last_kept < 0 ? open : WithInsertedAfter(arguments[last_kept].last);
    std::string after = AddScriptCallArguments(execute, status, name, arguments, anchor, last_kept < 0);
    AppendRaw(anchor, ")" + after);
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

// A call of a procedure of the script from a PL/pgSQL body: CALL needs a
// variable of the parameter's type for each INOUT parameter. OUTPUT
// arguments of another type, values given to OUTPUT parameters and the
// result-set cursors and return status the caller does not keep go through
// variables of a block around the call; a procedure passes a callee's
// result sets on through cursor parameters of its own. Appends the added
// arguments after `anchor` and the block's start before `execute`; returns
// what follows the call's ")".
std::string SqlParser::AddScriptCallArguments(Token* execute, Token* status, Token* name,
                                              std::vector<CallArgument>& arguments, Token* anchor, bool first_added) {
  if (routine_.object_type == ROUTINE_NONE || routine_.body_start == nullptr || name->source == nullptr) return "";
  std::string callee_key = ScriptProcedures::Key(SourceText(name));
  bool in_procedure = routine_.object_type == ROUTINE_PROCEDURE && routine_.routine_name != nullptr;
  std::string own_key = in_procedure ? ScriptProcedures::Key(SourceText(routine_.routine_name)) : "";
  if (in_procedure) routine_.procedure_record.callees.push_back(callee_key);
  const ScriptProcedure* callee = script_procedures_.Find(callee_key);
  if (callee == nullptr) {
    tk_logger::log(tk_log_detail, "not a procedure of the script: %.*s", Len(name), Txt(name));
    return "";
  }

  std::string declare, before, after;
  int temps = 0;
  auto temp = [&](std::string_view type, const std::string& value) {
    std::string temp_name = "call_arg" + std::to_string(++temps);
    declare += temp_name + " " + std::string(type) + "; ";
    if (!value.empty()) before += temp_name + " := " + value + "; ";
    return temp_name;
  };
  auto add = [&](const std::string& parameter, const std::string& value) {
    anchor = AppendRaw(anchor, (first_added ? "" : ", ") + parameter + " => ");
    first_added = false;
    return anchor = AppendRaw(anchor, value);
  };

  std::vector<bool> given(callee->parameters.size(), false);
  size_t position = 0;
  for (CallArgument& argument : arguments) {
    const ScriptParameter* parameter = nullptr;
    size_t index = 0;
    if (argument.named) {
      std::string key = SourceText(argument.first);
      if (!key.empty() && key[0] == '@') key.erase(0, 1);
      key = ScriptProcedures::Key(key);
      for (index = 0; index < callee->parameters.size(); ++index)
        if (callee->parameters[index].key == key) break;
    } else {
      index = position++;
    }
    if (index < callee->parameters.size()) parameter = &callee->parameters[index];
    if (parameter == nullptr || argument.default_value) continue;
    given[index] = true;
    if (!parameter->output) {
      if (argument.output)
        tk_logger::log(tk_log_user, "EXEC %.*s: OUTPUT given for @%s, which is no OUTPUT parameter; passed as a value",
                       Len(name), Txt(name), parameter->key.c_str());
      continue;
    }
    Token* last = WithInsertedAfter(argument.last);
    Token* declaration = argument.value == argument.last ? FindVariableOrParameter(argument.value) : nullptr;
    bool variable = declaration != nullptr;
    if (argument.output && variable && DeclaredTypeBase(declaration) == TypeBase(parameter->type)) continue;
    // Through a variable of the parameter's type; only an OUTPUT variable
    // takes the value back, as in T-SQL.
    std::string value = OutputRange(argument.value, last);
    std::string temp_name = temp(parameter->type, value);
    if (argument.output && variable) after += value + " := " + temp_name + "; ";
    Token::ChangeRaw(argument.value, temp_name);
    for (Token* t = argument.value->next; t != nullptr && t != last->next; t = t->next) t->flags |= TOKEN_REMOVED;
  }
  // An OUTPUT parameter the call leaves out still needs a variable.
  for (size_t i = 0; i < callee->parameters.size(); ++i) {
    const ScriptParameter& parameter = callee->parameters[i];
    if (given[i] || !parameter.output) continue;
    add(parameter.name, temp(parameter.type, parameter.default_value));
  }

  // The callee's result sets: passed on by a procedure, else read by no one.
  int cursors = script_procedures_.ResultSets(callee_key);
  bool pass_on = in_procedure && callee_key != own_key && !script_procedures_.Reaches(callee_key, own_key);
  for (int i = 1; i <= cursors; ++i) {
    if (pass_on) routine_.passed_on_cursors.push_back(add(ResultSetCursorName(i), "cur"));
    else add(ResultSetCursorName(i), temp("refcursor", ""));
  }

  // The return status: T-SQL's is 0 for a procedure that returns no value.
  std::string status_name;
  if (status != nullptr) {
    ConvertVariableIdentifier(status);
    status_name = OutputText(status);
  }
  if (callee->returns_status) {
    std::string kept = std::string(ScriptProcedures::kStatusName);
    Token* declaration = status != nullptr ? FindVariableOrParameter(status) : nullptr;
    if (declaration != nullptr && DeclaredTypeBase(declaration) == "INT") {
      add(kept, status_name);
    } else {
      std::string temp_name = temp("INT", "");
      add(kept, temp_name);
      if (status != nullptr) after += status_name + " := " + temp_name + "; ";
    }
  } else if (status != nullptr) {
    before += status_name + " := 0; ";
  }

  if (!declare.empty()) {
    PrependRaw(execute, "DECLARE " + declare + "BEGIN " + before);
    return "; " + after + "END";
  }
  if (!before.empty()) PrependRaw(execute, before);
  return "";
}

// EXEC (command [, argument ...]) AT server, or AT DATA_SOURCE name, read
// after the command: it runs on a linked server, which PostgreSQL does not
// have, so the statement is kept as a comment. False, with the ")" given
// back, without AT.
bool SqlParser::ParseRemoteExecute(Token* execute) {
  while (GetNextCharToken(',') != nullptr) {
    Token* value = GetNextToken();
    if (value == nullptr) break;
    if (!ParseExpression(value, EXPR_NORMAL)) {
      PushBack(value);
      break;
    }
    GetNextWordToken("OUTPUT");
  }
  Token* close = GetNextCharToken(')');
  Token* at = GetNextWordTokenIf(close, "AT");
  Token* server = GetNextTokenIf(at);
  if (Is(server, "DATA_SOURCE")) server = FirstNotNull(GetNextToken(), server);
  if (server == nullptr) {
    PushBack(close);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseRemoteExecute(%.*s)", Len(server), Txt(server));
  Token* semi = GetNextCharToken(';');
  CommentOut(execute, semi != nullptr ? semi : server);
  PrependRaw(execute, "PostgreSQL has no linked servers: ");
  return true;
}

bool SqlParser::ParseExecStatement(Token* first) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseExecStatement");
  if (!IsSqlServerTarget()) Token::Change(first, "EXECUTE", nullptr);
  return ParseExecuteStatement(first);
}

void SqlParser::ParseSqlServerExecProcedure(Token* execute, Token* name) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseSqlServerExecProcedure");
  if (execute == nullptr || name == nullptr) return;
  tk_logger::log(tk_log_detail, "execute=%.*s", Len(execute), Txt(execute));
  tk_logger::log(tk_log_detail, "name=%.*s", Len(name), Txt(name));
  ConvertIdentifier(name, IDENT_OBJECT);
  bool call = IsMySqlTarget();
  if (call) Token::Change(execute, "CALL", nullptr);
  Token* t = GetNextToken();
  if (t == nullptr) return;
  if (t->type == TOKEN_CHAR || !IsValidAlias(t)) {
    PushBack(t);
    return;
  }
  for (;;) {
    tk_logger::log(tk_log_detail, "argument=%.*s", Len(t), Txt(t));
    if (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) ConvertIdentifier(t, IDENT_VARIABLE);
    Token* output = GetNextWordToken("OUTPUT");
    if (output == nullptr) output = GetNextWordToken("OUT");
    if (output != nullptr && call) {
      output->flags |= TOKEN_REMOVED;
      for (Token* b = output->prev; Token::IsBlank(b); b = b->prev) b->flags |= TOKEN_REMOVED;
    }
    if (GetNextCharToken(',') == nullptr) break;
    if ((t = GetNextToken()) == nullptr) break;
  }
  if (call) {
    if (Token::IsBlank(name->next)) name->next->flags |= TOKEN_REMOVED;
    AppendRaw(name, "(");
    AppendRaw(GetLastToken(), ")");
  }
}
