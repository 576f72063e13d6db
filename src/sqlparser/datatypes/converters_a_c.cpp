// Type converters AUTOINC to CURDOUBLE: integer and serial types, binary and
// large-object types, BOOLEAN, and the character types CHAR and CHARACTER.
#include "sqlparser/datatypes/type_support.h"

using namespace sqltypes;

bool SqlParser::ParseAutoincType(Token* t, TypeContext) {
  if (!Is(t, "AUTOINC")) return false;
  Trace("ParseAutoincType", t);
  if (IsTarget(SQL_SQLSERVER)) Rename(t, "INT IDENTITY");
  return true;
}

bool SqlParser::ParseBfileType(Token* t, TypeContext) {
  if (!Is(t, "BFILE")) return false;
  Trace("ParseBfileType", t);
  if (!IsTarget(SQL_ORACLE)) Rename(t, "VARCHAR(255)");
  return true;
}

bool SqlParser::ParseBigdatetimeType(Token* t, TypeContext) {
  if (!Is(t, "BIGDATETIME")) return false;
  Trace("ParseBigdatetimeType", t);
  if (IsOracleOrPostgreSqlTarget()) Rename(t, "TIMESTAMP");
  else if (IsTarget(SQL_SQLSERVER)) Rename(t, "DATETIME2(6)");
  return true;
}

// The length is read for every target but kept only for MySQL, where it is a display width. SQL
// Server returns before Strip, so a bracketed name keeps its brackets there. An Oracle parameter
// takes no precision, hence the bare NUMBER in that context.
bool SqlParser::ParseBigintType(Token* t, TypeContext context) {
  if (!IsPlainOrBracketed(t, "BIGINT")) return false;
  Trace("ParseBigintType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (!IsTarget(SQL_MYSQL)) args.Remove();
  if (IsTarget(SQL_SQLSERVER)) return true;
  if (IsTarget(SQL_ORACLE)) Rename(t, IsParameterContext(context) ? "NUMBER" : "NUMBER(19)");
  else Strip(t);
  return true;
}

bool SqlParser::ParseBigserialType(Token* t, TypeContext) {
  if (!Is(t, "BIGSERIAL")) return false;
  Trace("ParseBigserialType", t);
  return ConvertSized(*this, t, ARGS_NUMBER, SQL_INFORMIX, "BIGINT", "NUMBER(19)");
}

bool SqlParser::ParseBigtimeType(Token* t, TypeContext) {
  if (!Is(t, "BIGTIME")) return false;
  Trace("ParseBigtimeType", t);
  if (IsTarget(SQL_ORACLE)) {
    Rename(t, "TIMESTAMP");
  } else if (IsTarget(SQL_SQLSERVER)) {
    Rename(t, "TIME");
    Add(*this, t, "(6)");
  } else if (!IsTarget(SQL_SQLSERVER_SIBLING)) {
    Rename(t, "TIME");
  }
  return true;
}

// Handles three shapes in turn: BINARY VARYING(max), BINARY VARYING with or without a length, and
// plain BINARY. VARYING has to be read before the length because it stands between the name and
// the bracket.
bool SqlParser::ParseBinaryType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "BINARY")) return false;
  Trace("ParseBinaryType", t);
  Token* varying = GetNextWordToken("VARYING");
  Args args = ReadArgs(*this, ARGS_ANY);
  if (varying != nullptr && IsMax(args.first)) {
    const char* name = IsTarget(SQL_POSTGRESQL) ? "BYTEA" : IsMySqlTarget() ? "LONGBLOB" : nullptr;
    if (name != nullptr) {
      // The first word goes and VARYING carries the new name, so two words become one: BINARY
      // VARYING(max) turns into LONGBLOB or BYTEA, neither of which needs a length here.
      DropLeading(t, t);
      Rename(varying, name);
      args.Remove();
    }
    return true;
  }
  if (varying != nullptr) {
    if (IsTarget(SQL_POSTGRESQL)) {
      DropLeading(t, t);
      Rename(varying, "BYTEA");
      args.Remove();
    } else if (IsTarget(SQL_ORACLE, SQL_MYSQL, SQL_MYSQL_SIBLING)) {
      DropLeading(t, t);
      Rename(varying, IsTarget(SQL_ORACLE) ? "RAW" : "VARBINARY");
      // Oracle's RAW and MySQL's VARBINARY both demand a length, so a bare BINARY VARYING gets one
      // byte.
      if (!args.Has()) Add(*this, varying, "(1)");
    }
    return true;
  }
  if (IsTarget(SQL_POSTGRESQL)) {
    Rename(t, "BYTEA");
    args.Remove();
  } else if (IsTarget(SQL_SQLSERVER)) {
    // SQL Server accepts no zero length, so BINARY(0) becomes BINARY(1).
    if (args.First() == 0) Token::ChangeToInt(args.first, 1);
    if (IsSource(SQL_DIALECT_9)) Rename(t, "VARBINARY");
  } else if (IsTarget(SQL_ORACLE)) {
    Rename(t, "RAW");
    // RAW is not valid without a length. A written zero is raised to 1 in the next step, as Oracle
    // rejects RAW(0).
    if (!args.Has()) Add(*this, t, "(1)");
    if (args.First() == 0) Token::ChangeToInt(args.first, 1);
  } else {
    Strip(t);
  }
  return true;
}

