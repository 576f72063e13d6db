// Data-type dispatcher: offers a type name to every converter in a fixed
// order; the first that knows the name converts it in place.
#include "sqlparser/datatypes/type_support.h"
#include "sqlparser/postgres_types.h"

namespace {

using Converter = bool (SqlParser::*)(Token*, TypeContext);

// Longer names that share a prefix come first (CHARACTER before CHAR,
// DATETIME before DATE); names are compared whole, so the order only keeps
// each converter's turn stable. Each converter is listed with the first
// letters of the names it knows (REFCURSOR and SYS_REFCURSOR: R and S).
struct Entry {
  Converter convert;
  const char* letters;
};

constexpr Entry kConverters[] = {
#define TYPE_CONVERTER(name, letters) {&SqlParser::Parse##name##Type, letters},
#include "sqlparser/datatypes/type_converters.def"
#undef TYPE_CONVERTER
};
constexpr size_t kCount = sizeof kConverters / sizeof kConverters[0];
static_assert(kCount == 102);

// The converters to offer a name, by the name's first letter (inside
// brackets or quotes), in the order of kConverters.
struct ByLetter {
  uint8_t start[27] = {};
  uint8_t order[kCount + 8] = {};
};

constexpr ByLetter kByLetter = [] {
  ByLetter by;
  size_t n = 0;
  for (int letter = 0; letter < 26; ++letter) {
    by.start[letter] = static_cast<uint8_t>(n);
    for (size_t i = 0; i < kCount; ++i)
      for (const char* l = kConverters[i].letters; *l != 0; ++l)
        if (*l == 'A' + letter) by.order[n++] = static_cast<uint8_t>(i);
  }
  by.start[26] = static_cast<uint8_t>(n);
  return by;
}();
static_assert(kByLetter.start[26] == kCount + 1);

}  // namespace

bool SqlParser::ParseDataType(Token* type, TypeContext context) {
  if (type == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::ParseDataType(%s)", "NULL");
    return false;
  }
  sqltypes::Trace("ParseDataType", type);
  if (ParseScriptAliasType(type, context)) return true;
  // Every converter compares the whole name, plain, [bracketed] or "quoted":
  // one whose names begin with another letter cannot take it.
  unsigned char c = 0;
  if (type->source != nullptr && type->source_len > 0) {
    c = static_cast<unsigned char>(type->source[0]);
    if ((c == '[' || c == '"') && type->source_len > 1) c = static_cast<unsigned char>(type->source[1]);
  }
  const unsigned letter = static_cast<unsigned>((c | 0x20) - 'a');
  if (letter < 26) {
    const unsigned end = kByLetter.start[letter + 1];
    for (unsigned k = kByLetter.start[letter]; k < end; ++k) {
      const unsigned index = kByLetter.order[k];
      if (!(this->*kConverters[index].convert)(type, context)) continue;
      if (_stats != nullptr) RecordDataType(type);
      return true;
    }
  }
  // A name no converter knows may be a type the routine declared itself.
  if (!ParseUserDefinedType(type, context)) WarnUndefinedType(type);
  return false;
}

void SqlParser::WarnUndefinedType(const Token* type) {
  if (learning_ || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || type->source == nullptr ||
      (type->type != TOKEN_WORD && type->type != TOKEN_IDENT))
    return;
  if (WarnSpatialType(type)) return;
  const std::string written = sqltext::SourceText(type);
  // A type of the script (a table type), or PostgreSQL's own name.
  const std::string key = ScriptTypes::Key(written);
  if (script_types_.Find("", key) != nullptr || pgtypes::IsBuiltin(key)) return;
  WarnEntry(type, "type " + written + " kept as written: neither PostgreSQL nor the script defines it");
}
