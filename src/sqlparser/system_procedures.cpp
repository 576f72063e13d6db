// System procedure calls: sp_addtype, sp_bindrule, sp_addextendedproperty and
// RAISE_APPLICATION_ERROR.
#include <cstring>
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// `name`, or "SYS." and `name`.
bool IsNamed(const Token* t, std::string_view name) {
  if (Is(t, name)) return true;
  // The prefix is 4 characters, so SYS.SP_ADDTYPE must be 10 + 4 = 14 long. The length test is
  // what makes the match exact, as IsWordAt looks at one position and would also accept a longer
  // name.
  return t != nullptr && t->source_len == name.size() + 4 && Token::IsWordAt(t, "SYS.", 0) &&
         Token::IsWordAt(t, name, 4);
}

bool StartsWithAt(const Token* t) {
  return t != nullptr && t->source != nullptr && t->source_len > 0 && t->source[0] == '@';
}

// A name part without its brackets or double quotes.
std::string Unquoted(std::string_view part) {
  // A lone double quote is both the front and the back of its part; the size test keeps it as it
  // is instead of cutting it to nothing.
  if (part.size() >= 2 && ((part.front() == '[' && part.back() == ']') || (part.front() == '"' && part.back() == '"')))
    return std::string(part.substr(1, part.size() - 2));
  return std::string(part);
}

// A table name of the procedure's argument as the target writes it: the
// brackets and a dbo schema go.
std::string TargetTableName(std::string_view text) {
  // Walks the dotted parts, so [dbo].[Orders] gives Orders, and [sales].[Orders] gives
  // sales.Orders.
  std::string out;
  size_t start = 0;
  bool first = true;
  for (;;) {
    size_t dot = text.find('.', start);
    size_t count = dot == std::string_view::npos ? std::string_view::npos : dot - start;
    std::string part = Unquoted(text.substr(start, count));
    bool last = dot == std::string_view::npos;
    // The schema goes only as the first of several parts: a table that is itself called dbo stays,
    // and so does a dbo in the middle of a longer name.
    if (!(first && !last && (part == "dbo" || part == "DBO" || part == "Dbo"))) {
      // Tests the output rather than `first`, so that a dropped dbo leaves no leading dot behind.
      if (!out.empty()) out += '.';
      out += part;
    }
    first = false;
    if (last) break;
    start = dot + 1;
  }
  return out;
}

// Removes `t` and the blanks that follow it.
void RemoveWithBlanks(Token* t) {
  if (t == nullptr) return;
  // The tokens are flagged, not unlinked, so the chain can still be followed through them.
  t->flags |= TOKEN_REMOVED;
  for (Token* b = t->next; b != nullptr && Token::IsBlank(b); b = b->next) b->flags |= TOKEN_REMOVED;
}

}  // namespace

// A quote that opens or closes a quoted argument, read as a character of
// its own so that the argument's text is read as tokens; a string literal
// scanned ahead from that quote is split back.
Token* SqlParser::GetNextQuote() {
  Token* t = GetNextToken();
  if (t == nullptr) return nullptr;
  if (t->type == TOKEN_CHAR && (Token::IsChar(t, '\'') || Token::IsChar(t, '"'))) return t;
  if (t->type == TOKEN_STRING && t->source != nullptr && t->source_len >= 1 && t->source[0] == '\'' &&
      SplitFirstChar(t))
    return t;
  // Giving the token back makes the quotes optional: for an unquoted argument the caller gets null
  // here and reads the same token with its next call.
  PushBack(t);
  return nullptr;
}

bool SqlParser::ParseSystemProcedure(Token* exec, Token* name) {
  // Remembers who read the name. A name handed in by the caller must not be pushed back below,
  // since this method did not take it from the input.
  bool read = name == nullptr;
  if (read) name = GetNextToken();
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseSystemProcedure(%.*s)", static_cast<int>(Token::GetLength(name)),
                 name->source != nullptr ? name->source : "");
  bool result = false;
  bool known = true;
  if (Is(name, "RAISE_APPLICATION_ERROR")) result = ParseRaiseApplicationError(name);
  else if (IsNamed(name, "SP_ADDTYPE")) result = ParseAddType(exec, name);
  else if (IsNamed(name, "SP_BINDRULE")) result = ParseBindRule(exec, name);
  else if (IsNamed(name, "SP_ADDEXTENDEDPROPERTY")) result = ParseAddExtendedProperty(exec, name);
  else known = false;
  // A recognised name ends here with its handler's answer, even when that is false; the name is
  // given back only on the path for other procedures.
  if (known) return result;
  // Any other system procedure (IsOtherSystemProcedure) keeps its form: the
  // caller's call reader reads its arguments, so the name is given back.
  if (_stats != nullptr && IsOtherSystemProcedure(name)) RecordSystemProcedure(name, "System procedure");
  if (read) PushBack(name);
  return false;
}

