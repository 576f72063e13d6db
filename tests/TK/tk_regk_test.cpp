/*
 * Tests the settings store behind tk_serializer and tk_reg_key, both through its calls and by
 * comparing the bytes of the file it writes. Most tests open a key, store or load values, and
 * close it; stored values reach the disk when the key closes or is destroyed, so a second key or
 * read_file then checks them. The last argument of serialize picks the direction: true stores the
 * variable, false loads into it. The settings root is set by a free function and outlives a key,
 * so each test that moves it relies on a later reset.
 */
#include "TK/tk_regk.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "TK/tk_excep.h"
#include "TK/tk_utils.h"
#include "tk_test_support.h"

namespace {

// Stands in brackets as the section header inside the file, so the expected bytes in the tests
// below have to change together with it.
const char kKeyPath[] = "Software\\Corvantis\\Pellador";

// Points the settings file into a fresh folder for one test.
class TkSettings : public ::testing::Test {
 protected:
  void SetUp() override { tk_set_settings_root(root_.path()); }
  // Runs while root_ still exists, so the setting does not go on naming a deleted folder.
  void TearDown() override { tk_set_settings_root(""); }

  // Has to match what tk_settings_path appends to the root; ConfigHomeThenHomeThenUserDatabase
  // checks the same tail.
  std::string folder() const { return root_ / "Corvantis/Pellador"; }
  std::string file() const { return folder() + "/settings"; }
  // Plants a file as if it had been there before the program ran. The folders come first because
  // an output stream does not create them, and write_file would not report the failure.
  void write_settings(const std::string& bytes) {
    std::filesystem::create_directories(folder());
    write_file(file(), bytes);
  }

