// EXECUTE and EXEC: system procedures, procedure calls (CALL for MySQL too),
// dynamic SQL, and EXECUTE IMMEDIATE with INTO and USING.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/dml_readers.h"
#include "sqlparser/statements/statement_words.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

// One argument of an EXEC call: from its first token (the parameter name when
// named) to the last token of its value.
struct CallArgument {
  Token* first = nullptr;
  Token* value = nullptr;
  Token* last = nullptr;
  bool named = false;
  bool default_value = false;
  bool output = false;  // marked OUTPUT
};

namespace {

using sqldml::IsName;

bool StartsWithAtSign(const Token* t) { return t != nullptr && t->source != nullptr && t->source_len > 0 && t->source[0] == '@'; }

// The name after the last dot of a procedure name, without brackets or quotes, in lower
// case: sp_who of [master].[dbo].[sp_who].
std::string LastNamePart(const Token* t) {
  std::string key = ScriptProcedures::Key(t != nullptr && t->source != nullptr ? std::string_view(t->source, t->source_len)
                                                                               : std::string_view());
  size_t dot = key.rfind('.');
  if (dot != std::string::npos) key.erase(0, dot + 1);
  return key;
}

// The system procedures a call keeps as such; a user procedure named sp_...
// is CALLed like any other.
bool IsSystemProcedureName(const Token* t) {
  static const char* const kNames[] = {
      "sp_addextendedproperty", "sp_addlinkedserver", "sp_addlinkedsrvlogin", "sp_addlogin", "sp_addrole",
      "sp_addrolemember", "sp_addsrvrolemember", "sp_addtype", "sp_adduser", "sp_altermessage", "sp_attach_db",
      "sp_autostats", "sp_bindrule", "sp_change_users_login", "sp_changedbowner", "sp_columns", "sp_configure",
      "sp_createstats", "sp_cycle_errorlog", "sp_databases", "sp_dboption", "sp_defaultdb", "sp_depends",
      "sp_describe_first_result_set", "sp_detach_db", "sp_dropextendedproperty", "sp_droplogin", "sp_droprole",
      "sp_droprolemember", "sp_dropserver", "sp_droptype", "sp_dropuser", "sp_execute", "sp_execute_external_script",
      "sp_executesql", "sp_fkeys", "sp_getapplock", "sp_grantdbaccess", "sp_help", "sp_helpconstraint", "sp_helpdb",
      "sp_helpfile", "sp_helpindex", "sp_helplogins", "sp_helprotect", "sp_helpserver", "sp_helpstats", "sp_helptext",
      "sp_helptrigger", "sp_helpuser", "sp_lock", "sp_monitor", "sp_msforeachdb", "sp_msforeachtable",
      "sp_oacreate", "sp_oadestroy", "sp_oageterrorinfo", "sp_oagetproperty", "sp_oamethod", "sp_oasetproperty",
      "sp_password", "sp_pkeys", "sp_prepare", "sp_prepexec", "sp_query_store_flush_db", "sp_readerrorlog",
      "sp_recompile", "sp_refreshsqlmodule", "sp_refreshview", "sp_releaseapplock", "sp_rename",
      "sp_revokedbaccess", "sp_send_dbmail", "sp_serveroption", "sp_set_session_context", "sp_settriggerorder",
      "sp_spaceused", "sp_statistics", "sp_stored_procedures", "sp_tableoption", "sp_tables", "sp_trace_create",
      "sp_trace_setevent", "sp_trace_setfilter", "sp_trace_setstatus", "sp_unbindrule", "sp_unprepare",
      "sp_updateextendedproperty", "sp_updatestats", "sp_who", "sp_who2", "sp_xml_preparedocument",
      "sp_xml_removedocument", "sp_start_job", "sp_stop_job", "sp_add_job", "sp_add_jobstep",
      "sp_add_jobschedule", "sp_add_jobserver", "sp_delete_job", "sp_update_job", "sp_help_job", "sp_addmessage",
      "sp_dropmessage",
  };
  if (!IsName(t) || t->source == nullptr) return false;
  std::string last = LastNamePart(t);
  for (const char* name : kNames)
    if (last == name) return true;
  return false;
}

// A text as a PostgreSQL string literal.
std::string QuotedLiteral(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') quoted += '\'';
    quoted += c;
  }
  return quoted + "'";
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool SameNoCase(char a, char b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
  return lower(a) == lower(b);
}

// Where "@name" standing alone at `at` in `text` (no "@" or name character
// before it, no name character after it) ends; with `assignment` only where
// "=" (not "==") follows, past it and the blanks around it. npos elsewhere.
size_t ParameterEnd(const std::string& text, size_t at, const std::string& name, bool assignment) {
  bool match = text[at] == '@' && at + 1 + name.size() <= text.size() &&
               (at == 0 || (text[at - 1] != '@' && !IsWordChar(text[at - 1])));
  for (size_t k = 0; match && k < name.size(); ++k) match = SameNoCase(text[at + 1 + k], name[k]);
  size_t end = at + 1 + name.size();
  if (match && end < text.size() && IsWordChar(text[end])) match = false;
  if (match && assignment) {
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
    match = end < text.size() && text[end] == '=' && (end + 1 >= text.size() || text[end + 1] != '=');
    if (match) {
      ++end;
      while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
    }
  }
  return match ? end : std::string::npos;
}

// Replaces each @name standing alone in `text` by `replacement`; with
// `assignment` only where "=" follows, the "=" replaced too.
std::string ReplaceParameter(const std::string& text, const std::string& name, const std::string& replacement,
                             bool assignment) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = ParameterEnd(text, i, name, assignment);
    if (end == std::string::npos) {
      out += text[i++];
      continue;
    }
    out += replacement;
    i = end;
  }
  return out;
}

// An OUTPUT parameter's T-SQL assignment "SET @name = x" in `text` as the
// query "SELECT x", whose row EXECUTE ... INTO takes.
std::string SetAsSelect(const std::string& text, const std::string& name) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = std::string::npos;
    if (i + 3 < text.size() && SameNoCase(text[i], 's') && SameNoCase(text[i + 1], 'e') &&
        SameNoCase(text[i + 2], 't') && (i == 0 || (text[i - 1] != '@' && !IsWordChar(text[i - 1])))) {
      size_t at = i + 3;
      while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
      if (at > i + 3 && at < text.size()) end = ParameterEnd(text, at, name, true);
    }
    if (end == std::string::npos) {
      out += text[i++];
      continue;
    }
    out += "SELECT ";
    i = end;
  }
  return out;
}

// The parameters of sp_executesql's declaration text: names in lower case
// without "@", and whether each is OUTPUT.
// Whether `s` ends with `suffix` (upper case) and is longer, ignoring the
// case of letters.
bool EndsWithUpper(std::string_view s, std::string_view suffix) {
  if (s.size() <= suffix.size()) return false;
  const size_t from = s.size() - suffix.size();
  for (size_t i = 0; i < suffix.size(); ++i) {
    const char c = s[from + i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c) != suffix[i]) return false;
  }
  return true;
}

std::vector<std::pair<std::string, bool>> DeclaredParameters(std::string_view text) {
  std::vector<std::pair<std::string, bool>> parameters;
  auto flush = [&](std::string_view item) {
    size_t at = item.find('@');
    if (at == std::string_view::npos) return;
    size_t end = at + 1;
    while (end < item.size() && IsWordChar(item[end])) ++end;
    std::string name = ScriptProcedures::Key(item.substr(at + 1, end - at - 1));
    size_t last = item.find_last_not_of(" \t\r\n");
    item = item.substr(0, last == std::string_view::npos ? 0 : last + 1);
    bool output = EndsWithUpper(item, " OUTPUT") || EndsWithUpper(item, " OUT");
    parameters.emplace_back(std::move(name), output);
  };
  // Items end at the commas outside parentheses.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      flush(text.substr(start, i - start));
      start = i + 1;
    }
  }
  flush(text.substr(start));
  return parameters;
}

// What lies between a literal's quotes (after an N or other prefix), with
// doubled quotes made one; false when `written` is no quoted literal.
bool Unquoted(std::string_view written, std::string* text) {
  size_t open = written.find('\'');
  if (open == std::string_view::npos || written.size() < open + 2 || written.back() != '\'') return false;
  text->clear();
  for (size_t i = open + 1; i + 1 < written.size(); ++i) {
    if (written[i] == '\'' && i + 2 < written.size() && written[i + 1] == '\'') ++i;
    text->push_back(written[i]);
  }
  return true;
}

// The text of a string literal token as the output writes it; false for
// another token.
bool ReadLiteralText(const Token* first, const Token* last, std::string* text) {
  if (first == nullptr || first != last || first->type != TOKEN_STRING) return false;
  return Unquoted(OutputText(first), text);
}

// Whether `t` can open the argument list of an EXEC call.
bool BeginsArgument(SqlParser& p, Token* t) {
  if (t == nullptr) return false;
  if (t->type == TOKEN_STRING) return true;
  if (t->type == TOKEN_CHAR) return false;
  if (StartsWithAtSign(t) || Token::IsNumber(t) || Is(t, "NULL") || Is(t, "DEFAULT")) return true;
  if (t->source != nullptr && t->source_len > 0 && (t->source[0] == '-' || t->source[0] == '+')) return true;
  return IsName(t) && !sqlwords::EndsStatementBefore(p, t) && p.IsValidAlias(t);
}

// Removes OUTPUT or OUT after an argument, with the blanks before it; true
// when there was one.
bool DropOutputMarker(SqlParser& p) {
  Token* output = p.GetNextWordToken("OUTPUT");
  if (output == nullptr) output = p.GetNextWordToken("OUT");
  if (output == nullptr) return false;
  output->flags |= TOKEN_REMOVED;
  for (Token* b = output->prev; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->prev)
    b->flags |= TOKEN_REMOVED;
  return true;
}

// The type name of a converted type text or word, in upper case, with the
// names PostgreSQL takes for one type made one.
std::string TypeBase(std::string_view type) {
  std::string base;
  for (char c : type) {
    if (c == '(' || c == ' ' || c == '\t' || c == '\r' || c == '\n') break;
    base.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c);
  }
  if (base == "INTEGER" || base == "INT4") return "INT";
  if (base == "INT8") return "BIGINT";
  if (base == "INT2") return "SMALLINT";
  if (base == "DECIMAL") return "NUMERIC";
  if (base == "BOOL") return "BOOLEAN";
  return base;
}

