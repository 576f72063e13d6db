// Built-in function calls: a name followed by "(" is looked up among the
// built-in names and handed to its handler; any other call passes through
// with its arguments translated.
#include <cstring>
#include <string>
#include <unordered_map>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

struct BuiltinFunction {
  const char* name;
  SqlParser::FunctionHandler handler;
};

const BuiltinFunction kBuiltinFunctions[] = {
    {"ABS", &SqlParser::ParseFunctionPending},
    {"ABSVAL", &SqlParser::ParseFunctionPending},
    {"ACOS", &SqlParser::ParseFunctionAcos},
    {"ADDDATE", &SqlParser::ParseFunctionAdddate},
    {"ADD_MONTHS", &SqlParser::ParseFunctionAddMonths},
    {"ARGN", &SqlParser::ParseFunctionPending},
    {"ASCII", &SqlParser::ParseFunctionAscii},
    {"ASCIISTR", &SqlParser::ParseFunctionAcos},
    {"ASEHOSTNAME", &SqlParser::ParseFunctionPending},
    {"ASIN", &SqlParser::ParseFunctionAcos},
    {"ATAN", &SqlParser::ParseFunctionAcos},
    {"ATAN2", &SqlParser::ParseFunctionPending},
    {"ATANH", &SqlParser::ParseFunctionAcos},
    {"ATN2", &SqlParser::ParseFunctionPending},
    {"AVG", &SqlParser::ParseFunctionPending},
    {"BASE64_DECODE", &SqlParser::ParseFunctionBase64Decode},
    {"BASE64_ENCODE", &SqlParser::ParseFunctionBase64Decode},
    {"BIGINT", &SqlParser::ParseFunctionPending},
    {"BIGINTTOHEX", &SqlParser::ParseFunctionPending},
    {"BINTOSTR", &SqlParser::ParseFunctionBintostr},
    {"BIN_TO_NUM", &SqlParser::ParseFunctionBinToNum},
    {"BITAND", &SqlParser::ParseFunctionPending},
    {"BITANDNOT", &SqlParser::ParseFunctionBitandnot},
    {"BITNOT", &SqlParser::ParseFunctionBitandnot},
    {"BITOR", &SqlParser::ParseFunctionBitandnot},
    {"BITXOR", &SqlParser::ParseFunctionBitandnot},
    {"BIT_LENGTH", &SqlParser::ParseFunctionBitLength},
    {"BIT_SUBSTR", &SqlParser::ParseFunctionBitSubstr},
    {"BLOB", &SqlParser::ParseFunctionBlob},
    {"BYTE_LENGTH", &SqlParser::ParseFunctionByteLength},
    {"BYTE_SUBSTR", &SqlParser::ParseFunctionByteSubstr},
    {"CAST", &SqlParser::ParseFunctionCast},
    {"CEIL", &SqlParser::ParseFunctionPending},
    {"CEILING", &SqlParser::ParseFunctionPending},
    {"CHAR", &SqlParser::ParseFunctionChar},
    {"CHARACTER_LENGTH", &SqlParser::ParseFunctionCharacterLength},
    {"CHARINDEX", &SqlParser::ParseFunctionCharindex},
    {"CHAR_LENGTH", &SqlParser::ParseFunctionCharacterLength},
    {"CHR", &SqlParser::ParseFunctionChr},
    {"CLOB", &SqlParser::ParseFunctionClob},
    {"COALESCE", &SqlParser::ParseFunctionCoalesce},
    {"COL_LENGTH", &SqlParser::ParseFunctionBitandnot},
    {"COL_NAME", &SqlParser::ParseFunctionPending},
    {"COMPARE", &SqlParser::ParseFunctionCompare},
    {"CONCAT", &SqlParser::ParseFunctionConcat},
    {"CONVERT", &SqlParser::ParseFunctionConvert},
    {"COS", &SqlParser::ParseFunctionAcos},
    {"COSH", &SqlParser::ParseFunctionPending},
    {"COT", &SqlParser::ParseFunctionPending},
    {"COUNT", &SqlParser::ParseFunctionPending},
    {"CSCONVERT", &SqlParser::ParseFunctionCsconvert},
    {"CURDATE", &SqlParser::ParseFunctionCurdate},
    {"CURRENT_BIGDATETIME", &SqlParser::ParseFunctionCurrentBigdatetime},
    {"CURRENT_BIGTIME", &SqlParser::ParseFunctionCurrentBigtime},
    {"CURRENT_DATE", &SqlParser::ParseFunctionCurrentDate},
    {"CURRENT_TIMESTAMP", &SqlParser::ParseFunctionCurrentTimestamp},
    {"CURSOR_ROWCOUNT", &SqlParser::ParseFunctionPending},
    {"DATALENGTH", &SqlParser::ParseFunctionDatalength},
    {"DATE", &SqlParser::ParseFunctionDate},
    {"DATEADD", &SqlParser::ParseFunctionDateadd},
    {"DATEDIFF", &SqlParser::ParseFunctionDatediff},
    {"DATEFORMAT", &SqlParser::ParseFunctionDateformat},
    {"DATENAME", &SqlParser::ParseFunctionDatename},
    {"DATEPART", &SqlParser::ParseFunctionDatepart},
    {"DATETIME", &SqlParser::ParseFunctionDatetime},
    {"DATE_FORMAT", &SqlParser::ParseFunctionDateFormat},
    {"DATE_SUB", &SqlParser::ParseFunctionDateSub},
    {"DAY", &SqlParser::ParseFunctionDay},
    {"DAYNAME", &SqlParser::ParseFunctionDayname},
    {"DAYOFMONTH", &SqlParser::ParseFunctionDayofmonth},
    {"DAYOFWEEK", &SqlParser::ParseFunctionDayofweek},
    {"DAYOFWEEK_ISO", &SqlParser::ParseFunctionDayofweekIso},
    {"DAYOFYEAR", &SqlParser::ParseFunctionDayofyear},
    {"DAYS", &SqlParser::ParseFunctionDays},
    {"DBCLOB", &SqlParser::ParseFunctionDbclob},
    {"DBINFO", &SqlParser::ParseFunctionPending},
    {"DB_ID", &SqlParser::ParseFunctionPending},
    {"DB_INSTANCEID", &SqlParser::ParseFunctionPending},
    {"DB_NAME", &SqlParser::ParseFunctionPending},
    {"DEC", &SqlParser::ParseFunctionPending},
    {"DECFLOAT", &SqlParser::ParseFunctionPending},
    {"DECFLOAT_FORMAT", &SqlParser::ParseFunctionPending},
    {"DECIMAL", &SqlParser::ParseFunctionPending},
    {"DECODE", &SqlParser::ParseFunctionDecode},
    {"DEGREES", &SqlParser::ParseFunctionPending},
    {"DENSE_RANK", &SqlParser::ParseFunctionPending},
    {"DEREF", &SqlParser::ParseFunctionAcos},
    {"DIGITS", &SqlParser::ParseFunctionPending},
    {"DOUBLE", &SqlParser::ParseFunctionPending},
    {"DOUBLE_PRECISION", &SqlParser::ParseFunctionPending},
    {"DOW", &SqlParser::ParseFunctionDow},
    {"EMPTY_BLOB", &SqlParser::ParseFunctionEmptyBlob},
    {"EMPTY_CLOB", &SqlParser::ParseFunctionEmptyBlob},
    {"EMPTY_DBCLOB", &SqlParser::ParseFunctionEmptyDbclob},
    {"EMPTY_NCLOB", &SqlParser::ParseFunctionEmptyDbclob},
    {"ERRORMSG", &SqlParser::ParseFunctionPending},
    {"EXP", &SqlParser::ParseFunctionAcos},
    {"EXPRTYPE", &SqlParser::ParseFunctionPending},
    {"EXTRACT", &SqlParser::ParseFunctionExtract},
    {"FIRST", &SqlParser::ParseFunctionPending},
    {"FLOAT", &SqlParser::ParseFunctionPending},
    {"FLOOR", &SqlParser::ParseFunctionPending},
    {"GETDATE", &SqlParser::ParseFunctionGetdate},
    {"GETUTCDATE", &SqlParser::ParseFunctionGetutcdate},
    {"GET_BIT", &SqlParser::ParseFunctionGetBit},
    {"GREATER", &SqlParser::ParseFunctionPending},
    {"GREATEST", &SqlParser::ParseFunctionPending},
    {"HASH", &SqlParser::ParseFunctionPending},
    {"HEX", &SqlParser::ParseFunctionAcos},
    {"HEXTOBIGINT", &SqlParser::ParseFunctionPending},
    {"HEXTOINT", &SqlParser::ParseFunctionPending},
    {"HEXTORAW", &SqlParser::ParseFunctionHextoraw},
    {"HOST_ID", &SqlParser::ParseFunctionPending},
    {"HOST_NAME", &SqlParser::ParseFunctionPending},
    {"HOUR", &SqlParser::ParseFunctionHour},
    {"HTML_DECODE", &SqlParser::ParseFunctionAcos},
    {"HTML_ENCODE", &SqlParser::ParseFunctionHtmlEncode},
    {"HTTP_DECODE", &SqlParser::ParseFunctionAcos},
    {"HTTP_ENCODE", &SqlParser::ParseFunctionAcos},
    {"IDENTITY", &SqlParser::ParseFunctionPending},
    {"IFNULL", &SqlParser::ParseFunctionIfnull},
    {"IIF", &SqlParser::ParseFunctionIif},
    {"INDEX_COL", &SqlParser::ParseFunctionPending},
    {"INDEX_COLORDER", &SqlParser::ParseFunctionPending},
    {"INDEX_NAME", &SqlParser::ParseFunctionPending},
    {"INITCAP", &SqlParser::ParseFunctionAcos},
    {"INSERT", &SqlParser::ParseFunctionInsert},
    {"INSERTSTR", &SqlParser::ParseFunctionInsertstr},
    {"INSTANCE_ID", &SqlParser::ParseFunctionPending},
    {"INSTANCE_NAME", &SqlParser::ParseFunctionPending},
    {"INSTR", &SqlParser::ParseFunctionInstr},
    {"INSTRB", &SqlParser::ParseFunctionInstrb},
    {"INT", &SqlParser::ParseFunctionPending},
    {"INTEGER", &SqlParser::ParseFunctionPending},
    {"INTTOHEX", &SqlParser::ParseFunctionPending},
    {"ISDATE", &SqlParser::ParseFunctionAcos},
    {"ISNULL", &SqlParser::ParseFunctionIsnull},
    {"ISNUMERIC", &SqlParser::ParseFunctionAcos},
    {"IS_SINGLEUSERMODE", &SqlParser::ParseFunctionPending},
    {"JULIAN_DAY", &SqlParser::ParseFunctionJulianDay},
    {"LASTAUTOINC", &SqlParser::ParseFunctionPending},
    {"LAST_DAY", &SqlParser::ParseFunctionLastDay},
    {"LCASE", &SqlParser::ParseFunctionLcase},
    {"LEAST", &SqlParser::ParseFunctionPending},
    {"LEFT", &SqlParser::ParseFunctionLeft},
    {"LEN", &SqlParser::ParseFunctionLen},
    {"LENGTH", &SqlParser::ParseFunctionLength},
    {"LENGTHB", &SqlParser::ParseFunctionLengthb},
    {"LESSER", &SqlParser::ParseFunctionPending},
    {"LIST", &SqlParser::ParseFunctionPending},
    {"LN", &SqlParser::ParseFunctionAcos},
    {"LOCATE", &SqlParser::ParseFunctionLocate},
    {"LOCATE_IN_STRING", &SqlParser::ParseFunctionLocateInString},
    {"LOG", &SqlParser::ParseFunctionPending},
    {"LOG10", &SqlParser::ParseFunctionPending},
    {"LONG_VARCHAR", &SqlParser::ParseFunctionLongVarchar},
    {"LONG_VARGRAPHIC", &SqlParser::ParseFunctionLongVarchar},
    {"LOWER", &SqlParser::ParseFunctionLower},
    {"LPAD", &SqlParser::ParseFunctionLpad},
    {"LTRIM", &SqlParser::ParseFunctionLtrim},
    {"MAX", &SqlParser::ParseFunctionPending},
    {"MDY", &SqlParser::ParseFunctionMdy},
    {"MICROSECOND", &SqlParser::ParseFunctionMicrosecond},
    {"MIDNIGHT_SECONDS", &SqlParser::ParseFunctionMidnightSeconds},
    {"MIN", &SqlParser::ParseFunctionPending},
    {"MINUTE", &SqlParser::ParseFunctionMinute},
    {"MOD", &SqlParser::ParseFunctionPending},
    {"MONTH", &SqlParser::ParseFunctionMonth},
    {"MONTHNAME", &SqlParser::ParseFunctionMonthname},
    {"MONTHS_BETWEEN", &SqlParser::ParseFunctionMonthsBetween},
    {"MULTIPLY_ALT", &SqlParser::ParseFunctionPending},
    {"NCHAR", &SqlParser::ParseFunctionNchar},
    {"NCLOB", &SqlParser::ParseFunctionNclob},
    {"NEWID", &SqlParser::ParseFunctionPending},
    {"NEWIDSTRING", &SqlParser::ParseFunctionPending},
    {"NEXT_DAY", &SqlParser::ParseFunctionNextDay},
    {"NEXT_IDENTITY", &SqlParser::ParseFunctionPending},
    {"NOW", &SqlParser::ParseFunctionNow},
    {"NULLIF", &SqlParser::ParseFunctionGetBit},
    {"NUMBER", &SqlParser::ParseFunctionPending},
    {"NVARCHAR", &SqlParser::ParseFunctionNvarchar},
    {"NVL", &SqlParser::ParseFunctionNvl},
    {"NVL2", &SqlParser::ParseFunctionNvl2},
    {"OBJECT_ID", &SqlParser::ParseFunctionObjectId},
    {"OBJECT_NAME", &SqlParser::ParseFunctionPending},
    {"OBJECT_OWNER_ID", &SqlParser::ParseFunctionPending},
    {"OCTET_LENGTH", &SqlParser::ParseFunctionOctetLength},
    {"OVERLAY", &SqlParser::ParseFunctionOverlay},
    {"PARTITION_ID", &SqlParser::ParseFunctionPending},
    {"PARTITION_NAME", &SqlParser::ParseFunctionPending},
    {"PARTITION_OBJECT_ID", &SqlParser::ParseFunctionPending},
    {"PASSWORD_RANDOM", &SqlParser::ParseFunctionPending},
    {"PATINDEX", &SqlParser::ParseFunctionPatindex},
    {"PI", &SqlParser::ParseFunctionPending},
    {"POSITION", &SqlParser::ParseFunctionPosition},
    {"POSSTR", &SqlParser::ParseFunctionPosstr},
    {"POWER", &SqlParser::ParseFunctionPending},
    {"QUARTER", &SqlParser::ParseFunctionQuarter},
    {"RADIANS", &SqlParser::ParseFunctionPending},
    {"RAISERROR", &SqlParser::ParseFunctionPending},
    {"RAISE_ERROR", &SqlParser::ParseFunctionPending},
    {"RAND", &SqlParser::ParseFunctionPending},
    {"RAND2", &SqlParser::ParseFunctionPending},
    {"RANK", &SqlParser::ParseFunctionPending},
    {"REAL", &SqlParser::ParseFunctionPending},
    {"REGEXP_LIKE", &SqlParser::ParseFunctionRegexpLike},
    {"REGEXP_SUBSTR", &SqlParser::ParseFunctionRegexpSubstr},
    {"REMAINDER", &SqlParser::ParseFunctionPending},
    {"REPEAT", &SqlParser::ParseFunctionRepeat},
    {"REPLACE", &SqlParser::ParseFunctionReplace},
    {"REPLICATE", &SqlParser::ParseFunctionReplicate},
    {"RESERVE_IDENTITY", &SqlParser::ParseFunctionReserveIdentity},
    {"REVERSE", &SqlParser::ParseFunctionAcos},
    {"RIGHT", &SqlParser::ParseFunctionRight},
    {"ROUND", &SqlParser::ParseFunctionPending},
    {"ROUND_TIMESTAMP", &SqlParser::ParseFunctionRoundTimestamp},
    {"ROW_NUMBER", &SqlParser::ParseFunctionPending},
    {"RPAD", &SqlParser::ParseFunctionRpad},
    {"RTRIM", &SqlParser::ParseFunctionRtrim},
    {"SCOPE_IDENTITY", &SqlParser::ParseFunctionPending},
    {"SECOND", &SqlParser::ParseFunctionSecond},
    {"SIGN", &SqlParser::ParseFunctionPending},
    {"SIN", &SqlParser::ParseFunctionAcos},
    {"SINH", &SqlParser::ParseFunctionPending},
    {"SMALLINT", &SqlParser::ParseFunctionPending},
    {"SOUNDEX", &SqlParser::ParseFunctionAcos},
    {"SPACE", &SqlParser::ParseFunctionSpace},
    {"SPID_INSTANCE_ID", &SqlParser::ParseFunctionObjectId},
    {"SQLERRM", &SqlParser::ParseFunctionSqlerrm},
    {"SQRT", &SqlParser::ParseFunctionPending},
    {"SQUARE", &SqlParser::ParseFunctionPending},
    {"STR", &SqlParser::ParseFunctionStr},
    {"STRING", &SqlParser::ParseFunctionString},
    {"STRIP", &SqlParser::ParseFunctionStrip},
    {"STRTOBIN", &SqlParser::ParseFunctionAcos},
    {"STR_REPLACE", &SqlParser::ParseFunctionStrReplace},
    {"STUFF", &SqlParser::ParseFunctionStuff},
    {"SUBDATE", &SqlParser::ParseFunctionDateSub},
    {"SUBSTR", &SqlParser::ParseFunctionSubstr},
    {"SUBSTR2", &SqlParser::ParseFunctionSubstr2},
    {"SUBSTRB", &SqlParser::ParseFunctionSubstrb},
    {"SUBSTRING", &SqlParser::ParseFunctionSubstring},
    {"SUM", &SqlParser::ParseFunctionPending},
    {"SUSER_ID", &SqlParser::ParseFunctionPending},
    {"SUSER_NAME", &SqlParser::ParseFunctionPending},
    {"SWITCHOFFSET", &SqlParser::ParseFunctionGetBit},
    {"SYSDATETIMEOFFSET", &SqlParser::ParseFunctionSysdatetimeoffset},
    {"SYS_CONTEXT", &SqlParser::ParseFunctionPending},
    {"SYS_GUID", &SqlParser::ParseFunctionPending},
    {"TAN", &SqlParser::ParseFunctionAcos},
    {"TANH", &SqlParser::ParseFunctionPending},
    {"TEXTPTR", &SqlParser::ParseFunctionObjectId},
    {"TEXTVALID", &SqlParser::ParseFunctionReserveIdentity},
    {"TIME", &SqlParser::ParseFunctionTime},
    {"TIMESTAMP", &SqlParser::ParseFunctionTimestamp},
    {"TIMESTAMPADD", &SqlParser::ParseFunctionTimestampadd},
    {"TIMESTAMPDIFF", &SqlParser::ParseFunctionTimestampdiff},
    {"TIMESTAMP_FORMAT", &SqlParser::ParseFunctionTimestampFormat},
    {"TIMESTAMP_ISO", &SqlParser::ParseFunctionTime},
    {"TODATETIMEOFFSET", &SqlParser::ParseFunctionTodatetimeoffset},
    {"TODAY", &SqlParser::ParseFunctionToday},
    {"TO_CHAR", &SqlParser::ParseFunctionToChar},
    {"TO_CLOB", &SqlParser::ParseFunctionToClob},
    {"TO_DATE", &SqlParser::ParseFunctionToDate},
    {"TO_LOB", &SqlParser::ParseFunctionAcos},
    {"TO_NCHAR", &SqlParser::ParseFunctionToNchar},
    {"TO_NCLOB", &SqlParser::ParseFunctionDbclob},
    {"TO_NUMBER", &SqlParser::ParseFunctionToNumber},
    {"TO_SINGLE_BYTE", &SqlParser::ParseFunctionAcos},
    {"TO_TIMESTAMP", &SqlParser::ParseFunctionToTimestamp},
    {"TO_TIMESTAMP_TZ", &SqlParser::ParseFunctionToTimestampTz},
    {"TO_UNICHAR", &SqlParser::ParseFunctionToUnichar},
    {"TRANSLATE", &SqlParser::ParseFunctionTranslate},
    {"TRIM", &SqlParser::ParseFunctionTrim},
    {"TRUNC", &SqlParser::ParseFunctionPending},
    {"TRUNCATE", &SqlParser::ParseFunctionPending},
    {"TRUNCNUM", &SqlParser::ParseFunctionPending},
    {"TRUNC_TIMESTAMP", &SqlParser::ParseFunctionTruncTimestamp},
    {"TSEQUAL", &SqlParser::ParseFunctionPending},
    {"UCASE", &SqlParser::ParseFunctionUcase},
    {"UHIGHSURR", &SqlParser::ParseFunctionGetBit},
    {"ULOWSURR", &SqlParser::ParseFunctionGetBit},
    {"UNICODE", &SqlParser::ParseFunctionAcos},
    {"UNISTR", &SqlParser::ParseFunctionUnistr},
    {"UPPER", &SqlParser::ParseFunctionUpper},
    {"USCALAR", &SqlParser::ParseFunctionPending},
    {"USERENV", &SqlParser::ParseFunctionPending},
    {"USER_ID", &SqlParser::ParseFunctionPending},
    {"USER_NAME", &SqlParser::ParseFunctionPending},
    {"VALUE", &SqlParser::ParseFunctionValue},
    {"VARCHAR", &SqlParser::ParseFunctionVarchar},
    {"VARCHAR_BIT_FORMAT", &SqlParser::ParseFunctionVarcharBitFormat},
    {"VARCHAR_FORMAT", &SqlParser::ParseFunctionVarcharFormat},
    {"VARCHAR_FORMAT_BIT", &SqlParser::ParseFunctionVarcharFormatBit},
    {"VARGRAPHIC", &SqlParser::ParseFunctionVargraphic},
    {"VSIZE", &SqlParser::ParseFunctionAcos},
    {"WEEK", &SqlParser::ParseFunctionWeek},
    {"WEEK_ISO", &SqlParser::ParseFunctionWeekIso},
    {"XMLAGG", &SqlParser::ParseFunctionPending},
    {"XMLATTRIBUTES", &SqlParser::ParseFunctionPending},
    {"XMLCAST", &SqlParser::ParseFunctionPending},
    {"XMLCDATA", &SqlParser::ParseFunctionAcos},
    {"XMLCOMMENT", &SqlParser::ParseFunctionAcos},
    {"XMLCONCAT", &SqlParser::ParseFunctionBinToNum},
    {"XMLDIFF", &SqlParser::ParseFunctionPending},
    {"XMLDOCUMENT", &SqlParser::ParseFunctionAcos},
    {"XMLELEMENT", &SqlParser::ParseFunctionPending},
    {"XMLEXTRACT", &SqlParser::ParseFunctionPending},
    {"XMLFOREST", &SqlParser::ParseFunctionPending},
    {"XMLGEN", &SqlParser::ParseFunctionPending},
    {"XMLISVALID", &SqlParser::ParseFunctionPending},
    {"XMLNAMESPACES", &SqlParser::ParseFunctionPending},
    {"XMLPARSE", &SqlParser::ParseFunctionPending},
    {"XMLPATCH", &SqlParser::ParseFunctionGetBit},
    {"XMLPI", &SqlParser::ParseFunctionPending},
    {"XMLQUERY", &SqlParser::ParseFunctionPending},
    {"XMLREPRESENTATION", &SqlParser::ParseFunctionAcos},
    {"XMLROOT", &SqlParser::ParseFunctionPending},
    {"XMLROW", &SqlParser::ParseFunctionPending},
    {"XMLSEQUENCE", &SqlParser::ParseFunctionPending},
    {"XMLSERIALIZE", &SqlParser::ParseFunctionPending},
    {"XMLTEXT", &SqlParser::ParseFunctionAcos},
    {"XMLTRANSFORM", &SqlParser::ParseFunctionGetBit},
    {"XMLVALIDATE", &SqlParser::ParseFunctionPending},
    {"XMLXSROBJECTID", &SqlParser::ParseFunctionAcos},
    {"XSLTRANSFORM", &SqlParser::ParseFunctionPending},
    {"YEAR", &SqlParser::ParseFunctionYear},
    {"ZEROIFNULL", &SqlParser::ParseFunctionZeroifnull},
};