  temp_folder root_;
};

// Uses stat, so for a link it gives the bits of the target. The mask drops the file type: a
// regular file with 0600 comes back as 0600, not 0100600. If stat fails the test is marked failed
// and the zeroed struct yields 0.
mode_t mode_of(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

}  // namespace

TEST_F(TkSettings, NextStoreReadsWhatTheLastOneStored) {
  {
    tk_serializer store(kKeyPath);
    ASSERT_EQ(store.open_key(), 0);
    bool direct = false;
    std::string log_file = "/var/log/run.log";
    std::wstring source = L"Sales";
    EXPECT_TRUE(store.serialize("direct", direct, true));
    EXPECT_TRUE(store.serialize("log_file", log_file, true));
    EXPECT_TRUE(store.serialize(L"src", source, true));
    // Left open: the destructor writes the values.
  }
  // The storing object is already destroyed here, so what this one loads can only come from the
  // file.
  tk_serializer load(kKeyPath);
  ASSERT_EQ(load.open_key(), 0);
  // Starts as the opposite of the stored false, so a load that reports success without writing the
  // variable is noticed.
  bool direct = true;
  std::string log_file;
  std::wstring source;
  EXPECT_TRUE(load.serialize("direct", direct, false));
  EXPECT_TRUE(load.serialize("log_file", log_file, false));
  EXPECT_TRUE(load.serialize(L"src", source, false));
  EXPECT_FALSE(direct);
  EXPECT_EQ(log_file, "/var/log/run.log");
  EXPECT_EQ(source, L"Sales");
}

// Both keys are open before either one writes, so the second holds a view of the file without
// mssqlh. Its close has to combine its own change with what the file holds by then; writing back
// only its own view would lose db01.
TEST_F(TkSettings, TwoOpenKeysKeepEachOthersValues) {
  // As two programs do: both load, then each stores its own value.
  tk_serializer first(kKeyPath), second(kKeyPath);
  ASSERT_EQ(first.open_key(), 0);
  ASSERT_EQ(second.open_key(), 0);
  std::wstring host = L"db01", user = L"ann";
  EXPECT_TRUE(first.serialize(L"mssqlh", host, true));
  EXPECT_TRUE(second.serialize(L"mssqlu", user, true));
  // The order matters: the first close puts mssqlh into the file, the second has to add mssqlu
  // without dropping it.
  EXPECT_EQ(first.close_key(), 0);
  EXPECT_EQ(second.close_key(), 0);

  tk_serializer load(kKeyPath);
  ASSERT_EQ(load.open_key(), 0);
  std::wstring loaded_host, loaded_user;
  EXPECT_TRUE(load.serialize(L"mssqlh", loaded_host, false));
  EXPECT_TRUE(load.serialize(L"mssqlu", loaded_user, false));
  EXPECT_EQ(loaded_host, L"db01");
  EXPECT_EQ(loaded_user, L"ann");
}

TEST_F(TkSettings, RewriteKeepsUnknownLinesAndOtherSections) {
  // The last line has no line end on purpose, and the name direct occurs in two sections, so the
  // rewrite has to pick the right one.
  write_settings(
      "# kept before any section\n"
      "[Software\\Other]\n"
      "direct=DWORD:0\n"
      "\n"
      "[Software\\Corvantis\\Pellador]\n"
      "; a comment\n"
      "blob=BINARY:00ff\n"
      "direct=DWORD:1\n"
      "not a value\n"
      "\n"
      "[Software\\Third]\n"
      "x=SZ:y");
  {
    tk_serializer store(kKeyPath);
    ASSERT_EQ(store.open_key(), 0);
    // One value that the section already has and one that is new, to cover both replacing and
    // adding.
    bool direct = false, view_owned = true;
    EXPECT_TRUE(store.serialize("direct", direct, true));
    EXPECT_TRUE(store.serialize("view_owned", view_owned, true));
  }
  // The existing direct changes from 1 to 0 on its own line. The new view_owned goes after the
  // section's last non-blank line, ahead of the blank line that separates it from the next header.
  // Unparsable lines, comments and the BINARY value stay where they were, and the final line gains
  // a line end.
  EXPECT_EQ(read_file(file()),
            "# kept before any section\n"
            "[Software\\Other]\n"
            "direct=DWORD:0\n"
            "\n"
            "[Software\\Corvantis\\Pellador]\n"
            "; a comment\n"
            "blob=BINARY:00ff\n"
            "direct=DWORD:0\n"
            "not a value\n"
            "view_owned=DWORD:1\n"
            "\n"
            "[Software\\Third]\n"
            "x=SZ:y\n");
}

TEST_F(TkSettings, LoadingCreatesNothing) {
  // The root itself does not exist, so even a single created folder would show up in the check
  // after the block.
  std::string missing_root = root_ / "config";
  tk_set_settings_root(missing_root);
  {
    tk_serializer load(kKeyPath);
    uint32_t disposition = 0;
    tk_reg_key key;
    // A key counts as newly created although nothing is on disk for it; being created does not by
    // itself make it worth writing.
    ASSERT_EQ(key.create(tk_hkey_current_user, kKeyPath, nullptr, 0, tk_key_all_access, nullptr, &disposition), 0);
    EXPECT_EQ(disposition, tk_reg_created_new_key);
    ASSERT_EQ(load.open_key(), 0);
    bool direct = true;
    EXPECT_FALSE(load.serialize("direct", direct, false));
    EXPECT_TRUE(direct);
    EXPECT_EQ(load.close_key(), 0);
  }
  // Checked after the block because closing and destroying the keys are the moments at which
  // something could be written.
  EXPECT_FALSE(file_exists(missing_root));

  // An existing file is neither rewritten nor locked when nothing was stored.
  tk_set_settings_root(root_.path());
  // Written without a final line end. A rewrite would add one, as the test above shows, so
  // comparing the bytes also catches a rewrite that changes no value.
  write_settings("[Software\\Corvantis\\Pellador]\ndirect=DWORD:1");
  {
    tk_serializer load(kKeyPath);
    ASSERT_EQ(load.open_key(), 0);
  }
  EXPECT_EQ(read_file(file()), "[Software\\Corvantis\\Pellador]\ndirect=DWORD:1");
  EXPECT_FALSE(file_exists(folder() + "/settings.lock"));
}

TEST_F(TkSettings, WrittenFileAndCreatedFoldersArePrivate) {
  // Round 0 creates the folders and the file, round 1 stores into a file that exists with wider
  // bits and expects 0600 again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    if (round == 1) {
      ASSERT_EQ(chmod(file().c_str(), 0644), 0);  // loosened by hand
    }
    tk_serializer store(kKeyPath);
    ASSERT_EQ(store.open_key(), 0);
    bool flag = true;
    EXPECT_TRUE(store.serialize("direct", flag, true));
    // Closes explicitly because the destructor would write only at the end of the round, after the
    // modes have been read.
    EXPECT_EQ(store.close_key(), 0);
    EXPECT_EQ(mode_of(root_ / "Corvantis"), 0700u);
    EXPECT_EQ(mode_of(folder()), 0700u);
    EXPECT_EQ(mode_of(file()), 0600u);
  }
}