// The converted type word of a declared variable or parameter: the first
// word after its name, past AS.
std::string DeclaredTypeBase(const Token* declaration) {
  for (const Token* t = declaration != nullptr ? Token::NextPastBlank(declaration) : nullptr; t != nullptr;
       t = Token::NextPastBlank(t)) {
    if (Token::IsBlank(t) || (t->flags & TOKEN_INSERTED) || Token::IsWord(t, "AS")) continue;
    if (t->type != TOKEN_WORD && t->type != TOKEN_IDENT) return std::string();
    return TypeBase(OutputText(t));
  }
  return std::string();
}

// Removes `first` through `last`; when a comment stands among them, the
// comments, the blank before each and the line ends stay, so that no comment
// swallows what follows.
void RemoveKeepingComments(Token* first, Token* last) {
  bool comment = false;
  for (Token* t = first; t != nullptr; t = t->next) {
    if (t->type == TOKEN_COMMENT) comment = true;
    if (t == last) break;
  }
  for (Token* t = first; t != nullptr; t = t->next) {
    bool keep = comment && (t->type == TOKEN_COMMENT || t->chr == '\n' || t->chr == '\r' ||
                            (Token::IsBlank(t) && t->next != nullptr && t->next->type == TOKEN_COMMENT));
    if (!keep) t->flags |= TOKEN_REMOVED;
    if (t == last) break;
  }
}

// WITH RECOMPILE after a call: PostgreSQL has no such option. A WITH with
// further options is left as written.
void DropRecompileOption(SqlParser& p) {
  Token* with = p.GetNextWordToken("WITH");
  if (with == nullptr) return;
  Token* recompile = p.GetNextWordToken("RECOMPILE");
  if (recompile == nullptr) {
    p.PushBack(with);
    return;
  }
  if (p.GetNextCharToken(',') != nullptr) {
    p.PushBack(with);  // more options: the clause stays as written
    return;
  }
  Token::RemoveRange(with, recompile);
  Token::Remove(with, true);
}


// PostgreSQL has no DEFAULT argument: a named one is left out, and so are the
// positional ones after the last positional value, so that the parameters
// take their defaults. A DEFAULT before a value is left to
// NameArgumentsAfterDefault. Returns the index of the last argument kept, -1
// for none.
int DropDefaultArguments(const std::vector<CallArgument>& arguments, Token* name) {
  int last_value = -1;
  for (size_t i = 0; i < arguments.size(); ++i)
    if (!arguments[i].named && !arguments[i].default_value) last_value = static_cast<int>(i);
  auto dropped = [&](size_t i) {
    return arguments[i].default_value && (arguments[i].named || static_cast<int>(i) > last_value);
  };
  int last_kept = -1;
  for (size_t i = 0; i < arguments.size(); ++i)
    if (!dropped(i)) last_kept = static_cast<int>(i);
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (!dropped(i)) continue;
    if (static_cast<int>(i) < last_kept) {
      // With the separator after it, up to the next argument.
      RemoveKeepingComments(arguments[i].first, arguments[i + 1].first->prev);
    }
  }
  if (last_kept + 1 < static_cast<int>(arguments.size())) {
    // The trailing ones, with the separator before them.
    Token* from = last_kept >= 0 ? WithInsertedAfter(arguments[last_kept].last)->next : name->next;
    RemoveKeepingComments(from, arguments.back().last);
  }
  return last_kept;
}

// Reads on to the end of the statement: before ";" or a word that starts the
// next statement, outside parentheses (WITH RESULT SETS stays in).
void SkipToStatementEnd(SqlParser& p) {
  int depth = 0;
  while (Token* t = p.GetNextToken()) {
    if (Token::IsChar(t, '(')) {
      ++depth;
    } else if (Token::IsChar(t, ')')) {
      --depth;
    } else if (depth <= 0 && Is(t, "WITH")) {
      if (p.GetNextWordToken("RESULT") != nullptr) continue;
      p.PushBack(t);
      return;
    } else if (depth <= 0 && (Token::IsChar(t, ';') || sqlwords::EndsStatementBefore(p, t))) {
      p.PushBack(t);
      return;
    }
  }
}

// The first word of `line` and what follows it, past blanks.
std::string_view FirstWord(std::string_view line, std::string_view* rest) {
  size_t end = 0;
  while (end < line.size() && IsWordChar(line[end])) ++end;
  size_t next = end;
  while (next < line.size() && (line[next] == ' ' || line[next] == '\t')) ++next;
  *rest = line.substr(next);
  return line.substr(0, end);
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (w.size() == word.size() && EqualsNoCase(w.data(), word.data(), w.size())) return true;
  return false;
}

// Whether a statement of dynamic SQL starts as plain SQL once converted,
// which EXECUTE runs. A body that declares variables, opens result-set
// cursors, uses PL/pgSQL statements or creates a routine (whose T-SQL body
// a statement leaves as written) is not taken.
bool StartsPlainStatement(std::string_view line) {
  std::string_view rest;
  std::string_view word = FirstWord(line, &rest);
  if (!IsOneOf(word, {"ALTER", "CREATE", "DELETE", "DROP", "INSERT", "MERGE", "TRUNCATE", "UPDATE", "WITH"}))
    return false;
  if (!IsOneOf(word, {"ALTER", "CREATE"})) return true;
  std::string_view ignored;
  return !IsOneOf(FirstWord(rest, &ignored), {"OR", "PROC", "PROCEDURE", "FUNCTION", "TRIGGER"});
}

// Reads T-SQL text by words, past blanks and comments; quoted names, string
// literals and parenthesized groups are gone over whole.
struct TextWords {
  std::string_view text;
  size_t at = 0;

  bool AtEnd() const { return at >= text.size(); }
  char Next() const { return at < text.size() ? text[at] : '\0'; }
  void SkipGap() {
    while (at < text.size()) {
      const char c = text[at];
      const char next = at + 1 < text.size() ? text[at + 1] : '\0';
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++at;
      } else if (c == '-' && next == '-') {
        while (at < text.size() && text[at] != '\n') ++at;
      } else if (c == '/' && next == '*') {
        int depth = 0;  // T-SQL block comments nest
        while (at < text.size()) {
          if (text.compare(at, 2, "/*") == 0) ++depth, at += 2;
          else if (text.compare(at, 2, "*/") == 0 && --depth == 0) { at += 2; break; }
          else ++at;
        }
      } else {
        break;
      }
    }
  }
  // The word at the reading point, past the gap before it; empty before
  // another character.
  std::string_view Word() {
    SkipGap();
    size_t start = at;
    while (at < text.size() && IsWordChar(text[at])) ++at;
    return text.substr(start, at - start);
  }
  // One item past the gap: a word, a quoted name or literal, a group in
  // parentheses or another character; false at the end of the text or
  // where an item runs past it.
  bool SkipItem() {
    SkipGap();
    if (AtEnd()) return false;
    const char c = text[at];
    if (IsWordChar(c)) {
      Word();
      return true;
    }
    if (c == '\'' || c == '"' || c == '[') {
      const char close = c == '[' ? ']' : c;
      for (++at; at < text.size(); ++at) {
        if (text[at] != close) continue;
        if (at + 1 < text.size() && text[at + 1] == close) {
          ++at;  // doubled: still inside the item
          continue;
        }
        ++at;
        return true;
      }
      return false;
    }
    ++at;
    if (c != '(') return true;
    for (;;) {
      SkipGap();
      if (AtEnd()) return false;
      if (text[at] == ')') {
        ++at;
        return true;
      }
      if (!SkipItem()) return false;
    }
  }
};

bool WordIs(std::string_view word, std::string_view upper) {
  return word.size() == upper.size() && EqualsNoCase(word.data(), upper.data(), upper.size());
}

// After SELECT: whether the query returns its rows. One that stores them,
// SELECT @v = ... or SELECT ... INTO table, returns none; what the text does
// not show counts as a query.
DynamicTextStart QueryAfterSelect(TextWords words) {
  // Past ALL or DISTINCT and TOP n [PERCENT] [WITH TIES] to the first item.
  TextWords ahead = words;
  std::string_view word = ahead.Word();
  if (WordIs(word, "ALL") || WordIs(word, "DISTINCT")) {
    words = ahead;
    word = ahead.Word();
  }
  if (WordIs(word, "TOP") && ahead.SkipItem()) {
    words = ahead;
    if (WordIs(ahead.Word(), "PERCENT")) words = ahead;
    ahead = words;
    if (WordIs(ahead.Word(), "WITH") && WordIs(ahead.Word(), "TIES")) words = ahead;
  }
  words.SkipGap();
  if (words.Next() == '@' && words.at + 1 < words.text.size() && words.text[words.at + 1] != '@') {
    ++words.at;
    words.Word();
    words.SkipGap();
    if (words.Next() == '=') return DYNAMIC_TEXT_OTHER;
  }
  while (words.SkipItem()) {
    std::string_view item = words.text.substr(0, words.at);
    size_t start = item.size();
    while (start > 0 && IsWordChar(item[start - 1])) --start;
    word = item.substr(start);
    if (WordIs(word, "FROM")) break;
    if (WordIs(word, "INTO")) return DYNAMIC_TEXT_OTHER;
  }
  return DYNAMIC_TEXT_QUERY;
}

// How the T-SQL text `text` begins; `whole` when it is the whole text, not
// only what is seen of it.
DynamicTextStart StartOfText(std::string_view text, bool whole) {
  TextWords words{text};
  words.SkipGap();
  while (words.Next() == '(') {
    ++words.at;
    words.SkipGap();
  }
  std::string_view word = words.Word();
  if (words.AtEnd() && !whole) return DYNAMIC_TEXT_UNSEEN;  // the word may go on past the literal
  if (word.empty()) return DYNAMIC_TEXT_OTHER;
  if (WordIs(word, "SELECT")) return QueryAfterSelect(words);
  if (!WordIs(word, "WITH")) return DYNAMIC_TEXT_OTHER;
  // The statement after the common table expressions: name [(columns)]
  // AS (query), each after a ",". A form not read so, or one the text does
  // not show to its end, counts as a query.
  for (;;) {
    if (!words.SkipItem()) return DYNAMIC_TEXT_QUERY;
    words.SkipGap();
    if (words.Next() == '(' && !words.SkipItem()) return DYNAMIC_TEXT_QUERY;
    if (!WordIs(words.Word(), "AS")) return DYNAMIC_TEXT_QUERY;
    words.SkipGap();
    if (words.Next() != '(' || !words.SkipItem()) return DYNAMIC_TEXT_QUERY;
    words.SkipGap();
    if (words.Next() != ',') break;
    ++words.at;
  }
  word = words.Word();
  if (WordIs(word, "SELECT")) return QueryAfterSelect(words);
  return word.empty() || (words.AtEnd() && !whole) ? DYNAMIC_TEXT_QUERY : DYNAMIC_TEXT_OTHER;
}

