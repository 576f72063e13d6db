// Type converters NATIONAL to SMALLSERIAL: national character types, NUMBER
// and NUMERIC, binary and row-identity types, serial and SMALL... types.
#include "sqlparser/datatypes/type_support.h"

using namespace sqltypes;

namespace {

bool IsCharWord(const Token* t) { return Is(t, "CHAR") || Is(t, "CHARACTER"); }

// SERIAL2, SERIAL4 and SMALLSERIAL change only for Oracle.
bool ConvertForOracle(SqlParser& p, Token* t, const char* oracle) {
  if (p.IsTarget(SQL_ORACLE)) Rename(t, oracle);
  // True tells the caller that the type word was recognised, not that it was changed, so the
  // result is the same for targets that keep SERIAL2, SERIAL4 or SMALLSERIAL as written.
  return true;
}

}  // namespace

// Reads NATIONAL, the word after it, an optional VARYING and the arguments before choosing a
// branch. The new name goes on whichever token survives: word in most cases, varying for Oracle,
// while NATIONAL itself is dropped.
bool SqlParser::ParseNationalType(Token* t, TypeContext context) {
  if (!Is(t, "NATIONAL")) return false;
  Trace("ParseNationalType", t);
  Token* word = GetNextToken();
  // VARYING is looked for only after CHAR or CHARACTER, so a non-null varying also guarantees that
  // word is one of those two. The branches below rely on that.
  Token* varying = IsCharWord(word) ? GetNextWordToken("VARYING") : nullptr;
  Args args = ReadArgs(*this, ARGS_ANY);
  if (Is(word, "TEXT")) {
    if (IsTarget(SQL_POSTGRESQL)) {
      DropLeading(t, t);
      Rename(word, "TEXT");
    } else if (IsTarget(SQL_SQLSERVER)) {
      DropLeading(t, t);
      Rename(word, "NVARCHAR");
      AddRaw(*this, word, "(max)");
    } else if (IsMySqlTarget()) {
      DropLeading(t, t);
      Rename(word, "LONGTEXT");
    }
  } else if (Is(word, "VARCHAR")) {
    if (IsSqlServerOrOracleTarget()) {
      DropLeading(t, t);
      Rename(word, IsTarget(SQL_ORACLE) ? "NVARCHAR2" : "NVARCHAR");
    }
  } else if (varying != nullptr && IsMax(args.first)) {
    // MAX has to be caught before the general VARYING branch, which would take it for an ordinary
    // length and pass it on to targets that have no such length.
    RenameTextForMax(*this, t, word, varying, args);
  } else if (varying != nullptr) {
    if (IsTarget(SQL_POSTGRESQL)) {
      // Dropping NATIONAL alone is enough here, because CHAR VARYING and CHARACTER VARYING are
      // both valid PostgreSQL names.
      DropLeading(t, t);
      if (!args.Has()) Add(*this, varying, DefaultLength(*this, context));
    } else if (IsMySqlTarget()) {
      // MySQL does not accept a variable-length character type without a length, so the standard's
      // default of one character is written out.
      if (!args.Has()) Add(*this, varying, "(1)");
    } else if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) {
      // Both NATIONAL and CHAR go, and VARYING takes the new name: NATIONAL CHAR VARYING(20)
      // becomes NVARCHAR2(20).
      DropLeading(t, word);
      Rename(varying, "NVARCHAR2");
      if (!args.Has() && IsSource(SQL_SQLSERVER, SQL_SQLSERVER_SIBLING, SQL_INFORMIX, SQL_DIALECT_9)) Add(*this, varying, "(1)");
    }
  } else if (IsTarget(SQL_POSTGRESQL)) {
    DropLeading(t, t);
    // The length must be explicit because a bare CHAR means CHAR(1) in PostgreSQL, which would cut
    // the result of the cast to one character.
    if (IsCharWord(word) && !args.Has() && context == TYPE_CAST && IsSqlServerSource()) Add(*this, word, "(30)");
  } else if (IsMySqlTarget() && args.First() > 255) {
    // A MySQL CHAR holds at most 255 characters. NATIONAL CHAR(255) therefore stays as it is,
    // while NATIONAL CHAR(300) becomes NVARCHAR(300).
    Rename(word, "NVARCHAR");
    DropLeading(t, t);
  }
  // The class is set on t, the token the caller passed in, even where NATIONAL has been dropped
  // and another token carries the name. NATIONAL TEXT is left without a class here.
  if (IsCharWord(word) || Is(word, "VARCHAR")) t->data_class = DATA_STRING;
  return true;
}