// Names and texts may contain the characters the file format itself uses: line ends, backslashes,
// equals signs and brackets. Each has to come back unchanged without spilling onto a second line
// or being taken for a header.
TEST_F(TkSettings, AnyTextAndNameRoundTripOnOneLineEach) {
  struct Case {
    std::wstring name, text;
  };
  const Case wide[] = {
      {L"empty", L""},
      {L"path", L"C:\\Scripts\\out.sql"},
      {L"lines", L"one\r\ntwo\nthree\r"},
      {L"escapes", L"\\n is not a line end, \\\\ is two"},
      {L"non-ASCII", L"Pr\u00fcfung \u20ac \U0001D11E"},
      {L"looks like a value", L"=DWORD:1"},
      {L"a=b", L"name with an equals sign"},
      {L"[Software\\Other]", L"name that looks like a header"},
      {L"line\nbreak", L"name with a line end"},
      {L"", L"the unnamed value"},
  };
  // Narrow text is kept byte by byte, even where it is not valid UTF-8. The first text is split
  // into two literals because the f of fung is a hex digit and would otherwise be read as part of
  // the escape before it.
  const std::pair<std::string, std::string> narrow[] = {
      {"utf8", "Pr\xC3\xBC" "fung"},
      {"not utf8", "byte \xFF stays"},
      {"narrow\r\nname", "text\\"},
  };
  {
    tk_serializer store(kKeyPath);
    ASSERT_EQ(store.open_key(), 0);
    // Takes a copy of each case, since serialize needs a variable it may write to and the table is
    // const.
    for (Case c : wide) EXPECT_TRUE(store.serialize(c.name.c_str(), c.text, true));
    for (auto [name, text] : narrow) EXPECT_TRUE(store.serialize(name.c_str(), text, true));
  }
  tk_serializer load(kKeyPath);
  ASSERT_EQ(load.open_key(), 0);
  for (const Case& c : wide) {
    SCOPED_TRACE(tk_wstring_to_utf8(c.name));
    // The preset differs from every expected text, including the empty one, so an untouched
    // variable cannot pass for a loaded value.
    std::wstring text = L"unchanged";
    EXPECT_TRUE(load.serialize(c.name.c_str(), text, false));
    EXPECT_EQ(text, c.text);
  }
  for (const auto& [name, expected] : narrow) {
    SCOPED_TRACE(name);
    std::string text = "unchanged";
    EXPECT_TRUE(load.serialize(name.c_str(), text, false));
    EXPECT_EQ(text, expected);
  }
  // The header and one line per value.
  std::string bytes = read_file(file());
  // With ten wide and three narrow values this is 1 + 10 + 3 = 14 line ends. A line end written
  // raw inside a name or text would raise the count.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1 + std::size(wide) + std::size(narrow));
}