// The text of a T-SQL string literal as written: what lies between its
// quotes, with doubled quotes made one.
std::string LiteralSourceText(const Token* t) {
  std::string text;
  Unquoted(std::string_view(t->source, t->source_len), &text);
  return text;
}

bool IsSourceChar(const Token* t, char c) {
  return t != nullptr && (t->source != nullptr ? t->source_len == 1 && t->source[0] == c : t->chr == c);
}

// The tokens of a value first..last as its text wrote them: no blanks,
// comments or insertions.
std::vector<const Token*> ValueTokens(const Token* first, const Token* last) {
  std::vector<const Token*> out;
  out.reserve(8);  // a value is mostly a few tokens: grown once at most
  for (const Token* t = first; t != nullptr; t = Token::NextPastBlank(t)) {
    if (!Token::IsBlank(t) && t->type != TOKEN_COMMENT && (t->flags & TOKEN_INSERTED) == 0 &&
        (t->source != nullptr || t->chr != 0))
      out.push_back(t);
    if (t == last) break;
  }
  return out;
}

// The temporary tables (#t, ##t) a T-SQL text names, as PostgreSQL's names.
std::vector<std::string> TempTablesNamed(std::string_view text) {
  std::vector<std::string> names;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '#' || (i > 0 && (IsWordChar(text[i - 1]) || text[i - 1] == '#'))) continue;
    size_t end = i;
    while (end < text.size() && (text[end] == '#' || IsWordChar(text[end]))) ++end;
    std::string name = SqlParser::TempTableName(text.substr(i, end - i));
    if (!name.empty()) names.push_back(std::move(name));
    i = end;
  }
  return names;
}

// The inner writer's output with LF line ends, as the checks below read it,
// but for the bytes of its string literals (and quoted names), line ends
// included: they are the values the statements store. A lone CR outside
// them ends a line too.
std::string WithLfLineEnds(std::string_view out) {
  std::string text;
  text.reserve(out.size());
  char quote = 0;  // of an open string or quoted name
  bool line_comment = false;
  size_t depth = 0;  // of nested block comments
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    const char next = i + 1 < out.size() ? out[i + 1] : '\0';
    if (quote != 0) {
      if (c == quote) quote = 0;  // a doubled quote closes and opens again
    } else if (c == '\r' || c == '\n') {
      line_comment = false;
      if (c == '\r' && next == '\n') ++i;
      text.push_back('\n');
      continue;
    } else if (line_comment) {
    } else if ((c == '/' && next == '*') || (depth > 0 && c == '*' && next == '/')) {
      if (c == '/') ++depth;
      else --depth;
      text.push_back(c);
      text.push_back(next);
      ++i;
      continue;
    } else if (depth == 0) {
      if (c == '\'' || c == '"') quote = c;
      line_comment = c == '-' && next == '-';
    }
    text.push_back(c);
  }
  return text;
}

// The statements of a T-SQL dynamic SQL text as PostgreSQL runs them: read
// by a parser of their own, as the body of a procedure, with what `outer`
// knows of the script. False when they need more than plain SQL statements.
// With `query` the text is one query whose rows are returned: the query
// alone, without its ";". With `queries`, the text is one query or more,
// each returning rows: the queries, each without its ";".
bool ConvertDynamicSql(const SqlParser& outer, std::string_view text, std::string* converted, bool query = false,
                       std::vector<std::string>* queries = nullptr) {
  if (outer.Learning()) return false;
  static constexpr std::string_view kName = "pellador_dynamic_sql";
  std::string wrapped = "CREATE PROCEDURE " + std::string(kName) + " AS\nBEGIN\n" + std::string(text) + "\nEND\n";
  std::string written;
  bool done = false;
  // The scanner's text and token sources are the thread's own: the inner
  // parser reads on a thread of its own, so the outer one's stay as they are.
  // Its log lines go where the caller's go: kept with the entry's when a
  // worker converts it, so that they are written with them, in the order
  // of the script, and dropped when the caller's are.
  std::vector<std::string>* kept_lines = tk_log_capture::target();
  const bool muted = tk_log_mute::active();
  auto read = [&] {
    // A short text's tokens fill a small part of a large page.
    if (wrapped.size() < 64 * 1024) Token::SmallPool();
    tk_log_capture capture(kept_lines);
    std::optional<tk_log_mute> mute;
    if (muted) mute.emplace();
    char* out = nullptr;
    uint32_t length = 0;
    try {
      SqlParser inner;
      inner.SetDialects(outer.source(), outer.target());
      inner.CopyKnowledge(outer);
      done = inner.Convert(wrapped.data(), static_cast<int32_t>(wrapped.size()), &out, &length, nullptr) == 0;
      if (done && out != nullptr) written = WithLfLineEnds(std::string_view(out, length));
    } catch (...) {
      done = false;
    }
    delete[] out;
  };
  try {
    std::thread(read).join();
  } catch (const std::system_error&) {
    return false;  // no thread to read on: the text stays as written
  }
  if (!done) return false;
  // Nothing but the name and the body: no parameters, no declarations.
  const std::string head = "CREATE OR REPLACE PROCEDURE " + std::string(kName);
  const std::string begin = "\nBEGIN\n";
  const std::string tail = "\nEND;\n$$ LANGUAGE plpgsql;";
  size_t start = written.find(head);
  size_t body_start = start == std::string::npos ? start : written.find(begin, start);
  size_t end = written.rfind(tail);
  if (body_start == std::string::npos || end == std::string::npos || end < body_start + begin.size()) return false;
  // A text that ends the procedure early leaves statements outside it.
  if (written.find(head, start + 1) != std::string::npos ||
      written.find_first_not_of(" \t\n", end + tail.size()) != std::string::npos)
    return false;
  std::string between;
  for (size_t i = start + head.size(); i < body_start; ++i)
    if (written[i] != ' ') between.push_back(written[i]);
  body_start += begin.size();
  std::string body = written.substr(body_start, end - body_start);
  if (query || queries != nullptr) {
    // Each query opens the next result-set cursor the procedure got, one
    // after the other, each a statement of its own.
    if (!between.starts_with("(") || !between.ends_with(")AS$$")) return false;
    std::vector<std::string> cursors;
    const std::string_view kBefore = "INOUT", kAfter = "refcursorDEFAULTNULL";
    for (std::string_view list = std::string_view(between).substr(1, between.size() - 6); !list.empty();) {
      const size_t comma = list.find(',');
      const std::string_view item = list.substr(0, comma);
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      if (!item.starts_with(kBefore) || !item.ends_with(kAfter) || item.size() <= kBefore.size() + kAfter.size())
        return false;
      const std::string_view cursor = item.substr(kBefore.size(), item.size() - kBefore.size() - kAfter.size());
      for (char c : cursor)
        if (!IsWordChar(c)) return false;
      cursors.emplace_back(cursor);
    }
    std::vector<std::string> found;
    std::string_view rest = body;
    for (const std::string& cursor : cursors) {
      const std::string open = "OPEN " + cursor + " FOR ";
      const size_t first = rest.find_first_not_of(" \t\n");
      if (first == std::string_view::npos || rest.compare(first, open.size(), open) != 0) return false;
      rest.remove_prefix(first + open.size());
      // The statement ends at its first ";" outside quotes and parentheses.
      size_t end_of_statement = std::string_view::npos;
      char quote = 0;
      int depth = 0;
      for (size_t at = 0; at < rest.size() && end_of_statement == std::string_view::npos; ++at) {
        const char c = rest[at];
        if (quote != 0) quote = c == quote ? 0 : quote;
        else if (c == '\'' || c == '"') quote = c;
        else if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (c == ';' && depth == 0) end_of_statement = at;
      }
      if (end_of_statement == std::string_view::npos) return false;
      found.emplace_back(rest.substr(0, end_of_statement));
      rest.remove_prefix(end_of_statement + 1);
    }
    if (rest.find_first_not_of(" \t\n") != std::string_view::npos || found.empty()) return false;
    if (queries != nullptr) {
      *queries = std::move(found);
      return true;
    }
    if (found.size() != 1) return false;
    *converted = std::move(found.front());
    return true;
  }
  if (between != "()AS$$") return false;
  // Each line that begins a statement begins a plain one.
  bool starts = true;
  for (size_t at = 0; at <= body.size();) {
    size_t eol = body.find('\n', at);
    if (eol == std::string::npos) eol = body.size();
    std::string_view line(body.data() + at, eol - at);
    size_t first = line.find_first_not_of(" \t");
    line = first == std::string_view::npos ? std::string_view() : line.substr(first);
    if (!line.empty() && !line.starts_with("--")) {
      if (starts && !StartsPlainStatement(line)) return false;
      size_t last = line.find_last_not_of(" \t");
      starts = line[last] == ';';
    }
    at = eol + 1;
  }
  size_t first = body.find_first_not_of(" \t\n");
  size_t last = body.find_last_not_of(" \t\n");
  if (first == std::string::npos) return false;
  *converted = body.substr(first, last - first + 1);
  return true;
}

}  // namespace

void SqlParser::CommentOutWithRaise(Token* first, Token* last, const std::string& what) {
  if (first == nullptr) return;
  WarnEntry(first, what + " not converted: commented out, raising where it runs");
  if (Token* semi = GetNextCharToken(';')) last = semi;
  last = WithInsertedAfter(last != nullptr ? last : first);
  if (Token* raise = CommentOutNotConverted(first, last, what)) AppendRaw(raise, ";");
}

