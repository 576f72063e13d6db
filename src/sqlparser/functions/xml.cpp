// XML functions: the calls are read whole, keywords included, with their
// argument expressions translated. Only target Oracle rewrites some of them.
#include "sqlparser/functions/arguments.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace function_args;
using sqltext::WithInsertedAfter;

namespace {

// The expression that begins at the next token; null at the end of the text.
Token* ReadExpression(SqlParser& p) {
  Token* first = p.GetNextToken();
  if (first != nullptr) p.ParseExpression(first, EXPR_NORMAL);
  return first;
}

// The first of the words that comes next, or null.
Token* ReadAnyWord(SqlParser& p, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (Token* t = p.GetNextWordToken(w)) return t;
  return nullptr;
}

// "[AS name]" after an item; false when AS ends the text.
bool ReadOptionalAlias(SqlParser& p) {
  if (p.GetNextWordToken("AS") == nullptr) return true;
  return p.GetNextToken() != nullptr;
}

// "item [AS name], ..." of XMLATTRIBUTES, XMLFOREST and XMLROW; false when the
// text ends where an item or a name is due.
bool ReadAliasedList(SqlParser& p) {
  do {
    if (ReadExpression(p) == nullptr || !ReadOptionalAlias(p)) return false;
  } while (p.GetNextCharToken(',') != nullptr);
  return true;
}

// "BY [REF | VALUE]"; the BY token, and the REF token when REF was read.
Token* ReadByRef(SqlParser& p, Token** ref) {
  Token* by = p.GetNextWordToken("BY");
  *ref = by != nullptr ? p.GetNextWordToken("REF") : nullptr;
  if (by != nullptr && *ref == nullptr) p.GetNextWordToken("VALUE");
  return by;
}

// "ORDER BY key [ASC | DESC] [NULLS FIRST | LAST], ..." inside an aggregate.
void ReadOrderBy(SqlParser& p) {
  if (p.GetNextWordToken("ORDER") == nullptr || p.GetNextWordToken("BY") == nullptr) return;
  do {
    if (ReadExpression(p) == nullptr) return;
    ReadAnyWord(p, {"ASC", "DESC"});
    if (p.GetNextWordToken("NULLS") != nullptr) ReadAnyWord(p, {"FIRST", "LAST"});
  } while (p.GetNextCharToken(',') != nullptr);
}

// The closing ")"; when it is missing, the token is left to the caller.
void ReadClose(SqlParser& p) { p.GetNextCharToken(')'); }

// A call of a form not known: the rest of it, up to its ")", is read without
// a change, so that the text after the call is read as its own.
bool SkipRestOfCall(SqlParser& p) {
  int depth = 0;
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
    if (Token::IsChar(t, '(')) {
      depth++;
    } else if (Token::IsChar(t, ')')) {
      if (depth-- == 0) break;
    } else if (Token::IsChar(t, ';')) {
      p.PushBack(t);
      break;
    }
  }
  return false;
}

// Removes "BY [REF]" as read by ReadByRef.
void RemoveByRef(Token* by, Token* ref) {
  if (by != nullptr) Token::RemoveRange(by, ref != nullptr ? ref : by);
}

}  // namespace

