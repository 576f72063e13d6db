// Oracle declaration sections: the declarations between IS (or AS, or
// DECLARE) and BEGIN, and those of a CREATE PACKAGE, translated one
// by one for the target: variables and constants, cursors, TYPE and SUBTYPE,
// PRAGMA directives, exceptions, prototypes and nested routines.
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/host_output.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/dml_readers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

using sqldml::IsName;

// Marks first..last removed; a line left empty goes with its indentation
// and its line end.
void DropDeclaration(Token* first, Token* last) {
  // Two steps: the tokens are marked in any case, and the rest of the line follows only if nothing
  // else still stands on it.
  if (first == nullptr) return;
  Token::RemoveRange(first, last);
  Token* before = first->prev;
  while (before != nullptr && (IsSpaceOrTab(before) || before->IsRemoved())) before = before->prev;
  // Other text before the declaration on its line means the line has to stay.
  if (before != nullptr && before->chr != '\n') return;
  Token* after = last != nullptr ? static_cast<Token*>(last->next) : nullptr;
  while (after != nullptr && (IsSpaceOrTab(after) || after->IsRemoved())) after = after->next;
  // A CR LF pair counts as one line end, so the walk moves on to the LF and both characters go.
  if (after != nullptr && after->chr == '\r' && after->next != nullptr && after->next->chr == '\n') after = after->next;
  if (after == nullptr || after->chr != '\n') return;
  for (Token* t = before != nullptr ? before->next : first; t != nullptr; t = t->next) {
    if (t->type != TOKEN_COMMENT) t->flags |= TOKEN_REMOVED;
    if (t == after) break;
  }
}

}  // namespace

// Offers each token to the specialised readers first and takes it as a variable last. The result
// tells whether at least one declaration was read. The token that ends the section is given back,
// so the caller sees BEGIN or END itself.
bool SqlParser::ParseDeclarationSection(Token* start) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseDeclarationSection(%.*s)", LenOrNull(start), TxtOrNull(start));
  // SQL Server has no such section: its DECLARE statements have their own translator.
  if (IsSqlServerSource()) return false;
  Nesting nesting(*this);
  OpenDeclarationSection(start);

  bool read = false;
  bool variable_declared = false;
  Token* last_variable_end = nullptr;  // of this section, for the cursor moves
  TokenTupleList moves;
  // A nested routine starts a routine of its own; what the section recorded
  // so far is kept for the rest of it.
  auto nested_routine = [this](Token* keyword) {
    // The tuples are copied by value, because the lists they sit in are shared through routine_
    // and get cleared below.
    std::vector<TokenTuple> cursors, declared;
    for (TokenTuple* p = routine_.section_cursors.head; p != nullptr; p = p->next) cursors.push_back(*p);
    for (TokenTuple* p = routine_.varchar2_declarations.head; p != nullptr; p = p->next) declared.push_back(*p);
    RoutineState& r = routine_;
    // The order of this array must match the assignments at the end of the lambda, which restore
    // by index.
    Token* kept[] = {r.last_variable_end, r.last_variable, r.declaration_section_first, r.declaration_section_model,
                     r.statement_start};
    if (Is(keyword, "PROCEDURE")) ParseCreateProcedure(nullptr, nullptr, nullptr, keyword, nullptr);
    else ParseCreateFunction(nullptr, nullptr, nullptr, keyword);
    // Entries added by the nested routine are thrown away before the saved ones return; otherwise
    // its cursor parameters would be declared again with this section's cursors.
    r.section_cursors.Clear();
    r.varchar2_declarations.Clear();
    for (const TokenTuple& c : cursors) r.section_cursors.Add(c.first, c.second, c.third, c.fourth);
    for (const TokenTuple& d : declared) r.varchar2_declarations.Add(d.first, d.second, d.third);
    r.last_variable_end = kept[0];
    r.last_variable = kept[1];
    r.declaration_section_first = kept[2];
    r.declaration_section_model = kept[3];
    r.statement_start = kept[4];
  };
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    // In a package body a routine ends the section and is left to the caller; elsewhere it is read
    // below as a nested one.
    if (Is(t, "BEGIN") || Is(t, "END") || (_package_body != nullptr && (Is(t, "PROCEDURE") || Is(t, "FUNCTION")))) {
      PushBack(t);
      break;
    }
    // The order matters. A reader that refuses gives back what it read, so the next one starts
    // from the same place. Exceptions must come before variables, which would take EXCEPTION for a
    // type, and package prototypes before nested routines, which are read as full routines.
    if (ParseOracleCursor(t, &moves) || ParseTypeDeclaration(t) || ParseSubtype(t) || ParsePragma(t) ||
        ParseExceptionDeclaration(t) || ParsePackagePrototype(t)) {
      read = true;
      continue;
    }
    if (Is(t, "PROCEDURE") || Is(t, "FUNCTION")) {
      read = true;
      nested_routine(t);
      continue;
    }
    if (!IsName(t)) {
      // Not a declaration: the section ends before it.
      PushBack(t);
      break;
    }
    read = true;
    Token* end = nullptr;
    bool ended = ParseSectionVariable(start, t, &end);
    variable_declared = true;
    last_variable_end = end;
    // Without its semicolon the variable's end is uncertain, so no further declarations are read.
    if (!ended) break;
  }
  // Both passes wait until the section is read: a cursor can only be moved once the end of the
  // last variable is known.
  if (IsSqlServerOrMySqlTarget()) DeclareCursorParameters();
  if (IsMySqlTarget() && variable_declared) MoveCursorsAfterVariables(moves, last_variable_end);

  if (start != nullptr) routine_.statement_start = start;
  // Recorded only while the routine has no first statement yet, so a later section does not
  // overwrite it.
  if (routine_.first_statement == nullptr) routine_.last_declaration = GetLastToken();
  return read;
}

