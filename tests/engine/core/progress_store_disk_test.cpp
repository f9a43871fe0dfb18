// The store against a hostile disk: special files where its files belong, folders it may not
// use, and a writer killed in the middle of saving.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <ostream>
#include <random>

#include "engine/core/log.hpp"
#include "run_size.hpp"
#include "store_fixture.hpp"

namespace cb {
namespace {

namespace fs = std::filesystem;
using cbtest::contents;
using cbtest::errorCount;
using cbtest::overwrite;
using cbtest::sameFile;

// Something other than a good store file, put where one belongs. `scratch` is a folder for
// whatever it links to.
struct Special {
  const char* name;
  // Returns void because the lambdas below use ASSERT_EQ, which can only return from a void
  // function. Nothing may exist at `at` beforehand: mkfifo and create_symlink fail on a name
  // already taken.
  void (*make)(const fs::path& at, const fs::path& scratch);
  const char* problem;  // as the error line says it
  // False only for a real folder, since rename cannot put a file over a directory. A link to a
  // folder is replaceable because rename acts on the link itself and leaves its target alone.
  bool replaceable;     // a rename can take its place
};

void PrintTo(const Special& s, std::ostream* out) { *out << s.name; }

// The pipe and /dev/zero stand for reads that might never finish: opening a pipe can block until a
// writer comes, and the device has no end. The two float cases are valid JSON whose numbers lie
// beyond a double, which ends near 1.8e308.
const Special kSpecials[] = {
    {"Folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); },
     "(a folder, not a file)", false},
    {"NamedPipe",
     [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
     "(a named pipe, not a file)", true},
    {"LinkToAFolder",
     [](const fs::path& at, const fs::path& scratch) {
       fs::create_directories(scratch / "elsewhere");
       fs::create_symlink(scratch / "elsewhere", at);
     },
     "(a folder, not a file)", true},
    {"LinkToDevZero",
     [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); },
     "(a device, not a file)", true},
    {"FloatAboveDouble",
     [](const fs::path& at, const fs::path&) {
       overwrite(at, R"({"format": 1, "floats": {"UserCash": 1e400}})");
     },
     "(number overflow parsing '1e400')", true},
    {"FloatBelowDouble",
     [](const fs::path& at, const fs::path&) {
       overwrite(at, R"({"format": 1, "ints": {"UserCash": 5}, "floats": {"x": -1e309}})");
     },
     "(number overflow parsing '-1e309')", true},
    {"Oversized",
     [](const fs::path& at, const fs::path&) {
       // The padding alone is exactly the limit of 4194304 bytes, so the JSON around it pushes the
       // file over. The content is otherwise well formed, which leaves size as the only reason to
       // refuse it.
       const std::string padding(ProgressStore::kMaxFileBytes, 'x');
       overwrite(at, R"({"format": 1, "strings": {"pad": ")" + padding + "\"}})");
     },
     "(larger than 4194304 bytes)", true},
};

class SpecialFiles : public cbtest::StoreTest, public ::testing::WithParamInterface<Special> {
 protected:
  // Two generations saved, then the special file in place of `at`, and `missing` removed.
  void arrange(const fs::path& at, const fs::path& missing = {}) {
    // This leaves UserCash 200 in the main file and 100 in the backup, so the value a test reads
    // back tells which of the two was loaded.
    writeTwoGenerations();
    fs::remove(at);
    if (!missing.empty()) fs::remove(missing);
    GetParam().make(at, root_);
    // Cleared last, so that the error counts in the tests cover only what the store under test
    // says.
    Log::clearRecent();
  }
  // Saves UserCash 300 through a store that opened the folder.
  static void save(ProgressStore& store, int cash = 300) {
    store.setInt("UserCash", cash);
    store.flush();
  }
  // UserCash in the backup, read as a store of its own.
  int backupInt() const {
    // A store opens a folder and looks for progress.json in it, so the backup is copied under that
    // name into a folder of its own. Opening the real folder would prefer the main file and say
    // nothing about the backup.
    const fs::path copy = root_ / "copy";
    fs::create_directories(copy);
    fs::copy_file(backupFile(), copy / "progress.json", fs::copy_options::overwrite_existing);
    ProgressStore store;
    store.open(copy);
    return store.getInt("UserCash", -1);
  }
};

TEST_P(SpecialFiles, AsTheFileItIsDamagedAndTheBackupLoads) {
  arrange(mainFile());
  ProgressStore store;
  store.open(folder());
  EXPECT_EQ(store.getInt("UserCash"), 100);
  EXPECT_EQ(errorCount(), 1u);
  EXPECT_TRUE(Log::contains(LogLevel::Error, "progress.json is damaged ("));
  EXPECT_TRUE(Log::contains(LogLevel::Error, GetParam().problem));
  EXPECT_TRUE(Log::contains(LogLevel::Error, "; using the backup"));
  save(store);
  // Where the rename cannot succeed, the folder still sits at the main name, and a fresh read
  // falls back to the backup's 100. Otherwise the new 300 has taken its place.
  EXPECT_EQ(savedInt("UserCash"), GetParam().replaceable ? 300 : 100);
  EXPECT_EQ(backupInt(), 100) << "the damaged file became the backup";
}

TEST_P(SpecialFiles, AsTheBackupOfAMissingFileItIsDamagedAndTheStoreStartsFresh) {
  // The special file goes to the backup's name and the main file is removed, so neither generation
  // is left to load.
  arrange(backupFile(), mainFile());
  ProgressStore store;
  store.open(folder());
  EXPECT_EQ(store.size(), 0u);
  EXPECT_EQ(errorCount(), 1u);
  EXPECT_TRUE(Log::contains(LogLevel::Error, " is missing and its backup is damaged ("));
  EXPECT_TRUE(Log::contains(LogLevel::Error, GetParam().problem));
  save(store);
  // Holds for the folder case too: with no main file there is nothing to move into the backup, so
  // the unusable backup name does not stop the save.
  EXPECT_EQ(savedInt("UserCash"), 300);
}

TEST_P(SpecialFiles, AsTheBackupOfAGoodFileItIsReplacedByTheFileBeforeIfItCanBe) {
  arrange(backupFile());
  ProgressStore store;
  store.open(folder());
  EXPECT_EQ(store.getInt("UserCash"), 200);
  EXPECT_EQ(errorCount(), 0u) << "a good file is enough";
  // Two saves are needed to see the rotation. The first puts 300 in the main file, the second
  // moves that 300 to the backup and writes 400. With a folder at the backup's name, both saves
  // still reach the main file, and the second must not repeat the error.
  save(store, 300);
  save(store, 400);
  EXPECT_EQ(savedInt("UserCash"), 400);
  if (GetParam().replaceable) {
    EXPECT_EQ(errorCount(), 0u);
    EXPECT_EQ(backupInt(), 300);
  } else {
    EXPECT_EQ(errorCount(), 1u) << "said once, not at every save";
    EXPECT_TRUE(Log::contains(LogLevel::Error, "cannot keep the backup ("));
  }
}

// Names each instance after its entry instead of its index, so the names in kSpecials must be
// unique and hold only characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Store, SpecialFiles, ::testing::ValuesIn(kSpecials),
                         [](const auto& info) { return std::string(info.param.name); });

