// COBOL host programs: the divisions are read and laid out as SQL (for
// target Oracle a PL/SQL package and procedure), data items become
// declarations, and the embedded SQL goes through the statement translators.
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/host_output.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// A replacement wins over the source text, so a caller such as the procedure header sees a name as
// earlier steps rewrote it. A token with neither gives its single character, and null gives an
// empty string.
std::string TextOf(const Token* t) {
  if (t == nullptr) return std::string();
  if (t->replacement != nullptr) return std::string(t->replacement, t->replacement_len());
  if (t->source != nullptr) return std::string(t->source, t->source_len);
  return std::string(1, t->chr);
}

// "p_" or "v_" and the data name with "-" written "_".
std::string DeclaredName(const Token* name, bool parameter) {
  // CUST-NO becomes p_CUST_NO for a linkage item and v_CUST_NO for a working-storage item. TextOf
  // prefers a replacement, so a name that has been changed once must not come through here again
  // or it would carry two prefixes.
  std::string text = parameter ? "p_" : "v_";
  for (char c : TextOf(name)) text.push_back(c == '-' ? '_' : c);
  return text;
}

bool IsPictureWord(const Token* t) {
  // Quoted literals are ruled out first, since their text could otherwise look like a picture.
  if (t == nullptr || t->source == nullptr || t->type == TOKEN_STRING) return false;
  if (Is(t, "X") || Is(t, "9") || Is(t, "S9")) return true;
  // Runs such as XX or XXX are recognised by their second character; ParsePicture then takes the
  // length from the word itself.
  return t->source_len >= 2 && (t->source[1] == 'X' || t->source[1] == 'x');
}

// A word removed with the blank after it.
void RemoveWithBlank(Token* t) {
  if (t == nullptr) return;
  Token::Remove(t, false);
  // The blank is reached through the token just removed, which therefore has to stay linked. A
  // blank flagged as inserted belongs to the converted output and is kept.
  if (t->next != nullptr && Token::IsBlank(t->next) && !(t->next->flags & TOKEN_INSERTED)) Token::Remove(t->next, false);
}

}  // namespace

// Two separate switches: this one drops COBOL headers and EXEC SQL wrappers for any language but
// COBOL, while PlSql() also turns on the rewriting of data items into PL/SQL declarations.
bool CobolConverter::RemovesHeaders() const { return language != LANGUAGE_COBOL; }
bool CobolConverter::PlSql() const { return language == LANGUAGE_PLSQL_HOST; }

void CobolConverter::RemoveHeader(Token* first, Token* last) {
  // With no last token only the first one goes, so callers can pass the result of lookups that may
  // have found nothing.
  if (first != nullptr && RemovesHeaders()) Token::RemoveRange(first, last != nullptr ? last : first);
}

void CobolConverter::Reset() {
  // State gathered in one division is read in a later one: parameter types come from the linkage
  // section and are used by the procedure header. Clearing it at each IDENTIFICATION DIVISION
  // keeps one program's names out of the next.
  first_item_ = nullptr;
  db2_program_ = false;
  identification_ = nullptr;
  program_name_ = nullptr;
  using_parameters_.Clear();
  parameter_types_.Clear();
}

