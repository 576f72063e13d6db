// Computed columns: c AS (expr) [PERSISTED] becomes a generated column.
#include <functional>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/script_types.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;

namespace {

using Kind = ScriptTypes::Kind;

const char* KindTypeName(Kind kind) {
  switch (kind) {
    case ScriptTypes::KIND_BIT: return "BOOLEAN";
    case ScriptTypes::KIND_STRING: return "VARCHAR";
    case ScriptTypes::KIND_INTEGER: return "INT";
    case ScriptTypes::KIND_BIGINT: return "BIGINT";
    case ScriptTypes::KIND_EXACT:
    case ScriptTypes::KIND_MONEY: return "NUMERIC";
    case ScriptTypes::KIND_FLOAT: return "DOUBLE PRECISION";
    default: return nullptr;
  }
}

// What is known of an expression's type: the converted tokens of a type
// written in the script, else a type name for its kind.
struct ExprType {
  Kind kind = ScriptTypes::KIND_UNKNOWN;
  Token* first = nullptr;
  Token* last = nullptr;
  const char* name = nullptr;  // a PostgreSQL type for what has no kind
  bool known() const { return first != nullptr || name != nullptr || KindTypeName(kind) != nullptr; }
};

int NumberRank(Kind kind) {
  switch (kind) {
    case ScriptTypes::KIND_BIT:
    case ScriptTypes::KIND_INTEGER: return 1;
    case ScriptTypes::KIND_BIGINT: return 2;
    case ScriptTypes::KIND_EXACT:
    case ScriptTypes::KIND_MONEY: return 3;
    case ScriptTypes::KIND_FLOAT: return 4;
    default: return 0;
  }
}

Kind RankKind(int rank) {
  static constexpr Kind kinds[] = {ScriptTypes::KIND_UNKNOWN, ScriptTypes::KIND_INTEGER, ScriptTypes::KIND_BIGINT,
                                   ScriptTypes::KIND_EXACT, ScriptTypes::KIND_FLOAT};
  return kinds[rank];
}

bool IsWordIn(const Token* t, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (Is(t, w)) return true;
  return false;
}

// The source tokens of an expression, without blanks, comments and what the
// conversion put in.
class Expression {
 public:
  // `script_kind`: the kind of a column the list does not hold (the table's
  // columns the script defined elsewhere).
  Expression(Token* first, Token* last, const std::vector<SqlParser::TableColumnType>& columns,
             std::function<Kind(const Token*)> script_kind)
      : columns_(columns), script_kind_(std::move(script_kind)) {
    for (Token* t = first; t != nullptr; t = Token::NextPastBlank(t)) {
      if ((t->source != nullptr || t->chr != 0) && (t->flags & TOKEN_INSERTED) == 0 && t->type != TOKEN_COMMENT &&
          !Token::IsBlank(t))
        v_.push_back(t);
      if (t == last) break;
    }
  }

  size_t size() const { return v_.size(); }

