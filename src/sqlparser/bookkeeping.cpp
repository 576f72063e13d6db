// Routine bookkeeping: variables and their scopes, notes about objects met
// earlier, token runs saved for later, and the stack of open statement kinds.
#include <cstring>

#include "sqlparser/sqlparser.h"

// Keeps the lists a routine's translation looks back at. Variables, parameters, declared cursors
// and table variables go both into an ordered list and into a name index, and the two must change
// together, because lookups ask the index first and scan the list only for names it cannot hold.
// Scopes are markers inside the variable list, so closing one drops the names added since. Object
// notes and saved token blocks are collected in one pass over the code and used later, by lookup
// or by writing text around the tokens they point to.
void SqlParser::PushScope() { routine_.variables.Add(SCOPE_MARKER); }

void SqlParser::PopScope() {
  // Finds the newest marker first; with no scope open, neither the list nor the index is touched.
  TokenRef* mark = routine_.variables.tail;
  while (mark != nullptr && mark->token != SCOPE_MARKER) mark = mark->prev;
  if (mark == nullptr) return;
  // The index is emptied of the scope's names before the list is popped, since this walk needs the
  // nodes still linked. Skipping it would let FindVariable return variables of a closed scope.
  for (TokenRef* n = routine_.variables.tail; n != mark; n = n->prev) routine_.variable_index.Remove(n->token);
  PopDownTo(routine_.variables, [](const TokenRef& n) { return n.token == SCOPE_MARKER; });
}

void SqlParser::AddVariable(Token* name) {
  routine_.variables.Add(name);
  routine_.variable_index.Add(name);
}

void SqlParser::AddParameter(Token* name) {
  routine_.parameters.Add(name);
  routine_.parameter_index.Add(name);
}

Token* SqlParser::FindVariable(Token* name) {
  if (name == nullptr) return nullptr;
  // The newest entry wins, so an inner declaration hides an outer one of the same name.
  if (NameIndex::Indexable(name)) return routine_.variable_index.Newest(std::string_view(name->source, name->source_len));
  if (!routine_.variable_index.HasOthers()) return nullptr;
  // Walks from the tail for the same newest-first result as the index. Markers share this list and
  // must be skipped, as they are not names.
  for (TokenRef* n = routine_.variables.tail; n != nullptr; n = n->prev) {
    if (n->token != SCOPE_MARKER && Token::Equals(n->token, name)) return n->token;
  }
  return nullptr;
}

Token* SqlParser::FindParameter(Token* name) {
  // Takes the first entry, where variables take the newest: parameters have no scopes to hide one
  // another.
  if (NameIndex::Indexable(name)) return routine_.parameter_index.First(std::string_view(name->source, name->source_len));
  if (!routine_.parameter_index.HasOthers()) return nullptr;
  return FindTokenRef(routine_.parameters, name);
}

Token* SqlParser::FindVariableOrParameter(Token* name) {
  if (NameIndex::Indexable(name)) {
    // FindVariable, then FindParameter, on one hash of the name.
    std::string_view text(name->source, name->source_len);
    // Both indexes are asked before hashing, so a name neither may hold costs no hash. A variable
    // hides a parameter of the same name.
    const bool variable = routine_.variable_index.MayHold(text);
    const bool parameter = routine_.parameter_index.MayHold(text);
    if (!variable && !parameter) return nullptr;
    const uint64_t hash = NameIndex::HashOf(text);
    Token* t = variable ? routine_.variable_index.Newest(text, hash) : nullptr;
    return t != nullptr || !parameter ? t : routine_.parameter_index.First(text, hash);
  }
  Token* t = FindVariable(name);
  return t != nullptr ? t : FindParameter(name);
}

void SqlParser::AddDeclaredCursor(Token* name) {
  routine_.declared_cursors.Add(name);
  routine_.cursor_index.Add(name);
}

// The first declared cursor of that name, as FindTokenRef would find it.
Token* SqlParser::FindDeclaredCursor(Token* name) {
  if (NameIndex::Indexable(name)) return routine_.cursor_index.First(std::string_view(name->source, name->source_len));
  if (!routine_.cursor_index.HasOthers()) return nullptr;
  return FindTokenRef(routine_.declared_cursors, name);
}

void SqlParser::AddTableVariable(Token* name) {
  routine_.table_variables.Add(name);
  routine_.table_variable_index.Add(name);
}

void SqlParser::AddObjectNote(ObjectNoteKind kind, Token* object, Token* position) {
  // The null detail marks a note about the whole object; FindObjectNote accepts only such notes.
  AddColumnNote(kind, object, nullptr, position);
}

void SqlParser::AddColumnNote(ObjectNoteKind kind, Token* object, Token* detail, Token* position) {
  ObjectNote* note = ObjectNoteList::New();
  note->kind = kind;
  note->object = object;
  note->detail = detail;
  note->position = position;
  _notes.Add(note);
}

ObjectNote* SqlParser::FindObjectNote(ObjectNoteKind kind, Token* object) {
  for (ObjectNote* n = _notes.head; n != nullptr; n = n->next) {
    if (n->kind == kind && n->detail == nullptr && Token::Equals(n->object, object)) return n;
  }
  return nullptr;
}

