// CALL name(arguments): the arguments are converted and the call is noted
// for the result-set locators of the routine.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

// Reads the routine's name and, if a "(" follows, hands each argument to ParseExpression until no
// comma is left. The last token of the final argument is noted with the name, or null when there
// are no arguments. For Oracle the word CALL is then removed, and without a name nothing is noted
// or removed.
bool SqlParser::ParseCallStatement(Token* first) {
  if (first == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseCallStatement(%.*s)", Len(first), Txt(first));
  if (_stats != nullptr) RecordStatement(false, first);
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  Token* last_argument = nullptr;
  if (GetNextCharToken('(') != nullptr) {
    for (;;) {
      Token* t = GetNextToken();
      if (t == nullptr) break;
      if (Token::IsChar(t, ')')) {
        PushBack(t);
        break;
      }
      ParseExpression(t, EXPR_NORMAL);
      last_argument = GetLastToken();
      if (GetNextCharToken(',') == nullptr) break;
    }
    GetNextCharToken(')');
  }
  routine_.calls_made.Add(name, last_argument);
  if (IsTarget(SQL_ORACLE)) Token::Remove(first, false);
  return true;
}
