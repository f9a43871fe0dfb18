#pragma once

// The fixture of the tests that put the progress store on a real disk, and of those that
// start the tools of tests/tools as processes of their own and kill them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/progress_store.hpp"

extern char** environ;

namespace cbtest {

namespace fs = std::filesystem;

inline std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void overwrite(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// Error lines logged since the last cb::Log::clearRecent().
inline std::size_t errorCount() {
  std::size_t n = 0;
  for (const cb::LogLine& line : cb::Log::recent()) n += line.level == cb::LogLevel::Error;
  return n;
}

/// Whether two names are one file.
inline bool sameFile(const fs::path& a, const fs::path& b) {
  struct stat x {
  }, y{};
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}

/// Starts a tool of tests/tools; its stdout comes back through a pipe to `output`, if given.
inline pid_t startTool(const std::string& name, const std::vector<std::string>& args,
                       int* output = nullptr) {
  const std::string tool = (fs::path(CITYBUS_TOOLS_DIR) / name).string();
  std::vector<char*> argv{const_cast<char*>(tool.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2] = {-1, -1};
  if (output && pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output) {
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  if (output) {
    close(pipeEnds[1]);
    *output = pipeEnds[0];
  }
  return pid;
}

inline int waitFor(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

/// Checks of the running test that have failed so far.
inline int failedChecks() {
  const ::testing::TestResult& result =
      *::testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int i = 0; i < result.total_part_count(); ++i)
    failed += result.GetTestPartResult(i).failed();
  return failed;
}

/// Runs `body` in a child process and returns its wait status: exit status 0 when the body
/// passed, 1 when a check in it failed. The body may end the child with a status of its own.
inline int inChild(const std::function<void()>& body) {
  const int failedBefore = failedChecks();  // the child inherits the parent's
  const pid_t pid = ::fork();
  if (pid == 0) {
    body();
    std::_Exit(failedChecks() > failedBefore ? 1 : 0);
  }
  return waitFor(pid);
}

/// The exit status of a child that finds this machine does not allow what its test needs.
constexpr int kNotAllowedHere = 77;

/// In a child process: from here on, file modes bind it. Root becomes nobody, the owner of
/// `folder` and all below it; anyone else already is bound. Where that cannot be (no right to
/// change users, a folder nobody cannot reach, a user whom modes do not bind) the child ends
/// with kNotAllowedHere.
inline void becomeUnprivileged(const fs::path& folder) {
  constexpr uid_t kNobody = 65534;
  // A folder of mode 0500 that a file can be made in shows a user whom modes do not bind.
  const fs::path probe = folder.parent_path() / "mode_probe";
  bool bound = ::mkdir(probe.c_str(), 0500) == 0 || errno == EEXIST;
  if (bound && ::geteuid() == 0) {
    bound = ::chmod(folder.parent_path().c_str(), 0755) == 0 &&
            ::chown(probe.c_str(), kNobody, kNobody) == 0 &&
            ::chown(folder.c_str(), kNobody, kNobody) == 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; bound && !error && it != end;
         it.increment(error))
      bound = ::lchown(it->path().c_str(), kNobody, kNobody) == 0;
    bound = bound && !error && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
  }
  bound = bound && ::access(folder.parent_path().c_str(), X_OK) == 0;
  if (!bound || ::open((probe / "file").c_str(), O_WRONLY | O_CREAT, 0600) >= 0)
    std::_Exit(kNotAllowedHere);
}

/// The lines a tool prints, read as they come.
class ToolLines {
 public:
  explicit ToolLines(int output) : output_(output) {}
  ~ToolLines() { ::close(output_); }
  ToolLines(const ToolLines&) = delete;
  ToolLines& operator=(const ToolLines&) = delete;

  int count() const { return count_; }
  const std::string& last() const { return last_; }
  /// Reads until `lines` lines have come (or the output ends), then for `pause` more.
  void readThrough(int lines, std::chrono::microseconds pause) {
    using Clock = std::chrono::steady_clock;
    while (count_ < lines)
      if (!readSome(-1)) return;
    const auto end = Clock::now() + pause;
    for (auto now = Clock::now(); now < end; now = Clock::now())
      readSome(static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count()));
  }
  void readToTheEnd() {
    while (readSome(-1)) {
    }
  }

 private:
  // Waits up to `milliseconds` (-1: for as long as it takes); false at the end of the output.
  bool readSome(int milliseconds) {
    pollfd p{output_, POLLIN, 0};
    if (::poll(&p, 1, milliseconds) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::read(output_, buffer, sizeof buffer);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] != '\n') {
        partial_ += buffer[i];
        continue;
      }
      last_ = std::move(partial_);
      partial_.clear();
      ++count_;
    }
    return true;
  }

  int output_;
  int count_ = 0;
  std::string last_;
  std::string partial_;
};

/// A temporary folder for store files, removed afterwards; error lines are kept quiet.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cb::Log::setQuiet(true);
    cb::Log::clearRecent();
    std::string pattern = (fs::temp_directory_path() / "citybus_store_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    fs::remove_all(root_);
    cb::Log::setQuiet(false);
  }

  // Below the temporary root, so open() has to make it.
  fs::path folder() const { return root_ / "data"; }
  fs::path mainFile() const { return folder() / "progress.json"; }
  fs::path backupFile() const { return folder() / "progress.json.bak"; }

  int savedInt(std::string_view key) const {
    cb::ProgressStore fresh;
    fresh.open(folder());
    return fresh.getInt(key, -1);
  }

  // Leaves UserCash 200 in the file and 100 in the backup.
  void writeTwoGenerations() const {
    cb::ProgressStore store;
    store.open(folder());
    store.setInt("UserCash", 100);
    store.flush();
    store.setInt("UserCash", 200);
    store.flush();
  }

  fs::path root_;
};

}  // namespace cbtest