ObjectNote* SqlParser::FindColumnNote(ObjectNoteKind kind, Token* dotted_name) {
  if (dotted_name == nullptr || dotted_name->source == nullptr || dotted_name->source_len < 2) return nullptr;
  const char* text = dotted_name->source;
  uint64_t len = dotted_name->source_len;
  // Splits at the last dot: for "dbo.t.c", len is 7 and dot stops at 6, giving the table "dbo.t"
  // (5 characters) and the column "c" (1). A name without a dot ends at 0 and finds nothing.
  uint64_t dot = len;
  while (dot > 0 && text[dot - 1] != '.') --dot;
  if (dot == 0) return nullptr;
  uint64_t table_len = dot - 1, column_len = len - dot;
  const char* column = text + dot;
  for (ObjectNote* n = _notes.head; n != nullptr; n = n->next) {
    if (n->kind != kind || n->object == nullptr || n->object->source == nullptr) continue;
    // Lengths are compared first, so the text comparison stays within both names.
    if (n->object->source_len != table_len || !EqualsNoCase(n->object->source, text, table_len)) continue;
    // A note without a detail covers every column of its table.
    if (n->detail == nullptr) return n;
    if (n->detail->source != nullptr && n->detail->source_len == column_len &&
        EqualsNoCase(n->detail->source, column, column_len))
      return n;
  }
  return nullptr;
}

void SqlParser::ApplyObjectNotes() {
  if (!IsTarget(SQL_GREENPLUM)) return;
  for (ObjectNote* n = _notes.head; n != nullptr; n = n->next) {
    // A distribution note gets the default clause only if no key was recorded on it by now, so
    // this must run after the statements that may set one.
    if (n->kind == NOTE_DISTRIBUTION && !n->distribution_key_given) {
      Append(n->position, " DISTRIBUTED RANDOMLY");
    } else if (n->kind == NOTE_INDEX_START) {
      Prepend(n->position, "/* ");
    } else if (n->kind == NOTE_INDEX_END) {
      Append(n->position, " */");
    }
  }
}

void SqlParser::SaveBlock(SavedBlockKind kind, SavedBlockCondition condition, Token* anchor, Token* first, Token* last) {
  SavedBlock* block = new SavedBlock;
  block->kind = kind;
  block->condition = condition;
  block->anchor = anchor;
  // The range includes last; a null last takes everything to the end of the list. Removed tokens
  // are not saved.
  for (Token* t = first; t != nullptr; t = t->next) {
    if (!t->IsRemoved()) {
      // The copy owns its text: a block must not point into a freed routine.
      Token* copy = Token::Clone(t);
      if (!copy->owns_text && copy->source != nullptr) {
        char* text = new char[copy->source_len + 1];
        std::memcpy(text, copy->source, copy->source_len);
        text[copy->source_len] = '\0';
        // KeepPlace has to run while source still points at the original text, before the next
        // line replaces it.
        Token::KeepPlace(copy);
        copy->source = text;
        copy->owns_text = 1;
        Token::NoteOwner(copy);
        Token::NoteIfDollar(copy);
      }
      copy->has_position = 0;
      block->tokens.Add(copy);
      // The original is removed only after it was cloned, and stays linked, since the loop still
      // reads its next.
      Token::Remove(t, true);
    }
    if (t == last) break;
  }
  _saved_blocks.Add(block);
}

void SqlParser::DeleteSavedBlocks(SavedBlockKind kind) {
  for (SavedBlock* b = _saved_blocks.head; b != nullptr;) {
    // Read before the block may be deleted.
    SavedBlock* next = b->next;
    if (b->kind == kind) {
      if (b->prev != nullptr) b->prev->next = b->next;
      else _saved_blocks.head = b->next;
      if (b->next != nullptr) b->next->prev = b->prev;
      else _saved_blocks.tail = b->prev;
      --_saved_blocks.count;
      delete b;
    }
    b = next;
  }
  // The list's own cursors could still point at a deleted block.
  _saved_blocks.current = _saved_blocks.following = nullptr;
}

bool SqlParser::AppendCursorQuery(Token* cursor) {
  if (routine_.cursor_count == 0 || cursor == nullptr) return false;
  bool emitted = false;
  for (SavedBlock* b = _saved_blocks.head; b != nullptr; b = b->next) {
    // Every block saved for this cursor is written, in the order saved. The tokens are copied, so
    // the blocks remain for another use of the cursor.
    if (b->condition != SAVED_CURSOR_QUERY || !Token::Equals(b->anchor, cursor)) continue;
    AppendRaw(cursor, " ");
    for (Token* t = b->tokens.head; t != nullptr; t = t->next) AppendCopy(cursor, t);
    emitted = true;
  }
  return emitted;
}

void SqlParser::PushContext(ContextKind kind) { routine_.context.Add(nullptr)->value = kind; }

bool SqlParser::IsInContext(ContextKind kind1, ContextKind kind2) const {
  for (TokenTuple* n = routine_.context.head; n != nullptr; n = n->next) {
    // A kind of 0 means "not given" and matches nothing. The whole stack is searched, not just its
    // top.
    if ((kind1 != 0 && n->value == kind1) || (kind2 != 0 && n->value == kind2)) return true;
  }
  return false;
}

void SqlParser::PopContext(ContextKind kind) {
  // Contexts opened inside this kind and still open are dropped along with it.
  PopDownTo(routine_.context, [kind](const TokenTuple& n) { return n.value == kind; });
}
