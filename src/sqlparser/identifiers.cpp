// Identifier conversion: every name a translator reads is rewritten here for
// the target dialect according to what kind of name it is.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/postgres_keywords.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

void SetText(Token* t, const std::string& text) { Token::ChangeRaw(t, text); }

// Whether the name begins with the other token's text followed by ".".
bool BeginsWithQualifier(const Token* t, const Token* qualifier) {
  if (qualifier == nullptr || qualifier == SCOPE_MARKER || qualifier->source == nullptr) return false;
  uint32_t n = qualifier->source_len;
  return n > 0 && t->source_len > n && EqualsNoCase(t->source, qualifier->source, n) && t->source[n] == '.';
}

// End of the name part that starts at i: a bracketed or quoted part runs to
// its closing character (doubled closers stay inside), any other to a period.
size_t PartEnd(std::string_view s, size_t i) {
  const size_t n = s.size();
  if (i < n && (s[i] == '[' || s[i] == '"')) {
    char close = s[i] == '[' ? ']' : '"';
    for (size_t j = i + 1; j < n; ++j) {
      if (s[j] != close) continue;
      if (j + 1 < n && s[j + 1] == close) {
        ++j;
        continue;
      }
      return j + 1;
    }
    return n;
  }
  while (i < n && s[i] != '.') ++i;
  return i;
}

// The name with each bracketed part written the way PostgreSQL reads it;
// periods inside brackets stay inside their part.
std::string PostgresName(std::string_view s, int* parts = nullptr) {
  const size_t n = s.size();
  std::string out;
  int count = 0;
  size_t i = 0;
  while (i <= n) {
    size_t end = PartEnd(s, i);
    std::string_view part = s.substr(i, end - i);
    if (part.size() >= 3 && part[0] == '[' && part.back() == ']') out += SqlParser::PostgresNamePart(part);
    else out.append(part);  // unbracketed: as written
    ++count;
    // Anything after a closing bracket up to the period is kept as written.
    size_t dot = end;
    while (dot < n && s[dot] != '.') ++dot;
    out.append(s.substr(end, dot - end));
    if (dot >= n) break;
    out.push_back('.');
    i = dot + 1;
  }
  if (parts != nullptr) *parts = count;
  return out;
}

// The name with its first part double-quoted in lower case when it is a
// bare word PostgreSQL reserves and T-SQL does not (DO as a table's alias),
// as a bare name of one part is: only there does PostgreSQL refuse it (a key
// word after a period is a name); empty when it is none.
std::string QuoteBareReservedQualifier(std::string_view s) {
  const size_t end = PartEnd(s, 0);
  const std::string_view first = s.substr(0, end);
  if (end >= s.size() || !pgwords::Counts(first, pgwords::kBareName)) return std::string();
  return pgwords::QuotedLower(first).append(s.substr(end));
}

// The number of parts PostgresName finds in `s`. A name without brackets
// comes back from PostgresName as it is, so this is all it tells about one.
int PostgresNameParts(std::string_view s) {
  const size_t n = s.size();
  int count = 0;
  size_t i = 0;
  while (i <= n) {
    size_t dot = PartEnd(s, i);
    ++count;
    while (dot < n && s[dot] != '.') ++dot;
    if (dot >= n) break;
    i = dot + 1;
  }
  return count;
}

// Sets a replacement made of two texts, without a string for short ones.
void SetJoined(Token* t, std::string_view a, std::string_view b) {
  char buffer[128];
  if (a.size() + b.size() <= sizeof buffer) {
    std::memcpy(buffer, a.data(), a.size());
    if (!b.empty()) std::memcpy(buffer + a.size(), b.data(), b.size());
    Token::ChangeRaw(t, std::string_view(buffer, a.size() + b.size()));
  } else {
    Token::ChangeRaw(t, std::string(a) + std::string(b));
  }
}

// A variable's name after its "@": T-SQL allows "#" and "@" in it, which
// PostgreSQL names do not, so both become "_" (@#x is v__x, @@x is v__x).
std::string_view VariableBody(std::string_view body, std::string& buffer) {
  if (body.find_first_of("#@") == std::string_view::npos) return body;
  buffer.assign(body);
  for (char& c : buffer)
    if (c == '#' || c == '@') c = '_';
  return buffer;
}