TEST_F(TkSettings, LoadLeavesTheVariableWhenTheValueIsMissingOrOfAnotherType) {
  // The doubled backslashes are C++ escapes: the file holds a backslash followed by 0 in cut and
  // by q in bad_escape. The largest number is 2^32 - 1, the most a 32-bit value can hold, and
  // too_large is one more.
  write_settings(
      "[Software\\Corvantis\\Pellador]\n"
      "five=DWORD:5\n"
      "zero=DWORD:0\n"
      "largest=DWORD:4294967295\n"
      "too_large=DWORD:4294967296\n"
      "not_a_number=DWORD:12x\n"
      "text=SZ:1\n"
      "number=DWORD:7\n"
      "empty=SZ:\n"
      "cut=SZ:ab\\0cd\n"
      "bad_escape=SZ:a\\qb\n"
      "bad_utf8=SZ:\xFF\n");
  tk_serializer load(kKeyPath);
  ASSERT_EQ(load.open_key(), 0);

  // Where a load succeeds, the initial flag is the opposite of the expected one, so the change is
  // visible. Any number other than zero loads as true: 5 and 4294967295 both do. The text value 1
  // is refused because its type is SZ, although its digits would make a valid number.
  const struct {
    const char* name;
    bool initial, expected, loaded;
  } flags[] = {
      {"five", false, true, true},       {"zero", true, false, true},
      {"largest", false, true, true},    {"too_large", false, false, false},
      {"not_a_number", true, true, false}, {"text", false, false, false},
      {"missing", true, true, false},
  };
  for (const auto& c : flags) {
    SCOPED_TRACE(c.name);
    bool value = c.initial;
    EXPECT_EQ(load.serialize(c.name, value, false), c.loaded);
    EXPECT_EQ(value, c.expected);
  }

  // An escaped zero ends the text, so cut loads as ab and the cd behind it is dropped. An unknown
  // escape makes the whole load fail instead of yielding part of the text. An empty text is a
  // successful load and replaces the preset.
  const struct {
    const char* name;
    std::string expected;
    bool loaded;
  } texts[] = {
      {"empty", "", true},           {"cut", "ab", true},           {"text", "1", true},
      {"number", "unchanged", false}, {"missing", "unchanged", false}, {"bad_escape", "unchanged", false},
      {"bad_utf8", "\xFF", true},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.name);
    std::string value = "unchanged";
    EXPECT_EQ(load.serialize(c.name, value, false), c.loaded);
    EXPECT_EQ(value, c.expected);
    // The wide form reads the same, except for bytes that are no UTF-8.
    std::wstring wide = L"unchanged";
    // The byte FF cannot occur in UTF-8, so there is no wide text for it: the narrow load hands
    // the byte over, the wide one fails and leaves its variable alone.
    bool wide_loaded = c.loaded && std::string(c.name) != "bad_utf8";
    EXPECT_EQ(load.serialize(tk_utf8_to_wstring(c.name).c_str(), wide, false), wide_loaded);
    EXPECT_EQ(wide, wide_loaded ? tk_utf8_to_wstring(c.expected) : L"unchanged");
  }
}

TEST_F(TkSettings, EveryCallFailsWithoutAnOpenKey) {
  tk_serializer store(kKeyPath);
  // The first round uses a key that was not opened yet. Opening and closing it at the end of that
  // round gives the second round a key that was open once.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "never opened" : "closed again");
    // Both directions have to fail, and neither may change the variable it was given.
    for (bool direction : {false, true}) {
      bool flag = true;
      std::string narrow = "n";
      std::wstring wide = L"w";
      EXPECT_FALSE(store.serialize("flag", flag, direction));
      EXPECT_FALSE(store.serialize("narrow", narrow, direction));
      EXPECT_FALSE(store.serialize(L"wide", wide, direction));
      EXPECT_TRUE(flag);
      EXPECT_EQ(narrow, "n");
      EXPECT_EQ(wide, L"w");
    }
    ASSERT_EQ(store.open_key(), 0);
    EXPECT_EQ(store.close_key(), 0);
  }
  // Covers the failed stores as well as the open and close in between: none of them may leave a
  // file behind.
  EXPECT_FALSE(file_exists(file()));
}

