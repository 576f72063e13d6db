// Type converters STRING to YEAR: text, time and timestamp types, the TINY...
// and UNI... types, VARBINARY, VARBIT, VARCHAR, VARCHAR2, XML and YEAR.
#include "sqlparser/datatypes/type_support.h"

using namespace sqltypes;

namespace {

bool IsCharOrCharacter(const Token* t) { return Is(t, "CHAR") || Is(t, "CHARACTER"); }

// A time-zone clause after TIME or TIMESTAMP: WITH [LOCAL] TIME ZONE or
// WITHOUT TIME ZONE. WITH alone is left to the caller (it may start a query).
struct ZoneClause {
  Token* first = nullptr;  // WITH or WITHOUT
  // LOCAL when it was written, otherwise null. It is not looked for after WITHOUT or when the
  // caller does not allow it.
  Token* local = nullptr;
  Token* last = nullptr;   // ZONE, or the last word read
  // Tells the two clauses apart once first is set; when first is null there was no clause at all.
  bool without = false;
};

// Reads the clause without changing any output. The caller decides, from the returned tokens,
// which of them its target can keep.
ZoneClause ReadZone(SqlParser& p, bool local_allowed) {
  ZoneClause z;
  Token* w = p.GetNextWordToken("WITHOUT");
  z.without = w != nullptr;
  if (w == nullptr) w = p.GetNextWordToken("WITH");
  if (w == nullptr) return z;
  Token* local = local_allowed && !z.without ? p.GetNextWordToken("LOCAL") : nullptr;
  Token* time = p.GetNextWordToken("TIME");
  if (time == nullptr) {
    // WITH or WITHOUT did not introduce a time zone, so it is handed back for the next reader and
    // an empty clause is returned. Callers then see the same result as when no such word was
    // there.
    p.PushBack(w);
    return ZoneClause{};
  }
  Token* zone = p.GetNextWordToken("ZONE");
  z.first = w;
  z.local = local;
  // If ZONE is missing, TIME closes the range. Whenever first is set, last is set too, so callers
  // can remove the whole range without another test.
  z.last = zone != nullptr ? zone : time;
  return z;
}

// TIMETZ and TIMESTAMPTZ: only Oracle needs another name.
bool ConvertZoned(SqlParser& p, Token* t) {
  Args args = ReadArgs(p, ARGS_NUMBER);
  if (!p.IsTarget(SQL_ORACLE)) return true;
  // Oracle wants the precision between TIMESTAMP and the zone words, so with arguments the words
  // are added after the closing parenthesis: TIMESTAMPTZ(3) becomes TIMESTAMP(3) WITH TIME ZONE.
  // Without arguments one rename is enough.
  if (args.Has()) {
    Rename(t, "TIMESTAMP");
    Add(p, args.Last(), " WITH TIME ZONE", t);
  } else {
    Rename(t, "TIMESTAMP WITH TIME ZONE");
  }
  return true;
}

}  // namespace

bool SqlParser::ParseStringType(Token* t, TypeContext) {
  if (!Is(t, "STRING")) return false;
  Trace("ParseStringType", t);
  if (IsTarget(SQL_SQLSERVER)) Rename(t, "VARCHAR(1000)");
  return true;
}

bool SqlParser::ParseTextType(Token* t, TypeContext) {
  Form form = FormOf(t, "TEXT");
  if (form == FORM_NONE) return false;
  Trace("ParseTextType", t);
  // Only an Informix text names a storage with IN; elsewhere IN starts a list.
  Token* in = IsSource(SQL_INFORMIX) ? GetNextWordToken("IN") : nullptr;
  // Reads the storage name only if IN was found, so other sources lose no token here. For targets
  // other than Informix, IN and the name are then removed together.
  Token* storage = GetNextTokenIf(in);
  if (in != nullptr && !IsTarget(SQL_INFORMIX)) Token::RemoveRange(in, storage);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (!IsTarget(SQL_MYSQL)) args.Remove();
  // The delimiters are touched only if no long-text name was written. For one target a quoted name
  // is left alone and just a bracketed one is stripped.
  if (!RenameLongText(*this, t) && (!IsTarget(SQL_DIALECT_9) || form == FORM_BRACKETED)) Strip(t);
  return true;
}

