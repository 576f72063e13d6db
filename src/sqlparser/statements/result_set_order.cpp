// The order in which a procedure's result sets reach its caller (SQL Server
// to PostgreSQL). SQL Server sends them one after the other, on whatever
// path runs, and a client reads the first, then asks for the next: the N-th
// result set a call sends goes to its N-th cursor parameter. Where every
// path that reaches a query has sent as many before it, the query opens that
// cursor; where the paths differ, the cursor is chosen when the query runs,
// by how many of the call's cursors are open (pellador_open_cursor_count).
// Each exit sets the cursors that no result set filled to NULL, also those
// the caller named.
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

bool SqlParser::OrdersResultSets() const {
  return routine_.object_type == ROUTINE_PROCEDURE && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL);
}

namespace {
// Beyond any real count of result sets, slot names are made up each time.
constexpr int32_t kSlotNamesKept = 4096;

void AppendNumber(std::string& text, int32_t number) {
  char digits[16];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
  text.append(digits, end.ptr);
}
}  // namespace

std::string SqlParser::SlotCursorName(int32_t number) const {
  if (number < 1 || number > kSlotNamesKept) return UnusedName(ResultSetCursorName(number));
  return KeptSlotCursorName(number);
}

const std::string& SqlParser::KeptSlotCursorName(int32_t number) const {
  const size_t index = static_cast<size_t>(number - 1);
  if (slot_cursor_names_.size() <= index) slot_cursor_names_.resize(index + 1);
  std::string& name = slot_cursor_names_[index];
  if (name.empty()) name = UnusedName(ResultSetCursorName(number));
  return name;
}

void SqlParser::AppendSlotCursorName(std::string& text, int32_t number) const {
  if (number < 1 || number > kSlotNamesKept) text.append(SlotCursorName(number));
  else text.append(KeptSlotCursorName(number));
}

std::string SqlParser::ResultSetNumberName() const { return UnusedName("result_set_number"); }

std::string SqlParser::ChosenCursorName() const { return UnusedName("result_set"); }

void SqlParser::NoteSent(int32_t least, int32_t most, bool own) {
  RoutineState::ResultSetsSent& s = routine_.sent;
  routine_.result_set_slot_high = std::max(routine_.result_set_slot_high, s.high + most);
  s.low += least;
  s.high += most;
  if (own) {
    s.least.AddOwn(least);
    s.most.AddOwn(most);
  }
  routine_.sent_high_mark = std::max(routine_.sent_high_mark, s.high);
  routine_.sent_most_mark.Join(s.most);
}

void SqlParser::NoteCalleePaths(const std::string& callee) {
  RoutineState::ResultSetsSent& s = routine_.sent;
  s.least.AddCallee(callee);
  s.most.AddCallee(callee);
  routine_.sent_most_mark.Join(s.most);
}

// The texts below are written for each result set a routine sends on paths
// that sent different numbers before it: built in place, each name looked
// up once.
std::string SqlParser::CountResultSetsText() {
  const RoutineState::ResultSetsSent& s = routine_.sent;
  routine_.result_set_chosen = 1;
  std::string text = ResultSetNumberName();
  text.reserve(text.size() + 48 + static_cast<size_t>(std::max(s.high - s.low, 0)) * 18);
  text.append(" := ");
  AppendNumber(text, s.low + 1);
  text.append(" + pellador_open_cursor_count(");
  for (int32_t k = s.low + 1; k <= s.high; ++k) {
    if (k > s.low + 1) text.append(", ");
    AppendSlotCursorName(text, k);
  }
  text.append(");");
  return text;
}

std::string SqlParser::PickResultSetCursor(int32_t offset) const {
  const RoutineState::ResultSetsSent& s = routine_.sent;
  std::string text;
  text.reserve(64 + static_cast<size_t>(std::max(s.high - s.low + 1, 0)) * 18);
  text.append("(ARRAY[");
  for (int32_t k = s.low + 1; k <= s.high + 1; ++k) {
    if (k > s.low + 1) text.append(", ");
    AppendSlotCursorName(text, k + offset);
  }
  text.append("])[").append(ResultSetNumberName());
  if (s.low > 0) {
    text.append(" - ");
    AppendNumber(text, s.low);
  }
  text.append("]");
  return text;
}

std::string SqlParser::StoreResultSetCursor(int32_t offset, const std::string& value, bool keep) const {
  return StoreCursorText(routine_.sent.low, routine_.sent.high, offset, value, keep);
}

std::string SqlParser::StoreCursorText(int32_t low, int32_t high, int32_t offset, const std::string& value,
                                       bool keep) const {
  std::string text = "CASE ";
  text.append(ResultSetNumberName());
  const size_t each = 36 + value.size() + (keep ? 30 : 0);
  text.reserve(text.size() + 16 + static_cast<size_t>(std::max(high - low + 1, 0)) * each);
  for (int32_t k = low + 1; k <= high + 1; ++k) {
    if (k <= high) {
      text.append(" WHEN ");
      AppendNumber(text, k);
      text.append(" THEN ");
    } else {
      text.append(" ELSE ");
    }
    const std::string cursor = SlotCursorName(k + offset);
    text.append(cursor).append(" := ");
    if (keep) text.append("COALESCE(").append(value).append(", ").append(cursor).append(")");
    else text.append(value);
    text.append(";");
  }
  text.append(" END CASE");
  return text;
}

