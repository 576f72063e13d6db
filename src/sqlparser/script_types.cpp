/*
 * Turns names into lower-case keys and files under them what a script's definitions say: tables
 * with their column kinds, lengths and identities, functions, alias types, views and triggers.
 * Writers tell a map's log about a key and then change the map; look-ups build the key in one
 * buffer per thread, log the read and search. That log lets texts read apart be compared, checked
 * and merged through TakeChanges, NoteSeen, Holds and Apply. For one statement, UseTable gathers
 * pointers to its tables' lists, and the Scope methods answer for a column from all of them
 * together. Whatever replaces the maps wholesale must also drop those pointers.
 */
#include "sqlparser/script_types.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "sqlparser/name_case.h"

namespace {

// Only A to Z change, whatever the locale; bytes of letters beyond ASCII pass through, and
// WithLowerLetters deals with them for function names.
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Expects a finished key, not the name as written: brackets and a leading dbo. or tempdb.. would
// hide the first character, so [#T] must have become #t by now.
bool IsLocal(std::string_view key) { return !key.empty() && (key[0] == '#' || key[0] == '@'); }

// The last part of a dotted name, for a column written with its table.
std::string_view LastPart(std::string_view name) {
  // A dot inside brackets or quotes belongs to the part.
  char quote = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    // Inside a quoted part only its own closing character counts, so a.[b.c] gives [b.c] and not
    // c].
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '[') {
      quote = ']';
    } else if (c == '"') {
      quote = '"';
    } else if (c == '.') {
      // A later dot overwrites the offset, so the last one outside quotes wins. Without a dot the
      // whole name comes back, and callers compare sizes to tell whether there was a qualifier.
      start = i + 1;
    }
  }
  return name.substr(start);
}

// The key bytes of from[0, n) into `to` (room for n bytes): ASCII letters in
// lower case, brackets and double quotes left out. The count written.
size_t LowerKeyBytes(const char* from, size_t n, char* to) {
  char* const begin = to;
  for (size_t i = 0; i < n; ++i) {
    const char c = from[i];
    *to = LowerChar(c);
    // The byte is written first and the pointer moves on only if it is kept, so the next byte
    // overwrites a dropped one. [Ab] writes four times and ends as ab, count 2. That is why `to`
    // needs room for all n bytes.
    to += c != '[' && c != ']' && c != '"';
  }
  return static_cast<size_t>(to - begin);
}

// Names up to this size are lowered on the stack, sixteen bytes a step.
constexpr size_t kLocalKey = 64;

// Marks the entry of a column's lengths that says it is NCHAR, NVARCHAR or
// NTEXT: no column's name holds it.
constexpr char kNationalMark = '\x02';
// And the entry that holds a number column's digits.
constexpr char kDigitsMark = '\x03';

// LowerKeyBytes for a name of at most kLocalKey bytes, into `to` (kLocalKey
// bytes). `after_dot` gets the offset after the name's last dot (0 without
// one), when no byte was left out.
size_t LowerShortKey(std::string_view name, char* to, size_t& after_dot) {
  after_dot = 0;
#if defined(__SSE2__)
  // Zero-filled and aligned: the loop loads sixteen bytes at a time with an aligned load, and a
  // short last block must not read past the end of the name.
  alignas(16) char in[kLocalKey] = {};
  // An empty view may hold a null pointer, which memcpy must not be given even for no bytes.
  if (!name.empty()) std::memcpy(in, name.data(), name.size());
  const __m128i before_a = _mm_set1_epi8('A' - 1), after_z = _mm_set1_epi8('Z' + 1), case_bit = _mm_set1_epi8(0x20),
                open = _mm_set1_epi8('['), close = _mm_set1_epi8(']'), quote = _mm_set1_epi8('"'),
                dot = _mm_set1_epi8('.');
  size_t written = 0;
  for (size_t i = 0; i < name.size(); i += 16) {
    const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(in + i));
    // From 1 to 16: the bytes of this block that belong to the name. A name of 20 bytes gives 16,
    // then 4.
    const size_t count = name.size() - i < 16 ? name.size() - i : 16;
    const __m128i left_out =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, close)), _mm_cmpeq_epi8(bytes, quote));
    // One bit for each byte of the name in this block: a count of 5 gives 0x1f. It keeps matches
    // in the padding out of the tests below.
    const auto valid = static_cast<unsigned>((1ul << count) - 1);
    // A bracket or quote: the rest byte by byte.
    if ((static_cast<unsigned>(_mm_movemask_epi8(left_out)) & valid) != 0)
      return written + LowerKeyBytes(in + i, name.size() - i, to + written);
    // The highest set bit is the block's last dot. For dbo.t the mask is 8, clz gives 28, and 0 +
    // 32 - 28 = 4 is the offset of t. A later block with a dot overwrites it.
    if (const unsigned dots = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, dot))) & valid; dots != 0)
      after_dot = i + 32 - static_cast<size_t>(__builtin_clz(dots));
    // Signed compares: bytes from 0x80 are no letters.
    const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(bytes, before_a), _mm_cmplt_epi8(bytes, after_z));
    // Setting bit 0x20 turns A (0x41) into a (0x61). The store always writes sixteen bytes;
    // `written` is a multiple of 16 here and at most 48, so it ends within kLocalKey. Bytes after
    // the returned count are padding and not part of the key.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + written), _mm_or_si128(bytes, _mm_and_si128(upper, case_bit)));
    written += count;
  }
  return written;