bool CobolConverter::ParseDivision(Token* first) {
  if (first == nullptr || owner == nullptr) return false;
  SqlParser& p = *owner;
  if (Is(first, "CBL")) {
    // CBL is removed through RENT whatever the language; without RENT the line stays as it is.
    if (Token* rent = p.GetNextWordToken("RENT")) Token::RemoveRange(first, rent);
    return true;
  }
  if (Is(first, "IDENTIFICATION")) return ParseIdentificationDivision(first);
  if (Is(first, "PROCEDURE")) return ParseProcedureDivision(first);
  bool environment = Is(first, "ENVIRONMENT");
  if (!environment && !Is(first, "DATA")) return false;
  Token* division = p.GetNextWordToken("DIVISION");
  // The period is the preferred end of the header, then DIVISION, then the opening word alone.
  // DIVISION has to be read in its own statement first, because the period follows it.
  RemoveHeader(first, SqlParser::FirstNotNull(p.GetNextCharToken('.'), division));
  // Sections may come in any order and may repeat. The first token that opens none of them is
  // given back, so the caller can try it as the next division.
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
    if (environment && Is(t, "INPUT-OUTPUT")) ParseInputOutputSection(t);
    else if (!environment && Is(t, "FILE")) ParseFileSection(t);
    else if (!environment && Is(t, "WORKING-STORAGE")) ParseWorkingStorageSection(t);
    else if (!environment && Is(t, "LINKAGE")) ParseLinkageSection(t);
    else {
      p.PushBack(t);
      break;
    }
  }
  return true;
}

bool CobolConverter::ParseIdentificationDivision(Token* identification) {
  SqlParser& p = *owner;
  // Must come before identification_ is set, as it clears that field too.
  Reset();
  identification_ = identification;
  Token* division = p.GetNextWordToken("DIVISION");
  RemoveHeader(identification, SqlParser::FirstNotNull(p.GetNextCharToken('.'), division));
  for (Token* word = p.GetNextToken(); word != nullptr; word = p.GetNextToken()) {
    if (Is(word, "PROGRAM-ID")) {
      p.GetNextCharToken('.');
      Token* name = p.GetNextToken();
      if (name == nullptr) break;
      p.GetNextCharToken('.');
      program_name_ = name;
      if (PlSql()) {
        // DB2 programs get no package; the flag makes ParseProcedureDivision write BEGIN and take
        // the USING names out of the text.
        if (source == SQL_DB2) {
          db2_program_ = true;
        } else {
          // Each insertion lands directly ahead of its anchor, so the calls run in output order.
          // For PROGRAM-ID. PAYROLL the result is CREATE OR REPLACE PACKAGE PAYROLL IS, then a new
          // line with the original paragraph behind "-- ".
          p.PrependRaw(identification, "CREATE OR REPLACE PACKAGE ");
          p.PrependCopy(word, name);
          p.PrependRaw(word, " IS\n");
        }
        p.PrependRaw(word, "-- ");
      }
    } else if (Is(word, "AUTHOR") || Is(word, "DATE-WRITTEN") || Is(word, "DATE-COMPILED")) {
      p.GetNextCharToken('.');
      // Author and date entries are free text, so the rest of the line is skipped whole; otherwise
      // its words would be tested as paragraph names and end the loop.
      p.GetRestOfLine();
      if (PlSql()) p.PrependRaw(word, "-- ");
    } else {
      p.PushBack(word);
      break;
    }
  }
  return true;
}

bool CobolConverter::ParseInputOutputSection(Token* section) {
  SqlParser& p = *owner;
  Token* word = p.GetNextWordToken("SECTION");
  RemoveHeader(section, SqlParser::FirstNotNull(p.GetNextCharToken('.'), word));
  while (Token* control = p.GetNextWordToken("FILE-CONTROL")) RemoveHeader(control, SqlParser::FirstNotNull(p.GetNextCharToken('.'), control));
  return true;
}

bool CobolConverter::ParseFileSection(Token* file) {
  SqlParser& p = *owner;
  Token* word = p.GetNextWordToken("SECTION");
  RemoveHeader(file, SqlParser::FirstNotNull(p.GetNextCharToken('.'), word));
  return true;
}

bool CobolConverter::ParseWorkingStorageSection(Token* section) {
  SqlParser& p = *owner;
  Token* word = p.GetNextWordToken("SECTION");
  RemoveHeader(section, SqlParser::FirstNotNull(p.GetNextCharToken('.'), word));
  // False makes the items variables with the prefix v_.
  return ParseSectionEntries(false);
}

