// Oracle DDL clauses: STORAGE parameters, LOB storage, partitioning of tables
// and indexes, database links, ALTER ... COMPILE and supplemental log groups.
// Oracle keeps them; Greenplum gets its own partition bounds; the other
// targets lose the storage parameters.
#include <cctype>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statistics.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// A size: digits, with one unit letter (64K, 1M) or without.
bool IsSize(const Token* t) {
  if (Token::IsNumber(t)) return true;
  // A size with a unit needs at least two characters, a digit and the letter, so a lone "K" is
  // refused.
  if (t == nullptr || t->type != TOKEN_WORD || t->source == nullptr || t->source_len < 2) return false;
  // The loop stops one character short and leaves the unit to the test below: for "64K" it checks
  // 6 and 4, and K is compared afterwards, in either case.
  for (uint32_t i = 0; i + 1 < t->source_len; ++i)
    if (!std::isdigit(static_cast<unsigned char>(t->source[i]))) return false;
  char unit = static_cast<char>(std::toupper(static_cast<unsigned char>(t->source[t->source_len - 1])));
  return unit == 'K' || unit == 'M' || unit == 'G' || unit == 'T' || unit == 'P' || unit == 'E';
}

// A value that can stand after a parameter: a word, a name, a number or a string.
bool IsValue(const Token* t) { return t != nullptr && t->type != TOKEN_CHAR && t->type != TOKEN_COMMENT; }

// Removes a clause, and the blanks before it when a blank or a delimiter
// still stands after it.
void RemoveClause(Token* first, Token* last) {
  Token::RemoveRange(first, last);
  // The neighbour that counts is the first token still standing, so text removed earlier behind
  // the clause is stepped over.
  Token* after = last->next;
  while (after != nullptr && after->IsRemoved()) after = after->next;
  // A word directly behind the clause still needs the blanks in front of it, or it would run into
  // the text before. At the end of the text the blanks go too.
  if (after != nullptr && after->type != TOKEN_CHAR) return;
  // A line end stops this walk, so only blanks and tabs of the same line are taken.
  for (Token* b = first->prev; b != nullptr && (b->chr == ' ' || b->chr == '\t') && !b->IsRemoved(); b = b->prev)
    b->flags |= TOKEN_REMOVED;
}

}  // namespace

// ---------------------------------------------------------------------------
// STORAGE and LOB storage

bool SqlParser::ParseStorageClause(Token* storage) {
  // The caller has read the STORAGE keyword already. False means that no parenthesis with a known
  // parameter followed, so the caller can give the keyword back; true means the clause was
  // consumed, even if its closing parenthesis is missing.
  if (storage == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseStorageClause(%.*s)", Len(storage), Txt(storage));
  Token* open = GetNextCharToken('(');
  if (open == nullptr) return false;
  bool other = !IsTarget(SQL_ORACLE);
  bool any = false;
  // Counts only for targets that lose the clause; for Oracle it can stay true although nothing was
  // marked.
  bool all_removed = true;
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    // NEXT, MINEXTENTS and PCTINCREASE take a size; the others any value.
    bool size = Is(t, "NEXT") || Is(t, "MINEXTENTS") || Is(t, "PCTINCREASE");
    // FREELIST is a parameter only together with GROUPS. Alone it is given back and ends the list.
    if (Is(t, "FREELIST")) {
      if (GetNextWordToken("GROUPS") == nullptr) {
        PushBack(t);
        break;
      }
    } else if (!size && !Is(t, "INITIAL") && !Is(t, "MAXEXTENTS") && !Is(t, "FREELISTS") &&
               !Is(t, "BUFFER_POOL") && !Is(t, "FLASH_CACHE") && !Is(t, "CELL_FLASH_CACHE")) {
      PushBack(t);
      break;
    }
    any = true;
    Token* value = GetNextToken();
    // NEXT 64K passes, NEXT UNLIMITED does not: UNLIMITED is given back, and the next round judges
    // it as a parameter name, which ends the list.
    if (size ? !IsSize(value) : !IsValue(value)) {
      PushBack(value);
      all_removed = false;  // a parameter without its value stays
      continue;
    }
    // Each complete pair goes as soon as it is read, so one incomplete parameter does not keep the
    // others in the text.
    if (other) Token::RemoveRange(t, value);
  }
  if (!any) {
    PushBack(open);
    return false;
  }
  Token* close = GetNextCharToken(')');
  // Without the closing parenthesis the keyword and the opening one stay, whatever was removed
  // between them.
  if (other && close != nullptr) {
    if (all_removed) {
      RemoveClause(storage, close);
    } else {
      // Only the frame goes here, the incomplete parameter stays: STORAGE (INITIAL 64K NEXT)
      // leaves NEXT.
      Token::RemoveRange(storage, open);
      Token::RemoveRange(close, close);
    }
  }
  return true;
}

