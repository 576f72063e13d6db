// T-SQL GOTO and labels. PL/pgSQL has no GOTO: a forward GOTO to a label
// that stands in a block around it becomes EXIT from a labelled block that
// opens at the statement holding the GOTO and ends at the label:
//   IF @a = 1 GOTO done  ...  done:
// becomes
//   <<done>> BEGIN IF v_a = 1 THEN EXIT done; END IF; ... END;
// A GOTO back to a label read before, or to a label in no block around it,
// is commented out and raises where it runs; a label no GOTO leaves for is
// commented out.
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/statements/dml_readers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// A label's name as PL/pgSQL writes it: without brackets or a ":".
std::string LabelName(const Token* t) {
  std::string name = SourceText(t);
  if (!name.empty() && name.back() == ':') name.pop_back();
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  return name;
}

// The name compared: T-SQL labels ignore the letter case.
std::string LabelKey(const Token* t) {
  std::string key = LabelName(t);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

using sqldml::IsName;

}  // namespace

bool SqlParser::ParseGotoStatement(Token* go) {
  if (go == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* label = GetNextToken();
  if (!IsName(label)) {
    PushBack(label);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseGotoStatement(%.*s)", Len(label), Txt(label));
  routine_.statement_start = go;
  std::string key = LabelKey(label);
  bool backward = false;
  for (const std::string& read : routine_.labels_read) backward = backward || read == key;
  if (backward || routine_.block_walks.empty()) {
    CommentOutNotConverted(go, label, "GOTO " + LabelName(label));
    WarnEntry(go, "GOTO " + LabelName(label) + (backward ? " back to a label before it" : " outside any block") +
                      ": written as a RAISE where it runs");
  } else {
    routine_.pending_gotos.push_back({key, go, label, routine_.block_walks});
  }
  JoinLabelResultSets(key, true);
  // The ";" follows at once, so that what comes after the statement (END IF)
  // stays after it whatever the GOTO becomes.
  if (GetNextCharToken(';') == nullptr) AppendRaw(label, ";");
  return true;
}

bool SqlParser::ParseSqlServerLabel(Token* name) {
  if (!IsName(name) || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* colon = GetNextCharToken(':');
  bool own_colon = colon == nullptr && name->source != nullptr && name->source_len >= 2 &&
                   name->source[name->source_len - 1] == ':';
  if (colon == nullptr && !own_colon) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseSqlServerLabel(%.*s)", Len(name), Txt(name));
  std::string key = LabelKey(name);
  routine_.labels_read.push_back(key);
  JoinLabelResultSets(key, false);
  // The block its GOTOs leave would cross a TRY part's sub-blocks.
  for (TryScope& part : routine_.try_scopes) part.whole = part.pinned = true;
  const BlockWalk* here = routine_.block_walks.empty() ? nullptr : &routine_.block_walks.back();
  // The GOTOs to this label inside statements of this walk; the block opens
  // at the first of those statements.
  std::vector<PendingGoto> jumps;
  int32_t start_index = 0;
  Token* start = nullptr;
  if (here != nullptr && here->statement == name) {
    for (size_t i = 0; i < routine_.pending_gotos.size();) {
      const PendingGoto& g = routine_.pending_gotos[i];
      const BlockWalk* at = nullptr;
      for (const BlockWalk& w : g.walks)
        if (w.serial == here->serial) at = &w;
      if (g.label != key || at == nullptr) {
        ++i;
        continue;
      }
      if (start == nullptr || at->index < start_index) {
        start_index = at->index;
        start = at->statement;
      }
      jumps.push_back(g);
      routine_.pending_gotos.erase(routine_.pending_gotos.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (jumps.empty()) {
    CommentOut(name, FirstNotNull(colon, name));
    return true;
  }
  // A labelled block of this walk that the new one would cut into is taken
  // in whole: blocks nest. Later blocks end later, so one pass in their
  // order reaches the outermost.
  for (const LabelBlock& b : routine_.label_blocks) {
    if (b.walk == here->serial && b.first_index <= start_index && start_index <= b.last_index) {
      start_index = b.first_index;
      start = b.opener;
    }
  }
  // What a translator put in front of the statement (OPEN ... FOR) is part of it.
  while (start->prev != nullptr && (start->prev->flags & TOKEN_INSERTED) && !Token::IsBlank(start->prev) &&
         start->prev->chr != '\n' && start->prev->chr != '\r')
    start = start->prev;
  // Each line of the opening takes the statement's indentation.
  std::string indent;
  for (Token* b = start->prev; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->prev)
    indent.insert(0, OutputText(b));
  std::string label = LabelName(name);
  Token* opener = PrependRaw(start, "<<" + label + ">>\r\n" + indent);
  PrependRaw(start, "BEGIN\r\n" + indent);
  routine_.label_blocks.push_back({here->serial, start_index, here->index, opener});
  if (colon != nullptr) {
    Token::Change(name, "END", nullptr);
    Token::ChangeRaw(colon, ";");
  } else {
    Token::ChangeRaw(name, "END;");
  }
  for (const PendingGoto& g : jumps) {
    Token::Change(g.first, "EXIT", nullptr);
    Token::ChangeRaw(g.last, label);
  }
  return true;
}

void SqlParser::FinishGotos() {
  for (const PendingGoto& g : routine_.pending_gotos) {
    CommentOutNotConverted(g.first, g.last, "GOTO " + LabelName(g.last));
    WarnEntry(g.first, "GOTO " + LabelName(g.last) + " to no label of a block around it: written as a RAISE where it runs");
  }
  routine_.pending_gotos.clear();
}