bool CobolConverter::ParseLinkageSection(Token* section) {
  SqlParser& p = *owner;
  Token* word = p.GetNextWordToken("SECTION");
  RemoveHeader(section, SqlParser::FirstNotNull(p.GetNextCharToken('.'), word));
  // True makes the items parameters with the prefix p_ and records their types for the procedure
  // header.
  return ParseSectionEntries(true);
}

bool CobolConverter::ParseSectionEntries(bool parameters) {
  SqlParser& p = *owner;
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
    // The level number is given back because ParseDataItems reads it itself to learn the level of
    // the run. The null group and list mark the items as outermost. A run that stops at a lower
    // level returns here, and that level starts a new run.
    if (Token::IsNumber(t)) {
      p.PushBack(t);
      ParseDataItems(parameters, nullptr, nullptr);
    } else if (Is(t, "EXEC")) {
      ParseExecSql(t);
    } else if (Is(t, "COPY")) {
      ParseCopy(t);
    } else {
      p.PushBack(t);
      break;
    }
  }
  return true;
}

bool CobolConverter::ParseCopy(Token* copy) {
  SqlParser& p = *owner;
  // The copied member's name, skipped so that it is not taken for the next entry.
  p.GetNextToken();
  p.GetNextCharToken('.');
  if (PlSql()) p.PrependRaw(copy, "-- ");
  return true;
}

// A run of level-numbered items; returns the last item's end.
Token* CobolConverter::ParseDataItems(bool parameters, Token* enclosing_group, ItemList* items) {
  SqlParser& p = *owner;
  Token* level = p.GetNextToken();
  if (level == nullptr || !Token::IsNumber(level)) {
    p.PushBack(level);
    return nullptr;
  }
  // The first item fixes the level of the run. Deeper levels after an elementary item stay in the
  // run, and a lower level ends it. With 01 G. 05 A PIC X. 05 B PIC 9. 01 C, the inner run has
  // level 5 and hands 01 back to the outer run, which goes on with C.
  const int32_t run_level = Token::GetInt(level);
  Token* end = nullptr;
  Token* elementary_end = nullptr;
  while (level != nullptr) {
    Token* name = p.GetNextToken();
    if (name == nullptr) break;
    // The registered token carries the declared name; ParseMove and ConvertHostVariable copy that
    // change onto the places where the item is used.
    Token::ChangeRaw(name, DeclaredName(name, parameters));
    if (parameters) p.AddParameter(name);
    else p.AddVariable(name);
    // A period straight after the name means there are no clauses, which makes the item a group.
    if (Token* dot = p.GetNextCharToken('.')) {
      // Remembers where the outermost item starts, so that records nested at any depth can put
      // their types ahead of it. It has to be set before the recursion reads it.
      if (enclosing_group == nullptr) first_item_ = level;
      end = ParseGroupItem(parameters, enclosing_group, level, name, dot);
      // The period a group ends on was settled inside ParseGroupItem and must not be changed again
      // below.
      elementary_end = nullptr;
    } else {
      ParseItemClauses(parameters, level, name, items);
      Token* stop = p.GetNextCharToken('.');
      if (stop != nullptr) {
        Token::ChangeRaw(stop, ";");
        // An outermost linkage item is declared in the procedure header, so here it remains only
        // as a comment.
        if (parameters && enclosing_group == nullptr) p.CommentOut(level, stop);
      }
      end = elementary_end = stop;
    }
    Token* next = p.GetNextToken();
    if (next == nullptr || !Token::IsNumber(next)) {
      p.PushBack(next);
      break;
    }
    // Fields of a record are separated by commas, so the semicolon is replaced once another item
    // is known to follow. This comes before the level test on purpose: the period that ends a
    // nested group becomes the comma after the field left in the enclosing record, and an
    // outermost group sets its last one back to a semicolon.
    if (enclosing_group != nullptr && PlSql() && elementary_end != nullptr) Token::ChangeRaw(elementary_end, ",");
    if (Token::GetInt(next) < run_level) {
      p.PushBack(next);
      break;
    }
    level = next;
  }
  return end;
}