TEST_F(TkSettings, KeyReportsSizesAndErrors) {
  // Registered before the first key call so that the lines get_value logs can be checked below.
  log_capture log;
  tk_reg_key key;
  uint32_t number = 9, size = 0;
  char narrow[4];
  // Reading without an open key is an ordinary error code, unlike writing without one, which
  // throws an assertion in the test of broken invariants.
  EXPECT_EQ(key.get_value(number, "direct"), EBADF);
  EXPECT_EQ(key.get_value(narrow, "src", &size), EBADF);

  ASSERT_EQ(key.create(tk_hkey_current_user, kKeyPath), 0);
  EXPECT_EQ(key.set_value(5u, "five"), 0);
  EXPECT_EQ(key.set_value("abcd", "text"), 0);
  EXPECT_EQ(key.set_value(L"\u00e9", L"wide"), 0);
  // A lone surrogate such as D800 has no UTF-8 form, so a value with this name cannot be stored.
  EXPECT_EQ(key.set_value(L"x", std::wstring(1, wchar_t(0xD800)).c_str()), EILSEQ);

  EXPECT_EQ(key.get_value(number, "five"), 0);
  EXPECT_EQ(number, 5u);
  EXPECT_TRUE(log.has_line("tk_reg_key::get_value(ulong, five)"));
  EXPECT_TRUE(log.has_line("type=4, size=4"));
  // A value of another type is reported like a missing one, and number keeps the 5 from the
  // previous read.
  EXPECT_EQ(key.get_value(number, "text"), ENOENT);
  EXPECT_EQ(number, 5u);

  size = 0;
  // A null buffer asks only for the size: abcd takes 4 bytes plus the terminator, which makes 5.
  EXPECT_EQ(key.get_value(static_cast<char*>(nullptr), "text", &size), 0);
  EXPECT_EQ(size, 5u);
  size = sizeof narrow;
  // The 4-byte buffer has no room for the terminator. The call fails, but size still tells the
  // caller that 5 bytes are needed.
  EXPECT_EQ(key.get_value(narrow, "text", &size), ERANGE);
  EXPECT_EQ(size, 5u);
  wchar_t wide[2];
  // Wide sizes are counted in bytes too, not in characters: one letter and the terminator take 2 *
  // sizeof(wchar_t).
  size = sizeof wide;
  EXPECT_EQ(key.get_value(wide, L"wide", &size), 0);
  EXPECT_EQ(std::wstring(wide), L"\u00e9");
  EXPECT_EQ(size, 2 * sizeof(wchar_t));

  // A second create closes the first key, which writes what it held.
  uint32_t disposition = 0;
  EXPECT_EQ(key.create(tk_hkey_current_user, kKeyPath, nullptr, 0, tk_key_all_access, nullptr, &disposition), 0);
  EXPECT_EQ(disposition, tk_reg_opened_existing_key);
  // Cleared so that the 5 read next must come from the file and is not left over from the earlier
  // read.
  number = 0;
  EXPECT_EQ(key.get_value(number, "five"), 0);
  EXPECT_EQ(number, 5u);

  // A failed create keeps the key held before.
  EXPECT_EQ(key.create(tk_hkey_current_user, "two\nlines"), EINVAL);
  // The settings file written by the second create now serves as the root. It is a regular file,
  // so no folder can exist below it and create fails with ENOTDIR.
  tk_set_settings_root(root_ / "Corvantis/Pellador/settings");
  EXPECT_EQ(key.create(tk_hkey_current_user, kKeyPath), ENOTDIR);
  EXPECT_TRUE(key.is_open());
  EXPECT_EQ(key.get_value(number, "five"), 0);
}