std::string SqlParser::StoreChosenCursor(int32_t low, int32_t high) const {
  return StoreCursorText(low, high, 0, ChosenCursorName(), false);
}

SqlParser::ResultSetTarget SqlParser::SendResultSet(bool maybe, bool after_later) {
  const RoutineState::ResultSetsSent& s = routine_.sent;
  ResultSetTarget target;
  if (s.low == s.high) {
    target.cursor = SlotCursorName(s.low + 1);
  } else if (learning_) {
    // Learning writes no text: only that the routine chooses one.
    target.cursor = ChosenCursorName();
    routine_.result_set_chosen = 1;
  } else {
    // The paths that reach it sent different numbers: the next cursor that
    // is not open takes it, with the name the caller gave that cursor.
    target.cursor = ChosenCursorName();
    target.before = CountResultSetsText();
    target.before.append(" ").append(target.cursor).append(" := ").append(PickResultSetCursor(0)).append(";");
    target.chosen = true;
    target.low = s.low;
    target.high = s.high;
    if (!after_later) target.after = StoreChosenCursor(s.low, s.high);
  }
  NoteSent(maybe ? 0 : 1, 1, true);
  return target;
}

void SqlParser::NoteResultSetExit(Token* at, bool end, bool any) {
  if (!OrdersResultSets() || at == nullptr) return;
  if (any || routine_.sent.reached) routine_.result_set_exits.push_back({at, routine_.sent, any, end});
}

void SqlParser::LeaveResultSetPath() { routine_.sent.reached = false; }

void SqlParser::LeaveLoopPath() {
  if (!routine_.while_loops.empty()) routine_.while_loops.back().sent_left.Join(routine_.sent);
  LeaveResultSetPath();
}

void SqlParser::JoinLabelResultSets(const std::string& label, bool jump) {
  auto it = std::find_if(routine_.label_sent.begin(), routine_.label_sent.end(),
                         [&label](const auto& l) { return l.first == label; });
  if (jump) {
    if (it == routine_.label_sent.end()) {
      routine_.label_sent.emplace_back(label, routine_.sent);
    } else {
      it->second.Join(routine_.sent);
    }
    LeaveResultSetPath();
  } else if (it != routine_.label_sent.end()) {
    routine_.sent.Join(it->second);
  }
}

ResultSetPaths SqlParser::ExitResultSetPaths(bool most) const {
  ResultSetPaths paths{most, {}};
  for (const RoutineState::ResultSetExit& exit : routine_.result_set_exits) {
    if (exit.any) continue;
    const ResultSetPaths& these = most ? exit.sent.most : exit.sent.least;
    if (paths.classes.empty()) paths = these;
    else paths.Join(these);
  }
  // No exit reached: nothing is sent.
  if (paths.classes.empty()) paths.classes.emplace_back();
  return paths;
}

int32_t SqlParser::ResultSetCursorCount() const {
  // Learning keeps what the script learns, which does not depend on the
  // callees' records; the parameters it writes go.
  if (learning_) return routine_.result_set_slot_high;
  const std::string own = routine_.routine_name != nullptr ? SourceText(routine_.routine_name) : std::string();
  return std::max(routine_.result_set_slot_high,
                  static_cast<int32_t>(script_procedures_.PathsResultSets(ExitResultSetPaths(true), own)));
}

void SqlParser::WriteResultSetExits(int32_t cursors) {
  if (learning_) return;
  Token* first = routine_.first_statement;
  const std::string body_indent =
      first != nullptr && sqlstatement::FirstOnLine(first) ? sqlstatement::IndentOfLine(first) : "  ";
  for (const RoutineState::ResultSetExit& exit : routine_.result_set_exits) {
    if (exit.at->IsRemoved() && !exit.end) continue;
    // A cursor that no path to here filled is NULL; one that some path did
    // is NULL unless its portal is open.
    const int32_t from = exit.any ? 1 : exit.sent.low + 1;
    if (from > cursors) continue;
    auto joined = [&](std::string_view before, std::string_view after) {
      std::string text;
      text.reserve(static_cast<size_t>(cursors - from + 1) * (before.size() + after.size() + 72));
      for (int32_t k = from; k <= cursors; ++k) {
        const std::string cursor = SlotCursorName(k);
        const bool maybe = exit.any || k <= exit.sent.high;
        text.append(before).append(cursor).append(" := ");
        if (maybe) text.append("pellador_cursor_if_open(").append(cursor).append(")");
        else text.append("NULL");
        text.append(";").append(after);
      }
      return text;
    };
    Token* at = exit.at;
    if (exit.end && sqlstatement::FirstOnLine(at)) {
      // On lines of their own above the END's line.
      Token* line = at;
      while (line->prev != nullptr && line->prev->chr != '\n') line = line->prev;
      PrependRaw(line, joined(body_indent, "\n"));
    } else if (exit.end && Token::IsWord(at, "END")) {
      PrependRaw(at, joined("", " "));
    } else if (exit.end) {
      InsertRawAfter(at, joined("\n" + body_indent, ""));
    } else if (sqlstatement::FirstOnLine(at)) {
      PrependRaw(at, joined("", "\n" + sqlstatement::IndentOfLine(at)));
    } else {
      PrependRaw(at, joined("", " "));
    }
  }
}
