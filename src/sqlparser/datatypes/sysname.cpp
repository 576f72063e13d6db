// SYSNAME, SQL Server's type of object names: NVARCHAR(128).
#include "sqlparser/datatypes/type_support.h"

bool SqlParser::ParseSysnameType(Token* t, TypeContext) {
  if (!IsSqlServerSource() || !sqltypes::IsPlainOrBracketed(t, "SYSNAME")) return false;
  sqltypes::Trace("ParseSysnameType", t);
  // True although the name stays as written: the type is recognised, so ParseDataType stops here
  // and offers it to no further converter.
  if (IsSqlServerTarget()) return true;
  sqltypes::Rename(t, IsTarget(SQL_ORACLE) ? "NVARCHAR2(128)" : "VARCHAR(128)");
  t->data_class = DATA_STRING;
  return true;
}