TEST_F(TkSettings, CloseReportsAFailedWrite) {
  std::string blocked_root = root_ / "config";
  tk_set_settings_root(blocked_root);
  tk_reg_key key;
  ASSERT_EQ(key.create(tk_hkey_current_user, kKeyPath), 0);
  // Put in place after create, which succeeded because the root was merely missing. From here on
  // the folders for the settings file cannot be made.
  write_file(blocked_root, "a file where the folder should be");
  // Still succeeds because storing only changes the key in memory; the failure appears at close.
  EXPECT_EQ(key.set_value(1u, "direct"), 0);
  EXPECT_NE(key.close(), 0);
  // The key is given up even though its values could not be written. A second close therefore has
  // nothing left to write and returns 0.
  EXPECT_FALSE(key.is_open());
  EXPECT_EQ(key.close(), 0);
}

// Whatever stands in the file's place, loading neither blocks nor reads
// without end, and storing never replaces what is not a regular file.
TEST_F(TkSettings, OnlyARegularFileIsReadOrReplaced) {
  // One byte above the limit, the smallest size that has to be refused.
  const std::string big(tk_settings_max_bytes + 1, 'x');
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;  // puts it at the file's path
    int error;                                     // of create and of close after a store
    std::string refusal;                           // tk_settings_refusal after the folder's path
  } cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, tk_settings_not_regular,
       "/settings: it is a FIFO"},
      {"a link to a device", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); },
       tk_settings_not_regular, "/settings: it is a device"},
      {"a folder", [](const std::string& p) { std::filesystem::create_directories(p); }, tk_settings_not_regular,
       "/settings: it is a folder"},
      {"a file over the size limit", [&](const std::string& p) { write_file(p, big); }, EFBIG, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes what the previous case put there; a link goes away by itself, without its target
    // being touched.
    std::filesystem::remove_all(root_ / "Corvantis");
    std::filesystem::create_directories(folder());
    // Opened while the file was missing; stored after the thing took its place.
    tk_reg_key early;
    // Has to come before make: once the thing is in place, create itself fails, as the second key
    // below shows, and the write at close could not be tested.
    ASSERT_EQ(early.create(tk_hkey_current_user, kKeyPath), 0);
    EXPECT_EQ(early.set_value(1u, "direct"), 0);
    c.make(file());
    struct stat before {};
    // Looks at the entry itself with lstat, so for a link it is the link that is compared and not
    // the device behind it.
    ASSERT_EQ(lstat(file().c_str(), &before), 0);
    EXPECT_EQ(early.close(), c.error);
    struct stat after {};
    ASSERT_EQ(lstat(file().c_str(), &after), 0);
    // A file moved into place would bring its own inode number, so an equal number and size mean
    // that the entry was not replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);

    // The refusal text exists only for entries that are no regular file. The oversized file leaves
    // it empty and is described through its error code instead.
    EXPECT_EQ(tk_settings_refusal(), c.refusal.empty() ? "" : "Cannot use the settings file " + folder() + c.refusal);
    tk_reg_key key;
    EXPECT_EQ(key.create(tk_hkey_current_user, kKeyPath), c.error);
    EXPECT_FALSE(key.is_open());
    tk_serializer load(kKeyPath);
    EXPECT_EQ(load.open_key(), c.error);
    bool direct = false;
    EXPECT_FALSE(load.serialize("direct", direct, false));
  }
  // The size limit has a text of its own; EACCES stands for codes that use the system's message.
  EXPECT_EQ(tk_settings_error_text(EFBIG), "larger than 1 MB");
  EXPECT_EQ(tk_settings_error_text(EACCES), std::strerror(EACCES));
}

