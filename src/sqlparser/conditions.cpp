// Boolean conditions: one predicate, then a chain of AND and OR. Conditions
// keep their shape; only their operands and the cursor-status tests change.
#include <cstring>
#include <string>
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

bool IsComparisonChar(const Token* t) {
  return t != nullptr && t->type == TOKEN_CHAR && (t->chr == '=' || t->chr == '<' || t->chr == '>' || t->chr == '!');
}

// =, <> or !=: the comparisons a BIT operand meets a 0 or 1 with.
bool IsEqualityTest(const Token* op, const Token* second) {
  if (op == nullptr || op->type != TOKEN_CHAR) return false;
  if (op->chr == '=') return second == nullptr;
  if (op->chr == '<') return IsCharToken(second, '>');
  return op->chr == '!' && IsCharToken(second, '=');
}

// A variable or parameter (@v, not an @@ name) or NULL, written alone.
bool IsVariableOrNull(const Token* t) {
  if (t == nullptr || t->source == nullptr) return false;
  if (Is(t, "NULL")) return true;
  return t->source_len > 1 && t->source[0] == '@' && t->source[1] != '@';
}

// Whether the next token may open a fetch-status test: its reader gives
// back what it read unless "(" or the status word comes first.
bool MayStartFetchStatusTest(SqlParser& p) {
  Token* next = p.GetNextToken();
  p.PushBack(next);
  return next != nullptr && (IsCharToken(next, '(') || Is(next, "@@FETCH_STATUS") || Is(next, "@@SQLSTATUS"));
}

// A T-SQL LIKE pattern with a character class as a SIMILAR TO pattern that
// matches the same strings, `escape` its escape character (0 for none);
// empty when the pattern holds no class. Outside a class SIMILAR TO's own
// operators stand for themselves; its escape character is "\" by default,
// where T-SQL has none.
std::string SimilarPattern(std::string_view text, char escape) {
  std::string out;
  bool any_class = false;
  char out_escape = escape != 0 ? escape : '\\';
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (escape != 0 && c == escape && i + 1 < text.size()) {
      out += c;
      out += text[++i];
    } else if (c == '[' && text.find(']', i + 2) != std::string_view::npos) {
      // The class is taken as written up to its "]" ("[]]" holds a "]").
      size_t close = text.find(']', i + 2);
      // A "[" inside the class is escaped: SIMILAR TO would open a nested one.
      for (size_t k = i; k <= close; ++k) {
        if ((escape == 0 && text[k] == '\\') || (k > i && text[k] == '[')) out += out_escape;
        out += text[k];
      }
      i = close;
      any_class = true;
    } else {
      // A "[" that opens no class is a character too.
      if (std::strchr("|*+?{}()^[", c) != nullptr || (escape == 0 && c == '\\')) out += out_escape;
      out += c;
    }
  }
  return any_class ? out : std::string();
}

}  // namespace

// A LIKE whose pattern is a literal with a character class becomes SIMILAR
// TO, which has classes; false when it stays LIKE. A pattern in a variable
// stays LIKE.
bool SqlParser::ConvertLikeClass(Token* like, Token* pattern, Token* escape) {
  if (like == nullptr || pattern == nullptr || pattern->type != TOKEN_STRING) return false;
  char escape_char = 0;
  if (escape != nullptr) {
    std::string e = OutputText(escape);
    if (escape->type != TOKEN_STRING || e.size() != 3 || e.front() != '\'' || e.back() != '\'') return false;
    escape_char = e[1];
  }
  std::string text = OutputText(pattern);
  size_t quote = text.find('\'');
  if (quote == std::string::npos || text.size() < quote + 2 || text.back() != '\'') return false;
  std::string similar = SimilarPattern(std::string_view(text).substr(quote + 1, text.size() - quote - 2), escape_char);
  if (similar.empty()) return false;
  Token::ChangeRaw(pattern, text.substr(0, quote + 1) + similar + "'");
  Token::Change(like, "SIMILAR TO", like);
  return true;
}

