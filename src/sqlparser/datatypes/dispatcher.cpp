// Data-type dispatcher: offers a type name to every converter in a fixed
// order; the first that knows the name converts it in place.
#include "sqlparser/datatypes/type_support.h"

namespace {

using Converter = bool (SqlParser::*)(Token*, TypeContext);

// Longer names that share a prefix come first (CHARACTER before CHAR,
// DATETIME before DATE); names are compared whole, so the order only keeps
// each converter's turn stable.
constexpr Converter kConverters[] = {
    &SqlParser::ParseAutoincType,          &SqlParser::ParseBfileType,
    &SqlParser::ParseBigdatetimeType,      &SqlParser::ParseBigintType,
    &SqlParser::ParseBigserialType,        &SqlParser::ParseBigtimeType,
    &SqlParser::ParseBinaryType,           &SqlParser::ParseBinaryDoubleType,
    &SqlParser::ParseBinaryFloatType,      &SqlParser::ParseBitType,
    &SqlParser::ParseBlobType,             &SqlParser::ParseBooleanType,
    &SqlParser::ParseByteaType,            &SqlParser::ParseByteType,
    &SqlParser::ParseByteintType,          &SqlParser::ParseCharacterType,
    &SqlParser::ParseCharType,             &SqlParser::ParseClobType,
    &SqlParser::ParseCurdoubleType,        &SqlParser::ParseDatetimeType,
    &SqlParser::ParseDatetime2Type,        &SqlParser::ParseDatetimeoffsetType,
    &SqlParser::ParseDateType,             &SqlParser::ParseDbclobType,
    &SqlParser::ParseDecfloatType,         &SqlParser::ParseDecimalType,
    &SqlParser::ParseDoubleType,           &SqlParser::ParseFixedType,
    &SqlParser::ParseFloatType,            &SqlParser::ParseFloat4Type,
    &SqlParser::ParseFloat8Type,           &SqlParser::ParseGraphicType,
    &SqlParser::ParseImageType,            &SqlParser::ParseIntervalType,
    &SqlParser::ParseIntType,              &SqlParser::ParseInt1Type,
    &SqlParser::ParseInt2Type,             &SqlParser::ParseInt3Type,
    &SqlParser::ParseInt4Type,             &SqlParser::ParseInt8Type,
    &SqlParser::ParseLogicalType,          &SqlParser::ParseLongblobType,
    &SqlParser::ParseLongType,             &SqlParser::ParseLongtextType,
    &SqlParser::ParseLvarcharType,         &SqlParser::ParseMediumblobType,
    &SqlParser::ParseMediumintType,        &SqlParser::ParseMediumtextType,
    &SqlParser::ParseMemoType,             &SqlParser::ParseMiddleintType,
    &SqlParser::ParseMoneyType,            &SqlParser::ParseNationalType,
    &SqlParser::ParseNcharType,            &SqlParser::ParseNclobType,
    &SqlParser::ParseNmemoType,            &SqlParser::ParseNtextType,
    &SqlParser::ParseNumberType,           &SqlParser::ParseNumericType,
    &SqlParser::ParseNvarcharType,         &SqlParser::ParseNvarchar2Type,
    &SqlParser::ParseRawType,              &SqlParser::ParseRealType,
    &SqlParser::ParseRefcursorType,        &SqlParser::ParseRowidType,
    &SqlParser::ParseRowversionType,       &SqlParser::ParseSerialType,
    &SqlParser::ParseSerial2Type,          &SqlParser::ParseSerial4Type,
    &SqlParser::ParseSerial8Type,          &SqlParser::ParseShortType,
    &SqlParser::ParseSmalldatetimeType,    &SqlParser::ParseSmallfloatType,
    &SqlParser::ParseSmallintType,         &SqlParser::ParseSmallmoneyType,
    &SqlParser::ParseSmallserialType,      &SqlParser::ParseStringType,
    &SqlParser::ParseSysnameType,
    &SqlParser::ParseTextType,             &SqlParser::ParseTimeType,
    &SqlParser::ParseTimetzType,           &SqlParser::ParseTimestampType,
    &SqlParser::ParseTimestamptzType,      &SqlParser::ParseTinyblobType,
    &SqlParser::ParseTinyintType,          &SqlParser::ParseTinytextType,
    &SqlParser::ParseUnicodeType,          &SqlParser::ParseUnicharType,
    &SqlParser::ParseUniqueidentifierType, &SqlParser::ParseUniqueidentifierstrType,
    &SqlParser::ParseUnitextType,          &SqlParser::ParseUnivarcharType,
    &SqlParser::ParseUnsignedType,         &SqlParser::ParseUrowidType,
    &SqlParser::ParseUuidType,             &SqlParser::ParseVarbinaryType,
    &SqlParser::ParseVarbitType,           &SqlParser::ParseVarcharType,
    &SqlParser::ParseVarchar2Type,         &SqlParser::ParseVargraphicType,
    &SqlParser::ParseXmlType,              &SqlParser::ParseXmltypeType,
    &SqlParser::ParseYearType,
};
static_assert(sizeof kConverters / sizeof kConverters[0] == 102);

}  // namespace

bool SqlParser::ParseDataType(Token* type, TypeContext context) {
  if (type == nullptr) {
    tk_logger::log(1, "SqlParser::ParseDataType(%s)", "NULL");
    return false;
  }
  sqltypes::Trace("ParseDataType", type);
  for (Converter convert : kConverters)
    if ((this->*convert)(type, context)) return true;
  // A name no converter knows may be a type the routine declared itself.
  ParseUserDefinedType(type, context);
  return false;
}
