// Date-literal format mask: the format a string literal must be read with to
// become a date, chosen from the literal's shape. Positions count the quotes.
#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"

// The mask is appended, with its own quotes, only on the paths that return true; a refused literal
// leaves the buffer untouched.
bool SqlParser::GetDateFormatMask(Token* literal, TextBuffer& mask) {
  if (literal == nullptr || literal->type != TOKEN_STRING || literal->source == nullptr || literal->source_len == 0)
    return false;
  tk_logger::log(tk_log_detail, "SqlParser::GetDateFormatMask(%.*s)", static_cast<int>(literal->source_len), static_cast<const char*>(literal->source));
  uint32_t len = literal->source_len;
  // Eight characters and two quotes: length alone decides here, the content is not looked at.
  if (len == 10) {
    mask.Append("'YYYYMMDD'");
    return true;
  }
  if (len == 12) {
    static const struct {
      char separator;
      const char* mask;
    } kForms[] = {{'/', "'MM/DD/YYYY'"}, {'-', "'MM-DD-YYYY'"}, {'.', "'MM.DD.YYYY'"}};
    for (const auto& form : kForms) {
      if (!Token::IsCharAt(literal, form.separator, 3) || !Token::IsCharAt(literal, form.separator, 6))
        continue;
      int32_t first = Token::GetIntAt(literal, 1, 2);
      int32_t second = Token::GetIntAt(literal, 4, 2);
      // Month and day must be equal, since their order cannot be told otherwise: '03/03/2024'
      // passes, '03/04/2024' is refused.
      if (first == -1 || second == -1 || first != second) return false;
      mask.Append(form.mask);
      return true;
    }
    return false;
  }
  if (len >= 19) {
    int32_t month = Token::GetIntAt(literal, 6, 2);
    // The opening quote is position 0, so in '2024-01-31 10:20:30' the dashes fall at 5 and 8, the
    // colons at 14 and 17.
    if (!Token::IsCharAt(literal, '-', 5) || !Token::IsCharAt(literal, '-', 8) ||
        !Token::IsCharAt(literal, ':', 14) || !Token::IsCharAt(literal, ':', 17))
      return false;
    if (month > 12) return false;
    mask.Append("'YYYY-MM-DD HH24:MI:SS");
    if (len > 19) mask.Append(".FF");
    mask.Append("'");
    return true;
  }
  return false;
}