bool SqlParser::ParseTimeType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "TIME")) return false;
  Trace("ParseTimeType", t);
  Args args = ReadArgs(*this, ARGS_ANY);
  ZoneClause zone = ReadZone(*this, false);
  // Without a clause, TIME has no zone in the other targets anyway, so removing WITHOUT TIME ZONE
  // does not change the meaning.
  if (zone.without && !IsTarget(SQL_POSTGRESQL)) Token::RemoveRange(zone.first, zone.last);
  // TIME in Db2 and MySQL has whole seconds by default, but PostgreSQL defaults to six digits and
  // SQL Server to seven. The added zero keeps the source's precision; args still describes the
  // source text afterwards.
  if (!args.Has() && IsSource(SQL_DB2, SQL_MYSQL) && !IsTarget(SQL_DB2, SQL_MYSQL)) Add(*this, t, "(0)");
  if (IsTarget(SQL_ORACLE)) {
    // Oracle has no type for a time of day alone, so TIMESTAMP is used and a written precision
    // stays behind it.
    Rename(t, "TIMESTAMP");
  } else if (IsTarget(SQL_SQLSERVER)) {
    if (IsSource(SQL_SQLSERVER_SIBLING, SQL_DIALECT_9)) Add(*this, t, "(6)");
  } else if (IsTarget(SQL_POSTGRESQL, SQL_MYSQL, SQL_MYSQL_SIBLING)) {
    Strip(t);
    // Seven fractional digits in SQL Server, six at most here.
    if (args.Has()) LimitPrecision(args.first, 6);
    else if (IsSource(SQL_SQLSERVER)) Add(*this, t, "(6)");
  } else {
    Strip(t);
  }
  return true;
}

bool SqlParser::ParseTimetzType(Token* t, TypeContext) {
  if (!Is(t, "TIMETZ")) return false;
  Trace("ParseTimetzType", t);
  return ConvertZoned(*this, t);
}

// Settles the zone clause and MySQL's implied precision first, then picks the name by target. The
// order matters, since the target branches assume that LOCAL and WITHOUT have been dealt with.
bool SqlParser::ParseTimestampType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "TIMESTAMP")) return false;
  Trace("ParseTimestampType", t);
  Args args = ReadArgs(*this, ARGS_ANY);
  ZoneClause zone = ReadZone(*this, true);
  bool with = zone.first != nullptr && !zone.without;
  // Only the word LOCAL is dropped, so Oracle's TIMESTAMP WITH LOCAL TIME ZONE still reads as WITH
  // TIME ZONE in the branches below.
  if (zone.local != nullptr && !IsTarget(SQL_ORACLE)) Drop(zone.local);
  if (zone.without && !IsTarget(SQL_POSTGRESQL)) Token::RemoveRange(zone.first, zone.last);
  // A MySQL TIMESTAMP without a precision stores whole seconds. MySQL is not among the sources
  // that get a precision further down, so none is written twice.
  if (!args.Has() && IsSource(SQL_MYSQL) && !IsTarget(SQL_MYSQL)) Add(*this, t, "(0)");
  // SQL Server's own TIMESTAMP is excluded because it is a row version; with SQL Server on both
  // sides it passes every branch unchanged.
  if (IsTarget(SQL_SQLSERVER) && !IsSource(SQL_SQLSERVER)) {
    if (with) {
      Rename(t, "DATETIMEOFFSET");
      // DATETIMEOFFSET carries the offset in the type itself and takes no zone words, so the
      // clause must go.
      Token::RemoveRange(zone.first, zone.last);
    } else {
      Rename(t, "DATETIME2");
    }
    // Oracle and Db2 default to six fractional digits, DATETIME2 and DATETIMEOFFSET to seven.
    // Oracle's TIMESTAMP becomes DATETIME2(6), while TIMESTAMP(3) WITH TIME ZONE becomes
    // DATETIMEOFFSET(3).
    if (IsSource(SQL_DIALECT_9) || (IsSource(SQL_ORACLE, SQL_DB2) && !args.Has())) Add(*this, t, "(6)");
    else if (IsSource(SQL_DIALECT_16)) AddRaw(*this, t, "(3)");
  } else if (IsMySqlTarget() && !IsSource(SQL_MYSQL)) {
    // From SQL Server the value is an eight-byte row version, so it needs a binary type. From
    // other sources it is a date and time.
    Rename(t, IsSource(SQL_SQLSERVER) ? "BINARY(8)" : "DATETIME");
    // MySQL's DATETIME defaults to whole seconds, so Oracle's implied six digits have to be
    // written or fractions would be lost.
    if (IsSource(SQL_ORACLE) && !args.Has()) Add(*this, t, "(6)");
    if (with) Token::RemoveRange(zone.first, zone.last);
  } else if (IsTarget(SQL_POSTGRESQL)) {
    if (IsSource(SQL_SQLSERVER)) {
      // SQL Server's TIMESTAMP is a row version, not a point in time.
      Rename(t, "BYTEA");
      args.Remove();
    } else {
      Strip(t);
    }
  } else if (IsTarget(SQL_DIALECT_13)) {
    args.Remove();
  } else if (!IsTarget(SQL_SQLSERVER)) {
    Strip(t);
  }
  return true;
}

