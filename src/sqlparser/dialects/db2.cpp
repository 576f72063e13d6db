// DB2: result-set locators, CONNECT, TERMINATE, EXPORT, storage groups,
// identity columns, index, tablespace and database options, row-value
// comparisons, SET CURRENT and trigger transition variables.
#include <cstring>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

bool SqlParser::ParseConnectStatement(Token* first) {
  if (first == nullptr) return false;
  Token* word = GetNextToken();
  if (word == nullptr) return false;
  // Recorded before the form is known, so every CONNECT followed by a word is counted.
  if (_stats != nullptr) RecordStatement(true, first);
  if (Is(word, "TO")) {
    Token* name = GetNextIdentToken(IDENT_NAME);
    if (IsTarget(SQL_GREENPLUM)) {
      Token* semi = GetNextCharToken(';');
      // The comment runs to the semicolon if there is one, else to the database name, else to TO,
      // so a statement cut short is still covered.
      CommentOut(first, semi != nullptr ? semi : name != nullptr ? name : word);
    }
  } else if (Is(word, "RESET") && IsTarget(SQL_GREENPLUM)) {
    Token* semi = GetNextCharToken(';');
    CommentOut(first, semi != nullptr ? semi : word);
  }
  return true;
}

bool SqlParser::ParseAllocateStatement(Token* first) {
  if (first == nullptr) return false;
  if (_stats != nullptr) RecordStatement(false, first);
  Token* cursor = GetNextToken();
  // Each step passes a null on to the next, so the single test after the chain covers a miss at
  // any word.
  Token* word = GetNextWordTokenIf(cursor, "CURSOR");
  word = GetNextWordTokenIf(word, "FOR");
  word = GetNextWordTokenIf(word, "RESULT");
  word = GetNextWordTokenIf(word, "SET");
  Token* locator = GetNextTokenIf(word);
  if (locator == nullptr) return false;
  // The pair is kept for every target; only Oracle goes on to rewrite the text.
  routine_.locator_allocations.Add(cursor, locator);
  if (!IsTarget(SQL_ORACLE)) return true;
  for (TokenRef* r = routine_.result_set_locators.head; r != nullptr; r = r->next) {
    if (r->token == nullptr || !Token::Equals(r->token, locator)) continue;
    // The locator's own declaration was taken out by ParseResultSetLocator. The cursor variable is
    // declared in its place, so for cursor C1 the text there becomes C1 SYS_REFCURSOR; and
    // ALLOCATE itself disappears.
    Token* at = AppendCopy(r->token, cursor);
    AppendRaw(at, " SYS_REFCURSOR;");
    Token* semi = GetNextCharToken(';');
    Token::RemoveRange(first, semi != nullptr ? semi : locator);
    break;
  }
  // The locator leads to its procedure through the pairs stored by ParseAssociateStatement, and
  // the procedure to the calls already read. Both must therefore have been parsed before ALLOCATE
  // for the cursor to reach the call.
  for (TokenTuple* a = routine_.locator_associations.head; a != nullptr; a = a->next) {
    if (a->Second() == nullptr || !Token::Equals(a->Second(), locator)) continue;
    for (TokenTuple* c = routine_.calls_made.head; c != nullptr; c = c->next) {
      if (c->First() == nullptr || !IsSameName(c->First(), a->First())) continue;
      // The cursor becomes one more argument: P(A) turns into P(A, C1), and a call without
      // arguments, P, into P(C1).
      if (c->Second() != nullptr) {
        Token* at = AppendRaw(c->Second(), ", ");
        AppendCopy(at, cursor);
      } else {
        Token* at = AppendRaw(c->First(), "(");
        at = AppendCopy(at, cursor);
        AppendRaw(at, ")");
      }
    }
  }
  return true;
}

