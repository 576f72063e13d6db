// Settings kept between runs and the profile keys of the converter.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TK/tk_test_support.h"
#include "TK/tk_excep.h"
#include "TK/tk_fname.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"
#include "app/run/vdk_conv.h"

namespace {

using pairs = wstring_pairs;
using names = std::vector<std::wstring>;

const wchar_t kServer[] = L"MS SQL Server settings";
const char kSection[] = "[Software\\Corvantis\\Pellador]\n";

std::wstring widen_text(const std::string& text) { return tk_utf8_to_wstring(text); }

// Every converter lives inside one of these: the constructor loads settings
// and the destructor stores them, so they go to a private folder.
class ConverterSettings : public ::testing::Test {
 protected:
  void SetUp() override { tk_set_settings_root(root_.path()); }
  void TearDown() override { tk_set_settings_root(""); }

  std::string settings_file() const { return root_ / "Corvantis/Pellador/settings"; }
  void write_settings(const std::string& bytes) {
    std::filesystem::create_directories(root_ / "Corvantis/Pellador");
    write_file(settings_file(), bytes);
  }

  temp_folder root_;
  temp_folder files_;
};

TEST_F(ConverterSettings, FirstStartUsesDefaults) {
  vendrik_convertor conv;
  EXPECT_TRUE(conv.direct_mode);
  EXPECT_TRUE(conv.windows_auth);
  EXPECT_TRUE(conv.engine.view_owned);
  EXPECT_EQ(conv.source, L"");
  EXPECT_EQ(conv.destination, L"");
  EXPECT_EQ(conv.log_file, "");
  EXPECT_EQ(conv.host, L"");
  EXPECT_EQ(conv.user, L"");
  EXPECT_EQ(conv.password, L"");
  EXPECT_FALSE(conv.serialize(false));  // every value is missing
}

TEST_F(ConverterSettings, StoreSettingsReportsAFileThatCannotBeWritten) {
  struct Case {
    const char* what;
    std::function<void()> block;  // run after the converter loaded
    std::string message;          // empty: stored
  } cases[] = {
      {"writable", [] {}, ""},
      {"a folder where the file should be",
       [&] { std::filesystem::create_directories(settings_file()); },
       "Cannot write the settings file " + settings_file() + ": it is a folder"},
      {"a file where the folder should be",
       [&] { write_file(root_ / "Corvantis", "in the way"); },
       "Cannot write the settings file " + settings_file() + ": Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root_ / "Corvantis");
    log_capture log(3);
    {
      vendrik_convertor conv;
      conv.source = L"kept.sql";
      c.block();
      EXPECT_EQ(conv.store_settings(), c.message);
      if (c.message.empty()) {
        EXPECT_NE(read_file(settings_file()).find("src=SZ:kept.sql"), std::string::npos);
        write_file(settings_file(), "changed since");
      } else {
        EXPECT_TRUE(log.has_line(c.message));
      }
    }
    // Stored once: the destructor does not store again.
    if (c.message.empty()) {
      EXPECT_EQ(read_file(settings_file()), "changed since");
    }
  }
}

TEST_F(ConverterSettings, SettingsFileThatIsNoRegularFileIsRefused) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string refusal;  // empty: accepted
  } cases[] = {
      {"missing", [] {}, ""},
      {"a regular file", [&] { write_settings(kSection); }, ""},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(settings_file().c_str(), 0600), 0); },
       "Cannot use the settings file " + settings_file() + ": it is a FIFO"},
      {"a link to a device", [&] { ASSERT_EQ(symlink("/dev/null", settings_file().c_str()), 0); },
       "Cannot use the settings file " + settings_file() + ": it is a device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root_ / "Corvantis");
    std::filesystem::create_directories(root_ / "Corvantis/Pellador");
    c.make();
    vendrik_convertor conv;  // loads without blocking
    try {
      conv.check_settings();
      EXPECT_EQ(c.refusal, "");
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.message(), c.refusal);
      EXPECT_EQ(e.level(), 1);
    }
  }
}