bool SqlParser::ParseTimestamptzType(Token* t, TypeContext) {
  if (!Is(t, "TIMESTAMPTZ")) return false;
  Trace("ParseTimestamptzType", t);
  return ConvertZoned(*this, t);
}

bool SqlParser::ParseTinyblobType(Token* t, TypeContext) {
  if (!Is(t, "TINYBLOB")) return false;
  Trace("ParseTinyblobType", t);
  // A TINYBLOB holds at most 255 bytes, so a variable binary type of that size takes every value.
  if (IsTarget(SQL_SQLSERVER)) Rename(t, "VARBINARY(255)");
  else if (IsTarget(SQL_ORACLE)) Rename(t, "RAW(255)");
  return true;
}

bool SqlParser::ParseTinyintType(Token* t, TypeContext context) {
  if (!IsPlainOrBracketed(t, "TINYINT")) return false;
  Trace("ParseTinyintType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (!IsTarget(SQL_MYSQL)) args.Remove();
  if (IsTarget(SQL_POSTGRESQL, SQL_DIALECT_14)) {
    // No one-byte integer there; SQL Server's TINYINT runs to 255.
    Rename(t, "SMALLINT");
  } else if (IsTarget(SQL_SQLSERVER)) {
    // MySQL's TINYINT is signed and reaches down to -128, while SQL Server's runs from 0 to 255,
    // so the next larger type is needed for negative values.
    if (IsSource(SQL_MYSQL)) Rename(t, "SMALLINT");
  } else if (IsTarget(SQL_ORACLE)) {
    RenameNumber(*this, t, context, "3");
  } else {
    Strip(t);
    // UNSIGNED keeps SQL Server's range of 0 to 255. It must follow the display width where one is
    // kept, as in TINYINT(3) UNSIGNED. Other MySQL-type targets have had the width removed above,
    // so there it goes right after the name.
    if (IsMySqlTarget() && IsSource(SQL_SQLSERVER))
      Add(*this, IsTarget(SQL_MYSQL) && args.Has() ? args.Last() : t, " UNSIGNED", t);
  }
  return true;
}

bool SqlParser::ParseTinytextType(Token* t, TypeContext) {
  if (!Is(t, "TINYTEXT")) return false;
  Trace("ParseTinytextType", t);
  if (IsTarget(SQL_SQLSERVER)) Rename(t, "VARCHAR(255)");
  else if (IsTarget(SQL_ORACLE)) Rename(t, "VARCHAR2(255)");
  return true;
}

bool SqlParser::ParseUnicodeType(Token* t, TypeContext context) {
  if (!Is(t, "UNICODE")) return false;
  Trace("ParseUnicodeType", t);
  Token* word = GetNextToken();
  // As with NATIONAL, a non-null varying implies that word is CHAR or CHARACTER, so the Oracle
  // branch can drop UNICODE and word together.
  Token* varying = IsCharOrCharacter(word) ? GetNextWordToken("VARYING") : nullptr;
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (varying != nullptr) {
    if (IsTarget(SQL_ORACLE)) {
      DropLeading(t, word);
      Rename(varying, "NVARCHAR2");
      if (!args.Has()) Add(*this, varying, "(1)");
    } else if (IsTarget(SQL_SQLSERVER)) {
      // Changing the first word is enough: UNICODE CHAR VARYING(20) becomes NATIONAL CHAR
      // VARYING(20), which SQL Server accepts.
      Rename(t, "NATIONAL");
    } else if (IsTarget(SQL_POSTGRESQL)) {
      DropLeading(t, t);
      if (!args.Has()) Add(*this, varying, DefaultLength(*this, context));
    }
  } else if (IsSqlServerOrOracleTarget()) {
    Rename(t, "NATIONAL");
  } else if (IsTarget(SQL_POSTGRESQL)) {
    DropLeading(t, t);
    // SQL Server takes 30 characters for a cast without a length. PostgreSQL would take one, so
    // the 30 is made explicit.
    if (IsCharOrCharacter(word) && !args.Has() && context == TYPE_CAST && IsSqlServerSource()) Add(*this, word, "(30)");
  }
  return true;
}

bool SqlParser::ParseUnicharType(Token* t, TypeContext) {
  if (!Is(t, "UNICHAR")) return false;
  Trace("ParseUnicharType", t);
  return ConvertGraphic(*this, t);
}

bool SqlParser::ParseUniqueidentifierType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "UNIQUEIDENTIFIER")) return false;
  Trace("ParseUniqueidentifierType", t);
  // Kept as text: values keep their written form, braces and letter case included.
  if (IsTarget(SQL_POSTGRESQL, SQL_ORACLE, SQL_MYSQL)) Rename(t, "CHAR(36)");
  else if (!IsTarget(SQL_SQLSERVER)) Strip(t);
  return true;
}

