// The source and destination page's logic.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <optional>

#include "TK/tk_utils.h"
#include "app/wizard/vdk_same_file.h"
#include "app/wizard/vdk_srcdst.h"
#include "page_fakes.h"

using namespace page_test;

namespace {

class fake_sel_view : public sel_file_view {
 public:
  void set_text(int ctrl, const std::wstring& text) override { texts[ctrl] = text; }
  std::wstring get_text(int ctrl) const override {
    auto it = texts.find(ctrl);
    return it == texts.end() ? std::wstring() : it->second;
  }
  void show_ctrl(int ctrl, bool show) override { shown[ctrl] = show; }
  void clear_combo() override { items.clear(); }
  void add_combo_item(const std::wstring& text) override { items.push_back(text); }
  std::vector<std::wstring> combo_items() const override { return items; }
  void select_combo_item(int index) override { texts[sel_ctrl_db_combo] = items.at(index); }
  std::optional<std::wstring> browse(const browse_info& info, const std::wstring& initial) override {
    browsed.push_back(info.button);
    initials.push_back(initial);
    return chosen;
  }

  std::map<int, std::wstring> texts;
  std::map<int, bool> shown;
  std::vector<std::wstring> items;
  std::vector<int> browsed;
  std::vector<std::wstring> initials;
  std::optional<std::wstring> chosen;
};

class SelFileTest : public converter_test {
 protected:
  std::wstring path(const std::string& name) { return page_text(files_ / name); }
  void connect() { conv().engine.connect(L"srv", L"u", L"p", true); }
  void script_mode(const std::wstring& script, const std::wstring& dest) {
    conv().direct_mode = false;
    view.texts[sel_ctrl_script] = script;
    view.texts[sel_ctrl_dest] = dest;
  }

  fake_sel_view view;
  sel_file_logic page{view, host, conv()};
};

}  // namespace

TEST(SqlNameProposal, ExtensionBecomesSql) {
  struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"/d/b.txt", L"/d/b.sql"}, {L"Sales", L"Sales.sql"},   {L"/d/out.sql", L"/d/out.sql"},
      {L"/d.x/b", L"/d.x/b.sql"}, {L"/d/.hidden", L"/d/.hidden.sql"}, {L"a.b.c", L"a.b.sql"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(page_text(tk_wstring_to_ansi(c.in, -1)));
    EXPECT_EQ(propose_sql_name(c.in), c.out);
  }
}