// Prepares the head of the section for the target before the first declaration is read. Only the
// first section of a routine sets the shared section tokens.
void SqlParser::OpenDeclarationSection(Token* start) {
  if (start == nullptr) return;
  if (routine_.declaration_section_first == nullptr) {
    routine_.declaration_section_first = start;
    routine_.declaration_section_model = start;
  }
  if (Is(start, "DECLARE")) {
    // The keyword has to go for these targets, as ParseSectionVariable writes a DECLARE of its own
    // before each variable.
    if (IsSqlServerOrMySqlTarget()) Token::Remove(start, true);
    return;
  }
  if (!IsSource(SQL_ORACLE) || !IsTarget(SQL_POSTGRESQL, SQL_POSTGRESQL_SIBLING)) return;
  // A line of its own, not indented.
  Token* at = start;
  // The insertion point moves on with each character, which keeps CR before LF and puts DECLARE
  // behind both.
  for (char c : {'\r', '\n'}) {
    Token* brk = NewInsertedChar(c);
    LinkAfter(at, brk);
    at = brk;
  }
  at = Append(at, "DECLARE", start);
  if (!IsTarget(SQL_POSTGRESQL_SIBLING)) return;
  int position = 0;
  for (TokenRef* p = routine_.parameters.head; p != nullptr; p = p->next) {
    // Empty entries and scope markers use up no number, so positions follow the real parameters:
    // p_id and p_name become ALIAS FOR $1 and ALIAS FOR $2.
    if (p->token == nullptr || p->token == SCOPE_MARKER) continue;
    at = AppendRaw(at, "\n");
    at = AppendCopy(at, p->token);
    at = AppendRaw(at, " ALIAS FOR $");
    at = AppendInt(at, ++position);
    at = AppendRaw(at, ";");
  }
}