#else
  // This takes the last dot even inside brackets. The result is then shorter than the name, which
  // tells the caller not to use the offset.
  for (size_t i = 0; i < name.size(); ++i)
    if (name[i] == '.') after_dot = i + 1;
  return LowerKeyBytes(name.data(), name.size(), to);
#endif
}

// Key(routine), kept for the routine the look-ups keep asking about.
const std::string& RoutineKeyOf(std::string_view routine) {
  thread_local std::string text;
  thread_local std::string key;
  // Compares the text, not the address, since the caller's buffer may be reused for another
  // routine. Both strings start empty, which is already right for an empty routine name.
  if (std::string_view(text) != routine) {
    text.assign(routine);
    key.clear();
    ScriptTypes::AppendKey(key, routine);
  }
  return key;
}

// The key of the schema a routine is created in ("sales" for sales.p;
// brackets and quotes dropped), empty for dbo or none; kept for the routine
// the look-ups keep asking about.
const std::string& RoutineSchemaKeyOf(std::string_view routine) {
  thread_local std::string text;
  thread_local std::string key;
  if (std::string_view(text) != routine) {
    text.assign(routine);
    key.clear();
    const std::string_view last = LastPart(routine);
    if (last.size() < routine.size()) {
      // The extra 1 takes off the dot between schema and name: for [Sales].P the last part is P,
      // and [Sales] becomes sales.
      ScriptTypes::AppendKey(key, routine.substr(0, routine.size() - last.size() - 1));
      // Tables of dbo are filed without a schema, so there is no second key for ReadTableKey to
      // try.
      if (key == "dbo") key.clear();
    }
  }
  return key;
}

// The thread's buffer for a look-up's key, emptied: a look-up allocates
// nothing once it has grown. Valid up to the next look-up.
std::string& LookupBuffer() {
  // One buffer serves all the look-ups of a thread. A caller that needs two keys at once must copy
  // the first or be finished with it before it asks for the second.
  thread_local std::string key;
  key.clear();
  return key;
}

// Key(name) in the look-up buffer.
const std::string& LookupKey(std::string_view name) {
  std::string& key = LookupBuffer();
  ScriptTypes::AppendKey(key, name);
  return key;
}

// A function's key: Key(name) with its letters beyond ASCII in lower case
// too, as a routine's name is found in any letter case (namecase::Lower).
std::string& WithLowerLetters(std::string& key) {
  // ASCII letters are lower case already, so the usual name is spared the conversion and its new
  // string.
  if (namecase::HasNonAscii(key)) key = namecase::Lower(key);
  return key;
}

const std::string& FunctionLookupKey(std::string_view name) {
  // Must give the same bytes as FunctionKey, under which the functions are stored, or a stored
  // function is never found.
  std::string& key = LookupBuffer();
  ScriptTypes::AppendKey(key, name);
  return WithLowerLetters(key);
}

// Key(LastPart(column)) in the look-up buffer. A short name without brackets
// or quotes is lowered once: its last part follows its last dot.
const std::string& ColumnLookupKey(std::string_view column) {
  char local[kLocalKey];
  size_t start = 0;
  // The size test comes first, as LowerShortKey has room for kLocalKey bytes only. A result
  // shorter than the name means a bracket or quote was dropped; `start` cannot be used then, and
  // LastPart has to find the part with the quoting in view.
  if (column.size() > kLocalKey || LowerShortKey(column, local, start) != column.size())
    return LookupKey(LastPart(column));
  std::string& key = LookupBuffer();
  // O.Total is lowered to o.total with start 2, so total is the key.
  key.append(local + start, column.size() - start);
  return key;
}

}  // namespace

// A string of its own, for keys that are stored or must outlive the next look-up; look-ups append
// to the thread's buffer instead.
std::string ScriptTypes::Key(std::string_view name) {
  std::string key;
  AppendKey(key, name);
  return key;
}

// Adds the key after whatever `out` already holds, so callers can put a prefix in front; the
// dropping of dbo. looks only at the new bytes. `name` must not view the bytes of `out`, which may
// move when it grows.
void ScriptTypes::AppendKey(std::string& out, std::string_view name) {
  size_t start = out.size();
  const char* key = nullptr;
  size_t size = 0;
  char local[kLocalKey];
  if (name.size() <= kLocalKey) {
    size_t after_dot = 0;
    size = LowerShortKey(name, local, after_dot);
    key = local;
  } else {
    // A long name is lowered straight into `out`: first room for every byte, then cut back to the
    // count kept. The pointer is taken after the growth, since that may move the string.
    out.resize(start + name.size());
    size = LowerKeyBytes(name.data(), name.size(), out.data() + start);
    out.resize(start + size);
    key = out.data() + start;
  }
  // Tested on the lowered bytes, so [DBO].[T] also becomes t. The size must exceed the prefix, so
  // a bare dbo. is not turned into an empty key.
  size_t drop = 0;
  if (size > 4 && std::memcmp(key, "dbo.", 4) == 0) drop = 4;
  // tempdb..#t is #t.
  if (size - drop > 8 && std::memcmp(key + drop, "tempdb..", 8) == 0) drop += 8;
  // The pointer tells which way was taken: a short key is still in the local buffer and is
  // appended without its prefix, a long one is already in `out` and has the prefix cut out.
  if (key == local) {
    out.append(key + drop, size - drop);
  } else if (drop != 0) {
    out.erase(start, drop);
  }
}

