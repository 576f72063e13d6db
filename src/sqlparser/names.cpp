// Name operations: taking dotted, quoted names apart, rebuilding them for the
// target dialect, comparing them, and deriving new names from them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/postgres_functions.h"
#include "sqlparser/postgres_types.h"
#include "sqlparser/postgres_keywords.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Texts go through a string on their way into a TextBuffer.
void AppendString(TextBuffer& out, const std::string& s) { out.Append(s); }

// The text a token is written with: its replacement if it has one, otherwise its source, and empty
// when it has neither.
std::string OutputName(const Token* t) {
  if (t->replacement != nullptr) return std::string(t->replacement, t->replacement_len());
  if (t->source != nullptr) return std::string(t->source, t->source_len);
  return std::string();
}

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Where the last part of a PostgreSQL name starts: after its last period
// outside double quotes.
size_t LastPartStart(std::string_view name) {
  // A doubled quote inside a quoted part flips `quoted` twice and so changes nothing. For
  // dbo."a.b" the result is 4, since the second period lies inside quotes; a name without such a
  // period gives 0, which callers take as "no schema".
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '"') quoted = !quoted;
    else if (name[i] == '.' && !quoted) start = i + 1;
  }
  return start;
}

// A name part as PostgreSQL reads it: a quoted one without its quotes, a
// bare one in lower case.
std::string ReadNamePart(std::string_view part, bool* quoted) {
  *quoted = part.size() >= 2 && part.front() == '"' && part.back() == '"';
  std::string read;
  if (*quoted) {
    // Drops the outer quotes and turns each doubled quote into one: "a""b" reads as a"b.
    for (size_t i = 1; i + 1 < part.size(); ++i) {
      read.push_back(part[i]);
      if (part[i] == '"' && i + 2 < part.size() && part[i + 1] == '"') ++i;
    }
  } else {
    for (char c : part) read.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  }
  return read;
}

// Counted in bytes, not characters, so a name in UTF-8 may reach the limit with far fewer than 63
// letters.
constexpr size_t kPostgresNameBytes = 63;

}  // namespace

// Shortens `text` to at most `bytes` bytes, ending in a hash of `whole`, so that names that differ
// only beyond the cut still differ. `bytes` must be at least 9, or the subtraction below wraps
// around. The same `whole` gives the same hash each time, so a definition and its uses are
// shortened alike.
std::string SqlParser::CutWithHash(std::string text, std::string_view whole, size_t bytes) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : whole) hash = (hash ^ c) * 16777619u;
  constexpr size_t kHashChars = 9;  // "_" and 8 hex digits
  // With a limit of 63 at most 54 bytes of text stay before the 9 of the hash. The cut then moves
  // back over UTF-8 continuation bytes, so that no character is split.
  size_t cut = std::min(bytes - kHashChars, text.size());
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  char hex[kHashChars + 1];
  std::snprintf(hex, sizeof hex, "_%08x", hash);
  return text + hex;
}

// Shortens only the last part of a name; the schema before it is copied as it stands. A name that
// fits comes back unchanged, which is how FitNameOf sees that there is nothing to do.
std::string SqlParser::FitPostgresName(std::string_view name) {
  const size_t start = LastPartStart(name);
  const std::string_view part = name.substr(start);
  bool quoted = false;
  // The limit applies to the name as PostgreSQL reads it, so outer quotes do not count and a
  // doubled quote counts once. The hash is taken from this form too: a bare name written in
  // different ASCII letter case gets the same hash.
  const std::string read = ReadNamePart(part, &quoted);
  if (read.size() <= kPostgresNameBytes) return std::string(name);
  // The text as written, quotes undone: a bare part keeps its letter case.
  std::string written = quoted ? read : std::string(part);
  written = CutWithHash(std::move(written), read, kPostgresNameBytes);
  std::string out(name.substr(0, start));
  if (!quoted) return out + written;
  // The quotes were undone before the cut, so they are put back here, with each inner quote
  // doubled again.
  out.push_back('"');
  for (char c : written) {
    out.push_back(c);
    if (c == '"') out.push_back('"');
  }
  out.push_back('"');
  return out;
}

// Works on the text the token would be written with, so renames made earlier on the token are kept
// and measured too.
void SqlParser::FitNameOf(Token* t) {
  if (t == nullptr || (t->source == nullptr && t->replacement == nullptr)) return;
  const std::string written = OutputName(t);
  std::string fitted = FitPostgresName(written);
  if (fitted == written) return;
  Token::ChangeRaw(t, fitted);
  NoteFittedName(written, fitted);
}