// Words put around a sequence name take their letter case from the name.
std::string CasedLike(const Token* t, const char* word) {
  Token tmp;
  tmp.source = t->source;
  tmp.source_len = t->source_len;
  Token::Change(&tmp, word, nullptr);
  std::string cased(tmp.replacement, tmp.replacement_len());
  tmp.source = nullptr;
  return cased;
}

}  // namespace

// Whether TempTableName may find a temporary table in `name`: each form
// starts with "#" or with the first letter of one of its prefixes.
static bool MayNameTempTable(std::string_view name) {
  if (name.empty()) return false;
  const char first = static_cast<char>(name[0] | 0x20);
  return name[0] == '#' || first == 't' || first == 'd';
}

std::string SqlParser::TempTableName(std::string_view name, std::string* unfitted) {
  if (!MayNameTempTable(name)) return "";
  if (name.find('#') == std::string_view::npos) return "";
  if (name[0] != '#') {
    static constexpr std::string_view kPrefixes[] = {"TEMPDB..", "TEMPDB.DBO.", "DBO."};
    for (std::string_view prefix : kPrefixes) {
      if (name.size() > prefix.size() && EqualsNoCase(name.data(), prefix.data(), prefix.size())) {
        name.remove_prefix(prefix.size());
        break;
      }
    }
  }
  if (name.size() < 2 || name[0] != '#') return "";
  size_t dot = name.find('.');
  std::string_view table = name.substr(0, dot);
  if (table.size() < 2 || table.find_first_not_of('#') == std::string_view::npos) return "";
  std::string out(table.size() + 2, '"');
  for (size_t i = 0; i < table.size(); ++i) {
    char c = table[i];
    out[i + 1] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  }
  if (unfitted != nullptr) *unfitted = out;
  out = FitPostgresName(out);
  if (dot != std::string_view::npos) out += "." + PostgresName(name.substr(dot + 1));
  return out;
}

void SqlParser::PrependTempTableDrop(Token* at, std::string_view name, Token* model) {
  Token* drop = Prepend(at, "DROP TABLE IF EXISTS ", model);
  Token* written = PrependRaw(at, name);
  Prepend(at, ";\n", model);
  if (routine_.object_type != ROUTINE_NONE)
    routine_.temp_table_creation_drops.push_back({drop, written, std::string(name)});
}

// A temporary table's name for PostgreSQL; true when the name is one.
static bool ConvertTempTableName(SqlParser& p, Token* t) {
  std::string unfitted;
  std::string name = SqlParser::TempTableName(std::string_view(t->source, t->source_len), &unfitted);
  if (name.empty()) return false;
  SetText(t, name);
  if (name.compare(0, unfitted.size(), unfitted) != 0)
    p.NoteFittedName(unfitted, std::string_view(name).substr(0, name.find('"', 1) + 1));
  return true;
}

static inline bool ConvertTempTableReference(SqlParser& p, Token* t) {
  if (!p.IsTarget(SQL_POSTGRESQL) || !p.IsSqlServerSource()) return false;
  if (!MayNameTempTable(std::string_view(t->source, t->source_len))) return false;
  return ConvertTempTableName(p, t);
}

// The routine's name as it prefixes its table variables' tables: each part
// without brackets or quotes, the default schema dbo aside, in lower case.
static std::string RoutineNameForTables(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    size_t end = PartEnd(s, i);
    std::string_view part = s.substr(i, end - i);
    if (part.size() >= 2 && (part[0] == '[' || part[0] == '"')) part = part.substr(1, part.size() - 2);
    bool schema = end < s.size();
    if (!(schema && out.empty() && EqualsNoCase(part.data(), "dbo", 3) && part.size() == 3) && !part.empty()) {
      if (!out.empty()) out.push_back('.');
      for (char c : part) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    }
    i = end < s.size() ? end + 1 : end;
  }
  return out;
}

// `name` double-quoted, its quotes doubled. PostgreSQL keeps 63 bytes of a
// name, and an identity's sequence adds "_seq": a longer one keeps its
// start, up to a character's first byte, and a hash of the whole, so that
// two long names stay apart.
static std::string QuotedTableName(const std::string& name) {
  constexpr size_t kNameBytes = 63 - 4;
  std::string kept = name.size() > kNameBytes ? SqlParser::CutWithHash(name, name, kNameBytes) : name;
  std::string out = "\"";
  for (char c : kept) {
    out.push_back(c);
    if (c == '"') out.push_back('"');
  }
  return out + "\"";
}

