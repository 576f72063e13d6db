// Multi-token idioms read as a whole: CAST(TIMEOFDAY() AS TIMESTAMP), a
// trigger that only fills a column from a sequence, the DB2 cursor loop on
// SQLCODE, ALTER COLUMN ... RESTART WITH and the sequence options.
#include <cstring>
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

// The caller has already read CAST, its parenthesis and `first`; this reads the rest, "() AS
// TIMESTAMP)". True means the idiom was read through its closing parenthesis, whatever the target,
// though only Oracle's text changes: CAST(TIMEOFDAY() AS TIMESTAMP) becomes SYSTIMESTAMP.
bool SqlParser::ParseTimeofdayCast(Token* cast, Token* open, Token* first) {
  if (cast == nullptr || open == nullptr || !Is(first, "TIMEOFDAY")) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseTimeofdayCast(%.*s)", Len(first), Txt(first));
  Token* inner_open = GetNextCharToken('(');
  Token* inner_close = GetNextCharTokenIf(inner_open, ')');
  Token* as = GetNextWordTokenIf(inner_close, "AS");
  Token* type = GetNextWordTokenIf(as, "TIMESTAMP");
  Token* close = GetNextCharTokenIf(type, ')');
  if (close == nullptr) {
    // Reading goes back to the inner parenthesis, so the caller can read the call as an ordinary
    // CAST operand.
    PushBack(inner_open);
    return false;
  }
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(cast, "SYSTIMESTAMP", nullptr);
    RemoveRun(open, close);
  }
  return true;
}

// Matches a body of the form SELECT seq.NEXTVAL INTO col FROM DUAL, with or without a semicolon,
// and writes a column default ahead of the CREATE. `event` only has to be present; which event it
// is makes no difference.
bool SqlParser::ConvertSequenceTrigger(Token* create, Token* table, Token* timing, Token* event) {
  if (!IsTarget(SQL_SQLSERVER) || create == nullptr || table == nullptr || !Is(timing, "BEFORE") || event == nullptr)
    return false;
  tk_logger::log(tk_log_detail, "SqlParser::ConvertSequenceTrigger(%.*s)", Len(table), Txt(table));
  Token* select = GetNextWordToken("SELECT");
  Token* sequence = select != nullptr ? GetNextToken() : nullptr;
  Token* into = sequence != nullptr ? GetNextWordToken("INTO") : nullptr;
  Token* column = into != nullptr ? GetNextIdentToken(IDENT_NAME) : nullptr;
  if (column == nullptr) return false;
  GetNextWordToken("FROM");
  if (GetNextWordToken("DUAL") == nullptr) return false;
  GetNextCharToken(';');
  Token* end = GetNextWordToken("END");
  if (end == nullptr) return false;
  // END only proves that nothing follows the SELECT; it goes back for the caller, which still has
  // the body to close.
  PushBack(end);
  // For s.seq1.NEXTVAL the last dot is at 6 and 14 - 6 - 1 = 7 letters follow, so s.seq1 remains.
  // The length test keeps a longer last part that merely starts with NEXTVAL.
  std::string seq = OutputText(sequence);
  size_t dot = seq.rfind('.');
  // The reference names the sequence before ".NEXTVAL".
  if (dot != std::string::npos && EqualsNoCase(seq.c_str() + dot + 1, "NEXTVAL", 7) && seq.size() - dot - 1 == 7)
    seq.erase(dot);
  std::string text = "ALTER TABLE " + OutputText(table) + " ADD DEFAULT NEXT VALUE FOR " + seq + " FOR " +
                     OutputText(column) + ";\nGO";
  // Both pieces go before CREATE, the line break second, so that it stands between GO and CREATE:
  // GO must have a line to itself.
  PrependRaw(create, text);
  PrependRaw(create, "\n");
  return true;
}

// Reads WHILE (SQLCODE = n) DO FETCH ... END WHILE, the parentheses optional. For Oracle the test
// moves behind the fetch: LOOP, FETCH, then EXIT WHEN cursor%NOTFOUND.
bool SqlParser::ParseWhileSqlcodeLoop(Token* cursor) {
  Token* while_word = GetNextWordToken("WHILE");
  if (while_word == nullptr) return false;
  Token* open = GetNextCharToken('(');
  Token* sqlcode = GetNextWordToken("SQLCODE");
  Token* eq = sqlcode != nullptr ? GetNextCharToken('=') : nullptr;
  Token* value = eq != nullptr ? GetNextToken() : nullptr;
  // A closing parenthesis is asked for only when one was opened, and DO is then read only if it
  // was found.
  Token* close = value != nullptr && open != nullptr ? GetNextCharToken(')') : nullptr;
  Token* do_word = value != nullptr && (open == nullptr || close != nullptr) ? GetNextWordToken("DO") : nullptr;
  Token* fetch = do_word != nullptr ? GetNextWordToken("FETCH") : nullptr;
  // Each step above yields null once an earlier one failed, so this one test covers the whole
  // head. WHILE goes back and can be read as a plain loop.
  if (fetch == nullptr) {
    PushBack(while_word);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseWhileSqlcodeLoop(%.*s)", Len(cursor), Txt(cursor));
  ParseFetchStatement(fetch);
  // Found before the body is read, because the EXIT line must follow the fetch and GetLastToken
  // would later give a token of the body.
  Token* fetch_end = GetNextCharToken(';');
  if (fetch_end == nullptr) fetch_end = GetLastToken();
  int result_sets = 0;
  ParseBlock(BLOCK_WHILE_BODY, true, ROUTINE_PROCEDURE, &result_sets);
  if (GetNextWordToken("END") != nullptr) GetNextWordToken("WHILE");
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(while_word, "LOOP", nullptr);
    Token* at = Append(fetch_end, "\nEXIT WHEN ", fetch);
    at = AppendCopy(at, cursor);
    AppendRaw(at, "%NOTFOUND;");
    RemoveRun(open != nullptr ? open : sqlcode, do_word);
  }
  return true;
}