void CobolConverter::ParseItemClauses(bool parameters, Token* level, Token* name, ItemList* items) {
  SqlParser& p = *owner;
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
    if (Token::IsChar(t, '.')) {
      // The period is left for ParseDataItems, which turns it into the semicolon.
      p.PushBack(t);
      break;
    }
    if (Is(t, "PIC") || Is(t, "PICTURE")) {
      Token* type = nullptr;
      Token* length = nullptr;
      Token* last = t;
      ParsePicture(t, &type, &length, &last);
      // Members of a group go to the group's list, where ParseGroupItem looks for the VARCHAR
      // pair; only items outside a group record a parameter type of their own.
      if (items != nullptr) items->push_back({level, name, type, length, last});
      else if (parameters) parameter_types_.Add(name, type);
    } else if (Is(t, "USAGE")) {
      Token* usage = p.GetNextToken();
      if (usage != nullptr && !Token::IsChar(usage, '.') && RemovesHeaders()) Token::RemoveRange(t, usage);
      else if (usage != nullptr && Token::IsChar(usage, '.')) p.PushBack(usage);
    }
  }
  if (PlSql()) RemoveWithBlank(level);
}

void CobolConverter::ParsePicture(Token* pic, Token** type, Token** length, Token** last) {
  SqlParser& p = *owner;
  // PIC X(10) becomes VARCHAR2(10) and PIC S9(4) becomes NUMBER(4): only the picture word changes,
  // and the parentheses with the length stay in place. PIC XXX has no parentheses and becomes
  // VARCHAR2(3).
  if (PlSql()) Token::Remove(pic, true);
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
    if (Is(t, "USAGE")) {
      Token* usage = p.GetNextToken();
      if (usage != nullptr && RemovesHeaders()) Token::RemoveRange(t, usage);
      *last = SqlParser::FirstNotNull(usage, t);
      continue;
    }
    if (!IsPictureWord(t)) {
      p.PushBack(t);
      break;
    }
    *last = t;
    *type = t;
    if (!Is(t, "X") && !Is(t, "9") && !Is(t, "S9")) {
      // XXX: the length is the word's own.
      if (PlSql()) Token::ChangeRaw(t, "VARCHAR2(" + std::to_string(t->source_len) + ")");
      continue;
    }
    if (PlSql()) Token::ChangeRaw(t, Is(t, "X") ? "VARCHAR2" : "NUMBER");
    Token* open = p.GetNextCharToken('(');
    if (open == nullptr) continue;
    Token* n = p.GetNextToken();
    Token* close = n != nullptr ? p.GetNextCharToken(')') : nullptr;
    if (close == nullptr) {
      // Without a closing parenthesis the reading goes back to the opening one, which is no
      // picture word and so ends the loop.
      p.PushBack(open);
      continue;
    }
    *length = n;
    *last = close;
  }
}