namespace {

// The variables a converted body declares for itself (declarations.cpp; a
// trigger's checks of UPDATE(col)), in lower case.
bool IsOwnVariableName(std::string_view name, bool trigger) {
  // Expects `name` in lower case already; the comparisons here are exact.
  if (name == "v_sqlrowcount" || name == "v_rowcount_limit" || name == "v_scope_identity" ||
      name == "v_session_identity" || name == "v_statement_error")
    return true;
  // One detail and context per depth of exception handler: v_error_detail2, ...
  for (std::string_view stem : {"v_error_detail", "v_error_context"})
    if (name.starts_with(stem) && name.find_first_not_of("0123456789", stem.size()) == std::string_view::npos) return true;
  // These names count only in a trigger; in another routine a variable called v_outer_depth keeps
  // its name.
  return trigger && (name == "v_outer_depth" || name.starts_with("v_updated_"));
}

}  // namespace

// Renames a variable whose converted name equals one the converted body declares for itself, by
// adding the first free number: v_rowcount_limit becomes v_rowcount_limit_1. The search starts
// from the same text at each use, so all uses get the same new name as long as the own words stay
// the same.
void SqlParser::AvoidOwnName(Token* t) {
  const std::string written = OutputName(t);
  std::string name = written;
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const bool trigger = routine_.object_type == ROUTINE_TRIGGER;
  if (!IsOwnVariableName(name, trigger)) return;
  // Nor a name another variable or parameter of the text takes: @x is v_x,
  // a parameter's is vx.
  auto taken = [&](const std::string& candidate) {
    // Maps the candidate back to the source variables that would be written the same way. For
    // v_rowcount_limit_1 these are @_rowcount_limit_1, as a parameter, and @rowcount_limit_1, as a
    // variable.
    return IsOwnVariableName(candidate, trigger) || own_words_.Contains("@" + candidate.substr(1)) ||
           own_words_.Contains("@" + candidate.substr(2));
  };
  int k = 1;
  while (taken(name + "_" + std::to_string(k))) ++k;
  const std::string renamed = written + "_" + std::to_string(k);
  Token::ChangeRaw(t, renamed);
  std::string routine =
      routine_.routine_name != nullptr && routine_.routine_name->source != nullptr ? SourceText(routine_.routine_name) : "";
  // The insert succeeds only for the first use of the name in this routine, so the warning comes
  // once. It is skipped while learning, and the name is not noted then, so the warning still
  // appears when converting.
  if (!learning_ && noted_names_.insert("own:" + routine + ":" + name).second)
    WarnEntry(t, SourceText(t) + " written as " + renamed + ": " + written + " is a variable the converted body declares itself");
}

// Logs a shortened name once per shortened form. The learning test comes first, so that a learning
// pass does not use up the entry and silence the message later.
void SqlParser::NoteFittedName(std::string_view written, std::string_view fitted) {
  if (learning_ || written == fitted || !noted_names_.insert("fit:" + std::string(fitted)).second) return;
  std::string routine =
      routine_.routine_name != nullptr && routine_.routine_name->source != nullptr ? SourceText(routine_.routine_name) : "";
  tk_logger::log(tk_log_user, "%s: %.*s is longer than PostgreSQL's 63 bytes of a name; written as %.*s", routine.c_str(),
                 static_cast<int>(written.size()), written.data(), static_cast<int>(fitted.size()), fitted.data());
}

// Puts public. before a user function whose bare name PostgreSQL would resolve to a built-in one.
// Names that already have a schema are left alone, so a second call on the same token changes
// nothing.
void SqlParser::QualifyShadowedFunction(Token* name) {
  if (name == nullptr || (name->source == nullptr && name->replacement == nullptr)) return;
  const std::string written = OutputName(name);
  if (written.empty() || LastPartStart(written) != 0) return;  // a schema of its own
  bool quoted = false;
  if (!pgfunctions::IsBuiltin(ReadNamePart(written, &quoted))) return;
  // The token changes while learning as well; only the message below is held back.
  // WriteRoutineName can thus record the qualified form.
  Token::ChangeRaw(name, "public." + written);
  if (learning_ || !noted_names_.insert("public:" + ReadNamePart(written, &quoted)).second) return;
  std::string routine =
      routine_.routine_name != nullptr && routine_.routine_name->source != nullptr ? SourceText(routine_.routine_name) : "";
  tk_logger::log(tk_log_user,
                 "%s: user function %s has the name of a PostgreSQL function, which a call without schema "
                 "would reach first; created and called as public.%s",
                 routine.c_str(), written.c_str(), written.c_str());
}