namespace {

// The knowledge of the text this thread reads (ScriptTypes::InForce).
thread_local const ScriptTypes* in_force = nullptr;

}  // namespace

// Keeps the one in force before, so these objects can nest and each puts back its predecessor;
// they must end in reverse order. Only a pointer is held, so `types` must outlive this object.
ScriptTypes::InForce::InForce(const ScriptTypes& types) : previous_(in_force) { in_force = &types; }

ScriptTypes::InForce::~InForce() { in_force = previous_; }

// Static, so code without a ScriptTypes at hand can ask; null also when nothing is in force on
// this thread.
const ScriptTypes::Alias* ScriptTypes::AliasInForce(std::string_view name) {
  return in_force != nullptr ? in_force->FindAlias(name) : nullptr;
}

void ScriptTypes::AddAlias(std::string_view name, Alias alias) {
  std::string key = Key(name);
  // The log gets the key before the next line moves it into the map and leaves it unspecified. The
  // other writers keep the same order.
  aliases_log_.Replaced(key);
  aliases_.insert_or_assign(std::move(key), SharedRecord<Alias>(std::move(alias)));
}

const ScriptTypes::Alias* ScriptTypes::FindAlias(std::string_view name) const {
  // The short way out is for a log that takes no reads. When it does, a name not found counts as
  // well, since another text may define it, so the key is built and logged even for an empty map.
  if (aliases_.empty() && !aliases_log_.reads()) return nullptr;  // no key to build
  const std::string& key = LookupKey(name);
  aliases_log_.Read(key);
  auto it = aliases_.find(key);
  return it != aliases_.end() ? &*it->second : nullptr;
}

void ScriptTypes::AddView(std::string_view name) {
  std::string key = Key(name);
  views_log_.Replaced(key);
  // Only the presence of the key counts; every writer stores true. The same map also holds INSTEAD
  // OF triggers, split trigger events and table types, kept apart from views by a control byte in
  // front.
  views_[std::move(key)] = true;
}

bool ScriptTypes::IsView(std::string_view name) const {
  if (views_.empty() && !views_log_.reads()) return false;  // no key to build
  const std::string& key = LookupKey(name);
  views_log_.Read(key);
  return views_.contains(key);
}

namespace {

// The keys of AddInsteadOf, which no view's name holds.
constexpr std::string_view kInsteadOfTable = "\x04table ";
constexpr std::string_view kInsteadOfTrigger = "\x04trigger ";

}  // namespace

void ScriptTypes::AddInsteadOf(std::string_view table, std::string_view trigger) {
  // Two entries for one trigger, so it can be found from either side: dbo.Orders and tr_Ins give
  // "\x04table orders" and "\x04trigger tr_ins".
  for (auto [prefix, name] : {std::pair{kInsteadOfTable, table}, std::pair{kInsteadOfTrigger, trigger}}) {
    std::string key(prefix);
    AppendKey(key, name);
    views_log_.Replaced(key);
    views_[std::move(key)] = true;
  }
}

bool ScriptTypes::HasInsteadOf(std::string_view table) const {
  if (views_.empty() && !views_log_.reads()) return false;  // no key to build
  std::string key(kInsteadOfTable);
  AppendKey(key, table);
  views_log_.Read(key);
  return views_.contains(key);
}

bool ScriptTypes::IsInsteadOfTrigger(std::string_view trigger) const {
  if (views_.empty() && !views_log_.reads()) return false;  // no key to build
  std::string key(kInsteadOfTrigger);
  AppendKey(key, trigger);
  views_log_.Read(key);
  return views_.contains(key);
}

namespace {

// The keys of AddSplitTriggerEvent, which no view's name holds.
std::string SplitTriggerKey(std::string_view event) {
  std::string key = "\x04event ";
  // The event goes in as given, without lowering, so the adding and the asking side must spell it
  // alike. The space after it marks where the trigger's key begins.
  key.append(event);
  key.push_back(' ');
  return key;
}

}  // namespace

void ScriptTypes::AddSplitTriggerEvent(std::string_view trigger, std::string_view event) {
  std::string key = SplitTriggerKey(event);
  AppendKey(key, trigger);
  views_log_.Replaced(key);
  views_[std::move(key)] = true;
}

bool ScriptTypes::HasSplitTriggerEvent(std::string_view trigger, std::string_view event) const {
  if (views_.empty() && !views_log_.reads()) return false;  // no key to build
  std::string key = SplitTriggerKey(event);
  AppendKey(key, trigger);
  views_log_.Read(key);
  return views_.contains(key);
}

namespace {

// A table type's key in the views' map: no view's key starts with it.
constexpr char kTableTypeMark = '\x02';

}  // namespace

void ScriptTypes::AddTableType(std::string_view name) {
  // The mark goes in before AppendKey, which still drops a dbo. after it: dbo.Ids is filed as the
  // mark and ids, and a view named ids keeps an entry of its own.
  std::string key(1, kTableTypeMark);
  AppendKey(key, name);
  views_log_.Replaced(key);
  views_[std::move(key)] = true;
}

