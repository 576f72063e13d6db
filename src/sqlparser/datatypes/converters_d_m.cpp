// Type converters DATETIME to MONEY: date and time types, exact and
// approximate numbers, the integer family, INTERVAL, the LONG family and MONEY.
#include <string_view>

#include "sqlparser/datatypes/type_support.h"

using namespace sqltypes;

namespace {

bool IsUnit(const Token* t) {
  return Is(t, "YEAR") || Is(t, "MONTH") || Is(t, "DAY") || Is(t, "HOUR") || Is(t, "MINUTE") ||
         Is(t, "SECOND") || Is(t, "FRACTION");
}

// INT1 to INT8, MEDIUMINT and MIDDLEINT: a length, then a name per target.
bool ConvertSizedInt(SqlParser& p, Token* t, const char* sqlserver, const char* oracle) {
  return ConvertSized(p, t, ARGS_NUMBER, SQL_MYSQL, sqlserver, oracle);
}

// LONGBLOB and MEDIUMBLOB.
bool ConvertBlob(SqlParser& p, Token* t) {
  RenameMaxForSqlServer(p, t, "VARBINARY") || RenameIf(t, p.IsTarget(SQL_ORACLE), "BLOB");
  return true;
}

}  // namespace

// Reads an optional qualifier and then an optional precision, and picks the name by target. What
// the type can hold depends on the source, so most branches write out a precision that the source
// only implies; otherwise the target's own default would apply.
bool SqlParser::ParseDatetimeType(Token* t, TypeContext) {
  Form form = FormOf(t, "DATETIME");
  if (form == FORM_NONE) return false;
  Trace("ParseDatetimeType", t);
  // An Informix qualifier: YEAR TO SECOND and the like.
  Token* start = GetNextToken();
  Token* end = nullptr;
  if (!IsUnit(start)) {
    // The token belongs to whatever follows the type, so it goes back before the precision is
    // looked for.
    PushBack(start);
    start = nullptr;
  } else if (GetNextWordToken("TO") != nullptr) {
    end = GetNextToken();
    if (!IsUnit(end)) {
      PushBack(end);
      end = nullptr;
    }
  }
  bool from_year = Is(start, "YEAR");
  Args args = ReadArgs(*this, ARGS_NUMBER);

  if (IsOracleOrPostgreSqlTarget()) {
    // An Informix DATETIME waits for its qualifier to be examined below, since that decides
    // between a date and a timestamp.
    if (!IsSource(SQL_INFORMIX)) Rename(t, "TIMESTAMP");
    if (IsSqlServerSource()) {
      // SQL Server's DATETIME has three fraction digits, whereas a bare TIMESTAMP would have six.
      // MySQL's has none, hence the (0) in the next branch.
      if (!args.Has()) Add(*this, t, "(3)");
    } else if (IsSource(SQL_MYSQL)) {
      if (!args.Has()) Add(*this, t, "(0)");
    } else if (IsSource(SQL_INFORMIX) && from_year && end != nullptr) {
      // The last unit sets the name: YEAR TO SECOND gives TIMESTAMP(0) and YEAR TO DAY gives DATE.
      // YEAR TO MONTH matches none, so that type stays as written.
      const char* name = Is(end, "FRACTION") ? "TIMESTAMP"
                         : Is(end, "SECOND") || Is(end, "MINUTE") || Is(end, "HOUR") ? "TIMESTAMP(0)"
                         : Is(end, "DAY") ? "DATE" : nullptr;
      if (name != nullptr) {
        Rename(t, name);
        // The qualifier goes but a precision after it stays, so DATETIME YEAR TO FRACTION(3)
        // becomes TIMESTAMP(3).
        Token::RemoveRange(start, end);
      }
    }
  } else if (IsTarget(SQL_SQLSERVER) && !IsSource(SQL_SQLSERVER)) {
    Rename(t, "DATETIME2");
    // Without TO the qualifier is a single word, and the range then starts and ends on it.
    if (IsSource(SQL_INFORMIX) && start != nullptr) Token::RemoveRange(start, FirstNotNull(end, start));
    if (!args.Has()) {
      if (IsSource(SQL_MYSQL)) Add(*this, t, "(0)");
      else if (IsSource(SQL_INFORMIX)) Add(*this, t, "(3)");
      else if (IsSource(SQL_SQLSERVER_SIBLING, SQL_DIALECT_9)) Add(*this, t, "(6)");
    }
  } else if (IsMySqlTarget()) {
    if (form == FORM_BRACKETED) Strip(t);
    // MySQL's bare DATETIME stores no fraction, so the three digits of the source must be written
    // out.
    if (!args.Has() && IsSqlServerSource()) Add(*this, t, "(3)");
  } else if (IsTarget(SQL_SQLSERVER)) {
    // Reached only from SQL Server to itself: brackets are its normal quoting and stay, double
    // quotes go.
    if (form == FORM_QUOTED) Strip(t);
  } else if (form == FORM_BRACKETED || (form == FORM_QUOTED && !IsTarget(SQL_DIALECT_9))) {
    Strip(t);
  }
  // Set on every path, including those that left the name alone.
  t->data_class = DATA_DATETIME;
  t->subclass = SUBCLASS_DATETIME;
  return true;
}