// T-SQL's LIKE has no escape character without ESCAPE; PostgreSQL's takes
// the backslash. A pattern that may hold one, a literal with one or any
// other operand, gets ESCAPE '' after `end`, its last token. `single`: the
// pattern is the one token `pattern`.
void SqlParser::ConvertLikeEscape(Token* like, Token* pattern, bool single, Token* end) {
  if (pattern == nullptr || end == nullptr) return;
  if (single && ConvertLikeClass(like, pattern, nullptr)) return;
  if (single && pattern->type == TOKEN_STRING) {
    if (OutputText(pattern).find('\\') != std::string::npos) AppendRaw(end, " ESCAPE ''");
    return;
  }
  ConvertRuntimeLike(like, pattern, end, nullptr, nullptr);
}

// A pattern known only when the routine runs (a variable, a column, an
// expression, a query) may hold T-SQL's classes: SIMILAR TO the support
// file's like_pattern(pattern [, escape]), which reads it as a literal's is
// read here, its backslashes characters of their own. The ESCAPE given goes
// into the call.
void SqlParser::ConvertRuntimeLike(Token* like, Token* pattern, Token* end, Token* escape_word, Token* escape_end) {
  Token::Change(like, "SIMILAR TO", like);
  PrependRaw(function_args::WithInsertedBefore(pattern), "like_pattern(");
  if (escape_word == nullptr) {
    AppendRaw(WithInsertedAfter(end), ")");
    return;
  }
  Token::ChangeRaw(escape_word, ",");
  if (Token::IsBlank(escape_word->prev)) Token::Remove(escape_word->prev, false);
  AppendRaw(WithInsertedAfter(escape_end), ")");
}

// Translates the operand that starts at t; a token that starts no operand is
// given back for the predicate reader.
void SqlParser::ParseConditionOperand(Token* t, ConditionKind kind) {
  if (IsSource(SQL_ORACLE) && kind == COND_WHERE && ParseOuterJoinOperator(t)) return;
  if (!ParseExpression(t, EXPR_NORMAL)) PushBack(t);
}

// The sub-query after "(" or its parenthesised condition, up to ")".
void SqlParser::ParseParenthesisedCondition(ConditionKind kind, Token* anchor, int* count, int* row_limit) {
  if (Token* select = GetNextWordToken("SELECT")) {
    ParseSelectStatement(select, ROUTINE_NONE, SELECT_SUBSELECT, nullptr);
  } else {
    int inner = 0;
    ParseBooleanExpression(kind, anchor, &inner, row_limit, nullptr, nullptr);
    *count += inner;
  }
  GetNextCharToken(')');
}