bool SqlParser::ParseUniqueidentifierstrType(Token* t, TypeContext) {
  if (!Is(t, "UNIQUEIDENTIFIERSTR")) return false;
  Trace("ParseUniqueidentifierstrType", t);
  if (IsTarget(SQL_POSTGRESQL)) Rename(t, "UUID");
  else if (IsSqlServerOrOracleTarget()) Rename(t, "CHAR(36)");
  return true;
}

bool SqlParser::ParseUnitextType(Token* t, TypeContext) {
  if (!Is(t, "UNITEXT")) return false;
  Trace("ParseUnitextType", t);
  RenameIf(t, IsTarget(SQL_POSTGRESQL), "TEXT") || RenameMaxForSqlServer(*this, t, "NVARCHAR") ||
      RenameIf(t, IsTarget(SQL_ORACLE), "NCLOB");
  return true;
}

bool SqlParser::ParseUnivarcharType(Token* t, TypeContext context) {
  if (!Is(t, "UNIVARCHAR")) return false;
  Trace("ParseUnivarcharType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (IsTarget(SQL_POSTGRESQL)) {
    Rename(t, "VARCHAR");
    // Without a written length PostgreSQL would accept text of any size, so the default for this
    // context is added.
    if (!args.Has()) Add(*this, t, DefaultLength(*this, context));
  } else if (IsTarget(SQL_SQLSERVER)) {
    Rename(t, "NVARCHAR");
  } else if (IsTarget(SQL_ORACLE)) {
    Rename(t, "NVARCHAR2");
    if (!args.Has()) Add(*this, t, "(1)");
  }
  return true;
}

// Handles UNSIGNED written before an integer type. The word after it selects a decimal type wide
// enough for the unsigned range, and the target then decides which spelling is used.
bool SqlParser::ParseUnsignedType(Token* t, TypeContext) {
  if (!Is(t, "UNSIGNED")) return false;
  Trace("ParseUnsignedType", t);
  Token* word = GetNextToken();
  const char* oracle = nullptr;
  const char* numeric = nullptr;
  if (Is(word, "BIGINT")) {
    // The precisions are the digit counts of the unsigned maxima: 20 for 18446744073709551615, 10
    // for 4294967295, 5 for 65535 and 3 for 255.
    oracle = "NUMBER(20)";
    numeric = "NUMERIC(20)";
  } else if (Is(word, "INT") || Is(word, "INTEGER")) {
    oracle = "NUMBER(10)";
    numeric = "NUMERIC(10)";
  } else if (Is(word, "SMALLINT")) {
    oracle = "NUMBER(5)";
    numeric = "NUMERIC(5)";
  } else if (Is(word, "TINYINT")) {
    oracle = "NUMBER(3)";
    numeric = "NUMERIC(3)";
  } else {
    // After any other word there is no type to choose, so both tokens stay in the output as they
    // were written.
    return true;
  }
  if (IsTarget(SQL_ORACLE)) {
    DropLeading(t, t);
    Rename(word, oracle);
  } else if (IsTarget(SQL_SQLSERVER, SQL_POSTGRESQL)) {
    // These targets have no UNSIGNED modifier, so the word goes in every case, even where the type
    // name after it is kept.
    DropLeading(t, t);
    // An unsigned one-byte integer is SQL Server's own TINYINT.
    if (!(IsTarget(SQL_SQLSERVER) && Is(word, "TINYINT"))) Rename(word, numeric);
  }
  return true;
}