// The counterpart of QualifyShadowedFunction for types. Each use is rewritten, but only the
// definition is reported, and only once.
void SqlParser::QualifyShadowedType(Token* name, bool definition) {
  if (name == nullptr || (name->source == nullptr && name->replacement == nullptr)) return;
  const std::string written = OutputName(name);
  if (written.empty() || LastPartStart(written) != 0) return;  // a schema of its own
  bool quoted = false;
  if (!pgtypes::IsBuiltin(ReadNamePart(written, &quoted))) return;
  Token::ChangeRaw(name, "public." + written);
  if (!definition || learning_ || !noted_names_.insert("type:" + ReadNamePart(written, &quoted)).second) return;
  tk_logger::log(tk_log_user,
                 "Type %s has the name of a PostgreSQL type, which a name without schema reaches first; created "
                 "and used as public.%s",
                 written.c_str(), written.c_str());
}

// Makes the uses of a routine's name match its definition. The learning pass records the written
// form of each definition under its source name, and the converting pass puts that form on each
// token whose source name is found.
void SqlParser::WriteRoutineName(Token* name, bool definition) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || name == nullptr || name->source == nullptr) return;
  const std::string_view source(name->source, name->source_len);
  // A temporary procedure's name is made in pg_temp from its own text; a
  // variable that holds a procedure's name is no name of one.
  if (source.empty() || source[0] == '#' || source[0] == '@') return;
  if (learning_) {
    // Records what the token is written as at this moment, so changes to the definition's name
    // have to be made before this call.
    if (definition) routine_names_.Record(source, OutputName(name));
    return;
  }
  // Converting reads only: what was learnt stays as learnt, so texts
  // converted side by side write what they write one by one.
  const std::string* form = routine_names_.Find(source);
  // A name the script does not define has no entry and keeps its own form.
  if (form != nullptr && *form != OutputName(name)) Token::ChangeRaw(name, *form);
}

bool SqlParser::ScriptDefinesRoutine(std::string_view name) const {
  // Nothing learnt depends on it: learning reads none.
  return !learning_ && routine_names_.Find(name) != nullptr;
}

// Adds one object to the list of what the output creates. While learning nothing is added, since
// the converting pass would add the same object again.
void SqlParser::NoteCreated(OutputObject::Kind kind, const std::string& name, std::vector<std::string> argument_types) {
  if (learning_ || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || name.empty()) return;
  OutputObject made;
  made.kind = kind;
  made.name = name;
  // For db.sales.t, `before` is db.sales and the schema sales. `schema` keeps the text as written,
  // quotes included, while `schema_key` is the form PostgreSQL reads, for comparing.
  if (const size_t start = LastPartStart(name); start > 0) {
    // The part before the name; a database before it is PostgreSQL's to refuse.
    const std::string_view before = std::string_view(name).substr(0, start - 1);
    made.schema = std::string(before.substr(LastPartStart(before)));
    bool quoted = false;
    made.schema_key = ReadNamePart(made.schema, &quoted);
  }
  made.argument_types = std::move(argument_types);
  output_objects_.push_back(std::move(made));
}

// The schema a name is written with, quotes kept so that it can go straight into SQL. Empty when
// there is none, and also for public and pg_temp.
std::string SqlParser::OutputSchemaOf(const Token* name) {
  if (name == nullptr) return {};
  const std::string text = OutputText(name);
  const size_t start = LastPartStart(text);
  if (start == 0) return {};
  const std::string_view before = std::string_view(text).substr(0, start - 1);
  const std::string_view schema = before.substr(LastPartStart(before));
  bool quoted = false;
  const std::string key = ReadNamePart(schema, &quoted);
  // Both callers add public to the path themselves, so returning it here would name it twice. The
  // test uses the key, so "public" in quotes and PUBLIC without them count as well.
  if (key == "public" || key == "pg_temp") return {};
  return std::string(schema);
}