TEST_F(ConverterSettings, NextConverterLoadsWhatTheLastOneStored) {
  {
    vendrik_convertor conv;
    conv.destination = L"/out/Grüße.sql";
    conv.direct_mode = false;
    conv.log_file = "/var/log/run.log";
    conv.host = L"srv\\inst";
    conv.user = L"sa";
    conv.password = L"s3cret-pw";
    conv.windows_auth = false;
    conv.source = L"/in/script.sql";
    conv.engine.view_owned = false;
  }
  const std::string stored = read_file(settings_file());
  EXPECT_EQ(stored,
            std::string(kSection) +
            "dest=SZ:/out/Gr\xC3\xBC\xC3\x9F" "e.sql\n"
            "direct=DWORD:0\n"
            "log_file=SZ:/var/log/run.log\n"
            "mssqlh=SZ:srv\\\\inst\n"
            "mssqlu=SZ:sa\n"
            "sec_log=DWORD:0\n"
            "src=SZ:/in/script.sql\n"
            "view_owned=DWORD:0\n");
  EXPECT_EQ(stored.find("s3cret-pw"), std::string::npos);
  EXPECT_EQ(stored.find("mssqlp"), std::string::npos);

  vendrik_convertor next;
  EXPECT_EQ(next.destination, L"/out/Grüße.sql");
  EXPECT_FALSE(next.direct_mode);
  EXPECT_EQ(next.log_file, "/var/log/run.log");
  EXPECT_EQ(next.host, L"srv\\inst");
  EXPECT_EQ(next.user, L"sa");
  EXPECT_EQ(next.password, L"");
  EXPECT_FALSE(next.windows_auth);
  EXPECT_EQ(next.source, L"/in/script.sql");
  EXPECT_FALSE(next.engine.view_owned);
  EXPECT_TRUE(next.serialize(false));  // all values present
}

TEST_F(ConverterSettings, PathsAreStoredAbsolute) {
  temp_folder work;
  tk_temp_chdir into(work.path());
  ASSERT_TRUE(into.changed());
  const std::string here = current_dir();
  struct Case {
    const char* what;
    bool direct;
    std::string path;    // given as source, destination and log file
    std::string stored;  // of the destination and the log file
    std::string source;  // stored source
  } cases[] = {
      {"a bare name", false, "out.sql", here + "/out.sql", here + "/out.sql"},
      {"below the folder", false, "./sub/./out.sql", here + "/sub/./out.sql", here + "/sub/./out.sql"},
      {"above the folder", false, "../out.sql", here + "/../out.sql", here + "/../out.sql"},
      {"the folder itself", false, ".", here + "/", here + "/"},
      {"absolute already", false, "/srv/out.sql", "/srv/out.sql", "/srv/out.sql"},
      {"empty", false, "", "", ""},
      {"direct mode: the source is a database", true, "sales", here + "/sales", "sales"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      vendrik_convertor conv;
      conv.direct_mode = c.direct;
      conv.source = widen_text(c.path);
      conv.destination = widen_text(c.path);
      conv.log_file = c.path;
      conv.store_settings();
      // What the run itself uses stays as given.
      EXPECT_EQ(conv.destination, widen_text(c.path));
    }
    vendrik_convertor next;
    EXPECT_EQ(next.destination, widen_text(c.stored));
    EXPECT_EQ(next.log_file, c.stored);
    EXPECT_EQ(next.source, widen_text(c.source));
  }
}

TEST_F(ConverterSettings, MissingOrMistypedFlagsLoadAsTrueAndPasswordIsNotRead) {
  write_settings(
      std::string(kSection) +
      "direct=DWORD:0\n"
      "sec_log=SZ:0\n"  // another type counts as missing
      "mssqlp=SZ:old-secret\n"
      "dest=SZ:\n");
  vendrik_convertor conv;
  EXPECT_FALSE(conv.direct_mode);
  EXPECT_TRUE(conv.windows_auth);
  EXPECT_TRUE(conv.engine.view_owned);
  EXPECT_EQ(conv.password, L"");

  conv.direct_mode = false;
  conv.windows_auth = false;
  conv.destination = L"/x.sql";
  conv.password = L"typed";
  EXPECT_FALSE(conv.serialize(false));
  EXPECT_FALSE(conv.direct_mode);
  EXPECT_TRUE(conv.windows_auth);
  EXPECT_EQ(conv.destination, L"") << "an empty stored text empties the field";
  EXPECT_EQ(conv.password, L"typed");
  EXPECT_EQ(conv.log_file, "");
}

