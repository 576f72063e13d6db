/*
 * Finds GUIDs in text, turns them into bytes, and checks the exception classes and the owning
 * pointer for reference-counted objects. An extractor does its search when it is built; the
 * getters then report the result, and the bytes may be asked for only when a GUID was found. The
 * pointer tests count living objects through an int outside them, which shows whether references
 * were released the right number of times.
 */
#include <gtest/gtest.h>

#include <string>

#include "OLE/ole_excep.h"
#include "OLE/ole_guid.h"
#include "OLE/ole_ptr.h"
#include "ole_test_support.h"

namespace {

// 36 characters: 32 hex digits and 4 dashes.
const wchar_t* const plain_guid = L"6F9619FF-8B86-D011-B42D-00C04FC964FF";

TEST(OleGuidExtractor, FindsTheGuidInEachForm) {
  struct Case {
    const char* name;
    std::wstring text;
    bool valid;
    std::wstring found;
    // The 32 digits without separators, in the letter case of the input.
    std::wstring digits;
  };
  const std::wstring digits = L"6F9619FF8B86D011B42D00C04FC964FF";
  // The places 8, 13, 18 and 23 of the 36 characters are skipped unread, which is why "36 digits"
  // loses its 8, D, 2 and 7. The length limit applies before blanks are trimmed: 60 + 36 = 96
  // characters fail although the rest is a valid GUID.
  const Case cases[] = {
      {"plain", plain_guid, true, plain_guid, digits},
      {"braced", std::wstring(L"{") + plain_guid + L"}", true, plain_guid, digits},
      {"blanks around", std::wstring(L"   ") + plain_guid + L"  ", true, plain_guid, digits},
      {"after the word guid", std::wstring(L"{guid {") + plain_guid + L"}}", true, plain_guid, digits},
      {"after the word GUID", std::wstring(L"GUID {") + plain_guid + L"}", true, plain_guid, digits},
      // Where the dashes stand does not matter; the separator places are skipped.
      {"36 digits", L"0123456789ABCDEF0123456789abcdef0123", true, L"0123456789ABCDEF0123456789abcdef0123",
       L"01234567" L"9ABC" L"EF01" L"3456" L"89abcdef0123"},
      {"quotes for braces", std::wstring(L"{guid \"") + plain_guid + L"\"}", false, L"", L""},
      {"letter out of hex", L"6F9619FF-8B86-D011-B42D-00C04FC964FG", false, L"", L""},
      {"too short", L"6F9619FF-8B86-D011-B42D-00C04FC964F", false, L"", L""},
      {"too long", std::wstring(L"xxxxxxxxxx") + plain_guid, false, L"", L""},
      {"over 90 before trimming", std::wstring(60, L' ') + plain_guid, false, L"", L""},
      {"no word guid", std::wstring(L"{abcd {") + plain_guid + L"}}", false, L"", L""},
      // The brace needs 36 characters after it.
      {"brace too late", std::wstring(L"guid ") + L"{" + std::wstring(plain_guid).substr(1), false, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ole_guid_extractor guid(c.text);
    EXPECT_EQ(guid.is_valid(), c.valid);
    EXPECT_EQ(guid.get_found_guid(), c.found);
    EXPECT_EQ(guid.get_guid_wstr(), c.digits);
  }
}

TEST(OleGuidExtractor, NarrowTextIsReadLikeWide) {
  ole_guid_extractor guid(std::string("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
  EXPECT_TRUE(guid.is_valid());
  // The position is 0 even though the found GUID starts after the brace.
  EXPECT_EQ(guid.pos, 0);
  EXPECT_EQ(guid.get_found_guid(), plain_guid);
}

TEST(OleGuidExtractor, BytesFollowTheGuidLayout) {
  ole_guid_extractor guid(std::wstring(L"{") + plain_guid + L"}");
  uint8_t bytes[16] = {};
  guid.get_bytes(bytes);
  // The first three groups are stored with their low byte first, so 6F9619FF becomes FF 19 96 6F
  // and 8B86 becomes 86 8B. The last two groups keep the order of the text.
  const uint8_t expected[16] = {0xFF, 0x19, 0x96, 0x6F, 0x86, 0x8B, 0x11, 0xD0,
                                0xB4, 0x2D, 0x00, 0xC0, 0x4F, 0xC9, 0x64, 0xFF};
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bytes[i], expected[i]);
  }
}

TEST(OleGuidExtractor, BytesOfNoGuidAreAnInternalError) {
  // A failed search leaves no digits to convert, so get_bytes() needs is_valid() to be true first.
  ole_guid_extractor guid(std::wstring(L"not a guid"));
  uint8_t bytes[16] = {};
  EXPECT_OLE_ASSERTION(guid.get_bytes(bytes), "ole_guid", 168);
}

// The level tells the two apart: 0 for a refused cast, 1 for an unsupported type. A copy must keep
// the message text.
TEST(OleExceptions, MessagesAndLevels) {
  ole_cast_exception cast;
  ole_type_exception type;
  EXPECT_STREQ(cast.what(), "Cannot cast from source type to destination type");
  EXPECT_EQ(cast.level(), 0);
  EXPECT_EQ(cast.code(), 0u);
  EXPECT_STREQ(type.what(), "The operating type is not supported yet");
  EXPECT_EQ(type.level(), 1);
  ole_cast_exception copy(cast);
  EXPECT_STREQ(copy.what(), cast.what());
}

TEST(OleExceptions, DateAndTextAreQuotedTypes) {
  // Of the tags 0 to 79 only 7 and 8, VT_DATE and VT_BSTR, may answer true.
  for (VARTYPE type = 0; type < 80; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(is_date_or_bstr(type), type == VT_DATE || type == VT_BSTR);
  }
}

// Counts the calls it gets; frees itself at the last release.
class counted : public ole_ref_counted {
 public:
  explicit counted(int* alive) : alive_(alive) { ++*alive_; }
  int answer() const { return 42; }

 private:
  // Being private, it keeps tests from deleting the object directly or placing it on the stack;
  // the last release destroys it through the virtual destructor of the base.
  ~counted() override { --*alive_; }
  // Not owned; the int must outlive the object, whose destructor writes to it.
  int* alive_;
};

TEST(OleComPtr, ReleasesItsReferenceOnce) {
  int alive = 0;
  {
    ole_com_ptr<counted> held(new counted(&alive));
    EXPECT_EQ(held->answer(), 42);
    // The holder takes over a raw pointer without adding a reference. The count starts at 1, this
    // call makes it 2, and the two holders release one each, giving 0.
    held->AddRef();
    ole_com_ptr<counted> second(held.get());
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

TEST(OleComPtr, SlotServesAsOutArgument) {
  int alive = 0;
  ole_com_ptr<counted> held;
  // The address operator yields the inner raw pointer, so a function that fills an out argument
  // can hand its reference straight to the holder.
  counted** slot = &held;
  *slot = new counted(&alive);
  EXPECT_TRUE(held);
  ole_com_ptr<counted> moved(std::move(held));
  EXPECT_FALSE(held);
  EXPECT_EQ(alive, 1);
  moved.reset();
  EXPECT_EQ(alive, 0);
}

TEST(OleComPtr, ArrowOnEmptyHolderIsAnInternalError) {
  ole_com_ptr<counted> empty;
  // The file text is compared literally, so its mixed slashes must stay as they are.
  EXPECT_OLE_ASSERTION(empty->answer(), "..\\OLE/ole_ptr", 94);
}

}  // namespace
