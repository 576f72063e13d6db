/*
 * Checks that tk_singleton registers the first living object of a type, hands it out through ref
 * and ptr, and throws while there is none. Registration follows construction and destruction, so
 * the tests steer it with block scopes.
 */
#include "TK/tk_singl.h"

#include <functional>

#include "TK/tk_log.h"
#include "tk_test_support.h"

namespace {

struct widget : tk_singleton<widget> {
  explicit widget(int id) : id(id) {}
  int id;
};

}  // namespace

TEST(TkSingleton, AccessorsWithoutInstanceThrowTheirAssertion) {
  // Needs a type without a living object; a logger left registered would keep both accessors from
  // throwing.
  ASSERT_FALSE(tk_singleton<tk_logger>::exists());
  struct Case {
    const char* accessor;
    std::function<void()> call;
    std::string message;  // hex of "..\TK/tk_singl\71" and "...\64"
  };
  const Case cases[] = {
      {"ref", [] { tk_singleton<tk_logger>::ref(); },
       "Internal error: \ncode=2e2e5c544b2f746b5f73696e676c5c3731"},
      {"ptr", [] { tk_singleton<tk_logger>::ptr(); },
       "Internal error: \ncode=2e2e5c544b2f746b5f73696e676c5c3634"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accessor);
    try {
      c.call();
      ADD_FAILURE() << "no throw";
    } catch (const tk_mail_assertion& error) {
      EXPECT_EQ(error.message(), c.message);
      EXPECT_EQ(error.level(), 2);
    }
  }
}

TEST(TkSingleton, FirstObjectStaysRegisteredUntilItIsDestroyed) {
  EXPECT_FALSE(widget::exists());
  {
    widget first(1);
    ASSERT_TRUE(widget::exists());
    EXPECT_EQ(widget::ptr(), &first);
    {
      widget second(2);
      // A second object is allowed but does not take over the registration.
      EXPECT_EQ(&widget::ref(), &first);
    }
    // Destroying the unregistered second object leaves the first reachable.
    ASSERT_TRUE(widget::exists());
    EXPECT_EQ(widget::ref().id, 1);
  }
  EXPECT_FALSE(widget::exists());
  EXPECT_THROW(widget::ref(), tk_mail_assertion);
}

TEST(TkSingleton, NewObjectRegistersAfterThePreviousOneIsGone) {
  { widget first(1); }
  // The block above has ended, so the slot is free again.
  widget next(2);
  EXPECT_EQ(widget::ptr(), &next);
}