TEST_F(TkSettings, LinkedFileIsWrittenThroughToItsTarget) {
  temp_folder elsewhere;
  // The relative link is resolved from the folder that holds it: two levels up from
  // Corvantis/Pellador is the root, so it leads to root_/real. The chain passes through a second
  // link before it reaches b/end.
  struct Case {
    const char* what;
    std::string link_text;  // what the settings link holds
    std::string target;     // the file written
    bool target_exists;
  } cases[] = {
      {"absolute link", elsewhere / "a/settings.real", elsewhere / "a/settings.real", true},
      {"relative link", "../../real", root_ / "real", true},
      {"chain of links", elsewhere / "chain", elsewhere / "b/end", true},
      {"link to a file yet to be made", elsewhere / "a/new", elsewhere / "a/new", false},
  };
  std::filesystem::create_directories(elsewhere / "a");
  std::filesystem::create_directories(elsewhere / "b");
  ASSERT_EQ(symlink((elsewhere / "b/end").c_str(), (elsewhere / "chain").c_str()), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root_ / "Corvantis");
    std::filesystem::create_directories(folder());
    // The kept line shows that the target is read through the link and merged, not just
    // overwritten.
    if (c.target_exists) write_file(c.target, "[Software\\Corvantis\\Pellador]\nkept=SZ:yes\n");
    ASSERT_EQ(symlink(c.link_text.c_str(), file().c_str()), 0);
    {
      tk_serializer store(kKeyPath);
      ASSERT_EQ(store.open_key(), 0);
      std::wstring source = L"a.sql";
      EXPECT_TRUE(store.serialize(L"src", source, true));
      EXPECT_EQ(store.close_key(), 0);
    }
    struct stat st {};
    // Needs lstat, since stat would follow the link and report the regular file even if the link
    // were intact.
    ASSERT_EQ(lstat(file().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    std::string expected = c.target_exists ? "[Software\\Corvantis\\Pellador]\nkept=SZ:yes\nsrc=SZ:a.sql\n"
                                           : "[Software\\Corvantis\\Pellador]\nsrc=SZ:a.sql\n";
    EXPECT_EQ(read_file(c.target), expected);
    // Clearing the Corvantis folder removes only the link, so the target has to be deleted
    // separately.
    std::remove(c.target.c_str());
  }
}

// The target of a link is replaced by a file with its own permission bits;
// a target yet to be made is private, as the programs' own file is.
TEST_F(TkSettings, LinkedFileKeepsItsTargetsPermissionBits) {
  temp_folder elsewhere;
  // The 0400 target is included because replacing a file needs write permission on its folder, not
  // on the file itself.
  struct Case {
    mode_t before;  // 0: no target yet
    mode_t after;
  } cases[] = {{0644, 0644}, {0640, 0640}, {0604, 0604}, {0400, 0400}, {0, 0600}};
  const std::string target = elsewhere / "shared";
  for (const Case& c : cases) {
    // Prints the mode in decimal, so a failure for 0644 is labelled 420.
    SCOPED_TRACE(c.before);
    std::filesystem::remove_all(root_ / "Corvantis");
    std::filesystem::create_directories(folder());
    // Removes the previous target for two reasons: write_file could not reopen one with 0400, and
    // the last case needs no target at all.
    std::remove(target.c_str());
    if (c.before != 0) {
      write_file(target, "");
      // Sets the bits explicitly because those of a newly created file depend on the umask.
      ASSERT_EQ(chmod(target.c_str(), c.before), 0);
    }
    ASSERT_EQ(symlink(target.c_str(), file().c_str()), 0);
    tk_serializer store(kKeyPath);
    ASSERT_EQ(store.open_key(), 0);
    std::wstring source = L"a.sql";
    EXPECT_TRUE(store.serialize(L"src", source, true));
    EXPECT_EQ(store.close_key(), 0);
    EXPECT_EQ(read_file(target), "[Software\\Corvantis\\Pellador]\nsrc=SZ:a.sql\n");
    EXPECT_EQ(mode_of(target), c.after);
  }
}

TEST(TkRegKey, NullArgumentsAndWritesWithoutKeyAreBrokenInvariants) {
  // Stays closed for the whole test. Null arguments are therefore tested without an open key,
  // which fixes the order of checks: a null text has to raise 156 or 164 before the check for an
  // open key raises 157 or 165.
  tk_reg_key key;
  uint32_t number = 0, size = 0;
  char narrow[8];
  wchar_t wide[8];
  const struct {
    // Goes into the expected message through make_err_message, so it has to follow the assertion
    // in tk_regk whenever that one moves.
    int line;
    std::function<void()> call;
  } cases[] = {
      {64, [&] { key.create(nullptr, kKeyPath); }},
      {98, [&] { key.get_value(number, nullptr); }},
      {115, [&] { key.get_value(narrow, "x", nullptr); }},
      {116, [&] { key.get_value(narrow, nullptr, &size); }},
      {132, [&] { key.get_value(wide, L"x", nullptr); }},
      {133, [&] { key.get_value(wide, nullptr, &size); }},
      {149, [&] { key.set_value(1u, "x"); }},
      {156, [&] { key.set_value(static_cast<const char*>(nullptr), "x"); }},
      {157, [&] { key.set_value("text", "x"); }},
      {164, [&] { key.set_value(static_cast<const wchar_t*>(nullptr), L"x"); }},
      {165, [&] { key.set_value(L"text", L"x"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      c.call();
      ADD_FAILURE() << "no assertion";
    } catch (const tk_mail_assertion& e) {
      EXPECT_EQ(e.message(), make_err_message("tk_regk", c.line));
    }
  }
}

namespace {

// Sets or unsets an environment variable for one scope.
class env_override {
 public:
  env_override(const char* name, const char* value) : name_(name) {
    // Copies the old text, since the pointer from getenv may become invalid once the variable is
    // changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // An empty optional means the variable was not set before, so it is unset again instead of being
  // left as an empty string.
  ~env_override() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Kept as a bare pointer, so the name has to outlive the object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Reads the home folder from the user database, independent of HOME, and yields an empty string if
// the user has no entry.
std::string user_database_home() {
  passwd* entry = getpwuid(getuid());
  return entry != nullptr ? entry->pw_dir : "";
}

}  // namespace

TEST(TkSettingsPath, ConfigHomeThenHomeThenUserDatabase) {
  const std::string tail = "/Corvantis/Pellador/settings";
  // XDG_CONFIG_HOME counts only as an absolute path; empty, relative and unset values fall through
  // to HOME with .config added. An empty HOME is treated like an unset one, and the user database
  // takes over.
  const struct {
    const char* xdg;
    const char* home;
    std::string expected;
  } cases[] = {
      {"/xdg/cfg", "/home/ann", "/xdg/cfg" + tail},
      {"", "/home/ann", "/home/ann/.config" + tail},
      {"relative/cfg", "/home/ann", "/home/ann/.config" + tail},
      {nullptr, "/home/ann", "/home/ann/.config" + tail},
      {nullptr, "", user_database_home() + "/.config" + tail},
      {nullptr, nullptr, user_database_home() + "/.config" + tail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    // Both overrides last until the end of the round, so the next case starts from the original
    // environment.
    env_override xdg("XDG_CONFIG_HOME", c.xdg);
    env_override home("HOME", c.home);
    EXPECT_EQ(tk_settings_path(), c.expected);
    // A root set by the program wins over both variables.
    tk_set_settings_root("/packaged");
    EXPECT_EQ(tk_settings_path(), "/packaged" + tail);
    // Resets the root by hand, since this test has no fixture to do it; otherwise the next round
    // would see /packaged again.
    tk_set_settings_root("");
  }
}