bool SqlParser::ParseFunctionXmlagg(Token*, Token*) {
  if (ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  ReadOrderBy(*this);
  ReadClose(*this);
  // A method applied to the result, as in .getClobVal().
  Token* next = GetNextToken();
  if (next == nullptr) return true;
  if (!Token::IsCharAt(next, '.', 0)) {
    PushBack(next);
    return true;
  }
  if (Token::IsChar(next, '.')) {
    Token* method = GetNextToken();
    if (method != nullptr && method->type != TOKEN_WORD && method->type != TOKEN_IDENT) PushBack(method);
  }
  if (GetNextCharToken('(') != nullptr) {
    if (GetNextCharToken(')') != nullptr) return true;
    do {
      if (ReadExpression(*this) == nullptr) return true;
    } while (GetNextCharToken(',') != nullptr);
    GetNextCharToken(')');
  }
  return true;
}

bool SqlParser::ParseFunctionXmlattributes(Token*, Token*) {
  if (!ReadAliasedList(*this)) return SkipRestOfCall(*this);
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlcast(Token*, Token*) {
  if (ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  if (GetNextWordToken("AS") == nullptr) return SkipRestOfCall(*this);
  GetNextToken();
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmldiff(Token*, Token*) {
  if (ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  if (GetNextCharToken(',') == nullptr) return SkipRestOfCall(*this);
  ReadExpression(*this);
  if (GetNextCharToken(',') != nullptr) {
    ReadExpression(*this);
    if (GetNextCharToken(',') == nullptr || ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  }
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlelement(Token*, Token*) {
  GetNextWordToken("NAME");
  ReadExpression(*this);
  while (GetNextCharToken(',') != nullptr)
    if (ReadExpression(*this) == nullptr) break;
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlextract(Token* name, Token* open) {
  Token* first = ReadExpression(*this);
  Token* comma = first != nullptr ? GetNextCharToken(',') : nullptr;
  if (comma == nullptr) return SkipRestOfCall(*this);
  Token* second = GetNextToken();
  Token* second_last = nullptr;
  if (second != nullptr) {
    ParseExpression(second, EXPR_NORMAL);
    second_last = GetLastToken();
  }
  if (GetNextWordToken("RETURNS") != nullptr) GetNextToken();
  ReadClose(*this);

  if (IsTarget(SQL_ORACLE) && second != nullptr && open != nullptr) {
    Token::Change(name, "EXTRACT", name);
    Token* moved = AppendCopies(open, WithInsertedBefore(second), WithInsertedAfter(second_last), false);
    AppendRaw(moved, ", ");
    Token::RemoveRange(comma, WithInsertedAfter(second_last));
  }
  return true;
}

bool SqlParser::ParseFunctionXmlforest(Token*, Token*) {
  if (!ReadAliasedList(*this)) return SkipRestOfCall(*this);
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlgen(Token*, Token*) {
  if (ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  while (GetNextCharToken(',') != nullptr)
    if (ReadExpression(*this) == nullptr || !ReadOptionalAlias(*this)) break;
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlisvalid(Token*, Token*) {
  if (ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  for (int i = 0; i < 2 && GetNextCharToken(',') != nullptr; i++)
    if (ReadExpression(*this) == nullptr) break;
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlnamespaces(Token*, Token*) {
  Token* no = GetNextWordToken("NO");
  Token* default_word = GetNextWordToken("DEFAULT");
  if (no == nullptr && default_word != nullptr) {
    ReadExpression(*this);
  } else if (no == nullptr) {
    do {
      if (ReadExpression(*this) == nullptr || GetNextWordToken("AS") == nullptr) break;
      ReadExpression(*this);
    } while (GetNextCharToken(',') != nullptr);
  }
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlparse(Token*, Token*) {
  ReadAnyWord(*this, {"DOCUMENT", "CONTENT"});
  if (ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  if (ReadAnyWord(*this, {"PRESERVE", "STRIP"}) != nullptr) GetNextWordToken("WHITESPACE");
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlpi(Token*, Token*) {
  if (GetNextWordToken("NAME") == nullptr) return SkipRestOfCall(*this);
  ReadExpression(*this);
  if (GetNextCharToken(',') != nullptr) ReadExpression(*this);
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlquery(Token*, Token*) {
  if (ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  Token* lead_ref = nullptr;
  Token* item_by = nullptr;
  Token* item_ref = nullptr;
  if (GetNextWordToken("PASSING") != nullptr) {
    ReadByRef(*this, &lead_ref);
    do {
      item_by = item_ref = nullptr;
      if (ReadExpression(*this) == nullptr || GetNextWordToken("AS") == nullptr) break;
      if (GetNextToken() == nullptr) break;
      item_by = ReadByRef(*this, &item_ref);
    } while (GetNextCharToken(',') != nullptr);
  }
  Token* sequence = nullptr;
  Token* returning_by = nullptr;
  Token* returning_ref = nullptr;
  if (GetNextWordToken("RETURNING") != nullptr) {
    sequence = GetNextWordToken("SEQUENCE");
    if (sequence == nullptr) GetNextWordToken("CONTENT");
    returning_by = ReadByRef(*this, &returning_ref);
  }
  Token* empty = GetNextWordToken("EMPTY");
  if (empty == nullptr) GetNextWordToken("NULL");
  if (GetNextWordToken("ON") != nullptr) GetNextWordToken("EMPTY");
  ReadClose(*this);

  if (IsTarget(SQL_ORACLE)) {
    if (lead_ref != nullptr) Token::Change(lead_ref, "VALUE", lead_ref);
    RemoveByRef(item_by, item_ref);
    if (sequence != nullptr) Token::Change(sequence, "CONTENT", sequence);
    RemoveByRef(returning_by, returning_ref);
    if (empty != nullptr) Token::Change(empty, "NULL", empty);
  }
  return true;
}

bool SqlParser::ParseFunctionXmlroot(Token*, Token*) {
  if (ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  if (GetNextCharToken(',') == nullptr || GetNextWordToken("VERSION") == nullptr) return SkipRestOfCall(*this);
  if (GetNextWordToken("NO") != nullptr) {
    if (GetNextWordToken("VALUE") == nullptr) return SkipRestOfCall(*this);
  } else {
    ReadExpression(*this);
  }
  // [, STANDALONE YES | NO | NO VALUE]
  if (GetNextCharToken(',') != nullptr && GetNextWordToken("STANDALONE") != nullptr) {
    if (GetNextWordToken("NO") != nullptr) GetNextWordToken("VALUE");
    else GetNextWordToken("YES");
  }
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlrow(Token*, Token*) {
  ReadAliasedList(*this);
  if (GetNextWordToken("OPTION") != nullptr) {
    if (GetNextWordToken("AS") != nullptr) GetNextWordToken("ATTRIBUTES");
    else if (GetNextWordToken("ROW") != nullptr) GetNextToken();
  }
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlsequence(Token*, Token*) {
  if (ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  if (GetNextCharToken(',') != nullptr) ReadExpression(*this);
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlserialize(Token*, Token*) {
  ReadAnyWord(*this, {"CONTENT", "DOCUMENT"});
  if (ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  GetNextWordToken("AS");
  Token* type = GetNextToken();
  if (type != nullptr && !Token::IsChar(type, ')')) ParseDataType(type, TYPE_XML_CAST);
  else PushBack(type);
  // [NO] INDENT
  GetNextWordToken("NO");
  GetNextWordToken("INDENT");
  ReadClose(*this);
  return true;
}

bool SqlParser::ParseFunctionXmlvalidate(Token* name, Token*) {
  GetNextWordToken("DOCUMENT");
  if (ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  if (GetNextWordToken("ACCORDING") != nullptr) {
    GetNextWordToken("TO");
    GetNextWordToken("XMLSCHEMA");
    if (GetNextWordToken("ID") != nullptr) {
      GetNextToken();
    } else if (GetNextWordToken("URI") != nullptr) {
      GetNextToken();
      GetNextToken();
    } else if (GetNextWordToken("NO") != nullptr) {
      GetNextWordToken("NAMESPACE");
      GetNextToken();
    }
    if (GetNextWordToken("NAMESPACE") != nullptr) GetNextToken();
    else if (GetNextWordToken("NO") != nullptr) GetNextWordToken("NAMESPACE");
    if (GetNextWordToken("ELEMENT") != nullptr && GetNextToken() == nullptr) return SkipRestOfCall(*this);
  }
  ReadClose(*this);
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "XMLISVALID", name);
  return true;
}

bool SqlParser::ParseFunctionXsltransform(Token* name, Token*) {
  if (ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  Token* using_word = GetNextWordToken("USING");
  if (using_word == nullptr || ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  if (GetNextWordToken("WITH") != nullptr && ReadExpression(*this) == nullptr) return SkipRestOfCall(*this);
  if (GetNextWordToken("AS") != nullptr) {
    Token* type = GetNextToken();
    if (type != nullptr && !Token::IsWord(type, "CLOB(2G)")) ParseDataType(type, TYPE_XML_CAST);
  }
  ReadClose(*this);
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "XMLTRANSFORM", name);
    if (sqltext::IsSpaceOrTab(using_word->prev)) Token::Remove(using_word->prev, false);
    Token::Change(using_word, ",", nullptr);
  }
  return true;
}