bool SqlParser::ParseBinaryDoubleType(Token* t, TypeContext) {
  if (!Is(t, "BINARY_DOUBLE")) return false;
  Trace("ParseBinaryDoubleType", t);
  if (IsTarget(SQL_ORACLE)) return true;
  Rename(t, IsMySqlTarget() ? "DOUBLE" : "DOUBLE PRECISION");
  return true;
}

bool SqlParser::ParseBinaryFloatType(Token* t, TypeContext) {
  if (!Is(t, "BINARY_FLOAT")) return false;
  Trace("ParseBinaryFloatType", t);
  if (IsTarget(SQL_ORACLE)) return true;
  Rename(t, IsMySqlTarget() ? "FLOAT" : "REAL");
  return true;
}

// BIT is a bit string in some dialects and a single flag in others, so the plain form is decided
// by source and target together. The length is converted first, before a branch picks a name.
bool SqlParser::ParseBitType(Token* t, TypeContext) {
  if (!IsPlainOrBracketed(t, "BIT")) return false;
  Trace("ParseBitType", t);
  Token* varying = GetNextWordToken("VARYING");
  Args args = ReadArgs(*this, ARGS_NUMBER);
  // Targets without a bit-string length count bytes.
  int n = args.First();
  // Rounds up to whole bytes: 12 bits give (12 + 7) / 8 = 2, and 8 bits give 1. The listed targets
  // keep the bit count.
  if (n > 0 && !IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_POSTGRESQL, SQL_DIALECT_9)) Token::ChangeToInt(args.first, (n + 7) / 8);
  if (varying != nullptr) {
    if (IsTarget(SQL_SQLSERVER)) {
      DropLeading(t, t);
      Rename(varying, "BINARY");
      if (!args.Has() && IsSource(SQL_DIALECT_9)) Add(*this, varying, "(1)");
    } else if (IsTarget(SQL_ORACLE)) {
      DropLeading(t, t);
      Rename(varying, "RAW");
      // An unbounded PostgreSQL bit string gets RAW's standard maximum of 2000 bytes, while a
      // SQL_DIALECT_9 one gets a single byte.
      if (!args.Has() && IsSource(SQL_POSTGRESQL)) Add(*this, varying, "(2000)");
      else if (!args.Has() && IsSource(SQL_DIALECT_9)) Add(*this, varying, "(1)");
    }
    return true;
  }
  if (IsTarget(SQL_POSTGRESQL)) {
    if (IsSource(SQL_POSTGRESQL)) {
      Strip(t);
    } else {
      Rename(t, "BOOLEAN");
      args.Remove();  // BOOLEAN takes no length
      // Marks the token as a boolean for code that looks at the type later; a PostgreSQL source
      // keeps its bit string and skips this.
      t->subclass = SUBCLASS_BOOLEAN;
    }
  } else if (IsTarget(SQL_SQLSERVER)) {
    // A MySQL BIT(12) arrives here with its length already cut to 2 and becomes BINARY(2). BIT
    // from another source stays a BIT.
    if (IsSource(SQL_MYSQL)) Rename(t, "BINARY");
  } else if (IsTarget(SQL_ORACLE)) {
    if (IsSource(SQL_MYSQL, SQL_POSTGRESQL)) {
      Rename(t, "RAW");
      // RAW needs a length, and a BIT without one is a single bit, which fits in one byte.
      if (!args.Has()) Add(*this, t, "(1)");
    } else {
      Rename(t, "NUMBER(1)");
    }
  } else if (IsMySqlTarget()) {
    if (IsSource(SQL_MYSQL)) Strip(t);
    else Rename(t, "TINYINT");
  } else if (IsTarget(SQL_DIALECT_14)) {
    Rename(t, "SMALLINT");
  } else {
    Strip(t);
  }
  return true;
}