// A group item: a DB2 VARCHAR pair, or with PL/SQL a record type.
Token* CobolConverter::ParseGroupItem(bool parameters, Token* enclosing_group, Token* level, Token* name,
                                      Token* dot) {
  SqlParser& p = *owner;
  SqlParser::Nesting nesting(p);
  ItemList items;
  // The members are read first, with this group's name as their enclosing group; the list then
  // shows whether they form a VARCHAR pair.
  Token* end = ParseDataItems(parameters, name, &items);
  if (end == nullptr) end = p.GetLastToken();
  if (end == nullptr) return dot;
  // A numeric length followed by a character item with a stated size is how DB2 lays out a VARCHAR
  // host variable. A group NAME with members S9(4) and X(30) becomes v_NAME VARCHAR2(30); and the
  // test precedes the PL/SQL check, so it holds for every host language.
  if (source == SQL_DB2 && items.size() == 2 && (Is(items[0].type, "9") || Is(items[0].type, "S9")) &&
      Is(items[1].type, "X") && items[1].length != nullptr) {
    Token* at = p.AppendRaw(name, " VARCHAR2(");
    at = p.AppendCopy(at, items[1].length);
    p.AppendRaw(at, ");");
    if (parameters) {
      parameter_types_.Add(name, items[1].type);
      p.CommentOut(level, dot);
    } else {
      RemoveWithBlank(level);
      Token::Remove(dot, false);
    }
    // The members go, while the new type survives because it was inserted between the name and the
    // period.
    if (dot->next != nullptr) Token::RemoveRange(dot->next, end);
    return end;
  }
  if (!PlSql()) return end;
  RemoveWithBlank(level);
  Token::Remove(dot, false);
  // A group CUST with ID PIC 9(5) and NAME PIC X(20) becomes TYPE v_CUST IS RECORD (v_ID
  // NUMBER(5), v_NAME VARCHAR2(20)); with the last member's period serving as the final semicolon.
  p.PrependRaw(name, "TYPE ");
  p.AppendRaw(name, " IS RECORD (");
  if (enclosing_group == nullptr) {
    Token::ChangeRaw(end, ";");
    p.PrependRaw(end, ")");
    return end;
  }
  // A nested record: its type goes ahead of the enclosing record, and the
  // enclosing record gets a field of that type.
  p.PrependRaw(end, ")");
  // The inserted semicolon closes the type that is moved; the token at end stays behind as the
  // separator after the new field.
  Token* close = p.PrependRaw(end, ";");
  // This is the "TYPE " inserted just before the name, so nothing may be put between the two
  // before this point.
  Token* type_word = name->prev;
  if (first_item_ != nullptr) {
    p.PrependRaw(first_item_, "\n\n");
    // Copied before the original is removed below. Inner groups finish first, so a type stands
    // ahead of any record that has a field of it.
    p.PrependCopies(first_item_, type_word, close, false);
    p.PrependRaw(first_item_, "\n\n");
  }
  Token::RemoveRange(type_word, close);
  // Field and type share one name, as in v_ADDR v_ADDR.
  Token* field = p.PrependRaw(end, TextOf(name));
  p.AppendRaw(field, " " + TextOf(name));
  return end;
}

bool CobolConverter::ParseProcedureDivision(Token* procedure) {
  SqlParser& p = *owner;
  Token* division = p.GetNextWordToken("DIVISION");
  Token* using_word = division != nullptr ? p.GetNextWordToken("USING") : nullptr;
  if (using_word != nullptr) {
    for (Token* name = p.GetNextToken(); name != nullptr; name = p.GetNextToken()) {
      if (Token::IsChar(name, '.')) {
        p.PushBack(name);
        break;
      }
      // The same renaming as for linkage items, which is what lets the header match the two by
      // text.
      Token::ChangeRaw(name, DeclaredName(name, true));
      using_parameters_.Add(name);
      if (db2_program_) Token::Remove(name, true);
      Token* comma = p.GetNextCharToken(',');
      if (comma == nullptr) break;
      if (db2_program_) Token::Remove(comma, false);
    }
  }
  Token* dot = p.GetNextCharToken('.');
  if (RemovesHeaders()) {
    // The procedure header written at the end supplies everything before BEGIN, so PROCEDURE
    // itself can become that word.
    if (db2_program_) Token::Change(procedure, "BEGIN", nullptr);
    if (division != nullptr) Token::RemoveRange(division, SqlParser::FirstNotNull(using_word, division));
    Token::Remove(dot, false);
  }
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
    // ParseStatements reads at least this one token, so the loop moves on even where no known
    // statement starts.
    p.PushBack(t);
    ParseStatements(false);
  }
  if (Token* last = p.GetLastToken()) p.AppendRaw(last, "\nEND;\n/");

  if (target == SQL_ORACLE && identification_ != nullptr && program_name_ != nullptr && using_parameters_.head != nullptr) {
    // Built last, when both the USING order and the linkage types are known. With PL/SQL, program
    // PAY using EMP-NO with picture 9(5) gives CREATE OR REPLACE PROCEDURE PAY(p_EMP_NO NUMBER)
    // and IS. The length is left out, as Oracle takes none on a parameter; a name without a
    // linkage entry becomes VARCHAR2.
    std::string header = "CREATE OR REPLACE PROCEDURE " + TextOf(program_name_) + "(";
    for (TokenRef* r = using_parameters_.head; r != nullptr; r = r->next) {
      if (r != using_parameters_.head) header += ", ";
      header += TextOf(r->token) + " ";
      const TokenTuple* found = nullptr;
      for (TokenTuple* t = parameter_types_.head; t != nullptr && found == nullptr; t = t->next) {
        Token* name = static_cast<Token*>(t->first);
        // The comparison covers only the linkage name's length, so the sizes are compared too;
        // otherwise p_EMP would match p_EMP_NO.
        if (name != nullptr && EqualsNoCase(TextOf(name).c_str(), TextOf(r->token).c_str(), TextOf(name).size()) &&
            TextOf(name).size() == TextOf(r->token).size())
          found = t;
      }
      header += found != nullptr ? TextOf(static_cast<Token*>(found->second)) : std::string("VARCHAR2");
    }
    header += ")\nIS";
    p.InsertRawAfter(identification_, header);
  }
  return true;
}

