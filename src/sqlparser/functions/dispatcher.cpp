// Built-in function calls: a name followed by "(" is looked up among the
// built-in names and handed to its handler; any other call passes through
// with its arguments translated.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// A user function's DEFAULT arguments after its last value are left out, so
// that PostgreSQL takes the parameters' defaults; one before a value stays.
void DropTrailingDefaults(Token* open, Token* close) {
  if (open == nullptr || close == nullptr || !Token::IsChar(close, ')')) return;
  std::vector<Token*> commas;
  int depth = 0;
  for (Token* t = open->next; t != nullptr && t != close; t = t->next) {
    if (t->IsRemoved()) continue;
    if (Token::IsChar(t, '(')) ++depth;
    else if (Token::IsChar(t, ')')) --depth;
    else if (Token::IsChar(t, ',') && depth == 0) commas.push_back(t);
  }
  for (;;) {
    Token* from = commas.empty() ? open->next : commas.back();
    Token* word = nullptr;
    int significant = 0;
    for (Token* t = commas.empty() ? open->next : commas.back()->next; t != nullptr && t != close; t = t->next) {
      if (t->IsRemoved() || Token::IsBlank(t) || t->type == TOKEN_COMMENT) continue;
      ++significant;
      word = t;
    }
    if (significant != 1 || !Token::IsWord(word, "DEFAULT")) return;
    for (Token* t = from; t != nullptr && t != close; t = t->next) t->flags |= TOKEN_REMOVED;
    if (commas.empty()) return;
    commas.pop_back();
  }
}

constexpr size_t kLongestName = 24;

struct BuiltinFunction {
  std::string_view name;
  SqlParser::FunctionHandler handler;
};