bool SqlParser::ParseAssociateStatement(Token* first) {
  if (first == nullptr) return false;
  if (_stats != nullptr) RecordStatement(false, first);
  Token* word = GetNextWordToken("RESULT");
  word = GetNextWordTokenIf(word, "SET");
  word = GetNextTokenIf(word);  // LOCATOR or LOCATORS
  if (word == nullptr) return false;
  bool open = GetNextCharToken('(') != nullptr;
  // Collected apart first, because the procedure they belong to is named only after the list;
  // without that name nothing is stored.
  TokenRefList locators;
  for (;;) {
    Token* locator = GetNextToken();
    if (locator == nullptr) break;
    // The parentheses are optional here, so the words that follow the list end it as well.
    if (Token::IsChar(locator, ')') || Is(locator, "WITH") || Is(locator, "PROCEDURE")) {
      PushBack(locator);
      break;
    }
    locators.Add(locator);
    if (GetNextCharToken(',') == nullptr) break;
  }
  if (open) GetNextCharToken(')');
  GetNextWordToken("WITH");
  Token* procedure = GetNextWordToken("PROCEDURE");
  Token* name = GetNextTokenIf(procedure);
  if (name == nullptr) return false;
  // One pair for each locator, procedure first and locator second, which is the order
  // ParseAllocateStatement searches by.
  for (TokenRef* r = locators.head; r != nullptr; r = r->next) routine_.locator_associations.Add(name, r->token);
  if (IsTarget(SQL_ORACLE)) {
    Token* semi = GetNextCharToken(';');
    // Oracle needs no such statement, since the cursor comes back through the argument added to
    // the call.
    Token::RemoveRange(first, semi != nullptr ? semi : name);
  }
  return true;
}