// Reads one variable or constant up to its semicolon and returns whether that was found. The end
// is set in both cases, to the semicolon or to the last token read.
bool SqlParser::ParseSectionVariable(Token* start, Token* name, Token** end) {
  Token* model = FirstNotNull(start, name);
  // The rename comes first, so the variable is registered from a token that already carries its
  // new form.
  if (IsTarget(SQL_SQLSERVER, SQL_SQLSERVER_SIBLING)) ToSqlServerVariable(name);
  AddVariable(name);
  if (IsSqlServerOrMySqlTarget() || IsTarget(SQL_SQLSERVER_SIBLING)) Prepend(name, "DECLARE ", model);

  Token* constant = GetNextWordToken("CONSTANT");
  Token* type = GetNextToken();
  if (type != nullptr && (Token::IsChar(type, ';') || Is(type, "BEGIN"))) {
    // No type: what follows is not this declaration's.
    PushBack(type);
    type = nullptr;
  }
  Token* type_end = type;
  if (type != nullptr) {
    if (!ParseAnchoredType(name, type)) ParseDataType(type, TYPE_SECTION_VARIABLE);
    name->data_class = type->data_class;
    name->subclass = type->subclass;
    // Taken before NOT NULL is read, so the range copied for Java holds the type alone.
    type_end = GetLastToken();
    if (Token* not_word = GetNextWordToken("NOT")) {
      if (GetNextWordToken("NULL") == nullptr) PushBack(not_word);
    }
  }
  if (_language == LANGUAGE_JAVA && type != nullptr) {
    // Each insertion lands directly before the name, so the pieces are added in reading order:
    // final, then the type, then a blank.
    if (constant != nullptr) Prepend(name, "final ");
    if (name->subclass == SUBCLASS_USER_TYPE) {
      // The type is copied behind itself before the original is removed below. The new text lies
      // outside the removed range and stays.
      Token* at = AppendRaw(type_end, " = new ");
      AppendCopy(at, type);
    }
    PrependCopies(name, type, type_end, false);
    PrependRaw(name, " ");
    Token::RemoveRange(type, type_end);
    Token::Remove(constant, true);
  }

  // ":=" arrives as two tokens. A colon without the equals sign is not an initializer and is given
  // back.
  Token* colon = GetNextCharToken(':');
  Token* equals = GetNextCharToken('=');
  if (equals == nullptr && colon != nullptr) {
    PushBack(colon);
    colon = nullptr;
  }
  Token* default_word = equals == nullptr ? GetNextWordToken("DEFAULT") : nullptr;
  if (equals != nullptr || default_word != nullptr) {
    // The value is read before the sign in front of it is converted. After DEFAULT nothing needs
    // converting.
    ParseExpression();
    if (equals != nullptr) ConvertSectionInitializer(colon, equals, model);
  }

  Token* semi = GetNextCharToken(';');
  *end = semi != nullptr ? semi : GetLastToken();
  // Only variables outside a BEGIN block update the routine's record of its last variable.
  if (routine_.begin_stack.head == nullptr) {
    routine_.last_variable_end = *end;
    routine_.last_variable = name;
  }
  return semi != nullptr;
}

// ":=" or "=" before an initial value, as the target writes it.
void SqlParser::ConvertSectionInitializer(Token* colon, Token* equals, Token* model) {
  if (IsMySqlTarget()) {
    Token* first = FirstNotNull(colon, equals);
    // DEFAULT is a word and needs blanks on both sides, where the sign did not: "n INT:=0" becomes
    // "n INT DEFAULT 0".
    if (!Token::IsBlank(first->prev)) PrependRaw(first, " ");
    if (!Token::IsBlank(equals->next)) AppendRaw(equals, " ");
    Token::Change(equals, "DEFAULT", model);
    Token::Remove(colon, false);
  } else if (colon != nullptr) {
    // Dropping the colon leaves a plain equals sign for these targets; for the others ":=" stays
    // as written.
    if (IsTarget(SQL_POSTGRESQL, SQL_SQLSERVER) || _language == LANGUAGE_JAVA) Token::Remove(colon, false);
  } else if (IsTarget(SQL_ORACLE)) {
    // A bare equals sign is completed to ":=" for Oracle.
    PrependRaw(equals, ":");
  }
}