bool SqlParser::ParseBooleanExpression(ConditionKind kind, Token* anchor, int* counter, int* row_limit, Token* list_open,
                                       uint8_t* end_flag) {
  // Called for one item of an AND/OR chain, the chain's reader reads what
  // follows the predicate itself.
  const bool chain_read_by_caller = chain_item_;
  chain_item_ = false;
  Nesting nesting(*this);
  tk_logger::log(tk_log_detail, "SqlParser::ParseBooleanExpression(%d)", kind);
  int count = 0;
  auto finish = [&]() {
    if (counter != nullptr) *counter = count;
    return true;
  };

  // A cursor-status test is a predicate of its own; AND and OR may follow it.
  if (ParseSqlstateNotFoundTest() || (MayStartFetchStatusTest(*this) && ParseFetchStatusTest())) {
    count = 1;
    if (!chain_read_by_caller) ParseLogicalChain(kind, anchor, &count, row_limit);
    return finish();
  }

  Token* first = nullptr;
  bool parenthesised = false;
  uint8_t inner_end = 0;
  if (Token* open = GetNextCharToken('(')) {
    parenthesised = true;
    first = open;
    if (Token* select = GetNextWordToken("SELECT")) {
      bool input = ParseInputSubselect(open, select);
      Token* list_end = nullptr;
      if (!input)
        ParseSelectStatement(select, ROUTINE_NONE, SELECT_SUBSELECT, nullptr, &list_end, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr);
      Token* close = input ? nullptr : GetNextCharToken(')');
      // Only a query that opens the condition moves: before an ELSIF it
      // would run at the end of the branch above.
      if (kind == COND_IF && IsTarget(SQL_ORACLE) && GetPrevToken(open) == anchor && !Is(anchor, "ELSIF") &&
          !Is(anchor, "ELSEIF"))
        MoveIfQueryToVariable(anchor, select, list_end, open, close);
    } else {
      bool row_value = ParseRowValueComparison(open);
      if (!row_value) {
        int inner = 0;
        ParseBooleanExpression(kind, anchor, &inner, row_limit, open, &inner_end);
        count += inner;
      }
      ParseLogicalChain(kind, anchor, &count, row_limit);
      GetNextCharToken(')');
      if (row_value) {
        if (!chain_read_by_caller) ParseLogicalChain(kind, anchor, &count, row_limit);
        return finish();
      }
      // (a + b) * 2 > c: the parenthesised part was an operand.
      ParseOperators(open, EXPR_NORMAL);
    }
  } else {
    first = GetNextToken();
    if (first == nullptr) return false;
    if (Is(first, "EXISTS") || Is(first, "NOT")) PushBack(first);
    else ParseConditionOperand(first, kind);
  }

  Token* r = GetNextToken();
  if (IsCharToken(r, ')') || IsCharToken(r, ';')) {
    if (end_flag != nullptr) *end_flag = 1;
    PushBack(r);
    return true;
  }
  if (IsCharToken(r, ',')) {
    if (list_open == nullptr) {
      PushBack(r);
      return true;
    }
    // A row of operands inside parentheses: (a, b) = (1, 2).
    while (IsCharToken(r, ',')) {
      Token* item = GetNextToken();
      if (item == nullptr) return true;
      ParseConditionOperand(item, kind);
      r = GetNextToken();
      if (IsCharToken(r, ')')) {
        PushBack(r);
        return true;
      }
    }
  }

  Token* negation = nullptr;
  if (Is(r, "NOT")) {
    negation = r;
    Token* n = GetNextToken();
    if (IsCharToken(n, '(')) {
      ParseParenthesisedCondition(kind, anchor, &count, row_limit);
      r = GetNextToken();
    } else if (Is(n, "LIKE") || Is(n, "IN") || Is(n, "BETWEEN") || Is(n, "EXISTS") ||
               Is(n, "MATCHES")) {
      r = n;
    } else if (n != nullptr) {
      ParseConditionOperand(n, kind);
      r = GetNextToken();
    } else {
      r = nullptr;
    }
    if (r == nullptr) return false;
  }
  if (r == nullptr) return finish();

  if (IsCharToken(r, ')')) {
    PushBack(r);
  } else if (kind == COND_IF && Is(r, "THEN")) {
    PushBack(r);
    ++count;
  } else if (!ParsePredicate(r, kind, first, negation, row_limit, parenthesised, inner_end, &count)) {
    return false;
  }

  if (!chain_read_by_caller) ParseLogicalChain(kind, anchor, &count, row_limit);
  return finish();
}

