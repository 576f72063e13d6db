// Column and table constraints: what follows a column's type, and the
// out-of-line keys, foreign keys and checks of a table body.
#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

// Reads over the rest of the column definition; the clauses pass as written.
bool SqlParser::ParseColumnConstraints(Token*, Token*, Token*, Token*, Token*, Token**, Token**, Token**, uint8_t*) {
  int depth = 0;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (IsCharToken(t, '(')) {
      ++depth;
    } else if (IsCharToken(t, ')')) {
      if (depth == 0) {
        PushBack(t);
        return true;
      }
      --depth;
    } else if ((IsCharToken(t, ',') && depth == 0) || IsCharToken(t, ';')) {
      PushBack(t);
      return true;
    } else if (t->type == TOKEN_WORD && t->source != nullptr && t->source[0] == '@') {
      ConvertIdentifier(t, IDENT_OPERAND, 0);
    }
  }
  return true;
}

bool SqlParser::ParseTableConstraints(Token*, Token*, TokenRefList*, TokenTupleList*) { return false; }