// Refuses only while no name has been accepted; after that the cursor is registered and the result
// is true, even without a query or a semicolon. It leaves two records for the end of the section:
// the parameters to declare and the range to move.
bool SqlParser::ParseOracleCursor(Token* cursor_keyword, TokenTupleList* moves) {
  if (!Is(cursor_keyword, "CURSOR")) return false;
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  if (!IsName(name)) {
    PushBack(name);
    return false;
  }
  AddDeclaredCursor(name);
  routine_.current_cursor = name;
  bool renamed = IsSqlServerOrMySqlTarget();
  std::vector<Token*> parameters;
  Token* open = GetNextCharToken('(');
  Token* close = nullptr;
  if (open != nullptr) {
    // The scope stays open until the query has been read, so the parameters are known inside it.
    // It is closed near the end under the same condition.
    PushScope();
    for (;;) {
      Token* parameter = GetNextToken();
      if (!IsName(parameter)) {
        // Reached for an empty list or after a trailing comma; otherwise the closing parenthesis
        // is read behind the last parameter.
        if (Token::IsChar(parameter, ')')) close = parameter;
        else PushBack(parameter);
        break;
      }
      GetNextWordToken("IN");
      Token* type = GetNextToken();
      if (type != nullptr && !ParseAnchoredType(parameter, type)) ParseDataType(type, TYPE_CURSOR_PARAMETER);
      Token* type_end = GetLastToken();
      if (renamed) {
        // Parameter p of cursor c becomes @c_p for SQL Server and c_p for MySQL. The cursor's name
        // in front keeps equal parameter names of two cursors apart.
        std::string text = IsTarget(SQL_SQLSERVER) ? "@" : "";
        text += OutputText(name) + "_" + OutputText(parameter);
        Token::ChangeRaw(parameter, text);
        // The parameter is only marked as removed. Its token keeps the new text, which the
        // declarations and the references in the query are copied from later.
        Token::RemoveRange(parameter, type_end);
      }
      routine_.section_cursors.Add(name, cursor_keyword, parameter, type);
      AddVariable(parameter);
      parameters.push_back(parameter);
      Token* comma = GetNextCharToken(',');
      if (comma == nullptr) {
        close = GetNextCharToken(')');
        break;
      }
      if (renamed) Token::RemoveRange(comma, comma);
    }
    if (renamed) Token::RemoveRange(open, FirstNotNull(close, open));
  }

  Token* is = GetNextWordToken("IS");
  // One blank stays where the list was.
  if (renamed && open != nullptr && IsSpaceOrTab(open->prev) && is != nullptr && Token::IsBlank(is->prev))
    open->prev->flags |= TOKEN_REMOVED;
  // Together with the changes below, CURSOR c IS becomes DECLARE c CURSOR LOCAL FOR in SQL Server,
  // DECLARE c CURSOR FOR in MySQL and c CURSOR FOR in PostgreSQL.
  if (is != nullptr && (renamed || IsTarget(SQL_POSTGRESQL))) Token::Change(is, "FOR", nullptr);
  if (renamed) {
    Token::Change(cursor_keyword, "DECLARE", nullptr);
    Token* at = Append(name, " CURSOR", cursor_keyword);
    if (IsTarget(SQL_SQLSERVER)) Append(at, " LOCAL", cursor_keyword);
  } else if (IsTarget(SQL_POSTGRESQL)) {
    Append(name, " CURSOR", cursor_keyword);
    Token::Remove(cursor_keyword, false);
  }

  // Without IS there is no query to look for, only the cursor's name and parameters.
  Token* query = is != nullptr ? GetSelectStart() : nullptr;
  Token* query_last = nullptr;
  if (query != nullptr) {
    ParseSelectStatement(query, routine_.object_type, SELECT_CURSOR, nullptr);
    query_last = GetLastToken();
    routine_.cursor_entries.Add(name, query, query_last);
    if (renamed) RenameCursorParameterReferences(parameters, query, query_last);
  }
  Token* semi = GetNextCharToken(';');
  Token* end = semi != nullptr ? semi : GetLastToken();
  // The range starts at the keyword, so parameter declarations inserted before it later are not
  // part of a move.
  if (moves != nullptr) moves->Add(cursor_keyword, end);

  if (_language == LANGUAGE_JAVA) {
    Token::ChangeRaw(cursor_keyword, "String");
    if (is != nullptr) Token::ChangeRaw(is, "=");
    if (query != nullptr && _java != nullptr) _java->SplitStringLiteral(query, end);
    if (open != nullptr) Token::RemoveRange(open, FirstNotNull(close, open));
  } else if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
    if (is != nullptr) Token::Change(is, "RECORD;", nullptr);
    Token::Remove(cursor_keyword, false);
    Token::Remove(semi, false);
  }
  if (open != nullptr) PopScope();
  routine_.current_cursor = nullptr;
  return true;
}