std::string SqlParser::TableVariableName(Token* t) {
  if (t == nullptr || t->source == nullptr || t->source_len < 2 || t->source[0] != '@') return "";
  std::string_view s(t->source, t->source_len);
  std::string_view table = s.substr(0, s.find('.'));
  // The index holds the word tokens; a walk is left only for other tokens.
  bool declared = routine_.table_variable_index.First(table) != nullptr;
  for (TokenRef* r = routine_.table_variables.head;
       r != nullptr && !declared && routine_.table_variable_index.HasOthers(); r = r->next) {
    Token* d = r->token;
    declared = d != nullptr && d != SCOPE_MARKER && d->source != nullptr && d->source_len == table.size() &&
               EqualsNoCase(d->source, table.data(), table.size());
  }
  if (!declared) return "";
  std::string name;
  if (routine_.object_type != ROUTINE_NONE && routine_.routine_name != nullptr && routine_.routine_name->source != nullptr)
    name = RoutineNameForTables(SourceText(routine_.routine_name));
  for (char c : table) name.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  return QuotedTableName(name);
}

// A table variable, alone or qualifying a column, as its temporary table
// "@t"; true when the name is one.
bool SqlParser::ConvertTableVariableReference(Token* t) {
  if (_target != SQL_POSTGRESQL || !IsSqlServerSource()) return false;
  // TableVariableName's own first tests, and no table variable declared yet.
  if (t == nullptr || t->source == nullptr || t->source_len < 2 || t->source[0] != '@' ||
      routine_.table_variables.head == nullptr)
    return false;
  std::string table = TableVariableName(t);
  if (table.empty()) return false;
  size_t dot = std::string_view(t->source, t->source_len).find('.');
  if (dot != std::string_view::npos) table += "." + PostgresName(std::string_view(t->source + dot + 1, t->source_len - dot - 1));
  SetText(t, table);
  return true;
}

// A trigger's NEW and OLD row references; true when the name is one.
bool SqlParser::ConvertTriggerRowReference(Token* t) {
  if (routine_.object_type != ROUTINE_TRIGGER) return false;
  bool colon = _target == SQL_ORACLE && !IsInContext(CONTEXT_CREATE_TRIGGER);
  auto default_row = [t](const char* row) {
    // Tested from the second character: a plain NEW.col is not a row reference.
    return Token::IsWordAt(t, std::string_view(row, 3), 1) && Token::IsCharAt(t, '.', 4);
  };
  bool is_new = routine_.trigger_new != nullptr ? BeginsWithQualifier(t, routine_.trigger_new) : default_row("NEW");
  if (is_new) {
    if (colon) SetText(t, ":" + SourceText(t));
    return true;
  }
  bool is_old = routine_.trigger_old != nullptr ? BeginsWithQualifier(t, routine_.trigger_old) : default_row("OLD");
  if (!is_old) return false;
  if (_target == SQL_SQLSERVER && routine_.trigger_old != nullptr) {
    uint32_t n = routine_.trigger_old->source_len;
    SetText(t, "@" + SourceText(routine_.trigger_old) + "_" + std::string(t->source + n + 1, t->source_len - n - 1));
  } else if (colon) {
    SetText(t, ":" + SourceText(t));
  }
  if (SqlParser::FindTokenRef(routine_.trigger_row_refs, t) == nullptr) routine_.trigger_row_refs.Add(t);
  return true;
}