bool ScriptTypes::IsTableType(std::string_view name) const {
  if (views_.empty() && !views_log_.reads()) return false;  // no key to build
  std::string key(1, kTableTypeMark);
  AppendKey(key, name);
  views_log_.Read(key);
  return views_.contains(key);
}

ScriptTypes::Kind ScriptTypes::KindOf(std::string_view type) {
  // A base type is one of the system's: its own name never reaches an alias.
  if (const Alias* alias = AliasInForce(type)) return BaseKindOf(alias->base);
  return BaseKindOf(type);
}

ScriptTypes::Kind ScriptTypes::BaseKindOf(std::string_view type) {
  // Key removes brackets as well, so [decimal](10, 2) arrives as decimal(10, 2) and the cut at the
  // parenthesis leaves decimal. Blanks in front are not trimmed: they would leave an empty name
  // and KIND_UNKNOWN.
  std::string key = Key(type);
  size_t end = key.find_first_of(" (\t\r\n");
  if (end != std::string::npos) key.resize(end);
  // Key drops only dbo. and tempdb.., so the system schema is taken off here: sys.int becomes int.
  if (key.size() > 4 && key.compare(0, 4, "sys.") == 0) key.erase(0, 4);
  if (key == "bit") return KIND_BIT;
  static constexpr std::string_view kStrings[] = {"char", "varchar", "nchar", "nvarchar", "text", "ntext", "sysname"};
  for (std::string_view s : kStrings)
    if (key == s) return KIND_STRING;
  if (key == "int" || key == "integer" || key == "smallint" || key == "tinyint") return KIND_INTEGER;
  if (key == "bigint") return KIND_BIGINT;
  if (key == "decimal" || key == "numeric" || key == "dec") return KIND_EXACT;
  if (key == "money" || key == "smallmoney") return KIND_MONEY;
  if (key == "float" || key == "real") return KIND_FLOAT;
  if (key == "date") return KIND_DATE;
  if (key == "time") return KIND_TIME;
  if (key == "datetime" || key == "datetime2" || key == "smalldatetime") return KIND_DATETIME;
  if (key == "datetimeoffset") return KIND_DATETIMEOFFSET;
  if (key == "xml") return KIND_XML;
  // KIND_OTHER means a type was written but is none of those above, alias names included when no
  // knowledge is in force; KIND_UNKNOWN means there was no name.
  return key.empty() ? KIND_UNKNOWN : KIND_OTHER;
}

std::string ScriptTypes::TableKey(std::string_view routine, std::string_view table) {
  std::string key;
  AppendTableKey(key, routine, table);
  return key;
}

void ScriptTypes::AppendTableKey(std::string& out, std::string_view routine, std::string_view table) {
  // The table's key is written first, because only the finished key shows whether the table is
  // local.
  const size_t start = out.size();
  AppendKey(out, table);
  // Temporary tables and table variables are the routine's own.
  if (!IsLocal(std::string_view(out).substr(start))) return;
  // routine key, \x01, then the table's.
  const std::string& routine_key = RoutineKeyOf(routine);
  // Makes room once for the routine's key and a separator, all filled with \x01; the copy then
  // covers all but the last byte. For routine dbo.P and table #T, "#t" becomes "p\x01#t".
  out.insert(start, routine_key.size() + 1, '\x01');
  std::copy(routine_key.begin(), routine_key.end(), out.begin() + static_cast<std::ptrdiff_t>(start));
}

// The key to read a table under, which depends on the routine's schema: in sales.p a plain Orders
// means sales.orders if that table is known, else orders. The reference is to the look-up buffer
// and lasts until the next look-up.
const std::string& ScriptTypes::ReadTableKey(std::string_view routine, std::string_view table) const {
  std::string& key = LookupBuffer();
  AppendTableKey(key, routine, table);
  const std::string& schema = RoutineSchemaKeyOf(routine);
  // A name with its schema (dbo. too) is found as written; a temporary
  // table's key holds \x01.
  if (schema.empty() || LastPart(table).size() != table.size() || key.find('\x01') != std::string::npos) return key;
  // A second buffer, since the plain key in the look-up buffer is still needed if the schema has
  // no such table.
  thread_local std::string own;
  own.assign(schema).append(1, '.').append(key);
  // Logged whether found or not: the choice between the two keys rests on this table being absent
  // as much as on its being there.
  tables_log_.Read(own);
  // The swap puts the chosen key into the look-up buffer, which is what `key` refers to. tables_
  // makes the choice for identities_ and lengths_ too, so all three maps are read under one name.
  if (tables_.contains(own)) key.swap(own);
  return key;
}

// Begins a table's definition afresh: columns, lengths and identity of an earlier one go.
// AddColumn and AddIdentityTable for the new definition must come after it.
void ScriptTypes::StartTable(std::string_view routine, std::string_view table) {
  std::string key = TableKey(routine, table);
  tables_log_.Replaced(key);
  // Most tables have no sized text column: their key stays out of lengths_.
  // A list is emptied, not erased, as the statement's scope may point to it.
  if (auto sized = lengths_.find(key); sized != lengths_.end()) {
    lengths_log_.Replaced(key);
    sized->second.clear();
  } else {
    lengths_log_.Replaced(key);
  }
  identities_log_.Replaced(key);
  identities_.erase(key);
  // Goes up wherever tables_ is changed, so a table found earlier can be told to be out of date.
  ++tables_version_;
  // Last, as it moves the key the steps above need. A known table keeps its entry and only loses
  // its columns; a new one gets an empty list, so Find sees the table even before its first
  // column.
  tables_[std::move(key)].clear();
}