TEST_F(ConverterSettings, LoggingLeavesOutThePassword) {
  log_capture log(1);
  {
    vendrik_convertor conv;
    conv.password = L"s3cret-pw";
    conv.user = L"sa";
    udb_profile profile;
    profile.set_value(kServer, L"password", L"other-pw");
    conv.load_profile(profile);
    EXPECT_EQ(conv.password, L"other-pw");
    EXPECT_TRUE(conv.store_profile_file(widen_text(files_ / "p.vdkc")));
  }
  const std::string text = log.text();
  EXPECT_TRUE(log.has_line("serialize( 0 )"));
  EXPECT_TRUE(log.has_line("serialize( 1 )"));
  EXPECT_EQ(text.find("s3cret-pw"), std::string::npos);
  EXPECT_EQ(text.find("other-pw"), std::string::npos);
  EXPECT_EQ(read_file(files_ / "p.vdkc").find("other-pw"), std::string::npos);
}

TEST_F(ConverterSettings, StoredProfileHasKeysInOrder) {
  vendrik_convertor conv;
  conv.selected_names = {L"dbo.a", L"dbo.b"};
  conv.selected_tables = {{L"q", L"SELECT 1"}, {L"t", L""}};
  conv.available_queries = {{L"aq", L"x=y"}};
  conv.selected_views = {{L"v", L""}};
  conv.source = L"Sales";
  conv.destination = L"/out/p.sql";
  conv.log_file = "/var/log/r.log";
  conv.skip_indexes = true;
  conv.mode = 2;
  conv.host = L"srv";
  conv.user = L"sa";
  conv.password = L"pw";
  conv.windows_auth = false;
  conv.mss_schema = L"dbo";
  conv.engine.as_dbo = true;
  conv.dump_options.insert_comments = false;
  conv.direct_mode = true;

  udb_profile profile;
  conv.store_profile(profile);
  EXPECT_EQ(profile.get_value(kServer, L"password"), L"");

  ASSERT_TRUE(conv.store_profile_file(widen_text(files_ / "p.vdkc")));
  EXPECT_EQ(read_file(files_ / "p.vdkc"),
            "[Available Queries]\r\naq=x=y\r\n\r\n"
            "[Generic settings]\r\nsrc=Sales\r\ndest=/out/p.sql\r\nlogfile=/var/log/r.log\r\n"
            "skip indexes=1\r\nonly definitions=0\r\nmode=2\r\n\r\n"
            "[MS SQL Server settings]\r\nserver=srv\r\nlogin=sa\r\nwindows authentication=0\r\n"
            "connect as DBO=1\r\nschema=dbo\r\ndump insert comments=0\r\ndump create database=0\r\n"
            "dump create table=1\r\ndirect mode=1\r\n\r\n"
            "[Selected Tables]\r\ndbo.a\r\ndbo.b\r\nq=SELECT 1\r\nt\r\n\r\n"
            "[Selected Views]\r\nv=\r\n\r\n");
}

