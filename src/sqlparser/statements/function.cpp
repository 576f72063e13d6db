// Function parameters, options, return clause and body, parallel to the
// procedure operations and sharing their fields and body opening.
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;

// Each pass of the loop reads one parameter in source order: mode, name, type, default and
// trailing words. A comma starts the next pass. Even a missing or cut-off list returns true, so
// the caller learns nothing about the list from the result.
bool SqlParser::ParseFunctionParameters(Token* name) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseFunctionParameters(%.*s)", LenOrNull(name), TxtOrNull(name));
  Token* open = GetNextCharToken('(');
  if (open == nullptr) {
    // SQL Server wants the parentheses even when a function takes no parameters.
    if (IsTarget(SQL_SQLSERVER)) AppendRaw(name, "()");
    return true;
  }
  Token* first_default = nullptr;
  // Types are learned only on the way from SQL Server to PostgreSQL. They are gathered in output
  // form, so RecordInlineTableColumns can use them as PostgreSQL types later.
  const bool learn_types = IsSqlServerSource() && IsTarget(SQL_POSTGRESQL);
  ScriptTypes::FunctionParameters fit_types;
  for (;;) {
    Token* mode = nullptr;
    if (IsSource(SQL_DB2, SQL_DIALECT_9)) {
      Token* word = GetNextToken();
      if (Is(word, "IN") || Is(word, "OUT") || Is(word, "INOUT")) {
        mode = word;
        // The removed IN stays reachable through mode, which is tested again after the type and
        // default have been read.
        if (Is(word, "IN") && IsTarget(SQL_SQLSERVER)) Token::Remove(word, false);
      } else {
        PushBack(word);
      }
    }
    // Only a look ahead. For "()" the token seen is ")", which ends the loop and is read again
    // below as params_end.
    Token* peek = GetNextToken();
    PushBack(peek);
    if (peek == nullptr || peek->type == TOKEN_CHAR) break;
    Token* param = GetNextIdentToken(IDENT_PARAMETER);
    if (param == nullptr) break;
    if (IsSqlServerTarget()) ToSqlServerVariable(param);
    AddParameter(param);

    Token* oracle_in = nullptr;
    // Oracle writes the mode after the name, and IN and OUT may both stand there, so each is tried
    // in turn rather than one or the other.
    if (IsSource(SQL_ORACLE)) {
      oracle_in = GetNextWordToken("IN");
      GetNextWordToken("OUT");
      if (oracle_in != nullptr && IsSqlServerOrMySqlTarget()) Token::Remove(oracle_in, false);
      GetNextWordToken("NOCOPY");
    }
    // SQL Server allows AS before the type.
    if (Token* as = GetNextWordToken("AS")) {
      if (!IsTarget(SQL_SQLSERVER)) Token::Remove(as, true);
    }

    Token* type = GetNextToken();
    if (type == nullptr) break;
    // A type anchored to another object is tried first. Otherwise ParseDataType classifies the
    // type token, and its class is copied to the parameter before ConvertBitValue receives param
    // for the default.
    if (!ParseAnchoredType(param, type)) {
      ParseDataType(type, TYPE_FUNCTION_PARAMETER);
      ParseUnsignedKeyword();
      param->data_class = type->data_class;
      param->subclass = type->subclass;
    }
    // Taken before nullability and default are read, so the signature text and NoteTableParameter
    // see the end of the type alone.
    Token* type_end = GetLastToken();
    std::string signature_type = learn_types ? OutputRange(type, WithInsertedAfter(type_end)) : std::string();
    if (learn_types && param->source != nullptr) {
      // The stored key has no "@" and goes through ScriptProcedures::Key. ShownType builds its
      // lookup key the same way, so a change to one has to be made to both.
      std::string key = SourceText(param);
      if (!key.empty() && key[0] == '@') key.erase(0, 1);
      routine_.parameter_types.emplace_back(ScriptProcedures::Key(key), signature_type);
      fit_types.push_back({routine_.parameter_types.back().second, OutputText(param)});
    } else if (learn_types) {
      // An empty entry holds the place of a parameter without source text, so later entries keep
      // their positions.
      fit_types.emplace_back();
    }
    ParseParameterNullability();

    Token* op = GetNextCharToken('=');
    bool equals = op != nullptr;
    if (op == nullptr) op = GetNextWordToken("DEFAULT");
    if (op == nullptr) {
      // ":=" comes as two character tokens. op becomes the colon and equals stays false; a colon
      // without "=" after it is given back.
      if (Token* colon = GetNextCharToken(':')) {
        if (GetNextCharToken('=') != nullptr) op = colon;
        else PushBack(colon);
      }
    }
    if (op != nullptr) {
      Token* value = GetNextToken();
      // After a sign, value moves on to the number itself and the literal conversions are skipped.
      // They are tried in order for an unsigned value: bit, then money, then the national prefix.
      if (Token::IsChar(value, '-') || Token::IsChar(value, '+')) value = GetNextToken();
      else if (!ConvertBitValue(param, value) && !ConvertMoneyLiteral(value)) DropNationalPrefix(value);
      ParseParameterDefaultName(value);
      if (first_default == nullptr) first_default = op;
      // Only a plain "=" needs work for Oracle, as DEFAULT and ":=" are valid there already.
      if (equals && IsTarget(SQL_ORACLE)) {
        ParseOracleParameterDefault(op);
      } else if (IsMySqlTarget()) {
        // MySQL has no parameter defaults. The range runs from the operator to the value, so for
        // "= -1" the sign goes too.
        Token::RemoveRange(op, value != nullptr ? value : op);
      } else if (!equals && IsTarget(SQL_SQLSERVER)) {
        // Both DEFAULT and ":=" become "=". For ":= 5" the colon turns into "=" and the "=" right
        // after it is removed, leaving "= 5".
        Token::Change(op, "=", nullptr);
        if (Token::IsChar(op->next, '=')) Token::Remove(op->next, false);
      }
    } else if (first_default != nullptr && IsTarget(SQL_POSTGRESQL)) {
      // PostgreSQL wants a default on every parameter after the first default.
      if (Token* next = GetNextToken()) {
        // next is the "," or ")" after the parameter, and the three pieces go before it in reading
        // order. With "a int = 1, b int)" the second parameter ends as "b int = NULL )".
        PushBack(next);
        PrependRaw(next, " ");
        PrependCopy(next, first_default);
        PrependRaw(next, " NULL ");
      }
    }

    // READONLY ends a table-valued parameter; the other dialects lack it.
    if (IsSqlServerSource()) {
      if (Token* readonly = GetNextWordToken("READONLY")) {
        if (!IsSqlServerTarget()) Token::Remove(readonly, true);
        if (IsTarget(SQL_POSTGRESQL)) NoteTableParameter(param, type_end);
        // routine_.parameter_types has already taken its copy of the type, so the array mark
        // reaches only signature_types.
        signature_type += "[]";
      }
    }
    if (learn_types) routine_.signature_types.push_back(std::move(signature_type));
    if (IsSource(SQL_ORACLE) && IsTarget(SQL_DB2) && oracle_in != nullptr) Prepend(param, "IN ", oracle_in);
    if (mode != nullptr && IsSource(SQL_DB2, SQL_MYSQL)) {
      if (IsTarget(SQL_SQLSERVER) && !Is(mode, "IN")) Append(GetLastToken(), " OUT", mode);
      else if (IsTarget(SQL_ORACLE)) {
        // Oracle wants the mode behind the name: "INOUT total" becomes "total IN OUT", and the
        // word in front is removed.
        const char* text = Is(mode, "IN") ? " IN" : Is(mode, "OUT") ? " OUT" : " IN OUT";
        Append(param, text, mode);
        Token::Remove(mode, false);
      }
    }
    if (GetNextCharToken(',') == nullptr) break;
  }
  // ParseFunctionReturns inserts the @retval parameter before this token, so the parameters have
  // to be parsed before the return clause.
  if (Token* close = GetNextCharToken(')')) routine_.params_end = close;
  // Calls elsewhere in the script fit their arguments to these types.
  if (learn_types && routine_.routine_name != nullptr)
    script_types_.AddFunctionParameters(RoutineKey(), std::move(fit_types));
  return true;
}

