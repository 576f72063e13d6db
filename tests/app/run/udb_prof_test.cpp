#include "app/run/udb_prof.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TK/tk_excep.h"
#include "TK/tk_test_support.h"
#include "TK/tk_utils.h"

namespace {

using pairs = udb_profile::pair_list;

const std::string kFreshProfile =
    "[Available Queries]\r\n\r\n[Generic settings]\r\n\r\n[Selected Tables]\r\n\r\n[Selected Views]\r\n\r\n";

std::wstring wide(const std::string& path) { return tk_utf8_to_wstring(path); }

// A profile loaded from these bytes, with the result of the load.
struct loaded {
  udb_profile profile;
  bool ok = false;
};

void load_bytes(loaded& out, const std::string& bytes) {
  temp_folder folder;
  write_file(folder / "p.vdkc", bytes);
  out.ok = out.profile.load(wide(folder / "p.vdkc"));
}

std::string stored_bytes(const udb_profile& profile) {
  temp_folder folder;
  EXPECT_TRUE(profile.store(wide(folder / "p.vdkc")));
  return read_file(folder / "p.vdkc");
}

}  // namespace

TEST(UdbProfile, WritesExactBytes) {
  EXPECT_EQ(stored_bytes(udb_profile()), kFreshProfile);

  udb_profile profile;
  profile.set_value(L"Selected Tables", L"dbo.p1", L"");
  profile.set_value(L"Selected Tables", L"q", L"SELECT 1");
  profile.set_value(L"Generic settings", L"src", L"");
  profile.set_value(L"Generic settings", L"dest", L"/tmp/Grüße.sql");
  profile.set_value(L"MS SQL Server settings", L"server", L"host");
  profile.set_value(L"MS SQL Server settings", L"password", L"secret");
  profile.set_value(L"MS SQL Server settings", L"Password", L"secret");
  profile.set_value(L"MS SQL Server settings", L"direct mode", L"1");
  profile.set_value(L"Selected Views", L"v", L"");
  profile.lists[L"Custom"] = {L"a", L"b"};
  EXPECT_EQ(stored_bytes(profile),
            "[Available Queries]\r\n\r\n"
            "[Generic settings]\r\nsrc=\r\ndest=/tmp/Gr\xC3\xBC\xC3\x9F" "e.sql\r\n\r\n"
            "[MS SQL Server settings]\r\nserver=host\r\ndirect mode=1\r\n\r\n"
            "[Selected Tables]\r\ndbo.p1\r\nq=SELECT 1\r\n\r\n"
            "[Selected Views]\r\nv=\r\n\r\n"
            "[Custom]\r\na\r\nb\r\n");
}

TEST(UdbProfile, OrdersSectionsByUtf16Units) {
  // U+1F600 is D83D DE00 in UTF-16, so it sorts before U+FF5E.
  udb_profile profile;
  profile.sections.clear();
  for (const wchar_t* name : {L"\uFF5E", L"\U0001F600", L"Z", L"ZZ"}) profile.add_section(name);
  std::vector<std::wstring> names;
  for (const auto& section : profile.sections) names.push_back(section.first);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Z", L"ZZ", L"\U0001F600", L"\uFF5E"}));
}

TEST(UdbProfile, RoundTripKeepsEverythingButThePassword) {
  udb_profile profile;
  profile.set_value(L"Generic settings", L"src", L"C:\\a b\\x=y.sql");
  profile.set_value(L"Generic settings", L"mode", L"0");
  profile.set_value(L"Generic settings", L"mode", L"1");
  profile.set_value(L"Selected Tables", L"dbo.\u4E0A", L"");
  profile.set_value(L"Available Queries", L"q", L"SELECT '=' ");
  profile.set_value(L"MS SQL Server settings", L"password", L"secret");
  profile.set_value(L"MS SQL Server settings", L"login", L"sa");

  temp_folder folder;
  ASSERT_TRUE(profile.store(wide(folder / "p.vdkc")));
  udb_profile back;
  ASSERT_TRUE(back.load(wide(folder / "p.vdkc")));

  auto expected = profile.sections;
  expected[L"MS SQL Server settings"] = {{L"login", L"sa"}};
  expected[L"Available Queries"] = {{L"q", L"SELECT '='"}};  // trailing blanks are lost
  EXPECT_EQ(back.sections, expected);
  EXPECT_EQ(back.lists, (decltype(back.lists){{L"Selected Tables", {L"dbo.\u4E0A"}}}));
  EXPECT_EQ(back.get_value(L"Generic settings", L"mode"), L"0");
  EXPECT_EQ(back.get_tables(), (pairs{{L"dbo.\u4E0A", L""}}));
}

