// The lock HOLDLOCK (or SERIALIZABLE) takes on the key a query or a MERGE
// reads. SQL Server locks the key's range, so that a second session that
// checks the key waits, and inserts it no second time, until the first one's
// transaction ends; PostgreSQL locks no range: the converted statement takes
// the support file's advisory lock on the key first (pellador_key_lock).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sqlparser/sqlparser.h"

namespace sqlkeylock {

// One column of the key and the value the condition gives it.
struct KeyPart {
  std::string column;  // without its table, as NameKey gives it
  std::string value;   // the value's output text
};

// What the other side of a `column = value` term may be.
enum class KeyValue {
  kConstant,     // one variable, number or string: the same for every row
  kOtherTables,  // any expression that names no column of the locked table
};

// The table's part of the key: its name without schema, as NameKey gives it.
std::string TableKey(std::string_view name);

// The key a condition from `first` through `last` names: its terms joined by
// AND at the top that read `column = value` (either way round), the column
// one of the locked table `own` (an alias, or a table's name without schema,
// as NameKey gives it; a bare name counts with `bare`). None when an OR
// stands at the top, which names no one key.
std::vector<KeyPart> ReadKeyParts(Token* first, Token* last, std::string_view own, bool bare, KeyValue value);

// pellador_key_lock('table', 'column', CAST(value AS TEXT), ...), the parts
// in the order of their columns, so that a key written either way locks the
// same; keywords in lower case with `lower`.
std::string KeyLockCall(std::string_view table, std::vector<KeyPart> parts, bool lower);

}  // namespace sqlkeylock