TEST_F(ConverterSettings, EmptyTextsAreLeftOutOfServerSettings) {
  vendrik_convertor conv;
  conv.host.clear();
  conv.user.clear();
  ASSERT_TRUE(conv.store_profile_file(widen_text(files_ / "p.vdkc")));
  const std::string text = read_file(files_ / "p.vdkc");
  EXPECT_NE(text.find("[Generic settings]\r\nsrc=\r\ndest=\r\nlogfile=\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[MS SQL Server settings]\r\nwindows authentication=1\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("schema="), std::string::npos);
}

TEST_F(ConverterSettings, LoadedProfileAppendsAndOverrides) {
  write_file(files_ / "p.vdkc",
             "[Generic settings]\r\nsrc=\r\ndest=/o.sql\r\nmode=7\r\n"
             "[MS SQL Server settings]\r\nserver=h\r\nlogin=u\r\npassword=pw\r\nschema=sch\r\ndirect mode=0\r\n"
             "[Selected Tables]\r\nt1\r\nq=SELECT 1\r\n"
             "[Selected Views]\r\nv=w\r\n"
             "[Available Queries]\r\naq=z\r\n");
  vendrik_convertor conv;
  conv.source = L"keep";
  conv.selected_names = {L"pre"};
  conv.selected_tables = {{L"old", L""}};
  conv.selected_views = {{L"v0", L""}};
  ASSERT_TRUE(conv.load_profile_file(widen_text(files_ / "p.vdkc")));
  EXPECT_EQ(conv.source, L"keep") << "an empty value keeps the field";
  EXPECT_EQ(conv.destination, L"/o.sql");
  EXPECT_EQ(conv.mode, 7);
  EXPECT_EQ(conv.host, L"h");
  EXPECT_EQ(conv.user, L"u");
  EXPECT_EQ(conv.password, L"pw");
  EXPECT_EQ(conv.mss_schema, L"sch");
  EXPECT_FALSE(conv.direct_mode);
  EXPECT_EQ(conv.selected_tables, (pairs{{L"old", L""}, {L"t1", L""}, {L"q", L"SELECT 1"}}));
  EXPECT_EQ(conv.selected_names, (names{L"pre", L"old", L"t1", L"q"}));
  EXPECT_EQ(conv.selected_views, (pairs{{L"v0", L""}, {L"v", L"w"}}));
  EXPECT_EQ(conv.available_queries, (pairs{{L"aq", L"z"}}));
}

TEST_F(ConverterSettings, ProfileWithoutServerSectionKeepsConnection) {
  vendrik_convertor conv;
  conv.host = L"h";
  conv.windows_auth = false;
  conv.direct_mode = false;
  conv.engine.as_dbo = true;
  udb_profile profile;
  conv.load_profile(profile);
  EXPECT_EQ(conv.host, L"h");
  EXPECT_FALSE(conv.windows_auth);
  EXPECT_FALSE(conv.direct_mode);
  EXPECT_TRUE(conv.engine.as_dbo);
  EXPECT_TRUE(conv.selected_names.empty());
}

TEST_F(ConverterSettings, FlagValues) {
  struct Case {
    std::wstring value;
    bool before;
    bool zero_clears;  // "skip indexes", "only definitions"
    bool one_sets;     // server flags and "direct mode"
  } cases[] = {
      {L"1", false, true, true},   {L"0", true, false, false}, {L"yes", false, true, false},
      {L"yes", true, true, false}, {L"", true, true, true},    {L"", false, false, false},
  };
  vendrik_convertor conv;
  for (const Case& c : cases) {
    SCOPED_TRACE(tk_wstring_to_utf8(c.value) + (c.before ? " over true" : " over false"));
    conv.skip_indexes = conv.only_definitions = c.before;
    conv.windows_auth = conv.engine.as_dbo = conv.direct_mode = c.before;
    conv.dump_options.insert_comments = conv.dump_options.create_database = conv.dump_options.create_table = c.before;
    udb_profile profile;
    for (const wchar_t* key : {L"skip indexes", L"only definitions"}) profile.set_value(udb_section_generic, key, c.value);
    for (const wchar_t* key : {L"windows authentication", L"connect as DBO", L"dump insert comments",
                               L"dump create database", L"dump create table", L"direct mode"})
      profile.set_value(kServer, key, c.value);
    conv.load_profile(profile);
    EXPECT_EQ(conv.skip_indexes, c.zero_clears);
    EXPECT_EQ(conv.only_definitions, c.zero_clears);
    EXPECT_EQ(conv.windows_auth, c.one_sets);
    EXPECT_EQ(conv.engine.as_dbo, c.one_sets);
    EXPECT_EQ(conv.dump_options.insert_comments, c.one_sets);
    EXPECT_EQ(conv.dump_options.create_database, c.one_sets);
    EXPECT_EQ(conv.dump_options.create_table, c.one_sets);
    EXPECT_EQ(conv.direct_mode, c.one_sets);
  }
}

TEST_F(ConverterSettings, ModeTakesOneCharacter) {
  struct Case {
    std::wstring value;
    int expected;
  } cases[] = {{L"3", 3}, {L"0", 0}, {L"A", 'A' - '0'}, {L"12", 5}, {L"", 5}};
  vendrik_convertor conv;
  for (const Case& c : cases) {
    SCOPED_TRACE(tk_wstring_to_utf8(c.value));
    conv.mode = 5;
    udb_profile profile;
    profile.set_value(udb_section_generic, L"mode", c.value);
    conv.load_profile(profile);
    EXPECT_EQ(conv.mode, c.expected);
  }
}

TEST_F(ConverterSettings, LogfileKeyStartsLogging) {
  log_capture log(1);
  const std::string path = files_ / "run.log";
  {
    vendrik_convertor conv;
    udb_profile profile;
    profile.set_value(udb_section_generic, L"logfile", widen_text(path));
    conv.load_profile(profile);
    EXPECT_EQ(conv.log_file, path);
    EXPECT_TRUE(log.has_line("Logfile=" + path));
    EXPECT_EQ(tk_logger::ref().path(), path);
    EXPECT_TRUE(tk_logger::ref().enabled());
  }
  EXPECT_TRUE(file_exists(path));
}

TEST_F(ConverterSettings, BadLogfileStopsTheLoadMidway) {
  log_capture log(1);
  write_file(files_ / "p.vdkc",
             "[Generic settings]\r\ndest=/o.sql\r\nlogfile=" + files_.path() + "\r\nmode=4\r\n"
             "[MS SQL Server settings]\r\nserver=h\r\n");
  vendrik_convertor conv;
  try {
    conv.load_profile_file(widen_text(files_ / "p.vdkc"));
    ADD_FAILURE() << "a folder was taken as log file";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 1);
    EXPECT_EQ(e.message(), "Logfile name specifies an existing path.");
  }
  EXPECT_EQ(conv.destination, L"/o.sql");
  EXPECT_EQ(conv.mode, 0);
  EXPECT_EQ(conv.host, L"");
}

TEST_F(ConverterSettings, ProfileFileFailures) {
  vendrik_convertor conv;
  try {
    conv.load_profile_file(widen_text(files_ / "missing.vdkc"));
    ADD_FAILURE() << "a missing profile was accepted";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 1);
    EXPECT_EQ(e.message(), "Profile does not exist. Please verify the correct path/name was given.");
  }
  EXPECT_FALSE(conv.store_profile_file(widen_text(files_ / "no/such/folder/p.vdkc")));
}

