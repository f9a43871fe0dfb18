/*
 * Shared support for tests of `cb::ProgressStore`. Free functions read and replace files directly,
 * count logged errors, and run the writer tool as a separate process. The `StoreTest` fixture
 * gives each test its own temporary folder, and its helpers write through one store and read back
 * through a fresh one, so that results come from disk.
 */
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/progress_store.hpp"

extern char** environ;

namespace cbtest {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string.
inline std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void overwrite(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::size_t errorLines() {
  std::size_t n = 0;
  for (const cb::LogLine& line : cb::Log::recent()) n += line.level == cb::LogLevel::Error;
  return n;
}

// Starts the store writer tool; with `output` its stdout comes back through a pipe.
inline pid_t startWriter(const std::vector<std::string>& args, int* output = nullptr) {
  const std::string tool = (fs::path(CITYBUS_TOOLS_DIR) / "store_writer").string();
  // `posix_spawn` wants non-const pointers but does not change the strings. They are borrowed from
  // `tool` and `args`, which outlive the call, and the list must end in a null pointer.
  std::vector<char*> argv{const_cast<char*>(tool.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2] = {-1, -1};
  if (output && pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output) {
    // The actions run in the child in this order, so the write end has to be copied to stdout
    // before it is closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  }
  pid_t pid = -1;
  if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  if (output) {
    // The parent must give up its copy of the write end, or a reader would never see the end of
    // the output. The read end passes to the caller, who closes it.
    close(pipeEnds[1]);
    *output = pipeEnds[0];
  }
  return pid;
}

// Blocks until the child ends and returns the raw wait status, not the exit code; take it apart
// with `WIFEXITED` and `WEXITSTATUS`.
inline int waitFor(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

/// A temporary folder for store files, removed afterwards; error lines are kept quiet.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cb::Log::setQuiet(true);
    cb::Log::clearRecent();
    // `mkdtemp` writes the unique name over the X's in place, so the pattern must be a modifiable
    // string.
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
    // The second flush is what moves the value 100 into the backup.
    store.setInt("UserCash", 200);
    store.flush();
  }

  fs::path root_;
};

}  // namespace cbtest