bool SqlParser::ParseTerminateStatement(Token* terminate) {
  if (terminate == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseTerminateStatement(%.*s)", Len(terminate), Txt(terminate));
  if (IsTarget(SQL_GREENPLUM)) {
    Token* semi = GetNextCharToken(';');
    // Covers the word alone if no semicolon follows.
    CommentOut(terminate, semi != nullptr ? semi : terminate);
  }
  return true;
}

// FOR [COLUMN] name after a column name: DB2's system column name, removed.
bool SqlParser::ParseForColumn() {
  Token* for_word = GetNextWordToken("FOR");
  if (for_word == nullptr) return false;
  GetNextWordToken("COLUMN");
  Token* name = GetNextToken();
  if (name == nullptr || name->type == TOKEN_CHAR) {
    // Going back to FOR also gives back COLUMN, so the caller can read the clause in another way.
    PushBack(for_word);
    return false;
  }
  // Runs for every target, so the system name is dropped even where the output is DB2.
  Token::RemoveRange(for_word, name);
  return true;
}

// PARTITION BY [RANGE] (columns) (PARTITION name [ENDING [AT]] (value), ...).
bool SqlParser::ParseDb2RangePartition(Token* partition, Token* by) {
  if (partition == nullptr || by == nullptr) return false;
  Token* range = GetNextWordToken("RANGE");
  if (GetNextCharToken('(') == nullptr) return false;
  // The columns stay as written; they are only skipped up to the closing parenthesis.
  while (Token* column = GetNextToken()) {
    if (IsCharToken(column, ')')) break;
  }
  if (GetNextCharToken('(') == nullptr) return false;
  struct Item {
    Token* name;
    Token* ending;
    Token* at;
  };
  // Nothing is changed until the whole list has been read, so a clause that fails partway keeps
  // its text.
  std::vector<Item> items;
  for (;;) {
    if (GetNextWordToken("PARTITION") == nullptr) return false;
    Token* name = GetNextToken();
    Token* ending = GetNextWordToken("ENDING");
    Token* at = ending != nullptr ? GetNextWordToken("AT") : nullptr;
    if (name == nullptr || GetNextCharToken('(') == nullptr) return false;
    int depth = 1;
    // The value may hold parentheses of its own: for (F(1)) the depth goes 1, 2, 1, 0. The next
    // token is fetched only while the depth is above zero, so the one after the closing
    // parenthesis is left for the comma test.
    for (Token* t = GetNextToken(); t != nullptr && depth > 0; t = depth > 0 ? GetNextToken() : nullptr) {
      if (IsCharToken(t, '(')) ++depth;
      else if (IsCharToken(t, ')')) --depth;
    }
    if (depth > 0) return false;
    items.push_back({name, ending, at});
    if (GetNextCharToken(',') == nullptr) break;
  }
  if (GetNextCharToken(')') == nullptr) return false;
  if (!IsTarget(SQL_ORACLE)) return true;
  // Oracle requires the word that DB2 lets one omit.
  if (range == nullptr) AppendRaw(by, " RANGE");
  for (const Item& item : items) {
    // DB2 partitions may be plain numbers, which are no valid Oracle names. PARTITION 1 ENDING AT
    // (100) becomes PARTITION p1 VALUES LESS THAN (100); names that are already words get the
    // prefix too.
    PrependRaw(item.name, "p");
    if (item.ending != nullptr) Token::Change(item.ending, "VALUES LESS THAN", item.ending);
    if (item.at != nullptr) Token::Remove(item.at, true);
  }
  return true;
}

// K, M or G after a size, else nothing (the token is given back).
Token* SqlParser::ParseDb2SizeUnit() {
  // The unit is a token apart from its number, as in 2 G, so callers have to read the number
  // first.
  Token* unit = GetNextToken();
  if (Is(unit, "K") || Is(unit, "M") || Is(unit, "G")) return unit;
  PushBack(unit);
  return nullptr;
}

// USING STOGROUP name [PRIQTY n] [SECQTY n] [ERASE x]; kind 6 for an index,
// 7 for a tablespace.
bool SqlParser::ParseStogroupOptions(Token* tablespace, Token* using_word, Token* stogroup, int kind) {
  if (using_word == nullptr || stogroup == nullptr) return false;
  Token* name = GetNextToken();
  if (name == nullptr) return false;
  // Tells whether an option followed the storage group's name, not whether the name was found.
  bool any = false;
  for (;;) {
    Token* option = GetNextToken();
    if (!Is(option, "PRIQTY") && !Is(option, "SECQTY") && !Is(option, "ERASE")) {
      PushBack(option);
      break;
    }
    Token* value = GetNextToken();
    // A missing value leaves only the option word to remove.
    if (!IsTarget(SQL_DB2)) Token::RemoveRange(option, FirstNotNull(value, option));
    any = true;
  }
  if (IsTarget(SQL_DB2)) return any;
  if (IsTarget(SQL_ORACLE) && kind == 7 && tablespace != nullptr) {
    // For tablespace TS1 the clause becomes DATAFILE 'TS1.dbf'. USING turns into the opening with
    // its quote, the copied name and the ending follow it, and the storage group is dropped.
    Token::Change(using_word, "DATAFILE '", using_word);
    Token* at = AppendCopy(using_word, tablespace);
    AppendRaw(at, ".dbf'");
    Token::RemoveRange(stogroup, name);
  } else {
    // Other targets, and indexes on Oracle too, lose the clause from USING through the group's
    // name.
    Token::RemoveRange(using_word, name);
  }
  return any;
}

// Options after CREATE INDEX's column list; every one stays for target DB2.
bool SqlParser::ParseDb2IndexOptions() {
  bool any = false;
  bool other = !IsTarget(SQL_DB2);
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    // Left null by a branch that has already dealt with its own text or wants it kept.
    Token* last = nullptr;  // removed from t through last for other targets
    if (Is(t, "USING")) {
      // ParseStogroupOptions edits the clause itself, so last stays null and the range removal
      // below does not touch it.
      if (Token* stogroup = GetNextWordToken("STOGROUP")) ParseStogroupOptions(nullptr, t, stogroup, 6);
    } else if (Is(t, "CLUSTER") || Is(t, "PADDED")) {
      last = t;
    } else if (Is(t, "NOT")) {
      last = GetNextToken();
      if (!Is(last, "CLUSTER") && !Is(last, "PADDED")) {
        // NOT is given back together with the word after it, since it may start something that is
        // no index option.
        PushBack(t);
        break;
      }
    } else if (Is(t, "COMPRESS") || Is(t, "MINPCTUSED") || Is(t, "FREEPAGE") || Is(t, "BUFFERPOOL") ||
               Is(t, "GBPCACHE") || Is(t, "CLOSE") || Is(t, "COPY")) {
      // Each of these takes one value, which goes with it.
      last = FirstNotNull(GetNextToken(), t);
    } else if (Is(t, "ALLOW")) {
      GetNextWordToken("REVERSE");
      last = GetNextWordToken("SCANS");
      // REVERSE may be left out, but without SCANS this is another clause and ALLOW is given back.
      if (last == nullptr) {
        PushBack(t);
        break;
      }
    } else if (Is(t, "PCTFREE")) {
      Token* n = GetNextToken();
      if (IsTarget(SQL_GREENPLUM) && Token::IsNumber(n)) {
        Token::Change(t, "WITH (FILLFACTOR =", t);
        // PCTFREE states the share of a page left free and FILLFACTOR the share that is filled, so
        // the number is taken from 100: PCTFREE 10 becomes WITH (FILLFACTOR = 90).
        Token::ChangeToInt(n, 100 - Token::GetInt(n));
        // Closes the parenthesis opened in the replacement of PCTFREE.
        AppendRaw(n, ")");
      } else if (!IsTarget(SQL_ORACLE, SQL_DB2)) {
        // Oracle has PCTFREE itself, so the option stays there as it does for DB2.
        last = FirstNotNull(n, t);
      }
    } else if (Is(t, "PIECESIZE")) {
      Token* n = GetNextToken();
      // The range ends at the unit if there is one, else at the number, else at the word; for
      // PIECESIZE 2 G all three tokens go.
      last = FirstNotNull(ParseDb2SizeUnit(), n, t);
    } else if (Is(t, "SPECIFICATION")) {
      if (GetNextWordToken("ONLY") == nullptr) {
        PushBack(t);
        break;
      }
    } else {
      PushBack(t);
      break;
    }
    // The one place where options are dropped, after the whole option has been read. It never runs
    // for target DB2.
    if (other && last != nullptr) Token::RemoveRange(t, last);
    any = true;
  }
  return any;
}