// ReadRoutineOptions calls the lambda for an option's first word. The lambda takes the remaining
// words through o, sets o.remove when the target lacks the option, and returns false for a word it
// does not know.
bool SqlParser::ParseFunctionOptions() {
  tk_logger::log(tk_log_detail, "SqlParser::ParseFunctionOptions");
  RoutineWith with;
  bool any = ReadRoutineOptions(*this, [&](RoutineOption& o) {
    Token* t = o.t;
    if ((Is(t, "LANGUAGE") && o.Word("SQL")) || (Is(t, "CONTAINS") && o.Word("SQL")) ||
        (Is(t, "NO") && o.Word("EXTERNAL") && o.Word("ACTION")) || (Is(t, "EXTERNAL") && o.Word("ACTION")) ||
        (Is(t, "READS") && o.Word("SQL") && o.Word("DATA")) || (Is(t, "MODIFIES") && o.Word("SQL") && o.Word("DATA")) ||
        (Is(t, "CALLED") && o.Word("ON") && o.Word("NULL") && o.Word("INPUT")) ||
        (Is(t, "RETURNS") && o.Word("NULL") && o.Word("ON") && o.Word("NULL") && o.Word("INPUT")) ||
        (Is(t, "INHERIT") && o.Word("SPECIAL") && o.Word("REGISTERS"))) {
      o.remove = IsSqlServerOrOracleTarget();
    } else if ((Is(t, "NO") && o.Word("SQL")) || (Is(t, "COMMENT") && (o.Value(), true))) {
      // The comma expression reads the comment's text and counts as a match whatever Value
      // returns.
      o.remove = IsTarget(SQL_ORACLE);
    } else if (Is(t, "SPECIFIC")) {
      o.Value();
      // The specific name is read for every target but stays only for DB2.
      o.remove = !IsTarget(SQL_DB2);
    } else {
      return false;
    }
    return true;
  }, &with);
  // WITH RETURNS NULL ON NULL INPUT is PostgreSQL's STRICT, written after LANGUAGE.
  if (with.strict && IsTarget(SQL_POSTGRESQL)) frame_.returns_null_on_null = 1;
  ApplyRoutineWith(with);
  return any;
}

