// The translator's state by lifetime: Reset starts a fresh routine and
// keeps the frame of the CREATE being translated; each CREATE starts the
// frame fields its own translator fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser_access.h"
#include "scan_fixture.h"
#include "sqlparser/routine_state.h"

using testing_sqlparser::Scan;

namespace {

// A frame with every field set, so that a test sees which ones start afresh.
RoutineFrame FullFrame(Token* t) {
  RoutineFrame frame;
  frame.routine_as = t;
  frame.routine_begin = t;
  frame.dollar_quote_open = t;
  frame.result_set_count = 4;
  frame.returns_int_or_bool = 1;
  frame.returns_null_on_null = 1;
  frame.func_to_proc = 1;
  frame.trigger_return = TRIGGER_RETURNS_NEW;
  return frame;
}

TEST(RoutineReset, FreesTheListsAndClearsEveryField) {
  Scan scan("x y z");
  SqlParser& p = scan.parser();
  scan.ReadAll();
  Token* t = scan.Tokens()[0];
  RoutineState& routine = SqlParserTestAccess::Routine(p);
  routine.object_type = ROUTINE_FUNCTION;
  routine.routine_name = t;
  routine.if_token = t;
  routine.last_fetched_cursor = t;
  routine.subselect_count = 3;
  routine.not_found_used = 1;
  routine.variables.Add(t);
  routine.variables.Add(SCOPE_MARKER);
  routine.context.Add(t);
  routine.scratch.Add(new TextBuffer(t));
  routine.conditions.Add(t, t);
  routine.calls_made.Add(t, t);
  routine.collection_types.Add(t, t);
  const int32_t tokens = SqlParserTestAccess::Tokens(p).count;

  p.Reset();

  EXPECT_EQ(routine.object_type, 0);
  EXPECT_EQ(routine.routine_name, nullptr);
  EXPECT_EQ(routine.if_token, nullptr);
  EXPECT_EQ(routine.last_fetched_cursor, nullptr);
  EXPECT_EQ(routine.subselect_count, 0);
  EXPECT_EQ(routine.not_found_used, 0);
  EXPECT_EQ(routine.variables.head, nullptr);
  EXPECT_EQ(routine.variables.count, 0);
  EXPECT_EQ(routine.context.count, 0);
  EXPECT_EQ(routine.scratch.head, nullptr);
  EXPECT_EQ(routine.conditions.count, 0);
  EXPECT_EQ(routine.calls_made.count, 0);
  EXPECT_EQ(routine.collection_types.count, 0);
  // The text's tokens are not the routine's: they stay.
  EXPECT_EQ(SqlParserTestAccess::Tokens(p).count, tokens);

  // The fresh lists take new entries.
  routine.variables.Add(t);
  EXPECT_EQ(routine.variables.head, routine.variables.tail);
}

TEST(RoutineReset, KeepsTheFrameOfTheCreate) {
  Scan scan("x");
  SqlParser& p = scan.parser();
  Token* t = p.GetNextToken();
  SqlParserTestAccess::Frame(p) = FullFrame(t);

  p.Reset();

  const RoutineFrame& frame = SqlParserTestAccess::Frame(p);
  EXPECT_EQ(frame.routine_as, t);
  EXPECT_EQ(frame.dollar_quote_open, t);
  EXPECT_EQ(frame.result_set_count, 4);
  EXPECT_EQ(frame.trigger_return, TRIGGER_RETURNS_NEW);
}

TEST(RoutineFrameStart, ClearsOnlyTheFieldsOfItsKind) {
  Token t;
  struct Case {
    RoutineKind object_type;
    bool body_marks;  // routine_as and routine_begin cleared
    bool dollar_quote;  // dollar_quote_open cleared
    int32_t result_set_count;
    uint8_t returns_int_or_bool;
    TriggerReturn trigger_return;
  } cases[] = {
      {ROUTINE_PROCEDURE, true, true, 0, 1, TRIGGER_RETURNS_NEW},
      {ROUTINE_FUNCTION, true, true, 4, 0, TRIGGER_RETURNS_NEW},
      // A trigger's declarations must never go to another routine's "$$".
      {ROUTINE_TRIGGER, false, true, 4, 1, TRIGGER_RETURNS_NOTHING},
      {ROUTINE_NONE, false, false, 4, 1, TRIGGER_RETURNS_NEW},  // nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object_type);
    RoutineFrame frame = FullFrame(&t);
    frame.Start(c.object_type);
    Token* mark = c.body_marks ? nullptr : &t;
    EXPECT_EQ(frame.routine_as, mark);
    EXPECT_EQ(frame.routine_begin, mark);
    EXPECT_EQ(frame.dollar_quote_open, c.dollar_quote ? nullptr : &t);
    EXPECT_EQ(frame.result_set_count, c.result_set_count);
    EXPECT_EQ(frame.returns_int_or_bool, c.returns_int_or_bool);
    EXPECT_EQ(frame.returns_null_on_null, c.returns_int_or_bool);  // both belong to the function
    EXPECT_EQ(frame.func_to_proc, 1);  // set by the function translator itself
    EXPECT_EQ(frame.trigger_return, c.trigger_return);
  }
}

TEST(ScanBegin, StartsAtTheFirstByteWithNothingToReplay) {
  const std::string first = "a b\nc";
  const std::string second = "d";
  Scan scan(first);
  SqlParser& p = scan.parser();
  scan.ReadAll();
  ScanState& state = SqlParserTestAccess::Scanner(p);
  EXPECT_EQ(state.line, 2);
  p.PushBack(SqlParserTestAccess::Tokens(p).tail);

  state.BeginText(second.data(), static_cast<int32_t>(second.size()));
  EXPECT_EQ(state.text, second.data());
  EXPECT_EQ(state.cursor, second.data());
  EXPECT_EQ(state.text_len, 1);
  EXPECT_EQ(state.remaining, 1);
  EXPECT_EQ(state.line, 1);
  EXPECT_EQ(state.replay, nullptr);
  Token* d = p.GetNextToken();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(Token::IsWord(d, "d"));
}

}  // namespace

namespace {

// The table of where backward searches ended: every entry found again as
// it grows, a later value replacing an earlier one, null as a value, and
// nothing found once cleared.
TEST(TokenJumps, FindsWhatWasSetThroughGrowthAndClear) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "w" + std::to_string(i) + " ";
  Scan scan(text);
  scan.ReadAll();
  std::vector<Token*> words;
  for (Token* t = SqlParserTestAccess::Tokens(scan.parser()).head; t != nullptr; t = Token::NextPastBlank(t))
    if (!Token::IsBlank(t)) words.push_back(t);
  ASSERT_EQ(words.size(), 300u);
  TokenJumps jumps;
  Token* to = words[0];
  EXPECT_FALSE(jumps.Find(words[1], &to));
  for (size_t i = 1; i < words.size(); ++i) jumps.Set(words[i], words[i - 1]);
  jumps.Set(words[0], nullptr);
  jumps.Set(words[7], words[3]);
  for (size_t i = 0; i < words.size(); ++i) {
    ASSERT_TRUE(jumps.Find(words[i], &to)) << i;
    EXPECT_EQ(to, i == 0 ? nullptr : i == 7 ? words[3] : words[i - 1]) << i;
  }
  jumps.clear();
  for (Token* w : words) EXPECT_FALSE(jumps.Find(w, &to));
  jumps.Set(words[5], words[2]);
  ASSERT_TRUE(jumps.Find(words[5], &to));
  EXPECT_EQ(to, words[2]);
}

}  // namespace