// CREATE TABLESPACE name and its options; every option stays for target DB2.
bool SqlParser::ParseDb2TablespaceOptions(Token* create, Token* tablespace) {
  if (create == nullptr || tablespace == nullptr) return false;
  // Read here rather than passed in, because a storage group clause needs it to build the data
  // file's name.
  Token* name = GetNextToken();
  if (name == nullptr) return false;
  bool any = false;
  bool other = !IsTarget(SQL_DB2);
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    Token* last = nullptr;
    if (Is(t, "IN") || Is(t, "COMPRESS") || Is(t, "PCTFREE") || Is(t, "FREEPAGE") || Is(t, "BUFFERPOOL") ||
        Is(t, "GBPCACHE") || Is(t, "CLOSE") || Is(t, "COPY") || Is(t, "TRACKMOD") || Is(t, "SEGSIZE") ||
        Is(t, "LOCKSIZE") || Is(t, "LOCKMAX") || Is(t, "CCSID") || Is(t, "MAXROWS")) {
      // One value belongs to each of these, as in SEGSIZE 64.
      last = FirstNotNull(GetNextToken(), t);
    } else if (Is(t, "USING")) {
      Token* stogroup = GetNextWordToken("STOGROUP");
      if (stogroup == nullptr) {
        PushBack(t);
        break;
      }
      // Kind 7 marks a tablespace, which on Oracle turns the clause into a data file.
      ParseStogroupOptions(name, t, stogroup, 7);
    } else if (Is(t, "PIECESIZE")) {
      Token* n = GetNextToken();
      last = FirstNotNull(ParseDb2SizeUnit(), n, t);
    } else if (Is(t, "LOGGED")) {
      // Oracle keeps the option under its own word, so last stays null and the rewritten token is
      // not removed below.
      if (IsTarget(SQL_ORACLE)) Token::Change(t, "LOGGING", t);
      else last = t;
    } else if (Is(t, "NOT")) {
      Token* logged = GetNextWordToken("LOGGED");
      if (logged == nullptr) {
        PushBack(t);
        break;
      }
      if (IsTarget(SQL_ORACLE)) {
        // Two words become one: NOT carries the new text and LOGGED is dropped. For other non-DB2
        // targets the pair is removed as a range.
        Token::Change(t, "NOLOGGING", t);
        DropWord(logged);
      } else {
        last = logged;
      }
    } else {
      PushBack(t);
      break;
    }
    if (other && last != nullptr) Token::RemoveRange(t, last);
    any = true;
  }
  return any;
}