namespace {

// How a value begins, given its tokens (ValueTokens): its leading string
// literals, joined by "+", or the variable it starts with, by how that
// variable's first value began (`starts`).
DynamicTextStart StartOfValue(SqlParser& p, const std::unordered_map<const Token*, DynamicTextStart>& starts,
                              const std::vector<const Token*>& tokens) {
  if (tokens.empty()) return DYNAMIC_TEXT_UNSEEN;
  const Token* lead = tokens.front();
  if (lead->type != TOKEN_STRING) {
    if (lead->source == nullptr || lead->source_len < 2 || lead->source[0] != '@' || lead->source[1] == '@')
      return DYNAMIC_TEXT_UNSEEN;
    auto it = starts.find(p.FindVariableOrParameter(const_cast<Token*>(lead)));
    return it != starts.end() ? it->second : DYNAMIC_TEXT_UNSEEN;
  }
  std::string text = LiteralSourceText(lead);
  size_t i = 0;
  while (i + 2 < tokens.size() && IsSourceChar(tokens[i + 1], '+') && tokens[i + 2]->type == TOKEN_STRING) {
    i += 2;
    text += LiteralSourceText(tokens[i]);
  }
  return StartOfText(text, i + 1 == tokens.size());
}

}  // namespace

void SqlParser::NoteAssignedText(Token* declaration, Token* first, Token* last, bool compound) {
  if (declaration == nullptr || first == nullptr || routine_.object_type != ROUTINE_PROCEDURE || !IsSqlServerSource() ||
      !IsTarget(SQL_POSTGRESQL) || routine_.dynamic_text_starts.contains(declaration))
    return;
  // An empty text, N'' or NULL, is one to be built: the next value decides.
  const std::vector<const Token*> tokens = ValueTokens(first, last);
  if (!compound && tokens.size() == 1 &&
      ((tokens[0]->type == TOKEN_STRING && LiteralSourceText(tokens[0]).empty()) || Is(tokens[0], "NULL")))
    return;
  // "+=" adds to the value before, which no assignment has given yet.
  routine_.dynamic_text_starts[declaration] =
      compound ? DYNAMIC_TEXT_UNSEEN : StartOfValue(*this, routine_.dynamic_text_starts, tokens);
}

bool SqlParser::ReturnsDynamicRows(Token* execute, Token* first, Token* last) {
  if (routine_.object_type != ROUTINE_PROCEDURE || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  const std::vector<const Token*> tokens = ValueTokens(first, last);
  const DynamicTextStart start = StartOfValue(*this, routine_.dynamic_text_starts, tokens);
  if (start == DYNAMIC_TEXT_UNSEEN && !routine_.dynamic_rows_unseen_said) {
    routine_.dynamic_rows_unseen_said = 1;
    WarnEntry(execute, "rows of dynamic SQL whose text is not seen to begin with SELECT or WITH are not returned");
  }
  if (start != DYNAMIC_TEXT_QUERY) return false;
  // A temporary table the text reads stays for the caller to fetch from.
  for (const Token* t : tokens) {
    if (t->type != TOKEN_STRING) continue;
    for (std::string& table : TempTablesNamed(LiteralSourceText(t)))
      if (routine_.result_set_temp_table_set.insert(table).second) routine_.result_set_temp_tables.push_back(table);
  }
  return true;
}

void SqlParser::SayDynamicTextRunsAsWritten(Token* execute, Token* first, Token* last) {
  // A literal is converted here; a text the routine builds is read when it runs.
  std::string literal;
  if (first == nullptr || routine_.dynamic_text_as_written_said != 0 || !IsSqlServerSource() ||
      !IsTarget(SQL_POSTGRESQL) || Learning() || ReadLiteralText(first, last, &literal))
    return;
  routine_.dynamic_text_as_written_said = 1;
  WarnEntry(execute, "dynamic SQL built at run time runs as written (T-SQL)");
}

std::pair<std::string, std::string> SqlParser::OpenDynamicRows(const std::string& query, const std::string& parameters,
                                                               std::string* after) {
  TextBuffer name;
  MakeCursorName(name);
  const std::string cursor(name.view());
  ++routine_.cursor_count;
  if (routine_.while_loops.empty()) {
    const ResultSetTarget target = SendResultSet();
    const std::string before = target.before.empty() ? "" : target.before + " ";
    if (!target.after.empty()) *after = "; " + target.after;
    return {before + "OPEN " + target.cursor + " FOR ", ""};
  }
  // In a loop each pass returns rows: they gather in a table that the
  // cursor reads once the outermost loop is done, as a query's do. The
  // table takes the query's columns; a ";" or comment that ends the text
  // would end CREATE TABLE before WITH NO DATA.
  const std::string table = "\"" + cursor + "$rows\"";
  auto& gathered = routine_.while_loops.front().gathered;
  if (std::find(gathered.begin(), gathered.end(), std::make_pair(cursor, table)) == gathered.end())
    gathered.emplace_back(cursor, table);
  return {"EXECUTE " + QuotedLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS " + table + " AS ") + " || regexp_replace(" +
              query + ", '[\\s;]+$', '') || chr(10) || 'WITH NO DATA'" + parameters + "; ",
          QuotedLiteral("INSERT INTO " + table + " ") + " || "};
}

void SqlParser::ParseExecuteSql(Token* execute, Token* status, Token* name, const std::string& insert_head) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseExecuteSql(%.*s)", Len(name), Txt(name));
  // The named form, @stmt = text, @params = declaration, gives the same two
  // arguments in the same places: the names are read past.
  auto skip_name = [this](std::string_view parameter) {
    Token* t = GetNextToken();
    if (StartsWithAtSign(t) && ScriptProcedures::Key(SourceText(t).substr(1)) == parameter &&
        GetNextCharToken('=') != nullptr)
      return;
    PushBack(t);
  };
  skip_name("stmt");
  Token* sql = GetNextToken();
  if (sql == nullptr || !ParseExpression(sql, EXPR_NORMAL)) {
    PushBack(sql);
    SqlServerAddStmtDelimiter(false);
    return;
  }
  Token* sql_last = GetLastToken();
  struct Given {
    std::string name;  // lower case, without "@"; empty when positional
    std::string value;
    bool output = false;
    size_t place = 0;  // a positional one's place, from 1, whose name the routine reads
  };
  std::vector<Given> given;
  Token* declaration = nullptr;
  Token* declaration_last = nullptr;
  if (GetNextCharToken(',') != nullptr) {
    skip_name("params");
    declaration = GetNextToken();
    if (declaration != nullptr && ParseExpression(declaration, EXPR_NORMAL)) {
      declaration_last = GetLastToken();
    } else {
      PushBack(declaration);
      declaration = nullptr;
    }
    while (declaration_last != nullptr && GetNextCharToken(',') != nullptr) {
      Token* t = GetNextToken();
      if (t == nullptr) break;
      Given argument;
      Token* value = t;
      if (StartsWithAtSign(t) && GetNextCharToken('=') != nullptr) {
        argument.name = ScriptProcedures::Key(SourceText(t).substr(1));
        value = GetNextToken();
      }
      if (Is(value, "DEFAULT")) continue;
      if (value == nullptr || !ParseExpression(value, EXPR_NORMAL)) {
        PushBack(value);
        break;
      }
      argument.value = OutputRange(value, GetLastToken());
      argument.output = DropOutputMarker(*this);
      given.push_back(argument);
    }
  }
  Token* last = GetLastToken();
  SayDynamicTextRunsAsWritten(execute, sql, sql_last);

  // Each argument's parameter: by name, or by its place in the declaration.
  std::string declared_text;
  std::vector<std::pair<std::string, bool>> declared;
  const bool literal_declaration = ReadLiteralText(declaration, declaration_last, &declared_text);
  if (literal_declaration) declared = DeclaredParameters(declared_text);
  // Declarations in a variable or built at run time name a positional
  // argument's parameter where the routine runs; an undeclared @name none.
  const std::string declarations = declaration_last != nullptr ? OutputRange(declaration, declaration_last) : "";
  const bool declared_at_run_time = !literal_declaration && !declarations.empty() && declarations.front() != '@';
  size_t position = 0;
  bool unnamed = false;
  std::vector<Given> inputs, outputs;
  std::vector<std::string> using_values, into;
  for (Given& argument : given) {
    bool declared_output = false;
    if (argument.name.empty()) {
      if (position < declared.size()) {
        argument.name = declared[position].first;
        declared_output = declared[position].second;
      } else if (declared_at_run_time) {
        argument.place = position + 1;
      } else {
        unnamed = true;
      }
      ++position;
    } else {
      for (const auto& d : declared)
        if (d.first == argument.name) declared_output = d.second;
    }
    if (argument.output || declared_output) {
      if (!argument.name.empty() || argument.place != 0) outputs.push_back(argument);
      if (argument.output) into.push_back(argument.value);
    } else {
      inputs.push_back(argument);
      using_values.push_back(argument.value);
    }
  }
  if (unnamed)
    tk_logger::log(tk_log_user, "EXEC sp_executesql: parameters without a declaration text; the arguments go unnumbered");

  // The parameters become $1, $2 in the order given; an OUTPUT one's
  // "@n =" goes from the text, its value comes back through INTO. A literal
  // text is changed here, another one when the routine runs.
  // A query returns its rows, unless an INSERT takes them or OUTPUT
  // parameters are set from them.
  const bool rows =
      insert_head.empty() && outputs.empty() && into.empty() && ReturnsDynamicRows(execute, sql, sql_last);
  // A parameter's name between `before` and `after` as a pattern of
  // regexp_replace, in SQL: a positional one's from the declarations.
  auto pattern = [&declarations](const Given& p, std::string_view before, std::string_view after) {
    if (p.place == 0) return "'" + std::string(before) + "@" + p.name + std::string(after) + "'";
    return "'" + std::string(before) + "' || pellador_parameter_pattern(" + declarations + ", " +
           std::to_string(p.place) + ") || '" + std::string(after) + "'";
  };
  // Each change the routine makes to the text: an OUTPUT parameter's
  // "SET @n =" becomes SELECT, its "@n =" goes, an input becomes $i.
  auto at_run_time = [&](std::string text, bool named) {
    for (const Given& output : outputs) {
      if ((output.place == 0) != named) continue;
      text = "regexp_replace(" + text + ", " + pattern(output, "(^|[^@\\w])SET\\s+", "\\s*=(?!=)\\s*") +
             ", '\\1SELECT ', 'gi')";
      text = "regexp_replace(" + text + ", " + pattern(output, "(^|[^@\\w])", "\\s*=(?!=)\\s*") + ", '\\1', 'gi')";
    }
    for (size_t i = 0; i < inputs.size(); ++i)
      if ((inputs[i].place == 0) == named && (!inputs[i].name.empty() || inputs[i].place != 0))
        text = "regexp_replace(" + text + ", " + pattern(inputs[i], "(^|[^@\\w])", "(?!\\w)") + ", '\\1$" +
               std::to_string(i + 1) + "', 'gi')";
    return text;
  };
  std::string literal;
  std::string text;
  if (ReadLiteralText(sql, sql_last, &literal)) {
    // Without parameters the text is T-SQL alone, converted as EXEC's is.
    std::string converted;
    if (given.empty() && declaration == nullptr && ConvertDynamicSql(*this, literal, &converted, rows))
      literal = converted;
    for (const Given& output : outputs) {
      if (output.place != 0) continue;
      literal = SetAsSelect(literal, output.name);
      literal = ReplaceParameter(literal, output.name, "", true);
    }
    for (size_t i = 0; i < inputs.size(); ++i)
      if (!inputs[i].name.empty())
        literal = ReplaceParameter(literal, inputs[i].name, "$" + std::to_string(i + 1), false);
    text = at_run_time(QuotedLiteral(insert_head.empty() ? literal : insert_head + " " + literal), false);
  } else {
    text = at_run_time(at_run_time(OutputRange(sql, sql_last), true), false);
    if (!insert_head.empty()) text = QuotedLiteral(insert_head + " ") + " || (" + text + ")";
  }
  auto list = [](const std::vector<std::string>& items) {
    std::string joined;
    for (const std::string& item : items) joined += (joined.empty() ? "" : ", ") + item;
    return joined;
  };
  const std::string parameters = using_values.empty() ? "" : " USING " + list(using_values);
  std::string after_rows;
  if (rows) {
    const auto [before, before_query] = OpenDynamicRows(text, parameters, &after_rows);
    text = before + "EXECUTE " + before_query + text;
  } else {
    text = "EXECUTE " + text;
  }
  if (!into.empty()) text += " INTO " + list(into);
  text += parameters + after_rows;
  if (status != nullptr) {
    ConvertVariableIdentifier(status);
    text = OutputText(status) + " := 0; " + text;
  }
  Token::ChangeRaw(execute, text);
  RemoveKeepingComments(execute->next, last);
  SqlServerAddStmtDelimiter(false);
}

// EXEC [@r =] sp_getapplock @Resource = ..., @LockMode = ... and EXEC [@r =]
// sp_releaseapplock: a call of the support file's function, which takes an
// advisory lock and gives SQL Server's return code. Each argument is passed
// by its parameter's name, a positional one by the name of its place.
void SqlParser::ParseAppLockCall(Token* execute, Token* status, Token* name) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseAppLockCall(%.*s)", Len(name), Txt(name));
  const std::string function = LastNamePart(name);
  const bool get = function == "sp_getapplock";
  static const char* const kGet[] = {"resource", "lockmode", "lockowner", "locktimeout", "dbprincipal"};
  static const char* const kRelease[] = {"resource", "lockowner", "dbprincipal"};
  const size_t count = get ? std::size(kGet) : std::size(kRelease);
  std::string arguments;
  std::string owner;  // the owner's value as written
  size_t position = 0;
  Token* t = GetNextToken();
  if (t != nullptr && !BeginsArgument(*this, t)) {
    PushBack(t);
    t = nullptr;
  }
  while (t != nullptr) {
    Token* value = t;
    std::string parameter;
    if (StartsWithAtSign(t) && GetNextCharToken('=') != nullptr) {
      parameter = ScriptProcedures::Key(SourceText(t).substr(1));
      value = GetNextToken();
    } else if (position < count) {
      parameter = get ? kGet[position] : kRelease[position];
    }
    ++position;
    if (value == nullptr) break;
    if (!Is(value, "DEFAULT")) {
      if (!ParseExpression(value, EXPR_NORMAL)) {
        PushBack(value);
        break;
      }
      const std::string text = OutputRange(value, GetLastToken());
      if (parameter == "lockowner") owner = text;
      arguments += (arguments.empty() ? "" : ", ") + (parameter.empty() ? "" : parameter + " => ") + text;
    }
    if (GetNextCharToken(',') == nullptr) break;
    t = GetNextToken();
  }
  Token* last = GetLastToken();
  std::string lower_owner;
  for (char c : owner) lower_owner += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  if (!get && lower_owner != "'session'")
    WarnEntry(name, "sp_releaseapplock of a lock the transaction owns: PostgreSQL frees it when the transaction ends");
  std::string text = function + "(" + arguments + ")";
  if (status != nullptr) {
    ConvertVariableIdentifier(status);
    text = OutputText(status) + " := " + text;
  } else {
    text = "PERFORM " + text;
  }
  Token::ChangeRaw(execute, text);
  if (last != execute) RemoveKeepingComments(execute->next, last);
  SqlServerAddStmtDelimiter(false);
}

