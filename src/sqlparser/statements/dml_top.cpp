// TOP (n) of UPDATE and DELETE, and its rewrite on the row address.
#include "sqlparser/statements/dml_top.h"

#include "TK/tk_log.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace sqldml {

// The fields are filled only after the whole clause has been read, so each early return gives a
// DmlTop whose `top` is unset, which LimitRowsByAddress takes as no TOP. On failure the TOP token
// is put back.
DmlTop ReadDmlTop(SqlParser& p) {
  DmlTop top;
  Token* t = p.GetNextWordToken("TOP");
  if (t == nullptr) return top;
  Token* open = p.GetNextCharToken('(');
  Token* first = p.GetNextToken();
  // Without a bracket, a punctuation token cannot begin a count, so the word TOP is not read as
  // the clause here.
  if (first == nullptr || (open == nullptr && first->type == TOKEN_CHAR)) {
    p.PushBack(t);
    return top;
  }
  // TOP (SELECT ...): the brackets are the sub-query's own, and the count is
  // the bracketed sub-query, as LIMIT needs it.
  if (open != nullptr && Is(first, "SELECT")) {
    // SELECT is put back and the expression is parsed from the bracket. Clearing `open` keeps the
    // code below from asking for a second ")".
    p.PushBack(first);
    first = open;
    open = nullptr;
  }
  if (!p.ParseExpression(first, EXPR_NORMAL)) {
    p.PushBack(t);
    return top;
  }
  Token* last = p.GetLastToken();
  Token* close = open != nullptr ? p.GetNextCharToken(')') : nullptr;
  if (open != nullptr && close == nullptr) {
    p.PushBack(t);
    return top;
  }
  Token* percent = p.GetNextWordToken("PERCENT");
  top.top = t;
  top.first = first;
  top.last = last;
  top.percent = percent != nullptr;
  // `end` is the last token to delete, while `first` to `last` is the count alone. For TOP (10)
  // PERCENT these are PERCENT and 10; for TOP (10) `end` is the ")", and for TOP 10 it is the 10.
  top.end = percent != nullptr ? percent : close != nullptr ? close : last;
  tk_logger::log(tk_log_detail, "TOP %.*s", Len(first), Txt(first));
  return top;
}

// Leaves the outer bracket open: the caller adds FROM, any WHERE and the ")". A count of several
// tokens is bracketed so the multiplication applies to all of it. Dividing by 100.0 keeps the
// fraction for CEIL: 10 percent of 25 rows is 2.5, hence 3, where integer division would give 2.
void AppendPercentCountHead(SqlParser& p, Token* anchor, Token* model, Token* first, Token* last) {
  p.Append(anchor, "(SELECT CEIL(COUNT(*) * ", model);
  if (first != last) p.AppendRaw(anchor, "(");
  p.AppendCopies(anchor, first, last, true);
  if (first != last) p.AppendRaw(anchor, ")");
  p.AppendRaw(anchor, " / 100.0)");
}