// BUFFERPOOL, INDEXBP, STOGROUP and CCSID after CREATE DATABASE name.
bool SqlParser::ParseDb2DatabaseOptions(Token* create) {
  if (create == nullptr) return false;
  bool any = false;
  for (;;) {
    Token* t = GetNextToken();
    // The end of the tokens also lands here, as a null matches none of the words.
    if (!Is(t, "BUFFERPOOL") && !Is(t, "INDEXBP") && !Is(t, "STOGROUP") && !Is(t, "CCSID")) {
      PushBack(t);
      break;
    }
    Token* value = GetNextToken();
    // Oracle is left out because the whole statement is commented out below, options included.
    if (!IsTarget(SQL_ORACLE, SQL_DB2)) Token::RemoveRange(t, FirstNotNull(value, t));
    any = true;
  }
  // Runs after the loop so that the comment reaches past the last option, to the semicolon if
  // there is one.
  if (IsTarget(SQL_ORACLE)) CommentOut(create, FirstNotNull(GetNextCharToken(';'), GetLastToken()));
  return any;
}

// (a, b) = (x, y) in a condition; for target Oracle a chain of comparisons.
bool SqlParser::ParseRowValueComparison(Token* open) {
  if (open == nullptr) return false;
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  // Tells a row value from an ordinary parenthesis: a single-token operand must be followed by a
  // comma. Otherwise the operand is given back, and the caller parses the contents as an
  // expression.
  if (first->type == TOKEN_CHAR || GetNextCharToken(',') == nullptr) {
    PushBack(first);
    return false;
  }
  struct Item {
    Token* token;
    Token* comma;
  };
  // The last token at this point is the comma just matched, kept so that it can be taken out
  // later.
  std::vector<Item> left{{first, GetLastToken()}};
  for (;;) {
    Token* item = GetNextToken();
    if (item == nullptr || item->type == TOKEN_CHAR) {
      PushBack(first);
      return false;
    }
    Token* comma = GetNextCharToken(',');
    left.push_back({item, comma});
    if (comma == nullptr) break;
  }
  Token* close = GetNextCharToken(')');
  Token* equals = close != nullptr ? GetNextCharToken('=') : nullptr;
  Token* right_open = equals != nullptr ? GetNextCharToken('(') : nullptr;
  // Without the equals sign and a second list this is no comparison of rows, and everything from
  // the first operand on is read again.
  if (right_open == nullptr) {
    PushBack(first);
    return false;
  }
  std::vector<Item> right;
  for (;;) {
    Token* item = GetNextToken();
    if (item == nullptr || item->type == TOKEN_CHAR) {
      // The closing parenthesis of the right side is not consumed. For Oracle it ends up closing
      // the rewritten condition.
      PushBack(item);
      break;
    }
    Token* comma = GetNextCharToken(',');
    right.push_back({item, comma});
    if (comma == nullptr) break;
  }
  // The items are operands: variables and names get their target form.
  for (std::vector<Item>* side : {&left, &right}) {
    for (const Item& item : *side) {
      bool name = (item.token->type == TOKEN_WORD && !Token::IsNumber(item.token)) || item.token->type == TOKEN_IDENT;
      if (name) ConvertIdentifier(item.token, IDENT_OPERAND);
    }
  }
  // Lists of different length cannot be paired, so they stay as written.
  if (!IsTarget(SQL_ORACLE) || right.size() != left.size()) return true;
  // Each right operand is copied behind its left partner and the comma between pairs gives way to
  // AND. (A, B) = (X, Y) becomes (A = X AND B = Y).
  for (size_t i = 0; i < left.size(); ++i) {
    Token* at = AppendRaw(left[i].token, " = ");
    at = AppendCopy(at, right[i].token);
    if (i + 1 < left.size()) AppendRaw(at, " AND");
    if (left[i].comma != nullptr) Token::Remove(left[i].comma, false);
  }
  // Takes out everything from the first closing parenthesis through the last right operand; the
  // first opening and the last closing parenthesis remain as a pair.
  Token::RemoveRange(close, FirstNotNull(right.back().comma, right.back().token));
  return true;
}