bool SqlParser::IsOtherSystemProcedure(Token* name) {
  if (!IsSource(SQL_SQLSERVER) || name == nullptr) return false;
  // Prefix tests, unlike the exact match of IsNamed: SP_HELP and SYS.SP_HELP both pass.
  return Token::IsWordAt(name, "SP_", 0) || Token::IsWordAt(name, "SYS.SP_", 0);
}

// Reads number and message as expressions first, then rewrites the tokens in place. With a plain
// literal message, (-20001, 'No stock') becomes RAISERROR('-20001 No stock', 16, 1) for SQL
// Server; for PostgreSQL the message comes first and the number follows it as the ERRCODE.
bool SqlParser::ParseRaiseApplicationError(Token* name) {
  if (name == nullptr) return false;
  Token* open = GetNextCharToken('(');
  if (open == nullptr) return false;
  Token* number = GetNextToken();
  if (number == nullptr || Token::IsChar(number, ',')) return false;
  ParseExpression(number, EXPR_NORMAL);
  Token* number_last = GetLastToken();
  Token* comma = GetNextCharToken(',');
  // A message is read only after a comma, so past the next test `comma` is known to be non-null
  // and can be used as the start of a range.
  Token* message = comma != nullptr ? GetNextToken() : nullptr;
  if (message == nullptr) return false;
  ParseExpression(message, EXPR_NORMAL);
  Token* message_last = GetLastToken();
  Token* close = GetNextCharToken(')');

  std::string code;
  // The number may span several tokens, such as a sign and its digits; they are joined without the
  // blanks between them.
  for (Token* t = number; t != nullptr; t = t->next) {
    if (!Token::IsBlank(t)) code += OutputText(t);
    if (t == number_last) break;
  }
  // The message must be one string token. For a concatenation or a variable there is no closed
  // literal to merge the number into, so the two arguments stay separate.
  bool literal = message->type == TOKEN_STRING && message == message_last;
  std::string text = literal ? OutputText(message) : std::string();
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "RAISERROR", name);
    // Severity and state, which RAISERROR takes after its message; they go in front of the closing
    // parenthesis.
    if (close != nullptr) PrependRaw(close, ", 16, 1");
    if (literal && text.size() >= 2) {
      // The number's token takes over the whole merged literal: substr(1) drops the message's
      // opening quote, because a new one now stands before the code. The comma and the old message
      // are then removed.
      Token::ChangeRaw(number, "'" + code + " " + text.substr(1));
      // A number of one token has no rest to remove; a range starting at number->next would then
      // begin beyond its own end.
      if (number_last != number) Token::RemoveRange(number->next, number_last);
      Token::RemoveRange(comma, message);
    }
  } else if (IsTarget(SQL_POSTGRESQL)) {
    Token::Change(name, "RAISE", name);
    if (literal && text.size() >= 2) {
      Token::ChangeRaw(number, text.substr(0, text.size() - 1) + "' USING ERRCODE = '" + code + "'");
      if (number_last != number) Token::RemoveRange(number->next, number_last);
      Token::RemoveRange(comma, message);
      open->flags |= TOKEN_REMOVED;
      if (close != nullptr) close->flags |= TOKEN_REMOVED;
      // With the parenthesis gone, nothing would separate RAISE from the literal if the call was
      // written without a blank before it.
      if (Token::IsBlank(name->next) == false) PrependRaw(number, " ");
    }
  }
  // The comma operator keeps both recordings under the one test of the pointer.
  if (_stats != nullptr) RecordSystemProcedure(name, "Raise user-defined error message"), RecordFunctionCall(name);
  return true;
}