void ScriptTypes::AddColumn(std::string_view routine, std::string_view table, std::string_view column, Kind kind,
                            int length, bool national, int digits) {
  std::string key = TableKey(routine, table);
  std::string name = Key(column);
  auto sized = lengths_.find(key);
  // Also entered when the column has nothing to record but the table has a list: the column may be
  // there from an earlier call, and its old entries must go.
  if (length > 0 || national || digits > 0 || sized != lengths_.end()) {
    lengths_log_.Changed(key);
    std::vector<std::pair<std::string, int>>& lengths = (sized != lengths_.end() ? sized->second : lengths_[key]).Edit();
    // A national column is one more entry, its name marked, of length 1.
    // The entry is name and mark (none: 0), its text made only when added.
    auto set = [&lengths, &name](char mark, int value) {
      // The size settles which entry is meant: name alone has 4 bytes, name with a mark has 5.
      // NVARCHAR(50) for Name gives name with 50 and name plus kNationalMark with 1.
      const size_t size = name.size() + (mark != 0 ? 1 : 0);
      auto at = std::find_if(lengths.begin(), lengths.end(), [&](const auto& c) {
        return c.first.size() == size && c.first.compare(0, name.size(), name) == 0 &&
               (mark == 0 || c.first.back() == mark);
      });
      // Zero or less means the column has no such property now, so an entry left from before is
      // removed rather than kept with a false value.
      if (value <= 0) {
        if (at != lengths.end()) lengths.erase(at);
      } else if (at != lengths.end()) {
        at->second = value;
      } else {
        lengths.emplace_back(name, value);
        if (mark != 0) lengths.back().first.push_back(mark);
      }
    };
    set(0, length);
    set(kNationalMark, national ? 1 : 0);
    set(kDigitsMark, digits > 0 ? digits : 0);
  }
  tables_log_.Changed(key);
  ++tables_version_;
  // The key is moved here, after its last use by the logs and lengths_.
  std::vector<std::pair<std::string, Kind>>& columns = tables_[std::move(key)].Edit();
  for (auto& [known, known_kind] : columns)
    if (known == name) {
      // A column added again changes its kind but keeps its place, which matters because
      // ColumnKinds and FilledKinds hand out kinds by position.
      known_kind = kind;
      return;
    }
  // New columns go to the end, so the list has the order of the calls.
  columns.emplace_back(std::move(name), kind);
}

std::string ScriptTypes::FunctionKey(std::string_view name) {
  std::string key = Key(name);
  return WithLowerLetters(key);
}

void ScriptTypes::AddFunction(std::string_view name, Kind kind) {
  std::string key = FunctionKey(name);
  functions_log_.Replaced(key);
  functions_[std::move(key)] = kind;
}

void ScriptTypes::AddFunctionName(std::string_view name) {
  std::string key = FunctionKey(name);
  // Only the name is known here, so a kind stored by AddFunction must not be overwritten with
  // KIND_UNKNOWN. The read is logged because the outcome rested on the entry being there.
  if (functions_.contains(key)) {
    functions_log_.Read(key);
    return;
  }
  functions_log_.Changed(key);
  // From now on HasFunction says true, while FunctionKind still gives KIND_UNKNOWN, the same as
  // for a function never seen.
  functions_.emplace(std::move(key), KIND_UNKNOWN);
}

bool ScriptTypes::HasFunction(std::string_view name) const {
  if (functions_.empty() && !functions_log_.reads()) return false;  // no key to build
  const std::string& key = FunctionLookupKey(name);
  functions_log_.Read(key);
  return functions_.contains(key);
}

void ScriptTypes::AddTableFunction(std::string_view name, TableFunctionColumns columns) {
  std::string key = FunctionKey(name);
  table_functions_log_.Replaced(key);
  table_functions_.insert_or_assign(std::move(key), SharedRecord<TableFunctionColumns>(std::move(columns)));
}

const ScriptTypes::TableFunctionColumns* ScriptTypes::FindTableFunction(std::string_view name) const {
  if (table_functions_.empty() && !table_functions_log_.reads()) return nullptr;  // no key to build
  const std::string& key = FunctionLookupKey(name);
  table_functions_log_.Read(key);
  auto it = table_functions_.find(key);
  return it != table_functions_.end() ? &*it->second : nullptr;
}

void ScriptTypes::AddFunctionParameters(std::string_view name, FunctionParameters parameters) {
  std::string key = FunctionKey(name);
  parameters_log_.Replaced(key);
  parameters_.insert_or_assign(std::move(key), SharedRecord<FunctionParameters>(std::move(parameters)));
}

const ScriptTypes::FunctionParameters* ScriptTypes::FindFunctionParameters(std::string_view name) const {
  if (parameters_.empty() && !parameters_log_.reads()) return nullptr;  // no key to build
  const std::string& key = FunctionLookupKey(name);
  parameters_log_.Read(key);
  auto it = parameters_.find(key);
  return it != parameters_.end() ? &*it->second : nullptr;
}

