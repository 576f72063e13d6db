// Teradata: COLLECT and HELP STATISTICS, its comparison words and
// REPLACE PROCEDURE.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

// Reads Teradata statements and clauses whose leading word the caller passes in, and rewrites
// their tokens in place for the target dialect. The methods take the following tokens in grammar
// order, so an optional word or name is tried before what comes after it. False means the expected
// words did not follow; true means the construct was accepted, even if nothing changed. COLLECT
// and HELP share a helper that wraps the statement in a comment.
bool SqlParser::ParseReplaceStatement(Token* replace) {
  if (replace == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseReplaceStatement(%.*s)", Len(replace), Txt(replace));
  Token* procedure = GetNextWordToken("PROCEDURE");
  if (procedure == nullptr) return true;
  if (!IsTarget(SQL_TERADATA)) Token::Change(replace, "CREATE", nullptr);
  int result_sets = 0;
  ParseCreateProcedure(replace, nullptr, nullptr, procedure, &result_sets);
  return true;
}

// The statement from `first` to its ";" (or the last token read) in a comment.
void SqlParser::CommentOutToStatementEnd(Token* first) {
  // The ";" goes inside the comment too, so no empty statement stays behind.
  Token* semi = GetNextCharToken(';');
  CommentOut(first, semi != nullptr ? semi : GetLastToken());
}

bool SqlParser::ParseCollectStatistics(Token* collect) {
  if (collect == nullptr) return false;
  Token* stats = GetNextWordToken("STATISTICS");
  if (stats == nullptr) stats = GetNextWordToken("STATS");
  if (stats == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseCollectStatistics(%.*s)", Len(collect), Txt(collect));
  Token* on = GetNextWordToken("ON");
  GetNextIdentToken(IDENT_NAME);
  if (IsTarget(SQL_DIALECT_15)) {
    Token::Change(collect, "UPDATE", nullptr);
    if (Is(stats, "STATS")) Token::Change(stats, "STATISTICS", nullptr);
    if (on != nullptr) Token::Change(on, "FOR TABLE", nullptr);
    CommentOutToStatementEnd(collect);
  }
  return true;
}

bool SqlParser::ParseHelpStatistics(Token* help) {
  if (help == nullptr) return false;
  Token* stats = GetNextWordToken("STATISTICS");
  if (stats == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseHelpStatistics(%.*s)", Len(help), Txt(help));
  // Reading the object name first lets the comment cover it even when no ";" follows.
  GetNextIdentToken(IDENT_OBJECT);
  if (!IsTarget(SQL_TERADATA)) CommentOutToStatementEnd(help);
  return true;
}

bool SqlParser::ConvertTeradataComparison(Token* word) {
  if (word == nullptr || !IsSource(SQL_TERADATA)) return false;
  static const char* const kWords[][2] = {{"EQ", "="}, {"LE", "<="}, {"LT", "<"},
                                          {"NE", "<>"}, {"GE", ">="}, {"GT", ">"}};
  for (const auto& w : kWords) {
    if (!Is(word, w[0])) continue;
    if (!IsTarget(SQL_TERADATA)) Token::ChangeRaw(word, w[1]);
    return true;
  }
  return false;
}

bool SqlParser::ParseTeradataPrimaryIndex(Token* unique, Token* primary, Token* last_column, Token* last_body) {
  Token* index = GetNextWordToken("INDEX");
  if (index == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseTeradataPrimaryIndex");
  Token* name = nullptr;
  Token* open = GetNextCharToken('(');
  if (open == nullptr) {
    name = GetNextIdentToken(IDENT_NAME);
    open = GetNextCharToken('(');
  }
  // Without a column list the clause is accepted but left as written.
  if (open == nullptr) return true;
  while (GetNextIdentToken(IDENT_NAME) != nullptr && GetNextCharToken(',') != nullptr) {
  }
  Token* close = GetNextCharToken(')');
  if (close == nullptr) close = GetLastToken();

  // Uniqueness moves into the table body: UNIQUE PRIMARY INDEX ux (a, b) adds a comma and, on a
  // new line, UNIQUE (a, b). The copying must come before the removal below, because AppendCopies
  // is told to skip removed tokens.
  if (unique != nullptr && !IsTarget(SQL_TERADATA, SQL_DIALECT_13) && last_body != nullptr) {
    Token* at = AppendRaw(last_body, ",");
    at = Append(at, "\n", last_column);
    at = AppendCopy(at, unique);
    at = AppendRaw(at, " ");
    AppendCopies(at, open, close, false);
    // Oracle loses only UNIQUE here, since PRIMARY INDEX (a) is still to become PARTITION BY HASH
    // (a).
    if (IsTarget(SQL_ORACLE)) Token::Remove(unique, true);
    else Token::RemoveRange(unique, close);
  }
  if (unique == nullptr && IsTarget(SQL_DIALECT_15)) {
    Token::Change(primary, "STORE", nullptr);
    Token::Change(index, "BY", nullptr);
    if (name != nullptr) Token::Remove(name, true);
  }
  if (IsTarget(SQL_ORACLE)) {
    if (_create_kind == CREATED_TEMPORARY_TABLE) {
      CommentOutWithNote("Temporary table cannot be partitioned\n", primary, close);
    } else {
      Token::Change(primary, "PARTITION", nullptr);
      Token::Change(index, "BY HASH", nullptr);
    }
  }
  // No constraint was copied for this target, so UNIQUE is dropped with the clause.
  if (IsTarget(SQL_DIALECT_13)) Token::RemoveRange(unique != nullptr ? unique : primary, close);
  return true;
}
