// Anchored types (name%TYPE, name%ROWTYPE, Informix LIKE column) and the
// types a routine declared itself (CREATE TYPE ... FROM, TABLE OF).
#include <string>

#include "sqlparser/datatypes/type_support.h"
#include "sqlparser/host_output.h"

namespace {

// Host-language class for a declared column type.
const char* HostLanguageType(const char* type) { return JavaOutput::GetJavaType(type); }

const char kUnresolvedNote[] = "Unresolved data type ";

}  // namespace

bool SqlParser::ParseAnchoredType(Token* name, Token* type) {
  if (name == nullptr || type == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::ParseAnchoredType(%s)", "NULL");
    return false;
  }
  sqltypes::Trace("ParseAnchoredType", type);
  Token* percent = GetNextCharToken('%');
  bool like = percent == nullptr && IsSource(SQL_INFORMIX) && sqltypes::Is(type, "LIKE");
  Token* type_word = nullptr;
  Token* rowtype = nullptr;
  if (percent != nullptr) {
    type_word = GetNextWordToken("TYPE");
    if (type_word == nullptr) rowtype = GetNextWordToken("ROWTYPE");
    // The "%" stays read: the caller goes on behind it.
    if (type_word == nullptr && rowtype == nullptr) return false;
  } else if (!like) {
    return false;
  }
  Token* keyword = type_word != nullptr ? type_word : rowtype;
  if (_stats != nullptr) RecordAnchoredType(type, rowtype != nullptr);

  if (_language == LANGUAGE_JAVA) {
    if (type_word != nullptr) {
      const char* column_type = GetColumnType(type, nullptr);
      const char* host = column_type != nullptr ? HostLanguageType(column_type) : nullptr;
      if (host != nullptr) Token::ChangeRaw(type, host);
      else Token::ChangeRaw(type, "Object /* Unresolved data type */");
    } else {
      routine_.record_variables.Add(name);
    }
    if (percent != nullptr) Token::RemoveRange(percent, keyword);
    return true;
  }

  // Dialects that have anchored types keep them.
  if (IsSource(SQL_ORACLE, SQL_POSTGRESQL, SQL_POSTGRESQL_SIBLING, SQL_MYSQL_SIBLING_2) && IsTarget(SQL_ORACLE, SQL_POSTGRESQL, SQL_POSTGRESQL_SIBLING, SQL_MYSQL_SIBLING_2)) return true;

  if (type_word != nullptr) {
    const char* column_type = GetColumnType(type, nullptr);
    if (column_type != nullptr) {
      Token::Change(type, column_type, type_word);
      Token::RemoveRange(percent, type_word);
      return true;
    }
    TextBuffer suggested;
    suggested.Append(" ");
    // A suggestion that added no text (targets without the guesses) would leave no type.
    if (SuggestDataType(type, &suggested) != 0 && suggested.length() > 1)
      AppendText(name, &suggested, type_word);
    else
      Append(name, " VARCHAR(4000)", type_word);
    CommentOutWithNote(kUnresolvedNote, type, type_word);
  } else if (like) {
    Token* column = GetNextToken();
    if (IsTarget(SQL_ORACLE)) {
      Append(column, "%TYPE", type);
      sqltypes::Drop(type);
    } else if (IsTarget(SQL_SQLSERVER)) {
      TextBuffer suggested;
      suggested.Append(" ");
      SuggestDataType(column, &suggested);
      AppendText(name, &suggested, type);
      CommentOut(type, column);
    }
  } else {
    // The record's fields become variables of their own.
    routine_.record_variables.Add(name);
    Token::RemoveRange(name, rowtype);
    Token* semicolon = GetNextCharToken(';');
    if (semicolon != nullptr) {
      Token::RemoveRange(semicolon, semicolon);
      PushBack(semicolon);  // the caller still meets the end of the declaration
    }
  }
  return true;
}

bool SqlParser::ParseScriptAliasType(Token* type, TypeContext context) {
  // A base type is a system type, even one that shares an alias's name.
  if (context == TYPE_ALIAS_BASE || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || type->source == nullptr ||
      (type->type != TOKEN_WORD && type->type != TOKEN_IDENT))
    return false;
  const ScriptTypes::Alias* alias = script_types_.FindAlias(std::string_view(type->source, type->source_len));
  if (alias == nullptr) return false;
  sqltypes::Trace("ParseScriptAliasType", type);
  // Its domain, named as its CREATE names it; the script's type wins over
  // the system's of that name, as the CREATE made it.
  if (std::memchr(type->source, '.', type->source_len) != nullptr ||
      std::memchr(type->source, '[', type->source_len) != nullptr)
    ConvertIdentifier(type, IDENT_OBJECT);
  QualifyShadowedType(type);
  // The readers that decide by a type's token take the base type's marks.
  type->data_class = alias->data_class;
  type->subclass = alias->subclass;
  return true;
}

bool SqlParser::ParseUserDefinedType(Token* type, TypeContext context) {
  if (type == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::ParseUserDefinedType(%s)", "NULL");
    return false;
  }
  sqltypes::Trace("ParseUserDefinedType", type);
  if (IsTarget(SQL_ORACLE)) {
    for (TokenTuple* u = _user_types.head; u != nullptr; u = u->next) {
      if (!Token::Equals(u->First(), type)) continue;
      Token* base = u->Second();
      Token* last = u->Third();
      Token::ChangeToToken(type, base);
      if (!IsParameterContext(context) && base != nullptr && last != nullptr && last != base)
        AppendCopies(type, base->next, last, true);
      return true;
    }
  }
  TokenTuple* collection = FindTuple(routine_.collection_types, type, nullptr);
  if (collection == nullptr) {
    // A type of the database, [dbo].[Phone]: named as any object.
    if (IsSqlServerSource() && (type->type == TOKEN_WORD || type->type == TOKEN_IDENT) && type->source != nullptr &&
        (std::memchr(type->source, '.', type->source_len) != nullptr ||
         std::memchr(type->source, '[', type->source_len) != nullptr))
      ConvertIdentifier(type, IDENT_OBJECT);
    return false;
  }
  if (_language == LANGUAGE_JAVA) {
    TextBuffer text;
    text.Append("HashMap<Integer, ");
    text.AppendBuffer(TextBuffer(collection->Second()));
    text.Append(">");
    Token::ChangeToText(type, text);
  }
  type->data_class = DATA_USER_TYPE;
  type->subclass = SUBCLASS_USER_TYPE;
  return true;
}