bool SqlParser::ParseDatetime2Type(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "DATETIME2")) return false;
  Trace("ParseDatetime2Type", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (IsTarget(SQL_SQLSERVER)) return true;
  if (IsTarget(SQL_POSTGRESQL, SQL_DIALECT_14, SQL_MYSQL, SQL_MYSQL_SIBLING)) {
    Rename(t, IsMySqlTarget() ? "DATETIME" : "TIMESTAMP");
    // DATETIME2 defaults to seven fraction digits, and these targets are given no more than six. A
    // bare DATETIME2 therefore becomes TIMESTAMP(6), and a written (7) is lowered to 6 in the next
    // step.
    if (!args.Has()) Add(*this, t, "(6)");
    LimitPrecision(args.first, 6);
  } else {
    Strip(t);
  }
  return true;
}

// For Oracle and PostgreSQL the zone words follow the precision, so DATETIMEOFFSET(7) becomes
// TIMESTAMP(6) WITH TIME ZONE. MySQL's DATETIME has no zone part, so only date, time and fraction
// remain there.
bool SqlParser::ParseDatetimeoffsetType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "DATETIMEOFFSET")) return false;
  Trace("ParseDatetimeoffsetType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (IsOracleOrPostgreSqlTarget()) {
    Rename(t, "TIMESTAMP");
    if (!args.Has() && IsSource(SQL_SQLSERVER)) Add(*this, t, "(6)");
    LimitPrecision(args.first, 6);
    // The type token is the model: a ")" copied as model would stay a ")" to later readers.
    Add(*this, args.Has() ? args.Last() : t, " WITH TIME ZONE", t);
  } else if (IsTarget(SQL_SQLSERVER)) {
    // SQL Server's own default is seven digits, so a bare type from SQL_DIALECT_9 gets its six
    // written out.
    if (!args.Has() && IsSource(SQL_DIALECT_9)) Add(*this, t, "(6)");
  } else if (IsMySqlTarget()) {
    Rename(t, "DATETIME");
    LimitPrecision(args.first, 6);
    if (!args.Has() && IsSource(SQL_SQLSERVER)) Add(*this, t, "(6)");
  } else {
    Strip(t);
  }
  return true;
}

// The source decides more than the target here. From Oracle the type becomes a timestamp or
// DATETIME; from elsewhere it keeps its name and at most loses its brackets.
bool SqlParser::ParseDateType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "DATE")) return false;
  Trace("ParseDateType", t);
  if (IsSource(SQL_ORACLE)) {
    // An Oracle DATE holds a time of day as well.
    if (IsTarget(SQL_POSTGRESQL, SQL_DB2, SQL_GREENPLUM, SQL_DIALECT_15)) Rename(t, "TIMESTAMP(0)");
    else if (IsTarget(SQL_SQLSERVER, SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_SQLSERVER_SIBLING)) Rename(t, "DATETIME");
  } else if (!IsTarget(SQL_SQLSERVER)) {
    Strip(t);
  }
  t->data_class = DATA_DATETIME;
  // The subclass follows the source and not the new name, so later code can still tell an Oracle
  // DATE with a time from a plain date.
  t->subclass = IsSource(SQL_ORACLE) ? SUBCLASS_DATE_WITH_TIME : SUBCLASS_DATE;
  return true;
}