// For a routine written as sales.p the result is " SECURITY DEFINER SET search_path = sales,
// public, pg_temp"; for one without a schema the path is "public, pg_temp".
std::string SqlParser::DefinerOptions() const {
  const std::string schema = OutputSchemaOf(routine_.routine_name);
  // Unqualified names are dbo's, written without a schema: public, where the
  // support file's functions are too. pg_temp last, so that no temporary
  // object hides them.
  return " SECURITY DEFINER SET search_path = " + (schema.empty() ? "" : schema + ", ") + "public, pg_temp";
}

std::string SqlParser::SchemaPathOptions(const Token* name) {
  const std::string schema = OutputSchemaOf(name);
  // The schemas the output's bare names reach otherwise: public, with the
  // session's temporary tables before it, as PostgreSQL puts them.
  return schema.empty() ? std::string() : " SET search_path = " + schema + ", public";
}

bool SqlParser::IsPostgresReserved(std::string_view word) { return pgwords::Counts(word, pgwords::kQuotedName); }

// Whether a name can be written without quotes: not empty, no digit first, not reserved, and only
// ASCII letters, digits and underscores. Other scripts' letters and "$" make it fail, so the
// answer leans towards quoting.
bool SqlParser::IsPlainPostgresName(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9') || IsPostgresReserved(name)) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Returns true only when it changed the token. A token that already has a replacement is left as
// it is, so a name converted or quoted earlier is not quoted twice.
bool SqlParser::QuoteBareReservedName(Token* t) {
  if (t == nullptr || t->source == nullptr || t->replacement != nullptr) return false;
  const std::string_view word(t->source, t->source_len);
  if (!pgwords::Counts(word, pgwords::kBareName)) return false;
  Token::ChangeRaw(t, pgwords::QuotedLower(word));
  return true;
}

// ConvertIdentifier has to run first: QuoteBareReservedName then looks only at an alias that is
// still written from its source.
void SqlParser::ConvertTableAlias(Token* alias) {
  ConvertIdentifier(alias, IDENT_NAME);
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) QuoteBareReservedName(alias);
}

// Turns one bracketed part into a PostgreSQL name, with quotes only where needed: [Orders] gives
// Orders, [Order Details] gives "Order Details", and [a]]b] gives "a]b". A part without brackets
// comes back unchanged.
std::string SqlParser::PostgresNamePart(std::string_view part) {
  const uint64_t len = part.size();
  // At least one character between the brackets is required, so `inner` is never empty and
  // inner[0] below can be read. An empty [] is returned as it stands.
  if (len < 3 || part[0] != '[' || part[len - 1] != ']') return std::string(part);
  // Inside brackets "]]" stands for one "]".
  const std::string_view body = part.substr(1, len - 2);
  std::string inner;
  if (body.find("]]") == std::string_view::npos) {
    inner.assign(body);
  } else {
    inner.reserve(len - 2);
    for (uint64_t i = 1; i + 1 < len; ++i) {
      inner.push_back(part[i]);
      if (part[i] == ']' && i + 2 < len && part[i + 1] == ']') ++i;
    }
  }
  // Unlike IsPlainPostgresName this accepts "$", though not as the first character.
  bool plain = IsAsciiLetter(static_cast<unsigned char>(inner[0])) || inner[0] == '_';
  for (size_t i = 1; plain && i < inner.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(inner[i]);
    plain = IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '$';
  }
  // A reserved word has only plain characters but still needs the quotes.
  if (plain && !IsPostgresReserved(inner)) return inner;
  std::string quoted;
  quoted.reserve(inner.size() + 2);
  quoted.push_back('"');
  if (inner.find('"') == std::string::npos) {
    quoted.append(inner);
  } else {
    // A quote inside the name is doubled, so that it does not end the quoted name: [a"b] becomes
    // "a""b".
    for (char c : inner) {
      if (c == '"') quoted.push_back('"');
      quoted.push_back(c);
    }
  }
  quoted.push_back('"');
  return quoted;
}

// One more than the periods in the source, so db.dbo.t gives 3. A null token gives -1, and a token
// without source text counts as one part.
int32_t SqlParser::GetIdentPartsCount(Token* t) {
  if (t == nullptr) return -1;
  if (t->source == nullptr) return 1;
  return 1 + static_cast<int32_t>(std::count(static_cast<const char*>(t->source), t->source + t->source_len, '.'));
}