void CobolConverter::ParseStatements(bool in_if) {
  SqlParser& p = *owner;
  SqlParser::Nesting nesting(p);
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
    if (Is(t, "EXEC")) {
      if (!ParseExecSql(t)) return;
    } else if (Is(t, "IF")) {
      Token* condition_end = nullptr;
      int count = 0;
      p.ParseBooleanExpression(COND_IF, t, &count, nullptr, nullptr, nullptr);
      // Taken before THEN is looked for, since a missing THEN has to go right after the condition.
      condition_end = p.GetLastToken();
      bool adds_words = target == SQL_ORACLE || target == SQL_MYSQL || target == SQL_MYSQL_SIBLING;
      if (p.GetNextWordToken("THEN") == nullptr && adds_words) p.AppendRaw(condition_end, " THEN");
      // True makes the branch stop in front of ELSE, which is tested next.
      ParseStatements(true);
      if (p.GetNextWordToken("ELSE") != nullptr) ParseStatements(false);
      // An END that is already there is left for the caller; otherwise the block is closed after
      // the last token read.
      if (Token* end = p.GetNextWordToken("END")) p.PushBack(end);
      else if (adds_words && p.GetLastToken() != nullptr) p.AppendRaw(p.GetLastToken(), "\nEND IF;");
    } else if (Is(t, "MOVE")) {
      if (!ParseMove(t)) return;
    } else if (Is(t, "PROG-END") || Is(t, "GOBACK")) {
      Token::RemoveRange(t, SqlParser::FirstNotNull(p.GetNextCharToken('.'), t));
      return;
    } else {
      return;
    }
    // A period ends the COBOL sentence and with it the branch of an IF, so control returns to
    // where END IF is added. The period itself goes, because converted statements bring their own
    // semicolons.
    if (Token* dot = p.GetNextCharToken('.')) {
      Token::Remove(dot, false);
      return;
    }
    if (in_if) {
      if (Token* else_word = p.GetNextWordToken("ELSE")) {
        p.PushBack(else_word);
        return;
      }
    }
  }
}