// The national character names NVARCHAR and NCLOB are used because DBCLOB holds double-byte text.
// Only DB2 keeps the size.
bool SqlParser::ParseDbclobType(Token* t, TypeContext) {
  if (!Is(t, "DBCLOB")) return false;
  Trace("ParseDbclobType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER | ARGS_UNIT);
  if (!IsTarget(SQL_DB2)) args.Remove();
  RenameIf(t, IsTarget(SQL_POSTGRESQL), "TEXT") || RenameMaxForSqlServer(*this, t, "NVARCHAR") ||
      RenameIf(t, IsTarget(SQL_ORACLE), "NCLOB");
  return true;
}

bool SqlParser::ParseDecfloatType(Token* t, TypeContext) {
  if (!Is(t, "DECFLOAT")) return false;
  Trace("ParseDecfloatType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (IsTarget(SQL_POSTGRESQL, SQL_SQLSERVER, SQL_ORACLE)) {
    Rename(t, IsTarget(SQL_ORACLE) ? "NUMBER" : "FLOAT");
    // DECFLOAT(34) counts decimal digits. FLOAT(34) would count binary ones, and NUMBER(34) would
    // allow no fraction, so the length has to go with the old name.
    args.Remove();
  }
  return true;
}

// Accepts DECIMAL or DEC, plain or in brackets; a name in double quotes is refused and left for
// others. The default precision is added before the name is settled, so it is in place whichever
// name is chosen.
bool SqlParser::ParseDecimalType(Token* t, TypeContext context) {
  Form form = FormOf(t, "DECIMAL");
  // DECIMAL is tried first, and DEC only when that gave no usable form.
  if (form == FORM_NONE || form == FORM_QUOTED) form = FormOf(t, "DEC");
  if (form != FORM_PLAIN && form != FORM_BRACKETED) return false;
  Trace("ParseDecimalType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER | ARGS_SCALE);
  AddDefaultPrecision(*this, t, args);
  // For SQL_DIALECT_15 the limit lies between 18 and 19 digits: DECIMAL(18,2) keeps its name and
  // DECIMAL(19,2) becomes NUMERIC(19,2).
  if (args.Has() && IsTarget(SQL_DIALECT_15) && args.First() >= 19) Rename(t, "NUMERIC");
  if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) {
    Rename(t, "NUMBER");
    // Oracle parameters take no precision, so a written one is removed.
    if (IsParameterContext(context)) args.Remove();
  } else if (!IsTarget(SQL_SQLSERVER) && !Token::IsChangedTo(t, "NUMERIC")) {
    Strip(t);
  }
  return true;
}

// The type may be one word or two, so the second word is read ahead of any length. Only MySQL
// allows DOUBLE(10,2); for other targets the bracket is removed whatever the name becomes.
bool SqlParser::ParseDoubleType(Token* t, TypeContext) {
  if (!Is(t, "DOUBLE")) return false;
  Trace("ParseDoubleType", t);
  Token* precision = GetNextWordToken("PRECISION");
  Args args = ReadArgs(*this, ARGS_NUMBER | ARGS_SCALE);
  if (!IsTarget(SQL_MYSQL)) args.Remove();
  const char* name = IsTarget(SQL_SQLSERVER) && !IsSource(SQL_SQLSERVER) ? "FLOAT"
                     : IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE) ? "BINARY_DOUBLE" : nullptr;
  if (IsTarget(SQL_POSTGRESQL)) {
    // PostgreSQL knows the type only as DOUBLE PRECISION, so a lone DOUBLE gets its second word.
    if (precision == nullptr) Add(*this, t, " PRECISION");
  } else if (name != nullptr) {
    if (precision != nullptr) {
      // Two words must end as one. DOUBLE is dropped and PRECISION takes the new name; renaming
      // the first word alone would leave BINARY_DOUBLE PRECISION.
      DropLeading(t, t);
      Rename(precision, name);
    } else {
      Rename(t, name);
    }
  }
  return true;
}