// Reads the part at `*pos` and moves `*pos` to just behind it, onto the following period or the
// end. Start with 0 and pass the same variable again to walk through the name: for dbo.t the calls
// return dbo, leaving 3, and then t, leaving 5. The view points into the token's source, so it
// must not outlive that text.
std::string_view SqlParser::NextIdentText(const Token* t, int32_t* pos) {
  if (t == nullptr || t->source == nullptr || pos == nullptr || *pos < 0) return {};
  const char* s = t->source;
  int32_t len = static_cast<int32_t>(t->source_len);
  int32_t p = *pos;
  // Steps over the period that the previous call stopped at.
  if (p != 0 && p < len && s[p] == '.') ++p;
  const int32_t start = p;
  if (p < len && s[p] == '"') {
    ++p;
    while (p < len) {
      if (s[p++] != '"') continue;
      // A doubled quote stands for one and does not close the part.
      if (p < len && s[p] == '"') {
        ++p;
        continue;
      }
      break;
    }
  } else if (p < len) {
    // Unquoted: the part runs to the next period.
    const void* dot = std::memchr(s + p, '.', static_cast<size_t>(len - p));
    p = dot != nullptr ? static_cast<int32_t>(static_cast<const char*>(dot) - s) : len;
  }
  *pos = p;
  // The part is the run of source characters read; past the end it is empty.
  return p > start ? std::string_view(s + start, static_cast<size_t>(p - start)) : std::string_view(s, 0);
}

void SqlParser::GetNextIdentPart(Token* t, TextBuffer& part, int32_t* pos) {
  if (t == nullptr || t->source == nullptr || pos == nullptr || *pos < 0) return;
  part.Append(NextIdentText(t, pos));
}

void SqlParser::SplitIdentParts(Token* t, TextBuffer& leading, TextBuffer& last, int32_t count) {
  if (t == nullptr || t->source == nullptr) return;
  if (count == -1) count = GetIdentPartsCount(t);
  const char* s = t->source;
  uint32_t len = t->source_len;
  // Index of the period after part count-1; none when count is 1 or less.
  uint32_t split = len;
  int32_t periods = 0;
  for (uint32_t i = 0; i < len && count > 1; ++i) {
    if (s[i] == '.' && ++periods == count - 1) {
      split = i;
      break;
    }
  }
  // A single part goes whole into `last`. A name with fewer parts than `count` asks for goes whole
  // into `leading`, and `last` gets nothing.
  if (count <= 1) {
    AppendString(last, std::string(s, len));
  } else if (split == len) {
    AppendString(leading, std::string(s, len));
  } else {
    AppendString(leading, std::string(s, split));
    AppendString(last, std::string(s + split + 1, len - split - 1));
  }
}

