// Reading the arguments of a function call, shared by the function handlers.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "sqlparser/sqlparser.h"

namespace function_args {

// One argument of a call: its first and last token; none when first is null.
struct Argument {
  Token* first = nullptr;
  Token* last = nullptr;
  bool present() const { return first != nullptr; }
  bool missing() const { return first == nullptr; }
  bool IsOneNumber() const { return first != nullptr && first == last && Token::IsNumber(first); }
  bool IsString() const { return first != nullptr && first == last && first->type == TOKEN_STRING; }
};

// Reads and translates the argument that begins at the next token; an
// argument without a first token (the text ended) is empty. The last token
// is the parser's last one even when no expression was read.
Argument ReadArgument(SqlParser& p);

// As ReadArgument, but when no expression was read the argument is its first
// token alone; the date arithmetic handlers (DATEADD, DATEDIFF, ...) read so.
Argument ReadArgumentOrFirstToken(SqlParser& p);

// Reads and translates the argument that begins at the next token. At the
// end of the text, or at a token that starts no expression (such as ")"),
// there is none; that token is given back to be read again.
Argument ReadArgumentOrGiveBack(SqlParser& p);

// As ReadArgumentOrGiveBack, and the argument takes in the tokens its
// translation inserted before and after it, for handlers that copy or move
// the whole translated text.
Argument ReadArgumentWithInserted(SqlParser& p);

// ", x": the argument after a required comma (read as ReadArgument); empty
// when either is missing.
Argument ReadArgumentAfterComma(SqlParser& p);

// The first of `t` and the tokens translators inserted right before it.
Token* WithInsertedBefore(Token* t);

// The next token the source wrote after t, removed or not; blanks, comments
// and inserted tokens skipped.
Token* NextSourceToken(Token* t);

// Whether `t` is one of the words; empty entries are skipped.
bool IsAnyWord(const Token* t, std::initializer_list<std::string_view> words);

// String units of the DB2 forms: CODEUNITS16, CODEUNITS32, OCTETS.
bool IsUnitWord(const Token* t);

// Where DB2 code may call a type-named function: not after a name, where
// the word is a column's or variable's type.
bool IsGuardedCall(SqlParser& p, Token* name);

// Targets 4 and 12, which take the MySQL forms.
inline bool IsMysqlTarget(const SqlParser& p) { return p.IsMySqlTarget(); }

// What ChangeToKeyword puts after the keyword. The SUBSTRING forms count a
// line end as a blank already there; the CASE forms of the null functions
// add a blank before a line end, and none after the closing END.
enum BlankAfterKeyword {
  BLANK_UNLESS_BLANK,         // unless a space, tab or line end follows
  BLANK_UNLESS_SPACE_OR_TAB,  // unless a space or tab follows
  NO_BLANK_AFTER,
};

// A separator of a call (",", ")") turned into a keyword, with a blank
// before it unless a space or tab is there, and after it as `after` says.
void ChangeToKeyword(Token* t, const std::string& word, const Token* model, BlankAfterKeyword after);

}  // namespace function_args