// The cursor's query names its parameters by their new names.
void SqlParser::RenameCursorParameterReferences(const std::vector<Token*>& parameters, Token* first, Token* last) {
  if (parameters.empty()) return;
  for (Token* t = first; t != nullptr; t = t->next) {
    // Names next to a dot are columns or qualifiers, not parameters, and tokens that already have
    // a replacement keep it.
    if (IsName(t) && t->replacement == nullptr && !Token::IsChar(t->prev, '.') && !Token::IsChar(t->next, '.')) {
      for (Token* parameter : parameters) {
        // Compares source text, since the parameter itself has been renamed by now. Equal lengths
        // are checked first, so the comparison stays within both names.
        if (parameter != t && t->source_len == parameter->source_len &&
            EqualsNoCase(t->source, parameter->source, t->source_len)) {
          CopyIdentifierChange(t, parameter);
          break;
        }
      }
    }
    // Tested after the body, so the last token of the query is renamed too.
    if (t == last) break;
  }
}

// A name followed by IS or AS makes the declaration certain; before that the name is given back
// and the result is false. Each kind then has its own branch, and a kind not listed is still
// reported as read.
bool SqlParser::ParseTypeDeclaration(Token* type_keyword) {
  if (!Is(type_keyword, "TYPE")) return false;
  Token* name = GetNextToken();
  if (!IsName(name)) {
    PushBack(name);
    return false;
  }
  if (GetNextWordToken("IS") == nullptr && GetNextWordToken("AS") == nullptr) {
    PushBack(name);
    return false;
  }
  auto element = [this](Token* owner, TypeContext context) {
    Token* type = GetNextToken();
    if (type != nullptr && !ParseAnchoredType(owner, type)) ParseDataType(type, context);
    return type;
  };
  if (GetNextWordToken("TABLE") != nullptr) {
    GetNextWordToken("OF");
    Token* type = element(name, TYPE_COLLECTION_ELEMENT);
    // Keeps the collection's name with its element type; the type can be null when the text ends
    // early.
    routine_.collection_types.Add(name, type);
    SkipNotNull();
    if (GetNextWordToken("INDEX") != nullptr) {
      GetNextWordToken("BY");
      if (Token* index_type = GetNextToken()) ParseDataType(index_type, TYPE_DECLARATION);
    }
    Token* semi = GetNextCharToken(';');
    RecordDeclaredType(type_keyword, "TYPE IS TABLE");
    // Among the kinds read here, only a table type is taken out of the text, and only for Java.
    if (_language == LANGUAGE_JAVA) DropDeclaration(type_keyword, FirstNotNull(semi, GetLastToken()));
    return true;
  }
  Token* varray = GetNextWordToken("VARRAY");
  if (varray == nullptr) {
    if (Token* varying = GetNextWordToken("VARYING")) {
      varray = GetNextWordToken("ARRAY");
      // VARYING without ARRAY is given back, so the tests below see it again.
      if (varray == nullptr) PushBack(varying);
    }
  }
  if (varray != nullptr) {
    if (GetNextCharToken('(') != nullptr) {
      GetNextToken();
      GetNextCharToken(')');
    }
    GetNextWordToken("OF");
    element(name, TYPE_COLLECTION_ELEMENT);
    SkipNotNull();
    GetNextCharToken(';');
    RecordDeclaredType(type_keyword, "TYPE IS VARRAY");
    return true;
  }
  if (GetNextWordToken("REF") != nullptr) {
    GetNextWordToken("CURSOR");
    if (GetNextWordToken("RETURN") != nullptr) GetNextToken();
    GetNextCharToken(';');
    RecordDeclaredType(type_keyword, "TYPE IS REF CURSOR");
    return true;
  }
  if (GetNextWordToken("RECORD") != nullptr) {
    if (GetNextCharToken('(') != nullptr) {
      for (;;) {
        Token* field = GetNextToken();
        if (field == nullptr || Token::IsChar(field, ')') || Token::IsChar(field, ';')) {
          // The semicolon goes back for the read behind the list; a closing parenthesis is
          // consumed here.
          if (Token::IsChar(field, ';')) PushBack(field);
          break;
        }
        element(field, TYPE_DECLARATION);
        // Skips what is left of the field, such as NOT NULL or a default value, and ends the loop
        // at the closing parenthesis.
        if (!SkipToListSeparator()) break;
      }
    }
    GetNextCharToken(';');
    RecordDeclaredType(type_keyword, "TYPE IS RECORD");
    return true;
  }
  GetNextCharToken(';');
  return true;
}