TEST_F(SelFileTest, PageInitShowsTheModesControlsAndProposesADestination) {
  struct {
    bool direct;
    const wchar_t* source;
    const wchar_t* dest;
    int source_ctrl;
    const wchar_t* proposed;
    const wchar_t* label;
  } cases[] = {
      {false, L"/d/b.txt", L"", sel_ctrl_script, L"/d/b.sql", L"&T-SQL script file:"},
      {true, L"Sales", L"", sel_ctrl_db_combo, L"Sales.sql", L"M&S SQL database:"},
      {true, L"Sales", L"/out/x.txt", sel_ctrl_db_combo, L"/out/x.sql", L"M&S SQL database:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(page_text(tk_wstring_to_ansi(c.proposed, -1)));
    view.texts.clear();
    conv().direct_mode = c.direct;
    conv().source = c.source;
    conv().destination = c.dest;
    EXPECT_TRUE(page.page_init());
    EXPECT_EQ(view.texts[c.source_ctrl], c.source);
    EXPECT_EQ(view.texts[sel_ctrl_dest], c.proposed);
    EXPECT_EQ(view.texts[sel_ctrl_source_label], c.label);
    EXPECT_EQ(view.shown[sel_ctrl_db_combo], c.direct);
    EXPECT_EQ(view.shown[sel_ctrl_script], !c.direct);
    EXPECT_EQ(view.shown[sel_ctrl_script_browse], !c.direct);
  }
}

TEST_F(SelFileTest, NextRefusesMissingOrWrongFieldsWithAMessage) {
  connect();
  write_file(files_ / "in.sql", "CREATE PROCEDURE p AS SELECT 1\n");
  struct {
    bool direct;
    std::wstring source;
    std::wstring dest;
    const wchar_t* message;
  } cases[] = {
      {true, L"", path("o.sql"), L"You should enter MS SQL database name"},
      {false, L"", path("o.sql"), L"You should enter name of T-SQL script file"},
      {true, L"Sales", L"", L"You should enter PostgreSQL script file name"},
      {true, L"Nowhere", path("o.sql"), L"MS SQL database does not exist"},
      {false, path("missing.sql"), path("o.sql"), L"T-SQL script file does not exist"},
      {false, path(""), path("o.sql"), L"T-SQL script file does not exist: it is a folder"},
      {false, path("in.sql/x.sql"), path("o.sql"), L"T-SQL script file does not exist: Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(page_text(tk_wstring_to_ansi(c.message, -1)));
    host.messages.clear();
    conv().direct_mode = c.direct;
    view.texts[c.direct ? sel_ctrl_db_combo : sel_ctrl_script] = c.source;
    view.texts[sel_ctrl_dest] = c.dest;
    EXPECT_EQ(page.on_next(), -1);
    EXPECT_EQ(host.messages, (std::vector<std::wstring>{c.message}));
    EXPECT_TRUE(host.questions.empty());
  }
}

TEST_F(SelFileTest, NextGoesOnWithGoodFields) {
  connect();
  conv().direct_mode = true;
  view.texts[sel_ctrl_db_combo] = L"Sales";
  view.texts[sel_ctrl_dest] = path("o.sql");
  EXPECT_EQ(page.on_next(), 0);
  EXPECT_EQ(conv().source, L"Sales");
  EXPECT_EQ(conv().destination, path("o.sql"));
  EXPECT_TRUE(host.messages.empty() && host.errors.empty() && host.questions.empty());
}

// Only after Yes does the page go on; the old file stays for the run to
// replace when it converts.
TEST_F(SelFileTest, AnExistingDestinationIsReplacedOnlyAfterYes) {
  write_file(files_ / "in.sql", "CREATE PROCEDURE p AS SELECT 1\n");
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    write_file(files_ / "o.sql", "old");
    host.questions.clear();
    host.yes = yes;
    script_mode(path("in.sql"), path("o.sql"));
    EXPECT_EQ(page.on_next(), yes ? 0 : -1);
    EXPECT_EQ(host.questions, (std::vector<std::wstring>{L"Destination file already exists. Overwrite?"}));
    EXPECT_EQ(read_file(files_ / "o.sql"), "old");
  }
}

// The console's checks, with its texts: neither the script nor a profile
// read is replaced, however named.
TEST_F(SelFileTest, ADestinationThatIsTheScriptOrAProfileIsRefusedBeforeAnyQuestion) {
  const std::string script = "CREATE PROCEDURE p AS SELECT 1\n", profile = "[Generic settings]\r\nsrc=b.sql\r\n";
  write_file(files_ / "b.sql", script);
  write_file(files_ / "p.vdkc", profile);
  conv().profile_files.push_back(path("p.vdkc"));
  ASSERT_EQ(symlink((files_ / "b.sql").c_str(), (files_ / "link.sql").c_str()), 0);
  ASSERT_EQ(symlink((files_ / "p.vdkc").c_str(), (files_ / "p-link.sql").c_str()), 0);
  host.yes = true;
  struct {
    std::wstring dest;
    const char* refusal;
  } cases[] = {
      {path("b.sql"), vdk_dest_is_source_message},
      {path("link.sql"), vdk_dest_is_source_message},
      {page_text(files_.path() + "/./b.sql"), vdk_dest_is_source_message},
      {path("p.vdkc"), vdk_dest_is_profile_message},
      {path("p-link.sql"), vdk_dest_is_profile_message},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(tk_wstring_to_ansi(c.dest, -1));
    host.errors.clear();
    script_mode(path("b.sql"), c.dest);
    EXPECT_EQ(page.on_next(), -1);
    EXPECT_EQ(host.errors, (std::vector<std::wstring>{page_text(c.refusal)}));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(read_file(files_ / "b.sql"), script);
    EXPECT_EQ(read_file(files_ / "p.vdkc"), profile);
  }
}

TEST_F(SelFileTest, ADestinationThatIsAFolderFailsInAnErrorBox) {
  write_file(files_ / "in.sql", "x");
  script_mode(path("in.sql"), page_text(files_.path()));
  EXPECT_EQ(page.on_next(), -1);
  EXPECT_EQ(host.errors.size(), 1u);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SelFileTest, BackStoresTheFieldsAndReturnsToThePreviousPage) {
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct);
    conv().direct_mode = direct;
    page.combo_filled = true;
    view.texts[sel_ctrl_db_combo] = L"Sales";
    view.texts[sel_ctrl_script] = L"/d/b.txt";
    view.texts[sel_ctrl_dest] = L"/d/out.sql";
    EXPECT_EQ(page.on_back(), direct ? 118 : 103);
    EXPECT_FALSE(page.combo_filled);
    EXPECT_EQ(conv().source, direct ? L"Sales" : L"/d/b.txt");
    EXPECT_EQ(conv().destination, L"/d/out.sql");
  }
}