bool SqlParser::ParseFixedType(Token* t, TypeContext) {
  if (!Is(t, "FIXED")) return false;
  Trace("ParseFixedType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER | ARGS_SCALE);
  if (IsSqlServerOrOracleTarget()) {
    Rename(t, IsTarget(SQL_SQLSERVER) ? "DECIMAL" : "NUMBER");
    // FIXED without a precision means (10,0). A bare DECIMAL would be (18,0) in SQL Server, and a
    // bare NUMBER in Oracle would accept fractions.
    if (!args.Has()) Add(*this, t, "(10,0)");
  }
  return true;
}

bool SqlParser::ParseFloatType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "FLOAT")) return false;
  Trace("ParseFloatType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER | ARGS_SCALE);
  // Two numbers are MySQL syntax, so FLOAT(10,2) becomes FLOAT(10) for other targets. Some of the
  // branches below then remove the rest as well.
  if (args.comma != nullptr && !IsTarget(SQL_MYSQL)) Token::RemoveRange(args.comma, args.second);
  if (IsTarget(SQL_POSTGRESQL) && !IsSource(SQL_POSTGRESQL)) {
    // DOUBLE PRECISION takes no length, and neither does Oracle's BINARY_DOUBLE below.
    Rename(t, "DOUBLE PRECISION");
    args.Remove();
  } else if (IsTarget(SQL_SQLSERVER)) {
    // From SQL Server and SQL_DIALECT_9 the number is kept; from other sources FLOAT goes out
    // bare, which SQL Server takes as 53 binary digits.
    if (!IsSource(SQL_SQLSERVER, SQL_DIALECT_9)) args.Remove();
  } else if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) {
    Rename(t, "BINARY_DOUBLE");
    args.Remove();
  } else if (IsMySqlTarget() && !IsSource(SQL_MYSQL)) {
    Rename(t, "DOUBLE");
    args.Remove();
  } else {
    Strip(t);
  }
  return true;
}

// The Oracle name depends on the source: BINARY_DOUBLE from MySQL, BINARY_FLOAT from others.
bool SqlParser::ParseFloat4Type(Token* t, TypeContext) {
  if (!Is(t, "FLOAT4")) return false;
  Trace("ParseFloat4Type", t);
  return ConvertSized(*this, t, ARGS_NUMBER | ARGS_SCALE, SQL_MYSQL, "FLOAT",
                      IsSource(SQL_MYSQL) ? "BINARY_DOUBLE" : "BINARY_FLOAT");
}

bool SqlParser::ParseFloat8Type(Token* t, TypeContext) {
  if (!Is(t, "FLOAT8")) return false;
  Trace("ParseFloat8Type", t);
  return ConvertSized(*this, t, ARGS_NUMBER | ARGS_SCALE, SQL_MYSQL, "FLOAT", "BINARY_DOUBLE");
}

bool SqlParser::ParseGraphicType(Token* t, TypeContext) {
  if (!Is(t, "GRAPHIC")) return false;
  Trace("ParseGraphicType", t);
  return ConvertGraphic(*this, t);
}

bool SqlParser::ParseImageType(Token* t, TypeContext) {
  Form form = FormOf(t, "IMAGE");
  if (form == FORM_NONE) return false;
  Trace("ParseImageType", t);
  // Strip runs only if none of the renames applied. For SQL_DIALECT_9 it is limited to bracketed
  // names, so a plain or quoted IMAGE is left alone there.
  if (!(RenameIf(t, IsTarget(SQL_POSTGRESQL), "BYTEA") || RenameMaxForSqlServer(*this, t, "VARBINARY") ||
        RenameIf(t, IsTarget(SQL_ORACLE), "BLOB") || RenameIf(t, IsMySqlTarget(), "LONGBLOB")) &&
      (form == FORM_BRACKETED || !IsTarget(SQL_DIALECT_9)))
    Strip(t);
  return true;
}