void SqlParser::ParseExecProcedureVariable(Token* execute, Token* variable) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseExecProcedureVariable(%.*s)", Len(variable), Txt(variable));
  ParseExpression(variable, EXPR_NORMAL);
  std::string procedure = OutputText(variable);
  struct Item {
    std::string parameter;
    std::string value;
    bool default_value = false;
  };
  std::vector<Item> items;
  Token* t = GetNextToken();
  if (t != nullptr && !BeginsArgument(*this, t)) {
    PushBack(t);
    t = nullptr;
  }
  while (t != nullptr) {
    Item item;
    Token* value = t;
    if (StartsWithAtSign(t) && GetNextCharToken('=') != nullptr) {
      ConvertParameterIdentifier(t);
      item.parameter = OutputText(t);
      value = GetNextToken();
      if (value == nullptr) break;
    }
    item.default_value = Is(value, "DEFAULT");
    if (!item.default_value) {
      if (!ParseExpression(value, EXPR_NORMAL)) {
        PushBack(value);
        break;
      }
      item.value = OutputRange(value, GetLastToken());
    }
    DropOutputMarker(*this);
    items.push_back(item);
    if (GetNextCharToken(',') == nullptr) break;
    t = GetNextToken();
  }
  DropRecompileOption(*this);
  Token* last = GetLastToken();
  // A DEFAULT named or after the last value is left out: the parameter
  // takes its default.
  size_t kept = items.size();
  while (kept > 0 && items[kept - 1].default_value && items[kept - 1].parameter.empty()) --kept;
  std::string arguments, values;
  int number = 0;
  for (size_t i = 0; i < kept; ++i) {
    const Item& item = items[i];
    if (item.default_value && !item.parameter.empty()) continue;
    if (!arguments.empty()) arguments += ", ";
    if (!item.parameter.empty()) arguments += item.parameter + " => ";
    if (item.default_value) {
      arguments += "DEFAULT";
      continue;
    }
    arguments += "$" + std::to_string(++number);
    values += (values.empty() ? "" : ", ") + item.value;
  }
  std::string text = "EXECUTE format('CALL %s(" + arguments + ")', " + procedure + ")";
  if (!values.empty()) text += " USING " + values;
  Token::ChangeRaw(execute, text);
  if (last != execute) RemoveKeepingComments(execute->next, last);
  SqlServerAddStmtDelimiter(false);
}

