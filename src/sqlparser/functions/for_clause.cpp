// FOR XML and FOR JSON after a query. For PostgreSQL, FOR XML PATH('')
// string building becomes string_agg, and FOR JSON PATH (AUTO on one table)
// becomes json_agg(json_build_object(...)); the other forms are listed and
// left as written.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/xpath_text.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/dml_top.h"
#include "sqlparser/token_text.h"

using sqltext::Is;
using sqltext::IsCharToken;
using sqltext::Len;
using sqltext::Txt;

namespace {

// The support file's function that writes text as XML text.
constexpr const char* kXmlEscaped = "pellador_xml_escaped(";

bool Written(const Token* t) { return !t->IsRemoved() && !Token::IsBlank(t) && t->type != TOKEN_COMMENT; }

Token* NextWritten(Token* t) {
  for (t = t != nullptr ? Token::NextPastBlank(t) : nullptr; t != nullptr; t = Token::NextPastBlank(t))
    if (Written(t)) return t;
  return nullptr;
}

Token* PrevWritten(Token* t) {
  for (t = t != nullptr ? Token::PrevPastBlank(t) : nullptr; t != nullptr; t = Token::PrevPastBlank(t))
    if (Written(t)) return t;
  return nullptr;
}

// The text of a string literal: without N, its quotes and doubled quotes.
std::string LiteralText(const Token* t) {
  if (t == nullptr || t->source == nullptr) return std::string();
  return xpath_text::LiteralText(std::string_view(t->source, t->source_len));
}

// A name as the script wrote it, without brackets or quotes.
std::string NameText(const Token* t) {
  if (t == nullptr) return std::string();
  if (t->type == TOKEN_STRING) return LiteralText(t);
  std::string out;
  for (char c : sqltext::SourceText(t))
    if (c != '[' && c != ']' && c != '"') out.push_back(c);
  return out;
}

size_t CharacterCount(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// An "AS" the select list reader wrote, as for alias = expr.
bool IsInsertedAs(const Token* t) {
  if (!(t->flags & TOKEN_INSERTED)) return false;
  std::string word = sqltext::OutputText(t);
  while (!word.empty() && word.front() == ' ') word.erase(0, 1);
  while (!word.empty() && word.back() == ' ') word.pop_back();
  return word == "AS" || word == "as";
}

// How a written token changes the depth of parentheses; text the translator
// inserted counts the parentheses outside its quotes.
int ParenDelta(const Token* t) {
  if (t->IsRemoved()) return 0;
  if (IsCharToken(t, '(')) return 1;
  if (IsCharToken(t, ')')) return -1;
  if (!(t->flags & TOKEN_INSERTED) || t->type == TOKEN_STRING) return 0;
  int delta = 0;
  bool quoted = false;
  for (char ch : sqltext::OutputText(t)) {
    if (ch == '\'') quoted = !quoted;
    else if (!quoted && ch == '(') ++delta;
    else if (!quoted && ch == ')') --delta;
  }
  return delta;
}

// One item of the select list: its tokens, and its alias when AS names one.
struct Item {
  Token* first = nullptr;
  Token* last = nullptr;
  Token* as = nullptr;
  Token* alias = nullptr;
};

// The items from the first tokens the select list reader noted; false when
// their shape is not the one expected.
bool ReadItems(TokenRefList* firsts, Token* list_end, std::vector<Item>& items) {
  if (firsts == nullptr || firsts->head == nullptr || list_end == nullptr) return false;
  Token* end = Written(list_end) ? list_end : PrevWritten(list_end);
  for (TokenRef* r = firsts->head; r != nullptr; r = r->next) {
    Item item;
    item.first = r->token;
    if (r->next != nullptr) {
      Token* comma = PrevWritten(r->next->token);
      if (!IsCharToken(comma, ',')) return false;
      item.last = PrevWritten(comma);
    } else {
      item.last = end;
    }
    if (item.first == nullptr || item.last == nullptr) return false;
    int depth = 0;
    for (Token* t = item.first; t != nullptr; t = Token::NextPastBlank(t)) {
      int delta = ParenDelta(t);
      depth += delta;
      if (delta == 0 && depth == 0 && !t->IsRemoved() && (Is(t, "AS") || IsInsertedAs(t)) && t != item.last) {
        item.as = t;
        item.alias = NextWritten(t);
      }
      if (t == item.last) break;
    }
    // expr [text()]: the name without AS.
    if (item.as == nullptr && item.last != item.first && item.last->source != nullptr &&
        (item.last->source[0] == '[' || item.last->source[0] == '"')) {
      // An "AS" the select list reader put in front of it goes with it.
      Token* before = PrevWritten(item.last);
      std::string word = before != nullptr ? sqltext::OutputText(before) : std::string();
      while (!word.empty() && word.front() == ' ') word.erase(0, 1);
      while (!word.empty() && word.back() == ' ') word.pop_back();
      item.as = word == "AS" || word == "as" ? before : item.last;
      item.alias = item.last;
    }
    items.push_back(item);
  }
  return true;
}

// An item whose value is a JSON_QUERY call alone, before its name.
bool IsJsonQueryItem(const Item& item) {
  if (!Is(item.first, "JSON_QUERY") || item.first->type != TOKEN_FUNCTION) return false;
  Token* last = item.as != nullptr ? PrevWritten(item.as) : item.last;
  int depth = 0;
  for (Token* t = NextWritten(item.first); t != nullptr; t = t->next) {
    if (IsCharToken(t, '(')) ++depth;
    else if (IsCharToken(t, ')') && --depth == 0) return t == last;
    if (t == last || depth <= 0) return false;
  }
  return false;
}

// Whether a word stands at the query's own level between `from` and `end`.
bool HasWord(Token* from, Token* end, std::initializer_list<std::string_view> words) {
  int depth = 0;
  for (Token* t = from; t != nullptr && t != end; t = Token::NextPastBlank(t)) {
    if (t->IsRemoved()) continue;
    if (IsCharToken(t, '(')) ++depth;
    else if (IsCharToken(t, ')')) --depth;
    else if (depth == 0 && function_args::IsAnyWord(t, words)) return true;
  }
  return false;
}

bool HasComma(Token* from, Token* end) {
  int depth = 0;
  for (Token* t = from; t != nullptr && t != end; t = Token::NextPastBlank(t)) {
    if (t->IsRemoved()) continue;
    if (IsCharToken(t, '(')) ++depth;
    else if (IsCharToken(t, ')')) --depth;
    else if (depth == 0 && IsCharToken(t, ',')) return true;
  }
  return false;
}

// Removes the blanks and line ends between `t` and the text before it.
void RemoveBlanksBeforeWord(Token* t) {
  for (Token* b = t->prev; b != nullptr && (Token::IsBlank(b) || b->IsRemoved()) && b->type != TOKEN_COMMENT; b = b->prev)
    b->flags |= TOKEN_REMOVED;
}

// Removes AS alias with the blanks before AS.
void RemoveAlias(const Item& item) {
  Token* from = item.as;
  while (from->prev != nullptr && Token::IsBlank(from->prev) && !from->prev->IsRemoved()) from = from->prev;
  Token::RemoveRange(from, item.alias);
}

}  // namespace

void SqlParser::ReadForXmlClause(Token* for_word, Token* kind) {
  ForClause c;
  c.for_word = for_word;
  c.kind = kind;
  auto read_name = [&](Token** name) {
    if (GetNextCharToken('(') == nullptr) return;
    Token* s = GetNextStringToken();
    if (name != nullptr) *name = s;
    GetNextCharToken(')');
  };
  c.mode = GetNextToken();  // RAW, AUTO, EXPLICIT or PATH
  if (c.mode == nullptr) return;
  read_name(&c.name);
  while (Token* comma = GetNextCharToken(',')) {
    Token* option = GetNextToken();
    if (Is(option, "BINARY")) {
      GetNextWordToken("BASE64");
      c.other_options = true;
    } else if (Is(option, "ELEMENTS")) {
      if (GetNextWordToken("XSINIL") == nullptr) GetNextWordToken("ABSENT");
      c.other_options = true;
    } else if (Is(option, "ROOT")) {
      c.root = option;
      read_name(&c.root_name);
    } else if (Is(option, "XMLSCHEMA")) {
      read_name(nullptr);
      c.other_options = true;
    } else if (Is(option, "TYPE")) {
      c.type = true;
    } else if (Is(option, "XMLDATA")) {
      c.other_options = true;
    } else if (Is(option, "INCLUDE_NULL_VALUES")) {
      c.include_null_values = true;
    } else if (Is(option, "WITHOUT_ARRAY_WRAPPER")) {
      c.without_array_wrapper = true;
    } else {
      PushBack(comma);  // the "," is the caller's, as in STUFF((... FOR XML PATH('')), 1, 1, '')
      break;
    }
  }
  c.last = GetLastToken();
  for_clause_ = c;
}

namespace {

// Whether an ORDER BY names no position and no name of the select list,
// which a query around the rows does not know.
bool OrderReadsTablesOnly(Token* order, Token* order_last, const std::vector<Item>& items) {
  if (order == nullptr) return true;
  bool item_start = false;
  for (Token* t = order; t != nullptr; t = t->next) {
    if (Written(t)) {
      if (item_start && Token::IsNumber(t)) return false;
      item_start = Is(t, "BY") || IsCharToken(t, ',');
      for (const Item& item : items)
        if (item.alias != nullptr && NameText(item.alias) == NameText(t)) return false;
    }
    if (t == order_last) break;
  }
  return true;
}

// The one table of a query with TOP n before FOR XML or FOR JSON, which
// becomes a derived table with the LIMIT: the table, the name the query
// knows it by, and the last token before FOR. False when the query reads
// more than one table, or orders by a position or by a name of the select
// list (which the derived table does not know).
struct LimitedTable {
  Token* table = nullptr;
  std::string alias;
  Token* end = nullptr;
};

bool ReadLimitedTable(Token* from, Token* for_word, Token* order, Token* order_last, const std::vector<Item>& items,
                      LimitedTable& out) {
  if (from == nullptr || HasWord(from, for_word, {"JOIN", "APPLY", "GROUP", "HAVING"}) ||
      HasComma(from, order != nullptr ? order : for_word))
    return false;
  Token* table = NextWritten(from);
  if (table == nullptr || table == for_word || (table->type != TOKEN_WORD && table->type != TOKEN_IDENT))
    return false;
  Token* next = NextWritten(table);
  if (IsCharToken(next, '(')) return false;  // a function's rows
  Token* alias = Is(next, "AS") ? NextWritten(next) : next;
  if (alias == nullptr || alias == for_word || function_args::IsAnyWord(alias, {"WHERE", "ORDER", "WITH"}) ||
      (alias->type != TOKEN_WORD && alias->type != TOKEN_IDENT))
    alias = nullptr;
  if (!OrderReadsTablesOnly(order, order_last, items)) return false;
  std::string name = sqltext::OutputText(alias != nullptr ? alias : table);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && (name.find('"') == std::string::npos || name.back() != '"')) name = name.substr(dot + 1);
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) return false;
  out = {table, name, order_last != nullptr ? order_last : PrevWritten(for_word)};
  return out.end != nullptr;
}