// A profile that cannot be read, or that sets nothing this program knows, is
// a level-1 error naming it, and nothing of it is applied.
TEST_F(ConverterSettings, BadProfileIsALevelOneErrorAndAppliesNothing) {
  const std::string path = files_ / "p.vdkc";
  const std::string no_setting = "The profile " + path + " holds no setting of a conversion";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string message;
  } cases[] = {
      {"a key before the first section", [&] { write_file(path, "mode=4\r\n[Generic settings]\r\ndest=/o.sql\r\n"); },
       "Cannot read the profile " + path + ": line 1 stands before the first section"},
      {"a folder", [&] { std::filesystem::create_directory(path); }, "Cannot read the profile " + path + ": it is a folder"},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "Cannot read the profile " + path + ": it is a FIFO"},
      {"/dev/zero", [&] { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); },
       "Cannot read the profile " + path + ": it is a device"},
      {"an empty file", [&] { write_file(path, ""); }, no_setting},
      {"sections without keys", [&] { write_file(path, "[Generic settings]\r\n[Selected Tables]\r\n"); }, no_setting},
      {"a misspelled section", [&] { write_file(path, "[Generic setting]\r\nsrc=/a.sql\r\ndest=/o.sql\r\n"); },
       no_setting},
      {"misspelled keys", [&] { write_file(path, "[Generic settings]\r\nsource=/a.sql\r\ndestination=/o.sql\r\n"); },
       no_setting},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(path);
    c.make();
    vendrik_convertor conv;
    conv.source = L"remembered.sql";
    conv.destination = L"remembered_out.sql";
    try {
      conv.load_profile_file(widen_text(path));
      ADD_FAILURE() << "the profile was accepted";
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.level(), 1);
      EXPECT_EQ(e.message(), c.message);
    }
    EXPECT_EQ(conv.mode, 0);
    EXPECT_EQ(conv.source, L"remembered.sql");
    EXPECT_EQ(conv.destination, L"remembered_out.sql");
  }
}