bool SqlParser::ParseInsertExec(Token* insert, Token* head_last, Token* exec, Token* table,
                                const std::vector<std::string>& columns) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseInsertExec");
  if (routine_.object_type == ROUTINE_NONE) return false;  // a script's statement stays as written
  std::string head = OutputRange(insert, head_last);
  Token* head_end = exec;  // the head is removed up to here
  auto remove_head = [&]() {
    for (Token* t = insert; t != nullptr && t != head_end; t = t->next) t->flags |= TOKEN_REMOVED;
  };
  if (Token* open = GetNextCharToken('(')) {
    // Dynamic SQL: the INSERT goes in front of its text.
    Token* operand = GetNextToken();
    if (operand != nullptr && ParseExpression(operand, EXPR_NORMAL)) {
      Token* operand_last = GetLastToken();
      if (GetNextCharToken(')') != nullptr && PeekNextWordToken("AT") == nullptr) {
        SayDynamicTextRunsAsWritten(exec, operand, operand_last);
        remove_head();
        Token::ChangeRaw(exec, "EXECUTE");
        // A literal of several queries: the INSERT takes the rows of each.
        std::string text;
        std::vector<std::string> queries;
        if (operand == operand_last && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) &&
            ReadLiteralText(operand, operand, &text) && ConvertDynamicSql(*this, text, nullptr, false, &queries) &&
            queries.size() > 1) {
          std::string inserts;
          for (const std::string& query : queries) inserts += (inserts.empty() ? "" : " ") + head + " " + query + ";";
          Token::ChangeRaw(operand, QuotedLiteral(inserts));
          if (exec->next == open) PrependRaw(open, " ");
        } else {
          PrependRaw(open, std::string(exec->next == open ? " " : "") + QuotedLiteral(head + " ") + " || ");
        }
        SqlServerAddStmtDelimiter(false);
        return true;
      }
    } else {
      PushBack(operand);
    }
    SkipToStatementEnd(*this);
    CommentOutWithRaise(insert, GetLastToken(), "INSERT ... EXEC (...)");
    return true;
  }
  Token* name = GetNextToken();
  if (name == nullptr) return false;
  std::string key = IsName(name) && !StartsWithAtSign(name) ? ScriptProcedures::CalledKey(SourceText(name)) : "";
  const ScriptProcedure* procedure = key.empty() ? nullptr : script_procedures_.Find(key);
  if (!key.empty() && procedure == nullptr && LastNamePart(name) == "sp_executesql") {
    ParseExecuteSql(exec, nullptr, name, head);
    remove_head();
    return true;
  }
  const int result_sets = procedure != nullptr ? script_procedures_.ResultSets(key) : 0;
  if (result_sets > 0) {
    // A procedure of the script that returns rows: each cursor's rows are
    // fetched and inserted one by one. A procedure of several result sets,
    // or one whose cursor may come back NULL, fills one cursor each, and the
    // rows of every one it opened are inserted in turn.
    const bool several = result_sets > 1 || script_procedures_.LeastResultSets(key) < result_sets;
    std::string cursors, names;
    for (int i = 1; several && i <= result_sets; ++i) {
      cursors += "insert_cur" + std::to_string(i) + " refcursor; ";
      names += (i > 1 ? ", insert_cur" : "insert_cur") + std::to_string(i);
    }
    Token* block = PrependRaw(exec, "DECLARE insert_cur refcursor; " + cursors + "insert_row RECORD; BEGIN ");
    head_end = block;
    insert_exec_cursor_ = "insert_cur";
    insert_exec_several_ = several;
    insert_exec_bound_ = false;
    bool called = ParseSqlServerCall(exec, name);
    insert_exec_cursor_.clear();
    if (called && insert_exec_bound_) {
      remove_head();
      Token* anchor = GetLastToken();
      if (Token* semi = GetNextCharToken(';')) anchor = semi;
      // A record of unknown type cannot be spread in VALUES: its fields go
      // through JSON, by position, to the columns of the table or list.
      std::string target = OutputText(table);
      std::string keys, insert_row;
      if (columns.empty()) {
        keys = "(SELECT attname, row_number() OVER (ORDER BY attnum) AS n FROM pg_attribute WHERE attrelid = " +
               QuotedLiteral(target) + "::regclass AND attnum > 0 AND NOT attisdropped) k(c, n)";
        insert_row = head + " SELECT *";
      } else {
        std::string names, list;
        for (const std::string& column : columns) {
          std::string name = column;
          if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
          else
            for (char& c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
          names += (names.empty() ? "" : ", ") + QuotedLiteral(name);
          list += (list.empty() ? "" : ", ") + column;
        }
        keys = "unnest(ARRAY[" + names + "]) WITH ORDINALITY k(c, n)";
        insert_row = head + " SELECT " + list;
      }
      insert_row += " FROM json_populate_record(NULL::" + target +
                    ", (SELECT json_object_agg(k.c, j.value) FROM json_each(to_json(insert_row)) WITH ORDINALITY "
                    "j(key, value, n) JOIN " + keys + " USING (n)))";
      const std::string rows =
          "LOOP FETCH insert_cur INTO insert_row; EXIT WHEN NOT FOUND; " + insert_row + "; END LOOP; CLOSE insert_cur;";
      if (several)
        AppendRaw(WithInsertedAfter(anchor), " FOREACH insert_cur IN ARRAY ARRAY[" + names +
                                                 "] LOOP CONTINUE WHEN insert_cur IS NULL; " + rows + " END LOOP; END;");
      else
        AppendRaw(WithInsertedAfter(anchor), " " + rows + " END;");
      return true;
    }
    block->flags |= TOKEN_REMOVED;
    if (!called) SkipToStatementEnd(*this);
    CommentOutWithRaise(insert, GetLastToken(), "INSERT ... EXEC " + SourceText(name));
    return true;
  }
  // Another procedure's rows cannot be read: listed.
  std::string what = "INSERT ... EXEC " + (IsName(name) ? SourceText(name) : std::string("..."));
  SkipToStatementEnd(*this);
  CommentOutWithRaise(insert, GetLastToken(), what);
  return true;
}

bool SqlParser::ParseExecuteStatement(Token* execute) {
  if (execute == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseExecuteStatement");
  routine_.statement_start = execute;
  // EXECUTE AS LOGIN | USER = 'name' changes who the session runs as.
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && routine_.object_type != ROUTINE_NONE) {
    if (Token* as = GetNextWordToken("AS")) {
      Token* who = GetNextToken();
      if (Is(who, "LOGIN") || Is(who, "USER"))
        WarnStatementOnce(execute, "EXECUTE AS " + SourceText(who) +
                                       " not converted: PostgreSQL has no EXECUTE AS; SET ROLE is the nearest");
      PushBack(as);
    }
  }

  if (ParseSystemProcedure(execute, nullptr)) return true;
  if (IsSource(SQL_DIALECT_16) && ParseExecuteProcedureCall()) return true;

  if (Token* immediate = GetNextWordToken("IMMEDIATE")) {
    Token* open = GetNextCharToken('(');
    Token* operand = GetNextIdentToken(IDENT_NAME);
    if (operand == nullptr) return false;
    if (_stats != nullptr) RecordStatement(false, execute, "EXECUTE IMMEDIATE", "Execute a dynamic SQL");
    Token* close = open != nullptr ? GetNextCharToken(')') : nullptr;
    if (IsTarget(SQL_SQLSERVER)) {
      Token::ChangeRaw(immediate, "sp_executesql");
      ToSqlServerVariable(operand);
    } else if (IsTarget(SQL_POSTGRESQL)) {
      Token::Remove(immediate, false);
    } else if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
      Token::Remove(open, false);
      Token::Remove(close, false);
    }
    std::string parameters;
    Token* into = GetNextWordToken("INTO");
    if (into != nullptr) {
      do {
        Token* target = GetNextIdentToken(IDENT_NAME);
        if (target == nullptr) break;
        if (IsTarget(SQL_SQLSERVER)) {
          ToSqlServerVariable(target);
          Append(target, " OUTPUT", target);
          if (!parameters.empty()) parameters += ", ";
          parameters.append(target->replacement != nullptr ? target->replacement : target->source,
                            target->replacement != nullptr ? target->replacement_len() : target->source_len);
          parameters += " output";
        }
      } while (GetNextCharToken(',') != nullptr);
    }
    Token* using_word = GetNextWordToken("USING");
    if (using_word != nullptr) {
      do {
        Token* argument = GetNextIdentToken(IDENT_NAME);
        if (argument == nullptr) break;
        if (IsTarget(SQL_SQLSERVER)) {
          ToSqlServerVariable(argument);
          if (!parameters.empty()) parameters += ", ";
          parameters.append(argument->replacement != nullptr ? argument->replacement : argument->source,
                            argument->replacement != nullptr ? argument->replacement_len() : argument->source_len);
        }
      } while (GetNextCharToken(',') != nullptr);
    }
    if (IsTarget(SQL_SQLSERVER) && (into != nullptr || using_word != nullptr)) {
      std::string text = ", N'" + parameters + "',";
      AppendRaw(FirstNotNull(close, operand), text);
      Token::Remove(into, false);
      if (into != nullptr && using_word != nullptr) Token::ChangeRaw(using_word, ",");
      else Token::Remove(using_word, false);
    }
    SqlServerAddStmtDelimiter(false);
    return true;
  }

  Token* open = GetNextCharToken('(');
  Token* operand = GetNextToken();
  tk_logger::log(tk_log_detail, "open=%.*s", LenOrNull(open), TxtOrNull(open));
  tk_logger::log(tk_log_detail, "exp=%.*s", LenOrNull(operand), TxtOrNull(operand));
  if (operand == nullptr) return true;

  // T-SQL procedure calls for PostgreSQL: CALL name(arguments).
  if (open == nullptr && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    if (ParseSqlServerCall(execute, operand)) return true;
    operand = GetNextToken();  // given back by the call reader
  }

  // EXECUTE name of a statement prepared before: its text is what runs.
  Token* prepared = nullptr;
  if (!IsSqlServerSource()) {
    for (TokenTuple* p = routine_.prepared_statements.head; p != nullptr; p = p->next)
      if (IsSameName(p->First(), operand)) prepared = p->Second();
  }
  bool procedure = false;
  if (prepared != nullptr) {
    tk_logger::log(tk_log_detail, "prepared=%.*s", Len(prepared), Txt(prepared));
  } else if (!ParseExpression(operand, EXPR_NORMAL)) {
    PushBack(operand);
  } else {
    procedure = open == nullptr && IsName(operand) && GetLastToken() == operand && FindVariable(operand) == nullptr;
  }
  tk_logger::log(tk_log_detail, "exp_end=%.*s", LenOrNull(GetLastToken()), TxtOrNull(GetLastToken()));
  Token* operand_last = GetLastToken();
  if (open != nullptr && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && ParseRemoteExecute(execute)) return true;
  Token* close = open != nullptr ? GetNextCharToken(')') : nullptr;

  if (IsTarget(SQL_ORACLE)) {
    // "EXECUTE IMMEDIATE " with its blank, unless a blank follows already.
    bool blank = execute->next != nullptr && Token::IsBlank(execute->next) && open == nullptr;
    Token::Change(execute, blank ? "EXECUTE IMMEDIATE" : "EXECUTE IMMEDIATE ", nullptr);
    if (prepared != nullptr) Token::ChangeToToken(operand, prepared);
    if (open != nullptr) Token::Remove(open, false);
    if (close != nullptr) Token::Remove(close, false);
    SqlServerAddStmtDelimiter(false);
  } else if (IsSource(SQL_MYSQL) || !IsMySqlTarget()) {
    if (open != nullptr && close != nullptr) SayDynamicTextRunsAsWritten(execute, operand, operand_last);
    // A query's rows are the procedure's result set.
    const bool rows = open != nullptr && close != nullptr && ReturnsDynamicRows(execute, operand, operand_last);
    // EXEC ('...'): the T-SQL in the literal is converted too.
    std::string text, converted;
    if (open != nullptr && close != nullptr && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) &&
        operand_last == operand && ReadLiteralText(operand, operand, &text) &&
        ConvertDynamicSql(*this, text, &converted, rows))
      Token::ChangeRaw(operand, QuotedLiteral(converted));
    if (rows) {
      std::string after;
      const auto [before, before_query] = OpenDynamicRows(OutputRange(open, close), "", &after);
      PrependRaw(execute, before);
      if (!before_query.empty()) PrependRaw(open, (execute->next == open ? " " : "") + before_query);
      if (!after.empty()) AppendRaw(close, after);
    }
    SqlServerAddStmtDelimiter(false);
  } else if (procedure) {
    if (IsSqlServerSource()) {
      PushBack(operand);
      GetNextToken();
      ParseSqlServerExecProcedure(execute, operand);
    } else {
      Token::Change(execute, "CALL", nullptr);
    }
    SqlServerAddStmtDelimiter(false);
  } else {
    Token::Change(execute, "SET", nullptr);
    AppendRaw(execute, " @stmt_str =");
    Token* last = GetLastToken();
    Token* semi = GetNextCharToken(';');
    Token* anchor = semi;
    if (anchor == nullptr) anchor = AppendRaw(last, ";");
    Token* tail = Append(anchor, "\nPREPARE", execute);
    tail = AppendRaw(tail, " stmt ");
    tail = Append(tail, "FROM", execute);
    tail = AppendRaw(tail, " @stmt_str;");
    tail = Append(tail, "\nEXECUTE", execute);
    tail = AppendRaw(tail, " stmt;");
    tail = Append(tail, "\nDEALLOCATE PREPARE", execute);
    AppendRaw(tail, " stmt;");
    if (open != nullptr) Token::Remove(open, false);
    if (close != nullptr) Token::Remove(close, false);
  }
  return true;
}