namespace {

// RETURNS TABLE followed by a column list.
bool InlineTableHasColumns(SqlParser& p) {
  // Only a look ahead: the "(" is given back, and ParseFunctionReturns reads it again itself
  // before the column loop.
  Token* open = p.GetNextCharToken('(');
  p.PushBack(open);
  return open != nullptr;
}

}  // namespace

// The first word picks the form of the clause. Within RETURNS the order of tests matters: VOID,
// then a table variable, then TABLE with or without columns, and a plain type last. False comes
// back only when the input has ended.
bool SqlParser::ParseFunctionReturns(Token* function) {
  Token* t = GetNextToken();
  if (t == nullptr) return false;
  // Known by name before its result: calls of a table function are not
  // logged as calls nothing defines.
  if (IsSqlServerSource() && routine_.routine_name != nullptr) script_types_.AddFunctionName(RoutineKey());
  if (Is(t, "RETURN")) {
    if (IsSqlServerOrMySqlTarget()) Token::Change(t, "RETURNS", nullptr);
    ParseDataType(GetNextToken(), TYPE_FUNCTION_PARAMETER);
  } else if (Is(t, "RETURNS") && !IsSource(SQL_INFORMIX)) {
    if (IsTarget(SQL_ORACLE)) Token::Change(t, "RETURN", nullptr);
    Token* type = GetNextToken();
    if (Is(type, "VOID")) {
      // PostgreSQL keeps RETURNS VOID. For other targets the function becomes a procedure and the
      // clause disappears.
      if (!IsTarget(SQL_POSTGRESQL)) {
        Token::Change(function, "PROCEDURE", nullptr);
        Token::RemoveRange(t, type);
      }
    } else if (ParseReturnsTableVariable(t, type)) {
      // RETURNS TABLE with the columns of the result table.
    } else if (Is(type, "TABLE") && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && !InlineTableHasColumns(*this)) {
      // An inline table function: the query's columns and types are not known here.
      Token::Change(type, "SETOF RECORD", type);
      AppendRaw(type, " /* name the result columns and their types: RETURNS TABLE (...) */");
      // returns_table lets ParseFunctionBody close the body with END. returns_record is what
      // RecordInlineTableColumns requires before it works out the columns.
      routine_.returns_table = 1;
      routine_.returns_record = 1;
    } else if (Is(type, "TABLE") && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
      // RETURNS TABLE (columns), a CLR function's: PostgreSQL has the same form.
      GetNextCharToken('(');
      // Each pass reads a name and a type. The inner loop then strips what follows up to the next
      // "," or ")" outside brackets, so "id int NOT NULL, name ..." keeps "id" and its type.
      // Stopping at AS too keeps an unclosed list from running into the body.
      for (Token* column = GetNextToken(); column != nullptr; column = GetNextToken()) {
        ConvertIdentifier(column, IDENT_NAME);
        if (Token* column_type = GetNextToken()) ParseDataType(column_type, TYPE_FUNCTION_PARAMETER);
        // NULL, NOT NULL or COLLATE after the type: PostgreSQL takes a name
        // and a type alone.
        int depth = 0;
        for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
          if (depth == 0 && (Token::IsChar(t, ')') || Token::IsChar(t, ',') || Is(t, "AS"))) {
            PushBack(t);
            break;
          }
          if (Token::IsChar(t, '(')) ++depth;
          else if (Token::IsChar(t, ')')) --depth;
          Token::Remove(t, true);
        }
        if (GetNextCharToken(',') == nullptr) break;
      }
      GetNextCharToken(')');
      routine_.returns_table = 1;
    } else if (type != nullptr) {
      if (IsSqlServerSource() && routine_.routine_name != nullptr && type->source != nullptr)
        script_types_.AddFunction(RoutineKey(), ScriptTypes::KindOf(std::string_view(type->source, type->source_len)));
      // Asked of the type token before ParseDataType translates it, while the subclass tests below
      // need ParseDataType to have run.
      frame_.returns_integer = number_kinds::IsIntegerTypeToken(type);
      frame_.returns_type = type;
      ParseDataType(type, TYPE_FUNCTION_PARAMETER);
      if (type->subclass == SUBCLASS_INTEGER || type->subclass == SUBCLASS_BOOLEAN) frame_.returns_int_or_bool = 1;
      frame_.returns_bit = type->subclass == SUBCLASS_BOOLEAN && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL);
      if (frame_.func_to_proc && IsTarget(SQL_SQLSERVER)) {
        // A SQL Server procedure can hand back only an integer through RETURN. Another type
        // becomes an output parameter, so "(@a int)" grows ", @retval", a copy of the type and
        // "output" before its closing parenthesis.
        if (!frame_.returns_int_or_bool) {
          PrependRaw(routine_.params_end, ", @retval ");
          PrependCopy(routine_.params_end, type);
          PrependRaw(routine_.params_end, " output");
        }
        // The whole clause goes, from RETURNS to the last token ParseDataType read.
        Token::RemoveRange(t, GetLastToken());
      }
    }
  } else if (Is(t, "RETURNING")) {
    routine_.returns_clause = t;
    ParseReturningList(t);
  }
  // Any other token is consumed as it stands.
  return true;
}