using StoreDisk = cbtest::StoreTest;

TEST_F(StoreDisk, WhateverIsAtTheTemporaryNameIsNeverWrittenThrough) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& at, const fs::path& victim);
    // Counted over both saves. An error line does not mean a lost save: the pipe and link cases
    // expect one line and the value on disk as well.
    std::size_t errorLines;
    bool saved;
  };
  const Case cases[] = {
      {"a file a killed save left",
       [](const fs::path& at, const fs::path&) { overwrite(at, "{\"for"); }, 0, true},
      {"a named pipe",
       [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, 1,
       true},
      {"a link to a file",
       [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }, 1, true},
      {"a link to nothing",
       [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim / "none", at); },
       1, true},
      // It cannot be removed without losing what it holds: every save fails, said once.
      {"a folder",
       [](const fs::path& at, const fs::path&) { fs::create_directories(at / "inside"); }, 1,
       false},
  };
  const fs::path victim = root_ / "precious.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left, including the folder with something inside it that no save
    // could remove.
    fs::remove_all(folder());
    overwrite(victim, "precious");
    ProgressStore store;
    store.open(folder());
    // Placed after open, which creates the folder, and before the first flush, which needs the
    // temporary name.
    c.make(folder() / "progress.json.tmp", victim);
    Log::clearRecent();
    for (const int cash : {300, 400}) {
      store.setInt("UserCash", cash);
      store.flush();
    }
    EXPECT_EQ(errorCount(), c.errorLines);
    // A failed save must leave the store dirty, so that the change is still waiting for a later
    // attempt.
    EXPECT_EQ(store.dirty(), !c.saved);
    EXPECT_EQ(savedInt("UserCash"), c.saved ? 400 : -1);
    EXPECT_EQ(contents(victim), "precious");
  }
}