bool SqlParser::ParseUrowidType(Token* t, TypeContext) {
  if (!Is(t, "UROWID")) return false;
  Trace("ParseUrowidType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (IsTarget(SQL_ORACLE)) return true;
  Rename(t, "VARCHAR");
  // Oracle's UROWID defaults to 4000 bytes, so that size is written when the source gives none;
  // UROWID(100) becomes VARCHAR(100).
  if (!args.Has()) Add(*this, t, "(4000)");
  return true;
}

bool SqlParser::ParseUuidType(Token* t, TypeContext) {
  if (!Is(t, "UUID")) return false;
  Trace("ParseUuidType", t);
  if (IsTarget(SQL_ORACLE)) Rename(t, "CHAR(36)");
  return true;
}

bool SqlParser::ParseVarbinaryType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "VARBINARY")) return false;
  Trace("ParseVarbinaryType", t);
  Args args = ReadArgs(*this, ARGS_ANY);
  bool max = IsMax(args.first);
  if (IsTarget(SQL_POSTGRESQL)) {
    Rename(t, "BYTEA");
    args.Remove();
  } else if (IsTarget(SQL_SQLSERVER)) {
    // kept
  } else if (IsTarget(SQL_ORACLE)) {
    if (!max) {
      Rename(t, "RAW");
      // RAW requires a size in Oracle, and a VARBINARY declared without one means a single byte in
      // SQL Server.
      if (!args.Has()) Add(*this, t, "(1)");
    }
  } else if (IsMySqlTarget()) {
    if (max) {
      // LONGBLOB takes no length, so MAX and its parentheses are removed along with the old name.
      Rename(t, "LONGBLOB");
      args.Remove();
    } else {
      if (!args.Has()) Add(*this, t, "(1)");
      Strip(t);
    }
  } else if (!max) {
    Strip(t);
  }
  return true;
}