TEST(UdbProfile, ReadsLines) {
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    std::wstring section;
    pairs expected;
    std::vector<std::wstring> list;  // lists[section]
  };
  const std::string long_value(10000, 'v');
  const Case cases[] = {
      {"CR LF line ends", "[Generic settings]\r\nsrc=/a\r\ndest=\r\n", true, L"Generic settings",
       {{L"src", L"/a"}, {L"dest", L""}}, {}},
      {"LF line ends, no line end at the end", "[Generic settings]\nsrc=/a\ndest=/b", true, L"Generic settings",
       {{L"src", L"/a"}, {L"dest", L"/b"}}, {}},
      {"blanks around key and line; the value keeps its leading blank",
       "  [Generic settings]  \r\n src = /a b \r\n\r\n   \r\n", true, L"Generic settings", {{L"src", L" /a b"}}, {}},
      {"only the first = splits", "[Generic settings]\na=b=c\n=x\n", true, L"Generic settings",
       {{L"a", L"b=c"}, {L"", L"x"}}, {}},
      {"a bare line is a key without value and a list line as read", "[Selected Tables]\r\n  dbo.p \r\n", true,
       L"Selected Tables", {{L"dbo.p", L""}}, {L"  dbo.p "}},
      {"a blank inside the brackets names another section", "[ Selected Tables]\nt\n", true, L" Selected Tables",
       {{L"t", L""}}, {L"t"}},
      {"an empty section name", "[]\nk=v\n", true, L"", {{L"k", L"v"}}, {}},
      {"bytes that are no UTF-8 become U+FFFD", "[Generic settings]\nsrc=caf\xE9\xE4\xB8\n", true,
       L"Generic settings", {{L"src", L"caf\uFFFD\uFFFD"}}, {}},
      {"a password is read", "[MS SQL Server settings]\npassword=secret\n", true, L"MS SQL Server settings",
       {{L"password", L"secret"}}, {}},
      {"a long line is read whole", "[Generic settings]\nsrc=" + long_value + "\r\n", true, L"Generic settings",
       {{L"src", tk_utf8_to_wstring(long_value)}}, {}},
      {"a key before any section fails and stops the load", "\r\nsrc=/a\n[Generic settings]\ndest=/b\n", false,
       L"Generic settings", {}, {}},
      {"a UTF-8 byte-order mark at the start is passed over", "\xEF\xBB\xBF[Generic settings]\r\nsrc=/a\r\n", true,
       L"Generic settings", {{L"src", L"/a"}}, {}},
      {"a byte-order mark past the start is text", "[Selected Tables]\n\xEF\xBB\xBF" "p\n", true, L"Selected Tables",
       {{L"\uFEFFp", L""}}, {L"\uFEFFp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loaded result;
    load_bytes(result, c.bytes);
    EXPECT_EQ(result.ok, c.ok);
    ASSERT_EQ(result.profile.sections.count(c.section), 1u);
    EXPECT_EQ(result.profile.sections.at(c.section), c.expected);
    auto list = result.profile.lists.find(c.section);
    EXPECT_EQ(list == result.profile.lists.end() ? std::vector<std::wstring>() : list->second, c.list);
  }
}

// Only the first pair of a key is ever read: its line decides.
TEST(UdbProfile, ValueReadFromIllFormedUtf8IsMarked) {
  struct Case {
    const char* what;
    std::string bytes;
    std::wstring section;
    std::wstring key;
    bool utf8;
  } cases[] = {
      {"a byte of another code page", "[Generic settings]\nsrc=caf\xE9\n", L"Generic settings", L"src", false},
      {"a surrogate encoded", "[Generic settings]\nsrc=\xED\xA0\x80\n", L"Generic settings", L"src", false},
      {"UTF-8", "[Generic settings]\nsrc=caf\xC3\xA9\n", L"Generic settings", L"src", true},
      {"a later pair of the key", "[Generic settings]\nsrc=/a\nsrc=caf\xE9\n", L"Generic settings", L"src", true},
      {"the first of two pairs", "[Generic settings]\nsrc=caf\xE9\nsrc=/a\n", L"Generic settings", L"src", false},
      {"another key", "[Generic settings]\nsrc=caf\xE9\n", L"Generic settings", L"dest", true},
      {"another section", "[Other]\nsrc=caf\xE9\n", L"Generic settings", L"src", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loaded result;
    load_bytes(result, c.bytes);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.profile.value_is_utf8(c.section, c.key), c.utf8);
  }
}

TEST(UdbProfile, LoadAddsToWhatIsThere) {
  loaded result;
  load_bytes(result, "");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(stored_bytes(result.profile), kFreshProfile);

  result.profile.set_value(L"Generic settings", L"src", L"old");
  load_bytes(result, "[Generic settings]\nsrc=new\n[Custom]\nbare\nk=v\n");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.profile.get_value(L"Generic settings", L"src"), L"old");
  EXPECT_EQ(result.profile.sections.at(L"Generic settings"), (pairs{{L"src", L"old"}, {L"src", L"new"}}));
  // A section unknown to the converter is written back, its bare lines twice.
  EXPECT_EQ(stored_bytes(result.profile),
            "[Available Queries]\r\n\r\n[Custom]\r\nbare=\r\nk=v\r\n\r\n"
            "[Generic settings]\r\nsrc=old\r\nsrc=new\r\n\r\n[Selected Tables]\r\n\r\n[Selected Views]\r\n\r\n"
            "[Custom]\r\nbare\r\n");
}