constexpr BuiltinFunction kBuiltinFunctions[] = {
    {"ABS", &SqlParser::ParseFunctionAbs},
    {"ABSVAL", &SqlParser::ParseFunctionAbsval},
    {"ACOS", &SqlParser::ParseFunctionAcos},
    {"ADDDATE", &SqlParser::ParseFunctionAdddate},
    {"ADD_MONTHS", &SqlParser::ParseFunctionAddMonths},
    {"ARGN", &SqlParser::ParseFunctionArgn},
    {"ASCII", &SqlParser::ParseFunctionAscii},
    {"ASCIISTR", &SqlParser::ParseFunctionAcos},
    {"ASEHOSTNAME", &SqlParser::ParseFunctionAsehostname},
    {"ASIN", &SqlParser::ParseFunctionAcos},
    {"ATAN", &SqlParser::ParseFunctionAcos},
    {"ATAN2", &SqlParser::ParseFunctionAtan2},
    {"ATANH", &SqlParser::ParseFunctionAcos},
    {"ATN2", &SqlParser::ParseFunctionAtn2},
    {"AVG", &SqlParser::ParseFunctionAvg},
    {"BASE64_DECODE", &SqlParser::ParseFunctionBase64Decode},
    {"BASE64_ENCODE", &SqlParser::ParseFunctionBase64Decode},
    {"BIGINT", &SqlParser::ParseFunctionBigint},
    {"BIGINTTOHEX", &SqlParser::ParseFunctionBiginttohex},
    {"BINTOSTR", &SqlParser::ParseFunctionBintostr},
    {"BIN_TO_NUM", &SqlParser::ParseFunctionBinToNum},
    {"BITAND", &SqlParser::ParseFunctionBitand},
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
    {"CEIL", &SqlParser::ParseFunctionCeil},
    {"CEILING", &SqlParser::ParseFunctionCeiling},
    {"CHAR", &SqlParser::ParseFunctionChar},
    {"CHARACTER_LENGTH", &SqlParser::ParseFunctionCharacterLength},
    {"CHARINDEX", &SqlParser::ParseFunctionCharindex},
    {"CHAR_LENGTH", &SqlParser::ParseFunctionCharacterLength},
    {"CHOOSE", &SqlParser::ParseFunctionChoose},
    {"CHR", &SqlParser::ParseFunctionChr},
    {"CLOB", &SqlParser::ParseFunctionClob},
    {"COALESCE", &SqlParser::ParseFunctionCoalesce},
    {"COL_LENGTH", &SqlParser::ParseFunctionBitandnot},
    {"COL_NAME", &SqlParser::ParseFunctionColName},
    {"COMPARE", &SqlParser::ParseFunctionCompare},
    {"CONCAT", &SqlParser::ParseFunctionConcat},
    {"CONVERT", &SqlParser::ParseFunctionConvert},
    {"COS", &SqlParser::ParseFunctionAcos},
    {"COSH", &SqlParser::ParseFunctionCosh},
    {"COT", &SqlParser::ParseFunctionCot},
    {"COUNT", &SqlParser::ParseFunctionCount},
    {"CSCONVERT", &SqlParser::ParseFunctionCsconvert},
    {"CURDATE", &SqlParser::ParseFunctionCurdate},
    {"CURRENT_BIGDATETIME", &SqlParser::ParseFunctionCurrentBigdatetime},
    {"CURRENT_BIGTIME", &SqlParser::ParseFunctionCurrentBigtime},
    {"CURRENT_DATE", &SqlParser::ParseFunctionCurrentDate},
    {"CURRENT_TIMESTAMP", &SqlParser::ParseFunctionCurrentTimestamp},
    {"CURSOR_ROWCOUNT", &SqlParser::ParseFunctionCursorRowcount},
    {"DATALENGTH", &SqlParser::ParseFunctionDatalength},
    {"DATE", &SqlParser::ParseFunctionDate},
    {"DATEADD", &SqlParser::ParseFunctionDateadd},
    {"DATEDIFF", &SqlParser::ParseFunctionDatediff},
    {"DATEDIFF_BIG", &SqlParser::ParseFunctionDatediff},
    {"DATEFORMAT", &SqlParser::ParseFunctionDateformat},
    {"DATEFROMPARTS", &SqlParser::ParseFunctionDatefromparts},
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
    {"DBINFO", &SqlParser::ParseFunctionDbinfo},
    {"DB_ID", &SqlParser::ParseFunctionDbId},
    {"DB_INSTANCEID", &SqlParser::ParseFunctionDbInstanceid},
    {"DB_NAME", &SqlParser::ParseFunctionDbName},
    {"DEC", &SqlParser::ParseFunctionDecimal},
    {"DECFLOAT", &SqlParser::ParseFunctionDecfloat},
    {"DECFLOAT_FORMAT", &SqlParser::ParseFunctionDecfloatFormat},
    {"DECIMAL", &SqlParser::ParseFunctionDecimal},
    {"DECODE", &SqlParser::ParseFunctionDecode},
    {"DEGREES", &SqlParser::ParseFunctionDegrees},
    {"DENSE_RANK", &SqlParser::ParseFunctionDenseRank},
    {"DEREF", &SqlParser::ParseFunctionAcos},
    {"DIGITS", &SqlParser::ParseFunctionDigits},
    {"DOUBLE", &SqlParser::ParseFunctionDouble},
    {"DOUBLE_PRECISION", &SqlParser::ParseFunctionDouble},
    {"DOW", &SqlParser::ParseFunctionDow},
    {"EMPTY_BLOB", &SqlParser::ParseFunctionEmptyBlob},
    {"EMPTY_CLOB", &SqlParser::ParseFunctionEmptyBlob},
    {"EMPTY_DBCLOB", &SqlParser::ParseFunctionEmptyDbclob},
    {"EMPTY_NCLOB", &SqlParser::ParseFunctionEmptyDbclob},
    {"ERRORMSG", &SqlParser::ParseFunctionErrormsg},
    {"EXP", &SqlParser::ParseFunctionAcos},
    {"EXPRTYPE", &SqlParser::ParseFunctionExprtype},
    {"EXTRACT", &SqlParser::ParseFunctionExtract},
    {"FIRST", &SqlParser::ParseFunctionFirst},
    {"FLOAT", &SqlParser::ParseFunctionDouble},
    {"FLOOR", &SqlParser::ParseFunctionFloor},
    {"FORMAT", &SqlParser::ParseFunctionFormat},
    {"GETDATE", &SqlParser::ParseFunctionGetdate},
    {"GETUTCDATE", &SqlParser::ParseFunctionGetutcdate},
    {"GET_BIT", &SqlParser::ParseFunctionGetBit},
    {"GREATER", &SqlParser::ParseFunctionGreater},
    {"GREATEST", &SqlParser::ParseFunctionGreatest},
    {"HASH", &SqlParser::ParseFunctionHash},
    {"HASHBYTES", &SqlParser::ParseFunctionHashbytes},
    {"HEX", &SqlParser::ParseFunctionAcos},
    {"HEXTOBIGINT", &SqlParser::ParseFunctionHextobigint},
    {"HEXTOINT", &SqlParser::ParseFunctionHextoint},
    {"HEXTORAW", &SqlParser::ParseFunctionHextoraw},
    {"HOST_ID", &SqlParser::ParseFunctionHostId},
    {"HOST_NAME", &SqlParser::ParseFunctionHostName},
    {"HOUR", &SqlParser::ParseFunctionHour},
    {"HTML_DECODE", &SqlParser::ParseFunctionAcos},
    {"HTML_ENCODE", &SqlParser::ParseFunctionHtmlEncode},
    {"HTTP_DECODE", &SqlParser::ParseFunctionAcos},
    {"HTTP_ENCODE", &SqlParser::ParseFunctionAcos},
    {"IDENTITY", &SqlParser::ParseFunctionIdentity},
    {"IFNULL", &SqlParser::ParseFunctionIfnull},
    {"IIF", &SqlParser::ParseFunctionIif},
    {"INDEX_COL", &SqlParser::ParseFunctionIndexCol},
    {"INDEX_COLORDER", &SqlParser::ParseFunctionIndexColorder},
    {"INDEX_NAME", &SqlParser::ParseFunctionIndexName},
    {"INITCAP", &SqlParser::ParseFunctionAcos},
    {"INSERT", &SqlParser::ParseFunctionInsert},
    {"INSERTSTR", &SqlParser::ParseFunctionInsertstr},
    {"INSTANCE_ID", &SqlParser::ParseFunctionDbInstanceid},
    {"INSTANCE_NAME", &SqlParser::ParseFunctionInstanceName},
    {"INSTR", &SqlParser::ParseFunctionInstr},
    {"INSTRB", &SqlParser::ParseFunctionInstrb},
    {"INT", &SqlParser::ParseFunctionInteger},
    {"INTEGER", &SqlParser::ParseFunctionInteger},
    {"INTTOHEX", &SqlParser::ParseFunctionInttohex},
    {"ISDATE", &SqlParser::ParseFunctionAcos},
    {"ISNULL", &SqlParser::ParseFunctionIsnull},
    {"ISNUMERIC", &SqlParser::ParseFunctionAcos},
    {"IS_SINGLEUSERMODE", &SqlParser::ParseFunctionHostId},
    {"JULIAN_DAY", &SqlParser::ParseFunctionJulianDay},
    {"LASTAUTOINC", &SqlParser::ParseFunctionLastautoinc},
    {"LAST_DAY", &SqlParser::ParseFunctionLastDay},
    {"LCASE", &SqlParser::ParseFunctionLcase},
    {"LEAST", &SqlParser::ParseFunctionLeast},
    {"LEFT", &SqlParser::ParseFunctionLeft},
    {"LEN", &SqlParser::ParseFunctionLen},
    {"LENGTH", &SqlParser::ParseFunctionLength},
    {"LENGTHB", &SqlParser::ParseFunctionLengthb},
    {"LESSER", &SqlParser::ParseFunctionLesser},
    {"LIST", &SqlParser::ParseFunctionList},
    {"LN", &SqlParser::ParseFunctionAcos},
    {"LOCATE", &SqlParser::ParseFunctionLocate},
    {"LOCATE_IN_STRING", &SqlParser::ParseFunctionLocateInString},
    {"LOG", &SqlParser::ParseFunctionLog},
    {"LOG10", &SqlParser::ParseFunctionLog10},
    {"LONG_VARCHAR", &SqlParser::ParseFunctionLongVarchar},
    {"LONG_VARGRAPHIC", &SqlParser::ParseFunctionLongVarchar},
    {"LOWER", &SqlParser::ParseFunctionLower},
    {"LPAD", &SqlParser::ParseFunctionLpad},
    {"LTRIM", &SqlParser::ParseFunctionLtrim},
    {"MAX", &SqlParser::ParseFunctionMax},
    {"MDY", &SqlParser::ParseFunctionMdy},
    {"MICROSECOND", &SqlParser::ParseFunctionMicrosecond},
    {"MIDNIGHT_SECONDS", &SqlParser::ParseFunctionMidnightSeconds},
    {"MIN", &SqlParser::ParseFunctionMin},
    {"MINUTE", &SqlParser::ParseFunctionMinute},
    {"MOD", &SqlParser::ParseFunctionMod},
    {"MONTH", &SqlParser::ParseFunctionMonth},
    {"MONTHNAME", &SqlParser::ParseFunctionMonthname},
    {"MONTHS_BETWEEN", &SqlParser::ParseFunctionMonthsBetween},
    {"MULTIPLY_ALT", &SqlParser::ParseFunctionMultiplyAlt},
    {"NCHAR", &SqlParser::ParseFunctionNchar},
    {"NCLOB", &SqlParser::ParseFunctionNclob},
    {"NEWID", &SqlParser::ParseFunctionNewid},
    {"NEWIDSTRING", &SqlParser::ParseFunctionNewidstring},
    {"NEXT_DAY", &SqlParser::ParseFunctionNextDay},
    {"NEXT_IDENTITY", &SqlParser::ParseFunctionNextIdentity},
    {"NOW", &SqlParser::ParseFunctionNow},
    {"NULLIF", &SqlParser::ParseFunctionGetBit},
    {"NUMBER", &SqlParser::ParseFunctionNumber},
    {"NVARCHAR", &SqlParser::ParseFunctionNvarchar},
    {"NVL", &SqlParser::ParseFunctionNvl},
    {"NVL2", &SqlParser::ParseFunctionNvl2},
    {"OBJECT_ID", &SqlParser::ParseFunctionObjectId},
    {"OBJECT_NAME", &SqlParser::ParseFunctionObjectName},
    {"OBJECT_OWNER_ID", &SqlParser::ParseFunctionObjectOwnerId},
    {"OCTET_LENGTH", &SqlParser::ParseFunctionOctetLength},
    {"OVERLAY", &SqlParser::ParseFunctionOverlay},
    {"PARTITION_ID", &SqlParser::ParseFunctionPartitionId},
    {"PARTITION_NAME", &SqlParser::ParseFunctionPartitionId},
    {"PARTITION_OBJECT_ID", &SqlParser::ParseFunctionObjectName},
    {"PASSWORD_RANDOM", &SqlParser::ParseFunctionPasswordRandom},
    {"PATINDEX", &SqlParser::ParseFunctionPatindex},
    {"PI", &SqlParser::ParseFunctionPi},
    {"POSITION", &SqlParser::ParseFunctionPosition},
    {"POSSTR", &SqlParser::ParseFunctionPosstr},
    {"POWER", &SqlParser::ParseFunctionPower},
    {"QUARTER", &SqlParser::ParseFunctionQuarter},
    {"RADIANS", &SqlParser::ParseFunctionRadians},
    {"RAISERROR", &SqlParser::ParseFunctionRaiserror},
    {"RAISE_ERROR", &SqlParser::ParseFunctionRaiseError},
    {"RAND", &SqlParser::ParseFunctionRand},
    {"RAND2", &SqlParser::ParseFunctionRand2},
    {"RANK", &SqlParser::ParseFunctionRank},
    {"REAL", &SqlParser::ParseFunctionDouble},
    {"REGEXP_LIKE", &SqlParser::ParseFunctionRegexpLike},
    {"REGEXP_SUBSTR", &SqlParser::ParseFunctionRegexpSubstr},
    {"REMAINDER", &SqlParser::ParseFunctionRemainder},
    {"REPEAT", &SqlParser::ParseFunctionRepeat},
    {"REPLACE", &SqlParser::ParseFunctionReplace},
    {"REPLICATE", &SqlParser::ParseFunctionReplicate},
    {"RESERVE_IDENTITY", &SqlParser::ParseFunctionReserveIdentity},
    {"REVERSE", &SqlParser::ParseFunctionAcos},
    {"RIGHT", &SqlParser::ParseFunctionRight},
    {"ROUND", &SqlParser::ParseFunctionRound},
    {"ROUND_TIMESTAMP", &SqlParser::ParseFunctionRoundTimestamp},
    {"ROW_NUMBER", &SqlParser::ParseFunctionRowNumber},
    {"RPAD", &SqlParser::ParseFunctionRpad},
    {"RTRIM", &SqlParser::ParseFunctionRtrim},
    {"SCOPE_IDENTITY", &SqlParser::ParseFunctionScopeIdentity},
    {"SECOND", &SqlParser::ParseFunctionSecond},
    {"SIGN", &SqlParser::ParseFunctionSign},
    {"SIN", &SqlParser::ParseFunctionAcos},
    {"SINH", &SqlParser::ParseFunctionSinh},
    {"SMALLINT", &SqlParser::ParseFunctionSmallint},
    {"SOUNDEX", &SqlParser::ParseFunctionAcos},
    {"SPACE", &SqlParser::ParseFunctionSpace},
    {"SPID_INSTANCE_ID", &SqlParser::ParseFunctionObjectId},
    {"SQLERRM", &SqlParser::ParseFunctionSqlerrm},
    {"SQRT", &SqlParser::ParseFunctionSqrt},
    {"SQUARE", &SqlParser::ParseFunctionSquare},
    {"STR", &SqlParser::ParseFunctionStr},
    {"STRING", &SqlParser::ParseFunctionString},
    {"STRING_AGG", &SqlParser::ParseFunctionStringAgg},
    {"STRIP", &SqlParser::ParseFunctionStrip},
    {"STRTOBIN", &SqlParser::ParseFunctionAcos},
    {"STR_REPLACE", &SqlParser::ParseFunctionStrReplace},
    {"STUFF", &SqlParser::ParseFunctionStuff},
    {"SUBDATE", &SqlParser::ParseFunctionDateSub},
    {"SUBSTR", &SqlParser::ParseFunctionSubstr},
    {"SUBSTR2", &SqlParser::ParseFunctionSubstr2},
    {"SUBSTRB", &SqlParser::ParseFunctionSubstrb},
    {"SUBSTRING", &SqlParser::ParseFunctionSubstring},
    {"SUM", &SqlParser::ParseFunctionSum},
    {"SUSER_ID", &SqlParser::ParseFunctionSuserId},
    {"SUSER_NAME", &SqlParser::ParseFunctionSuserName},
    {"SWITCHOFFSET", &SqlParser::ParseFunctionGetBit},
    {"SYSDATETIME", &SqlParser::ParseFunctionSysdatetime},
    {"SYSDATETIMEOFFSET", &SqlParser::ParseFunctionSysdatetimeoffset},
    {"SYSUTCDATETIME", &SqlParser::ParseFunctionSysutcdatetime},
    {"SYS_CONTEXT", &SqlParser::ParseFunctionSysContext},
    {"SYS_GUID", &SqlParser::ParseFunctionSysGuid},
    {"TAN", &SqlParser::ParseFunctionAcos},
    {"TANH", &SqlParser::ParseFunctionTanh},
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
    {"TRUNC", &SqlParser::ParseFunctionTrunc},
    {"TRUNCATE", &SqlParser::ParseFunctionTruncate},
    {"TRUNCNUM", &SqlParser::ParseFunctionTruncnum},
    {"TRUNC_TIMESTAMP", &SqlParser::ParseFunctionTruncTimestamp},
    {"TRY_CAST", &SqlParser::ParseFunctionTryCast},
    {"TRY_CONVERT", &SqlParser::ParseFunctionTryConvert},
    {"TRY_PARSE", &SqlParser::ParseFunctionTryParse},
    {"TSEQUAL", &SqlParser::ParseFunctionTsequal},
    {"UCASE", &SqlParser::ParseFunctionUcase},
    {"UHIGHSURR", &SqlParser::ParseFunctionGetBit},
    {"ULOWSURR", &SqlParser::ParseFunctionGetBit},
    {"UNICODE", &SqlParser::ParseFunctionAcos},
    {"UNISTR", &SqlParser::ParseFunctionUnistr},
    {"UPDATE", &SqlParser::ParseFunctionUpdate},
    {"UPPER", &SqlParser::ParseFunctionUpper},
    {"USCALAR", &SqlParser::ParseFunctionUscalar},
    {"USERENV", &SqlParser::ParseFunctionUserenv},
    {"USER_ID", &SqlParser::ParseFunctionUserId},
    {"USER_NAME", &SqlParser::ParseFunctionUserName},
    {"VALUE", &SqlParser::ParseFunctionValue},
    {"VARCHAR", &SqlParser::ParseFunctionVarchar},
    {"VARCHAR_BIT_FORMAT", &SqlParser::ParseFunctionVarcharBitFormat},
    {"VARCHAR_FORMAT", &SqlParser::ParseFunctionVarcharFormat},
    {"VARCHAR_FORMAT_BIT", &SqlParser::ParseFunctionVarcharFormatBit},
    {"VARGRAPHIC", &SqlParser::ParseFunctionVargraphic},
    {"VSIZE", &SqlParser::ParseFunctionAcos},
    {"WEEK", &SqlParser::ParseFunctionWeek},
    {"WEEK_ISO", &SqlParser::ParseFunctionWeekIso},
    {"XMLAGG", &SqlParser::ParseFunctionXmlagg},
    {"XMLATTRIBUTES", &SqlParser::ParseFunctionXmlattributes},
    {"XMLCAST", &SqlParser::ParseFunctionXmlcast},
    {"XMLCDATA", &SqlParser::ParseFunctionAcos},
    {"XMLCOMMENT", &SqlParser::ParseFunctionAcos},
    {"XMLCONCAT", &SqlParser::ParseFunctionBinToNum},
    {"XMLDIFF", &SqlParser::ParseFunctionXmldiff},
    {"XMLDOCUMENT", &SqlParser::ParseFunctionAcos},
    {"XMLELEMENT", &SqlParser::ParseFunctionXmlelement},
    {"XMLEXTRACT", &SqlParser::ParseFunctionXmlextract},
    {"XMLFOREST", &SqlParser::ParseFunctionXmlforest},
    {"XMLGEN", &SqlParser::ParseFunctionXmlgen},
    {"XMLISVALID", &SqlParser::ParseFunctionXmlisvalid},
    {"XMLNAMESPACES", &SqlParser::ParseFunctionXmlnamespaces},
    {"XMLPARSE", &SqlParser::ParseFunctionXmlparse},
    {"XMLPATCH", &SqlParser::ParseFunctionGetBit},
    {"XMLPI", &SqlParser::ParseFunctionXmlpi},
    {"XMLQUERY", &SqlParser::ParseFunctionXmlquery},
    {"XMLREPRESENTATION", &SqlParser::ParseFunctionAcos},
    {"XMLROOT", &SqlParser::ParseFunctionXmlroot},
    {"XMLROW", &SqlParser::ParseFunctionXmlrow},
    {"XMLSEQUENCE", &SqlParser::ParseFunctionXmlsequence},
    {"XMLSERIALIZE", &SqlParser::ParseFunctionXmlserialize},
    {"XMLTEXT", &SqlParser::ParseFunctionAcos},
    {"XMLTRANSFORM", &SqlParser::ParseFunctionGetBit},
    {"XMLVALIDATE", &SqlParser::ParseFunctionXmlvalidate},
    {"XMLXSROBJECTID", &SqlParser::ParseFunctionAcos},
    {"XSLTRANSFORM", &SqlParser::ParseFunctionXsltransform},
    {"YEAR", &SqlParser::ParseFunctionYear},
    {"ZEROIFNULL", &SqlParser::ParseFunctionZeroifnull},
};