// Handles NCHAR and NCHAR VARYING. The MAX case comes first, then VARYING with the name moved to
// that token, and last the fixed-length type, whose name stays on t.
bool SqlParser::ParseNcharType(Token* t, TypeContext context) {
  if (!IsPlainOrBracketed(t, "NCHAR")) return false;
  Trace("ParseNcharType", t);
  Token* varying = GetNextWordToken("VARYING");
  Args args = ReadArgs(*this, ARGS_ANY);
  if (IsMax(args.first)) {
    RenameTextForMax(*this, t, t, varying, args);
  } else if (varying != nullptr) {
    if (IsTarget(SQL_POSTGRESQL)) {
      DropLeading(t, t);
      // VARYING cannot stand alone as a type name once NCHAR is dropped, so it is renamed: NCHAR
      // VARYING(40) becomes VARCHAR(40).
      Rename(varying, "VARCHAR");
      if (!args.Has()) Add(*this, varying, DefaultLength(*this, context));
    } else if (IsMySqlTarget()) {
      if (!args.Has()) Add(*this, varying, "(1)");
    } else if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) {
      DropLeading(t, t);
      Rename(varying, "NVARCHAR2");
      if (!args.Has() && IsSource(SQL_SQLSERVER, SQL_SQLSERVER_SIBLING, SQL_INFORMIX, SQL_DIALECT_9)) Add(*this, varying, "(1)");
    }
  } else if (!IsTarget(SQL_SQLSERVER)) {
    Strip(t);
    if (IsTarget(SQL_POSTGRESQL)) {
      Rename(t, "CHAR");
      // CAST(x AS NCHAR) keeps 30 characters in SQL Server, one in PostgreSQL.
      if (!args.Has() && context == TYPE_CAST && IsSqlServerSource()) Add(*this, t, "(30)");
    } else if (IsAnyMySqlTarget() && args.First() >= 256) {
      Rename(t, "NVARCHAR");
    }
  }
  t->data_class = DATA_STRING;
  return true;
}

bool SqlParser::ParseNclobType(Token* t, TypeContext) {
  if (!Is(t, "NCLOB")) return false;
  Trace("ParseNclobType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER | ARGS_UNIT);
  // The length may carry a unit, as in NCLOB(1M). The types written for PostgreSQL, SQL Server and
  // MySQL below take no such argument, so it is removed before the rename.
  if (!IsTarget(SQL_DB2)) args.Remove();
  // The chain stops at the first link that reports a rename, so at most one name is written. Its
  // final value is not needed, since the type was recognised either way.
  RenameIf(t, IsTarget(SQL_POSTGRESQL), "TEXT") || RenameMaxForSqlServer(*this, t, "NVARCHAR") ||
      RenameIf(t, IsMySqlTarget(), "LONGTEXT");
  return true;
}

bool SqlParser::ParseNmemoType(Token* t, TypeContext) {
  // The source dialect is part of the match: in other sources NMEMO is refused here and can still
  // be an ordinary name.
  if (!IsSource(SQL_DIALECT_16) || !Is(t, "NMEMO")) return false;
  Trace("ParseNmemoType", t);
  RenameIf(t, IsTarget(SQL_POSTGRESQL), "TEXT") || RenameMaxForSqlServer(*this, t, "NVARCHAR") ||
      RenameIf(t, IsMySqlTarget(), "LONGTEXT");
  return true;
}

bool SqlParser::ParseNtextType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "NTEXT")) return false;
  Trace("ParseNtextType", t);
  // Strip is the fallback for when no link in the chain reports a rename. It must not run after
  // one, as the new name is already in its final form.
  if (!(RenameIf(t, IsTarget(SQL_POSTGRESQL), "TEXT") || RenameMaxForSqlServer(*this, t, "NVARCHAR") ||
        RenameIf(t, IsTarget(SQL_ORACLE), "NCLOB") || RenameIf(t, IsMySqlTarget(), "LONGTEXT")))
    Strip(t);
  return true;
}

