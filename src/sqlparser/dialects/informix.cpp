// Informix: LET, FOREACH, FREE, DEFINE, SYSTEM, ON EXCEPTION, MATCHES,
// SELECT ... INTO TEMP, RETURNING and RETURN, DBINFO serials, FRAGMENT BY,
// UPDATE STATISTICS and its SET options.
#include <cstring>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace sqlstatement;

// Parses Informix statements from a keyword the caller has already read, and rewrites their tokens
// in place for the target dialect. Text is inserted around existing tokens, so the order of
// copying, inserting and removing matters throughout. RETURNING works in two phases:
// ParseReturningList records types, names and the clause's end in `routine_`, and
// ConvertInformixReturning later picks a form from them and from `resume_count`. LET first tries
// the DBINFO serial form, which gives the variable back when it does not match, so
// ParseSetStatement can still read the assignment.
bool SqlParser::ParseLetStatement(Token* let) {
  if (let == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseLetStatement(%.*s)", Len(let), Txt(let));
  if (IsTarget(SQL_ORACLE) && ConvertDbinfoSerial(let)) return true;
  if (IsTarget(SQL_SQLSERVER, SQL_DB2, SQL_MYSQL)) Token::Change(let, "SET", nullptr);
  return ParseSetStatement(let);
}

// Accepts both `FOREACH c FOR SELECT ...` and a bare `FOREACH SELECT ...`. Apart from dropping
// WITH HOLD, the loop's own edits wait until the body and END FOREACH have been read, because they
// need tokens from both ends of the loop.
bool SqlParser::ParseForeachStatement(Token* foreach, RoutineKind routine_kind) {
  if (foreach == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseForeachStatement(%.*s)", Len(foreach), Txt(foreach));
  if (_stats != nullptr) RecordStatement(false, foreach);
  routine_.statement_start = foreach;
  // WITH HOLD may stand before or after the cursor name, so this is called in both places. A WITH
  // that HOLD does not follow is pushed back for the next reader.
  auto read_hold = [this]() {
    Token* with = GetNextWordToken("WITH");
    if (with == nullptr) return;
    Token* hold = GetNextWordToken("HOLD");
    if (hold == nullptr) {
      PushBack(with);
      return;
    }
    if (!IsTarget(SQL_INFORMIX)) Token::RemoveRange(with, hold);
  };
  read_hold();
  Token* cursor = nullptr;
  Token* for_word = nullptr;
  Token* select = GetNextWordToken("SELECT");
  if (select == nullptr) {
    cursor = GetNextIdentToken(IDENT_NAME);
    if (cursor == nullptr) return false;
    read_hold();
    for_word = GetNextWordToken("FOR");
    select = GetNextWordToken("SELECT");
    if (select == nullptr) return false;
  }
  // Counted before the body is parsed, and not lowered afterwards.
  ++routine_.foreach_count;

  TokenRefList into;
  Token* query_last = TranslateQuery(*this, select, SELECT_FOREACH, nullptr, nullptr, &into);
  std::vector<Token*> targets;
  for (TokenRef* r = into.head; r != nullptr; r = r->next) targets.push_back(r->token);
  // Without the query translator's list the INTO clause is read from the text.
  bool into_seen = false;
  // Runs only when `into` came back empty. It collects the words and identifiers between INTO and
  // FROM, and never looks past the query's last token.
  for (Token* t = select; t != nullptr && into.head == nullptr; t = t->next) {
    if (Is(t, "INTO")) into_seen = true;
    else if (into_seen && Is(t, "FROM")) break;
    else if (into_seen && (t->type == TOKEN_WORD || t->type == TOKEN_IDENT)) targets.push_back(t);
    if (t == query_last) break;
  }

  int result_sets = 0;
  ParseBlock(BLOCK_FOR_BODY, true, routine_kind, &result_sets);
  Token* end = GetNextWordToken("END");
  Token* end_foreach = end != nullptr ? GetNextWordToken("FOREACH") : nullptr;
  Token* semi = end_foreach != nullptr ? GetNextCharToken(';') : nullptr;
  if (IsOracleOrPostgreSqlTarget() && end_foreach != nullptr && semi == nullptr) AppendRaw(end_foreach, ";");

  if (IsOracleOrPostgreSqlTarget()) {
    Token::Change(foreach, "FOR", nullptr);
    // Oracle loops over a record, named `rec` for the first FOREACH of the routine, then `rec2`,
    // `rec3` and so on. PostgreSQL loops straight over the INTO targets, as in `FOR a, b IN`.
    std::string record = "rec";
    if (IsTarget(SQL_ORACLE)) {
      if (routine_.foreach_count > 1) record += std::to_string(routine_.foreach_count);
      AppendRaw(foreach, " " + record);
    } else {
      Token* at = foreach;
      for (size_t i = 0; i < targets.size(); ++i) {
        at = AppendRaw(at, i == 0 ? " " : ", ");
        at = AppendCopy(at, targets[i]);
      }
    }
    if (cursor != nullptr) {
      Prepend(cursor, "IN ", foreach);
      // A named cursor's query moves to the end of the routine's declarations, and the loop then
      // refers to the cursor by name.
      Token* end_decl = GetDeclarationsEnd();
      if (end_decl != nullptr) {
        Token* at = AppendRaw(end_decl, "\n\n");
        at = AppendCopy(at, cursor);
        at = Append(at, " CURSOR ", foreach);
        at = AppendCopies(at, for_word != nullptr ? for_word : select, query_last, false);
        // This looks the cursor up in a list held in `routine_`, so it belongs after the parse of
        // the loop body.
        if (FindTokenRef(routine_.current_of_cursors, cursor) != nullptr) at = Append(at, " FOR UPDATE", foreach);
        AppendRaw(at, ";");
      }
      // The query is taken out of the loop only now, because the declaration above is copied from
      // these same tokens.
      RemoveRun(for_word != nullptr ? for_word : select, query_last);
    } else {
      Prepend(select, "IN ", foreach);
      if (IsTarget(SQL_ORACLE)) {
        PrependRaw(select, "(");
        AppendRaw(query_last, ")");
      }
    }
    Append(query_last, " LOOP", foreach);
    if (end_foreach != nullptr) Token::Change(end_foreach, "LOOP", nullptr);
  } else if (IsTarget(SQL_SQLSERVER)) {
    // An unnamed FOREACH still needs a cursor to open and fetch from in SQL Server, so it gets the
    // name `cur`.
    std::string c = cursor != nullptr ? OutputText(cursor) : "cur";
    Token::Change(foreach, "DECLARE", nullptr);
    std::string list;
    for (size_t i = 0; i < targets.size(); ++i) list += (i == 0 ? " " : ", ") + OutputText(targets[i]);
    Prepend(FirstNotNull(for_word, select), "CURSOR ", foreach);
    if (cursor == nullptr) Prepend(select, "cur FOR ", foreach);
    // The first row is fetched before WHILE, so the status test has a result to look at. With
    // cursor `c` and targets `a` and `b` the text holds `FETCH c INTO a, b`.
    std::string text = ";\nOPEN " + c + ";\nFETCH " + c + " INTO" + list + ";\nWHILE @@FETCH_STATUS = 0 BEGIN";
    AppendRaw(query_last, text);
    if (end != nullptr) {
      // The same FETCH is repeated just before END to move to the next row; without it the loop
      // condition would never change.
      std::string again = "FETCH " + c + " INTO" + list + ";\n";
      PrependRaw(end, again);
      if (end_foreach != nullptr) Token::Remove(end_foreach, true);
      if (semi != nullptr) Token::Remove(semi, false);
      // CLOSE and DEALLOCATE follow END, outside the loop, so they run once after the last row.
      std::string tail = "\nCLOSE " + c + ";\nDEALLOCATE " + c + ";";
      AppendRaw(end, tail);
    }
  }
  return true;
}

// Oracle drops the whole statement, together with its `;` when there is one. For other targets the
// text stays and the `;` is left unread.
bool SqlParser::ParseFreeStatement(Token* free) {
  if (free == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseFreeStatement(%.*s)", Len(free), Txt(free));
  Token* name = GetNextToken();
  if (name == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token* semi = GetNextCharToken(';');
    Token::RemoveRange(free, semi != nullptr ? semi : name);
  }
  return true;
}

// For Oracle the command token stays where it is and becomes the `job_action` value, with the
// scheduler call's text built around it. In a routine named `p` the job is called `p_job`.
bool SqlParser::ParseSystemStatement(Token* system) {
  if (system == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseSystemStatement(%.*s)", Len(system), Txt(system));
  Token* command = GetNextToken();
  if (command == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(system, "DBMS_SCHEDULER.CREATE_JOB(", nullptr);
    Token* at = AppendRaw(system, "job_name => '");
    if (routine_.routine_name != nullptr) at = AppendCopy(at, routine_.routine_name);
    AppendRaw(at, "_job', job_type => 'EXECUTABLE', job_action =>");
    AppendRaw(command, ", enabled => true)");
  }
  return true;
}

// Reads just the name and the first token of the type; ParseDeclareVariable takes the declaration
// from there.
bool SqlParser::ParseDefineStatement(Token* first) {
  routine_.statement_start = first;
  Token* name = GetNextIdentToken(IDENT_NAME);
  Token* type = name != nullptr ? GetNextToken() : nullptr;
  if (name == nullptr || type == nullptr) return false;
  ParseDeclareVariable(first, name, type, 0);
  return true;
}

bool SqlParser::ParseOnStatement(Token* on) {
  if (on == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseOnStatement(%.*s)", Len(on), Txt(on));
  Token* exception = GetNextToken();
  if (!Is(exception, "EXCEPTION")) return false;
  return ParseOnExceptionStatement(on, exception);
}

// Turns the handler into a `WHEN OTHERS THEN` branch for Oracle and PostgreSQL. ON and the closing
// END EXCEPTION disappear, and the rest is handed to SaveBlock as one run of tokens.
bool SqlParser::ParseOnExceptionStatement(Token* on, Token* exception) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseOnExceptionStatement");
  if (_stats != nullptr) RecordStatement(false, on, nullptr, "ON EXCEPTION");
  if (Token* set = GetNextWordToken("SET")) {
    Token* variable = GetNextIdentToken(IDENT_NAME);
    if (IsTarget(SQL_ORACLE) && variable != nullptr) {
      // `SET err` becomes `err := SQLCODE;`, which ends up as the first statement of the handler.
      Token* tail = AppendRaw(variable, " := ");
      Append(tail, "SQLCODE;", exception);
      Token::Remove(set, false);
    }
    if (Token* comma = GetNextCharToken(',')) {
      // SET may list a second variable; Oracle drops it along with its comma.
      Token* second = GetNextIdentToken(IDENT_NAME);
      if (IsTarget(SQL_ORACLE)) Token::RemoveRange(comma, FirstNotNull(second, comma));
    }
  }
  ParseBlock(BLOCK_HANDLER_BODY, true, ROUTINE_NONE, nullptr);
  Token* end = GetNextWordToken("END");
  Token* end_exception = end != nullptr ? GetNextWordToken("EXCEPTION") : nullptr;
  if (IsOracleOrPostgreSqlTarget() && end != nullptr) {
    Token* semi = GetNextCharToken(';');
    Token::Change(exception, " WHEN OTHERS THEN", nullptr);
    Token::Remove(on, false);
    // FirstNotNull takes the furthest token that was read: the `;`, else EXCEPTION, else END
    // itself.
    Token::RemoveRange(end, FirstNotNull(semi, end_exception, end));
    // Saved after the edits above, so the run starts at the token that now reads WHEN OTHERS THEN.
    SaveBlock(SAVED_ROUTINE, HANDLER_EXIT_EXCEPTION, nullptr, exception, GetLastToken());
  }
  return true;
}

namespace {

// The OUT parameter ("p") or object field ("c") for RETURNING item n (from 1):
// the prefix and n for a literal AS name, the AS name's text otherwise, empty
// without one.
std::string ReturningItemName(Token* as_name, char prefix, size_t n) {
  if (as_name == nullptr) return "";
  // With prefix `p`, item 2 named `'total'` gives `p2`, while the plain name `total` gives
  // `ptotal`.
  if (as_name->type == TOKEN_STRING) return prefix + std::to_string(n);
  return prefix + OutputText(as_name);
}

// Marks removed the blanks right before `t`, back to `stop`.
void RemoveBlanksBefore(Token* t, Token* stop) {
  // Stops at the first token that is not blank, so text inserted before `t` shields any blanks
  // further back. A null `t` does nothing.
  for (Token* b = t != nullptr ? static_cast<Token*>(t->prev) : nullptr; b != nullptr && b != stop && Token::IsBlank(b); b = b->prev)
    b->flags |= TOKEN_REMOVED;
}

}  // namespace

// Rewrites `LET n = DBINFO('sqlca.sqlerrd1')` as `SELECT t_seq.currval INTO n FROM dual`, where
// `t` is the table recorded in `routine_.last_insert`. The result relies on a sequence named after
// that table with `_seq` added.
bool SqlParser::ConvertDbinfoSerial(Token* let) {
  if (let == nullptr || !IsTarget(SQL_ORACLE)) return false;
  Token* variable = GetNextToken();
  if (variable == nullptr) return false;
  Token* equals = GetNextCharToken('=');
  Token* dbinfo = equals != nullptr ? GetNextWordToken("DBINFO") : nullptr;
  Token* open = dbinfo != nullptr ? GetNextCharToken('(') : nullptr;
  Token* literal = open != nullptr ? GetNextToken() : nullptr;
  std::string text = literal != nullptr ? SourceText(literal) : "";
  bool serial = text == "'sqlca.sqlerrd1'" || text == "\"sqlca.sqlerrd1\"";
  Token* close = serial ? GetNextCharToken(')') : nullptr;
  // Each lookup above runs only if the one before it matched, so `close` is set only for the
  // complete pattern. Otherwise reading resumes at the variable and no token has been changed.
  if (close == nullptr) {
    PushBack(variable);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ConvertDbinfoSerial(%.*s)", Len(let), Txt(let));
  Token::Change(let, "SELECT", nullptr);
  Token* at = AppendRaw(let, " ");
  if (routine_.last_insert != nullptr) at = AppendCopy(at, routine_.last_insert);
  at = AppendRaw(at, "_seq.currval ");
  // INTO has no trailing space because the blank that followed LET still stands before the
  // variable.
  Append(at, "INTO", let);
  Token::RemoveRange(equals, close);
  // Blanks before the removed `=` would otherwise double up with the one in ` FROM `.
  RemoveBlanksBefore(equals, variable);
  at = Append(variable, " FROM ", let);
  AppendRaw(at, "dual");
  return true;
}

// Fills `returning_types` and `returning_names` in step, one entry in each per item, so the same
// index always means the same item. An item without AS gets a null name.
bool SqlParser::ParseReturningList(Token* returning) {
  if (returning == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseReturningList(%.*s)", Len(returning), Txt(returning));
  routine_.returning = returning;
  for (;;) {
    Token* type = GetNextToken();
    // A token that cannot start a type ends the list and is given back to the caller.
    if (type == nullptr || (type->type != TOKEN_WORD && type->type != TOKEN_IDENT)) {
      PushBack(type);
      break;
    }
    routine_.returning_types.push_back(type);
    ParseDataType(type, TYPE_DECLARATION);
    Token* as = GetNextWordToken("AS");
    Token* name = as != nullptr ? GetNextToken() : nullptr;
    if (as != nullptr && name == nullptr) PushBack(as);
    routine_.returning_names.push_back(name);
    // The names are kept in `routine_` but leave the text, since the later conversions place them
    // before the type rather than after it.
    if (name != nullptr && !IsTarget(SQL_INFORMIX)) {
      Token::RemoveRange(as, name);
      Token::Remove(as, true);
    }
    if (GetNextCharToken(',') == nullptr) break;
  }
  Token* semi = GetNextCharToken(';');
  // The clause ends at its `;`, or at the last token read when there is none. Later steps test
  // which of the two it is before they remove or replace it.
  routine_.returning_end = semi != nullptr ? semi : GetLastToken();
  return true;
}

// Chooses among three forms: a set-returning function if any RETURN ... WITH RESUME was counted, a
// plain function for a single item, and OUT parameters for several items in Oracle. `resume_count`
// must therefore be final, which means the routine body has been parsed.
void SqlParser::ConvertInformixReturning(Token* create, Token* keyword) {
  Token* returning = routine_.returning;
  if (returning == nullptr || routine_.returning_types.empty() || IsTarget(SQL_INFORMIX)) return;
  tk_logger::log(tk_log_detail, "SqlParser::ConvertInformixReturning");
  if (routine_.resume_count > 0) {
    if (IsTarget(SQL_ORACLE)) ConvertReturningToPipelined(create, keyword);
    else if (IsTarget(SQL_SQLSERVER)) ConvertReturningToTable(keyword);
    return;
  }
  Token* end = routine_.returning_end;
  bool end_semi = Token::IsChar(end, ';');
  if (routine_.returning_types.size() == 1) {
    if (IsTarget(SQL_ORACLE)) {
      // Oracle accepts no length on a function's return type, nor on a parameter's type below.
      RemoveTypeLength(routine_.returning_types[0]);
      Token::Change(returning, "RETURN", nullptr);
    } else if (IsTarget(SQL_SQLSERVER, SQL_POSTGRESQL)) {
      Token::Change(returning, "RETURNS", nullptr);
    }
    ReturningProcedureToFunction(keyword);
    // The `;` ended the RETURNING clause, but here it would cut the function header off from its
    // body.
    if (end_semi) Token::Remove(end, false);
    return;
  }
  // Several items are rewritten only for Oracle, and only when the parameter list's end is known.
  if (!IsTarget(SQL_ORACLE) || routine_.params_end == nullptr) return;
  // `RETURNING INTEGER AS a, CHAR(5) AS b;` supplies the parameters `pa OUT INTEGER, pb OUT CHAR`.
  // ConvertReturnToOutParams builds the same names for its assignments, so the two must change
  // together.
  for (size_t i = 0; i < routine_.returning_types.size(); ++i) {
    Token* type = routine_.returning_types[i];
    std::string name = ReturningItemName(routine_.returning_names[i], 'p', i + 1);
    if (!name.empty()) PrependRaw(type, name);
    Prepend(type, name.empty() ? "OUT " : " OUT ", create);
    RemoveTypeLength(type);
  }
  Token::Remove(returning, true);
  // The old end of the parameter list becomes a comma and the end of RETURNING becomes the new
  // closing parenthesis, which joins both lists into one.
  Token::ChangeRaw(routine_.params_end, ",");
  if (end_semi) Token::ChangeRaw(end, ")");
  else AppendRaw(end, ")");
}

// A routine already declared as a function is left alone, so `procedure_to_function` is set only
// when the keyword really changed.
void SqlParser::ReturningProcedureToFunction(Token* keyword) {
  if (!Is(keyword, "PROCEDURE")) return;
  Token::Change(keyword, "FUNCTION", nullptr);
  routine_.procedure_to_function = 1;
}

// The last token of RETURNING item `i`: before the "," that follows it, or
// the clause's last token before its ";".
Token* SqlParser::ReturningItemLast(size_t i) {
  Token* end = routine_.returning_end;
  Token* last = routine_.returning_types[i];
  for (Token* t = last->next; t != nullptr && t != end; t = t->next) {
    if (Token::IsChar(t, ',') && i + 1 < routine_.returning_types.size()) break;
    // Blanks and removed tokens do not count, so an AS name that was taken out is not part of the
    // item.
    if (!Token::IsBlank(t) && !(t->flags & TOKEN_REMOVED)) last = t;
  }
  // The loop stops short of `end`. Without a `;`, that token belongs to the last item and has to
  // be included here.
  if (end != nullptr && !Token::IsChar(end, ';') && i + 1 == routine_.returning_types.size()) last = end;
  return last;
}

// Oracle: a routine with RETURN ... WITH RESUME becomes a pipelined function
// over an object type and its table type.
void SqlParser::ConvertReturningToPipelined(Token* create, Token* keyword) {
  if (routine_.routine_name == nullptr) return;
  std::string routine = OutputText(routine_.routine_name);
  std::string row = routine + "_row";
  std::string table = routine + "_tab";
  Token* end = routine_.returning_end;
  Token* first_type = routine_.returning_types.front();
  // Looked up before anything is removed, because ReturningItemLast skips removed tokens.
  Token* last_item = ReturningItemLast(routine_.returning_types.size() - 1);
  if (Token::IsChar(end, ';')) Token::Remove(end, false);
  // `at` moves along with each insertion, so the pieces come out in order ahead of CREATE. A
  // routine named `list` gets the object type `list_row` and the table type `list_tab`; the row
  // type comes first because the table type refers to it.
  Token* at = PrependRaw(create, "-- Row and table types for pipelined function");
  at = AppendRaw(at, "\n");
  at = Append(at, "CREATE OR REPLACE TYPE ", create);
  at = AppendRaw(at, row);
  at = Append(at, " AS OBJECT (", create);
  for (size_t i = 0; i < routine_.returning_types.size(); ++i) {
    if (i > 0) at = AppendRaw(at, ", ");
    std::string field = ReturningItemName(routine_.returning_names[i], 'c', i + 1);
    if (!field.empty()) at = AppendRaw(at, field + " ");
    at = AppendCopies(at, routine_.returning_types[i], ReturningItemLast(i), false);
  }
  // The `/` on its own line makes SQL*Plus run the type definition before it reads on.
  at = AppendRaw(at, ");\n/\n");
  at = Append(at, "CREATE OR REPLACE TYPE ", create);
  at = AppendRaw(at, table);
  at = Append(at, " AS TABLE OF ", create);
  at = AppendRaw(at, row);
  AppendRaw(at, ";\n/\n\n");
  // The item types can go now that they have been copied into the object type; the header is left
  // as `RETURN list_tab PIPELINED`.
  Token::RemoveRange(first_type, last_item);
  RemoveBlanksBefore(first_type, routine_.returning);
  Token::Change(routine_.returning, "RETURN", nullptr);
  at = AppendRaw(routine_.returning, " " + table);
  Append(at, " PIPELINED", create);
  ReturningProcedureToFunction(keyword);
}

// SQL Server: a routine with RETURN ... WITH RESUME becomes a table-valued
// function whose table holds the RETURNING items.
void SqlParser::ConvertReturningToTable(Token* keyword) {
  if (routine_.routine_name == nullptr) return;
  Token* end = routine_.returning_end;
  Token* last_item = ReturningItemLast(routine_.returning_types.size() - 1);
  // Done before the field names are inserted, since those would stand between the blanks and the
  // first type and stop the removal.
  RemoveBlanksBefore(routine_.returning_types.front(), routine_.returning);
  // The types stay in place and become the table's columns. For a routine `list`, `RETURNING INT
  // AS id;` ends up as `RETURNS @list_tab TABLE (cid INT)`.
  for (size_t i = 0; i < routine_.returning_types.size(); ++i) {
    std::string field = ReturningItemName(routine_.returning_names[i], 'c', i + 1);
    if (!field.empty()) PrependRaw(routine_.returning_types[i], field + " ");
  }
  if (Token::IsChar(end, ';')) Token::Remove(end, false);
  ReturningProcedureToFunction(keyword);
  Token::Change(routine_.returning, "RETURNS", nullptr);
  Token* at = AppendRaw(routine_.returning, " @" + OutputText(routine_.routine_name) + "_tab");
  Append(at, " TABLE (", routine_.returning);
  AppendRaw(last_item, ")");
}

// Each pair holds a value's first token and the separator after it, or null if there is none. With
// items named `a` and `b`, `x, y` becomes `pa := x; pb := y`, using the parameter names
// ConvertInformixReturning declared.
void SqlParser::ConvertReturnToOutParams(const std::vector<std::pair<Token*, Token*>>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    Token* name = i < routine_.returning_names.size() ? routine_.returning_names[i] : nullptr;
    PrependRaw(values[i].first, ReturningItemName(name, 'p', i + 1) + " := ");
    if (values[i].second != nullptr) Token::ChangeRaw(values[i].second, ";");
  }
}

bool SqlParser::ParseFragmentBy(Token* fragment) {
  if (fragment == nullptr) return false;
  Token* by = GetNextWordToken("BY");
  if (by == nullptr) return false;
  GetNextWordToken("HASH");
  if (GetNextCharToken('(') != nullptr) {
    // Each column is a single token. For `(a, b)` the loop reads `a` and its comma, then `b`, and
    // stops because no comma follows.
    while (GetNextToken() != nullptr && GetNextCharToken(',') != nullptr) {
    }
    GetNextCharToken(')');
  }
  if (IsTarget(SQL_ORACLE)) Token::Change(fragment, "PARTITION", nullptr);
  return true;
}

bool SqlParser::ParseSelectIntoTemp(Token* select) {
  Token* into = GetNextWordToken("INTO");
  if (into == nullptr) return false;
  Token* kind = GetNextWordToken("TEMP");
  if (kind == nullptr) kind = GetNextWordToken("SCRATCH");
  if (kind == nullptr) kind = GetNextWordToken("RAW");
  Token* table = GetNextIdentToken(IDENT_OBJECT);
  if (table == nullptr) {
    PushBack(into);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseSelectIntoTemp(%.*s)", Len(table), Txt(table));
  // WITH NO LOG: Oracle logs a temporary table's rows as any others.
  Token* with = GetNextWordToken("WITH");
  Token* no = with != nullptr ? GetNextWordToken("NO") : nullptr;
  Token* log = no != nullptr ? GetNextWordToken("LOG") : nullptr;
  // A WITH that does not go on to NO LOG belongs to something else, so it is pushed back and
  // forgotten.
  if (with != nullptr && log == nullptr) {
    PushBack(with);
    with = nullptr;
  }
  ParseInformixStorage();
  // Other targets keep the clause as written; the method has then only moved the reader past it.
  if (!IsTarget(SQL_ORACLE) || select == nullptr) return true;
  if (with != nullptr) {
    Token::RemoveRange(with, log);
    Token::Remove(with, true);
  }
  // The new statement's head is put before SELECT piece by piece, each insertion landing right in
  // front of it, so the calls run in reading order.
  if (Is(kind, "RAW")) {
    Prepend(select, "CREATE TABLE ", select);
    PrependCopy(select, table);
    Prepend(select, " AS\n", select);
  } else if (kind != nullptr && routine_.object_type == ROUTINE_NONE) {
    Prepend(select, "CREATE GLOBAL TEMPORARY TABLE ", select);
    PrependCopy(select, table);
    // Oracle empties a temporary table at commit by default, and CREATE TABLE itself commits, so
    // without PRESERVE ROWS the selected rows would be lost at once.
    Prepend(select, " ON COMMIT PRESERVE ROWS AS\n", select);
  } else if (kind != nullptr) {
    // PL/SQL cannot contain a plain CREATE TABLE, so inside a routine the query only fills the
    // table, which is recorded in `global_temp_tables` below.
    Prepend(select, "INSERT INTO ", select);
    PrependCopy(select, table);
    PrependRaw(select, "\n");
  }
  if (kind != nullptr && !Is(kind, "RAW")) routine_.global_temp_tables.Add(table);
  // INTO and the table name go last, after the name has been copied in front of SELECT.
  Token::RemoveRange(into, table);
  Token::Remove(into, true);
  return true;
}

// For Oracle, `a NOT MATCHES b` becomes `NOT REGEXP_LIKE(a, b)`. The pattern is parsed for every
// target, so the reader moves past it even when nothing is rewritten.
bool SqlParser::ConvertMatches(Token* before, Token* first, Token* negation, Token* matches) {
  (void)before;
  if (first == nullptr || matches == nullptr) return false;
  Token* pattern = ParseExpression();
  if (pattern == nullptr) return false;
  // The pattern may be a longer expression, and the closing parenthesis has to follow its last
  // token.
  Token* pattern_last = GetLastToken();
  if (!IsTarget(SQL_ORACLE)) return true;
  if (negation != nullptr) {
    // Inserted before `REGEXP_LIKE(`, which then lands between NOT and the operand.
    Prepend(first, "NOT ", negation);
    negation->flags |= TOKEN_REMOVED;
  }
  PrependRaw(first, "REGEXP_LIKE(");
  RemoveBlanksBefore(matches, first);
  // The first call stops at the negation word, so the blanks in front of that word need a call of
  // their own.
  if (negation != nullptr) RemoveBlanksBefore(negation, first);
  Token::ChangeRaw(matches, ",");
  AppendRaw(pattern_last, ")");
  return true;
}

// Handles only ISOLATION and EXPLAIN; any other word is pushed back and false returned, so the
// caller can try other SET forms. `complete` is set only when the whole expected wording was read,
// and only then does Oracle comment the statement out.
bool SqlParser::ParseInformixSetStatement(Token* set) {
  Token* word = GetNextToken();
  if (word == nullptr) return false;
  bool complete = false;
  if (Is(word, "ISOLATION")) {
    Token* to = GetNextWordToken("TO");
    Token* dirty = to != nullptr ? GetNextWordToken("DIRTY") : nullptr;
    complete = dirty != nullptr && GetNextWordToken("READ") != nullptr;
  } else if (Is(word, "EXPLAIN")) {
    Token* file = GetNextWordToken("FILE");
    Token* to = file != nullptr ? GetNextWordToken("TO") : nullptr;
    complete = to != nullptr && GetNextToken() != nullptr;
    if (complete && GetNextWordToken("WITH") != nullptr) GetNextWordToken("APPEND");
  } else {
    PushBack(word);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseInformixSetStatement(%.*s)", Len(word), Txt(word));
  if (complete && IsTarget(SQL_ORACLE)) CommentOutToStatementEnd(set);
  return true;
}

// Requires FOR TABLE and a table token; the LOW, MEDIUM or HIGH level is optional. Without them
// STATISTICS is pushed back, which undoes the reads made after it.
bool SqlParser::ParseUpdateStatistics(Token* update) {
  if (update == nullptr) return false;
  Token* statistics = GetNextWordToken("STATISTICS");
  if (statistics == nullptr) return false;
  if (GetNextWordToken("LOW") == nullptr && GetNextWordToken("MEDIUM") == nullptr) GetNextWordToken("HIGH");
  Token* for_word = GetNextWordToken("FOR");
  Token* table = for_word != nullptr ? GetNextWordToken("TABLE") : nullptr;
  if (table == nullptr || GetNextToken() == nullptr) {
    PushBack(statistics);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseUpdateStatistics(%.*s)", Len(update), Txt(update));
  if (GetNextWordToken("RESOLUTION") != nullptr) {
    // RESOLUTION takes up to two numbers. The first token that is not a number goes back to the
    // stream.
    for (int i = 0; i < 2; ++i) {
      Token* n = GetNextToken();
      if (n == nullptr) break;
      if (!Token::IsNumber(n)) {
        PushBack(n);
        break;
      }
    }
  }
  if (IsTarget(SQL_ORACLE)) CommentOutToStatementEnd(update);
  return true;
}