// The name FOR XML AUTO gives the element of the query's one table: its
// alias, or its name as the query writes it; empty when there is no plain
// table.
std::string AutoElementName(Token* from, Token* for_word) {
  Token* table = from != nullptr ? NextWritten(from) : nullptr;
  if (table == nullptr || table == for_word || (table->type != TOKEN_WORD && table->type != TOKEN_IDENT)) return "";
  Token* next = NextWritten(table);
  if (IsCharToken(next, '(')) return "";
  Token* alias = Is(next, "AS") ? NextWritten(next) : next;
  if (alias == nullptr || alias == for_word || function_args::IsAnyWord(alias, {"WHERE", "ORDER", "WITH", "GROUP"}) ||
      (alias->type != TOKEN_WORD && alias->type != TOKEN_IDENT))
    alias = nullptr;
  return NameText(alias != nullptr ? alias : table);
}

// The value of an item: its first token to the one before AS alias.
Token* ValueLast(const Item& item) { return item.as != nullptr ? PrevWritten(item.as) : item.last; }

// A column written alone (t.c, c), not a variable: its name as written.
// The value of name = t.c starts after the name the reader removed.
std::string ColumnName(const Item& item) {
  Token* t = Written(item.first) ? item.first : NextWritten(item.first);
  if (t != ValueLast(item) || (t->type != TOKEN_WORD && t->type != TOKEN_IDENT) || t->source == nullptr ||
      t->source[0] == '@')
    return "";
  return NameText(t);
}