constexpr size_t kLongestName = 24;

// Upper-cased name to handler.
const std::unordered_map<std::string, SqlParser::FunctionHandler>& BuiltinTable() {
  static const auto* table = [] {
    auto* map = new std::unordered_map<std::string, SqlParser::FunctionHandler>();
    map->reserve(std::size(kBuiltinFunctions) * 2);
    for (const BuiltinFunction& f : kBuiltinFunctions) map->emplace(f.name, f.handler);
    return map;
  }();
  return *table;
}

// The handler of a built-in name as written (not its replacement text), or
// null. Quoted and qualified names never match.
SqlParser::FunctionHandler FindBuiltin(const Token* name) {
  if (name->source == nullptr || name->source_len == 0 || name->source_len > kLongestName) return nullptr;
  char upper[kLongestName];
  for (uint32_t i = 0; i < name->source_len; ++i) {
    char c = name->source[i];
    upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  }
  const auto& table = BuiltinTable();
  auto it = table.find(std::string(upper, name->source_len));
  return it == table.end() ? nullptr : it->second;
}

// Names from S to Z answer false when their handler fails; the others fall
// back to the pass-through.
bool FallsBackToPassThrough(const Token* name) {
  char c = name->source[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return c < 'S';
}

void MarkFunctionCall(Token* name, Token* open, Token* last) {
  name->type = TOKEN_FUNCTION;
  name->set_call_open(open);
  name->set_call_close(last);
}

}  // namespace