namespace {

bool IsTableConstraintWord(const Token* t) {
  for (const char* w : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "INDEX", "FOREIGN"})
    if (Token::IsWord(t, w)) return true;
  return false;
}

// Reads to the "," or ")" that ends a list item (given back).
Token* SkipListItem(SqlParser& p) {
  // Commas inside brackets belong to the item. In "CHECK (a IN (1, 2)), b int" the comma between 1
  // and 2 is passed at depth 2, and the one before b ends the item at depth 0.
  int depth = 0;
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
    if (Token::IsChar(t, '(')) {
      ++depth;
    } else if ((Token::IsChar(t, ')') && depth-- == 0) || (Token::IsChar(t, ',') && depth == 0)) {
      p.PushBack(t);
      break;
    }
  }
  return p.GetLastToken();
}

}  // namespace

// RETURNS @r TABLE (columns): PostgreSQL returns the table's columns, and
// @r is a temporary table that RETURN gives back. The column list keeps
// names and types; keys, defaults and checks go to the temporary table.
bool SqlParser::ParseReturnsTableVariable(Token* returns, Token* name) {
  // Each false return leaves the position where it was, giving TABLE back if it was read, so
  // ParseFunctionReturns can go on to its other forms.
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || name == nullptr || name->source == nullptr ||
      name->source[0] != '@')
    return false;
  Token* table = GetNextWordToken("TABLE");
  if (table == nullptr) return false;
  Token* open = GetNextCharToken('(');
  if (open == nullptr) {
    PushBack(table);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseReturnsTableVariable(%.*s)", Len(name), Txt(name));
  AddTableVariable(name);
  routine_.result_table = name;
  // Two empty tokens go before RETURNS, the mark first and then the anchor. They add no text and
  // only hold positions; the constraint parsers below receive the anchor.
  routine_.result_table_mark = PrependRaw(returns, "");
  Token* anchor = PrependRaw(returns, "");
  routine_.result_table_anchor = anchor;
  routine_.result_table_open = open;
  Token* item_start = open;  // "(" or the "," before the item
  // The columns are the script's knowledge under the function's name, for
  // the queries that read its rows (IN (SELECT str FROM dbo.split_list(...))).
  const std::string result = ScriptTypes::FunctionResultTable(RoutineKey());
  // The table is started before any column is learned into it, under the same result name. A
  // routine without a key records nothing.
  if (!RoutineKey().empty()) script_types_.StartTable("", result);
  for (;;) {
    Token* first = GetNextToken();
    if (first == nullptr) return true;
    PushBack(first);
    if (IsTableConstraintWord(first)) {
      // If the constraint is not handled there, SkipListItem moves to the end of the item so that
      // the loop still meets its "," or ")".
      if (!ParseTableConstraints(anchor, name, nullptr, nullptr)) SkipListItem(*this);
      // Out of the column list, the "," before it included.
      routine_.result_table_extras.Add(item_start == open ? first : item_start, GetLastToken());
    } else {
      Token* column = GetNextIdentToken(IDENT_COLUMN);
      Token* type = column != nullptr ? GetNextToken() : nullptr;
      if (type == nullptr) return true;
      ParseDataType(type, TYPE_DECLARATION);
      if (!RoutineKey().empty()) LearnColumnIn("", result, column, type);
      Token* type_end = GetLastToken();
      ParseColumnConstraints(anchor, name, column, type, type_end, nullptr, nullptr, nullptr, nullptr);
      // Everything after the type is noted as one range: for "id int NOT NULL PRIMARY KEY" the
      // column keeps "id int" and the rest is an extra. A bare type adds no range.
      if (GetLastToken() != type_end) routine_.result_table_extras.Add(type_end->next, GetLastToken());
    }
    // The comma is remembered because a constraint that comes next takes it along into its range.
    item_start = GetNextCharToken(',');
    if (item_start == nullptr) break;
  }
  routine_.result_table_close = GetNextCharToken(')');
  // A constraint first in the list takes the "," after it.
  if (TokenTuple* e = routine_.result_table_extras.head) {
    // For "(PRIMARY KEY (id), id int)" no comma stands before the constraint, so its range is
    // stretched over the following comma and a blank token after it. Otherwise the list would open
    // with a comma.
    if (e->First() == Token::SkipBlanks(open->next)) {
      Token* after = Token::SkipBlanks(e->Second()->next);
      if (Token::IsChar(after, ',')) e->second = Token::IsBlank(after->next) ? after->next : after;
    }
  }
  // Without the variable's name, "RETURNS @r TABLE (...)" reads "RETURNS TABLE (...)".
  Token::Remove(name, false);
  return true;
}