// Splits on whether a usable size was written. Sized numbers become the smallest suitable integer
// type or DECIMAL; unsized ones become a floating type in columns, while parameters and section
// variables follow their own list of rules.
bool SqlParser::ParseNumberType(Token* t, TypeContext context) {
  if (!Is(t, "NUMBER")) return false;
  Trace("ParseNumberType", t);
  Args args = ReadArgs(*this, ARGS_ANY | ARGS_SCALE);
  bool star = Token::IsChar(args.first, '*');
  // NUMBER(*) alone says no more than NUMBER.
  bool sized = args.Has() && !(star && args.comma == nullptr);
  // A star counts as the full 38 digits. NUMBER(*,2) has a comma, so it is sized, gets precision
  // 38 and scale 2, and ends as DECIMAL(38,2).
  int precision = star ? 38 : Token::GetInt(args.first);
  int scale = args.second != nullptr ? Token::GetInt(args.second) : 0;
  bool declaration = IsParameterContext(context) || context == TYPE_SECTION_VARIABLE;
  if (sized) {
    if (_language == LANGUAGE_JAVA) {
      Token::ChangeRaw(t, "Integer");
    } else if (IsTarget(SQL_ORACLE)) {
      // kept
    } else if (precision != -1 && scale == 0 && precision <= 18) {
      // From nine digits on, this target keeps an exact decimal with its arguments: NUMBER(12)
      // becomes NUMERIC(12) here but BIGINT for the other converted targets.
      if (precision >= 9 && IsTarget(SQL_POSTGRESQL_SIBLING)) {
        Rename(t, "NUMERIC");
      } else {
        // Each limit is a digit count that fits the type: 99 in TINYINT, 9999 in SMALLINT, eight
        // nines in INT, eighteen nines in BIGINT. NUMBER(5) needs INT because 99999 exceeds 32767.
        // PostgreSQL has no TINYINT, and SQL Server's is unsigned and could not hold -99.
        Rename(t, precision <= 2 ? (IsTarget(SQL_SQLSERVER, SQL_POSTGRESQL, SQL_GREENPLUM) ? "SMALLINT" : "TINYINT")
                  : precision <= 4 ? "SMALLINT" : precision <= 8 ? "INT" : "BIGINT");
        // Integer types take no precision, so the parentheses go with the old name. DECIMAL and
        // NUMERIC keep theirs.
        args.Remove();
      }
    } else {
      // Reached with a nonzero scale, more than 18 digits or a precision that could not be read.
      // NUMBER(10,2) becomes DECIMAL(10,2), and a star is replaced by 38 because DECIMAL does not
      // accept one.
      Rename(t, "DECIMAL");
      if (star) Token::ChangeRaw(args.first, "38");
    }
  } else if (!declaration) {
    // An Oracle NUMBER without a size stores values of any scale, so a floating type is used: an
    // integer or a bare DECIMAL would lose the fraction.
    if (IsTarget(SQL_SQLSERVER)) Rename(t, "FLOAT");
    else if (IsTarget(SQL_POSTGRESQL)) Rename(t, "DOUBLE PRECISION");
    else if (!IsTarget(SQL_ORACLE)) Rename(t, "DOUBLE");
    // The argument that can remain here is the lone star of NUMBER(*), which the new type names do
    // not accept.
    if (!IsTarget(SQL_ORACLE)) args.Remove();
  } else if (!_number_type.empty()) {
    // A configured type name takes precedence over the Java and target rules below it, but only
    // for unsized parameters and section variables; sized numbers and columns do not reach this
    // branch.
    Token::ChangeRaw(t, _number_type);
  } else if (_language == LANGUAGE_JAVA) {
    Token::ChangeRaw(t, "Double");
  } else if (IsTarget(SQL_SQLSERVER)) {
    Rename(t, "FLOAT");
  } else if (IsMySqlTarget()) {
    Rename(t, "DOUBLE");
  } else if (!IsTarget(SQL_ORACLE)) {
    Rename(t, "INT");
  }
  t->data_class = DATA_NUMBER;
  return true;
}