// Reads one qualifier and appends it to `out` in the target's form with its period, or leaves it
// out where the target needs none. `*pos` ends up behind the period either way, ready for the next
// part.
void SqlParser::ConvertSchemaName(Token* t, TextBuffer& out, int32_t* pos) {
  if (t == nullptr || pos == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::ConvertSchemaName(%s)", "NULL");
    return;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ConvertSchemaName(%.*s)", Len(t), Txt(t));
  // The part read, without the period that follows it.
  std::string_view read = NextIdentText(t, pos);
  if (t->source == nullptr || *pos >= static_cast<int32_t>(t->source_len)) return;  // the object itself
  // Done before the tests that drop the qualifier, so the next read starts at the following part
  // even when nothing is written.
  ++*pos;
  if (_drop_schema == 1) return;

  // The tests below are written on the part with its period: `size` counts it.
  const size_t size = read.size() + 1;
  if (IsSqlServerSource() && !IsSqlServerTarget()) {
    // The qualifier dbo is dropped for a target other than SQL Server, so dbo.t is written as t.
    if ((size == 6 && (EqualsNoCase(read.data(), "[dbo]", 5) || EqualsNoCase(read.data(), "\"dbo\"", 5))) ||
        (size == 4 && EqualsNoCase(read.data(), "dbo", 3)))
      return;
  }
  if (_source != SQL_MYSQL && IsMySqlTarget()) {
    if (size > 2 && (read[0] == '"' || read[0] == '[')) {
      AppendString(out, "`" + std::string(read.substr(1, size - 3)) + "`.");
      return;
    }
  } else if (_source == SQL_MYSQL && _target != SQL_MYSQL) {
    if (size >= 3 && read[0] == '`') {
      AppendString(out, std::string(read.substr(1, size - 3)) + ".");
      return;
    }
  } else if (_source == SQL_DIALECT_9 && _target != SQL_DIALECT_9 && size == 4 && EqualsNoCase(read.data(), "dba", 3)) {
    return;
  } else if (IsSqlServerSource() && _target != SQL_SQLSERVER && _target != SQL_DIALECT_9 && size > 2 &&
             read[0] == '[') {
    tk_logger::log(tk_log_detail, "Gonna remove '[' and ']'");
    if (_target == SQL_POSTGRESQL) AppendString(out, PostgresNamePart(read) + ".");
    else AppendString(out, std::string(read.substr(1, size - 3)) + ".");
    return;
  }
  out.Append(read);
  out.Append(".");
}

// Reads the next part and appends it with the quoting of the target. Brackets and backquotes are
// taken off for other dialects, PostgreSQL gets its own quoting from PostgresNamePart, and double
// quotes become backquotes for MySQL.
void SqlParser::ConvertObjectName(Token* t, TextBuffer& out, int32_t* pos) {
  if (t == nullptr) return;
  std::string_view part = NextIdentText(t, pos);
  size_t n = part.size();
  if (IsSqlServerSource() && !IsSqlServerTarget() && n >= 3 && part[0] == '[' && part[n - 1] == ']') {
    if (_target == SQL_POSTGRESQL) AppendInsideQuotes(out, PostgresNamePart(part));
    else AppendInsideQuotes(out, part.substr(1, n - 2));
  } else if (_source == SQL_MYSQL && _target != SQL_MYSQL && n >= 3 && part[0] == '`' && part[n - 1] == '`') {
    AppendInsideQuotes(out, part.substr(1, n - 2));
  } else if (_source != SQL_MYSQL && IsMySqlTarget() && n >= 3 && part[0] == '"') {
    AppendInsideQuotes(out, "`" + std::string(part.substr(1, n - 2)) + "`");
  } else {
    // A part never read (no source) is appended as an empty text.
    AppendInsideQuotes(out, part.data() != nullptr ? part : std::string_view("", 0));
  }
}

// Compares two names from the right, without regard to letter case: the extra leading parts of the
// longer name are skipped, so dbo.Orders and orders are the same. Names that both have a schema
// must agree in it too. A missing token or source equals nothing.
bool SqlParser::IsSameName(Token* a, Token* b) {
  if (a == nullptr || b == nullptr || a->source == nullptr || b->source == nullptr) return false;
  int32_t count_a = GetIdentPartsCount(a);
  int32_t count_b = GetIdentPartsCount(b);
  int32_t pos_a = 0, pos_b = 0;
  for (; count_a > count_b; --count_a) NextIdentText(a, &pos_a);
  for (; count_b > count_a; --count_b) NextIdentText(b, &pos_b);
  // Only double quotes are taken off, so "t" equals t while [t] does not.
  auto bare = [](std::string_view s) { return s.size() > 2 && s[0] == '"' ? s.substr(1, s.size() - 2) : s; };
  for (int32_t i = 0; i < count_a; ++i) {
    std::string_view x = bare(NextIdentText(a, &pos_a)), y = bare(NextIdentText(b, &pos_b));
    if (x.size() != y.size() || !EqualsNoCase(x.data(), y.data(), x.size())) return false;
  }
  return true;
}

// Cuts at the first period, so only the leading part goes: dbo.t becomes t and db.dbo.t becomes
// dbo.t. A name without a period is not touched.
void SqlParser::StripSchema(Token* t) {
  if (t == nullptr || t->source == nullptr) return;
  const char* dot = static_cast<const char*>(std::memchr(t->source, '.', t->source_len));
  if (dot == nullptr) return;
  uint64_t offset = static_cast<uint64_t>(dot - t->source) + 1;
  Token::Change(t, std::string_view(t->source + offset, t->source_len - offset), nullptr);
}

// Appends to a name that may already be closed by a quote, backquote or bracket, in which case the
// text goes before that last character: "pkg" followed by _ becomes "pkg_". Appending behind the
// quote would leave the suffix outside the name.
void SqlParser::AppendInsideQuotes(TextBuffer& out, std::string_view text) {
  if (text.data() == nullptr) return;
  const std::string& current = out.text();
  char last = current.empty() ? 0 : current.back();
  if (last != '"' && last != ']' && last != '`') {
    out.Append(text);
  } else {
    std::string inner(text);
    std::string joined = current;
    joined.insert(joined.size() - 1, inner);
    out.Assign(std::string_view(joined.data(), out.length() + inner.size()));
  }
}

// Makes a new token whose source is the written name of `t` with the suffix added; `t` itself is
// not changed. Returns null for a token without source text, so callers have to test the result.
Token* SqlParser::CloneWithSuffix(Token* t, std::string_view suffix) {
  if (t == nullptr || t->source == nullptr || t->source_len == 0) return nullptr;
  std::string text = NameWithSuffix(OutputName(t), suffix);
  Token* c = Token::Clone(t);
  // OutputName prefers a replacement to the source, so one left over from `t` would hide the new
  // name.
  Token::ChangeRaw(c, {});
  Token::KeepPlace(c);
  // Text the clone already owns is freed before its pointer is overwritten. The new text is
  // allocated with new[] to match this delete[], and `owns_text` is set below.
  if (c->owns_text) delete[] c->source;
  char* owned = new char[text.size() + 1];
  std::memcpy(owned, text.c_str(), text.size() + 1);
  c->source = owned;
  c->source_len = static_cast<uint32_t>(text.size());
  c->owns_text = 1;
  Token::NoteOwner(c);
  Token::NoteIfDollar(c);
  return c;
}

void SqlParser::MakeCursorName(TextBuffer& out) {
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    // The name of the place, which names the tables its rows go through:
    // the place among the own cursors keeps the number it took first.
    const size_t place = static_cast<size_t>(routine_.cursor_count) + 1;
    // Places without a number hold 0, so numbers handed out start at 1.
    if (routine_.own_cursor_numbers.size() < place) routine_.own_cursor_numbers.resize(place, 0);
    int32_t& number = routine_.own_cursor_numbers[place - 1];
    // Takes the next number above `result_set_high` and raises it. With the mark at 2, a new place
    // takes 3 and is named cur3; asked again, the same place finds 3 stored and leaves the mark
    // alone.
    if (number == 0) number = ++routine_.result_set_high;
    out.Append(UnusedName(ResultSetCursorName(number)));
    return;
  }
  out.Append("cur");
  // The first cursor is plain cur and the second cur2, the same numbering as ResultSetCursorName.
  if (routine_.cursor_count > 0) out.AppendInt(routine_.cursor_count + 1);
}