// Splits the type into a start unit with its precision, TO, an end unit and a last precision:
// DAY(3) TO SECOND(2) gives first (3) and second (2). Each target then rewrites those pieces. With
// no unit after INTERVAL, a bracket that follows directly is read as second.
bool SqlParser::ParseIntervalType(Token* t, TypeContext) {
  if (!Is(t, "INTERVAL")) return false;
  Trace("ParseIntervalType", t);
  Token* start = GetNextToken();
  Args first;
  Token* to = nullptr;
  Token* end = nullptr;
  if (!IsUnit(start)) {
    PushBack(start);
    start = nullptr;
  } else {
    first = ReadArgs(*this, ARGS_NUMBER);
    to = GetNextWordToken("TO");
    end = GetNextTokenIf(to);
  }
  Args second = ReadArgs(*this, ARGS_NUMBER);
  // True for a single unit, HOUR, and for a unit repeated, HOUR TO HOUR. Both measure one
  // quantity, which Oracle can hold as a plain number.
  bool same_units = start != nullptr && (to == nullptr || Token::Equals(start, end));

  if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) {
    if (start == nullptr) {
      // The text goes in right after INTERVAL, so a precision that was already there ends up
      // behind SECOND: INTERVAL(6) becomes INTERVAL DAY(5) TO SECOND(6).
      Add(*this, t, " DAY(5) TO SECOND");
    } else if (same_units) {
      // The start unit becomes the type name, so INTERVAL HOUR(4) ends as NUMBER(4) and a bare
      // INTERVAL HOUR as NUMBER(5).
      DropLeading(t, t);
      if (to != nullptr) Token::RemoveRange(to, end);
      Rename(start, "NUMBER");
      if (!first.Has()) {
        // With a precision only on the end unit, that number turns into the scale: FRACTION TO
        // FRACTION(3) becomes NUMBER(5,3).
        if (second.first != nullptr) Prepend(second.first, "5,");
        else Add(*this, start, "(5)");
      }
    } else if (!Is(start, "YEAR")) {
      // Oracle has just two interval types, YEAR TO MONTH and DAY TO SECOND. HOUR TO MINUTE is
      // therefore widened to DAY(5) TO SECOND.
      Rename(start, "DAY");
      if (!first.Has()) Add(*this, start, "(5)");
      Rename(end, "SECOND");
    }
  } else if (IsSqlServerOrMySqlTarget()) {
    // SQL Server and MySQL have no interval column type, so the value is kept as text.
    Rename(t, "VARCHAR(30)");
    // The range ends at the last piece present: the end unit, else the bracket of the start unit,
    // else the unit itself. The final precision lies beyond that and is removed separately.
    if (start != nullptr) Token::RemoveRange(start, FirstNotNull(end, first.Last(), start));
    second.Remove();
  } else if (IsTarget(SQL_POSTGRESQL) && !IsSource(SQL_POSTGRESQL)) {
    // PostgreSQL allows a precision only at the end of the type, on seconds, so the one on the
    // start unit goes.
    first.Remove();
    // Repeated units shrink to one, and SECOND TO FRACTION(3) becomes SECOND(3), because
    // PostgreSQL counts the fraction as part of SECOND. In other ranges an end unit FRACTION is
    // renamed to SECOND.
    if (to != nullptr && (Token::Equals(start, end) || (Is(start, "SECOND") && Is(end, "FRACTION"))))
      Token::RemoveRange(to, end);
    else if (Is(end, "FRACTION"))
      Rename(end, "SECOND");
    if (Is(start, "FRACTION")) Rename(start, "SECOND");
  } else if (IsTarget(SQL_POSTGRESQL_SIBLING) && !IsSource(SQL_POSTGRESQL_SIBLING)) {
    // Only the units go; a final precision then stands directly after INTERVAL.
    if (start != nullptr) Token::RemoveRange(start, FirstNotNull(end, first.Last(), start));
  }
  return true;
}