constexpr size_t kBuiltinCount = std::size(kBuiltinFunctions);

// The entries by first letter and length, each bucket in table order.
struct BuiltinIndex {
  static constexpr size_t kBuckets = 26 * (kLongestName + 1);
  uint16_t start[kBuckets + 1] = {};
  uint16_t order[kBuiltinCount] = {};
  static constexpr size_t Bucket(char first, size_t len) {
    return static_cast<size_t>(first - 'A') * (kLongestName + 1) + len;
  }
};

constexpr BuiltinIndex kBuiltinIndex = [] {
  BuiltinIndex index;
  uint16_t counts[BuiltinIndex::kBuckets] = {};
  for (const BuiltinFunction& f : kBuiltinFunctions) ++counts[BuiltinIndex::Bucket(f.name[0], f.name.size())];
  for (size_t b = 0; b < BuiltinIndex::kBuckets; ++b) index.start[b + 1] = static_cast<uint16_t>(index.start[b] + counts[b]);
  uint16_t fill[BuiltinIndex::kBuckets] = {};
  for (size_t i = 0; i < kBuiltinCount; ++i) {
    size_t b = BuiltinIndex::Bucket(kBuiltinFunctions[i].name[0], kBuiltinFunctions[i].name.size());
    index.order[index.start[b] + fill[b]++] = static_cast<uint16_t>(i);
  }
  return index;
}();