void ScriptTypes::AddIdentityTable(std::string_view routine, std::string_view table, IdentityTable identity) {
  // Writers file a table under its name as written; only look-ups, through ReadTableKey, try the
  // routine's schema.
  std::string key = TableKey(routine, table);
  identities_log_.Replaced(key);
  identities_.insert_or_assign(std::move(key), SharedRecord<IdentityTable>(std::move(identity)));
}

const ScriptTypes::IdentityTable* ScriptTypes::FindIdentityTable(std::string_view routine,
                                                                std::string_view table) const {
  if (identities_.empty() && !identities_log_.reads()) return nullptr;  // no key to build
  const std::string& key = ReadTableKey(routine, table);
  identities_log_.Read(key);
  auto it = identities_.find(key);
  return it != identities_.end() ? &*it->second : nullptr;
}

// The kinds of the columns that are left, in table order, once the identity column is taken out.
// With id as identity, name VARCHAR(20) and born DATE, the result is KIND_STRING, KIND_DATE. An
// unknown table gives an empty list.
std::vector<ScriptTypes::Kind> ScriptTypes::FilledKinds(std::string_view routine, std::string_view table) const {
  const IdentityTable* identity = FindIdentityTable(routine, table);
  if (identity == nullptr || identity->identity.empty()) return ColumnKinds(routine, table);
  std::vector<Kind> kinds;
  // Names in the list are keys, so the identity's name must be stored in Key's form too, or its
  // column is not left out.
  if (const Columns* columns = Find(routine, table))
    for (const auto& [name, kind] : *columns)
      if (name != identity->identity) kinds.push_back(kind);
  return kinds;
}

void ScriptTypes::CopyFrom(const ScriptTypes& other) {
  ++tables_version_;
  tables_ = other.tables_;
  functions_ = other.functions_;
  table_functions_ = other.table_functions_;
  parameters_ = other.parameters_;
  lengths_ = other.lengths_;
  identities_ = other.identities_;
  aliases_ = other.aliases_;
  views_ = other.views_;
  // These lists point into the maps just replaced, so they cannot outlive them. The logs are not
  // copied: Track starts them.
  scope_.clear();
  length_scope_.clear();
  text_rows_.clear();
  keep_scope_ = false;
}

void ScriptTypes::Track(bool on, bool reads) {
  ++tables_version_;  // a table found before was read before the tracking
  tables_log_.Start(on, reads);
  functions_log_.Start(on, reads);
  table_functions_log_.Start(on, reads);
  parameters_log_.Start(on, reads);
  lengths_log_.Start(on, reads);
  identities_log_.Start(on, reads);
  aliases_log_.Start(on, reads);
  views_log_.Start(on, reads);
}

bool ScriptTypes::ChangedFrom(const ScriptTypes& base) const {
  return !tables_log_.SameAs(tables_, base.tables_) || !functions_log_.SameAs(functions_, base.functions_) ||
         !table_functions_log_.SameAs(table_functions_, base.table_functions_) ||
         !parameters_log_.SameAs(parameters_, base.parameters_) || !lengths_log_.SameAs(lengths_, base.lengths_) ||
         !identities_log_.SameAs(identities_, base.identities_) ||
         !aliases_log_.SameAs(aliases_, base.aliases_) || !views_log_.SameAs(views_, base.views_);
}

ScriptTypes::Changes ScriptTypes::TakeChanges() const {
  // The values follow the order of the fields in Changes. The empty braces stand for the seen
  // lists, which NoteSeen fills later.
  return {tables_log_.Touched(), functions_log_.Touched(), tables_log_.Changes(tables_),
          functions_log_.Changes(functions_), {}, {}, table_functions_log_.Touched(),
          table_functions_log_.Changes(table_functions_), {}, parameters_log_.Touched(),
          parameters_log_.Changes(parameters_), {}, lengths_log_.Touched(),
          lengths_log_.Changes(lengths_), {}, identities_log_.Touched(),
          identities_log_.Changes(identities_), {}, aliases_log_.Touched(),
          aliases_log_.Changes(aliases_), {}, views_log_.Touched(),
          views_log_.Changes(views_), {}};
}

// Stores the values this object has for the keys in the touched lists, so it must run after
// TakeChanges. Holds can then tell whether some object still has those same values.
void ScriptTypes::NoteSeen(Changes& changes) const {
  changes.seen_tables = KnowledgeLog<TableMap>::Values(tables_, changes.touched_tables);
  changes.seen_functions = KnowledgeLog<FunctionMap>::Values(functions_, changes.touched_functions);
  changes.seen_table_functions =
      KnowledgeLog<TableFunctionMap>::Values(table_functions_, changes.touched_table_functions);
  changes.seen_parameters = KnowledgeLog<ParameterMap>::Values(parameters_, changes.touched_parameters);
  changes.seen_lengths = KnowledgeLog<LengthMap>::Values(lengths_, changes.touched_lengths);
  changes.seen_identities = KnowledgeLog<IdentityMap>::Values(identities_, changes.touched_identities);
  changes.seen_aliases = KnowledgeLog<AliasMap>::Values(aliases_, changes.touched_aliases);
  changes.seen_views = KnowledgeLog<ViewMap>::Values(views_, changes.touched_views);
}