// NOT NULL after a type.
void SqlParser::SkipNotNull() {
  // Takes both words or neither: NOT without NULL is given back.
  if (Token* not_word = GetNextWordToken("NOT")) {
    if (GetNextWordToken("NULL") == nullptr) PushBack(not_word);
  }
}

// What follows a field's type up to its "," (read) or the ")" of the list
// (read); false at the list's end. Stops before ";" and at the text's end.
bool SqlParser::SkipToListSeparator() {
  int depth = 0;
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) return false;
    if (Token::IsChar(t, ';')) {
      PushBack(t);
      return false;
    }
    // Commas count only outside nested parentheses. In ":= f(a, b)," the depth goes to 1, the
    // inner comma is passed, the depth returns to 0 and the last comma ends the field.
    if (Token::IsChar(t, '(')) ++depth;
    else if (Token::IsChar(t, ')') && depth-- == 0) return false;
    else if (Token::IsChar(t, ',') && depth == 0) return true;
  }
}

// Needs a name and IS; without them the name is given back and the word can still be tried as
// another declaration. The base type is converted in place.
bool SqlParser::ParseSubtype(Token* subtype) {
  if (!Is(subtype, "SUBTYPE")) return false;
  Token* name = GetNextToken();
  if (!IsName(name)) {
    PushBack(name);
    return false;
  }
  if (GetNextWordToken("IS") == nullptr) {
    PushBack(name);
    return false;
  }
  if (Token* type = GetNextToken()) ParseDataType(type, TYPE_COLLECTION_ELEMENT);
  GetNextCharToken(';');
  return true;
}

bool SqlParser::ParsePragma(Token* pragma_keyword) {
  if (!Is(pragma_keyword, "PRAGMA")) return false;
  Token* name = GetNextToken();
  if (!IsName(name)) {
    PushBack(name);
    return false;
  }
  if (GetNextCharToken('(') != nullptr) {
    // Each argument up to its "," or the closing ")"; a sign belongs to its number.
    int depth = 0;
    for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
      // A semicolon inside an unclosed list ends it and is given back, so the declaration still
      // finds its end.
      if (Token::IsChar(t, ';')) {
        PushBack(t);
        break;
      }
      if (Token::IsChar(t, '(')) ++depth;
      else if (Token::IsChar(t, ')') && depth-- == 0) break;
    }
  }
  Token* semi = GetNextCharToken(';');
  RecordPragma(pragma_keyword, name);
  if (!IsTarget(SQL_ORACLE) || _language == LANGUAGE_JAVA)
    DropDeclaration(pragma_keyword, FirstNotNull(semi, GetLastToken()));
  return true;
}

bool SqlParser::ParseExceptionDeclaration(Token* name) {
  if (!IsName(name)) return false;
  // If the word does not follow, there is nothing to give back, and the variable reader can take
  // the same name.
  Token* exception = GetNextWordToken("EXCEPTION");
  if (exception == nullptr) return false;
  Token* semi = GetNextCharToken(';');
  RecordDeclaredType(name, "EXCEPTION");
  // Without a semicolon the removal ends at the word EXCEPTION, so the text behind it stays.
  if (!IsTarget(SQL_ORACLE) || _language == LANGUAGE_JAVA) DropDeclaration(name, FirstNotNull(semi, exception));
  return true;
}