TEST_F(ConverterSettings, UnknownKeysAndSectionsAreLoggedAndKnownOnesUsed) {
  const std::string path = files_ / "p.vdkc";
  write_file(path,
             "[Generic settings]\r\nscr=/typo.sql\r\ndest=/o.sql\r\n"
             "[MS SQL Server settings]\r\nservr=h\r\ndirect mode=0\r\n"
             "[Extra]\r\nk=v\r\n");
  log_capture log(3);
  vendrik_convertor conv;
  conv.source = L"remembered.sql";
  EXPECT_TRUE(conv.load_profile_file(widen_text(path)));
  EXPECT_EQ(conv.destination, L"/o.sql");
  EXPECT_EQ(conv.source, L"remembered.sql");
  EXPECT_FALSE(conv.direct_mode);
  EXPECT_EQ(conv.host, L"");
  for (const std::string& line : {"Profile " + path + ": unknown key 'scr' in [Generic settings] ignored",
                                  "Profile " + path + ": unknown key 'servr' in [MS SQL Server settings] ignored",
                                  "Profile " + path + ": unknown section [Extra] ignored"}) {
    EXPECT_TRUE(log.has_line(line)) << line << "\n" << log.text();
  }
  // Entry names alone are settings too.
  write_file(path, "[Selected Tables]\r\ndbo.p\r\n");
  EXPECT_TRUE(conv.load_profile_file(widen_text(path)));
  EXPECT_EQ(conv.selected_names, (names{L"dbo.p"}));
}

// A value of a known key must be UTF-8, as an option's value: read with
// replacement characters, a path would name another file. Nothing of the
// profile is applied.
TEST_F(ConverterSettings, ProfileValueThatIsNoUtf8IsALevelOneErrorAndAppliesNothing) {
  const std::string path = files_ / "p.vdkc";
  struct Case {
    std::string lines;
    std::string key;
  } cases[] = {
      {"[Generic settings]\r\ndest=/out\xff.sql\r\n", "dest"},
      {"[Generic settings]\r\nlogfile=/caf\xe9.log\r\n", "logfile"},
      {"[Generic settings]\r\nsrc=/a.sql\r\n[MS SQL Server settings]\r\nserver=h\xff\r\n", "server"},
      {"[MS SQL Server settings]\r\nlogin=\xed\xa0\x80\r\n", "login"},
      {"[MS SQL Server settings]\r\ndirect mode=\xff\r\n", "direct mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    write_file(path, "[Generic settings]\r\nmode=4\r\n" + c.lines);
    vendrik_convertor conv;
    conv.destination = L"remembered_out.sql";
    try {
      conv.load_profile_file(widen_text(path));
      ADD_FAILURE() << "the profile was accepted";
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.level(), 1);
      EXPECT_EQ(e.message(), "The value of " + c.key + "= in the profile " + path + " is not valid UTF-8");
    }
    EXPECT_EQ(conv.mode, 0);
    EXPECT_EQ(conv.destination, L"remembered_out.sql");
    EXPECT_EQ(conv.log_file, "");
    EXPECT_EQ(conv.host, L"");
  }
  // Unknown keys are left out as ever; an entry name is looked up as read.
  write_file(path, "[Generic settings]\r\ndest=/o.sql\r\nsrc\xff=x\r\n[Selected Tables]\r\ncaf\xe9\r\n");
  vendrik_convertor conv;
  EXPECT_TRUE(conv.load_profile_file(widen_text(path)));
  EXPECT_EQ(conv.destination, L"/o.sql");
  EXPECT_EQ(conv.selected_names, (names{L"caf\uFFFD"}));
}