bool ScriptTypes::Holds(const Changes& changes) const {
  return KnowledgeLog<TableMap>::Holds(tables_, changes.seen_tables) &&
         KnowledgeLog<FunctionMap>::Holds(functions_, changes.seen_functions) &&
         KnowledgeLog<TableFunctionMap>::Holds(table_functions_, changes.seen_table_functions) &&
         KnowledgeLog<ParameterMap>::Holds(parameters_, changes.seen_parameters) &&
         KnowledgeLog<LengthMap>::Holds(lengths_, changes.seen_lengths) &&
         KnowledgeLog<IdentityMap>::Holds(identities_, changes.seen_identities) &&
         KnowledgeLog<AliasMap>::Holds(aliases_, changes.seen_aliases) &&
         KnowledgeLog<ViewMap>::Holds(views_, changes.seen_views);
}

void ScriptTypes::Apply(const Changes& changes) {
  // The statement's pointers go before the maps change, since entries they point to may be
  // replaced or removed.
  scope_.clear();
  ++tables_version_;
  KnowledgeLog<TableMap>::Apply(tables_, changes.tables);
  KnowledgeLog<FunctionMap>::Apply(functions_, changes.functions);
  KnowledgeLog<TableFunctionMap>::Apply(table_functions_, changes.table_functions);
  KnowledgeLog<ParameterMap>::Apply(parameters_, changes.parameters);
  KnowledgeLog<LengthMap>::Apply(lengths_, changes.lengths);
  KnowledgeLog<IdentityMap>::Apply(identities_, changes.identities);
  KnowledgeLog<AliasMap>::Apply(aliases_, changes.aliases);
  KnowledgeLog<ViewMap>::Apply(views_, changes.views);
  length_scope_.clear();
}

void ScriptTypes::Revert(const ScriptTypes& base) {
  scope_.clear();
  ++tables_version_;
  tables_log_.Revert(tables_, base.tables_);
  functions_log_.Revert(functions_, base.functions_);
  table_functions_log_.Revert(table_functions_, base.table_functions_);
  parameters_log_.Revert(parameters_, base.parameters_);
  lengths_log_.Revert(lengths_, base.lengths_);
  identities_log_.Revert(identities_, base.identities_);
  aliases_log_.Revert(aliases_, base.aliases_);
  views_log_.Revert(views_, base.views_);
  length_scope_.clear();
}

ScriptTypes::Kind ScriptTypes::FunctionKind(std::string_view name) const {
  if (functions_.empty() && !functions_log_.reads()) return KIND_UNKNOWN;  // no key to build
  const std::string& key = FunctionLookupKey(name);
  functions_log_.Read(key);
  auto it = functions_.find(key);
  return it != functions_.end() ? it->second : KIND_UNKNOWN;
}

// Null when the table is unknown; a table started but still without columns gives an empty list
// instead. The result points into the map and not into the look-up buffer, so later look-ups leave
// it alone.
const ScriptTypes::Columns* ScriptTypes::Find(std::string_view routine, std::string_view table) const {
  const std::string& key = ReadTableKey(routine, table);
  tables_log_.Read(key);
  auto it = tables_.find(key);
  return it != tables_.end() ? &it->second : nullptr;
}

// An empty result can mean an unknown table or one without columns; Find tells them apart.
std::vector<ScriptTypes::Kind> ScriptTypes::ColumnKinds(std::string_view routine, std::string_view table) const {
  std::vector<Kind> kinds;
  if (const Columns* columns = Find(routine, table))
    for (const auto& column : *columns) kinds.push_back(column.second);
  return kinds;
}

ScriptTypes::Kind ScriptTypes::ColumnKind(std::string_view routine, std::string_view table,
                                          std::string_view column) const {
  return ColumnKind(Find(routine, table), column);
}

// Takes the result of Find, null included, so a caller asking about several columns searches for
// the table once.
ScriptTypes::Kind ScriptTypes::ColumnKind(const Columns* columns, std::string_view column) {
  if (columns == nullptr) return KIND_UNKNOWN;
  const std::string& name = ColumnLookupKey(column);
  for (const auto& [known, kind] : *columns)
    if (known == name) return kind;
  return KIND_UNKNOWN;
}

const std::string& ScriptTypes::ColumnNameKey(std::string_view column) { return ColumnLookupKey(column); }

void ScriptTypes::UseTable(std::string_view routine, std::string_view table) {
  const Columns* columns = Find(routine, table);
  // A table named twice in a statement, as in a self-join, has the same list and is entered once.
  // The Scope methods compare counts of tables, and a double entry would upset them.
  if (columns == nullptr || std::find(scope_.begin(), scope_.end(), columns) != scope_.end()) return;
  scope_.push_back(columns);
  if (lengths_.empty() && !lengths_log_.reads()) return;
  const std::string& key = ReadTableKey(routine, table);
  lengths_log_.Read(key);
  // Tables without sized, national or number columns have no list, so length_scope_ can be shorter
  // than scope_ and the two do not match by position.
  if (auto it = lengths_.find(key); it != lengths_.end()) length_scope_.push_back(&it->second);
}

int ScriptTypes::ColumnLength(std::string_view routine, std::string_view table, std::string_view column) const {
  if (lengths_.empty() && !lengths_log_.reads()) return -1;  // no key to build
  const std::string& key = ReadTableKey(routine, table);
  lengths_log_.Read(key);
  auto it = lengths_.find(key);
  if (it == lengths_.end()) return -1;
  // This overwrites the table's key, which sits in the same buffer, so the list has to be found
  // before the column's key is built.
  const std::string& name = ColumnLookupKey(column);
  for (const auto& [known, length] : it->second)
    if (known == name) return length;
  return -1;
}