// VALUES NEXTVAL FOR seq INTO v, target Oracle: SELECT seq.NEXTVAL INTO v FROM dual.
bool SqlParser::ConvertValuesNextval(Token* values) {
  if (values == nullptr || !IsTarget(SQL_ORACLE)) return false;
  Token* nextval = GetNextWordToken("NEXTVAL");
  if (nextval == nullptr) return false;
  Token* for_word = GetNextWordToken("FOR");
  Token* sequence = GetNextTokenIf(for_word);
  Token* into = sequence != nullptr ? GetNextWordToken("INTO") : nullptr;
  Token* variable = GetNextTokenIf(into);
  // The whole form is matched before the first change, so any other VALUES statement is given back
  // untouched from NEXTVAL on.
  if (variable == nullptr) {
    PushBack(nextval);
    return false;
  }
  Token::Change(values, "SELECT", values);
  // The sequence is copied ahead of NEXTVAL and joined to it by a point; its original after FOR is
  // then removed with that word.
  Token* at = PrependCopy(nextval, sequence);
  AppendRaw(at, ".");
  Token::Remove(for_word, true);
  Token::Remove(sequence, true);
  // Oracle's SELECT needs a table, and dual supplies the single row.
  at = Append(variable, " FROM ", values);
  AppendRaw(at, "dual");
  return true;
}

// SET [CURRENT] PATH or SCHEMA.
bool SqlParser::ParseDb2SetCurrent(Token* set) {
  if (set == nullptr) return false;
  Token* current = GetNextWordToken("CURRENT");
  Token* word = GetNextToken();
  if (Is(word, "PATH")) {
    GetNextCharToken('=');
    // Walks over the listed schemas, one token each, for as long as commas follow. Oracle has no
    // such path, so the statement is removed through its semicolon.
    do {
      if (GetNextToken() == nullptr) break;
    } while (GetNextCharToken(',') != nullptr);
    if (IsTarget(SQL_ORACLE)) Token::RemoveRange(set, FirstNotNull(GetNextCharToken(';'), GetLastToken()));
    return true;
  }
  if (Is(word, "SCHEMA")) {
    Token* equals = GetNextCharToken('=');
    GetNextToken();
    if (IsTarget(SQL_ORACLE)) {
      // SET itself is kept, so SET SCHEMA S1 becomes ALTER SESSION SET CURRENT_SCHEMA = S1. The
      // word CURRENT is dropped because the new parameter name contains it, and the equals sign,
      // optional in DB2, is added if missing.
      Prepend(set, "ALTER SESSION ", set);
      if (current != nullptr) Token::Remove(current, true);
      Token::Change(word, "CURRENT_SCHEMA", word);
      if (equals == nullptr) AppendRaw(word, " =");
    }
    return true;
  }
  // Goes back to the earliest token taken, so the caller sees CURRENT again as well.
  PushBack(FirstNotNull(current, word));
  return false;
}

// DECLARE name RESULT_SET_LOCATOR [VARYING].
bool SqlParser::ParseResultSetLocator(Token* declare, Token* name, Token* keyword) {
  if (declare == nullptr || name == nullptr || keyword == nullptr) return false;
  GetNextWordToken("VARYING");
  // ParseAllocateStatement looks the locator up in this list and, for Oracle, puts the cursor's
  // declaration after this token. The name is therefore stored even though the statement is
  // removed here.
  routine_.result_set_locators.Add(name);
  if (!IsTarget(SQL_DB2)) Token::RemoveRange(declare, FirstNotNull(GetNextCharToken(';'), GetLastToken()));
  return true;
}

// MODIFIED BY options of EXPORT: COLDEL with its delimiter, NOCHARDEL.
bool SqlParser::ParseExportModifiers(ExportOptions* options) {
  Token* first = nullptr;
  Token* last = nullptr;
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    // The delimiter may be written onto the word or stand as a token of its own; only the separate
    // token is stored in the options.
    if (Token::IsWordAt(t, "COLDEL", 0) && t->type != TOKEN_STRING) {
      last = t;
      if (Is(t, "COLDEL")) {
        Token* delimiter = GetNextToken();
        if (delimiter != nullptr) last = delimiter;
        if (options != nullptr) options->delimiter = delimiter;
      }
    } else if (Is(t, "NOCHARDEL")) {
      last = t;
    } else {
      PushBack(t);
      break;
    }
    // Marks the start of the span, so that the modifiers are removed in one piece and not one by
    // one.
    if (first == nullptr) first = t;
  }
  if (first == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) Token::RemoveRange(first, last);
  return true;
}