// A procedure or function prototype of a CREATE PACKAGE.
bool SqlParser::ParsePackagePrototype(Token* t) {
  // Applies only inside a package specification, where a routine has no body. Elsewhere PROCEDURE
  // and FUNCTION go on to the nested routine reader.
  if (_package_spec == nullptr) return false;
  bool procedure = Is(t, "PROCEDURE");
  if (!procedure && !Is(t, "FUNCTION")) return false;
  Token* name = GetNextToken();
  if (!IsName(name)) {
    PushBack(name);
    return false;
  }
  if (procedure) {
    int count = 0;
    Token* last = nullptr;
    ParseProcedureParameters(name, &count, &last);
  } else {
    ParseFunctionParameters(name);
    if (GetNextWordToken("RETURN") != nullptr) {
      Token* type = GetNextToken();
      if (type != nullptr && !Token::IsChar(type, ';') && !ParseAnchoredType(name, type))
        ParseDataType(type, TYPE_LOCAL_FUNCTION_RETURN);
      else if (Token::IsChar(type, ';'))
        PushBack(type);
    }
    GetNextWordToken("PIPELINED");
  }
  GetNextCharToken(';');
  return true;
}

// Targets whose cursors take no parameters: each parameter becomes a
// variable declared before its cursor.
void SqlParser::DeclareCursorParameters() {
  // Each entry holds the cursor's name, its keyword, the parameter and the type, in that order.
  for (TokenTuple* p = routine_.section_cursors.head; p != nullptr; p = p->next) {
    Token* cursor_keyword = p->Second();
    Token* parameter = p->Third();
    Token* type = p->Fourth();
    if (cursor_keyword == nullptr || parameter == nullptr || type == nullptr) continue;
    // Looked up by cursor and parameter, so an entry that is met again gets no second declaration.
    if (FindTuple(routine_.varchar2_declarations, p->First(), parameter) != nullptr) continue;  // declared already
    // The pieces all go directly before the cursor's keyword, in reading order: parameter p of
    // cursor c gives DECLARE @c_p, the type and a semicolon in SQL Server.
    Prepend(cursor_keyword, "DECLARE ", cursor_keyword);
    PrependCopy(cursor_keyword, parameter);
    PrependRaw(cursor_keyword, " ");
    Token* copy = PrependCopy(cursor_keyword, type);
    // Converting a type can insert tokens behind it. They belong to the type and are copied up to
    // the first token that was not inserted.
    for (Token* t = type->next; t != nullptr && (t->flags & TOKEN_INSERTED); t = t->next) PrependCopy(cursor_keyword, t);
    routine_.varchar2_declarations.Add(p->First(), parameter, copy);
    // The last entry of the list is followed by an empty line, the others by a plain line end.
    Prepend(cursor_keyword, p->next == nullptr ? ";\n\n" : ";\n", cursor_keyword);
  }
}

// Cursors written before the last variable go after it, whole.
void SqlParser::MoveCursorsAfterVariables(TokenTupleList& moves, Token* last_variable_end) {
  if (last_variable_end == nullptr) return;
  for (TokenTuple* m = moves.head; m != nullptr; m = m->next) {
    Token* first = m->First();
    Token* last = m->Second();
    // More text remaining means an earlier place: with 40 left after the cursor's start and 25
    // after the last variable, the cursor comes first and moves. One already behind the variables
    // stays.
    if (first == nullptr || last == nullptr || Token::RemainingAfter(first) <= Token::RemainingAfter(last_variable_end)) continue;
    Token* at = AppendRaw(last_variable_end, "\n\n");
    // The copy is made before the original is marked as removed, and it carries the converted
    // cursor with its query.
    AppendCopies(at, first, last, false);
    DropDeclaration(first, last);
  }
}
