// Host-language output hooks (Java, COBOL).
#include "sqlparser/sqlparser.h"

// COBOL host-program mode is never used by the conversion run.
void SqlParser::CreateCobolConverter() {}
