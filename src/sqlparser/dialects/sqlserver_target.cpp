// Additions for a SQL Server target: "dbo." before user function names,
// DATEADD for date arithmetic, cursor declarations moved to their OPEN
// statements and the emulation of a row-level trigger.
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

bool IsSemicolonText(const Token* t) { return t != nullptr && !t->IsRemoved() && OutputText(t) == ";"; }

// The last token of a cursor declaration: its ";", or the one a translator
// inserted right after its last token.
Token* DeclarationLast(Token* end) {
  if (end == nullptr || IsSemicolonText(end)) return end;
  for (Token* t = end->next; t != nullptr && (t->flags & TOKEN_INSERTED); t = t->next)
    if (IsSemicolonText(t)) return t;
  return end;
}

}  // namespace

void SqlParser::AddDboPrefix(Token* name) {
  if (name == nullptr || GetIdentPartsCount(name) != 1) return;
  TextBuffer text;
  text.Append("dbo.");
  text.Append(OutputText(name));
  Token::ChangeToText(name, text);
}

void SqlParser::ConvertToDateadd(Token* op, Token* left_first, Token* left_last, Token* right_first,
                                 Token* right_last) {
  if (op == nullptr || left_first == nullptr || right_first == nullptr) return;
  if (left_last == nullptr) left_last = left_first;
  if (right_last == nullptr) right_last = right_first;
  tk_logger::log(tk_log_detail, "SqlParser::ConvertToDateadd(%.*s)", Len(op), Txt(op));
  const char* unit = right_first->subclass == SUBCLASS_MONTHS    ? "mm"
                     : right_first->subclass == SUBCLASS_MINUTES ? "mi"
                     : right_first->subclass == SUBCLASS_SECONDS ? "ss"
                                                                 : "dd";
  // In a chain the left operand already begins with the DATEADD of the
  // operator before: the new one wraps it whole.
  for (Token* p = left_first->prev; p != nullptr && (p->flags & TOKEN_INSERTED); p = p->prev)
    if (!p->IsRemoved() && OutputText(p) == "DATEADD(") left_first = p;
  // The blanks between the left operand and the operator go with the operator.
  Token* gap = left_last->next;
  Prepend(left_first, "DATEADD(", op);
  PrependRaw(left_first, unit);
  PrependRaw(left_first, ", ");
  if (Token::IsChar(op, '-')) PrependCopy(left_first, op);
  // The operand as translated, without the blanks a removed unit left.
  Token* copy_last = right_last;
  while (copy_last != right_first && (copy_last->IsRemoved() || Token::IsBlank(copy_last))) copy_last = copy_last->prev;
  PrependCopies(left_first, right_first, copy_last, false);
  PrependRaw(left_first, ", ");
  for (Token* t = gap; t != nullptr && t != op && Token::IsBlank(t); t = t->next) t->flags |= TOKEN_REMOVED;
  Token::RemoveRange(op, right_last);
  AppendRaw(left_last, ")");
}

void SqlParser::MoveCursorDeclarations() {
  for (TokenRef* late = routine_.dependent_cursors.head; late != nullptr; late = late->next) {
    Token* cursor = late->token;
    if (cursor == nullptr || cursor == SCOPE_MARKER) continue;
    bool listed_before = false;
    for (TokenRef* r = routine_.dependent_cursors.head; r != late; r = r->next)
      listed_before = listed_before || (r->token != SCOPE_MARKER && Token::Equals(r->token, cursor));
    if (listed_before) continue;
    TokenTuple* declaration = FindTuple(routine_.cursor_declarations, cursor, nullptr);
    if (declaration == nullptr || declaration->Second() == nullptr) continue;
    Token* declare = declaration->Second();
    if (declare->IsRemoved()) continue;  // saved for a result set, not declared here
    Token* last = DeclarationLast(FirstNotNull(declaration->Third(), declare));
    bool moved = false;
    for (TokenTuple* open = routine_.open_statements.head; open != nullptr; open = open->next) {
      if (open->First() == nullptr || !Token::Equals(open->Second(), cursor)) continue;
      // The whole declaration, however long, is copied in front of the OPEN.
      PrependCopies(open->First(), declare, last, false);
      Prepend(open->First(), "\n", open->First());
      moved = true;
    }
    if (moved) RemoveRun(declare, last);
  }
}

