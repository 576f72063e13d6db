// The xml methods of T-SQL for PostgreSQL: x.value(path, type),
// x.nodes(path), x.query(path) and x.exist(path) become xpath() calls, with
// the namespaces of a WITH XMLNAMESPACES before the statement.
#include <cctype>
#include <string>
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/xpath_text.h"
#include "sqlparser/queries/query_words.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using sqltext::Len;
using sqltext::NameKey;
using sqltext::Txt;

namespace {

std::string LowerText(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The text of a string literal: without N, its quotes and doubled quotes.
std::string MethodLiteralText(const Token* t) {
  return xpath_text::LiteralText(std::string_view(t->source, t->source_len));
}

// A column name as PostgreSQL takes it: brackets go.
std::string PlainName(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '[' && c != ']') out.push_back(c);
  return out;
}

// Whether `s` ends with "." and `tail`, as s.ends_with("." + tail).
bool EndsAfterDot(std::string_view s, std::string_view tail) {
  return s.size() > tail.size() && s.ends_with(tail) && s[s.size() - tail.size() - 1] == '.';
}

enum class Method { kNone, kValue, kNodes, kQuery, kExist, kModify };

Method MethodOf(std::string_view name) {
  std::string m = LowerText(name);
  if (m == "value") return Method::kValue;
  if (m == "nodes") return Method::kNodes;
  if (m == "query") return Method::kQuery;
  if (m == "exist") return Method::kExist;
  if (m == "modify") return Method::kModify;
  return Method::kNone;
}

// ".", "(./text())[1]" and the like: the text of the value itself.
bool IsSelfText(std::string_view path) {
  std::string p;
  for (char c : path)
    if (c != ' ') p.push_back(c);
  for (const char* self : {".", ".[1]", "(.)[1]", "./text()", "./text()[1]", "(./text())[1]", "text()", "(text())[1]", "text()[1]"})
    if (p == self) return true;
  return false;
}

// The first token after `t` that writes something.
Token* NextWrittenToken(Token* t) {
  for (t = t != nullptr ? Token::NextPastBlank(t) : nullptr; t != nullptr; t = Token::NextPastBlank(t))
    if (!t->IsRemoved() && !Token::IsBlank(t) && t->type != TOKEN_COMMENT) return t;
  return nullptr;
}

// The text before and after the object of a method call.
struct CallText {
  std::string prefix, suffix, type;
  bool string = false;  // .value gives a string
};

CallText TextOfCall(const RoutineState& r, Method method, std::string_view path, const std::string& type, bool node,
                    bool atomic) {
  CallText out;
  // The path as given, or as changed here.
  std::string changed;
  std::string_view xpath = path;
  if (!r.xml_default_prefix.empty()) xpath = changed = xpath_text::WithDefaultPrefix(xpath, r.xml_default_prefix);
  if (node && !(atomic && xpath == ".")) xpath = changed = xpath_text::FromNodeContext(xpath);
  std::string ns = xpath_text::NamespaceArray(r.xml_namespaces);
  if (!ns.empty()) ns = ", " + ns;
  if (method == Method::kValue) {
    out.type = xpath_text::ValueType(type);
    if (out.type.empty()) out.type = "text";
    std::string cast = out.type == "text" ? "" : "::" + out.type;
    out.string = out.type == "text" || out.type.starts_with("varchar") || out.type.starts_with("char");
    if (out.string) {
      // xpath() gives text escaped ("&amp;") and CDATA with its markers,
      // and finds no text node in an empty element: the support file's
      // pellador_xml_text reads the node's string value, '' for an empty
      // element, NULL for none.
      if (xpath == "/*" || xpath == ".") {
        // The node itself, a text or an attribute of .nodes() too, or the
        // whole document.
        out.prefix = "pellador_xml_text(";
        out.suffix = ")" + cast;
      } else {
        out.prefix = "pellador_xml_text((xpath(" + xpath_text::Literal(xpath) + ", ";
        out.suffix = ns + "))[1])" + cast;
      }
    } else if (atomic && xpath == ".") {
      // The node of .nodes() is a text or an attribute already.
      out.suffix = "::text" + cast;
    } else if (xpath == "/*" || xpath == ".") {
      // The text of the whole node, or of the whole document.
      out.prefix = std::string("(xpath('string(") + (node ? "/*" : ".") + ")', ";
      out.suffix = ns + "))[1]::text" + cast;
    } else {
      out.prefix = "(xpath(" + xpath_text::Literal(xpath_text::ValuePath(xpath)) + ", ";
      out.suffix = ns + "))[1]::text" + cast;
    }
  } else if (method == Method::kNodes) {
    out.prefix = "unnest(xpath(" + xpath_text::Literal(xpath) + ", ";
    out.suffix = ns + "))";
  } else if (method == Method::kQuery) {
    out.prefix = "array_to_string(xpath(" + xpath_text::Literal(xpath) + ", ";
    out.suffix = ns + "), '')::xml";
  } else {
    out.prefix = "xpath_exists(" + xpath_text::Literal(xpath) + ", ";
    out.suffix = ns + ")::int";
  }
  // A value of the statement is an XPath string in the built text.
  for (size_t at = out.prefix.find('\x01'); at != std::string::npos; at = out.prefix.find('\x01', at)) {
    size_t end = out.prefix.find('\x01', at + 1);
    if (end == std::string::npos) break;
    std::string value = "\"' || " + out.prefix.substr(at + 1, end - at - 1) + " || '\"";
    out.prefix.replace(at, end - at + 1, value);
    at += value.size();
  }
  return out;
}

}  // namespace