// MOVE source TO target; for Oracle target := source;
bool CobolConverter::ParseMove(Token* move) {
  SqlParser& p = *owner;
  Token* first = p.GetNextToken();
  if (first == nullptr) return false;
  p.ParseExpression(first, EXPR_NORMAL);
  // Kept now because the lookups that follow move the last token on.
  Token* source_last = p.GetLastToken();
  Token* to = p.GetNextWordToken("TO");
  Token* destination = to != nullptr ? p.GetNextToken() : nullptr;
  if (destination == nullptr) return false;
  Token* declared = p.FindVariable(destination);
  if (declared == nullptr) declared = p.FindParameter(destination);
  // The destination gets its declared name before it is copied to the front. MOVE 5 TO TOTAL
  // becomes v_TOTAL := 5; for Oracle.
  SqlParser::CopyIdentifierChange(destination, declared);
  if (target == SQL_ORACLE) {
    Token::RemoveRange(source_last->next, destination);
    p.PrependCopy(first, destination);
    p.PrependRaw(first, " := ");
    p.AppendRaw(source_last, ";");
    RemoveWithBlank(move);
  }
  return true;
}

bool CobolConverter::ParseExecSql(Token* exec) {
  SqlParser& p = *owner;
  Token* sql = p.GetNextWordToken("SQL");
  int statements = 0;
  const int32_t pass = p._pass;
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
    if (Is(t, "INCLUDE")) {
      Token::RemoveRange(t, SqlParser::FirstNotNull(p.GetNextWordToken("SQLCA"), t));
    } else if (Is(t, "DECLARE")) {
      Token* name = p.GetNextToken();
      Token* cursor = p.GetNextWordToken("CURSOR");
      // The statement translators run with _pass at 2; the saved value is put back right after so
      // the surrounding parse goes on in its own pass.
      p._pass = 2;
      p.ParseDeclareCursor(t, name, cursor);
      p._pass = pass;
      // Kept where the cursor translator rewrote it (Oracle's CURSOR c IS).
      if (t->replacement == nullptr) RemoveWithBlank(t);
      p.AppendRaw(p.GetLastToken(), ";");
    } else if (Is(t, "SELECT")) {
      TokenRefList into;
      p._pass = 2;
      p.ParseSelectStatement(t, ROUTINE_NONE, SELECT_STATEMENT, nullptr, nullptr, nullptr, nullptr, &into, nullptr,
                             nullptr, nullptr);
      p._pass = pass;
      // The INTO targets are known only once the query has been parsed, and then lose their
      // colons.
      for (TokenRef* r = into.head; r != nullptr; r = r->next) ConvertHostVariable(r->token);
      p.AppendRaw(p.GetLastToken(), ";");
    } else if (Is(t, "OPEN")) {
      Token* name = p.GetNextToken();
      p.AppendRaw(SqlParser::FirstNotNull(name, t), ";");
    } else {
      p.PushBack(t);
      break;
    }
    ++statements;
  }
  Token* end = p.GetNextWordToken("END-EXEC");
  // The period may be part of the word, so both spellings are tried.
  if (end == nullptr) end = p.GetNextWordToken("END-EXEC.");
  Token* end_dot = end != nullptr ? p.GetNextCharToken('.') : nullptr;
  if (RemovesHeaders()) {
    // Only the wrapper goes; the translated statement between EXEC SQL and END-EXEC stays.
    Token::RemoveRange(exec, SqlParser::FirstNotNull(sql, exec));
    if (end != nullptr) Token::RemoveRange(end, SqlParser::FirstNotNull(end_dot, end));
  }
  // False tells ParseStatements that nothing in the block was recognised, and it stops there.
  return statements > 0;
}

Token* CobolConverter::ConvertHostVariable(Token* t) {
  if (t == nullptr || owner == nullptr || t->source == nullptr || t->source_len < 2 || t->source[0] != ':') return t;
  // The name without its colon, looked up as a word of its own.
  Token bare;
  // A temporary token that borrows the text of t, used for the lookup only. With :CUST-ID it reads
  // CUST-ID, and if that is a declared item, t becomes v_CUST_ID without the colon.
  bare.type = t->type;
  bare.source = t->source + 1;
  bare.source_len = t->source_len - 1;
  Token* declared = owner->FindVariable(&bare);
  if (declared == nullptr) declared = owner->FindParameter(&bare);
  if (declared != nullptr && declared->replacement != nullptr) SqlParser::CopyIdentifierChange(t, declared);
  return t;
}