// A field of a record variable, loop record or cursor; true when the name is one.
bool SqlParser::ConvertRecordFieldReference(Token* t) {
  auto field = [this, t](Token* record, TokenTupleList& pairs) {
    if (_target == SQL_SQLSERVER || _target == SQL_MYSQL_SIBLING || _target == SQL_MYSQL) {
      uint32_t n = record->source_len;
      std::string name = _target == SQL_SQLSERVER ? "@" : "";
      SetText(t, name + SourceText(record) + "_" + std::string(t->source + n + 1, t->source_len - n - 1));
    }
    if (SqlParser::FindTuple(pairs, record, t) == nullptr) pairs.Add(record, t);
  };
  for (TokenRef* r = routine_.record_variables.head; r != nullptr; r = r->next) {
    if (!BeginsWithQualifier(t, r->token)) continue;
    field(r->token, routine_.record_fields);
    return true;
  }
  for (TokenTuple* r = routine_.loop_records.head; r != nullptr; r = r->next) {
    if (!BeginsWithQualifier(t, r->First())) continue;
    field(r->First(), routine_.loop_record_fields);
    return true;
  }
  // A column of a WHILE FETCH loop's cursor: a variable the loop's FETCH fills.
  for (Token* cursor : routine_.fetch_loop_cursors) {
    if (_target != SQL_SQLSERVER || !BeginsWithQualifier(t, cursor)) continue;
    field(cursor, routine_.loop_record_fields);
    bool known = false;
    for (const auto& [c, variable] : routine_.fetch_loop_variables)
      known = known || (c == cursor && IsSameName(variable, t));
    if (!known) routine_.fetch_loop_variables.emplace_back(cursor, t);
    return true;
  }
  if (_source == SQL_DIALECT_16 && routine_.current_cursor != nullptr) {
    for (TokenRef* c = routine_.declared_cursors.head; c != nullptr; c = c->next) {
      if (!BeginsWithQualifier(t, c->token)) continue;
      field(c->token, routine_.loop_record_fields);
      routine_.current_cursor_used = 1;
      return true;
    }
  }
  return false;
}

// nextval / currval references; true when the name is one.
static bool ConvertSequenceReference(SqlParser& p, Token* t) {
  uint32_t n = t->source_len;
  if (n < 9 || t->source[n - 8] != '.') return false;
  bool next = Token::IsWordAt(t, ".nextval", n - 8);
  if (!next && !Token::IsWordAt(t, ".currval", n - 8)) return false;
  std::string q(t->source, n - 8);
  if (p.IsTarget(SQL_MYSQL_SIBLING)) {
    SetText(t, CasedLike(t, next ? "NEXTVAL(" : "LASTVAL(") + q + ")");
  } else if (p.IsTarget(SQL_MYSQL)) {
    SetText(t, CasedLike(t, next ? "NextVal('" : "LastVal('") + q + "')");
  }
  if (next) t->role = ROLE_SEQUENCE_NEXT;
  p.RecordSequenceReference(t, next);
  return true;
}