// UPDATE TOP (10) t SET a = 1 WHERE b = 2 ends in WHERE ctid IN (SELECT ctid FROM t WHERE b = 2
// LIMIT 10 FOR UPDATE). The tests that return false all come before the first edit, so a refused
// statement is unchanged.
bool LimitRowsByAddress(SqlParser& p, const DmlTop& top, Token* model, Token* table, Token* alias, Token* where,
                        Token* where_last, Token* after) {
  if ((top.top == nullptr && !top.rowcount) || table == nullptr) return false;
  if (where != nullptr && where_last == nullptr) return false;  // WHERE CURRENT OF
  Token* condition = nullptr;
  if (where != nullptr) {
    // Finds the first live token after WHERE, passing over removed tokens, comments and blanks, as
    // the sub-query's head is placed directly before it.
    for (Token* t = where->next; t != nullptr && condition == nullptr; t = t->next)
      if (!t->IsRemoved() && t->type != TOKEN_COMMENT && !Token::IsBlank(t)) condition = t;
    if (condition == nullptr) return false;
  }
  tk_logger::log(tk_log_detail, "TOP or ROWCOUNT becomes a LIMIT on ctid");
  // The condition as written so far, for the rows TOP n PERCENT counts.
  Token* condition_end = condition != nullptr ? sqltext::WithInsertedAfter(where_last) : nullptr;
  // The sub-query's head: before the condition, or after `after` with its
  // own WHERE.
  Token* anchor = condition;
  auto head = [&](std::string_view text, bool keyword) {
    if (condition != nullptr) {
      if (keyword) p.Prepend(anchor, text, model);
      else p.PrependRaw(anchor, text);
    } else {
      if (keyword) p.Append(after, text, model);
      else p.AppendRaw(after, text);
    }
  };
  auto copy = [&](Token* t) {
    if (condition != nullptr) p.PrependCopy(anchor, t);
    else p.AppendCopy(after, t);
  };
  if (condition == nullptr) head(" WHERE ", true);
  head("ctid", false);
  head(" IN (SELECT ", true);
  head("ctid", false);
  head(" FROM ", true);
  copy(table);
  // The alias is repeated inside the sub-query because the condition moved there may use it.
  if (alias != nullptr) {
    head(" ", false);
    copy(alias);
  }
  if (condition != nullptr) head(" WHERE ", true);
  // With no condition, head and tail hang on the same token, so the order of these calls is the
  // order of the text.
  Token* tail = condition != nullptr ? where_last : after;
  p.Append(tail, " LIMIT ", model);
  // When both limits apply the smaller one wins, as in LIMIT LEAST(10, ...).
  if (top.top != nullptr && top.rowcount) p.Append(tail, "LEAST(", model);
  if (top.top != nullptr && top.percent) {
    // The rows counted: those of the table that meet the condition.
    AppendPercentCountHead(p, tail, model, top.first, top.last);
    p.Append(tail, " FROM ", model);
    p.AppendCopy(tail, table);
    if (alias != nullptr) {
      p.AppendRaw(tail, " ");
      p.AppendCopy(tail, alias);
    }
    if (condition != nullptr) {
      p.Append(tail, " WHERE ", model);
      // `condition_end` was fixed before LIMIT was appended, which keeps the new tail out of the
      // copied condition.
      p.AppendCopies(tail, condition, condition_end, false);
    }
    p.AppendRaw(tail, ")");
  } else if (top.top != nullptr) {
    p.AppendCopies(tail, top.first, top.last, true);
  }
  if (top.top != nullptr && top.rowcount) p.AppendRaw(tail, ", ");
  if (top.rowcount) p.AppendRaw(tail, kRowCountLimit);
  if (top.top != nullptr && top.rowcount) p.AppendRaw(tail, ")");
  p.Append(tail, top.skip ? " FOR UPDATE SKIP LOCKED" : " FOR UPDATE", model);
  p.AppendRaw(tail, ")");
  // Done last, because the count is copied from these tokens above.
  if (top.top != nullptr) Token::RemoveRange(top.top, top.end);
  return true;
}

// A null `first` or a range with nothing but blanks, comments and removed tokens gives an empty
// string.
std::string LiveText(Token* first, Token* last) {
  std::string text;
  for (Token* t = first; t != nullptr; t = t->next) {
    if (!t->IsRemoved() && t->type != TOKEN_COMMENT) text += OutputText(t);
    if (t == last) break;
  }
  size_t from = text.find_first_not_of(" \t\r\n");
  if (from == std::string::npos) return std::string();
  return text.substr(from, text.find_last_not_of(" \t\r\n") - from + 1);
}

// With row t, inner t2, rows "x t2" and TOP 5 this gives t.ctid IN (SELECT t2.ctid FROM x t2 LIMIT
// 5). TOP or ROWCOUNT must be set, or LIMIT would have no count.
std::string JoinedRowsCondition(const DmlTop& top, const Token* model, std::string_view row, std::string_view inner,
                                std::string_view rows) {
  const bool lower = model != nullptr && model->source != nullptr && model->source_len > 0 && model->source[0] >= 'a' &&
                     model->source[0] <= 'z';
  // Only keywords pass through here; the names and the count keep their case.
  auto kw = [lower](std::string word) {
    if (lower)
      for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return word;
  };
  std::string count;
  if (top.top != nullptr) {
    count = LiveText(top.first, top.last);
    if (top.first != top.last) count = "(" + count + ")";
    if (top.percent)
      count = kw("(SELECT CEIL(COUNT(*) * ") + count + " / 100.0) " + kw("FROM ") + std::string(rows) + ")";
  }
  if (top.rowcount) count = count.empty() ? std::string(kRowCountLimit) : kw("LEAST(") + count + ", " + std::string(kRowCountLimit) + ")";
  return std::string(row) + ".ctid " + kw("IN (SELECT ") + std::string(inner) + ".ctid " + kw("FROM ") + std::string(rows) +
         kw(" LIMIT ") + count + ")";
}

}  // namespace sqldml
