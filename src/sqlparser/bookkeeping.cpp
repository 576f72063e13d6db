// Routine bookkeeping: variables, object notes, saved blocks, context stack.
#include "sqlparser/sqlparser.h"

// Object notes only change the output for Greenplum targets; none is noted yet.
void SqlParser::ApplyObjectNotes() {}