void SqlParser::ConvertIdentifier(Token* t, IdentKind kind, NameRole role) {
  if (t == nullptr || t->source == nullptr || t->source_len == 0) {
    tk_logger::log(tk_log_detail, "SqlParser::ConvertIdentifier(NULL)");
    return;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ConvertIdentifier(%.*s)", static_cast<int>(t->source_len), static_cast<const char*>(t->source));
  t->type = TOKEN_IDENT;
  // dbo . p, [dbo]/* c */.[p]: the name without its blanks and comments.
  CompactNameGaps(t);
  if (kind == IDENT_OBJECT) script_types_.UseTable(RoutineKey(), std::string_view(t->source, t->source_len));
  if (ConvertTriggerRowReference(t)) return;
  // Object names meet the same two tests in ConvertObjectIdentifier.
  if (kind != IDENT_PARAMETER && kind != IDENT_VARIABLE && kind != IDENT_OBJECT &&
      (ConvertTempTableReference(*this, t) || (routine_.table_variables.head != nullptr && ConvertTableVariableReference(t))))
    return;
  if (kind == IDENT_OBJECT) return ConvertObjectIdentifier(t, role);
  if (kind == IDENT_PARAMETER) return ConvertParameterIdentifier(t);
  if (kind == IDENT_VARIABLE) return ConvertVariableIdentifier(t);

  // An operand naming a declared variable or parameter takes its declared
  // name, also when the caller did not look it up first.
  if (kind == IDENT_OPERAND && t->source[0] == '@') {
    Token* declaration = FindVariableOrParameter(t);
    if (declaration != nullptr && declaration != t && declaration->replacement != nullptr) {
      CopyIdentifierChange(t, declaration);
      return;
    }
  }
  // ConvertRecordFieldReference declines at once without records or cursors to read.
  if ((routine_.record_variables.head != nullptr || routine_.loop_records.head != nullptr ||
       (_source == SQL_DIALECT_16 && (routine_.current_cursor != nullptr || !routine_.fetch_loop_cursors.empty()))) &&
      ConvertRecordFieldReference(t))
    return;

  if (_source == SQL_DB2 && routine_.loop_qualifiers.head != nullptr) {
    TokenTuple* pair = FindTuple(routine_.loop_qualifiers, nullptr, t);
    if (pair != nullptr && pair->First() != nullptr && pair->First()->source != nullptr) {
      Token* loop = pair->First();
      bool qualified = Token::EqualsFirst(t, loop, loop->source_len);
      if (!qualified && (IsInContext(CONTEXT_INSERT) || (IsInContext(CONTEXT_SET) && !IsInContext(CONTEXT_QUERY))))
        SetText(t, SourceText(loop) + "." + SourceText(t));
      return;
    }
  }

  for (TokenRef* r = routine_.local_temp_tables.head; r != nullptr; r = r->next) {
    if (!BeginsWithQualifier(t, r->token)) continue;
    if (r->token->replacement != nullptr) {
      uint32_t n = r->token->source_len;
      SetText(t, std::string(r->token->replacement, r->token->replacement_len()) +
                     std::string(t->source + n, t->source_len - n));
    }
    return;
  }

  if (kind == IDENT_OPERAND || kind == IDENT_COLUMN) {
    if (_source == SQL_ORACLE && _target == SQL_MYSQL) {
      TextBuffer text;
      int32_t parts = GetIdentPartsCount(t);
      int32_t pos = 0;
      if (parts > 2) ConvertSchemaName(t, text, &pos);
      if (parts >= 2) {
        TextBuffer part;
        GetNextIdentPart(t, part, &pos);
        text.AppendBuffer(part);
        if (pos < static_cast<int32_t>(t->source_len)) {
          text.Append(".");
          ++pos;
        }
      }
      ConvertObjectName(t, text, &pos);
      if (text.text() != SourceText(t)) SetText(t, text.text());
      return;
    }
    if (kind == IDENT_COLUMN && _source == SQL_TERADATA && _target == SQL_DIALECT_15) {
      std::string s = SourceText(t);
      if (s.find('$') != std::string::npos) {
        for (char& c : s)
          if (c == '$') c = '_';
        SetText(t, s);
      }
      return;
    }
  }
  if (kind == IDENT_SET_TARGET) {
    if (IsSource(SQL_DB2, SQL_MYSQL)) ConvertNewReference(t, kind);
    else if (_target == SQL_POSTGRESQL && IsSqlServerSource()) QuoteBareReservedName(t);
    return;
  }
  if (_source == SQL_POSTGRESQL) return;
  if (ConvertSequenceReference(*this, t)) return;

  const char* s = t->source;
  uint32_t n = t->source_len;
  if (n < 2) return;
  if (_target == SQL_SQLSERVER) {
    if (s[0] == '`') SetText(t, "[" + std::string(s + 1, n - 2) + "]");
  } else if (_target == SQL_ORACLE || _target == SQL_DB2 || _target == SQL_GREENPLUM) {
    if (s[0] == '[' || s[0] == '`') {
      std::string inner;
      for (uint32_t i = 1; i + 1 < n; ++i)
        if (s[i] != '[' && s[i] != ']' && s[i] != '`') inner.push_back(s[i]);
      SetText(t, inner);
    }
  } else if (_target == SQL_MYSQL_SIBLING || _target == SQL_MYSQL) {
    if (s[0] == '"' || s[0] == '[') {
      char close = s[0] == '[' ? ']' : '"';
      std::string text = "`";
      for (uint32_t i = 1; i + 1 < n; ++i) text.push_back(s[i] == s[0] || s[i] == close ? '`' : s[i]);
      SetText(t, text + "`");
    }
  } else if (_target == SQL_POSTGRESQL && IsSqlServerSource()) {
    bool bracketed = std::memchr(s, '[', n) != nullptr;
    bool dotted = kind == IDENT_OPERAND && std::memchr(s, '.', n) != nullptr;
    if (!bracketed && !dotted) {
      // A column named limit or offset, which T-SQL leaves unreserved.
      if (kind == IDENT_OPERAND || kind == IDENT_COLUMN) QuoteBareReservedName(t);
      return;
    }
    if (!bracketed) {
      // PostgresName gives the name back as it is: only a dbo of three parts goes.
      std::string_view name(s, n);
      if (n > 4 && EqualsNoCase(s, "dbo.", 4) && PostgresNameParts(name) == 3) {
        name.remove_prefix(4);
        Token::ChangeRaw(t, name);
      }
      // do.TermId: an alias PostgreSQL reserves, quoted where it is made.
      if (std::string quoted = QuoteBareReservedQualifier(name); !quoted.empty()) Token::ChangeRaw(t, quoted);
      return;
    }
    int parts = 0;
    std::string text = PostgresName(std::string_view(s, n), &parts);
    // dbo.table.column: the table's name has lost its dbo schema.
    if (kind == IDENT_OPERAND && parts == 3 && text.size() > 4 && EqualsNoCase(text.data(), "dbo.", 4)) text.erase(0, 4);
    if (text != SourceText(t)) SetText(t, text);
  }
}

void SqlParser::ConvertObjectIdentifier(Token* t, NameRole role) {
  if (t == nullptr || t->source == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::ConvertObjectIdentifier(%s)", "NULL");
    return;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ConvertObjectIdentifier(%.*s)", static_cast<int>(t->source_len), static_cast<const char*>(t->source));
  // Without a declared table variable ConvertTableVariableReference declines.
  if (ConvertTempTableReference(*this, t) || (routine_.table_variables.head != nullptr && ConvertTableVariableReference(t)))
    return;
  for (TokenRef* r = routine_.local_temp_tables.head; r != nullptr; r = r->next) {
    if (r->token == SCOPE_MARKER || !Token::Equals(r->token, t)) continue;
    if (r->token->replacement != nullptr && r->token != t)
      SetText(t, std::string(r->token->replacement, r->token->replacement_len()));
    return;
  }
  const std::string_view s(t->source, t->source_len);
  if (_source == SQL_DB2 && _target != SQL_DB2 && Token::IsWordAt(t, "SESSION.", 0)) {
    SetJoined(t, _target == SQL_SQLSERVER ? "#" : "", s.substr(8));
    return;
  }
  if (_source == SQL_SQLSERVER_SIBLING && _target != SQL_SQLSERVER_SIBLING && Token::IsWordAt(t, "TEMPDB..", 0)) {
    SetJoined(t, _target == SQL_SQLSERVER ? "#" : "temp_", s.substr(8));
    return;
  }
  if (MapName(t)) return;

  TextBuffer text;
  if (_package_body != nullptr && _target != SQL_ORACLE && (role == NAME_NEW_PROCEDURE || role == NAME_NEW_FUNCTION)) AddPackagePrefix(text);
  tk_logger::log(tk_log_detail, "GetIdentPartsCount returns %d", static_cast<int32_t>(1 + std::count(s.begin(), s.end(), '.')));
  if (!s.empty() && s[0] == '.') return;  // no leading part to read: left as written
  // Parts as read (double quotes protect periods); the periods counted above
  // may be more.
  int32_t read_parts = 0;
  for (int32_t pos = 0; pos < static_cast<int32_t>(s.size());) {
    NextIdentText(t, &pos);
    ++read_parts;
  }
  int bracketed_parts = 0;
  // The name as PostgreSQL reads it; without brackets that is the name itself.
  std::string pg_text;
  std::string_view pg_name;
  if (_target == SQL_POSTGRESQL && IsSqlServerSource()) {
    if (std::memchr(s.data(), '[', s.size()) != nullptr) {
      pg_text = PostgresName(s, &bracketed_parts);
      pg_name = pg_text;
    } else {
      bracketed_parts = PostgresNameParts(s);
      pg_name = s;
    }
  }
  if (!pg_name.empty() && bracketed_parts != read_parts) {
    // Periods inside brackets: the parts cannot be read at the periods, so
    // only the quoting is converted and a leading dbo dropped.
    std::string_view name = pg_name;
    if (name.size() > 4 && EqualsNoCase(name.data(), "dbo.", 4)) name.remove_prefix(4);
    text.Append(name);
  } else {
    int32_t pos = 0;
    if (read_parts < 2) {
      if (!_default_schema.empty()) {
        text.Append(_default_schema);
        text.Append(".");
      }
    } else if (read_parts == 2) {
      ConvertSchemaName(t, text, &pos);
    } else if (!pg_name.empty()) {
      // db.schema.t, srv.db.schema.t, db..t: PostgreSQL reads the object
      // in the database it is connected to, so server and database go.
      for (int32_t i = 0; i + 2 < read_parts; ++i) NextIdentText(t, &pos);
      int32_t schema_at = pos;
      if (NextIdentText(t, &pos).empty()) {
        // db..t: the default schema, which stays unwritten.
      } else {
        pos = schema_at;
        ConvertSchemaName(t, text, &pos);
      }
      WarnStatementOnce(t, std::string(s) + " names another database; written without the database name");
    } else {
      // Database and schema of a longer name are kept: without the database
      // part a dropped schema would let the database name pass for one.
      for (int32_t i = 0; i + 1 < read_parts; ++i) {
        std::string_view part = NextIdentText(t, &pos);
        if (!pg_name.empty()) text.Append(PostgresNamePart(part));
        else text.Append(part.data() != nullptr ? part : std::string_view("", 0));
        text.Append(".");
      }
    }
    ConvertObjectName(t, text, &pos);
  }
  const std::string& result = text.text();
  if (result.size() != s.size() || !EqualsNoCase(result.data(), s.data(), s.size())) SetText(t, result);
}

void SqlParser::ConvertParameterIdentifier(Token* t) {
  if (t == nullptr || t->source == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::ConvertParameterIdentifier(%s)", "NULL");
    return;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ConvertParameterIdentifier(%.*s)", static_cast<int>(t->source_len), static_cast<const char*>(t->source));
  const char* s = t->source;
  uint32_t n = t->source_len;
  if (IsSqlServerSource() && !IsSqlServerTarget() && n > 0 && s[0] == '@') {
    std::string buffer;
    SetJoined(t, "v", VariableBody(std::string_view(s + 1, n - 1), buffer));
    if (_target == SQL_POSTGRESQL) AvoidOwnName(t);
    if (_target == SQL_POSTGRESQL) FitNameOf(t);
  } else if (_source == SQL_MYSQL && _target != SQL_MYSQL && n >= 2 && s[0] == '`') {
    Token::ChangeRaw(t, std::string_view(s + 1, n - 2));
  }
}

void SqlParser::ConvertVariableIdentifier(Token* t) {
  if (t == nullptr || t->source == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::ConvertVariableIdentifier(%s)", "NULL");
    return;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ConvertVariableIdentifier(%.*s)", static_cast<int>(t->source_len), static_cast<const char*>(t->source));
  // Parameters count too: FETCH ... INTO may name an OUTPUT parameter.
  Token* declaration = FindVariableOrParameter(t);
  if (declaration != nullptr && declaration != t && declaration->replacement != nullptr) {
    CopyIdentifierChange(t, declaration);
    return;
  }
  const char* s = t->source;
  uint32_t n = t->source_len;
  if (IsSqlServerSource() && !IsSqlServerTarget() && n > 0 && s[0] == '@') {
    std::string buffer;
    SetJoined(t, "v_", VariableBody(std::string_view(s + 1, n - 1), buffer));
    if (_target == SQL_POSTGRESQL) AvoidOwnName(t);
    if (_target == SQL_POSTGRESQL) FitNameOf(t);
  }
}

void SqlParser::CopyIdentifierChange(Token* t, Token* declaration) {
  if (t == nullptr || declaration == nullptr || t == declaration || declaration->replacement == nullptr) return;
  Token::ChangeRaw(t, std::string_view(declaration->replacement, declaration->replacement_len()));
  t->type = declaration->type;
  t->data_class = declaration->data_class;
  t->subclass = declaration->subclass;
}

bool SqlParser::ToSqlServerVariable(Token* t) {
  if (t == nullptr || t->source == nullptr || t->source_len == 0 || t->source[0] == '@') return false;
  uint32_t skip = t->source[0] == '#' ? 1 : 0;
  SetText(t, "@" + std::string(t->source + skip, t->source_len - skip));
  return true;
}