// Works in two stages. Up to STORE AS nothing is marked, and a mismatch rewinds to the parenthesis
// and returns false. From there on the clause is certain, so the result is true even if the
// parameter list breaks off.
bool SqlParser::ParseLobStorage(Token* lob) {
  if (lob == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseLobStorage(%.*s)", Len(lob), Txt(lob));
  // LOB (columns) STORE AS: anything short of it is no LOB clause.
  Token* columns = GetNextCharToken('(');
  if (columns == nullptr) return false;
  Token* column = GetNextToken();
  while (IsValue(column) && GetNextCharToken(',') != nullptr) column = GetNextToken();
  // Each lookup depends on the one before, so a single test of the last one covers the whole
  // header. A trailing comma, as in (a,), fails here because no column follows it.
  Token* close = IsValue(column) ? GetNextCharToken(')') : nullptr;
  Token* store = GetNextWordTokenIf(close, "STORE");
  Token* as = GetNextWordTokenIf(store, "AS");
  if (as == nullptr) {
    PushBack(columns);
    return false;
  }
  bool other = !IsTarget(SQL_ORACLE);
  // End of the header read so far. It moves on to the storage kind and the segment name when they
  // are present, and the removals below stop at it.
  Token* last = as;
  Token* kind = GetNextToken();
  if (Is(kind, "BASICFILE") || Is(kind, "SECUREFILE")) last = kind;
  else PushBack(kind);
  Token* segment = GetNextToken();
  if (IsValue(segment) && segment->type != TOKEN_STRING) last = segment;
  else PushBack(segment);
  Token* open = GetNextCharToken('(');
  if (open == nullptr) {
    // A segment without parameters.
    if (other) RemoveClause(lob, last);
    return true;
  }
  bool all_removed = true;
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    Token* end = t;  // the parameter's last token; null when its value is missing
    if (Is(t, "TABLESPACE")) {
      Token* name = GetNextToken();
      if (IsValue(name)) {
        end = name;
      } else {
        PushBack(name);
        end = nullptr;
      }
    } else if (Is(t, "ENABLE") || Is(t, "DISABLE")) {
      // The three words are optional and tried in this order; the end moves to the last one found,
      // so ENABLE alone counts as complete.
      for (const char* word : {"STORAGE", "IN", "ROW"})
        if (Token* w = GetNextWordToken(word)) end = w;
    } else if (Is(t, "CHUNK")) {
      // A missing number leaves CHUNK in the text and reading goes on, whereas PCTVERSION without
      // its number is given back and ends the list.
      end = GetNextNumberToken();
    } else if (Is(t, "PCTVERSION")) {
      end = GetNextNumberToken();
      if (end == nullptr) {
        PushBack(t);
        break;
      }
    } else if (Is(t, "LOGGING") || Is(t, "NOLOGGING") || Is(t, "CACHE") || Is(t, "NOCACHE")) {
      // the word alone
    } else if (Is(t, "STORAGE")) {
      if (!ParseStorageClause(t)) {
        PushBack(t);
        break;
      }
      // The nested clause does its own removing, so the range marking below is skipped. If its
      // keyword still stands, the list around it must not be removed whole.
      if (!t->IsRemoved()) all_removed = false;
      continue;
    } else {
      PushBack(t);
      break;
    }
    if (end == nullptr) all_removed = false;
    else if (other) Token::RemoveRange(t, end);
  }
  Token* close_list = GetNextCharToken(')');
  if (!other) return true;
  if (close_list != nullptr && all_removed) {
    RemoveClause(lob, close_list);
  } else {
    // Something in the list has to stay, or the list is not closed. The header goes in both cases,
    // the parentheses only as a pair.
    Token::RemoveRange(lob, last);
    if (close_list != nullptr) {
      Token::RemoveRange(open, open);
      Token::RemoveRange(close_list, close_list);
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Partitioning

bool SqlParser::ParsePartitioning(Token* first) {
  // Handles two forms: LOCAL with an optional list, and PARTITION BY with an optional GLOBAL
  // before it. The first token belongs to the caller, so a false result never pushes it back here.
  if (first == nullptr) return false;
  bool other = !IsTarget(SQL_ORACLE);
  if (Is(first, "LOCAL")) {
    // "local:" is a label.
    Token* next = GetNextToken();
    // The token is only looked at and goes back before the test, so both outcomes continue from
    // the same place.
    PushBack(next);
    if (IsCharToken(next, ':')) return false;
    tk_logger::log(tk_log_detail, "SqlParser::ParsePartitioning(%.*s)", Len(first), Txt(first));
    if (other) RemoveClause(first, first);
    // The local list has no keyword of its own: stand-ins own it, removed
    // for Greenplum so that the list goes there.
    Token partition_owner;
    // These two live on the stack and are not linked into the text. The list reader needs them for
    // two things: being non-null, which selects PARTITION entries with nested SUBPARTITION lists,
    // and their removed flag.
    Token subpartition_owner;
    if (IsTarget(SQL_GREENPLUM)) {
      partition_owner.flags |= TOKEN_REMOVED;
      subpartition_owner.flags |= TOKEN_REMOVED;
    }
    ParsePartitionList(&partition_owner, &subpartition_owner);
    return true;
  }

  Token* global = nullptr;
  Token* keyword = first;
  if (Is(first, "GLOBAL")) {
    global = first;
    keyword = GetNextToken();
  }
  if (!ParsePartitionBy(keyword)) {
    // Only a token read here is given back; without GLOBAL the keyword is the caller's own.
    if (global != nullptr) PushBack(keyword);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParsePartitioning(%.*s)", Len(first), Txt(first));
  // GLOBAL is removed only now, since before this point the clause could still have been refused.
  if (global != nullptr && other) RemoveClause(global, global);

  Token* subpartition = GetNextWordToken("SUBPARTITION");
  // SUBPARTITION without BY is rewound, so a list or other clause that follows can be read afresh.
  if (subpartition != nullptr && !ParsePartitionBy(subpartition)) {
    PushBack(subpartition);
    subpartition = nullptr;
  }
  if (subpartition != nullptr) {
    if (Token* template_owner = GetNextWordToken("SUBPARTITION")) {
      Token* template_word = GetNextWordToken("TEMPLATE");
      if (template_word == nullptr) {
        PushBack(template_owner);
      } else {
        // A template of subpartitions that were removed goes with them.
        if (subpartition->IsRemoved()) RemoveClause(template_owner, template_word);
        // The null partition owner makes the reader expect SUBPARTITION entries, and the
        // template's own keyword decides whether the list is removed.
        ParsePartitionList(nullptr, template_owner);
      }
    }
  }
  // The keywords act as owners: if the BY clause was removed for Greenplum, its flag makes the
  // matching list go as well.
  ParsePartitionList(keyword, subpartition);
  return true;
}

// Reads BY, the method and the columns after a keyword the caller has read. On failure it rewinds
// no further than BY; the caller gives back the keyword itself.
bool SqlParser::ParsePartitionBy(Token* keyword) {
  bool partition = Is(keyword, "PARTITION");
  if (!partition && !Is(keyword, "SUBPARTITION")) return false;
  Token* by = GetNextWordToken("BY");
  if (by == nullptr) return false;
  Token* method = GetNextToken();
  // The method may be absent: BY (a) still passes. An unknown word is given back too, and then
  // fails the parenthesis test below.
  if (!Is(method, "RANGE") && !Is(method, "HASH") && !Is(method, "LIST")) {
    PushBack(method);
    method = nullptr;
  }
  if (GetNextCharToken('(') == nullptr) {
    PushBack(by);
    return false;
  }
  std::vector<Token*> columns;
  for (;;) {
    Token* column = GetNextToken();
    if (!IsValue(column)) {
      PushBack(column);
      break;
    }
    columns.push_back(column);
    if (GetNextCharToken(',') == nullptr) break;
  }
  Token* last = GetNextCharToken(')');
  if (last == nullptr) {
    PushBack(by);
    return false;
  }
  // Named as the index columns are, once the clause is certain.
  for (Token* column : columns) ConvertIdentifier(column, IDENT_NAME);
  tk_logger::log(tk_log_detail, "SqlParser::ParsePartitionBy(%.*s)", Len(keyword), Txt(keyword));

  // SUBPARTITIONS n (PARTITIONS n of a hash partitioning) follows the columns.
  if (Token* count_word = GetNextWordToken(partition ? "PARTITIONS" : "SUBPARTITIONS")) {
    if (Token* count = GetNextNumberToken()) {
      // PARTITIONS n becomes part of the clause: in PARTITION BY HASH (id) PARTITIONS 4 the end
      // moves from the parenthesis to 4, so a removal takes the count along. SUBPARTITIONS n is
      // instead removed on its own for targets other than Oracle.
      if (partition) last = count;
      else if (!IsTarget(SQL_ORACLE)) RemoveClause(count_word, count);
    } else {
      PushBack(count_word);
    }
  }
  if (IsTarget(SQL_GREENPLUM) && (_create_kind == CREATED_INDEX || Is(method, "HASH")))
    RemoveClause(keyword, last);
  return true;
}

// Reads the entries and calls itself once per PARTITION entry for the nested SUBPARTITION list.
// The nested call has no partition owner, so it goes no deeper. True means only that an opening
// parenthesis was consumed.
bool SqlParser::ParsePartitionList(Token* partition_owner, Token* subpartition_owner) {
  Token* open = GetNextCharToken('(');
  if (open == nullptr) return false;
  Nesting nesting(*this);
  Token* owner = FirstNotNull(partition_owner, subpartition_owner);
  const char* entry_word = partition_owner != nullptr ? "PARTITION" : "SUBPARTITION";
  bool greenplum = IsTarget(SQL_GREENPLUM);
  while (GetNextWordToken(entry_word) != nullptr) {
    Token* name = GetNextToken();
    // The name is optional. VALUES in its place is given back so that the test below finds it.
    if (!IsValue(name) || Is(name, "VALUES")) PushBack(name);
    if (Token* values = GetNextWordToken("VALUES")) {
      // VALUES LESS THAN (bound, ...) for a range; VALUES (value, ...) for a list.
      Token* less = GetNextWordToken("LESS");
      Token* than = GetNextWordTokenIf(less, "THAN");
      if (less != nullptr && than == nullptr) PushBack(less);
      // From here on a non-null token means a range bound, so list values are never rewritten as
      // an END bound.
      if (than == nullptr) less = nullptr;
      if (GetNextCharToken('(') == nullptr) break;
      for (;;) {
        Token* bound = GetNextToken();
        if (Is(bound, "MAXVALUE")) {
          if (greenplum) Token::Change(bound, "DATE '9999-01-01'", bound);
        } else if (!Is(bound, "DEFAULT") && !ParseExpression(bound, EXPR_NORMAL)) {
          PushBack(bound);
          break;
        }
        if (GetNextCharToken(',') == nullptr) break;
      }
      Token* close = GetNextCharToken(')');
      if (close == nullptr) break;
      // With a MAXVALUE bound, VALUES LESS THAN (MAXVALUE) comes out as END (DATE '9999-01-01')
      // EXCLUSIVE.
      if (greenplum && less != nullptr) {
        // Greenplum: END (bound) EXCLUSIVE.
        Token::Change(values, "END", values);
        Token::RemoveRange(less, than);
        Append(close, " EXCLUSIVE", values);
      }
    }
    ParseOraclePhysicalAttributes();
    if (partition_owner != nullptr && subpartition_owner != nullptr) ParsePartitionList(nullptr, subpartition_owner);
    if (GetNextCharToken(',') == nullptr) break;
  }
  Token* close = GetNextCharToken(')');
  // Tested after the entries are read, and per level: a nested list can go with its subpartition
  // clause while the outer list stays.
  if (close != nullptr && owner != nullptr && owner->IsRemoved()) RemoveClause(open, close);
  return true;
}

// ---------------------------------------------------------------------------
// Database links, ALTER ... COMPILE, supplemental log groups

bool SqlParser::ParseCreateDatabaseLink(Token* create, Token* /*database*/) {
  Token* link = GetNextWordToken("LINK");
  // CREATE DATABASE without LINK also counts as handled, with nothing more read.
  if (link == nullptr) return true;
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateDatabaseLink");
  Token* name = GetNextToken();
  if (!IsValue(name)) {
    PushBack(name);
    name = nullptr;
  }
  // Each part from here on is optional, and a missing one does not fail the statement.
  // CURRENT_USER stands without a password, so IDENTIFIED BY is tried only after a user name.
  if (GetNextWordToken("CONNECT") != nullptr) {
    GetNextWordToken("TO");
    if (GetNextWordToken("CURRENT_USER") == nullptr) {
      Token* user = GetNextToken();
      if (!IsValue(user)) PushBack(user);
      if (GetNextWordToken("IDENTIFIED") != nullptr && GetNextWordToken("BY") != nullptr) {
        GetNextWordToken("VALUES");
        Token* password = GetNextToken();
        if (!IsValue(password)) PushBack(password);
      }
    }
  }
  if (GetNextWordToken("USING") != nullptr) GetNextStringToken();
  if (_stats != nullptr) {
    StatsEntry entry;
    _stats->MergeEntry(_stats->statements_first, "CREATE DATABASE LINK", &entry, create, GetLastToken(), true);
  }
  return true;
}

// Succeeds only if at least one option follows the object name; otherwise the name is given back
// and the caller can try another reading.
bool SqlParser::ParseAlterCompile() {
  Token* name = GetNextToken();
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseAlterCompile(%.*s)", Len(name), Txt(name));
  bool any = false;
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    if (Is(t, "COMPILE")) {
      GetNextWordToken("BODY");
      GetNextWordToken("SPECIFICATION");
    } else if (Is(t, "REUSE")) {
      GetNextWordToken("SETTINGS");
    } else if (Is(t, "TIMESTAMP")) {
      Token* value = GetNextToken();
      if (!IsValue(value)) {
        PushBack(t);
        break;
      }
    } else if (t->type == TOKEN_WORD && GetNextCharToken('=') != nullptr) {
      // Covers settings written as word = value. If the value is missing, pushing back the word
      // returns the equals sign as well.
      Token* value = GetNextToken();
      if (!IsValue(value)) {
        PushBack(t);
        break;
      }
    } else {
      PushBack(t);
      break;
    }
    any = true;
  }
  if (!any) {
    PushBack(name);
    return false;
  }
  GetNextCharToken(';');
  GetNextCharToken('/');
  return true;
}

// The caller has read ADD. Once LOG is found the clause is certain, and the group name, the
// columns and ALWAYS may each be missing without changing the result.
bool SqlParser::ParseSupplementalLog(Token* action) {
  if (!Is(action, "ADD")) return false;
  // SUPPLEMENTAL without LOG is a column of that name.
  Token* supplemental = GetNextWordToken("SUPPLEMENTAL");
  if (supplemental == nullptr) return false;
  if (GetNextWordToken("LOG") == nullptr) {
    PushBack(supplemental);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseSupplementalLog");
  if (GetNextWordToken("GROUP") != nullptr) {
    Token* group = GetNextToken();
    if (!IsValue(group)) PushBack(group);
  }
  if (GetNextCharToken('(') != nullptr) {
    for (;;) {
      Token* column = GetNextToken();
      if (!IsValue(column)) {
        PushBack(column);
        break;
      }
      if (GetNextCharToken(',') == nullptr) break;
    }
    GetNextCharToken(')');
  }
  GetNextWordToken("ALWAYS");
  return true;
}