bool SqlParser::ParseFunction(Token* name) {
  if (name == nullptr) return false;
  // A variable, literal or character is no function name.
  if (name->type != TOKEN_WORD && name->type != TOKEN_IDENT && name->type != TOKEN_FUNCTION) return false;
  Token* open = GetNextCharToken('(');
  if (open == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseFunction(%.*s)", Len(name), Txt(name));

  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && Is(name, "ERROR_MESSAGE") && routine_.catch_depth > 0) {
    // The exception handler a CATCH part became has the message in SQLERRM.
    if (Token* close = GetNextCharToken(')')) {
      Token::Change(name, "SQLERRM", nullptr);
      Token::RemoveRange(open, close);
      MarkFunctionCall(name, open, close);
      return true;
    }
  }

  if (FunctionHandler handler = FindBuiltin(name)) {
    if ((this->*handler)(name, open)) {
      MarkFunctionCall(name, open, GetLastToken());
      return true;
    }
    if (!FallsBackToPassThrough(name)) return false;
  }
  if (!ParseGenericFunction(name)) return false;
  if (IsSqlServerSource() && name->source != nullptr && name->source_len > 0 &&
      (std::memchr(name->source, '.', name->source_len) != nullptr ||
       std::memchr(name->source, '[', name->source_len) != nullptr)) {
    // A user function's name: dbo and brackets go as from any object name.
    ConvertIdentifier(name, IDENT_OBJECT, 0);
  }
  MarkFunctionCall(name, open, GetLastToken());
  return true;
}

