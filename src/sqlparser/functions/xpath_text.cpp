#include "sqlparser/functions/xpath_text.h"

#include <cctype>

#include "sqlparser/token_text.h"

namespace xpath_text {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

// The index of the bracket that opens the group closed at p[end]; npos when
// it has none.
size_t OpeningOf(std::string_view p, size_t end) {
  const char close = p[end];
  const char open = close == ']' ? '[' : '(';
  int depth = 0;
  char quote = 0;
  for (size_t i = end + 1; i-- > 0;) {
    char c = p[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == close) {
      ++depth;
    } else if (c == open && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

// The start of the last step: after the last "/" outside brackets and quotes.
size_t LastStepStart(std::string_view p) {
  int depth = 0;
  char quote = 0;
  size_t start = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '[' || c == '(') {
      ++depth;
    } else if (c == ']' || c == ')') {
      --depth;
    } else if (c == '/' && depth == 0) {
      start = i + 1;
    }
  }
  return start;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Whether `s` lowered starts with `lower`, as Lower(s).rfind(lower, 0) == 0.
bool StartsWithLower(std::string_view s, std::string_view lower) {
  if (s.size() < lower.size()) return false;
  for (size_t i = 0; i < lower.size(); ++i)
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(s[i]))) != lower[i]) return false;
  return true;
}

}  // namespace

bool EndsWithElementStep(std::string_view path) {
  std::string_view p = Trimmed(path);
  for (;;) {
    if (p.empty()) return false;
    if (p.back() == ']') {
      size_t open = OpeningOf(p, p.size() - 1);
      if (open == std::string_view::npos) return false;
      p = Trimmed(p.substr(0, open));
      continue;
    }
    if (p.back() == ')') {
      size_t open = OpeningOf(p, p.size() - 1);
      if (open == std::string_view::npos) return false;
      std::string_view before = Trimmed(p.substr(0, open));
      if (!before.empty() && IsNameChar(before.back())) return false;  // a function or a node test
      p = Trimmed(p.substr(open + 1, p.size() - open - 2));
      continue;
    }
    break;
  }
  std::string_view step = Trimmed(p.substr(LastStepStart(p)));
  if (step.empty() || step[0] == '@' || StartsWithLower(step, "attribute::")) return false;
  return step == "." || step == ".." || step == "*" || IsNameStart(step[0]);
}

std::string ValuePath(std::string_view path) {
  std::string out(Trimmed(path));
  if (EndsWithElementStep(out)) out += "/text()";
  return out;
}

std::string FromNodeContext(std::string_view path) {
  std::string_view p = Trimmed(path);
  size_t lead = 0;
  while (lead < p.size() && p[lead] == '(') ++lead;
  std::string out(p.substr(0, lead));
  std::string_view rest = p.substr(lead);
  if (rest.empty() || rest[0] == '/' || rest.substr(0, 2) == "..") return std::string(p);
  if (rest[0] == '.') {
    out += "/*";
    out += rest.substr(1);
  } else {
    out += "/*/";
    out += rest;
  }
  return out;
}

std::string WithDefaultPrefix(std::string_view path, std::string_view prefix) {
  std::string out;
  size_t i = 0;
  bool attribute_axis = false;  // the name after "attribute::"
  while (i < path.size()) {
    char c = path[i];
    if (c == '\'' || c == '"') {
      size_t end = path.find(c, i + 1);
      end = end == std::string_view::npos ? path.size() : end + 1;
      out.append(path.substr(i, end - i));
      i = end;
      continue;
    }
    if (c == '\x01') {
      // A value the statement gives (sql:variable) stays as it is.
      size_t end = path.find('\x01', i + 1);
      end = end == std::string_view::npos ? path.size() : end + 1;
      out.append(path.substr(i, end - i));
      i = end;
      continue;
    }
    if (c == '$' || c == '@') {
      // A variable's or an attribute's name stays as written.
      size_t end = i + 1;
      while (end < path.size() && (IsNameChar(path[end]) || path[end] == ':')) ++end;
      out.append(path.substr(i, end - i));
      i = end;
      continue;
    }
    if (!IsNameStart(c)) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t end = i;
    while (end < path.size() && IsNameChar(path[end])) ++end;
    std::string_view name = path.substr(i, end - i);
    size_t after = end;
    while (after < path.size() && path[after] == ' ') ++after;
    char next = after < path.size() ? path[after] : '\0';
    bool axis = next == ':' && after + 1 < path.size() && path[after + 1] == ':';
    bool prefixed = next == ':' && !axis && end < path.size() && path[end] == ':';
    bool call = next == '(';
    // and, or, div, mod stand as operators after an operand.
    size_t back = out.find_last_not_of(' ');
    char before = back == std::string::npos ? '\0' : out[back];
    std::string lower = Lower(name);
    bool op = (lower == "and" || lower == "or" || lower == "div" || lower == "mod") &&
              (IsNameChar(before) || before == ')' || before == ']' || before == '\'' || before == '"' ||
               before == '*');
    if (prefixed) {
      // prefix:local, both kept.
      size_t local = end + 1;
      while (local < path.size() && IsNameChar(path[local])) ++local;
      out.append(path.substr(i, local - i));
      i = local;
      attribute_axis = false;
      continue;
    }
    if (!axis && !call && !op && !attribute_axis) {
      out.append(prefix);
      out.push_back(':');
    }
    attribute_axis = axis && lower == "attribute";
    out.append(name);
    i = end;
  }
  return out;
}

