// T-SQL's spatial types, geography and geometry, and hierarchyid, for
// PostgreSQL: it has none of them, so the types, their methods and their
// static methods are kept as written and each is logged, for the user to load
// an extension (a spatial one, ltree) or rewrite the code.
#include <cctype>
#include <string>
#include <string_view>

#include "sqlparser/functions/declared_types.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

namespace {

// "geography", "geometry" or "hierarchyid" for those type names, as written
// with or without the schema sys and brackets; empty for any other name.
std::string_view SpatialTypeOf(std::string_view written) {
  std::string name = sqltext::NameKey(written);
  if (name.starts_with("sys.")) name.erase(0, 4);
  if (name == "geography") return "geography";
  if (name == "geometry") return "geometry";
  if (name == "hierarchyid") return "hierarchyid";
  return {};
}

// The methods only hierarchyid has: read as its own whatever their object,
// unless the script defines a routine of the whole name.
bool IsHierarchyOnlyName(std::string_view last) {
  const std::string key = sqltext::NameKey(last);
  return key == "getancestor" || key == "getdescendant" || key == "isdescendantof" || key == "getlevel" ||
         key == "getreparentedvalue";
}

// The methods and properties of both types whose names nothing else of
// T-SQL has (the open geospatial names): a dotted name ending in one is
// read as one of them, whatever its object.
bool IsSpatialOnlyName(std::string_view last) {
  static constexpr std::string_view kNames[] = {
      "stasbinary",      "stastext",         "starea",          "stboundary",      "stbuffer",
      "stcentroid",      "stcontains",       "stconvexhull",    "stcrosses",       "stcurven",
      "stcurvetoline",   "stdifference",     "stdimension",     "stdisjoint",      "stdistance",
      "stendpoint",      "stenvelope",       "stequals",        "stexteriorring",  "stgeometryn",
      "stgeometrytype",  "stinteriorringn",  "stintersection",  "stintersects",    "stisclosed",
      "stisempty",       "stisring",         "stissimple",      "stisvalid",       "stlength",
      "stnumcurves",     "stnumgeometries",  "stnuminteriorring", "stnumpoints",   "stoverlaps",
      "stpointn",        "stpointonsurface", "strelate",        "stsrid",          "ststartpoint",
      "stsymdifference", "sttouches",        "stunion",         "stwithin",        "stx",
      "sty",             "stasgml",          "stgeomfromtext",  "stpointfromtext", "stgeomfromwkb"};
  const std::string key = sqltext::NameKey(last);
  for (std::string_view n : kNames)
    if (key == n) return true;
  return false;
}

// The properties read without parentheses on a column (c.[Location].Lat):
// taken for spatial ones only after a column, as a.b.Lat, since a plain
// column may bear these names.
bool IsSpatialPropertyName(std::string_view last) {
  const std::string key = sqltext::NameKey(last);
  return key == "lat" || key == "long";
}

}  // namespace

std::string_view SqlParser::SpatialTypeOfVariable(std::string_view variable) {
  if (variable.empty() || variable[0] != '@') return {};
  Token probe;
  probe.type = TOKEN_WORD;
  probe.source = variable.data();
  probe.source_len = static_cast<uint32_t>(variable.size());
  const function_args::DeclaredType type = function_args::TypeAfterDeclaration(FindVariableOrParameter(&probe));
  return SpatialTypeOf(type.word);
}

bool SqlParser::WarnSpatialType(const Token* type) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || type == nullptr || type->source == nullptr) return false;
  std::string_view written(type->source, type->source_len);
  std::string_view spatial = SpatialTypeOf(written);
  if (spatial.empty()) return false;
  WarnEntry(type, std::string(written) + " type kept as written: PostgreSQL has no " + std::string(spatial) + " type");
  return true;
}

bool SqlParser::ParseSpatialMethodCall(Token* name) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || name->source == nullptr) return false;
  const std::string_view text(name->source, name->source_len);
  const size_t dot = text.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= text.size()) return false;
  std::string_view type = SpatialTypeOfVariable(text.substr(0, dot));
  std::string_view guessed;  // the types a method of an object of unknown type may be of
  if (type.empty()) {
    const std::string_view method = text.substr(dot + 1);
    if (IsSpatialOnlyName(method)) {
      guessed = "geography or geometry";
    } else if (IsHierarchyOnlyName(method) && !script_types_.HasFunction(text) && !ScriptDefinesRoutine(text) &&
               sqltext::NameKey(text.substr(0, dot)) != "dbo") {
      // dbo.GetLevel() is a function of the database's, not a column's method.
      type = "hierarchyid";
    } else if (sqltext::NameKey(method) == "tostring" && text.find('.') < dot && text[0] != '@') {
      // a.b.ToString(): a column's method, which only these types have.
      guessed = "hierarchyid, geography or geometry";
    } else {
      return false;
    }
  }
  // The arguments convert as any call's; the object and method stay.
  if (!ParseGenericFunction(name)) return false;
  // A column's path loses its brackets, so that the routine still loads.
  if (text[0] != '@') ConvertIdentifier(name, IDENT_COLUMN);
  name->type = TOKEN_FUNCTION;
  WarnEntry(name, std::string(guessed.empty() ? type : guessed) + " method " + std::string(text) +
                      "() kept as written: PostgreSQL has no " +
                      (guessed.empty() ? std::string(type) + " type" : std::string("such type")));
  return true;
}

void SqlParser::WarnSpatialProperty(const Token* name) {
  if (learning_ || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || name == nullptr || name->source == nullptr) return;
  const std::string_view text(name->source, name->source_len);
  const size_t dot = text.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= text.size()) return;
  const std::string_view object = text.substr(0, dot), last = text.substr(dot + 1);
  std::string_view spatial = SpatialTypeOfVariable(object);
  if (spatial == "hierarchyid") return;  // it has no properties
  if (spatial.empty()) {
    // a.b.Lat: the property of column b; dbo.t.Lat names a column of a table.
    const size_t first_dot = object.find('.');
    const bool of_column = first_dot != std::string_view::npos && IsSpatialPropertyName(last) &&
                           sqltext::NameKey(object.substr(0, first_dot)) != "dbo";
    if (!of_column && !IsSpatialOnlyName(last)) return;
  }
  WarnEntry(name, (spatial.empty() ? std::string("geography or geometry") : std::string(spatial)) + " property " +
                      std::string(text) + " kept as written: PostgreSQL has no " +
                      (spatial.empty() ? std::string("such type") : std::string(spatial) + " type"));
}

bool SqlParser::ParseSpatialStaticCall(Token* type, Token* method) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || type == nullptr || type->source == nullptr ||
      method == nullptr || method->source == nullptr)
    return false;
  std::string_view spatial = SpatialTypeOf(std::string_view(type->source, type->source_len));
  if (spatial.empty() || GetNextCharToken('(') == nullptr) return false;
  if (!ParseGenericFunction(method)) return false;
  method->type = TOKEN_FUNCTION;
  WarnEntry(type, std::string(type->source, type->source_len) + "::" + std::string(method->source, method->source_len) +
                      "() kept as written: PostgreSQL has no " + std::string(spatial) + " type");
  return true;
}