TEST(UdbProfile, GetValueAndSectionAccess) {
  udb_profile profile;
  profile.set_value(L"S", L"k", L"1");
  profile.set_value(L"S", L"k", L"2");
  EXPECT_EQ(profile.get_value(L"S", L"k"), L"1");
  EXPECT_EQ(profile.get_value(L"S", L"K"), L"");
  EXPECT_EQ(profile.get_value(L"S", L"k "), L"");
  EXPECT_EQ(profile.get_value(L"T", L"k"), L"");

  profile.set_value(L"Available Queries", L"q", L"SELECT 1");
  EXPECT_EQ(profile.get_queries(), (pairs{{L"q", L"SELECT 1"}}));
  EXPECT_TRUE(profile.get_views().empty());
  profile.sections.erase(L"Selected Views");
  try {
    profile.get_views();
    ADD_FAILURE() << "no exception";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 1);
  }
}

TEST(UdbProfile, MissingProfileThrows) {
  temp_folder folder;
  ASSERT_EQ(symlink((folder / "gone").c_str(), (folder / "dangling.vdkc").c_str()), 0);
  for (const std::string& path : {folder / "none.vdkc", folder / "dangling.vdkc"}) {
    SCOPED_TRACE(path);
    udb_profile profile;
    try {
      profile.load(wide(path));
      ADD_FAILURE() << "no exception";
    } catch (const tk_exception& e) {
      EXPECT_STREQ(e.what(), "Profile does not exist. Please verify the correct path/name was given.");
      EXPECT_EQ(e.level(), 1);
    }
  }
}

TEST(UdbProfile, FailedStore) {
  temp_folder folder;
  udb_profile profile;
  // Not opened: false, no message.
  EXPECT_FALSE(profile.store(wide(folder / "no/such/p.vdkc")));
  EXPECT_FALSE(profile.store(wide(folder.path())));

  // Opened, but the data never reaches the disk.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  try {
    profile.store(L"/dev/full");
    ADD_FAILURE() << "no exception";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 1);
    EXPECT_EQ(std::string(e.what()).rfind("Cannot write the profile file /dev/full: ", 0), 0u) << e.what();
  }
}

// Whatever the path holds, loading ends at once with a reason that names
// the file: a FIFO or a device is never opened for reading.
TEST(UdbProfile, LoadRefusesWhatItCannotRead) {
  temp_folder folder;
  const std::string path = folder / "p.vdkc";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string reason;
    bool as_root = true;  // root reads any file
  } cases[] = {
      {"a folder", [&] { std::filesystem::create_directory(path); }, "it is a folder"},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "it is a FIFO"},
      {"a link to /dev/zero", [&] { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }, "it is a device"},
      {"a file over the size limit",
       [&] { write_file(path, "[Generic settings]\nsrc=" + std::string(udb_profile_max_bytes, 'x') + "\n"); },
       "larger than 16 MB"},
      {"a key before the first section", [&] { write_file(path, "\r\nsrc=/a\n[Generic settings]\n"); },
       "line 2 stands before the first section"},
      {"a key after a byte-order mark, before the first section",
       [&] { write_file(path, "\xEF\xBB\xBFsrc=/a\n[Generic settings]\n"); }, "line 1 stands before the first section"},
      {"a NUL byte in a value",
       [&] { write_file(path, std::string("[Generic settings]\nsrc=a.sql\ndest=/tmp/o") + '\0' + "x.sql\n"); },
       "line 3 holds a NUL byte"},
      {"an unreadable file",
       [&] {
         write_file(path, "[Generic settings]\nsrc=/a\n");
         ASSERT_EQ(chmod(path.c_str(), 0), 0);
       },
       "Permission denied", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.as_root && geteuid() == 0) continue;
    std::filesystem::remove_all(path);
    c.make();
    udb_profile profile;
    EXPECT_FALSE(profile.load(wide(path)));
    EXPECT_EQ(profile.load_error(), "Cannot read the profile " + path + ": " + c.reason);
    EXPECT_TRUE(profile.get_value(L"Generic settings", L"src").empty());
  }
  write_file(path, "[Generic settings]\nsrc=/a\n");
  udb_profile profile;
  EXPECT_TRUE(profile.load(wide(path)));
  EXPECT_EQ(profile.load_error(), "");
}