std::string ValueType(std::string_view type) {
  std::string t = Lower(Trimmed(type));
  std::string base, args;
  size_t open = t.find('(');
  base = open == std::string::npos ? t : t.substr(0, open);
  if (open != std::string::npos) {
    size_t close = t.find(')', open);
    args = t.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  }
  std::string clean;
  for (char c : base)
    if (c != '[' && c != ']' && c != ' ') clean.push_back(c);
  base = clean;
  std::string a;
  for (char c : args)
    if (c != ' ') a.push_back(c);
  bool sized = !a.empty() && a != "max" && std::isdigit(static_cast<unsigned char>(a[0]));
  if (base == "varchar" || base == "nvarchar") return sized ? "varchar(" + a + ")" : "text";
  if (base == "char" || base == "nchar") return sized ? "char(" + a + ")" : "text";
  if (base == "sysname") return "varchar(128)";
  if (base == "text" || base == "ntext") return "text";
  if (base == "int" || base == "integer") return "int";
  if (base == "bigint" || base == "smallint") return base;
  if (base == "tinyint") return "smallint";
  if (base == "bit") return "boolean";
  if (base == "decimal" || base == "numeric") return a.empty() ? "numeric" : "numeric(" + a + ")";
  if (base == "money") return "numeric(19,4)";
  if (base == "smallmoney") return "numeric(10,4)";
  if (base == "float") return "double precision";
  if (base == "real") return "real";
  if (base == "datetime" || base == "datetime2" || base == "smalldatetime") return "timestamp";
  if (base == "datetimeoffset") return "timestamptz";
  if (base == "date") return "date";
  if (base == "time") return "time";
  if (base == "uniqueidentifier") return "uuid";
  if (base == "xml") return "xml";
  if (base == "varbinary" || base == "binary") return "bytea";
  return std::string();
}

std::string NamespaceArray(const std::vector<std::pair<std::string, std::string>>& namespaces) {
  if (namespaces.empty()) return std::string();
  std::string out = "ARRAY[";
  for (size_t i = 0; i < namespaces.size(); ++i) {
    if (i > 0) out += ", ";
    out += "ARRAY[";
    out += Literal(namespaces[i].first);
    out += ", ";
    out += Literal(namespaces[i].second);
    out += ']';
  }
  out += ']';
  return out;
}

std::string Literal(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('\'');
  sqltext::AppendDoubling(out, text, '\'');
  out.push_back('\'');
  return out;
}

std::string LiteralText(std::string_view s) {
  if (!s.empty() && (s[0] == 'N' || s[0] == 'n')) s.remove_prefix(1);
  if (s.size() >= 2 && s.front() == '\'' && s.back() == '\'') s = s.substr(1, s.size() - 2);
  std::string out;
  out.reserve(s.size());
  // A run up to and with each quote; a doubled quote is written once.
  for (size_t start = 0; start < s.size();) {
    const size_t quote = s.find('\'', start);
    if (quote == std::string_view::npos) {
      out.append(s.substr(start));
      break;
    }
    out.append(s.substr(start, quote + 1 - start));
    start = quote + 1;
    if (start < s.size() && s[start] == '\'') ++start;
  }
  return out;
}

}  // namespace xpath_text