// The console's log writer is held and disabled until a log file is chosen:
// what a profile read before that has to say reaches the log all the same,
// once, unless the log is refused.
TEST_F(ConverterSettings, UnknownKeysReachALogFileChosenAfterTheProfile) {
  const std::string profile = files_ / "p.vdkc", log = files_ / "run.log";
  write_file(profile, "[Generic settings]\r\nscr=/typo.sql\r\ndest=/o.sql\r\n[Extra]\r\nk=v\r\n");
  const std::string profile_text = read_file(profile);
  const std::string lines[] = {"Profile " + profile + ": unknown key 'scr' in [Generic settings] ignored",
                               "Profile " + profile + ": unknown section [Extra] ignored"};
  struct Case {
    const char* what;
    bool log_first;
    std::string log;
    bool refused;
  } cases[] = {
      {"log chosen after the profile", false, log, false},
      {"log chosen before the profile", true, log, false},
      {"the profile as log, after it", false, profile, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(log.c_str());
    tk_logger logger(nullptr, false, 3, false);
    logger.hold();
    vendrik_convertor conv;
    if (c.log_first) conv.set_logfile(c.log);
    ASSERT_TRUE(conv.load_profile_file(widen_text(profile)));
    if (!c.log_first) conv.set_logfile(c.log);
    if (c.refused) {
      EXPECT_THROW(conv.check_log_file(), tk_exception);
      EXPECT_EQ(read_file(profile), profile_text);
      EXPECT_FALSE(file_exists(log));
      continue;
    }
    conv.check_log_file();
    const std::string text = "\r\n" + read_file(log);
    for (const std::string& line : lines) {
      size_t at = text.find("\r\n" + line + "\r\n");
      EXPECT_NE(at, std::string::npos) << line << "\n" << text;
      EXPECT_EQ(text.find("\r\n" + line + "\r\n", at + 1), std::string::npos) << line;
    }
  }
}

// A failed connection of a run from a profile that names no server says
// that the profile runs in direct mode, and how it asks for a script.
TEST_F(ConverterSettings, ProfileNamingNoServerGetsANoteOnItsMode) {
  const std::string path = files_ / "p.vdkc";
  const std::string note = "The profile " + path +
                           " names no server and runs in direct mode (the mode of the last run, when it sets none); "
                           "for a T-SQL script, put the line 'direct mode=0' under [MS SQL Server settings] in it.";
  struct Case {
    const char* what;
    std::string bytes;
    bool remembered_direct;
    std::string note;
  } cases[] = {
      {"no server, the direct mode remembered", "[Generic settings]\r\nsrc=db\r\n", true, note},
      {"no server, direct mode=1", "[MS SQL Server settings]\r\ndirect mode=1\r\n", false, note},
      {"no server, direct mode=0", "[MS SQL Server settings]\r\ndirect mode=0\r\n", true, ""},
      {"no server, the script mode remembered", "[Generic settings]\r\nsrc=a.sql\r\n", false, ""},
      {"a server named", "[MS SQL Server settings]\r\nserver=h\r\n", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(path, c.bytes);
    vendrik_convertor conv;
    conv.direct_mode = c.remembered_direct;
    EXPECT_EQ(conv.profile_mode_note(), "");  // no profile read
    ASSERT_TRUE(conv.load_profile_file(widen_text(path)));
    EXPECT_EQ(conv.profile_mode_note(), c.note);
  }
}

TEST_F(ConverterSettings, ProfileRoundTripRepeatsSelectedNames) {
  {
    vendrik_convertor conv;
    conv.selected_names = {L"dbo.a", L"dbo.b"};
    conv.direct_mode = false;
    conv.mode = 1;
    ASSERT_TRUE(conv.store_profile_file(widen_text(files_ / "p.vdkc")));
  }
  vendrik_convertor next;
  next.direct_mode = true;
  ASSERT_TRUE(next.load_profile_file(widen_text(files_ / "p.vdkc")));
  EXPECT_EQ(next.selected_names, (names{L"dbo.a", L"dbo.b"}));
  EXPECT_FALSE(next.direct_mode);
  EXPECT_EQ(next.mode, 1);
  ASSERT_TRUE(next.load_profile_file(widen_text(files_ / "p.vdkc")));
  EXPECT_EQ(next.selected_names, (names{L"dbo.a", L"dbo.b", L"dbo.a", L"dbo.b", L"dbo.a", L"dbo.b"}));
}

}  // namespace