// Every name is upper case, begins with a letter and fits kLongestName.
constexpr bool BuiltinNamesFit() {
  for (const BuiltinFunction& f : kBuiltinFunctions) {
    if (f.name.empty() || f.name.size() > kLongestName || f.name[0] < 'A' || f.name[0] > 'Z') return false;
    for (char c : f.name)
      if (c >= 'a' && c <= 'z') return false;
  }
  return true;
}
static_assert(BuiltinNamesFit());

// The handler of a built-in name as written (not its replacement text), or
// null; the first entry of a name counts. Quoted and qualified names never
// match.
SqlParser::FunctionHandler FindBuiltin(const Token* name) {
  if (name->source == nullptr || name->source_len == 0 || name->source_len > kLongestName) return nullptr;
  char upper[kLongestName];
  for (uint32_t i = 0; i < name->source_len; ++i) {
    char c = name->source[i];
    upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  }
  if (upper[0] < 'A' || upper[0] > 'Z') return nullptr;
  const size_t bucket = BuiltinIndex::Bucket(upper[0], name->source_len);
  for (uint16_t k = kBuiltinIndex.start[bucket]; k < kBuiltinIndex.start[bucket + 1]; ++k) {
    const BuiltinFunction& f = kBuiltinFunctions[kBuiltinIndex.order[k]];
    if (std::memcmp(f.name.data(), upper, name->source_len) == 0) return f.handler;
  }
  return nullptr;
}