// Accepts INT and INTEGER, plain or bracketed. The Java case is tested before any target, so in
// Java code a parameter or section variable gets the class name even when the target is Oracle.
bool SqlParser::ParseIntType(Token* t, TypeContext context) {
  Form form = FormOf(t, "INT");
  if (form == FORM_NONE || form == FORM_QUOTED) form = FormOf(t, "INTEGER");
  if (form != FORM_PLAIN && form != FORM_BRACKETED) return false;
  Trace("ParseIntType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (!IsTarget(SQL_MYSQL)) args.Remove();
  if (_language == LANGUAGE_JAVA && (IsParameterContext(context) || context == TYPE_SECTION_VARIABLE)) {
    // Java names are case-sensitive, so this spelling must reach the output exactly.
    Token::ChangeRaw(t, "Integer");
  } else if (IsTarget(SQL_ORACLE)) {
    if (IsSource(SQL_ORACLE)) {
      Strip(t);
    } else {
      // Ten digits cover the largest 32-bit value, 2147483647.
      RenameNumber(*this, t, context, "10");
    }
  } else if (!IsTarget(SQL_SQLSERVER) && !IsSource(SQL_ORACLE)) {
    Strip(t);
  }
  t->data_class = DATA_NUMBER;
  t->subclass = SUBCLASS_INTEGER;
  return true;
}

bool SqlParser::ParseInt1Type(Token* t, TypeContext) {
  if (!Is(t, "INT1")) return false;
  Trace("ParseInt1Type", t);
  // SQL Server's TINYINT has no negative values, so the signed one-byte type needs SMALLINT.
  return ConvertSizedInt(*this, t, "SMALLINT", "NUMBER(3)");
}

bool SqlParser::ParseInt2Type(Token* t, TypeContext) {
  if (!Is(t, "INT2")) return false;
  Trace("ParseInt2Type", t);
  return ConvertSizedInt(*this, t, "SMALLINT", "NUMBER(5)");
}

bool SqlParser::ParseInt3Type(Token* t, TypeContext) {
  if (!Is(t, "INT3")) return false;
  Trace("ParseInt3Type", t);
  // Seven digits hold the three-byte maximum, 8388607. SQL Server has no three-byte integer, so
  // INT is the next size up.
  return ConvertSizedInt(*this, t, "INT", "NUMBER(7)");
}

bool SqlParser::ParseInt4Type(Token* t, TypeContext) {
  if (!Is(t, "INT4")) return false;
  Trace("ParseInt4Type", t);
  return ConvertSizedInt(*this, t, "INT", "NUMBER(10)");
}

bool SqlParser::ParseInt8Type(Token* t, TypeContext) {
  if (!Is(t, "INT8")) return false;
  Trace("ParseInt8Type", t);
  // The largest 64-bit value, 9223372036854775807, has 19 digits.
  return ConvertSizedInt(*this, t, "BIGINT", "NUMBER(19)");
}

bool SqlParser::ParseLogicalType(Token* t, TypeContext) {
  // The source is checked first, because in other dialects LOGICAL is not taken for a type name.
  if (!IsSource(SQL_DIALECT_16) || !Is(t, "LOGICAL")) return false;
  Trace("ParseLogicalType", t);
  if (IsTarget(SQL_SQLSERVER)) Rename(t, "BIT");
  else if (!IsTarget(SQL_DIALECT_16)) Rename(t, "CHAR(1)");
  // The boolean mark is set for every target, so the meaning survives a change to CHAR(1).
  t->subclass = SUBCLASS_BOOLEAN;
  return true;
}

bool SqlParser::ParseLongblobType(Token* t, TypeContext) {
  if (!Is(t, "LONGBLOB")) return false;
  Trace("ParseLongblobType", t);
  return ConvertBlob(*this, t);
}

// LONG may stand alone or start a two- or three-word type, so one token is read ahead and matched
// against the list. When it matches, the leading words are dropped and the last one carries the
// new name: LONG VARCHAR becomes VARCHAR(max), CLOB or TEXT.
bool SqlParser::ParseLongType(Token* t, TypeContext) {
  if (!Is(t, "LONG")) return false;
  Trace("ParseLongType", t);
  Token* word = GetNextToken();
  static const char* const kSecond[] = {"BINARY", "BIT", "NVARCHAR", "RAW", "VARBINARY", "VARBIT", "VARCHAR"};
  const char* second = nullptr;
  for (const char* w : kSecond)
    if (Is(word, w)) second = w;
  if (second == nullptr) {
    // The token is not part of the type, so it goes back. From Oracle to Oracle the null name
    // leaves LONG as it is.
    PushBack(word);
    RenameIf(t, IsPostgreSqlOrGreenplumTarget(), "TEXT") || RenameMaxForSqlServer(*this, t, "VARCHAR") ||
        RenameIf(t, IsTarget(SQL_ORACLE), IsSource(SQL_ORACLE) ? nullptr : "CLOB") ||
        RenameIf(t, IsAnyMySqlTarget() && !IsSource(SQL_MYSQL), "LONGTEXT");
    return true;
  }
  // A string_view makes the == tests below compare text; on const char* they would compare
  // addresses.
  std::string_view kind = second;
  Token* renamed = word;  // the word that carries the new name
  Token* removed_last = t;
  if (kind == "BIT") {
    Token* varying = GetNextWordToken("VARYING");
    if (varying == nullptr) return true;  // LONG BIT alone is left as written
    // In LONG BIT VARYING the name moves to the third word, and LONG and BIT are dropped together.
    renamed = varying;
    removed_last = word;
  }
  Args raw_args;
  // Only RAW has its length read here. After the other words a bracket stays unread.
  if (kind == "RAW") raw_args = ReadArgs(*this, ARGS_ANY);

  if (kind == "RAW" && IsAnyMySqlTarget()) {
    // Here the first word takes the name and the second is dropped, the reverse of the general
    // path below.
    Rename(t, "LONGBLOB");
    Drop(word);
    raw_args.Remove();
    return true;
  }
  if (kind == "RAW" && IsTarget(SQL_ORACLE)) return true;
  const char* name = nullptr;
  bool max = false;
  if (IsTarget(SQL_POSTGRESQL)) {
    name = kind == "NVARCHAR" || kind == "VARCHAR" ? "TEXT" : kind == "VARBINARY" ? nullptr : "BYTEA";
  } else if (IsTarget(SQL_SQLSERVER)) {
    name = kind == "NVARCHAR" ? "NVARCHAR" : kind == "VARCHAR" ? "VARCHAR" : "VARBINARY";
    max = true;
  } else if (IsTarget(SQL_ORACLE)) {
    name = kind == "NVARCHAR" ? "NCLOB" : kind == "VARCHAR" ? "CLOB" : "BLOB";
  }
  // A null name means the words stay as written, which also covers targets with no branch above.
  if (name == nullptr) return true;
  DropLeading(t, removed_last);
  Rename(renamed, name);
  // For SQL Server the size is part of the new type, so LONG BIT VARYING ends as VARBINARY(max).
  if (max) AddRaw(*this, renamed, "(max)");
  // BYTEA takes no length, and "(max)" already gives one.
  if (IsTarget(SQL_POSTGRESQL) || max) raw_args.Remove();
  return true;
}

bool SqlParser::ParseLongtextType(Token* t, TypeContext) {
  if (!Is(t, "LONGTEXT")) return false;
  Trace("ParseLongtextType", t);
  RenameLongText(*this, t);
  return true;
}

bool SqlParser::ParseLvarcharType(Token* t, TypeContext) {
  if (!Is(t, "LVARCHAR")) return false;
  Trace("ParseLvarcharType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (IsTarget(SQL_INFORMIX)) return true;
  // An Informix LVARCHAR without a length holds 2048 bytes, so that number is written out. A
  // length in the source stays behind the new name.
  if (IsTarget(SQL_ORACLE)) Rename(t, args.Has() ? "VARCHAR2" : "VARCHAR2(2048)");
  else Rename(t, args.Has() ? "VARCHAR" : "VARCHAR(2048)");
  return true;
}

bool SqlParser::ParseMediumblobType(Token* t, TypeContext) {
  if (!Is(t, "MEDIUMBLOB")) return false;
  Trace("ParseMediumblobType", t);
  return ConvertBlob(*this, t);
}

bool SqlParser::ParseMediumintType(Token* t, TypeContext) {
  if (!Is(t, "MEDIUMINT")) return false;
  Trace("ParseMediumintType", t);
  return ConvertSizedInt(*this, t, "INT", "NUMBER(7)");
}

bool SqlParser::ParseMediumtextType(Token* t, TypeContext) {
  if (!Is(t, "MEDIUMTEXT")) return false;
  Trace("ParseMediumtextType", t);
  RenameLongText(*this, t);
  return true;
}

bool SqlParser::ParseMemoType(Token* t, TypeContext) {
  // As with LOGICAL, the word counts as a type only when the source is SQL_DIALECT_16.
  if (!IsSource(SQL_DIALECT_16) || !Is(t, "MEMO")) return false;
  Trace("ParseMemoType", t);
  RenameIf(t, IsTarget(SQL_POSTGRESQL), "TEXT") || RenameMaxForSqlServer(*this, t, "VARCHAR") ||
      RenameIf(t, IsMySqlTarget(), "LONGTEXT");
  return true;
}

bool SqlParser::ParseMiddleintType(Token* t, TypeContext) {
  if (!Is(t, "MIDDLEINT")) return false;
  Trace("ParseMiddleintType", t);
  return ConvertSizedInt(*this, t, "INT", "NUMBER(7)");
}

// Most targets lack a matching type, so MONEY becomes an exact number whose precision comes from
// the source's definition. SQL Server keeps the name.
bool SqlParser::ParseMoneyType(Token* t, TypeContext) {
  Form form = FormOf(t, "MONEY");
  if (form == FORM_NONE) return false;
  Trace("ParseMoneyType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER | ARGS_SCALE);
  bool informix_money = IsSource(SQL_INFORMIX) && !IsTarget(SQL_INFORMIX);
  // Informix takes a lone number as the precision with a scale of 2. MONEY(10) for PostgreSQL
  // therefore ends as NUMERIC(10,2); without this step it would be NUMERIC(10), which has no
  // decimals.
  if (informix_money && args.first != nullptr && args.comma == nullptr) Add(*this, args.first, ",2");
  if (IsTarget(SQL_POSTGRESQL)) {
    // PostgreSQL's money keeps only the locale's fraction digits.
    Rename(t, args.Has() ? "NUMERIC" : "NUMERIC(19,4)");
  } else if (IsTarget(SQL_SQLSERVER)) {
    if (form == FORM_QUOTED) Strip(t);
    // SQL Server's MONEY has a fixed size and accepts no arguments.
    if (IsSource(SQL_INFORMIX)) args.Remove();
  } else if (IsTarget(SQL_ORACLE)) {
    Rename(t, "NUMBER");
    // The digits depend on the source, and a bare Informix MONEY is (16,2). If Informix gave its
    // own numbers, they stay and nothing is added.
    const char* precision = IsSource(SQL_POSTGRESQL) ? "(17,2)" : IsSource(SQL_SQLSERVER_SIBLING) ? "(15,4)"
                            : IsSource(SQL_INFORMIX) && !args.Has() ? "(16,2)" : IsSource(SQL_DIALECT_9) ? "(19,4)" : nullptr;
    if (precision != nullptr) Add(*this, t, precision);
  } else if (IsMySqlTarget()) {
    Rename(t, "DECIMAL");
    if (IsSource(SQL_SQLSERVER)) Add(*this, t, "(15,4)");
  } else if (form == FORM_BRACKETED || !IsTarget(SQL_DIALECT_9)) {
    Strip(t);
  }
  return true;
}