// EXEC [@rc =] name [argument {, argument}], each argument a value or
// @parameter = value, optionally followed by OUTPUT, becomes
// CALL name(argument, ...) with named arguments as name => value.
// PostgreSQL's EXECUTE runs a prepared statement, so the call needs CALL.
bool SqlParser::ParseSqlServerCall(Token* execute, Token* first) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseSqlServerCall(%.*s)", LenOrNull(first), TxtOrNull(first));
  Token* name = first;
  Token* status = nullptr;
  Token* equals = nullptr;
  if (StartsWithAtSign(first)) {
    equals = GetNextCharToken('=');
    if (equals == nullptr) {
      if (!insert_exec_cursor_.empty()) {
        PushBack(first);
        return false;
      }
      ParseExecProcedureVariable(execute, first);  // a variable holding a procedure name
      return true;
    }
    status = first;
    name = GetNextToken();
    if (!IsName(name)) {
      PushBack(name);
      PushBack(equals);
      PushBack(first);
      return false;
    }
  } else if (!IsName(first) || FindVariable(first) != nullptr) {
    PushBack(first);
    return false;
  }

  std::string key = name->source != nullptr ? ScriptProcedures::CalledKey(SourceText(name)) : "";
  bool system = IsSystemProcedureName(name) && !script_procedures_.Exists(key);
  if (system && LastNamePart(name) == "sp_executesql") {
    ParseExecuteSql(execute, status, name, "");
    return true;
  }
  if (system && IsTarget(SQL_POSTGRESQL) &&
      (LastNamePart(name) == "sp_getapplock" || LastNamePart(name) == "sp_releaseapplock")) {
    ParseAppLockCall(execute, status, name);
    return true;
  }
  if (system && LastNamePart(name) == "sp_execute_external_script") {
    // Another language's script: PostgreSQL runs none.
    SkipToStatementEnd(*this);
    CommentOutWithRaise(execute, GetLastToken(), "EXEC sp_execute_external_script");
    return true;
  }
  // EXEC @r = f args of a function of the script: the function's value.
  // Learning reads no more of the script's knowledge than the call needs.
  const bool function = !system && !learning_ && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) &&
                        name->source != nullptr && script_types_.HasFunction(SourceText(name)) &&
                        !script_procedures_.Exists(key);
  if (!system) {
    if (status != nullptr && !function) {
      // "@rc = " goes; PostgreSQL procedures return no status.
      for (Token* b = status; b != nullptr && b != name; b = b->next) b->flags |= TOKEN_REMOVED;
    }
    ConvertIdentifier(name, IDENT_OBJECT);
    WriteRoutineName(name);
    if (CallsItselfThroughDatabase(name)) {
      // Another database's routine, out of PostgreSQL's reach: a call of
      // this one would recurse until the stack overflows.
      SkipToStatementEnd(*this);
      CommentOutWithRaise(execute, GetLastToken(), "EXEC " + SourceText(name) + ": another database's routine");
      return true;
    }
    std::string temp = name->source != nullptr ? TempProcedureName(SourceText(name)) : "";
    if (!temp.empty()) Token::ChangeRaw(name, temp);  // a temporary procedure, in pg_temp
    if (IsTarget(SQL_POSTGRESQL)) FitNameOf(name);
    if (!function) {
      Token::Change(execute, "CALL", nullptr);
    } else if (status != nullptr) {
      // v_r := f(args);
      Token* parameter = FindParameter(status);
      if (parameter != nullptr && parameter != status && parameter->replacement != nullptr)
        CopyIdentifierChange(status, parameter);
      else
        ConvertIdentifier(status, IDENT_VARIABLE);
      Token::ChangeRaw(equals, ":=");
      for (Token* b = execute; b != nullptr && b != status; b = b->next) b->flags |= TOKEN_REMOVED;
    } else {
      Token::Change(execute, "PERFORM", nullptr);
    }
  } else {
    // A system procedure the system-procedure translator did not take keeps
    // its form; only its arguments are translated.
    if (status != nullptr) ParseExpression(status, EXPR_NORMAL);
    if (routine_.routine_name != nullptr)
      WarnEntry(execute, "EXEC " + SourceText(name) + " kept as written: a system procedure PostgreSQL has not");
  }

  Token* t = GetNextToken();
  if (t != nullptr && !BeginsArgument(*this, t)) {
    PushBack(t);
    t = nullptr;
  }
  std::vector<CallArgument> arguments;
  while (t != nullptr) {
    tk_logger::log(tk_log_detail, "argument=%.*s", LenOrNull(t), TxtOrNull(t));
    CallArgument argument;
    argument.first = t;
    Token* value = t;
    if (Token* named = StartsWithAtSign(t) ? GetNextCharToken('=') : nullptr) {
      argument.named = true;
      value = GetNextToken();
      if (!system) {
        ConvertParameterIdentifier(t);
        Token::ChangeRaw(named, "=>");
      }
      if (value == nullptr) {
        argument.last = named;
        arguments.push_back(argument);
        break;
      }
    }
    if (Is(value, "DEFAULT")) {
      argument.default_value = true;
    } else if (!ParseExpression(value, EXPR_NORMAL)) {
      PushBack(value);
      if (!argument.named) break;
    }
    argument.value = value;
    argument.last = GetLastToken();
    if (!system && value == argument.last) PassTableVariableRows(value);
    // PostgreSQL marks no argument; a system procedure's call keeps its
    // form otherwise.
    argument.output = DropOutputMarker(*this);
    arguments.push_back(argument);
    if (GetNextCharToken(',') == nullptr) break;
    t = GetNextToken();
  }
  DropRecompileOption(*this);

  if (!system) {
    int last_kept = DropDefaultArguments(arguments, name);
    if (!arguments.empty()) {
      for (Token* b = name->next; Token::IsBlank(b) && (b->chr == ' ' || b->chr == '\t'); b = b->next)
        b->flags |= TOKEN_REMOVED;
    }
    Token* open = AppendRaw(name, "(");
    Token* anchor = last_kept < 0 ? open : WithInsertedAfter(arguments[last_kept].last);
    std::string after = AddScriptCallArguments(execute, status, name, arguments, anchor, last_kept < 0);
    AppendRaw(anchor, ")" + after);
    NameArgumentsAfterDefault(name, arguments);
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

// A call of a procedure of the script from a PL/pgSQL body: CALL needs a
// variable of the parameter's type for each INOUT parameter. OUTPUT
// arguments of another type, values given to OUTPUT parameters and the
// result-set cursors and return status the caller does not keep go through
// variables of a block around the call; a procedure passes a callee's
// result sets on through cursor parameters of its own. Appends the added
// arguments after `anchor` and the block's start before `execute`; returns
// what follows the call's ")".
std::string SqlParser::AddScriptCallArguments(Token* execute, Token* status, Token* name,
                                              std::vector<CallArgument>& arguments, Token* anchor, bool first_added) {
  if (routine_.object_type == ROUTINE_NONE || routine_.body_start == nullptr || name->source == nullptr) return "";
  std::string callee_key = ScriptProcedures::CalledKey(SourceText(name));
  bool in_procedure = routine_.object_type == ROUTINE_PROCEDURE && routine_.routine_name != nullptr;
  std::string own_key = in_procedure ? ScriptProcedures::Key(SourceText(routine_.routine_name)) : "";
  // An INSERT ... EXEC reads the callee's rows itself: the caller passes none on.
  bool insert_rows = !insert_exec_cursor_.empty();
  if (in_procedure && !insert_rows) {
    routine_.procedure_record.callees.push_back(callee_key);
    if (OrdersResultSets()) NoteCalleePaths(callee_key);
  }
  // The rest shapes the call's text from the callee's record: nothing Learn
  // keeps, so a reading apart does not depend on that record.
  if (learning_) return "";
  const ScriptProcedure* callee = script_procedures_.Find(callee_key);
  if (callee == nullptr) {
    tk_logger::log(tk_log_detail, "not a procedure of the script: %.*s", Len(name), Txt(name));
    return "";
  }

  std::string declare, before, after;
  int temps = 0;
  auto temp = [&](std::string_view type, const std::string& value) {
    std::string temp_name = UnusedName("call_arg" + std::to_string(++temps));
    declare += temp_name + " " + std::string(type) + "; ";
    if (!value.empty()) before += temp_name + " := " + value + "; ";
    return temp_name;
  };
  auto add = [&](const std::string& parameter, const std::string& value) {
    anchor = AppendRaw(anchor, (first_added ? "" : ", ") + parameter + " => ");
    first_added = false;
    return anchor = AppendRaw(anchor, value);
  };

  std::vector<bool> given(callee->parameters.size(), false);
  size_t position = 0;
  for (CallArgument& argument : arguments) {
    const ScriptParameter* parameter = nullptr;
    size_t index = 0;
    if (argument.named) {
      std::string key = SourceText(argument.first);
      if (!key.empty() && key[0] == '@') key.erase(0, 1);
      key = ScriptProcedures::Key(key);
      for (index = 0; index < callee->parameters.size(); ++index)
        if (callee->parameters[index].key == key) break;
    } else {
      index = position++;
    }
    if (index < callee->parameters.size()) parameter = &callee->parameters[index];
    if (parameter == nullptr || argument.default_value) continue;
    given[index] = true;
    // A BIT parameter is BOOLEAN: 0 and 1 become FALSE and TRUE.
    bool bit_literal = argument.value == argument.last && IsBitParameter(parameter->type) &&
                       ConvertBitLiteral(argument.value);
    // The value as the parameter's type takes it, for CALL to find the
    // procedure; an OUTPUT variable gets it through the block's variable.
    std::string fitted = bit_literal ? "" : FitArgument(argument.value, argument.last, parameter->type);
    if (!parameter->output) {
      if (argument.output)
        tk_logger::log(tk_log_user, "EXEC %.*s: OUTPUT given for @%s, which is no OUTPUT parameter; passed as a value",
                       Len(name), Txt(name), parameter->key.c_str());
      if (!fitted.empty()) {
        Token* from = function_args::WithInsertedBefore(argument.value);
        Token* to = WithInsertedAfter(argument.last);
        Token::ChangeRaw(from, fitted);
        for (Token* t = from->next; t != nullptr && t != to->next; t = t->next) t->flags |= TOKEN_REMOVED;
      }
      continue;
    }
    Token* last = WithInsertedAfter(argument.last);
    Token* declaration = argument.value == argument.last ? FindVariableOrParameter(argument.value) : nullptr;
    bool variable = declaration != nullptr;
    if (argument.output && variable && DeclaredTypeBase(declaration) == TypeBase(parameter->type)) continue;
    // Through a variable of the parameter's type; only an OUTPUT variable
    // takes the value back, as in T-SQL.
    std::string value = OutputRange(argument.value, last);
    std::string temp_name = temp(parameter->type, fitted.empty() ? value : fitted);
    if (argument.output && variable) after += value + " := " + temp_name + "; ";
    Token::ChangeRaw(argument.value, temp_name);
    for (Token* t = argument.value->next; t != nullptr && t != last->next; t = t->next) t->flags |= TOKEN_REMOVED;
  }
  // An OUTPUT parameter the call leaves out still needs a variable.
  for (size_t i = 0; i < callee->parameters.size(); ++i) {
    const ScriptParameter& parameter = callee->parameters[i];
    if (given[i] || !parameter.output) continue;
    add(parameter.name, temp(parameter.type, parameter.default_value));
  }

  // The callee's result sets: passed on by a procedure, else read by no one.
  int cursors = script_procedures_.ResultSets(callee_key);
  bool pass_on = in_procedure && callee_key != own_key && !script_procedures_.Reaches(callee_key, own_key);
  if (pass_on && !insert_rows && OrdersResultSets()) {
    // They take their places after what the paths sent before the call. A
    // callee that may send fewer gives back NULL for the others: the
    // caller's cursors keep their names for the result sets after it.
    const int least = script_procedures_.LeastResultSets(callee_key);
    const RoutineState::ResultSetsSent& sent = routine_.sent;
    const bool chosen = sent.low != sent.high;
    if (chosen && cursors > 0) before += CountResultSetsText() + " ";
    for (int i = 1; i <= cursors; ++i) {
      ++routine_.result_set_high;  // the places its result sets take
      const std::string parameter = ResultSetCursorName(i, callee->cursor_words);
      const std::string slot = SlotCursorName(sent.low + i);
      if (!chosen && least == cursors) {
        add(parameter, slot);
        continue;
      }
      const std::string passed = temp("refcursor", chosen ? PickResultSetCursor(i - 1) : slot);
      add(parameter, passed);
      after += (chosen ? StoreResultSetCursor(i - 1, passed, true) : slot + " := COALESCE(" + passed + ", " + slot + ")") + "; ";
    }
    NoteSent(least, cursors, false);
  } else {
    for (int i = 1; i <= cursors; ++i) {
      if (insert_rows) {
        add(ResultSetCursorName(i, callee->cursor_words),
            insert_exec_several_ ? insert_exec_cursor_ + std::to_string(i) : insert_exec_cursor_);
        insert_exec_bound_ = true;
      } else {
        add(ResultSetCursorName(i, callee->cursor_words), temp("refcursor", ""));
      }
    }
  }

  // The return status: T-SQL's is 0 for a procedure that returns no value.
  std::string status_name;
  if (status != nullptr) {
    ConvertVariableIdentifier(status);
    status_name = OutputText(status);
  }
  if (callee->returns_status) {
    std::string kept = std::string(ScriptProcedures::kStatusName);
    Token* declaration = status != nullptr ? FindVariableOrParameter(status) : nullptr;
    if (declaration != nullptr && DeclaredTypeBase(declaration) == "INT") {
      add(kept, status_name);
    } else {
      std::string temp_name = temp("INT", "");
      add(kept, temp_name);
      if (status != nullptr) after += status_name + " := " + temp_name + "; ";
    }
  } else if (status != nullptr) {
    before += status_name + " := 0; ";
  }

  if (!declare.empty()) {
    PrependRaw(execute, "DECLARE " + declare + "BEGIN " + before);
    return "; " + after + "END";
  }
  if (!before.empty()) PrependRaw(execute, before);
  return "";
}

// PostgreSQL takes no DEFAULT for an argument, and leaves out only the
// last ones by position: after a positional DEFAULT the values go by name,
// and the parameter left out takes its default, as T-SQL's would. Runs after
// the arguments are fitted, so that the names go before what the fitting
// wrote.
void SqlParser::NameArgumentsAfterDefault(Token* name, const std::vector<CallArgument>& arguments) {
  // DropDefaultArguments left a positional DEFAULT only before a value.
  size_t first_default = arguments.size();
  for (size_t i = 0; i < arguments.size() && first_default == arguments.size(); ++i)
    if (arguments[i].default_value && !arguments[i].named) first_default = i;
  if (first_default == arguments.size() || learning_ || name->source == nullptr) return;
  const ScriptProcedure* callee = script_procedures_.Find(ScriptProcedures::CalledKey(SourceText(name)));
  // Each positional argument after the DEFAULT needs its parameter's name.
  size_t positional = 0;
  for (const CallArgument& argument : arguments)
    if (!argument.named) ++positional;
  if (callee == nullptr || positional > callee->parameters.size()) {
    WarnEntry(arguments[first_default].value,
              "DEFAULT argument of " + SourceText(name) +
                  " kept as written: PostgreSQL has no DEFAULT argument, and the script does not give the "
                  "procedure's parameters");
    return;
  }
  // The DEFAULTs after the last positional value are left out already.
  size_t end = first_default;
  for (size_t i = first_default; i < arguments.size() && !arguments[i].named; ++i)
    if (!arguments[i].default_value) end = i + 1;
  for (size_t i = first_default; i < end; ++i) {
    const CallArgument& argument = arguments[i];
    if (argument.default_value) {
      // With the separator after it, up to the next argument: a value follows.
      RemoveKeepingComments(argument.first, arguments[i + 1].first->prev);
      continue;
    }
    PrependRaw(function_args::WithInsertedBefore(argument.first), callee->parameters[i].name + " => ");
  }
}

// EXEC (command [, argument ...]) AT server, or AT DATA_SOURCE name, read
// after the command: it runs on a linked server, which PostgreSQL does not
// have, so the statement is kept as a comment. False, with the ")" given
// back, without AT.
bool SqlParser::ParseRemoteExecute(Token* execute) {
  while (GetNextCharToken(',') != nullptr) {
    Token* value = GetNextToken();
    if (value == nullptr) break;
    if (!ParseExpression(value, EXPR_NORMAL)) {
      PushBack(value);
      break;
    }
    GetNextWordToken("OUTPUT");
  }
  Token* close = GetNextCharToken(')');
  Token* at = GetNextWordTokenIf(close, "AT");
  Token* server = GetNextTokenIf(at);
  if (Is(server, "DATA_SOURCE")) server = FirstNotNull(GetNextToken(), server);
  if (server == nullptr) {
    PushBack(close);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseRemoteExecute(%.*s)", Len(server), Txt(server));
  Token* semi = GetNextCharToken(';');
  CommentOut(execute, semi != nullptr ? semi : server);
  PrependRaw(execute, "PostgreSQL has no linked servers: ");
  return true;
}

bool SqlParser::ParseExecStatement(Token* first) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseExecStatement");
  if (!IsSqlServerTarget()) Token::Change(first, "EXECUTE", nullptr);
  return ParseExecuteStatement(first);
}

void SqlParser::PassTableVariableRows(Token* value) {
  if (value == nullptr || value->source == nullptr || value->source_len < 2 || value->source[0] != '@' ||
      routine_.table_variable_types.empty())
    return;
  std::string key(value->source, value->source_len);
  for (char& c : key) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  auto type = routine_.table_variable_types.find(key);
  if (type == routine_.table_variable_types.end()) return;
  const std::string table = TableVariableName(value);
  if (table.empty()) return;
  tk_logger::log(tk_log_detail, "%.*s passed as an array of its rows", Len(value), Txt(value));
  Token::ChangeRaw(value, "pellador_table_rows('" + QuotesDoubled(table) + "', NULL::" + type->second + ")");
}

void SqlParser::ParseSqlServerExecProcedure(Token* execute, Token* name) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseSqlServerExecProcedure");
  if (execute == nullptr || name == nullptr) return;
  tk_logger::log(tk_log_detail, "execute=%.*s", Len(execute), Txt(execute));
  tk_logger::log(tk_log_detail, "name=%.*s", Len(name), Txt(name));
  ConvertIdentifier(name, IDENT_OBJECT);
  bool call = IsMySqlTarget();
  if (call) Token::Change(execute, "CALL", nullptr);
  Token* t = GetNextToken();
  if (t == nullptr) return;
  if (t->type == TOKEN_CHAR || !IsValidAlias(t)) {
    PushBack(t);
    return;
  }
  for (;;) {
    tk_logger::log(tk_log_detail, "argument=%.*s", Len(t), Txt(t));
    if (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) ConvertIdentifier(t, IDENT_VARIABLE);
    Token* output = GetNextWordToken("OUTPUT");
    if (output == nullptr) output = GetNextWordToken("OUT");
    if (output != nullptr && call) {
      output->flags |= TOKEN_REMOVED;
      for (Token* b = output->prev; Token::IsBlank(b); b = b->prev) b->flags |= TOKEN_REMOVED;
    }
    if (GetNextCharToken(',') == nullptr) break;
    if ((t = GetNextToken()) == nullptr) break;
  }
  if (call) {
    if (Token::IsBlank(name->next)) name->next->flags |= TOKEN_REMOVED;
    AppendRaw(name, "(");
    AppendRaw(GetLastToken(), ")");
  }
}