// Names from S to Z answer false when their handler fails; the others fall
// back to the pass-through.
bool FallsBackToPassThrough(const Token* name) {
  char c = name->source[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return c < 'S';
}

// The call's "(" and last token are kept only when asked: each record costs
// a look-up in a table that a long script makes large.
void MarkFunctionCall(Token* name, Token* open, Token* last, bool keep_ends) {
  name->type = TOKEN_FUNCTION;
  if (!keep_ends) return;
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
  tk_logger::log(tk_log_detail, "SqlParser::ParseFunction(%.*s)", Len(name), Txt(name));
  // Only these targets' translators look at a call's ends again.
  const bool keep_ends = IsTarget(SQL_SQLSERVER, SQL_DIALECT_15);

  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && Is(name, "ERROR_MESSAGE") && routine_.catch_depth > 0) {
    // The exception handler a CATCH part became has the message in SQLERRM.
    if (Token* close = GetNextCharToken(')')) {
      Token::Change(name, "SQLERRM", nullptr);
      Token::RemoveRange(open, close);
      MarkFunctionCall(name, open, close, keep_ends);
      return true;
    }
  }

  if (ParseXmlMethodCall(name, open)) {
    MarkFunctionCall(name, open, GetLastToken(), keep_ends);
    return true;
  }

  if (FunctionHandler handler = FindBuiltin(name)) {
    if ((this->*handler)(name, open)) {
      MarkFunctionCall(name, open, GetLastToken(), keep_ends);
      RecordFunctionCall(name);
      if (_stats != nullptr) RecordBuiltinFunction(name);
      return true;
    }
    if (!FallsBackToPassThrough(name)) return false;
  }
  if (!ParseGenericFunction(name)) return false;
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) DropTrailingDefaults(open, GetLastToken());
  if (IsSqlServerSource() && name->source != nullptr && name->source_len > 0 &&
      (std::memchr(name->source, '.', name->source_len) != nullptr ||
       std::memchr(name->source, '[', name->source_len) != nullptr)) {
    // A user function's name: dbo and brackets go as from any object name.
    ConvertIdentifier(name, IDENT_OBJECT);
  }
  MarkFunctionCall(name, open, GetLastToken(), keep_ends);
  if (IsTarget(SQL_SQLSERVER)) AddDboPrefix(name);
  RecordUnknownFunction(name);
  return true;
}

// name "(" [expression {"," expression}] ")": the arguments are translated,
// the name, parentheses and commas stay. False when the text ends inside the
// call. A token other than "," or ")" after an argument is given back to the
// caller (a form of a call not known here): the name stays a call.
bool SqlParser::ParseGenericFunction(Token* name) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseGenericFunction(%.*s)", Len(name), Txt(name));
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