// Works in source order: declarations and BEGIN, the opening the target needs, the block, then END
// and what follows it. Some text is added to the opening only after the block is parsed. q, the
// last token before the body, stands in as a position when BEGIN or AS is missing.
bool SqlParser::ParseFunctionBody(Token* create, Token* function, Token* name, Token* as) {
  Token* q = GetLastToken();
  tk_logger::log(tk_log_trace, "SqlParser::ParseFunctionBody");
  tk_logger::log(tk_log_detail, "create=%.*s", LenOrNull(create), TxtOrNull(create));
  tk_logger::log(tk_log_detail, "function=%.*s", LenOrNull(function), TxtOrNull(function));
  tk_logger::log(tk_log_detail, "name=%.*s", LenOrNull(name), TxtOrNull(name));
  tk_logger::log(tk_log_detail, "as=%.*s", LenOrNull(as), TxtOrNull(as));
  tk_logger::log(tk_log_detail, "body_start=%.*s", LenOrNull(q), TxtOrNull(q));
  ParseLabelDeclaration(nullptr, true);

  Token* begin = GetNextWordToken("BEGIN");
  if (begin == nullptr && IsSource(SQL_ORACLE, SQL_POSTGRESQL)) {
    Token* declare = GetNextWordToken("DECLARE");
    if (declare != nullptr && !IsTarget(SQL_POSTGRESQL)) Token::Remove(declare, true);
    bool declared = ParseDeclarationSection(declare != nullptr ? declare : as);
    begin = GetNextWordToken("BEGIN");
    // SQL Server and MySQL declare variables inside the block, so BEGIN moves up in front of the
    // declarations. The old token is blanked, and begin still points to it as a position for later
    // steps.
    if (declared && begin != nullptr && IsSqlServerOrMySqlTarget()) {
      Append(as, "\nBEGIN");
      Token::BlankOut(begin);
    }
  }
  if (begin != nullptr && IsSqlServerSource() && !IsSqlServerTarget()) {
    DropAtomicBlock();
  } else if (begin != nullptr && IsSqlServerOrOracleTarget()) {
    if (Token* atomic = GetNextWordToken("ATOMIC")) Token::Remove(atomic, true);
  }
  frame_.routine_as = as;
  frame_.routine_begin = begin;
  // Without BEGIN, the body start falls back to the last token before the body.
  routine_.body_start = begin != nullptr ? begin : q;

  if (as == nullptr && IsTarget(SQL_POSTGRESQL)) {
    tk_logger::log(tk_log_detail, "Append 'AS' for PostgreSQL");
    // This opening ends in a line break, while the one inserted after an existing AS does not. The
    // end of this method looks at that difference.
    frame_.dollar_quote_open = begin != nullptr ? Prepend(begin, "AS $$\n", create) : Append(q, " AS $$\n", create);
  } else if (as == nullptr && IsTarget(SQL_SQLSERVER) && frame_.func_to_proc) {
    Prepend(begin, "AS\n");
  } else if (as != nullptr && IsTarget(SQL_POSTGRESQL) && !IsSource(SQL_POSTGRESQL)) {
    frame_.dollar_quote_open = InsertRawAfter(as, " $$");
  }
  if (IsMySqlTarget()) {
    // MySQL has no AS before the body, so it is removed when BEGIN follows and turned into BEGIN
    // itself when none does.
    if (begin != nullptr) Token::Remove(as, true);
    else Token::Change(as, "BEGIN", nullptr);
  } else if (!IsOracleOrPostgreSqlTarget() && begin == nullptr) {
    Append(as != nullptr ? as : GetLastToken(), "\nBEGIN");
  }

  bool external = begin == nullptr && ParseExternalName();
  // The entry stays on the stack only while ParseBlock runs, with the last token standing in for a
  // missing BEGIN. An Informix body has no BEGIN yet closes with END FUNCTION, hence the extra
  // test in the call.
  routine_.begin_stack.Add(begin != nullptr ? begin : GetLastToken());
  ParseBlock(BLOCK_ROUTINE_BODY, begin != nullptr || IsSource(SQL_INFORMIX), ROUTINE_FUNCTION, nullptr);
  PopLast(routine_.begin_stack);

  if (IsTarget(SQL_SQLSERVER) && !frame_.func_to_proc) {
    // SQL Server requires a function's last statement to be RETURN. last_statement is known only
    // once the block has been parsed.
    if (!Is(routine_.last_statement, "RETURN")) Append(GetLastToken(), "\nRETURN NULL;");
    // SQL Server does not allow SET DATEFIRST inside a function, so a note asks for it in the
    // session instead.
    if (routine_.datefirst_used && begin != nullptr) {
      static const char kNote[] =
          "\n/* Make sure SET DATEFIRST 1; is set for session. Use SELECT @@DATEFIRST; to see the current value. */";
      AppendRaw(begin, kNote);
    }
  }

  Token* end = GetNextWordToken("END");
  routine_.body_end = end;
  CloseLocalCursors(end);
  if (end != nullptr) {
    Token* word = GetNextWordToken("FUNCTION");
    if (word != nullptr && !IsTarget(SQL_INFORMIX)) Token::Remove(word, true);
  } else if (begin == nullptr && IsSqlServerOrOracleTarget()) {
    // Supplies the missing END. end itself stays null, so the steps below that depend on a source
    // END are skipped.
    Append(GetLastToken(), "\nEND;");
  } else if (begin == nullptr && (routine_.returns_table || external) && IsTarget(SQL_POSTGRESQL) &&
             !Is(GetLastToken(), "RETURN")) {
    // The inline table function's RETURN QUERY, or a CLR function's RAISE, closes its body.
    Append(GetLastToken(), "\nEND;", create);
  }
  Token* semi = GetNextCharToken(';');
  if (semi == nullptr) {
    Token* t = GetNextToken();
    // Oracle may repeat the routine's name, as in "END get_total;". The name is dropped and the
    // ";" looked for again behind it; any other token is given back.
    if (t != nullptr && IsSameName(t, name) && IsSqlServerOrMySqlTarget()) {
      Token::Remove(t, true);
      semi = GetNextCharToken(';');
    } else {
      PushBack(t);
    }
    if (semi == nullptr && end != nullptr) AppendRaw(end, ";");
  }
  if (IsSource(SQL_INFORMIX)) ConvertInformixReturning(create, function);
  // Other targets keep the marker for the routine end below.
  if (IsSource(SQL_DB2, SQL_MYSQL) && IsSqlServerOrOracleTarget()) ParseDelimiterLine();

  if (IsTarget(SQL_POSTGRESQL) && !IsSource(SQL_POSTGRESQL)) {
    // Taken after END and its ";" have been read, so the closing quote goes behind the whole body.
    Token* last = GetLastToken();
    tk_logger::log(tk_log_detail, "Right before appending '$$ LANGUAGE' (2): last=%.*s", LenOrNull(last),
                   TxtOrNull(last));
    AddDollarQuoteEnd(create, last);
  }
  if (end != nullptr) CommentOutAfterRoutineEnd(name);
  if (IsOracleOrPostgreSqlTarget()) AddBodyBegin(create, as, begin, as != nullptr ? as : q);
  if (IsSource(SQL_DB2, SQL_MYSQL) && IsTarget(SQL_ORACLE)) AddExceptionSection(end);
  AddBodyDeclarations();
  if (routine_.result_table != nullptr && IsTarget(SQL_POSTGRESQL) && frame_.dollar_quote_open != nullptr) {
    // The result columns are variables too: a query naming one means the column.
    Token* open = frame_.dollar_quote_open;
    // The directive needs a line of its own right behind the opening quote. After "AS $$\n" it
    // brings only its ending break. After " $$" it starts a new line, and ends it only if no line
    // break follows already.
    std::string opened = OutputText(open);
    bool line_ends = open->next != nullptr && (open->next->chr == '\r' || open->next->chr == '\n');
    if (!opened.empty() && opened.back() == '\n') InsertRawAfter(open, "#variable_conflict use_column\r\n");
    else InsertRawAfter(open, line_ends ? "\r\n#variable_conflict use_column" : "\r\n#variable_conflict use_column\r\n");
  }
  return true;
}

