/*
 * Checks that the converter turns numeric codes into texts by looking them up in a map filled from
 * an array of records. The constructor loads the first array and load_map adds further ones; in
 * both cases a text that is already present wins over a later one. convert answers an unknown code
 * with an empty text, while a null array ends in an assertion exception.
 */
#include "TK/tk_errco.h"

#include "TK/tk_excep.h"
#include "tk_test_support.h"

namespace {

// The tests depend on the repeated code and on the null text: the first must not overwrite the
// earlier record, the second must read as an empty text.
const tk_error_entry kTable[] = {
    {0x80E4D, "Invalid user name or password."},
    {0x80E37, "The specified table does not exist."},
    {0x80E4D, "A later text for the same code."},
    {0x80E2F, "Line one.\nLine two."},
    {0x80E30, nullptr},
};

}  // namespace

TEST(TkErrorConverter, ConvertsCodesOfTheTable) {
  tk_error_converter messages(std::size(kTable), kTable);
  struct Case {
    uint32_t code;
    std::string text;
  };
  const Case cases[] = {
      {0x80E4D, "Invalid user name or password."},  // the first of two records wins
      {0x80E37, "The specified table does not exist."},
      {0x80E2F, "Line one.\nLine two."},
      {0x80E30, ""},
      {0x80E3A, ""},  // not in the table
      {0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(messages.convert(c.code), c.text);
  }
}

TEST(TkErrorConverter, LaterLoadKeepsEarlierTexts) {
  const tk_error_entry more[] = {{0x80E37, "Replaced?"}, {0x80E3B, "The specified scale is invalid."}};
  tk_error_converter messages(std::size(kTable), kTable);
  messages.load_map(std::size(more), more);
  EXPECT_EQ(messages.convert(0x80E37), "The specified table does not exist.");
  EXPECT_EQ(messages.convert(0x80E3B), "The specified scale is invalid.");
}

TEST(TkErrorConverter, CountOfZeroGivesAnEmptyMap) {
  tk_error_converter messages(0, kTable);
  EXPECT_EQ(messages.convert(0x80E4D), "");
}

TEST(TkErrorConverter, MissingTableIsABrokenInvariant) {
  try {
    tk_error_converter messages(3, nullptr);
    FAIL() << "no assertion";
  } catch (const tk_mail_assertion& e) {
    EXPECT_EQ(e.message(), make_err_message("tk_errco", 43));
  }
  tk_error_converter messages(0, kTable);
  // The null check does not depend on the count: zero records from a null table throw, while zero
  // records from a real table are accepted.
  EXPECT_THROW(messages.load_map(0, nullptr), tk_mail_assertion);
}

TEST(TkErrorConverter, TracesLookups) {
  log_capture log;
  tk_error_converter messages(std::size(kTable), kTable);
  messages.convert(0x80E4D);
  messages.convert(7);
  // The traced size is the number of records passed in: 5 here, although the repeated code leaves
  // only four distinct keys.
  EXPECT_TRUE(log.has_line("tk_error_converter::ctor (map size=5)"));
  EXPECT_TRUE(log.has_line("tk_error_converter::load_map (map size=5)"));
  // Codes are traced in decimal, so 0x80E4D appears as 527949.
  EXPECT_TRUE(log.has_line("tk_error_converter::convert(527949)"));
  EXPECT_TRUE(log.has_line("Error message has been found: Invalid user name or password."));
  EXPECT_TRUE(log.has_line("tk_error_converter::convert(7)"));
  EXPECT_TRUE(log.has_line("Error message not found!"));
}