bool SqlParser::ParseNumericType(Token* t, TypeContext) {
  Form form = FormOf(t, "NUMERIC");
  bool num = form == FORM_NONE && Is(t, "NUM");
  // NUM is considered only if t is not NUMERIC in any form. A quoted NUMERIC is refused, because
  // quotes make it a user's own name.
  if (!num && form != FORM_PLAIN && form != FORM_BRACKETED) return false;
  Trace("ParseNumericType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER | ARGS_SCALE);
  AddDefaultPrecision(*this, t, args);
  if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) {
    Rename(t, "NUMBER");
  } else if (IsTarget(SQL_SQLSERVER)) {
    if (num) Rename(t, "NUMERIC");
  } else {
    Strip(t);
    // NUM is a Db2 synonym, so it stays for that target and is spelled out as NUMERIC for the
    // rest.
    if (num && !IsTarget(SQL_DB2)) Rename(t, "NUMERIC");
  }
  return true;
}

bool SqlParser::ParseNvarcharType(Token* t, TypeContext context) {
  if (!IsPlainOrBracketed(t, "NVARCHAR")) return false;
  Trace("ParseNvarcharType", t);
  Args args = ReadArgs(*this, ARGS_ANY | ARGS_SCALE);
  // Informix allows a second argument, the reserved space, as in NVARCHAR(100,10). Removing from
  // the comma up to that argument leaves NVARCHAR(100) for the other targets.
  if (args.comma != nullptr && !IsTarget(SQL_INFORMIX)) Token::RemoveRange(args.comma, args.second);
  if (IsMax(args.first)) {
    if (IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_POSTGRESQL)) {
      Rename(t, IsTarget(SQL_POSTGRESQL) ? "TEXT" : "LONGTEXT");
      args.Remove();
    }
  } else if (IsTarget(SQL_ORACLE)) {
    Rename(t, "NVARCHAR2");
    if (!args.Has() && IsSource(SQL_SQLSERVER, SQL_SQLSERVER_SIBLING, SQL_INFORMIX, SQL_DIALECT_9)) Add(*this, t, "(1)");
  } else if (IsTarget(SQL_POSTGRESQL)) {
    Rename(t, "VARCHAR");
    // PostgreSQL's VARCHAR without a length is unlimited, so the length that the source implies in
    // this context is written out to keep the same limit.
    if (!args.Has()) Add(*this, t, DefaultLength(*this, context));
  } else if (IsMySqlTarget() && !args.Has()) {
    Strip(t);
    Add(*this, t, "(1)");
  } else if (!IsTarget(SQL_SQLSERVER)) {
    Strip(t);
  }
  t->data_class = DATA_STRING;
  return true;
}

bool SqlParser::ParseNvarchar2Type(Token* t, TypeContext context) {
  if (!Is(t, "NVARCHAR2")) return false;
  Trace("ParseNvarchar2Type", t);
  // The parentheses and the length are read to move past them and stay in the output, so
  // NVARCHAR2(50) becomes VARCHAR(50) or NVARCHAR(50).
  Token* open = GetNextCharToken('(');
  Token* length = GetNextNumberToken();
  GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) return true;
  Rename(t, IsTarget(SQL_POSTGRESQL) ? "VARCHAR" : "NVARCHAR");
  // A parameter without a length gets room for one; one with a length keeps it.
  if ((IsParameterContext(context)) && open == nullptr && length == nullptr) AddRaw(*this, t, "(2000)");
  return true;
}

bool SqlParser::ParseRawType(Token* t, TypeContext) {
  if (!Is(t, "RAW")) return false;
  Trace("ParseRawType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (IsPostgreSqlOrGreenplumTarget()) {
    Rename(t, "BYTEA");
    // BYTEA has no length, so RAW(16) becomes plain BYTEA, whereas VARBINARY below keeps the 16.
    args.Remove();
  } else if (IsSqlServerOrMySqlTarget()) {
    Rename(t, "VARBINARY");
  }
  return true;
}