  ExprType Infer(size_t lo, size_t hi) const {
    while (lo < hi && IsCharToken(v_[lo], '(') && Match(lo) == hi) {
      ++lo;
      --hi;
    }
    if (lo > hi || hi >= v_.size()) return {};
    if (lo == hi) return Is(v_[lo], "CURRENT_TIMESTAMP") ? Niladic(v_[lo]) : Operand(v_[lo]);
    // Binary arithmetic at the top level: the widest number, or strings joined.
    std::vector<size_t> cuts;
    for (size_t i = lo + 1, depth = 0; i < hi; ++i) {
      if (IsCharToken(v_[i], '(')) ++depth;
      else if (IsCharToken(v_[i], ')')) --depth;
      else if (depth == 0 && IsOperator(v_[i]) && !IsOperator(v_[i - 1]) && !IsCharToken(v_[i - 1], '(')) cuts.push_back(i);
    }
    if (!cuts.empty()) {
      cuts.push_back(hi + 1);
      int rank = 0;
      bool strings = true, plus_only = true;
      size_t from = lo;
      for (size_t cut : cuts) {
        if (cut <= hi && !IsCharToken(v_[cut], '+')) plus_only = false;
        ExprType operand = Infer(from, cut - 1);
        if (!operand.known()) return {};
        strings = strings && operand.kind == ScriptTypes::KIND_STRING;
        int r = NumberRank(operand.kind);
        if (r == 0 && operand.kind != ScriptTypes::KIND_STRING) return {};
        rank = r > rank ? r : rank;
        from = cut + 1;
      }
      if (strings && plus_only) return {ScriptTypes::KIND_STRING};
      if (strings || rank == 0) return {};
      for (size_t i = lo; i <= hi; ++i)
        if (v_[i]->type == TOKEN_STRING) return {};  // a string mixed with numbers
      return {RankKind(rank)};
    }
    // A call as the whole expression.
    if (lo + 1 < hi && IsCharToken(v_[lo + 1], '(') && Match(lo + 1) == hi) return Call(lo, hi);
    return {};
  }