// name "(" [expression {"," expression}] ")": the arguments are translated,
// the name, parentheses and commas stay. False when the text ends inside the
// call. A token other than "," or ")" after an argument is given back to the
// caller (a form of a call not known here): the name stays a call.
bool SqlParser::ParseGenericFunction(Token* name) {
  tk_logger::log(1, "SqlParser::ParseGenericFunction(%.*s)", Len(name), Txt(name));
  if (GetNextCharToken(')') != nullptr) return true;
  for (;;) {
    Token* arg = GetNextToken();
    if (arg == nullptr) return false;
    // COUNT(DISTINCT x), COUNT(ALL x): the quantifier is no operand.
    if ((Is(arg, "DISTINCT") || Is(arg, "ALL")) && (arg = GetNextToken()) == nullptr) return false;
    if (IsCharToken(arg, '*')) {
      // COUNT(*): nothing to translate.
    } else if (!ParseExpression(arg, EXPR_NORMAL)) {
      // f(a, ): no argument after the ",".
      if (!IsCharToken(arg, ')')) PushBack(arg);
      return true;
    }
    Token* sep = GetNextToken();
    // TRY_CAST(value AS type): the type is read so the call ends at its ")".
    if (Is(sep, "AS")) {
      Token* type = GetNextToken();
      if (type != nullptr && (type->type == TOKEN_WORD || type->type == TOKEN_IDENT)) {
        ParseDataType(type, TYPE_CAST);
        name->data_class = type->data_class;
        sep = GetNextToken();
      } else {
        PushBack(type);
      }
    }
    if (IsCharToken(sep, ',')) continue;
    if (!IsCharToken(sep, ')')) PushBack(sep);
    return sep != nullptr;
  }
}

bool SqlParser::ParseFunctionPending(Token* name, Token*) { return ParseGenericFunction(name); }