// For PostgreSQL, EXEC sp_addtype ssn, 'varchar(11)', 'NOT NULL' becomes CREATE DOMAIN ssn AS
// varchar(11) NOT NULL. The quoted arguments are read as tokens, so the base type goes through
// ParseDataType and the nullability words can stay where they are. For other targets the call
// keeps its form.
bool SqlParser::ParseAddType(Token* exec, Token* name) {
  if (name == nullptr) return false;
  Token* type_name = GetNextToken();
  if (type_name == nullptr) return false;
  Token* comma = GetNextCharToken(',');
  Token* open = GetNextQuote();
  Token* base = GetNextToken();
  if (base != nullptr) ParseDataType(base, TYPE_ADDTYPE_BASE);
  Token* base_last = GetLastToken();
  Token* close = open != nullptr ? GetNextQuote() : nullptr;
  bool domain = IsTarget(SQL_POSTGRESQL);

  Token* not_token = nullptr;
  Token* null = nullptr;
  // One round per further argument. Only its comma and quotes are removed, which leaves the words
  // inside as part of the domain's definition.
  for (;;) {
    Token* separator = GetNextCharToken(',');
    if (separator == nullptr) break;
    Token* quote = GetNextQuote();
    if (Token* word = GetNextToken(); Is(word, "NOT")) {
      not_token = word;
      null = GetNextWordToken("NULL");
    }
    Token* end_quote = quote != nullptr ? GetNextQuote() : nullptr;
    if (domain) {
      for (Token* t : {separator, quote, end_quote})
        if (t != nullptr) t->flags |= TOKEN_REMOVED;
    }
  }
  // The script's type, as CREATE TYPE ... FROM makes it.
  if (domain && IsSqlServerSource() && base != nullptr && type_name->source != nullptr &&
      (type_name->type == TOKEN_WORD || type_name->type == TOKEN_IDENT))
    NoteAliasType(type_name, std::string_view(type_name->source, type_name->source_len), base, base_last, not_token,
                  null);
  if (domain) {
    if (exec != nullptr) {
      Token::Change(exec, "CREATE", exec);
      Token::Change(name, "DOMAIN", exec);
    } else {
      Token::Change(name, "CREATE DOMAIN", name);
    }
    if (comma != nullptr) {
      Token::Change(comma, " AS ", FirstNotNull(exec, name));
      RemoveWithBlanks(open);
      // Covers the blanks between the comma and the quote, which the call above does not reach; "
      // AS " brings its own.
      for (Token* b = comma->next; b != nullptr && Token::IsBlank(b); b = b->next) b->flags |= TOKEN_REMOVED;
    }
    if (close != nullptr) close->flags |= TOKEN_REMOVED;
  }
  SqlServerAddStmtDelimiter(true);
  if (_stats != nullptr) RecordSystemProcedure(name, nullptr);
  return true;
}

// For PostgreSQL a bound rule becomes a table check: binding r, created as @v > 0, to
// 'dbo.Orders.qty' gives ALTER TABLE Orders ADD CHECK with the condition (qty > 0). The condition
// is copied from the rule's definition found in _created_rules, and the rule's name is left as a
// comment.
bool SqlParser::ParseBindRule(Token* exec, Token* name) {
  if (name == nullptr) return false;
  Token* rule = GetNextToken();
  if (rule == nullptr) return false;
  Token* comma = GetNextCharToken(',');
  Token* open = GetNextQuote();
  Token* object = GetNextToken();
  if (object == nullptr) return false;
  Token* close = open != nullptr ? GetNextQuote() : nullptr;
  // The optional 'futureonly' has no meaning for a check.
  Token* option_comma = GetNextCharToken(',');
  Token* option = option_comma != nullptr ? GetNextToken() : nullptr;

  if (IsTarget(SQL_POSTGRESQL)) {
    if (option != nullptr) Token::RemoveRange(option_comma, option);
    TextBuffer leading;
    TextBuffer column;
    SplitIdentParts(object, leading, column, GetIdentPartsCount(object));
    std::string column_name = Unquoted(column.view());
    if (exec != nullptr) {
      Token::Change(exec, "ALTER", exec);
      Token::Change(name, "TABLE", exec);
    } else {
      Token::Change(name, "ALTER TABLE", name);
    }
    PrependRaw(rule, TargetTableName(leading.view()));
    Prepend(rule, " ADD CHECK ", FirstNotNull(exec, name));

    // The rule's condition, with the column in place of its variable.
    Token* at = FirstNotNull(close, object);
    if (TokenTuple* entry = FindTuple(_created_rules, rule, nullptr)) {
      Token* first = Token::SkipBlanks(entry->Second());
      at = AppendRaw(at, " (");
      for (Token* t = first; t != nullptr; t = t->next) {
        if (!t->IsRemoved()) {
          Token* copy = AppendCopy(at, t);
          if (copy != nullptr) {
            // Moving the anchor to each new copy keeps the condition's tokens in their order.
            at = copy;
            std::string source = t->source != nullptr ? std::string(t->source, t->source_len) : std::string();
            if (StartsWithAt(t)) Token::ChangeRaw(copy, column_name);
            // The commented-out rule had its comment marks broken.
            else if (source.find("*/") != std::string::npos || source.find("/*") != std::string::npos)
              Token::ChangeRaw(copy, source);
          }
        }
        // Tested outside the IsRemoved check, so the walk also ends when the condition's last
        // token is itself a removed one.
        if (t == entry->Third()) break;
      }
      AppendRaw(at, ")");
    }
    CommentOutTight(rule, rule);
    for (Token* t = rule->next; t != nullptr; t = t->next) {
      if (t->IsRemoved()) continue;
      if (t == comma || t == open || t == object || t == close || Token::IsBlank(t)) t->flags |= TOKEN_REMOVED;
      if (t == FirstNotNull(close, object)) break;
    }
  }
  SqlServerAddStmtDelimiter(true);
  if (_stats != nullptr) RecordSystemProcedure(name, nullptr);
  return true;
}