bool SqlParser::ParseRealType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "REAL")) return false;
  Trace("ParseRealType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER | ARGS_SCALE);
  // MySQL accepts REAL with a display size and scale; the other targets take no arguments after
  // it.
  if (!IsTarget(SQL_MYSQL)) args.Remove();
  if (IsTarget(SQL_POSTGRESQL)) {
    // Oracle's REAL keeps about 18 decimal digits, while PostgreSQL's keeps about six, so the
    // eight-byte type is the closer match.
    if (IsSource(SQL_ORACLE)) Rename(t, "DOUBLE PRECISION");
    else Strip(t);
  } else if (IsTarget(SQL_SQLSERVER)) {
    if (IsSource(SQL_ORACLE)) Rename(t, "FLOAT");
    else if (IsSource(SQL_MYSQL)) Rename(t, "DOUBLE PRECISION");
  } else if (IsTarget(SQL_ORACLE)) {
    if (IsSource(SQL_ORACLE)) Strip(t);
    else Rename(t, IsSource(SQL_MYSQL) ? "BINARY_DOUBLE" : "BINARY_FLOAT");
  } else if (IsSource(SQL_ORACLE)) {
    Rename(t, "FLOAT");
  } else {
    Strip(t);
  }
  return true;
}

bool SqlParser::ParseRefcursorType(Token* t, TypeContext) {
  bool sys = Is(t, "SYS_REFCURSOR");
  if (!sys && !Is(t, "REFCURSOR")) return false;
  Trace("ParseRefcursorType", t);
  // A plain REFCURSOR is already right for PostgreSQL and falls through unchanged. The other
  // target handled here gets RECORD for both spellings.
  if (IsTarget(SQL_POSTGRESQL) && sys) Rename(t, "REFCURSOR");
  else if (IsTarget(SQL_POSTGRESQL_SIBLING)) Rename(t, "RECORD");
  return true;
}

bool SqlParser::ParseRowidType(Token* t, TypeContext) {
  if (!Is(t, "ROWID")) return false;
  Trace("ParseRowidType", t);
  if (!IsTarget(SQL_ORACLE)) Rename(t, "CHAR(10)");
  return true;
}

bool SqlParser::ParseRowversionType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "ROWVERSION")) return false;
  Trace("ParseRowversionType", t);
  if (IsTarget(SQL_POSTGRESQL)) Rename(t, "BYTEA");
  else if (IsMySqlTarget()) Rename(t, "BINARY(8)");
  else if (!IsTarget(SQL_SQLSERVER)) Strip(t);
  return true;
}