std::string SqlParser::ResultSetCursorName(int number) {
  return number > 1 ? "cur" + std::to_string(number) : std::string("cur");
}

// Returns `name`, or `name` with the first free _1, _2 and so on. Only the candidate is put in
// lower case for the lookup, so the entries of `taken` must be in lower case already.
std::string SqlParser::NameNotIn(const std::string& name, const std::unordered_set<std::string>& taken) {
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  std::string candidate = name;
  for (int k = 1; taken.count(lower(candidate)) > 0; ++k) candidate = name + "_" + std::to_string(k);
  return candidate;
}

// Like NameNotIn, but checks against the words of the source text, so it depends on NoteOwnWords
// having run for the current text.
std::string SqlParser::UnusedName(const std::string& name) const {
  std::string candidate = name;
  for (int k = 1; own_words_.Contains(candidate); ++k) candidate = name + "_" + std::to_string(k);
  return candidate;
}

std::string SqlParser::ResultSetCursorName(int number, const std::vector<std::string>& taken) {
  return NameNotIn(ResultSetCursorName(number), std::unordered_set<std::string>(taken.begin(), taken.end()));
}

// Starts a new text: names chosen for the previous one are forgotten before its words are read,
// since a name that was free there may be in use here.
void SqlParser::NoteOwnWords(const char* text, int32_t length) {
  own_words_.Clear();
  slot_cursor_names_.clear();
  result_set_number_name_.clear();
  chosen_cursor_name_.clear();
  kept_own_words_.reset();
  // Taken out of the member before the early return, so words handed over serve one call at most
  // and cannot be applied to a later text.
  const std::unique_ptr<OwnWords> given = std::move(given_own_words_);
  own_words_text_ = {};
  if (text == nullptr || !IsSqlServerSource()) return;
  // A view, not a copy: the caller's text has to stay alive while `own_words_text_` is in use.
  own_words_text_ = std::string_view(text, static_cast<size_t>(length));
  // Words read before from this very text are not read again.
  if (given != nullptr && given->Of(own_words_text_)) own_words_ = std::move(*given);
  else own_words_.Read(own_words_text_);
}