// Runs `check` in a child as a user whom file modes bind; false where this machine has none.
bool asUnprivileged(const fs::path& folder, const std::function<void()>& check) {
  // The check runs in a child process, so giving up privileges there does not affect the tests
  // that follow. Values it changes in captured variables do not reach the parent; only the exit
  // status comes back.
  const int status = cbtest::inChild([&] {
    cbtest::becomeUnprivileged(folder);
    check();
  });
  // Tested before the expectation below, so a machine without such a user leads to a skip in the
  // caller and not to a failure.
  if (WIFEXITED(status) && WEXITSTATUS(status) == cbtest::kNotAllowedHere) return false;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return true;
}

TEST_F(StoreDisk, AFolderItMayNotUseIsSaidOnceAndPlayGoesOnInMemory) {
  struct Case {
    mode_t mode;
    const char* says;
    int loads;            // UserCash read at start
    bool savesOnceItCan;  // a folder never read is never written over
  };
  // Mode 0300 lets files be opened by name but not the folder be listed, and it counts as
  // unreadable just like 0000. Mode 0500 allows reading, so the saved 200 loads and only the
  // writing fails.
  const Case cases[] = {
      {0000, "cannot read the folder", 0, false},
      {0300, "cannot read the folder", 0, false},
      {0500, "cannot write to the folder", 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << std::oct << c.mode);
    fs::remove_all(folder());
    writeTwoGenerations();
    const std::string saved = contents(mainFile());
    ASSERT_EQ(::chmod(folder().c_str(), c.mode), 0);
    const bool ran = asUnprivileged(folder(), [&] {
      Log::clearRecent();
      ProgressStore store;
      store.open(folder());
      EXPECT_EQ(store.getInt("UserCash"), c.loads);
      store.setInt("UserCash", 700);
      store.flush();
      EXPECT_EQ(store.getInt("UserCash"), 700);
      // Only the folder's owner or a privileged process may change its mode, so the child must own
      // the folder by now.
      ASSERT_EQ(::chmod(folder().c_str(), 0700), 0);
      // The store is not opened again. With mode 0500 the pending 700 is written now; a store that
      // never read its folder must still hold back, or it would replace progress it has not seen.
      store.flush();
      EXPECT_EQ(errorCount(), 1u);
      EXPECT_TRUE(Log::contains(LogLevel::Error, c.says));
    });
    // Repeated in the parent because the child may have stopped before its own chmod. It comes
    // before the skip so that the folder can be read and removed again.
    ASSERT_EQ(::chmod(folder().c_str(), 0700), 0);
    if (!ran) GTEST_SKIP() << "no user here is bound by file modes";
    if (c.savesOnceItCan)
      EXPECT_EQ(savedInt("UserCash"), 700);
    else
      EXPECT_EQ(contents(mainFile()), saved);
  }
}

