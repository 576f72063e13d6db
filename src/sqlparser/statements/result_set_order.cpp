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
#include <cassert>
#include <charconv>
#include <cstring>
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
// The most characters of an int32_t written in decimal.
constexpr size_t kNumberRoom = 11;

// Writes pieces into room made for them beforehand, with no check of each:
// a text of a call with many result sets runs to kilobytes of short pieces.
class Fill {
 public:
  // `room`: at least the characters that will be written.
  Fill(std::string& text, size_t room) : text_(text), start_(text.size()) {
    text.resize(start_ + room);
    at_ = text.data() + start_;
    end_ = text.data() + text.size();
  }
  // The text ends where the writing did.
  ~Fill() { text_.resize(static_cast<size_t>(at_ - text_.data())); }
  Fill(const Fill&) = delete;
  Fill& operator=(const Fill&) = delete;
  template <size_t N>
  void Put(const char (&literal)[N]) {
    assert(static_cast<size_t>(end_ - at_) >= N - 1);
    std::memcpy(at_, literal, N - 1);
    at_ += N - 1;
  }
  void Put(std::string_view piece) {
    assert(static_cast<size_t>(end_ - at_) >= piece.size());
    std::memcpy(at_, piece.data(), piece.size());
    at_ += piece.size();
  }
  void Number(int32_t number) {
    assert(static_cast<size_t>(end_ - at_) >= kNumberRoom);
    at_ = std::to_chars(at_, at_ + kNumberRoom, number).ptr;
  }

 private:
  std::string& text_;
  size_t start_;
  char* at_ = nullptr;
  char* end_ = nullptr;
};
}  // namespace

std::string SqlParser::SlotCursorName(int32_t number) const { return SlotCursorNameRef(number); }

const std::string& SqlParser::MakeSlotCursorName(int32_t number) const {
  const size_t index = static_cast<size_t>(number - 1);
  if (slot_cursor_names_.size() <= index) slot_cursor_names_.resize(index + 1);
  std::string& name = slot_cursor_names_[index];
  if (name.empty()) name = UnusedName(ResultSetCursorName(number));
  return name;
}

const std::string& SqlParser::SlotCursorNamePastKept(int32_t number) const {
  slot_cursor_name_made_ = UnusedName(ResultSetCursorName(number));
  return slot_cursor_name_made_;
}

const std::string& SqlParser::ResultSetNumberName() const {
  if (result_set_number_name_.empty()) result_set_number_name_ = UnusedName("result_set_number");
  return result_set_number_name_;
}

const std::string& SqlParser::ChosenCursorName() const {
  if (chosen_cursor_name_.empty()) chosen_cursor_name_ = UnusedName("result_set");
  return chosen_cursor_name_;
}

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
// that sent different numbers before it: each is measured first, with the
// names it writes, then written into room of that size.
std::string SqlParser::CountResultSetsText() {
  const RoutineState::ResultSetsSent& s = routine_.sent;
  routine_.result_set_chosen = 1;
  const std::string& name = ResultSetNumberName();
  size_t room = name.size() + 4 + kNumberRoom + 30 + 2;
  for (int32_t k = s.low + 1; k <= s.high; ++k) room += 2 + SlotCursorNameRef(k).size();
  std::string text;
  {
    Fill fill(text, room);
    fill.Put(name);
    fill.Put(" := ");
    fill.Number(s.low + 1);
    fill.Put(" + pellador_open_cursor_count(");
    for (int32_t k = s.low + 1; k <= s.high; ++k) {
      if (k > s.low + 1) fill.Put(", ");
      fill.Put(SlotCursorNameRef(k));
    }
    fill.Put(");");
  }
  return text;
}

std::string SqlParser::PickResultSetCursor(int32_t offset) const {
  const RoutineState::ResultSetsSent& s = routine_.sent;
  const std::string& name = ResultSetNumberName();
  size_t room = 7 + 3 + name.size() + 3 + kNumberRoom + 1;
  for (int32_t k = s.low + 1; k <= s.high + 1; ++k) room += 2 + SlotCursorNameRef(k + offset).size();
  std::string text;
  {
    Fill fill(text, room);
    fill.Put("(ARRAY[");
    for (int32_t k = s.low + 1; k <= s.high + 1; ++k) {
      if (k > s.low + 1) fill.Put(", ");
      fill.Put(SlotCursorNameRef(k + offset));
    }
    fill.Put("])[");
    fill.Put(name);
    if (s.low > 0) {
      fill.Put(" - ");
      fill.Number(s.low);
    }
    fill.Put("]");
  }
  return text;
}

std::string SqlParser::StoreResultSetCursor(int32_t offset, const std::string& value, bool keep) const {
  return StoreCursorText(routine_.sent.low, routine_.sent.high, offset, value, keep);
}

std::string SqlParser::StoreCursorText(int32_t low, int32_t high, int32_t offset, const std::string& value,
                                       bool keep) const {
  const std::string& name = ResultSetNumberName();
  size_t room = 5 + name.size() + 9;
  for (int32_t k = low + 1; k <= high + 1; ++k) {
    const size_t cursor = SlotCursorNameRef(k + offset).size();
    room += 6 + kNumberRoom + 6 + cursor + 4 + value.size() + (keep ? 12 + cursor : 0) + 1;
  }
  std::string text;
  {
    Fill fill(text, room);
    fill.Put("CASE ");
    fill.Put(name);
    for (int32_t k = low + 1; k <= high + 1; ++k) {
      if (k <= high) {
        fill.Put(" WHEN ");
        fill.Number(k);
        fill.Put(" THEN ");
      } else {
        fill.Put(" ELSE ");
      }
      const std::string& cursor = SlotCursorNameRef(k + offset);
      fill.Put(cursor);
      fill.Put(" := ");
      if (keep) {
        fill.Put("COALESCE(");
        fill.Put(value);
        fill.Put(", ");
        fill.Put(cursor);
        fill.Put(")");
      } else {
        fill.Put(value);
      }
      fill.Put(";");
    }
    fill.Put(" END CASE");
  }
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