// Writes the package name and an underscore, placed inside the closing quote if the name has one.
// Outside a package body nothing is written.
void SqlParser::AddPackagePrefix(TextBuffer& out) {
  if (_package_body == nullptr) return;
  AppendString(out, OutputName(_package_body));
  AppendInsideQuotes(out, "_");
}

// Looks up a column's type by table and column, or, when `column` is null, by a single token
// holding both as t.c. Returns null when either is unknown. The pointer leads into
// `_table_columns` and is valid only while that entry stays unchanged.
const char* SqlParser::GetColumnType(Token* table, Token* column) {
  if (table == nullptr || _table_columns.empty()) return nullptr;
  std::string table_name, column_name;
  if (column != nullptr) {
    table_name = OutputName(table);
    column_name = OutputName(column);
  } else {
    std::string whole = OutputName(table);
    size_t dot = whole.find('.');
    if (dot == std::string::npos) return nullptr;
    table_name = whole.substr(0, dot);
    column_name = whole.substr(dot + 1);
  }
  // The table is found by exact lookup, so the keys of `_table_columns` must be in lower case.
  // Columns are compared one by one without regard to case and need no such form.
  std::transform(table_name.begin(), table_name.end(), table_name.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  auto entry = _table_columns.find(table_name);
  if (entry == _table_columns.end()) return nullptr;
  for (const auto& [name, type] : entry->second) {
    if (name.size() == column_name.size() && EqualsNoCase(name.data(), column_name.data(), name.size()))
      return type.c_str();
  }
  return nullptr;
}

// Compares the whole source text, schema included, with the entries of `_name_map`; the first
// match in the map's order wins. The result tells the caller whether the token was replaced.
bool SqlParser::MapName(Token* t) {
  if (t == nullptr || t->source == nullptr) return false;
  for (const auto& [name, value] : _name_map) {
    if (name.size() == t->source_len && EqualsNoCase(name.data(), t->source, name.size())) {
      Token::ChangeRaw(t, value);
      return true;
    }
  }
  return false;
}

bool SqlParser::IsFuncToProc(Token* t) {
  tk_logger::log(tk_log_trace, "SqlParser::IsFuncToProc");
  if (t == nullptr || t->source == nullptr || t->source_len == 0) {
    tk_logger::log(tk_log_detail, "token is empty");
    return false;
  }
  tk_logger::log(tk_log_detail, "name=%.*s", Len(t), Txt(t));
  std::string name(t->source, t->source_len);
  // The names in `_funcs_to_procs` have to be in lower case for this lookup to find them. The
  // source text is used, so a replacement on the token makes no difference.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  bool found = _funcs_to_procs.count(name) != 0;
  tk_logger::log(tk_log_detail, "%s", found ? "return true" : "return false");
  return found;
}

// Requires the token to be typed as a function, so a column named count does not pass. It knows
// five names only; IsAggregateName has the longer list and does not look at the type.
bool SqlParser::IsAggregateFunction(Token* t) {
  if (t == nullptr || t->type != TOKEN_FUNCTION) return false;
  return Token::IsWord(t, "COUNT") || Token::IsWord(t, "SUM") || Token::IsWord(t, "MIN") ||
         Token::IsWord(t, "MAX") || Token::IsWord(t, "AVG");
}

bool SqlParser::IsAggregateName(const Token* t) {
  static constexpr std::string_view kNames[] = {"COUNT", "COUNT_BIG", "SUM", "MIN", "MAX", "AVG", "STRING_AGG",
                                                 "STDEV", "STDEVP", "VAR", "VARP", "CHECKSUM_AGG",
                                                 "APPROX_COUNT_DISTINCT", "GROUPING", "GROUPING_ID"};
  for (std::string_view name : kNames)
    if (Token::IsWord(t, name)) return true;
  return false;
}

// LIST counts only when the source dialect is SQL_DIALECT_9; elsewhere a function of that name is
// an ordinary one.
bool SqlParser::IsListFunction(Token* t) {
  return t != nullptr && t->type == TOKEN_FUNCTION && _source == SQL_DIALECT_9 && Token::IsWord(t, "LIST");
}
