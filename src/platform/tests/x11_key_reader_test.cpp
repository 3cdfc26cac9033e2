// The key reader against a real X server: keys and buttons pressed through
// XTest, as another program's input would be, read back by virtual-key code.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would break its templates.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/x11_key_reader.h"

extern char** environ;

namespace pelk::platform {
namespace {

// An X server of the test's own, so that the keys pressed here reach no one
// else; its number is the one it writes to descriptor 3.
class OwnXServer {
 public:
  OwnXServer() {
    // Both ends close in the server but for the copy made as its descriptor
    // 3 (the write end is never 3 itself: the read end takes the lower one).
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-nolisten",
                                     "tcp",  "-screen",    "0", "640x480x24"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    const bool spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    std::string number;
    char c = 0;
    while (spawned && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (!spawned) pid_ = 0;
    if (!number.empty()) name_ = ":" + number;
  }
  ~OwnXServer() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = 0;
  std::string name_;
};

constexpr int kCtrl = 17, kSpace = 32, kBackButton = 5;
constexpr unsigned kCtrlKeycode = 37, kSpaceKeycode = 65, kBackXButton = 8;

struct SourceCase {
  const char* name;
  X11KeySource source;
};

void PrintTo(const SourceCase& source, std::ostream* out) {
  *out << source.name;
}

class X11KeyReaderFrom : public ::testing::TestWithParam<SourceCase> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server_.name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server_.name().c_str(), 1);
    input_ = XOpenDisplay(nullptr);
    ASSERT_NE(input_, nullptr);
  }
  void TearDown() override {
    if (input_ != nullptr) XCloseDisplay(input_);
  }

  void key(unsigned keycode, bool down) {
    XTestFakeKeyEvent(input_, keycode, down, CurrentTime);
    XSync(input_, False);
  }
  void button(unsigned x_button, bool down) {
    XTestFakeButtonEvent(input_, x_button, down, CurrentTime);
    XSync(input_, False);
  }

  // Input reaches the reader's own connection a moment later, the way the
  // polling cycles meet it.
  static bool becomes(KeyReader& keys, int virtual_key, bool down) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    do {
      keys.new_cycle();
      if (keys.is_down(virtual_key) == down) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }

  OwnXServer server_;
  Display* input_ = nullptr;
};

TEST_P(X11KeyReaderFrom, SeesKeysHeldBeforeItOpensAndEveryPressAndReleaseAfter) {
  key(kCtrlKeycode, true);
  auto keys = open_x11_key_reader(GetParam().source);
  ASSERT_NE(keys, nullptr);
  keys->new_cycle();
  EXPECT_TRUE(keys->is_down(kCtrl));
  EXPECT_FALSE(keys->is_down(kSpace));

  key(kSpaceKeycode, true);
  EXPECT_TRUE(becomes(*keys, kSpace, true));
  key(kSpaceKeycode, false);
  EXPECT_TRUE(becomes(*keys, kSpace, false));
  key(kCtrlKeycode, false);
  EXPECT_TRUE(becomes(*keys, kCtrl, false));

  EXPECT_FALSE(keys->is_down(kBackButton));
  button(kBackXButton, true);
  EXPECT_TRUE(becomes(*keys, kBackButton, true));
  button(kBackXButton, false);
  EXPECT_TRUE(becomes(*keys, kBackButton, false));
}

// The second is the way taken where the server sends no raw events (no
// XInput2 2.1); this server has them, so both ways meet the same input.
INSTANTIATE_TEST_SUITE_P(Sources, X11KeyReaderFrom,
                         ::testing::Values(SourceCase{"RawEvents", X11KeySource::RawEvents},
                                           SourceCase{"ServerQueries",
                                                      X11KeySource::ServerQueries}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk::platform