void SqlParser::ConvertRowTriggerToSqlServer(Token* table, Token* timing, Token* insert, Token* update, Token* del,
                                             Token* end) {
  if (table == nullptr || timing == nullptr || end == nullptr) return;
  Token* anchor = GetDeclarationsEnd();
  if (anchor == nullptr) {
    // Without declarations the additions follow the body's BEGIN [ATOMIC].
    anchor = FirstNotNull(routine_.trigger_begin, routine_.body_start);
    if (anchor == nullptr) return;
    Token* atomic = Token::SkipBlanks(anchor->next);
    if (atomic != nullptr && !atomic->IsRemoved() && Is(atomic, "ATOMIC")) anchor = atomic;
  }
  Token* model = FirstNotNull(routine_.declaration_anchor, anchor);
  tk_logger::log(tk_log_detail, "SqlParser::ConvertRowTriggerToSqlServer(%.*s)", Len(table), Txt(table));

  std::string columns;
  std::string variables;
  bool first = true;
  for (TokenRef* r = routine_.trigger_row_refs.head; r != nullptr; r = r->next) {
    Token* ref = r->token;
    if (ref == nullptr || ref == SCOPE_MARKER) continue;
    std::string column;
    std::string variable;
    OldRowNames(ref, end, &column, &variable);
    if (first) Append(anchor, "\n", model);
    first = false;
    Append(anchor, "\nDECLARE ", model);
    AppendCopy(anchor, ref);
    Append(anchor, " ", model);
    TextBuffer type;
    SuggestDataType(ref, &type);
    AppendRaw(anchor, type.view());
    Append(anchor, ";", model);
    columns += (columns.empty() ? "" : ", ") + column;
    variables += (variables.empty() ? "" : ", ") + variable;
  }

  if (del != nullptr) {
    Append(anchor, "\nDECLARE ", model);
    AppendRaw(anchor, "deleted_cur ");
    Append(anchor, "CURSOR FOR SELECT ", model);
    AppendRaw(anchor, columns);
    Append(anchor, " FROM ", model);
    AppendRaw(anchor, "deleted;");
    Append(anchor, "\n", model);
    Append(anchor, "\nOPEN deleted_cur;", model);
    Append(anchor, "\nWHILE 1=0 BEGIN", model);
    Append(anchor, "\nFETCH deleted_cur INTO ", model);
    AppendRaw(anchor, variables);
    Append(anchor, ";", model);
  } else {
    Append(anchor, "\nWHILE 1=0 BEGIN", model);
  }
  Append(anchor, "\nIF @@FETCH_STATUS <> 0 BREAK;", model);

  Prepend(end, "END\n", model);
  if (del == nullptr) return;
  Prepend(end, "CLOSE deleted_cur;", model);
  Prepend(end, "\nDEALLOCATE deleted_cur;", model);
  if (insert != nullptr || update != nullptr) return;
  Prepend(end, "\nDELETE FROM ", model);
  PrependCopy(end, table);
  Prepend(end, " WHERE (", model);
  PrependRaw(end, columns);
  Prepend(end, ") IN (SELECT ", model);
  PrependRaw(end, columns);
  Prepend(end, " FROM deleted);\n", model);
}

// The column and variable names of an old-row reference. With an alias the
// identifier conversion gave it the text "@" alias "_" column; without one
// it keeps its source form and it becomes "@old_" column, here and wherever
// the body repeats it.
void SqlParser::OldRowNames(Token* ref, Token* end, std::string* column, std::string* variable) {
  std::string text = OutputText(ref);
  Token* alias = routine_.trigger_old;
  if (alias != nullptr && text.size() > alias->source_len + 2 && text[0] == '@') {
    *column = text.substr(alias->source_len + 2);
    *variable = text;
    return;
  }
  size_t dot = text.rfind('.');
  *column = dot == std::string::npos ? text : text.substr(dot + 1);
  *variable = "@old_" + *column;
  for (Token* t = ref; t != nullptr; t = t->next) {
    if (t != ref && !t->IsRemoved() && t->source != nullptr && t->replacement == nullptr && Token::Equals(t, ref))
      Token::ChangeRaw(t, *variable);
    if (t == end) break;
  }
  Token::ChangeRaw(ref, *variable);
}