TEST_F(StoreDisk, AWriterKilledAtEachStepOfASaveKeepsTheSaveBefore) {
  struct Case {
    const char* step;
    bool oneFileTwoNames;  // the file before is both the file and the backup
  };
  // The steps in the order a save takes them, each stopped at the call itself. At "link" the old
  // backup name is already gone but the main file stands. At "rename" the link has been made, so
  // both names lead to the previous file.
  const Case cases[] = {{"create", false}, {"write", false}, {"sync", false},
                        {"unlink", false}, {"link", false},  {"rename", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    fs::remove_all(folder());
    const pid_t pid = cbtest::startTool("store_writer", {folder().string(), "--die-at", c.step});
    ASSERT_GT(pid, 0);
    const int status = cbtest::waitFor(pid);
    if (WIFEXITED(status) && WEXITSTATUS(status) == cbtest::kNotAllowedHere)
      GTEST_SKIP() << "no process here may filter its own system calls";
    // SIGSYS shows that the system call filter ended the writer at the chosen step. A normal exit
    // would mean the step was never reached and the case proved nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) << "status " << status;
    EXPECT_EQ(sameFile(mainFile(), backupFile()), c.oneFileTwoNames);
    Log::clearRecent();
    ProgressStore store;
    store.open(folder());
    EXPECT_TRUE(Log::recent().empty()) << "neither damaged nor missing";
    // The death comes in the save after counter 2, so 2 is the last complete save whichever step
    // was hit.
    EXPECT_EQ(store.getInt("counter"), 2);
    EXPECT_EQ(store.getString("payload").substr(0, 2), "2 ");
    store.setInt("counter", 3);
    store.flush();
    EXPECT_EQ(savedInt("counter"), 3) << "what the killed write left is no obstacle";
    EXPECT_TRUE(Log::recent().empty());
  }
}

TEST_F(StoreDisk, AWriterKilledAtAnyMomentKeepsItsLastFinishedSave) {
  // A new seed each run spreads the kills over more moments. The trace prints it so that a failing
  // run's pauses can be drawn again, though process timing still varies.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pauseMicroseconds(0, 5000);
  const int trials = static_cast<int>(cbtest::runSize("CITYBUS_STORE_KILLS", 20));
  int betweenNames = 0;
  int lost = 0;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    int output = -1;
    // The folder is not cleared between trials, so each writer starts on whatever the last killed
    // one left.
    const pid_t pid = cbtest::startTool("store_writer", {folder().string(), "--loop"}, &output);
    ASSERT_GT(pid, 0);
    // The writer prints the counter of each write it has finished.
    cbtest::ToolLines finished(output);
    finished.readThrough(1, std::chrono::microseconds(pauseMicroseconds(random)));
    ::kill(pid, SIGKILL);
    const int status = cbtest::waitFor(pid);
    // Lines printed just before the kill can still be waiting in the pipe. Without reading them,
    // `last` would be too low and the upper bound below could fail for no reason.
    finished.readToTheEnd();
    ASSERT_GT(finished.count(), 0);
    const int last = std::atoi(finished.last().c_str());
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    // Killed after the old file got its second name and before the new one took the first.
    betweenNames += sameFile(mainFile(), backupFile());
    Log::clearRecent();
    ProgressStore store;
    store.open(folder());
    EXPECT_TRUE(Log::recent().empty()) << "neither damaged nor missing";
    const int counter = store.getInt("counter", -1);
    lost += counter < last;
    EXPECT_GE(counter, last) << "older than the last write that finished";
    // The writer can die after the rename but before it prints. If the last line said 7, the file
    // may hold 7 or 8, but not 9.
    EXPECT_LE(counter, last + 1);
    // Both this value and the payload are derived from the counter, so a file mixing two saves
    // would show. The payload carries the counter at both ends to reveal a cut or mixed string.
    EXPECT_EQ(store.getFloat("half"), counter * 0.5f);
    const std::string stamp = std::to_string(counter) + ' ';
    const std::string payload = store.getString("payload");
    EXPECT_TRUE(payload.starts_with(stamp) && payload.ends_with(stamp)) << payload;
  }
  // The middle number tells how often a kill hit the narrow gap between link and rename. It is
  // only reported, since chance may leave it at zero.
  std::cout << "store kills: " << trials << " trials, " << betweenNames
            << " between the backup's link and the rename, " << lost << " newest saves lost\n";
  EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace cb