bool SqlParser::ParseSerialType(Token* t, TypeContext) {
  if (!Is(t, "SERIAL")) return false;
  Trace("ParseSerialType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  // In Informix the argument is the starting value of the sequence, not a size, so it has no place
  // after the types of other targets.
  if (!IsTarget(SQL_INFORMIX)) args.Remove();
  // MySQL's SERIAL is an unsigned BIGINT whose largest value, 18446744073709551615, has 20 digits;
  // other sources mean a four-byte integer.
  if (IsTarget(SQL_SQLSERVER)) Rename(t, IsSource(SQL_MYSQL) ? "NUMERIC(20)" : "INT");
  else if (IsTarget(SQL_ORACLE)) Rename(t, IsSource(SQL_MYSQL) ? "NUMBER(19)" : "NUMBER(10)");
  return true;
}

bool SqlParser::ParseSerial2Type(Token* t, TypeContext) {
  if (!Is(t, "SERIAL2")) return false;
  Trace("ParseSerial2Type", t);
  return ConvertForOracle(*this, t, "NUMBER(5)");
}

bool SqlParser::ParseSerial4Type(Token* t, TypeContext) {
  if (!Is(t, "SERIAL4")) return false;
  Trace("ParseSerial4Type", t);
  // Ten digits cover the four-byte maximum, 2147483647, just as the five used for the two-byte
  // types cover 32767.
  return ConvertForOracle(*this, t, "NUMBER(10)");
}

bool SqlParser::ParseSerial8Type(Token* t, TypeContext) {
  if (!Is(t, "SERIAL8")) return false;
  Trace("ParseSerial8Type", t);
  return ConvertSized(*this, t, ARGS_NUMBER, SQL_INFORMIX, "BIGINT", "NUMBER(19)");
}

bool SqlParser::ParseShortType(Token* t, TypeContext) {
  if (!IsSource(SQL_DIALECT_16) || !Is(t, "SHORT")) return false;
  Trace("ParseShortType", t);
  if (!IsTarget(SQL_DIALECT_16)) Rename(t, "SMALLINT");
  return true;
}

bool SqlParser::ParseSmalldatetimeType(Token* t, TypeContext) {
  Form form = FormOf(t, "SMALLDATETIME");
  if (form == FORM_NONE) return false;
  Trace("ParseSmalldatetimeType", t);
  if (IsOracleOrPostgreSqlTarget()) {
    Rename(t, "TIMESTAMP");
    // SMALLDATETIME has no fractional seconds, while a bare TIMESTAMP defaults to six digits, so
    // the zero precision has to be written.
    if (IsSqlServerSource()) Add(*this, t, "(0)");
  } else if (IsTarget(SQL_SQLSERVER)) {
    if (IsSource(SQL_DIALECT_9)) Rename(t, "DATETIME2(6)");
    else if (form == FORM_QUOTED) Strip(t);
  } else if (IsMySqlTarget()) {
    Rename(t, "DATETIME");
  } else if (form == FORM_BRACKETED || !IsTarget(SQL_DIALECT_9)) {
    Strip(t);
  }
  return true;
}

bool SqlParser::ParseSmallfloatType(Token* t, TypeContext) {
  if (!Is(t, "SMALLFLOAT")) return false;
  Trace("ParseSmallfloatType", t);
  if (IsTarget(SQL_ORACLE)) Rename(t, "BINARY_FLOAT");
  else if (!IsTarget(SQL_INFORMIX)) Rename(t, "REAL");
  return true;
}

bool SqlParser::ParseSmallintType(Token* t, TypeContext context) {
  if (!IsPlainOrBracketed(t, "SMALLINT")) return false;
  Trace("ParseSmallintType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  // The argument is MySQL's display width, as in SMALLINT(6), and does not limit the stored
  // values, so dropping it elsewhere loses no range.
  if (!IsTarget(SQL_MYSQL)) args.Remove();
  if (IsSource(SQL_ORACLE)) {
    // An Oracle SMALLINT is a NUMBER(38).
    if (IsTarget(SQL_ORACLE)) Strip(t);
    else Rename(t, "DECIMAL(38)");
  } else if (IsTarget(SQL_ORACLE)) {
    RenameNumber(*this, t, context, "5");
  } else if (!IsTarget(SQL_SQLSERVER)) {
    Strip(t);
  }
  return true;
}

bool SqlParser::ParseSmallmoneyType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "SMALLMONEY")) return false;
  Trace("ParseSmallmoneyType", t);
  // The largest SMALLMONEY, 214748.3647, has six digits before the point and four after it, which
  // gives precision 10 and scale 4.
  if (IsTarget(SQL_POSTGRESQL)) {
    // PostgreSQL's money keeps only the locale's fraction digits.
    Rename(t, "NUMERIC(10,4)");
  } else if (IsTarget(SQL_ORACLE)) {
    Rename(t, IsSource(SQL_DIALECT_9) ? "NUMBER(10,4)" : IsSource(SQL_SQLSERVER_SIBLING) ? "NUMBER(6,4)" : "NUMBER");
  } else if (IsMySqlTarget()) {
    Rename(t, IsSource(SQL_SQLSERVER) ? "DECIMAL(6,4)" : "DECIMAL");
  } else if (!IsTarget(SQL_SQLSERVER)) {
    Strip(t);
  }
  return true;
}

bool SqlParser::ParseSmallserialType(Token* t, TypeContext) {
  if (!Is(t, "SMALLSERIAL")) return false;
  Trace("ParseSmallserialType", t);
  return ConvertForOracle(*this, t, "NUMBER(5)");
}