int ScriptTypes::ColumnDigits(std::string_view routine, std::string_view table, std::string_view column) const {
  if (lengths_.empty() && !lengths_log_.reads()) return -1;
  std::string& key = LookupBuffer();
  AppendTableKey(key, routine, table);
  lengths_log_.Read(key);
  auto it = lengths_.find(key);
  if (it == lengths_.end()) return -1;
  // The digits are filed under the column's key with the mark at its end, so the plain length of
  // the same column is never taken for them.
  const std::string mark = ColumnLookupKey(column) + kDigitsMark;
  for (const auto& [known, digits] : it->second)
    if (known == mark) return digits;
  return -1;
}

int ScriptTypes::ScopeTablesWith(const std::string& name) const {
  int tables = 0;
  for (const Columns* columns : scope_)
    for (const auto& known : *columns)
      if (known.first == name) {
        ++tables;
        // One hit is enough: the result counts tables, not columns.
        break;
      }
  return tables;
}

bool ScriptTypes::ScopeColumnNational(std::string_view column) const {
  if (length_scope_.empty()) return false;
  const std::string name = ColumnLookupKey(column);
  const std::string mark = name + kNationalMark;
  int national = 0;
  for (const Lengths* lengths : length_scope_)
    for (const auto& entry : *lengths)
      if (entry.first == mark) ++national;
  // True only if each table in scope that has the column calls it national. With name as NVARCHAR
  // in one table and VARCHAR in another, national is 1 and the tables are 2, so the answer is
  // false. A qualifier plays no part, as the key holds the last part only.
  return national > 0 && ScopeTablesWith(name) == national;
}

bool ScriptTypes::ColumnNational(std::string_view routine, std::string_view table, std::string_view column) const {
  if (lengths_.empty() && !lengths_log_.reads()) return false;
  const std::string& key = ReadTableKey(routine, table);
  lengths_log_.Read(key);
  auto it = lengths_.find(key);
  if (it == lengths_.end()) return false;
  const std::string mark = ColumnLookupKey(column) + kNationalMark;
  for (const auto& entry : it->second)
    if (entry.first == mark) return true;
  return false;
}

int ScriptTypes::ScopeColumnLength(std::string_view column) const {
  if (length_scope_.empty()) return -1;
  const std::string& name = ColumnLookupKey(column);
  int found = -1;
  int sized = 0;  // the tables that give the column a length
  for (const Lengths* lengths : length_scope_)
    for (const auto& [known, length] : *lengths)
      if (known == name) {
        // Two tables disagree, and nothing here says which one the column belongs to, so no length
        // is given.
        if (found >= 0 && found != length) return -1;
        found = length;
        ++sized;
      }
  if (found < 0) return -1;
  // Every table of the statement that has the column gives it that length.
  return ScopeTablesWith(name) == sized ? found : -1;
}

int ScriptTypes::ScopeColumnDigits(std::string_view column) const {
  if (length_scope_.empty()) return -1;
  // Kept without the mark beside the marked form: the lists of lengths are searched with the mark,
  // the tables' columns by the plain name.
  const std::string name = ColumnLookupKey(column);
  const std::string mark = name + kDigitsMark;
  int found = -1;
  int sized = 0;
  for (const Lengths* lengths : length_scope_)
    for (const auto& [known, digits] : *lengths)
      if (known == mark) {
        if (found >= 0 && found != digits) return -1;
        found = digits;
        ++sized;
      }
  return found >= 0 && ScopeTablesWith(name) == sized ? found : -1;
}

// Declares a source of rows whose column "value" is text. An empty alias is kept as an empty key,
// and that is the one an unqualified value has to match.
void ScriptTypes::UseTextRows(std::string_view alias) { text_rows_.push_back(Key(alias)); }

ScriptTypes::Kind ScriptTypes::ScopeColumnKind(std::string_view column) const {
  if (!text_rows_.empty()) {
    const std::string_view last = LastPart(column);
    // Asked before the tables, so s.value is a string when s was given to UseTextRows, even if a
    // table in scope also has a column of that name.
    if (Key(last) == "value") {
      const std::string qualifier =
          last.size() < column.size() ? Key(column.substr(0, column.size() - last.size() - 1)) : std::string();
      const bool found = std::find(text_rows_.begin(), text_rows_.end(), qualifier) != text_rows_.end();
      // Without a qualifier a real column called value in a scope table takes precedence, and the
      // tables below decide the kind.
      if (found && (!qualifier.empty() || ScopeTablesWith("value") == 0)) return KIND_STRING;
    }
  }
  if (scope_.empty()) return KIND_UNKNOWN;
  const std::string& name = ColumnLookupKey(column);
  // The first byte (the terminator of an empty key) tells most names apart
  // before their bytes are compared.
  const char first = name[0];
  Kind found = KIND_UNKNOWN;
  for (const Columns* columns : scope_) {
    for (const auto& [known, kind] : *columns) {
      if (known.size() != name.size() || known[0] != first || known != name) continue;
      // Tables that differ on the kind leave it open; as long as they agree, it does not matter
      // which of them the column comes from.
      if (found != KIND_UNKNOWN && found != kind) return KIND_UNKNOWN;
      found = kind;
      break;  // AddColumn keeps a table's names apart
    }
  }
  return found;
}