// False when COLUMN or the column's name is missing. For PostgreSQL and Greenplum, ALTER TABLE t
// ALTER COLUMN c RESTART WITH 5 becomes ALTER SEQUENCE t_seq RESTART WITH 5; the column's name
// plays no part in the sequence's.
bool SqlParser::ParseAlterColumnRestart(Token* table, Token* name, Token* alter) {
  if (GetNextWordToken("COLUMN") == nullptr) return false;
  Token* column = GetNextIdentToken(IDENT_COLUMN);
  if (column == nullptr) return false;
  Token* word = GetNextToken();
  if (!Is(word, "RESTART")) return true;
  tk_logger::log(tk_log_detail, "SqlParser::ParseAlterColumnRestart(%.*s)", Len(column), Txt(column));
  GetNextWordToken("WITH");
  GetNextToken();
  if (IsPostgreSqlOrGreenplumTarget() && table != nullptr && name != nullptr) {
    Token::Change(table, "SEQUENCE", nullptr);
    std::string seq = OutputText(name) + "_seq";
    Token::ChangeRaw(name, seq);
    RemoveRun(alter, column);
    // The blank before the removed run stays, so the one after it goes too, leaving a single gap
    // before RESTART.
    if (Token::IsBlank(column->next)) column->next->flags |= TOKEN_REMOVED;
  }
  return true;
}

// Reads options in any order until a word that is none of them, and tells whether there was one.
// `start` and `increment` may be null; otherwise they are cleared first, and a repeated option
// overwrites the earlier token.
bool SqlParser::ParseSequenceOptions(Token** start, Token** increment, StatsEntry* statement) {
  if (start != nullptr) *start = nullptr;
  if (increment != nullptr) *increment = nullptr;
  bool mysql = IsTarget(SQL_MYSQL);
  bool mariadb = IsTarget(SQL_MYSQL_SIBLING);
  bool any = false;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    Token* last = t;
    bool removed_for_12 = false;
    bool commented_for_12 = false;
    if (Is(t, "START") || Is(t, "INCREMENT")) {
      GetNextWordToken(Is(t, "START") ? "WITH" : "BY");
      Token* n = GetNextToken();
      if (Token::IsChar(n, '-')) n = GetNextToken();
      // `last` closes the range that is recorded and edited: in INCREMENT BY -5 it is the 5, so
      // the sign lies inside. If the text ends after the keyword, the range is the keyword alone.
      last = FirstNotNull(n, t);
      if (Is(t, "START") && start != nullptr) *start = n;
      if (Is(t, "INCREMENT") && increment != nullptr) *increment = n;
    } else if (Is(t, "MINVALUE") || Is(t, "MAXVALUE") || Is(t, "CACHE")) {
      Token* n = GetNextToken();
      if (Token::IsChar(n, '-')) n = GetNextToken();
      last = FirstNotNull(n, t);
    } else if (Is(t, "NOMINVALUE") || Is(t, "NOMAXVALUE") || Is(t, "NOCACHE") || Is(t, "NOCYCLE") || Is(t, "CYCLE")) {
    } else if (Is(t, "NOORDER") || Is(t, "NOKEEP") || Is(t, "GLOBAL")) {
      // This flag and the next count only for MySQL's sibling; for MySQL itself each option is
      // removed, whatever its group.
      removed_for_12 = true;
    } else if (Is(t, "ORDER") || Is(t, "KEEP")) {
      commented_for_12 = true;
    } else {
      // The first foreign token, such as the semicolon, is left for the caller.
      PushBack(t);
      break;
    }
    any = true;
    // Recorded before the edits below, while the option's tokens are still as they were read.
    if (_stats != nullptr) RecordSequenceOption(t, last, statement);
    if (mysql || (mariadb && removed_for_12)) Token::RemoveRange(t, last);
    else if (mariadb && commented_for_12) CommentOutWithNote("Warning: ", t, last);
  }
  return any;
}