  // Whether PostgreSQL can compute the expression in a generated column:
  // only the calls known to stay immutable after conversion, no variables,
  // no current time or user.
  bool Immutable() const {
    for (size_t i = 0; i < v_.size(); ++i) {
      Token* t = v_[i];
      if (t->source != nullptr && t->source[0] == '@') return false;
      if (IsWordIn(t, {"CURRENT_TIMESTAMP", "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "USER", "SELECT"}))
        return false;
      bool call = i + 1 < v_.size() && IsCharToken(v_[i + 1], '(') && t->type != TOKEN_CHAR && t->type != TOKEN_STRING;
      // A type's length is no call: CAST(x AS VARCHAR(10)), CONVERT(VARCHAR(10), x).
      if (i > 0 && (Is(v_[i - 1], "AS") || (i > 1 && IsCharToken(v_[i - 1], '(') && Is(v_[i - 2], "CONVERT"))))
        call = false;
      if (!call || IsWordIn(t, {"IN", "AND", "OR", "NOT", "WHEN", "THEN", "ELSE", "CASE", "AS", "IS", "LIKE"}))
        continue;
      if (!IsWordIn(t, {"CAST", "CONVERT", "ISNULL", "COALESCE", "NULLIF", "ABS", "ROUND", "FLOOR", "CEILING",
                        "SIGN", "POWER", "SQRT", "UPPER", "LOWER", "LTRIM", "RTRIM", "TRIM", "LEFT", "RIGHT",
                        "SUBSTRING", "REPLACE", "REVERSE", "LEN", "DATALENGTH", "CHARINDEX", "IIF"}))
        return false;
      // CONVERT with a style formats dates: not immutable.
      if (Is(t, "CONVERT") && Arguments(i + 1).size() > 2) return false;
      // A date written as text depends on the session's settings.
      if (IsWordIn(t, {"CAST", "CONVERT"}) && Call(i, Match(i + 1)).kind == ScriptTypes::KIND_STRING) {
        for (size_t k = i + 2; k < Match(i + 1); ++k)
          if (const SqlParser::TableColumnType* c = Column(v_[k]);
              c != nullptr && (ScriptTypes::KindOf(SourceText(c->first)) == ScriptTypes::KIND_OTHER ||
                               ScriptTypes::KindOf(SourceText(c->first)) == ScriptTypes::KIND_XML ||
                               ScriptTypes::KindOf(SourceText(c->first)) == ScriptTypes::KIND_DATETIMEOFFSET ||
                               ScriptTypes::IsDateOrTime(ScriptTypes::KindOf(SourceText(c->first)))))
            return false;
      }
    }
    return true;
  }

 private:
  static bool IsOperator(const Token* t) {
    return IsCharToken(t, '+') || IsCharToken(t, '-') || IsCharToken(t, '*') || IsCharToken(t, '/') ||
           IsCharToken(t, '%');
  }

  // The ")" that closes the "(" at `open`; the size when none does.
  size_t Match(size_t open) const {
    int depth = 0;
    for (size_t i = open; i < v_.size(); ++i) {
      if (IsCharToken(v_[i], '(')) ++depth;
      if (IsCharToken(v_[i], ')') && --depth == 0) return i;
    }
    return v_.size();
  }

  // The arguments of the call whose "(" is at `open`: (first, last) each.
  std::vector<std::pair<size_t, size_t>> Arguments(size_t open) const {
    std::vector<std::pair<size_t, size_t>> args;
    size_t close = Match(open);
    if (close >= v_.size()) return args;
    size_t from = open + 1;
    int depth = 0;
    for (size_t i = open + 1; i <= close; ++i) {
      if (IsCharToken(v_[i], '(')) ++depth;
      if (IsCharToken(v_[i], ')')) --depth;
      if (i == close || (depth == 0 && IsCharToken(v_[i], ','))) {
        if (i > from) args.emplace_back(from, i - 1);
        from = i + 1;
      }
    }
    return args;
  }

  const SqlParser::TableColumnType* Column(const Token* t) const {
    if (t->type == TOKEN_STRING || t->type == TOKEN_CHAR) return nullptr;
    // SourceText without a copy.
    auto source = [](const Token* x) {
      return x != nullptr && x->source != nullptr ? std::string_view(x->source, x->source_len) : std::string_view();
    };
    std::string key = ScriptTypes::Key(source(t));
    for (const SqlParser::TableColumnType& c : columns_)
      if (ScriptTypes::Key(source(c.column)) == key) return &c;
    return nullptr;
  }

  ExprType Operand(Token* t) const {
    if (t->type == TOKEN_STRING) return {ScriptTypes::KIND_STRING};
    if (Token::IsNumber(t)) {
      std::string s = SourceText(t);
      if (s.find_first_of("eE") != std::string::npos) return {ScriptTypes::KIND_FLOAT};
      return {s.find('.') != std::string::npos ? ScriptTypes::KIND_EXACT : ScriptTypes::KIND_INTEGER};
    }
    if (const SqlParser::TableColumnType* c = Column(t))
      return {ScriptTypes::KindOf(SourceText(c->first)), c->first, c->last};
    if (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) return {script_kind_(t)};
    return {};
  }

  // A type written in the call: its converted tokens, unless the
  // conversion dropped them.
  ExprType Written(size_t first, size_t last) const {
    Kind kind = ScriptTypes::KindOf(SourceText(v_[first]));
    if (v_[first]->IsRemoved()) return {kind};
    return {kind, v_[first], v_[last]};
  }

  ExprType Call(size_t name, size_t close) const {
    Token* f = v_[name];
    std::vector<std::pair<size_t, size_t>> args = Arguments(name + 1);
    if (args.empty()) return Niladic(f);
    if (Is(f, "CAST")) {
      for (size_t i = args[0].first; i <= args[0].second; ++i)
        if (Is(v_[i], "AS")) return i < close - 1 ? Written(i + 1, close - 1) : ExprType{};
      return {};
    }
    if (Is(f, "CONVERT")) return Written(args[0].first, args[0].second);
    if (IsWordIn(f, {"ISNULL", "COALESCE", "NULLIF", "ABS", "ROUND", "FLOOR", "CEILING"}))
      return Infer(args[0].first, args[0].second);
    if (IsWordIn(f, {"UPPER", "LOWER", "LTRIM", "RTRIM", "TRIM", "LEFT", "RIGHT", "SUBSTRING", "REPLACE", "REVERSE"}))
      return {ScriptTypes::KIND_STRING};
    if (IsWordIn(f, {"LEN", "DATALENGTH", "CHARINDEX"})) return {ScriptTypes::KIND_INTEGER};
    return {};
  }

  // The current time, the one call without arguments that tells its type.
  static ExprType Niladic(const Token* f) {
    if (IsWordIn(f, {"GETDATE", "SYSDATETIME", "GETUTCDATE", "SYSUTCDATETIME", "CURRENT_TIMESTAMP"}))
      return {ScriptTypes::KIND_OTHER, nullptr, nullptr, "TIMESTAMP"};
    return {};
  }

  std::vector<Token*> v_;
  const std::vector<SqlParser::TableColumnType>& columns_;
  std::function<Kind(const Token*)> script_kind_;
};

}  // namespace

bool SqlParser::ParseComputedColumn(Token* table, Token* column, Token* as, const std::vector<TableColumnType>& columns,
                                    bool in_list) {
  // The table's columns read so far are the expression's, for its operators.
  if (table != nullptr && table->source != nullptr)
    script_types_.UseTable(RoutineKey(), std::string_view(table->source, table->source_len));
  Token* open = GetNextCharToken('(');
  Token* first = open;
  if (open != nullptr) {
    if (Token* e = GetNextToken(); e != nullptr && !IsCharToken(e, ')')) ParseExpression(e, EXPR_NORMAL);
    else PushBack(e);
    GetNextCharToken(')');
  } else {
    first = GetNextToken();
    if (first == nullptr) return false;
    ParseExpression(first, EXPR_NORMAL);
  }
  Token* last = GetLastToken();
  Token* persisted = GetNextWordToken("PERSISTED");
  // What follows (NOT NULL, a key) stays unless the column goes.
  Token* rest_last = nullptr;
  int depth = 0;
  for (Token* t = in_list ? GetNextToken() : nullptr; t != nullptr; t = GetNextToken()) {
    if (depth == 0 && (IsCharToken(t, ',') || IsCharToken(t, ')') || IsCharToken(t, ';'))) {
      PushBack(t);
      break;
    }
    if (IsCharToken(t, '(')) ++depth;
    if (IsCharToken(t, ')')) --depth;
    rest_last = t;
  }

  std::string_view table_name = table != nullptr && table->source != nullptr
                                    ? std::string_view(table->source, table->source_len)
                                    : std::string_view();
  Expression expr(first, last, columns, [&](const Token* t) {
    return table_name.empty() ? ScriptTypes::KIND_UNKNOWN
                              : script_types_.ColumnKind(RoutineKey(), table_name, SourceText(t));
  });
  ExprType type = expr.size() > 0 ? expr.Infer(0, expr.size() - 1) : ExprType{};
  bool immutable = expr.Immutable();
  std::string where = OutputText(table) + "." + OutputText(column);

  // The type goes before the AS.
  auto write_type = [&] {
    if (type.first != nullptr) PrependCopies(as, type.first, type.last, false);
    else PrependRaw(as, type.name != nullptr ? type.name : KindTypeName(type.kind));
  };

  if (type.known() && immutable) {
    // c type GENERATED ALWAYS AS (expr) STORED
    write_type();
    PrependRaw(as, " GENERATED ALWAYS ");
    if (open == nullptr) {
      PrependRaw(first, "(");
      last = AppendRaw(last, ")");
    }
    AppendRaw(last, " STORED");
    if (persisted != nullptr) Token::Remove(persisted, true);
    return false;
  }
  Token* end = FirstNotNull(persisted, last);
  if (type.known()) {
    // The expression stays as a note: PostgreSQL computes no volatile value.
    write_type();
    PrependRaw(as, " ");
    CommentOutWithNote("computed in T-SQL, not immutable in PostgreSQL: ", as, end);
    tk_logger::log(tk_log_user, "Computed column %s: its expression is not immutable in PostgreSQL; written as a plain column",
                   where.c_str());
    return false;
  }
  // Outside a list the caller drops the statement.
  if (in_list) CommentOutWithNote("computed column, type not known: ", column, FirstNotNull(rest_last, end));
  tk_logger::log(tk_log_user, "Computed column %s: the type of its expression is not known; commented out", where.c_str());
  return true;
}