// A folder that takes no new file (/proc, whose bits let root write) is
// refused on the page, as the run would fail there.
TEST_F(SelFileTest, ADestinationInAFolderThatTakesNoFileIsRefusedOnNext) {
  struct stat st;
  if (stat("/proc/self", &st) != 0) GTEST_SKIP() << "no /proc";
  write_file(files_ / "in.sql", "x");
  script_mode(path("in.sql"), L"/proc/out.sql");
  EXPECT_EQ(page.on_next(), -1);
  EXPECT_EQ(host.errors, (std::vector<std::wstring>{L"Cannot create or write into the destination file.\n"
                                                    L"Run the program as Administrator or change folder."}));
  EXPECT_TRUE(host.questions.empty());
}

// The log file is checked on the page as the console checks it: the script,
// the destination or a profile read is refused with the console's text and
// gets nothing; another log file then passes and gets the lines.
TEST_F(SelFileTest, ALogFileThatIsTheScriptTheDestinationOrAProfileIsRefusedOnNext) {
  log_capture log;
  const std::string script = "CREATE PROCEDURE p AS SELECT 1\n", profile = "[Generic settings]\r\nsrc=in.sql\r\n";
  write_file(files_ / "in.sql", script);
  write_file(files_ / "p.vdkc", profile);
  conv().profile_files.push_back(path("p.vdkc"));
  struct {
    const char* log;
    const wchar_t* refusal;
  } cases[] = {
      {"in.sql", L"Log file is the source script itself.\nPlease give another log file name."},
      {"o.sql", L"Log file is the destination file itself.\nPlease give another log file name."},
      {"p.vdkc", L"Log file is the profile file itself.\nPlease give another log file name."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    host.errors.clear();
    script_mode(path("in.sql"), path("o.sql"));
    view.texts[sel_ctrl_log] = path(c.log);
    EXPECT_EQ(page.on_next(), -1);
    EXPECT_EQ(host.errors, (std::vector<std::wstring>{c.refusal}));
    EXPECT_TRUE(host.questions.empty());
    tk_logger::log(tk_log_user, "after the refusal");
  }
  EXPECT_EQ(read_file(files_ / "in.sql"), script);
  EXPECT_EQ(read_file(files_ / "p.vdkc"), profile);
  EXPECT_FALSE(file_exists(files_ / "o.sql"));

  view.texts[sel_ctrl_log] = path("run.log");
  EXPECT_EQ(page.on_next(), 0);
  tk_logger::log(tk_log_user, "after the check");
  EXPECT_NE(read_file(files_ / "run.log").find("after the check"), std::string::npos);
}

TEST_F(SelFileTest, ALogFileInAMissingFolderFailsOnNextAndOnBack) {
  log_capture log;
  write_file(files_ / "in.sql", "x");
  script_mode(path("in.sql"), path("o.sql"));
  view.texts[sel_ctrl_log] = path("no/such/folder/x.log");
  page.combo_filled = true;
  EXPECT_EQ(page.on_next(), -1);
  EXPECT_EQ(page.on_back(), -1);
  EXPECT_TRUE(page.combo_filled);
  ASSERT_EQ(host.errors.size(), 2u);
  EXPECT_EQ(host.errors[0], L"Logfile path does not exist.\nPlease verify the correct path was given.\nFolder " +
                                path("no/such/folder") + L": No such file or directory");
  EXPECT_EQ(host.errors[1], host.errors[0]);
}

TEST_F(SelFileTest, TheDatabaseBoxIsFilledOnceAndSelectsByPrefixIgnoringCase) {
  connect();
  conv().direct_mode = true;
  conv().source = L"sal";
  page.page_init();
  page.on_dropdown();
  EXPECT_EQ(view.items, (std::vector<std::wstring>{L"db", L"master", L"Sales"}));
  EXPECT_EQ(view.texts[sel_ctrl_db_combo], L"Sales");
  EXPECT_TRUE(page.combo_filled);
  page.on_dropdown();
  EXPECT_EQ(view.items.size(), 3u);
  // Back clears the box; the next activation empties it for a new filling.
  page.on_back();
  page.page_init();
  EXPECT_TRUE(view.items.empty());
}

TEST_F(SelFileTest, AFailedListIsShownAndLeavesTheBoxEmpty) {
  conv().direct_mode = true;
  page.on_dropdown();  // not connected: the engine refuses
  EXPECT_EQ(host.errors.size(), 1u);
  EXPECT_FALSE(page.combo_filled);
  EXPECT_TRUE(view.items.empty());
}

TEST_F(SelFileTest, ChoosingADatabaseDropsTheProfilesSelection) {
  conv().direct_mode = true;
  conv().selected_names = {L"dbo.p1"};
  conv().selected_tables = {{L"a", L"b"}};
  view.texts[sel_ctrl_dest] = L"/out/old.sql";
  view.texts[sel_ctrl_db_combo] = L"Sales";
  page.on_sel_change();
  EXPECT_TRUE(conv().selected_names.empty());
  EXPECT_TRUE(conv().selected_tables.empty());
  EXPECT_EQ(view.texts[sel_ctrl_dest], L"/out/Sales.sql");
}

TEST_F(SelFileTest, BrowseButtonsFillTheirFields) {
  struct {
    int button;
    int field;
  } cases[] = {{sel_ctrl_dest_browse, sel_ctrl_dest},
               {sel_ctrl_log_browse, sel_ctrl_log},
               {sel_ctrl_script_browse, sel_ctrl_script}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    view.texts[c.field] = L"before";
    view.chosen.reset();
    page.on_browse(c.button);
    EXPECT_EQ(view.texts[c.field], L"before");
    EXPECT_EQ(view.initials.back(), L"before");
    view.chosen = L"/x/chosen";
    page.on_browse(c.button);
    EXPECT_EQ(view.texts[c.field], L"/x/chosen");
  }
}

TEST(SameFile, NamesOfOneFile) {
  temp_folder dir;
  write_file(dir / "a", "x");
  write_file(dir / "b", "x");
  ASSERT_EQ(link((dir / "a").c_str(), (dir / "hard").c_str()), 0);
  EXPECT_TRUE(vdk_same_file(dir / "a", dir / "hard"));
  EXPECT_TRUE(vdk_same_file(dir / "a", dir.path() + "/../" + dir.path().substr(dir.path().rfind('/') + 1) + "/a"));
  EXPECT_FALSE(vdk_same_file(dir / "a", dir / "b"));
  EXPECT_FALSE(vdk_same_file(dir / "a", dir / "missing"));
  EXPECT_FALSE(vdk_same_file(std::string(), std::string()));
  EXPECT_NO_THROW(vdk_check_dest_not_source(L"", page_text(dir / "a")));
  EXPECT_THROW(vdk_check_dest_not_source(page_text(dir / "a"), page_text(dir / "hard")), tk_exception);
}