bool SqlParser::ParseVarbitType(Token* t, TypeContext) {
  if (!Is(t, "VARBIT")) return false;
  Trace("ParseVarbitType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  // Targets without a bit-string length count bytes.
  int n = args.First();
  // Rounds the bit count up to whole bytes: 8 gives 15 / 8 = 1, 9 gives 16 / 8 = 2 and 12 gives 19
  // / 8 = 2. The test for a positive n also skips types written without a length.
  if (n > 0 && !IsTarget(SQL_POSTGRESQL, SQL_DIALECT_9)) Token::ChangeToInt(args.first, (n + 7) / 8);
  if (IsTarget(SQL_SQLSERVER)) {
    Rename(t, "BINARY");
    if (!args.Has() && IsSource(SQL_DIALECT_9)) Add(*this, t, "(1)");
  } else if (IsTarget(SQL_ORACLE)) {
    Rename(t, "RAW");
    // A PostgreSQL VARBIT without a length is unlimited, so it gets 2000 bytes, the largest RAW in
    // Oracle at standard string size.
    if (!args.Has() && IsSource(SQL_POSTGRESQL)) Add(*this, t, "(2000)");
    else if (!args.Has() && IsSource(SQL_DIALECT_9)) Add(*this, t, "(1)");
  }
  return true;
}

// Reads the length, its unit and FOR BIT DATA first, then chooses by MAX, by binary content and
// finally by target. Earlier branches win, so a binary VARCHAR does not reach the character
// renames.
bool SqlParser::ParseVarcharType(Token* t, TypeContext context) {
  if (!IsPlainOrBracketed(t, "VARCHAR")) return false;
  Trace("ParseVarcharType", t);
  bool parameter = IsParameterContext(context);
  Token* semantics = nullptr;
  Args args = ReadCharArgs(*this, true, &semantics);
  if (args.Has()) {
    // Oracle spells the length unit CHAR, so VARCHAR(20 CHARACTER) ends as VARCHAR2(20 CHAR).
    if (IsTarget(SQL_ORACLE) && Is(semantics, "CHARACTER")) Rename(semantics, "CHAR");
    else if (IsTarget(SQL_POSTGRESQL)) Drop(semantics);  // no length semantics there
  } else if (context == TYPE_CAST && IsTarget(SQL_POSTGRESQL_SIBLING)) {
    Add(*this, t, "(30)");
  }
  bool binary = ReadForBitData(*this, false);
  // Oracle does not allow a length on a parameter's type. The check on parameter further down
  // keeps a default from being added in its place.
  if (IsTarget(SQL_ORACLE) && parameter) args.Remove();

  if (IsMax(args.first)) {
    if (IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_POSTGRESQL, SQL_DIALECT_14)) {
      Rename(t, IsMySqlTarget() ? "LONGTEXT" : "TEXT");
      args.Remove();
    }
  } else if (binary) {
    // FOR BIT DATA marks the column as bytes rather than text: VARCHAR(16) FOR BIT DATA becomes
    // RAW(16), VARBINARY(16) or, with no length, BYTEA.
    if (IsTarget(SQL_ORACLE)) {
      Rename(t, "RAW");
    } else if (IsTarget(SQL_SQLSERVER)) {
      Rename(t, "VARBINARY");
    } else if (IsPostgreSqlOrGreenplumTarget()) {
      Rename(t, "BYTEA");
      args.Remove();
    }
  } else if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) {
    Rename(t, "VARCHAR2");
    // A PostgreSQL VARCHAR without a length is unlimited, so it gets 4000, the largest VARCHAR2
    // column at standard string size. Elsewhere a missing length means one character.
    if (!args.Has() && !parameter) Add(*this, t, IsSource(SQL_POSTGRESQL) ? "(4000)" : "(1)");
  } else if (IsTarget(SQL_POSTGRESQL) && !IsSource(SQL_POSTGRESQL) && !args.Has()) {
    // With PostgreSQL on both sides this branch is skipped, so an unlimited VARCHAR stays
    // unlimited.
    Strip(t);
    Add(*this, t, DefaultLength(*this, context));
  } else if (IsMySqlTarget() && !args.Has()) {
    Strip(t);
    // An Oracle parameter has no length to carry over, yet MySQL demands one. A default of one
    // character would cut the argument, so a wide length is used.
    if (IsSource(SQL_ORACLE) && parameter) AddRaw(*this, t, "(4000)");
    else Add(*this, t, "(1)");
  } else if (IsTarget(SQL_DIALECT_13) && !IsSource(SQL_DIALECT_13)) {
    Rename(t, "STRING");
    args.Remove();
  } else if (!IsTarget(SQL_SQLSERVER)) {
    Strip(t);
  }
  t->data_class = DATA_STRING;
  return true;
}

bool SqlParser::ParseVarchar2Type(Token* t, TypeContext context) {
  if (!Is(t, "VARCHAR2")) return false;
  Trace("ParseVarchar2Type", t);
  // The parts are read one by one so that the length and its unit can be changed separately; what
  // is not changed stays in the output as written.
  Token* open = GetNextCharToken('(');
  Token* length = GetNextNumberTokenIf(open);
  Token* semantics = length != nullptr ? GetNextWordToken("BYTE") : nullptr;
  if (semantics == nullptr) semantics = GetNextWordToken("CHAR");
  GetNextCharTokenIf(open, ')');
  bool parameter = IsParameterContext(context);
  if (_language == LANGUAGE_JAVA && (parameter || context == TYPE_SECTION_VARIABLE || context == TYPE_COLLECTION_ELEMENT)) {
    Token::ChangeRaw(t, "String");
  } else if (!IsTarget(SQL_ORACLE)) {
    Rename(t, "VARCHAR");
    // BYTE and CHAR after the length are Oracle syntax, so VARCHAR2(20 BYTE) becomes VARCHAR(20).
    Drop(semantics);
    if (parameter) {
      // A length written in the source is kept; it is never written twice.
      if (open == nullptr) {
        if (IsTarget(SQL_POSTGRESQL_SIBLING)) Add(*this, t, "(ANY)");
        else AddRaw(*this, t, "(4000)");
      }
    } else if (context == TYPE_CAST) {
      if (IsTarget(SQL_POSTGRESQL_SIBLING) && open == nullptr) Add(*this, t, "(30)");
    } else if (Token::GetInt(length) > 8000 && IsTarget(SQL_SQLSERVER)) {
      Token::Change(length, "MAX", t);
    }
  }
  t->data_class = DATA_STRING;
  return true;
}