bool SqlParser::ParseXmlMethodCall(Token* name, Token* open, Token* object) {
  if (name == nullptr || open == nullptr || name->source == nullptr || !IsSqlServerSource() ||
      !IsTarget(SQL_POSTGRESQL))
    return false;
  std::string_view text(name->source, name->source_len);
  size_t dot = text.rfind('.');
  if (dot == std::string_view::npos || dot + 1 >= text.size()) return false;
  Method method = MethodOf(text.substr(dot + 1));
  std::string_view object_text = text.substr(0, dot);
  if (method == Method::kNone || object_text.empty() != (object != nullptr)) return false;
  if (method == Method::kModify) {
    WarnStatementOnce(name,
                      "xml method " + sqltext::SourceText(name) + "() kept as written: PostgreSQL's xml has no modify()");
    return false;
  }
  Token* path = GetNextStringToken();
  if (path == nullptr) return false;
  Token* type = nullptr;
  if (method == Method::kValue) {
    Token* comma = GetNextCharToken(',');
    type = comma != nullptr ? GetNextStringToken() : nullptr;
    if (type == nullptr) {
      PushBack(path);
      return false;
    }
  }
  Token* close = GetNextCharToken(')');
  if (close == nullptr) {
    PushBack(path);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseXmlMethodCall(%.*s)", Len(name), Txt(name));
  // A column's method is no column operand of a SELECT assignment's value.
  if (operand_watch_ != nullptr && object == nullptr && object_text[0] != '@') operand_watch_->query = true;

  // The object: a variable, a column (maybe of a .nodes() alias) or the
  // operand before the method.
  std::string target;
  bool node = false, atomic = false;
  if (object == nullptr && object_text[0] == '@') {
    Token probe;
    probe.type = TOKEN_WORD;
    probe.source = object_text.data();
    probe.source_len = static_cast<uint32_t>(object_text.size());
    Token* declared = FindVariableOrParameter(&probe);
    target = declared != nullptr && declared->replacement != nullptr
                 ? std::string(declared->replacement, declared->replacement_len())
                 : std::string(object_text.substr(1));
  } else if (object == nullptr) {
    target = PlainName(object_text);
    std::string key = NameKey(object_text);
    for (const auto& [column, text_nodes] : routine_.xml_node_columns) {
      if (column == key || EndsAfterDot(column, key)) {
        node = true;
        atomic = text_nodes;
        break;
      }
    }
  }

  std::string xpath = MethodLiteralText(path);
  // sql:variable("@v") and sql:column("c") stand for the values of the
  // statement: the path becomes a text built around them, marked "\x01".
  auto with_statement_values = [&](std::string& p) {
    std::string out;
    size_t i = 0;
    for (;;) {
      size_t at = p.find("sql:", i);
      if (at == std::string::npos) break;
      bool variable = p.compare(at, 13, "sql:variable(") == 0;
      bool column = p.compare(at, 11, "sql:column(") == 0;
      size_t open_at = p.find('(', at);
      size_t close_at = open_at != std::string::npos ? p.find(')', open_at) : std::string::npos;
      if ((!variable && !column) || close_at == std::string::npos) {
        out.append(p, i, at + 4 - i);
        i = at + 4;
        continue;
      }
      std::string arg = p.substr(open_at + 1, close_at - open_at - 1);
      while (!arg.empty() && (arg.front() == '"' || arg.front() == '\'' || arg.front() == ' ')) arg.erase(0, 1);
      while (!arg.empty() && (arg.back() == '"' || arg.back() == '\'' || arg.back() == ' ')) arg.pop_back();
      std::string value;
      if (variable) {
        Token probe;
        probe.type = TOKEN_WORD;
        probe.source = arg.c_str();
        probe.source_len = static_cast<uint32_t>(arg.size());
        Token* declared = arg.empty() ? nullptr : FindVariableOrParameter(&probe);
        // XPath 1.0 compares numbers and strings only.
        if (declared == nullptr || declared->replacement == nullptr || declared->data_class == DATA_DATETIME) return false;
        value.assign(declared->replacement, declared->replacement_len());
      } else {
        value = PlainName(arg);
      }
      out.append(p, i, at - i);
      out += '\x01';
      out += value;
      out += '\x01';
      i = close_at + 1;
    }
    out.append(p, i, std::string::npos);
    p = out;
    return true;
  };
  if (!with_statement_values(xpath)) {
    WarnStatementOnce(name, "xml method " + sqltext::SourceText(name) +
                                "() kept as written: it compares with a value of a type XPath 1.0 has not");
    PushBack(path);
    return false;
  }
  std::string type_text = type != nullptr ? MethodLiteralText(type) : std::string();
  CallText call = TextOfCall(routine_, method, xpath, type_text, node, atomic);
  if (call.string) name->data_class = DATA_STRING;
  const std::string& prefix = call.prefix;
  const std::string& suffix = call.suffix;
  const std::string& pg_type = call.type;
  if (object == nullptr && !node && object_text[0] != '@') {
    // A .nodes() alias of the FROM after the select list may name it.
    routine_.xml_column_calls.push_back({name, static_cast<int>(method), NameKey(object_text), target, xpath, type_text});
  }

  if (object == nullptr) {
    Token::ChangeRaw(name, prefix + target + suffix);
  } else if (method == Method::kValue && IsSelfText(xpath) && NextWrittenToken(object) == string_agg_query_.select &&
             string_agg_query_.select != nullptr) {
    // The text a FOR XML PATH(''), TYPE query built is the value already.
    if (pg_type == "text" || pg_type.starts_with("varchar")) Token::Remove(name, false);
    else Token::ChangeRaw(name, "::" + pg_type);
    // The query stands for the value: "+" after it joins strings.
    object->data_class = name->data_class;
  } else {
    PrependRaw(function_args::WithInsertedBefore(object), prefix);
    Token::ChangeRaw(name, suffix);
  }
  Token::RemoveRange(open, close);
  // A word right after the call, as in CAST(x.value(...)AS XML), keeps apart.
  Token* after = GetNextToken();
  PushBack(after);
  if (after != nullptr && after == close->next && (after->type == TOKEN_WORD || after->type == TOKEN_IDENT))
    PrependRaw(after, " ");
  if (node && xpath.find("..") != std::string::npos) {
    WarnEntry(name, "xml path " + xpath + " climbs above its node, which xpath() has not: it finds nothing");
  }
  return true;
}

void SqlParser::ReadXmlMethodAfter(Token* object) {
  if (object == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return;
  for (;;) {
    Token* next = GetNextToken();
    if (next == nullptr) break;
    Token* open = sqltext::IsMethodWord(next) ? GetNextCharToken('(') : nullptr;
    if (open == nullptr || !ParseXmlMethodCall(next, open, object)) {
      PushBack(next);
      break;
    }
  }
  if (string_agg_query_.select != nullptr && NextWrittenToken(object) == string_agg_query_.select)
    string_agg_query_.end = GetLastToken();
}

bool SqlParser::ReadXmlNodesTable() {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* t = GetNextToken();
  if (t == nullptr) return false;
  std::string_view text = t->source != nullptr ? std::string_view(t->source, t->source_len) : std::string_view();
  size_t dot = text.rfind('.');
  Token* open = (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) && dot != std::string_view::npos && dot > 0 &&
                        MethodOf(text.substr(dot + 1)) == Method::kNodes
                    ? GetNextCharToken('(')
                    : nullptr;
  if (open == nullptr) {
    PushBack(t);
    return false;
  }
  if (!ParseXmlMethodCall(t, open)) {
    PushBack(t);
    return false;
  }
  Token* path = open->next;
  while (path != nullptr && path->type != TOKEN_STRING) path = path->next;
  bool text_nodes = path != nullptr && !xpath_text::EndsWithElementStep(MethodLiteralText(path));
  // [AS] alias(column): the column holds the nodes.
  Token* as = GetNextWordToken("AS");
  Token* alias = GetNextToken();
  bool named = as != nullptr ? alias != nullptr && (alias->type == TOKEN_WORD || alias->type == TOKEN_IDENT)
                             : sqlquery::IsAliasWord(*this, alias);
  if (!named) {
    PushBack(as != nullptr ? as : alias);
    return true;
  }
  ConvertIdentifier(alias, IDENT_NAME);
  if (GetNextCharToken('(') != nullptr) {
    if (Token* column = GetNextIdentToken(IDENT_NAME)) {
      std::string key = NameKey(sqltext::SourceText(alias)) + "." + NameKey(sqltext::SourceText(column));
      routine_.xml_node_columns.emplace_back(key, text_nodes);
      for (auto& call : routine_.xml_column_calls) {
        if (call.call == nullptr || !(call.key == key || EndsAfterDot(key, call.key))) continue;
        CallText text = TextOfCall(routine_, static_cast<Method>(call.method), call.path, call.type, true, text_nodes);
        Token::ChangeRaw(call.call, text.prefix + call.target + text.suffix);
        call.call = nullptr;
      }
    }
    GetNextCharToken(')');
  }
  return true;
}

bool SqlParser::ReadXmlNamespaces(Token* with, bool* alone) {
  *alone = false;
  if (with == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* word = GetNextWordToken("XMLNAMESPACES");
  if (word == nullptr) return false;
  Token* open = GetNextCharToken('(');
  if (open == nullptr) {
    PushBack(word);
    return false;
  }
  routine_.xml_namespaces.clear();
  routine_.xml_default_prefix.clear();
  std::string default_uri;
  do {
    if (GetNextWordToken("DEFAULT") != nullptr) {
      if (Token* uri = GetNextStringToken()) default_uri = MethodLiteralText(uri);
      continue;
    }
    Token* uri = GetNextStringToken();
    if (uri == nullptr || GetNextWordToken("AS") == nullptr) break;
    Token* prefix = GetNextToken();
    if (prefix == nullptr) break;
    routine_.xml_namespaces.emplace_back(PlainName(sqltext::SourceText(prefix)), MethodLiteralText(uri));
  } while (GetNextCharToken(',') != nullptr);
  Token* close = GetNextCharToken(')');
  if (!default_uri.empty()) {
    // xpath() has no default namespace: it takes a prefix of its own.
    std::string prefix = "dflt";
    for (int n = 1;; ++n) {
      bool used = false;
      for (const auto& ns : routine_.xml_namespaces) used = used || ns.first == prefix;
      if (!used) break;
      prefix = "dflt" + std::to_string(n);
    }
    routine_.xml_default_prefix = prefix;
    routine_.xml_namespaces.emplace_back(prefix, default_uri);
  }
  tk_logger::log(tk_log_detail, "SqlParser::ReadXmlNamespaces(%zu)", routine_.xml_namespaces.size());
  Token* last = close != nullptr ? close : GetLastToken();
  if (Token* comma = GetNextCharToken(',')) {
    Token::RemoveRange(word, comma);
  } else {
    Token::RemoveRange(with, last);
    Token::Remove(last, false);  // and the blank after it
    *alone = true;
  }
  return true;
}