// The name a column gets in FOR XML or FOR JSON: its alias, or the column's
// own name; empty for an expression without a name.
std::string ItemName(const Item& item) {
  if (item.as != nullptr) return NameText(item.alias);
  std::string name = ColumnName(item);
  size_t dot = name.rfind('.');
  return dot != std::string::npos ? name.substr(dot + 1) : name;
}

// A name in double quotes, as xmlelement and xmlforest take it.
std::string QuotedName(std::string_view name) {
  std::string out = "\"";
  sqltext::AppendDoubling(out, name, '"');
  return out + "\"";
}

std::string JoinedPath(const std::vector<std::string>& segments, size_t n) {
  std::string path;
  for (size_t i = 0; i < n; ++i) path += (i > 0 ? "." : "") + segments[i];
  return path;
}

// The texts around each item's value for the members of json_build_object:
// "a.b" makes b a member of an object a, which the next items with the same
// first name join. False when a name is empty or stands for an object and a
// value both, or an object comes back after another one (SQL Server's error).
bool NestedMembers(const std::vector<std::string>& keys, std::vector<std::string>& before,
                   std::vector<std::string>& after) {
  before.assign(keys.size(), "");
  after.assign(keys.size(), "");
  std::vector<std::string> open;  // the objects open, outermost first
  std::vector<std::string> objects, values;  // full paths met
  auto met = [](const std::vector<std::string>& list, const std::string& path) {
    for (const std::string& p : list)
      if (p == path) return true;
    return false;
  };
  for (size_t i = 0; i < keys.size(); ++i) {
    std::vector<std::string> segments;
    for (size_t from = 0;;) {
      size_t dot = keys[i].find('.', from);
      segments.push_back(keys[i].substr(from, dot == std::string::npos ? std::string::npos : dot - from));
      if (dot == std::string::npos) break;
      from = dot + 1;
    }
    for (const std::string& s : segments)
      if (s.empty()) return false;
    size_t parents = segments.size() - 1;
    size_t common = 0;
    while (common < open.size() && common < parents && open[common] == segments[common]) ++common;
    if (i > 0) after[i - 1] += std::string(open.size() - common, ')');
    open.resize(common);
    std::string text;
    for (size_t k = common; k < parents; ++k) {
      std::string path = JoinedPath(segments, k + 1);
      if (met(objects, path) || met(values, path)) return false;
      objects.push_back(path);
      open.push_back(segments[k]);
      text += xpath_text::Literal(segments[k]) + ", json_build_object(";
    }
    if (met(objects, keys[i])) return false;
    values.push_back(keys[i]);
    before[i] = text + xpath_text::Literal(segments.back()) + ", ";
  }
  after.back() += std::string(open.size(), ')');
  return true;
}

}  // namespace