// A size such as 10M is read with its unit and kept for DB2 and MySQL only. The renames form a
// chain that stops at the first one to return true, so at most one of them takes effect.
bool SqlParser::ParseBlobType(Token* t, TypeContext) {
  if (!Is(t, "BLOB")) return false;
  Trace("ParseBlobType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER | ARGS_UNIT);
  if (!IsTarget(SQL_DB2, SQL_MYSQL)) args.Remove();
  RenameIf(t, IsPostgreSqlOrGreenplumTarget(), "BYTEA") || RenameMaxForSqlServer(*this, t, "VARBINARY") ||
      RenameIf(t, IsAnyMySqlTarget() && !IsSource(SQL_MYSQL), "LONGBLOB");
  return true;
}

bool SqlParser::ParseBooleanType(Token* t, TypeContext) {
  if (!Is(t, "BOOLEAN") && !Is(t, "BOOL")) return false;
  Trace("ParseBooleanType", t);
  if (IsTarget(SQL_SQLSERVER)) Rename(t, "BIT");
  else if (IsTarget(SQL_ORACLE)) Rename(t, "CHAR(1)");
  return true;
}

bool SqlParser::ParseByteaType(Token* t, TypeContext) {
  if (!Is(t, "BYTEA")) return false;
  Trace("ParseByteaType", t);
  if (IsTarget(SQL_ORACLE)) Rename(t, "BLOB");
  return true;
}

bool SqlParser::ParseByteType(Token* t, TypeContext) {
  if (!Is(t, "BYTE")) return false;
  Trace("ParseByteType", t);
  // Only an Informix BYTE names a storage with IN; elsewhere IN starts a list.
  Token* in = IsSource(SQL_INFORMIX) ? GetNextWordToken("IN") : nullptr;
  // The token after IN is read only if IN was found; otherwise nothing more is consumed. An
  // Informix target keeps both words, and for others they go together.
  Token* storage = GetNextTokenIf(in);
  if (in != nullptr && !IsTarget(SQL_INFORMIX)) Token::RemoveRange(in, storage);
  RenameIf(t, IsPostgreSqlOrGreenplumTarget(), "BYTEA") || RenameMaxForSqlServer(*this, t, "VARBINARY") ||
      RenameIf(t, IsTarget(SQL_ORACLE, SQL_DB2), "BLOB") || RenameIf(t, IsMySqlTarget(), "LONGBLOB");
  return true;
}

// The name changes for every target, and the token is then marked as an integer number.
bool SqlParser::ParseByteintType(Token* t, TypeContext) {
  if (!Is(t, "BYTEINT")) return false;
  Trace("ParseByteintType", t);
  Rename(t, IsTarget(SQL_ORACLE) ? "NUMBER(3)" : "INT");
  t->data_class = DATA_NUMBER;
  t->subclass = SUBCLASS_INTEGER;
  return true;
}

bool SqlParser::ParseCharacterType(Token* t, TypeContext context) {
  if (!IsPlainOrBracketed(t, "CHARACTER")) return false;
  Trace("ParseCharacterType", t);
  // The last argument tells the shared routine which spelling was matched. It matters there for
  // the bracket check, for a lone FOR, and for the steps that apply to CHAR alone.
  return ConvertCharFamily(t, context, true);
}

bool SqlParser::ParseCharType(Token* t, TypeContext context) {
  if (!IsPlainOrBracketed(t, "CHAR")) return false;
  Trace("ParseCharType", t);
  return ConvertCharFamily(t, context, false);
}

// Reads the whole type first, in source order: VARYING, length with unit word, FOR BIT DATA. Only
// then does it choose among four cases: max, binary, varying and fixed length. The order of those
// tests matters, since a binary type may also have VARYING, and the varying branch would give it a
// character name.
bool SqlParser::ConvertCharFamily(Token* t, TypeContext context, bool character) {
  bool bracketed = FormOf(t, character ? "CHARACTER" : "CHAR") == FORM_BRACKETED;
  bool parameter = IsParameterContext(context);
  Token* varying = GetNextWordToken("VARYING");
  Token* semantics = nullptr;
  Args args = ReadCharArgs(*this, false, &semantics);
  // Removed once ")" is read, so that the blank before the word goes too.
  if (semantics != nullptr) {
    // Oracle, DB2 and SQL_DIALECT_9 keep the unit word. Oracle knows only the short form, so (10
    // CHARACTER) becomes (10 CHAR).
    if (!IsTarget(SQL_ORACLE, SQL_DB2, SQL_DIALECT_9)) Drop(semantics);
    else if (IsTarget(SQL_ORACLE) && Is(semantics, "CHARACTER")) Rename(semantics, "CHAR");
  }

  // FOR BIT DATA makes the type binary; after CHARACTER a FOR alone will do.
  bool binary = ReadForBitData(*this, character);

  // Oracle parameters are declared without a length, so CHAR(10) loses its (10) here. CHARACTER
  // gets the same treatment at the end.
  if (!character && IsTarget(SQL_ORACLE) && parameter) args.Remove();

  if (IsMax(args.first)) {
    RenameTextForMax(*this, t, t, varying, args);
  } else if (binary) {
    if (varying != nullptr) {
      if (IsTarget(SQL_ORACLE)) {
        DropLeading(t, t);
        Rename(varying, "RAW");
        // RAW is counted in bytes and takes no unit word. The earlier step kept the word for
        // Oracle, so it has to go here: CHARACTER VARYING(10 BYTE) FOR BIT DATA ends as RAW(10).
        Drop(semantics);
      } else if (IsTarget(SQL_SQLSERVER)) {
        DropLeading(t, t);
        Rename(varying, "VARBINARY");
      } else if (IsTarget(SQL_POSTGRESQL)) {
        DropLeading(t, t);
        Rename(varying, "BYTEA");
        // BYTEA takes no length.
        args.Remove();
      }
    } else if (IsTarget(SQL_ORACLE)) {
      Rename(t, "RAW");
      Drop(semantics);
      if (!args.Has()) Add(*this, t, "(1)");
    } else if (IsTarget(SQL_SQLSERVER)) {
      Rename(t, "BINARY");
    } else if (IsTarget(SQL_POSTGRESQL)) {
      Rename(t, "BYTEA");
      args.Remove();
    }
  } else if (varying != nullptr) {
    if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) {
      DropLeading(t, t);
      Rename(varying, "VARCHAR2");
      // VARCHAR2 needs a length. PostgreSQL's bare form is unbounded and gets 4000, the standard
      // column limit; for the sources in the next test the bare form becomes one character.
      if (!args.Has() && IsSource(SQL_POSTGRESQL)) Add(*this, varying, "(4000)");
      else if (!args.Has() && IsSource(SQL_SQLSERVER, SQL_INFORMIX, SQL_SQLSERVER_SIBLING, SQL_DIALECT_9)) Add(*this, varying, "(1)");
    } else if (IsTarget(SQL_POSTGRESQL)) {
      // The length depends on the context, because a bare type can mean different lengths in a
      // declaration and in a cast.
      if (!args.Has() && !IsSource(SQL_POSTGRESQL)) Add(*this, varying, DefaultLength(*this, context));
    } else if (IsMySqlTarget() && !args.Has()) {
      // MySQL rejects VARCHAR without a length.
      Add(*this, varying, "(1)");
    }
  } else {
    int n = Token::GetInt(args.first);
    // MySQL's CHAR ends at 255 characters, so CHAR(300) becomes VARCHAR(300) while CHAR(255) keeps
    // its name.
    if (IsMySqlTarget() && n >= 256) {
      Rename(t, "VARCHAR");
    } else if (!character && IsTarget(SQL_DIALECT_13) && !IsSource(SQL_DIALECT_13)) {
      Rename(t, "STRING");
      args.Remove();
    } else if (bracketed && (!character || !IsTarget(SQL_SQLSERVER))) {
      Strip(t);
    }
    // CAST(x AS CHAR) keeps 30 characters in SQL Server, one in PostgreSQL.
    if (IsTarget(SQL_POSTGRESQL) && !args.Has() && context == TYPE_CAST && IsSqlServerSource())
      Add(*this, t, "(30)");
  }

  if (character && IsTarget(SQL_ORACLE) && parameter) args.Remove();
  // A FOR BIT DATA type holds bytes and must not be classed as a string.
  if (!binary) t->data_class = DATA_STRING;
  return true;
}

// Works like the BLOB converter with character names, except that only DB2 keeps the size.
bool SqlParser::ParseClobType(Token* t, TypeContext) {
  if (!Is(t, "CLOB")) return false;
  Trace("ParseClobType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER | ARGS_UNIT);
  if (!IsTarget(SQL_DB2)) args.Remove();
  RenameIf(t, IsPostgreSqlOrGreenplumTarget(), "TEXT") || RenameMaxForSqlServer(*this, t, "VARCHAR") ||
      RenameIf(t, IsAnyMySqlTarget(), "LONGTEXT");
  return true;
}

bool SqlParser::ParseCurdoubleType(Token* t, TypeContext) {
  if (!Is(t, "CURDOUBLE")) return false;
  Trace("ParseCurdoubleType", t);
  Args args = ReadArgs(*this, ARGS_NUMBER);
  if (IsTarget(SQL_SQLSERVER)) {
    Rename(t, "FLOAT");
    // Left in place, the length would be read by SQL Server as FLOAT's count of binary digits.
    args.Remove();
  }
  return true;
}
