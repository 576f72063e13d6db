// Start-up of the GUI library: the version check and a display that cannot
// be opened.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QMessageBox>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "GUI2/g_desk.h"
#include "GUI2/g_init.h"
#include "GUI2/gui_test_util.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Versions are packed with the major number in the upper 16 bits and the minor in the lower ones,
// so 6.1 is 0x60001 and 6.2 is 0x60002. Those two rows sit on either side of the limit, and
// 0x70000 shows that a larger major passes even with minor 0.
TEST(QtVersion, SixTwoOrLaterIsRequired) {
  struct row {
    uint32_t version;
    bool ok;
  };
  for (const row& r : {row{0x50F02, false}, row{0x60001, false}, row{0x60002, true}, row{0x60004, true},
                       row{0x70000, true}}) {
    SCOPED_TRACE(r.version);
    EXPECT_EQ(qt_version_ok(r.version), r.ok);
  }
}

TEST(QtVersion, TheRunningLibraryAnswersItsVersion) {
  unsigned major = 0, minor = 0;
  ASSERT_EQ(std::sscanf(qVersion(), "%u.%u", &major, &minor), 2);
  // The shift binds tighter than the bar: a library 6.4.2 is read as 6 and 4 and gives 0x60004,
  // with the patch number left out.
  EXPECT_EQ(get_dll_version(L"Qt6Widgets"), major << 16 | minor);
  EXPECT_EQ(get_dll_version(L"comctl32.dll"), 0u);
  EXPECT_EQ(get_dll_version(nullptr), 0u);
}

TEST(Resources, ImagesAndHelpAreBuiltIn) {
  // QPixmap needs a GUI application object, so it has to exist before the first image is loaded.
  gui_test::app();
  struct row {
    int id;
    int width;
    int height;
  };
  for (const row& r : {row{311, 205, 392}, row{312, 49, 49}, row{501, 32, 32}, row{502, 32, 32}, row{509, 32, 32}}) {
    SCOPED_TRACE(r.id);
    // A null pixmap measures 0 by 0, so an image that cannot be loaded fails the size checks.
    QPixmap image = resource_image(r.id);
    EXPECT_EQ(image.width(), r.width);
    EXPECT_EQ(image.height(), r.height);
  }
  QByteArray help = resource_help();
  for (const char* anchor : {"id=\"1010\"", "id=\"1012\"", "id=\"1016\""}) EXPECT_TRUE(help.contains(anchor)) << anchor;
}

// Run only as the child of the test below.
TEST(InitChild, OpensTheDisplay) {
  if (std::getenv("G1_INIT_CHILD") == nullptr) GTEST_SKIP() << "child of NoDisplay only";
  static int argc = 1;
  static char name[] = "vendrik";
  static char* argv[] = {name, nullptr};
  auto app = gui_initialize(argc, argv);
  // Reached only if gui_initialize returns. The status 3 differs from the 255 the parent expects,
  // and _Exit leaves without running static destructors.
  std::_Exit(3);
}

TEST(GuiInitialize, NoDisplayEndsWith255AndAMessage) {
  fs::path err = fs::temp_directory_path() / ("g1_init_" + std::to_string(::getpid()) + ".txt");
  // The child gets this list in place of the parent's environment, so an offscreen platform set by
  // gui_test::app() in this process does not carry over.
  std::vector<std::string> env_text = {"G1_INIT_CHILD=1", "QT_QPA_PLATFORM=xcb", "DISPLAY=:97",
                                       "XDG_RUNTIME_DIR=/tmp", "PATH=/usr/bin:/bin"};
  std::vector<char*> env;
  // The pointers lead into the strings of env_text, which must stay unchanged until the spawn; the
  // null below ends the array.
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=InitChild.OpensTheDisplay";
  char* argv[] = {self.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  pid_t done = 0;
  // WNOHANG gives 0 while the child still runs, so the wait is bounded at 600 rounds of 50 ms,
  // about 30 seconds.
  for (int i = 0; i < 600 && done == 0; ++i) {
    done = waitpid(pid, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (done == 0) {
    kill(pid, SIGKILL);
    // The killed child still has to be collected, or it would stay behind as a zombie.
    waitpid(pid, &status, 0);
    FAIL() << "the child did not end";
  }
  // An exit status exists only after a normal exit; a child ended by a signal stops the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 255);
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("Failed to initialize GUI library\n"), std::string::npos) << text.str();
  fs::remove(err);
}

}  // namespace

// The font library keeps its cache to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