// In a DB2 trigger, an assigned name that is no variable: a new-row column.
void SqlParser::QualifyNewColumn(Token* name) {
  // A name with a replacement has already been converted, as a variable is, and must not be taken
  // for a column.
  if (name == nullptr || !IsTarget(SQL_ORACLE) || name->replacement != nullptr) return;
  Token* alias = routine_.trigger_new;
  std::string text = OutputText(name);
  // The prefix passed in ends with its point and the text must be longer, so a column such as
  // NEWCOST does not count as qualified.
  auto begins = [&text](const std::string& prefix) {
    return text.size() > prefix.size() && EqualsNoCase(text.data(), prefix.data(), prefix.size());
  };
  if (alias == nullptr && begins("NEW.")) return;
  if (alias != nullptr && begins(OutputText(alias) + ".")) return;
  // SALARY becomes :NEW.SALARY, or :N.SALARY if the trigger names its new row N.
  Token* at = PrependRaw(name, ":");
  if (alias != nullptr) {
    at = AppendCopy(at, alias);
    AppendRaw(at, ".");
  } else {
    AppendRaw(at, "NEW.");
  }
}

// EXPORT TO file OF DEL|IXF [MODIFIED BY ...] [MESSAGES file] query: a SPOOL
// script for target Oracle; other targets translate the query alone.
bool SqlParser::ParseExportStatement(Token* export_word) {
  if (export_word == nullptr) return false;
  Token* to = GetNextWordToken("TO");
  Token* file = GetNextTokenIf(to);
  Token* of = file != nullptr ? GetNextWordToken("OF") : nullptr;
  Token* format = GetNextTokenIf(of);
  // The words before this form a chain in which a miss gives null, so this test also rejects an
  // EXPORT without TO, file or OF.
  if (!Is(format, "DEL") && !Is(format, "IXF")) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseExportStatement(%.*s)", Len(file), Txt(file));
  bool oracle = IsTarget(SQL_ORACLE);
  ExportOptions options;
  for (;;) {
    Token* t = GetNextToken();
    if (Is(t, "MODIFIED")) {
      Token* by = GetNextWordToken("BY");
      if (by == nullptr) {
        PushBack(t);
        break;
      }
      ParseExportModifiers(&options);
      // The modifiers were removed by the call above; this takes the two words in front of them.
      if (oracle) Token::RemoveRange(t, by);
    } else if (Is(t, "MESSAGES")) {
      Token* messages_file = GetNextToken();
      if (oracle) CommentOut(t, FirstNotNull(messages_file, t));
    } else {
      PushBack(t);
      break;
    }
  }
  // Has to be read before the query, whose parsing moves the last token on; the options are
  // removed up to here.
  Token* options_end = GetLastToken();
  Token* query = GetSelectStart();
  if (query != nullptr) sqlstatement::TranslateQuery(*this, query, SELECT_EXPORT);
  if (_stats != nullptr) RecordStatement(false, export_word, "EXPORT");
  if (!oracle) return true;
  Token::Change(export_word, "SPOOL", export_word);
  Token::Remove(to, true);
  // Drops OF, the format and the options, so that only the file name follows SPOOL.
  Token::RemoveRange(file->next, options_end);
  if (query != nullptr) {
    // SPOOL takes its own line.
    for (Token* b = options_end->next; b != nullptr && b != query; b = b->next) b->flags |= TOKEN_REMOVED;
    AppendRaw(file, "\n");
  }
  // Each line goes directly ahead of SPOOL, so the settings appear in the order of these calls and
  // take effect before any output is spooled.
  Prepend(export_word, "SET PAGESIZE 0\n", export_word);
  Prepend(export_word, "SET LINESIZE 1000\n", export_word);
  if (options.delimiter != nullptr) {
    Prepend(export_word, "SET COLSEP ", export_word);
    // Present only if COLDEL was followed by its own delimiter token.
    PrependCopy(export_word, options.delimiter);
    PrependRaw(export_word, "\n");
  }
  // SPOOL OFF must follow the end of the query, or the file would stay open for later statements.
  Token* end = FirstNotNull(GetNextCharToken(';'), GetLastToken());
  Token* at = Append(WithInsertedAfter(end), "\nSPOOL OFF", export_word);
  // Puts the SQL*Plus column separator back to a blank, and only where the script has changed it.
  if (options.delimiter != nullptr) AppendRaw(at, "\nSET COLSEP \" \"");
  return true;
}