// Collects the arguments into slots, by position or by parameter name, and then for MySQL turns a
// table description into ALTER TABLE Orders COMMENT 'text'. Other targets keep the call.
bool SqlParser::ParseAddExtendedProperty(Token* exec, Token* name) {
  if (name == nullptr) return false;
  bool mysql = IsMySqlTarget();
  // Argument slots: name, value, level-0 type and name, level-1 type and
  // name, level-2 type, level-2 name; each from its first to its last token.
  Token* first[8] = {};
  Token* last[8] = {};
  static const char* const kNames[8] = {"@name",       "@value",      "@level0type", "@level0name",
                                        "@level1type", "@level1name", "@level2type", "@level2name"};
  int position = 0;
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    int slot = -1;
    // A variable passed by position also starts with @; without an equals sign after it, it is
    // read as an expression like other positional values.
    Token* equals = StartsWithAt(t) ? GetNextCharToken('=') : nullptr;
    if (equals != nullptr) {
      for (int i = 0; i < 8; ++i)
        if (Is(t, kNames[i])) slot = i;
      Token* value = GetNextToken();
      if (mysql) Token::RemoveRange(t, equals);
      if (slot >= 0) {
        // The slot starts at the parameter name but ends at the value, so removing the range takes
        // the whole argument while OutputText of its last token gives the value alone.
        first[slot] = t;
        last[slot] = value;
      }
    } else {
      ParseExpression(t, EXPR_NORMAL);
      // Arguments beyond the eighth are still read, but have no slot.
      if (position < 8) {
        first[position] = t;
        last[position] = GetLastToken();
      }
    }
    ++position;
    Token* comma = GetNextCharToken(',');
    if (comma == nullptr) break;
    if (mysql) Token::Remove(comma, false);
  }

  // A level-2 name means that the property describes something inside the table, such as a column,
  // which a table comment cannot express.
  if (mysql && first[0] != nullptr && first[1] != nullptr && first[7] == nullptr) {
    std::string property = OutputText(last[0]);
    if (property == "N'MS_Description'" || property == "'MS_Description'") {
      Token* head = FirstNotNull(exec, name);
      Token::Change(head, "ALTER TABLE", head);
      Prepend(first[1], "COMMENT ", head);
      // With EXEC present, that token already carries ALTER TABLE; without it, `name` is the head
      // and has to stay.
      if (exec != nullptr) Token::Remove(name, true);
      if (last[5] != nullptr) {
        std::string table = OutputText(last[5]);
        // N'Orders' loses its prefix here and its quotes below, leaving the bare name Orders.
        if (!table.empty() && (table[0] == 'N' || table[0] == 'n')) table.erase(0, 1);
        if (table.size() > 2 && table.front() == '\'' && table.back() == '\'')
          table = table.substr(1, table.size() - 2);
        AppendRaw(name, " " + table + " ");
      }
      // Slot 1 is left out because its value is the comment's text; the others have been used or
      // have no place in the new statement.
      for (int i : {0, 2, 3, 4, 5}) {
        if (first[i] != nullptr) Token::RemoveRange(first[i], last[i]);
      }
    }
  }
  SqlServerAddStmtDelimiter(true);
  if (_stats != nullptr) RecordSystemProcedure(name, "Add an extended property");
  return true;
}