// x [NOT] IN (SELECT c FROM ...) of a number x and a text column c: T-SQL
// converts the text to the number's type, where PostgreSQL has no operator
// between them: SELECT CAST(c AS INT) FROM ... (STRING_SPLIT's value, a
// text column of a table or a table function of the script).
void SqlParser::ConvertTextInSubquery(Token* in, Token* first, Token* select) {
  if (Learning() || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return;
  Token* left = GetPrevToken(in);
  if (Is(left, "NOT") && left != first) left = GetPrevToken(left);
  if (left != first || Token::IsNumber(left)) return;
  const std::string type = NumberTypeOf(left);
  Token* column = nullptr;
  if (type.empty() || number_kinds::SubqueryColumnKind(*this, select, &column) != ScriptTypes::KIND_STRING) return;
  PrependRaw(function_args::WithInsertedBefore(column), "CAST(");
  AppendRaw(WithInsertedAfter(column), " AS " + type + ")");
}

// The predicate that the token r starts after the first operand; false when
// a comparison has no right operand.
bool SqlParser::ParsePredicate(Token* r, ConditionKind kind, Token* first, Token* negation, int* row_limit,
                               bool parenthesised, uint8_t inner_end, int* count) {
  if (Is(r, "IS")) {
    Token* not_word = GetNextWordToken("NOT");
    Token* null_word = GetNextWordToken("NULL");
    if (not_word != nullptr || null_word != nullptr) {
      if (_language == LANGUAGE_JAVA) {
        Token::ChangeRaw(r, not_word != nullptr ? "!=" : "==");
        if (null_word != nullptr) Token::ChangeRaw(null_word, "null");
        if (not_word != nullptr) Token::Remove(not_word, true);
      }
      ++*count;
      return true;
    }
  } else if (Is(r, "BETWEEN")) {
    Token* low = GetNextToken();
    if (low != nullptr) ParseConditionOperand(low, kind);
    Token* and_word = low != nullptr ? GetNextWordToken("AND") : nullptr;
    Token* high = and_word != nullptr ? GetNextToken() : nullptr;
    if (high != nullptr) {
      ParseConditionOperand(high, kind);
      ++*count;
      return true;
    }
    // Incomplete: what was read after BETWEEN is given back.
    if (low != nullptr) PushBack(low);
  } else if (Is(r, "IN")) {
    if (GetNextCharToken('(') != nullptr) {
      Token* item = GetNextToken();
      Token* branch = IsCharToken(item, '(') ? GetSelectStart() : nullptr;
      if (branch != nullptr) PushBack(branch);
      if (Is(item, "SELECT") || Is(item, "WITH") || branch != nullptr) {
        // IN ((query) UNION (query)): the first branch in its parentheses.
        ParseSelectStatement(item, ROUTINE_NONE, SELECT_IN, nullptr);
        ConvertTextInSubquery(r, first, item);
      } else {
        while (item != nullptr) {
          ParseConditionOperand(item, kind);
          item = GetNextCharToken(',') != nullptr ? GetNextToken() : nullptr;
        }
      }
      GetNextCharToken(')');
      ++*count;
      return true;
    }
  } else if (Is(r, "EXISTS")) {
    if (GetNextCharToken('(') != nullptr) {
      Token* select = GetNextToken();
      if (Is(select, "SELECT")) ParseSelectStatement(select, ROUTINE_NONE, SELECT_EXISTS, nullptr);
      else PushBack(select);
      GetNextCharToken(')');
    }
    ++*count;
    return true;
  } else if (Is(r, "LIKE")) {
    // int_col LIKE '1%': T-SQL matches the number's text; PostgreSQL has no
    // LIKE for a number.
    Token* left = GetPrevToken(r);
    if (Is(left, "NOT") && left != first) left = GetPrevToken(left);
    if (left == first && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && !Token::IsNumber(left) &&
        !NumberTypeOf(left).empty()) {
      PrependRaw(left, "CAST(");
      AppendRaw(left, " AS text)");
    }
    Token* open = GetNextCharToken('(');
    Token* pattern = nullptr;
    if (Token* select = open != nullptr ? GetNextWordToken("SELECT") : nullptr) {
      ParseSelectStatement(select, ROUTINE_NONE, SELECT_SUBSELECT, nullptr);
      pattern = open;  // a query
    } else {
      pattern = ParseExpression();
    }
    Token* pattern_end = pattern != nullptr ? GetLastToken() : nullptr;
    bool single = pattern != nullptr && pattern != open && pattern_end == pattern;  // one token, as a literal is
    // A pattern in parentheses ends at its ")"; none when it was not read to it.
    if (open != nullptr) pattern_end = GetNextCharToken(')');
    // The escape character goes with its pattern.
    Token* escape = nullptr;
    Token* escape_end = nullptr;
    bool escape_known = true;
    Token* escape_word = GetNextWordToken("ESCAPE");
    if (escape_word != nullptr) {
      escape = ParseExpression();
      escape_end = escape != nullptr ? GetLastToken() : nullptr;
      escape_known = escape != nullptr && escape_end == escape;
    }
    if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
      const bool literal = single && pattern->type == TOKEN_STRING;
      if (escape_word == nullptr) ConvertLikeEscape(r, pattern, single, pattern_end);
      else if (literal && escape_known) ConvertLikeClass(r, pattern, escape);
      else if (!literal && pattern != nullptr && pattern_end != nullptr && escape != nullptr)
        ConvertRuntimeLike(r, pattern, pattern_end, escape_word, escape_end);
    }
    ++*count;
    return true;
  } else if (Is(r, "MATCHES")) {
    ConvertMatches(GetPrevToken(first), first, negation, r);
    ++*count;
    return true;
  }

  // A comparison: <=, >=, <> and != are two one-character tokens.
  bool op = IsComparisonChar(r);
  Token* second = nullptr;  // second character of <=, >=, <> or !=
  if (op) {
    second = GetNextCharToken('=');
    if (second == nullptr) second = GetNextCharToken('>');
    if (second == nullptr && r->chr == '!') second = GetNextCharToken('<');
    // T-SQL reads "> =" with a blank inside as ">="; PostgreSQL does not.
    if (second != nullptr)
      for (Token* b = r->next; b != nullptr && b != second && Token::IsBlank(b); b = b->next) b->flags |= TOKEN_REMOVED;
    // T-SQL's "not less" and "not greater".
    if (r->chr == '!' && second != nullptr && second->chr != '=' && !IsSqlServerTarget()) {
      Token::ChangeRaw(r, second->chr == '<' ? ">" : "<");
      Token::ChangeRaw(second, "=");
    }
  } else if (IsSource(SQL_TERADATA) && ConvertTeradataComparison(r)) {
    op = true;
  }
  if (op) {
    Token* right = GetNextToken();
    if (right == nullptr) return false;
    ParseConditionOperand(right, kind);
    // A lone BIT variable compared with a lone 0 or 1, on either side.
    Token* left = GetPrevToken(r);
    bool left_alone = left != nullptr && (left == first || (Is(first, "NOT") && GetPrevToken(left) == first));
    if (left_alone && GetLastToken() == right && IsEqualityTest(r, second) && !ConvertBitValue(left, right))
      ConvertBitValue(right, left);
    // A string compared with a number takes the number's type.
    if (left_alone && GetLastToken() == right && IsComparisonChar(r) && !ConvertMixedOperands(left, right))
      CompareBitAsInteger(left, right);
    // The UTC clock compared with a DATETIMEOFFSET is the current instant.
    // The side that may be the clock is looked at first: it seldom is.
    if (IsComparisonChar(r) && !learning_ && IsSource(SQL_SQLSERVER) && IsTarget(SQL_POSTGRESQL)) {
      using function_args::MayBeUtcClock;
      if (left_alone && MayBeUtcClock(right) && function_args::IsOffsetOperand(*this, left))
        function_args::UtcClockAsInstant(*this, right, GetLastToken());
      else if (GetLastToken() == right && MayBeUtcClock(first) && function_args::IsOffsetOperand(*this, right))
        function_args::UtcClockAsInstant(*this, first, left);
    }
    if (scan_.ansi_nulls_off && IsEqualityTest(r, second) && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL))
      CompareAsAnsiNullsOff(first, r, second, right);
    if (IsCharToken(right, '(')) {
      // The second row of (a, b) = (1, 2).
      while (GetNextCharToken(',') != nullptr) {
        Token* item = GetNextToken();
        if (item == nullptr) break;
        ParseConditionOperand(item, kind);
      }
      GetNextCharToken(')');
    }
    if (!(ParseRownumCondition(first, r, right, row_limit) && !IsTarget(SQL_ORACLE))) ++*count;
    return true;
  }
  // A bare operand such as a boolean flag: what follows is the caller's.
  PushBack(r);
  if (IsSource(SQL_DIALECT_16) && IsTarget(SQL_SQLSERVER) && (!parenthesised || inner_end != 0) && first != nullptr)
    AppendRaw(GetLastToken(), " = 1");
  return true;
}