bool SqlParser::ParseVargraphicType(Token* t, TypeContext) {
  if (!Is(t, "VARGRAPHIC")) return false;
  Trace("ParseVargraphicType", t);
  // The length is read to move past it and stays in the output, so VARGRAPHIC(40) becomes
  // VARCHAR(40), NVARCHAR(40) or NVARCHAR2(40).
  GetNextCharToken('(');
  GetNextNumberToken();
  GetNextCharToken(')');
  if (IsTarget(SQL_POSTGRESQL)) Rename(t, "VARCHAR");
  else if (IsTarget(SQL_SQLSERVER)) Rename(t, "NVARCHAR");
  else if (IsTarget(SQL_ORACLE)) Rename(t, "NVARCHAR2");
  return true;
}

bool SqlParser::ParseXmlType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "XML")) return false;
  Trace("ParseXmlType", t);
  // T-SQL's typed xml, XML([CONTENT | DOCUMENT] schema.collection): PostgreSQL
  // has no schema collections, so the value is plain xml, not validated.
  if (IsSqlServerSource() && !IsTarget(SQL_SQLSERVER)) {
    if (Token* open = GetNextCharToken('(')) {
      // Only a name, after CONTENT or DOCUMENT perhaps: a "(" after XML may
      // open the next statement's query instead.
      Token* close = nullptr;
      Token* name = GetNextToken();
      // CONTENT or DOCUMENT may precede the collection, so the name is then the next token. A
      // closing parenthesis must follow it directly, or the parentheses do not count as a type
      // argument.
      if (Is(name, "CONTENT") || Is(name, "DOCUMENT")) name = GetNextToken();
      if (name != nullptr && (name->type == TOKEN_WORD || name->type == TOKEN_IDENT) && name->source_len > 0 &&
          !(name->source[0] >= '0' && name->source[0] <= '9') &&
          !Is(name, "SELECT") && !Is(name, "WITH") && !Is(name, "VALUES"))
        close = GetNextCharToken(')');
      if (close == nullptr) {
        // These parentheses do not belong to the type, so reading resumes at the opening one and
        // the following code sees them untouched.
        PushBack(open);
      } else {
        // The warning quotes the type and its argument, so it has to be built before those tokens
        // are marked as removed.
        if (IsTarget(SQL_POSTGRESQL))
          WarnEntry(t, sqltext::SourceText(t) + sqltext::OutputRange(open, close) +
                           " written as plain xml: PostgreSQL has no XML schema collections, so the value is not validated");
        // Blanks between XML and the parenthesis are removed as well; otherwise a space would be
        // left after the type name.
        for (Token* b = t->next; b != nullptr && b != open && Token::IsBlank(b); b = b->next) b->flags |= TOKEN_REMOVED;
        Token::RemoveRange(open, close);
      }
    }
  }
  if (IsTarget(SQL_ORACLE)) Rename(t, "XMLTYPE");
  else if (IsMySqlTarget()) Rename(t, "LONGTEXT");
  else if (!IsTarget(SQL_SQLSERVER)) Strip(t);
  return true;
}

bool SqlParser::ParseXmltypeType(Token* t, TypeContext) {
  if (!Is(t, "XMLTYPE")) return false;
  Trace("ParseXmltypeType", t);
  // These targets call the type XML, the reverse of the rename to XMLTYPE that an XML column gets
  // for Oracle.
  if (IsTarget(SQL_POSTGRESQL, SQL_SQLSERVER, SQL_DB2, SQL_DIALECT_9)) Rename(t, "XML");
  else if (IsMySqlTarget()) Rename(t, "LONGTEXT");
  return true;
}

bool SqlParser::ParseYearType(Token* t, TypeContext) {
  if (!Is(t, "YEAR")) return false;
  Trace("ParseYearType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  // MySQL's YEAR(4) has a display width that the other targets do not know. The NUMERIC(4) and
  // NUMBER(4) written below bring their own precision, enough for a four-digit year.
  if (!IsTarget(SQL_MYSQL)) args.Remove();
  if (IsTarget(SQL_SQLSERVER)) Rename(t, "NUMERIC(4)");
  else if (IsTarget(SQL_ORACLE)) Rename(t, "NUMBER(4)");
  return true;
}