namespace {

bool IsNameWord(const Token* t) {
  return t != nullptr && t->chr == 0 && t->source != nullptr && t->source_len > 0 &&
         (t->type == TOKEN_WORD || t->type == TOKEN_IDENT || t->type == TOKEN_FUNCTION);
}

bool IsDigits(std::string_view text) {
  // Empty text is no number. In ShownType this leaves ".5" without a type, while "5." still counts
  // as NUMERIC because an empty part after the dot is tested separately.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The tokens of the source text from `first` to `last`, without blanks,
// comments or what translators inserted.
std::vector<Token*> SourceTokens(Token* first, Token* last) {
  std::vector<Token*> tokens;
  for (Token* t = first; t != nullptr; t = t->next) {
    if (!(t->flags & TOKEN_INSERTED) && !Token::IsBlank(t) && t->type != TOKEN_COMMENT &&
        (t->source != nullptr || t->chr != 0))
      tokens.push_back(t);
    if (t == last) break;
  }
  return tokens;
}

// The items of the outer SELECT's list, past the common table expressions,
// DISTINCT and TOP.
std::vector<std::vector<Token*>> OuterSelectItems(const std::vector<Token*>& q) {
  size_t i = 0;
  // Only a SELECT outside brackets counts: in "WITH c AS (SELECT a FROM t) SELECT b" the first one
  // is at depth 1 and is passed over.
  for (int depth = 0; i < q.size(); ++i) {
    if (Token::IsChar(q[i], '(')) ++depth;
    else if (Token::IsChar(q[i], ')')) --depth;
    else if (depth == 0 && Token::IsWord(q[i], "SELECT")) break;
  }
  // Ends with no items both when no outer SELECT was found and when nothing follows it.
  if (++i >= q.size()) return {};
  if (Token::IsWord(q[i], "DISTINCT") || Token::IsWord(q[i], "ALL")) ++i;
  if (i < q.size() && Token::IsWord(q[i], "TOP")) {
    // Both "TOP 10" and "TOP (10)" leave i on the last token of the count, so the single step
    // below passes either form.
    if (++i < q.size() && Token::IsChar(q[i], '(')) {
      for (int depth = 0; i < q.size(); ++i) {
        if (Token::IsChar(q[i], '(')) ++depth;
        else if (Token::IsChar(q[i], ')') && --depth == 0) break;
      }
    }
    ++i;
    if (i < q.size() && Token::IsWord(q[i], "PERCENT")) ++i;
    if (i + 1 < q.size() && Token::IsWord(q[i], "WITH") && Token::IsWord(q[i + 1], "TIES")) i += 2;
  }
  std::vector<std::vector<Token*>> items(1);
  // Commas and clause words count only at depth 0, so "f(a, b) x, c" gives two items and a FROM in
  // a subquery does not end the list. A ")" that takes depth below 0 closes a bracket around the
  // query itself and ends it.
  for (int depth = 0; i < q.size(); ++i) {
    Token* t = q[i];
    if (Token::IsChar(t, '(')) {
      ++depth;
    } else if (Token::IsChar(t, ')') && --depth < 0) {
      break;
    } else if (depth == 0) {
      if (Token::IsChar(t, ',')) {
        items.emplace_back();
        continue;
      }
      if (Token::IsChar(t, ';')) break;
      bool ends = false;
      for (std::string_view w : {"FROM", "INTO", "WHERE", "GROUP", "HAVING", "ORDER", "OPTION", "FOR"})
        ends = ends || Token::IsWord(t, w);
      if (ends) break;
    }
    items.back().push_back(t);
  }
  // A set operation's columns take the types of all its queries.
  for (int depth = 0; i < q.size(); ++i) {
    if (Token::IsChar(q[i], '(')) ++depth;
    else if (Token::IsChar(q[i], ')')) --depth;
    else if (depth <= 0 && (Token::IsWord(q[i], "UNION") || Token::IsWord(q[i], "EXCEPT") || Token::IsWord(q[i], "INTERSECT")))
      return {};
  }
  return items;
}

bool IsWordAt(std::string_view text, size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  // Only the text is raised to upper case, so word must be passed in upper case.
  for (size_t i = 0; i < word.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  return true;
}

// The type of an output that is one CAST(x AS type) as a whole; empty
// otherwise.
std::string CastType(std::string_view out) {
  if (!IsWordAt(out, 0, "CAST(") || out.back() != ')') return {};
  int depth = 0;
  size_t type = 0;
  // Starts on the "(" of "CAST(", so depth is 1 inside the outer cast and a nested cast's AS is
  // ignored. For "CAST(x AS INT)" the match at 6 puts the type at 10, and cutting the last bracket
  // leaves "INT".
  for (size_t i = 4; i < out.size(); ++i) {
    char c = out[i];
    if (c == '\'') {
      // Jumps to the closing quote so that brackets or AS within a string do not count. A doubled
      // quote simply reads as two strings in a row.
      i = out.find('\'', i + 1);
      if (i == std::string_view::npos) return {};
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0 && i + 1 < out.size()) {
      // The outer bracket closed before the end, as in "CAST(a AS INT) + (b)", so the text is not
      // one cast.
      return {};
    } else if (depth == 1 && IsWordAt(out, i, " AS ")) {
      type = i + 4;
    }
  }
  if (type == 0) return {};
  std::string_view written = out.substr(type, out.size() - 1 - type);
  size_t from = written.find_first_not_of(" \t\r\n");
  if (from == std::string_view::npos) return {};
  return std::string(written.substr(from, written.find_last_not_of(" \t\r\n") - from + 1));
}

// The PostgreSQL type of a select item the function's text shows: a CAST
// or CONVERT written as CAST, a parameter, a number or a string; empty
// otherwise.
std::string ShownType(const std::vector<Token*>& e, const std::vector<std::pair<std::string, std::string>>& parameters) {
  // The list must hold at least one token, as e[0] is read below; RecordInlineTableColumns checks
  // this before calling.
  size_t n = e.size();
  if (n == 1 || (n == 2 && Token::IsChar(e[0], '-'))) {
    const Token* t = e[n - 1];
    if (t->source == nullptr) return {};
    std::string_view text(t->source, t->source_len);
    if (n == 1 && text.size() > 1 && text[0] == '@') {
      std::string key = ScriptProcedures::Key(text.substr(1));
      for (const auto& [name, type] : parameters)
        // A parameter has no length in PostgreSQL: the column takes none.
        if (name == key) return type.substr(0, type.find('('));
      return {};
    }
    if (n == 1 && t->type == TOKEN_STRING && text[0] == '\'') return "TEXT";
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    // Nine digits reach at most 999999999, which fits INT. Longer numbers get no type rather than
    // a wrong one.
    if (IsDigits(text)) return text.size() <= 9 ? "INT" : "";
    size_t dot = text.find('.');
    if (dot != std::string_view::npos && IsDigits(text.substr(0, dot)) &&
        (dot + 1 == text.size() || IsDigits(text.substr(dot + 1))))
      return "NUMERIC";
    return {};
  }
  if (!Token::IsWord(e[0], "CAST") && !Token::IsWord(e[0], "CONVERT")) return {};
  // Reads the translated text, where CONVERT(int, x) may already stand as a CAST, so the query has
  // to be translated before this runs.
  return CastType(OutputRange(e[0], e[n - 1]));
}

}  // namespace

// Splits the query's select list into items and finds a name and type for each from the text
// alone. Columns are kept all or none.
void SqlParser::RecordInlineTableColumns(Token* query, Token* last) {
  if (query == nullptr || last == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) ||
      routine_.routine_name == nullptr || !routine_.returns_record)
    return;
  ScriptTypes::TableFunctionColumns columns;
  for (const std::vector<Token*>& item : OuterSelectItems(SourceTokens(query, last))) {
    size_t n = item.size();
    Token* name = nullptr;
    std::vector<Token*> value = item;
    // The three ways to name a column are tried in turn: "name = value", "value AS name" and
    // "value name". A left side starting with "@" is a variable, not a column name.
    if (n >= 3 && Token::IsChar(item[1], '=') && IsNameWord(item[0]) && item[0]->source[0] != '@') {
      name = item[0];
      value.assign(item.begin() + 2, item.end());
    } else if (n >= 3 && Token::IsWord(item[n - 2], "AS") && IsNameWord(item[n - 1])) {
      name = item[n - 1];
      value.assign(item.begin(), item.end() - 2);
    } else if (n >= 2 && IsNameWord(item[n - 1]) && !Token::IsWord(item[n - 1], "END") &&
               (Token::IsChar(item[n - 2], ')') || IsNameWord(item[n - 2]) || item[n - 2]->type == TOKEN_STRING)) {
      // Without AS, the last word is a name only after a token that can end a value: ")", another
      // word or a string. END is excluded, since it closes a CASE.
      name = item[n - 1];
      value.pop_back();
    }
    std::string type = name != nullptr && !value.empty() ? ShownType(value, routine_.parameter_types) : "";
    std::string column = name != nullptr ? OutputText(name) : "";
    // One unknown column clears the whole list, because a PostgreSQL column definition list has to
    // describe the complete row.
    if (type.empty() || column.empty()) {
      columns.clear();
      break;
    }
    columns.emplace_back(std::move(column), std::move(type));
  }
  // The function is registered even with an empty list, which happens when a type is not shown or
  // OuterSelectItems returns nothing.
  script_types_.AddTableFunction(RoutineKey(), std::move(columns));
}