bool SqlParser::ConvertForClause(Token* select, Token* list_end, TokenRefList* firsts, Token* order, Token* count,
                                 Token* count_last, Token* from) {
  ForClause c = for_clause_;
  for_clause_ = {};
  if (c.for_word == nullptr || select == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  const bool json = Is(c.kind, "JSON");
  auto list = [&](const char* why) {
    WarnEntry(c.for_word, std::string(json ? "FOR JSON " : "FOR XML ") + sqltext::SourceText(c.mode) +
                              " kept as written: not converted (" + why + ")");
    return false;
  };
  std::vector<Item> items;
  if (!ReadItems(firsts, list_end, items)) return list("select list not read");
  const bool string_building = !json && Is(c.mode, "PATH") && c.name != nullptr && LiteralText(c.name).empty();
  // A comma of ORDER BY joins no table.
  const bool joined = from != nullptr && (HasWord(from, c.for_word, {"JOIN", "APPLY"}) ||
                                          HasComma(from, order != nullptr ? order : c.for_word));
  // TOP (9223372036854775807), which only lets ORDER BY stand, limits nothing.
  bool no_limit = count != nullptr && Token::IsNumber(count) && count->source != nullptr && count->source_len >= 10;
  Token* order_last = order != nullptr ? PrevWritten(c.for_word) : nullptr;
  bool rowcount = false;  // SET ROWCOUNT's limit went into the conversion
  // TOP n: the rows come from a derived table with the LIMIT; over joins
  // (FOR JSON), from a sub-query that numbers them in the query's order.
  LimitedTable limited;
  bool numbered = false;
  if (count != nullptr && !no_limit) {
    if (string_building || count_last == nullptr) return list("TOP");
    if (!ReadLimitedTable(from, c.for_word, order, order_last, items, limited)) {
      if (!json || !joined || !OrderReadsTablesOnly(order, order_last, items)) return list("TOP");
      numbered = true;
    }
  } else if (c.rowcount && count == nullptr && !string_building) {
    // SET ROWCOUNT n limits the rows as TOP (n) would; a query whose rows
    // cannot be limited so keeps the limit after the aggregate.
    if (ReadLimitedTable(from, c.for_word, order, order_last, items, limited)) rowcount = true;
    else if (json && joined && OrderReadsTablesOnly(order, order_last, items)) rowcount = numbered = true;
  }
  // The count of the rows: TOP's, or the limit SET ROWCOUNT set.
  auto append_count = [&](Token* at) {
    return rowcount ? AppendRaw(at, sqldml::kRowCountLimit) : AppendCopies(at, count, count_last, true);
  };
  // Text built of groups: the aggregate reads the groups once they are
  // made, as a window over all of them, in one row.
  const bool grouped = HasWord(select, c.for_word, {"GROUP"});
  if (grouped && !string_building) return list("GROUP BY");
  // The clause takes the rows of every branch, which the aggregate in the
  // first one would not.
  if (!string_building && HasWord(select, c.for_word, {"UNION", "EXCEPT", "INTERSECT"}))
    return list("UNION, EXCEPT or INTERSECT");
  Token* distinct = NextWritten(select);
  if (!Is(distinct, "DISTINCT")) distinct = nullptr;
  if (distinct != nullptr && (!string_building || order != nullptr || grouped)) return list("DISTINCT");
  Token* anchor = sqltext::WithInsertedAfter(items.back().last);

  // The ORDER BY of the query goes into the aggregate, before its ")".
  auto move_order = [&]() {
    if (order == nullptr || order_last == nullptr) return;
    AppendRaw(anchor, " ");
    AppendCopies(anchor, order, order_last, false);
    if (limited.table != nullptr) return;  // the derived table keeps it for its LIMIT
    Token::RemoveRange(order, order_last);
    RemoveBlanksBeforeWord(order);
  };
  auto drop_clause = [&]() {
    Token::RemoveRange(c.for_word, c.last);
    RemoveBlanksBeforeWord(c.for_word);
  };
  // Each item between its texts, its alias gone (the texts name it).
  auto wrap_items = [&](const std::vector<std::string>& before, const std::vector<std::string>& after) {
    for (size_t i = 0; i < items.size(); ++i) {
      // name = value: the text goes before the value, the name removed.
      Token* first = Written(items[i].first) ? items[i].first : NextWritten(items[i].first);
      Token* at = function_args::WithInsertedBefore(first != nullptr ? first : items[i].first);
      Token* prev = at->prev;
      while (prev != nullptr && prev->IsRemoved()) prev = prev->prev;
      // SELECT name = x lost the blank after SELECT with its name.
      if (!before[i].empty()) PrependRaw(at, (i == 0 && prev != nullptr && !Token::IsBlank(prev) ? " " : "") + before[i]);
      if (items[i].as != nullptr) RemoveAlias(items[i]);
      if (!after[i].empty()) AppendRaw(items[i].last, after[i]);
    }
  };
  auto limit_table = [&]() {
    if (limited.table == nullptr) return;
    PrependRaw(function_args::WithInsertedBefore(limited.table), "(SELECT * FROM ");
    Token* end = sqltext::WithInsertedAfter(limited.end);
    end = AppendRaw(end, " LIMIT ");
    end = append_count(end);
    AppendRaw(end, ") AS " + limited.alias);
  };

  if (string_building) {
    if (c.root != nullptr || c.other_options) return list("PATH('') with ROOT or another option");
    for (const Item& item : items) {
      if (item.as != nullptr && NameText(item.alias) != "text()") return list("a named column");
    }
    for (const Item& item : items)
      if (item.as != nullptr) RemoveAlias(item);
    // string_agg(concat(items), '' ORDER BY ...): NULL items add nothing, and
    // no row gives NULL, as FOR XML PATH('') does. Without TYPE the text is
    // XML's, & < > and a carriage return written as entities
    // (pellador_xml_escaped); with TYPE, .value('.') reads them back.
    // SELECT DISTINCT: the aggregate takes the distinct items.
    if (distinct != nullptr) Token::Remove(distinct, false);
    Token* at = function_args::WithInsertedBefore(items.front().first);
    Token* before = at->prev;
    while (before != nullptr && before->IsRemoved()) before = before->prev;
    const bool escaped = !c.type;
    std::string text = std::string(distinct != nullptr ? "string_agg(DISTINCT " : "string_agg(") +
                       (escaped ? kXmlEscaped : "") + "concat(";
    if (before != nullptr && !Token::IsBlank(before)) text = " " + text;  // SELECT [text()] = x lost its blank
    Token* call = PrependRaw(at, text);
    Token* concat_close = AppendRaw(anchor, ")");
    if (escaped) AppendRaw(anchor, ")");
    AppendRaw(anchor, ", ");
    Token* separator = AppendRaw(anchor, "''");
    // string_agg(...) OVER (ORDER BY ... ROWS BETWEEN UNBOUNDED PRECEDING
    // AND UNBOUNDED FOLLOWING) ... LIMIT 1: a window's aggregate takes the
    // rows in the window's order.
    Token* query_last = grouped ? PrevWritten(order != nullptr ? order : c.for_word) : nullptr;
    if (!grouped) move_order();
    AppendRaw(anchor, ")");
    if (grouped) {
      AppendRaw(anchor, " OVER (");
      if (order != nullptr && order_last != nullptr) {
        AppendCopies(anchor, order, order_last, false);
        AppendRaw(anchor, " ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING");
        Token::RemoveRange(order, order_last);
        RemoveBlanksBeforeWord(order);
      }
      AppendRaw(anchor, ")");
      AppendRaw(sqltext::WithInsertedAfter(query_last), " LIMIT 1");
    }
    drop_clause();
    string_agg_query_ = {select, call, concat_close, separator,
                         items.size() == 1 && distinct == nullptr ? items.front().first : nullptr, nullptr, escaped};
    tk_logger::log(tk_log_detail, "SqlParser::ConvertForClause(string_agg)");
    return grouped;  // its LIMIT 1 takes no other
  }

  if (!json) {
    // A row element per row: xmlelement(name "row", xmlattributes(...),
    // xmlforest(x AS "Name"), text) in xmlagg; NULL attributes and elements
    // are left out, as SQL Server leaves them out.
    const bool path = Is(c.mode, "PATH");
    if (!path && !Is(c.mode, "AUTO")) return list("mode");
    if (c.other_options) return list("ELEMENTS, BINARY BASE64, XMLDATA or XMLSCHEMA");
    std::string row = path ? (c.name != nullptr ? LiteralText(c.name) : "row") : AutoElementName(from, c.for_word);
    if (!path && (joined || row.empty())) return list("AUTO nests the joined tables");
    std::vector<std::string> before(items.size()), after(items.size());
    bool element_met = false, attribute_before = false;
    for (size_t i = 0; i < items.size(); ++i) {
      std::string name = ItemName(items[i]);
      bool attribute = !path || (!name.empty() && name.front() == '@');
      if (path && !name.empty() && name.front() == '@') name.erase(0, 1);
      std::string value = sqltext::OutputText(ValueLast(items[i]));
      if (items[i].as == nullptr && (value == "*" || value.ends_with(".*"))) return list("SELECT *");
      if (path && (name == "text()" || name == "*")) name.clear();  // the row element's text
      if (!path && name.empty()) return list("a column without a name");
      if (name.find_first_of("/()") != std::string::npos) return list("a column named by an XPath");
      if (attribute && name.empty()) return list("a column without a name");
      if (attribute && element_met) return list("an attribute after an element");
      if (attribute) {
        if (!attribute_before) before[i] = "xmlattributes(";
        bool next_attribute = false;
        if (i + 1 < items.size()) {
          std::string next = ItemName(items[i + 1]);
          next_attribute = !path || (!next.empty() && next.front() == '@');
        }
        after[i] = " AS " + QuotedName(name) + (next_attribute ? "" : ")");
      } else if (!name.empty()) {
        element_met = true;
        before[i] = "xmlforest(";
        after[i] = " AS " + QuotedName(name) + ")";
      } else {
        element_met = true;  // text of the row element
      }
      attribute_before = attribute;
    }
    std::string open = c.type ? "" : "CAST(";
    if (c.root != nullptr) {
      std::string root = c.root_name != nullptr ? LiteralText(c.root_name) : "root";
      open += "CASE WHEN count(*) > 0 THEN xmlelement(name " + QuotedName(root) + ", ";
    }
    open += "xmlagg(xmlelement(name " + QuotedName(row) + ", ";
    before[0] = open + before[0];
    after.back() += ")";
    wrap_items(before, after);
    move_order();
    AppendRaw(anchor, c.root != nullptr ? ")) END" : ")");
    if (!c.type) AppendRaw(anchor, " AS TEXT)");
    drop_clause();
    limit_table();
    tk_logger::log(tk_log_detail, "SqlParser::ConvertForClause(xmlagg)");
    return limited.table != nullptr;
  }

  const bool auto_mode = Is(c.mode, "AUTO");
  if (!auto_mode && !Is(c.mode, "PATH")) return list("mode");
  if (c.root != nullptr && c.without_array_wrapper) return list("ROOT with WITHOUT_ARRAY_WRAPPER");
  if (auto_mode && from == nullptr) return list("AUTO without a table");
  std::vector<std::string> keys;
  for (const Item& item : items) {
    std::string key = ItemName(item);
    if (key.empty() || key == "*") return list("a column without a name");
    if (auto_mode && key.find('.') != std::string::npos) return list("a nested name");
    keys.push_back(key);
  }
  // AUTO over joins nests each table's columns in an array of the row of the
  // table before it, in the order the select list first names them; an
  // expression joins the table of the column before it.
  std::vector<int> levels;
  std::vector<std::string> tables;
  if (auto_mode && joined) {
    for (const Item& item : items) {
      std::string column = ColumnName(item);
      size_t dot = column.rfind('.');
      if (!column.empty() && dot == std::string::npos) return list("a column of the joined tables without its table");
      if (!column.empty()) {
        std::string table = column.substr(0, dot);
        size_t level = 0;
        while (level < tables.size() && sqltext::NameKey(tables[level]) != sqltext::NameKey(table)) ++level;
        if (level == tables.size()) tables.push_back(table);
        levels.push_back(static_cast<int>(level) + 1);
      } else {
        levels.push_back(tables.empty() ? 1 : static_cast<int>(tables.size()));
      }
    }
    if (tables.empty()) return list("AUTO nests the joined tables");
  }
  const bool nested = tables.size() > 1;
  // JSON_QUERY items are fragments that go in as written, their nulls too:
  // only the row's own NULL members are left out.
  std::string fragments;
  for (size_t i = 0; i < items.size(); ++i)
    if (IsJsonQueryItem(items[i])) fragments += (fragments.empty() ? "" : ", ") + xpath_text::Literal(keys[i]);
  const bool strip = !c.include_null_values;
  if (nested && (!fragments.empty() || !strip || c.without_array_wrapper))
    return list("JSON_QUERY, INCLUDE_NULL_VALUES or WITHOUT_ARRAY_WRAPPER over joins");
  if (numbered && c.without_array_wrapper) return list("TOP");
  if (!fragments.empty())
    for (const std::string& key : keys)
      if (key.find('.') != std::string::npos) return list("JSON_QUERY beside a nested name");
  std::vector<std::string> before, after;
  if (nested) {
    before.assign(items.size(), "");
    after.assign(items.size(), "");
    for (size_t i = 0; i < items.size(); ++i) before[i] = xpath_text::Literal(keys[i]) + ", ";
  } else if (!NestedMembers(keys, before, after)) {
    return list("a nested name met twice");
  }
  // The whole text is written without blanks, as SQL Server writes it: an
  // array of rows without NULL members is json_strip_nulls of the aggregate.
  const bool strip_all = strip && fragments.empty() && !c.without_array_wrapper;
  std::string row_open = strip_all || !strip ? "json_build_object("
                         : fragments.empty() ? "json_strip_nulls(json_build_object("
                                             : "for_json_object(json_build_object(";
  std::string row_close = strip_all || !strip ? ")" : fragments.empty() ? "))" : "), ARRAY[" + fragments + "])";
  if (c.without_array_wrapper) row_close += "::text";
  std::string wrap_open = strip_all ? "json_strip_nulls(" : "";
  std::string wrap_close = strip_all ? ")" : "";
  if (c.root != nullptr) {
    std::string root = c.root_name != nullptr ? LiteralText(c.root_name) : "root";
    wrap_open += "json_build_object(" + xpath_text::Literal(root) + ", ";
    wrap_close = ")" + wrap_close;
  }
  std::string agg_open = c.without_array_wrapper ? "string_agg(" : nested ? "for_json_auto(json_agg(" : "json_agg(";
  std::string agg_close = c.without_array_wrapper ? ", ','" : "";
  std::string agg_end = ")";
  if (nested) {
    std::string numbers, names;
    for (int level : levels) numbers += (numbers.empty() ? "" : ", ") + std::to_string(level);
    for (size_t i = 1; i < tables.size(); ++i) names += (names.empty() ? "" : ", ") + xpath_text::Literal(tables[i]);
    agg_end = "), ARRAY[" + numbers + "], ARRAY[" + names + "])";
  }
  if (numbered) {
    // wrap((SELECT agg(json_row ORDER BY json_row_number) FROM (SELECT row
    // AS json_row, row_number() OVER (ORDER BY ...) AS json_row_number FROM
    // ... ORDER BY ... LIMIT n) AS json_rows))
    before[0] = wrap_open + "(SELECT " + agg_open + "json_rows.json_row" + agg_close +
                " ORDER BY json_rows.json_row_number" + agg_end + " FROM (SELECT " + row_open + before[0];
    after.back() += row_close + " AS json_row, row_number() OVER (";
    wrap_items(before, after);
    if (order != nullptr) AppendCopies(anchor, order, order_last, false);
    AppendRaw(anchor, ") AS json_row_number");
    drop_clause();
    Token* end = sqltext::WithInsertedAfter(order_last != nullptr ? order_last : PrevWritten(c.for_word));
    end = AppendRaw(end, " LIMIT ");
    end = append_count(end);
    AppendRaw(end, ") AS json_rows)" + wrap_close);
    tk_logger::log(tk_log_detail, "SqlParser::ConvertForClause(json_agg, numbered rows)");
    return true;
  }
  before[0] = wrap_open + agg_open + row_open + before[0];
  after.back() += row_close + agg_close;
  wrap_items(before, after);
  move_order();
  AppendRaw(anchor, agg_end + wrap_close);
  drop_clause();
  limit_table();
  tk_logger::log(tk_log_detail, "SqlParser::ConvertForClause(json_agg)");
  return limited.table != nullptr;
}

bool SqlParser::DropStuffAroundStringAgg(Token* name, Token* open, Token* str_first, Token* str_last, Token* comma,
                                         Token* start, Token* length, Token* new_text, Token* close) {
  StringAggQuery q = string_agg_query_;
  string_agg_query_ = {};
  if (q.select == nullptr || q.item_first == nullptr || close == nullptr || comma == nullptr) return false;
  if (!IsCharToken(str_first, '(') || NextWritten(str_first) != q.select || str_last != q.end) return false;
  if (!Token::IsNumber(start) || Token::GetInt(start) != 1 || !Token::IsNumber(length)) return false;
  if (new_text == nullptr || new_text->type != TOKEN_STRING || !LiteralText(new_text).empty()) return false;
  // The item: 'delimiter' + x, with a delimiter as long as STUFF cuts.
  Token* delimiter = q.item_first;
  if (delimiter->type != TOKEN_STRING) return false;
  std::string text = LiteralText(delimiter);
  if (CharacterCount(text) != static_cast<size_t>(Token::GetInt(length))) return false;
  // An escaped delimiter is longer than the characters STUFF cuts.
  if (q.escaped && text.find_first_of("&<>\r") != std::string::npos) return false;
  Token* op = NextWritten(delimiter);
  std::string op_text = op != nullptr ? sqltext::OutputText(op) : std::string();
  if (op_text != "||" && op_text != "+") return false;
  Token* rest = NextWritten(op);
  if (rest == nullptr || rest == q.concat_close) return false;

  Token::ChangeRaw(q.separator, "'" + sqltext::QuotesDoubled(text) + "'");
  Token::RemoveRange(delimiter, rest->prev);
  const std::string call = std::string("string_agg(") + (q.escaped ? kXmlEscaped : "");
  Token::ChangeRaw(q.call, sqltext::OutputText(q.call).starts_with(" ") ? " " + call : call);
  Token::Remove(q.concat_close, false);
  Token::RemoveRange(name, open);
  Token::RemoveRange(comma, close);
  Token::Remove(comma, true);
  return true;
}