// Reads AND/OR and the predicate after each, in a loop rather than one
// recursion a predicate, so a chain of any length fits the stack. `levels`
// stands for the chain readers the recursion would have open: a predicate
// read opens one for what follows it, a predicate that fails closes one, and
// the chain ends when none is left or no AND/OR follows.
bool SqlParser::ParseLogicalChain(ConditionKind kind, Token* anchor, int* counter, int* row_limit) {
  Nesting nesting(*this);
  bool any = false;
  int levels = 1;
  for (;;) {
    Token* t = GetNextToken();
    if (!Is(t, "AND") && !Is(t, "OR")) {
      PushBack(t);
      return any;
    }
    any = true;
    if (kind == COND_CONNECT_BY) GetNextWordToken("PRIOR");
    int fresh = 0;
    chain_item_ = true;
    bool read = ParseBooleanExpression(kind, anchor, &fresh, row_limit, nullptr, nullptr);
    if (counter != nullptr) *counter += fresh;
    if (read) ++levels;
    else if (--levels == 0) return any;
  }
}

// Under SET ANSI_NULLS OFF, = and <> with a variable, a parameter or NULL
// on one side compare a NULL as a value: `c = @v` finds the NULL rows when
// @v is NULL, `c <> @v` the others. Between two such operands, and with a
// NULL, that is IS [NOT] DISTINCT FROM. Where the other side is a column or
// an expression and the variable holds a value, the comparison stays
// ANSI's: `c <> @v` does not find the rows where c is NULL, which
// NULLIF(c, v) IS NOT NULL gives. `c = @v` becomes IS NOT DISTINCT FROM,
// which differs from it only as FALSE from UNKNOWN, under a NOT.
void SqlParser::CompareAsAnsiNullsOff(Token* first, Token* op, Token* second, Token* right) {
  Token* last = GetLastToken();
  Token* left = GetPrevToken(op);
  if (left == nullptr || right == nullptr || last == nullptr) return;
  // The left operand runs from `first`, or after it when it is NOT.
  Token* left_start = left;
  if (first != left) {
    Token* before = GetPrevToken(left_start);
    while (before != nullptr && before != first) {
      left_start = before;
      before = GetPrevToken(left_start);
    }
    if (before == nullptr) return;
    if (!Is(first, "NOT")) left_start = first;
  }
  const bool left_alone = left_start == left && IsVariableOrNull(left);
  // The right operand is `right` alone when only what its conversion wrote
  // (a CAST's end) stands between it and the last token read.
  bool right_alone = IsVariableOrNull(right);
  for (Token* t = right; right_alone && t != last; t = t->next)
    right_alone = t->next != nullptr && (t->next->flags & TOKEN_INSERTED) && !Token::IsBlank(t->next);
  if (!left_alone && !right_alone) return;
  const bool equal = op->chr == '=';
  // A blank after t: a token of its own, or one the scanner noted on t.
  auto blank_after = [](const Token* t) {
    return t != nullptr && ((t->blank_after && !t->blank_removed) ||
                            (t->next != nullptr && Token::IsBlank(t->next) && !t->next->IsRemoved()));
  };
  auto blank_before = [&blank_after](const Token* t) {
    return t->prev != nullptr && ((Token::IsBlank(t->prev) && !t->prev->IsRemoved()) ||
                                  (t->prev->blank_after && !t->prev->blank_removed));
  };
  Token* op_last = second != nullptr ? second : op;
  // The second character of <> or != goes alone, its blanks staying.
  if (second != nullptr) second->flags |= TOKEN_REMOVED;
  if (equal || (left_alone && right_alone) || Is(left, "NULL") || Is(right, "NULL")) {
    std::string text = equal ? "IS NOT DISTINCT FROM" : "IS DISTINCT FROM";
    if (!blank_before(op)) text.insert(0, " ");
    if (!blank_after(op_last)) text += " ";
    Token::ChangeRaw(op, text);
    return;
  }
  // What the operands' conversion wrote around them (a CAST) goes with them.
  auto outer_first = [](Token* t) {
    while (t->prev != nullptr && (t->prev->flags & TOKEN_INSERTED) && !Token::IsBlank(t->prev)) t = t->prev;
    return t;
  };
  auto outer_last = [](Token* t, const Token* stop) {
    while (t->next != nullptr && t->next != stop && (t->next->flags & TOKEN_INSERTED) && !Token::IsBlank(t->next))
      t = t->next;
    return t;
  };
  if (right_alone) {
    // c <> @v: NULLIF(c, v) IS NOT NULL
    PrependRaw(outer_first(left_start), "NULLIF(");
    Token::RemoveSpaceAfter(outer_last(left, op));
    Token::ChangeRaw(op, blank_after(op_last) ? "," : ", ");
    AppendRaw(outer_last(last, nullptr), ") IS NOT NULL");
    return;
  }
  // @v <> c: the variable goes after the other side.
  Token* variable_first = outer_first(left);
  Token* variable_last = outer_last(left, op);
  Token* at = AppendRaw(outer_last(last, nullptr), ", ");
  for (Token* t = variable_first; t != nullptr; t = t->next) {
    if (!t->IsRemoved()) at = AppendCopy(at, t);
    if (t == variable_last) break;
  }
  AppendRaw(at, ") IS NOT NULL");
  PrependRaw(outer_first(right), "NULLIF(");
  Token::RemoveRange(variable_first, op_last);
}
