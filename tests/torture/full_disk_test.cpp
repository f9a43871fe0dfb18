// A save folder that fills up, or that the game may no longer write to, in the middle of play:
// the save before survives whole, the trouble is said once, play goes on in memory, and the
// game saves again once it can.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "store_fixture.hpp"
#include "torture.hpp"

namespace {

namespace fs = std::filesystem;
using cbtest::contents;

constexpr rlim_t kFileSizeLimit = 512;

// Fills the folder's file system to the last byte.
void fill(const fs::path& folder) {
  const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

struct Trouble {
  const char* what;
  const char* whyItMaySkip;                      // where this machine does not allow it
  std::function<void(const fs::path&)> prepare;  // in the child, before the game opens its save
  std::function<void(const fs::path&)> begin;
  std::function<void(const fs::path&)> end;
};

void PrintTo(const Trouble& d, std::ostream* out) { *out << d.what; }

const Trouble kTroubles[] = {
    {"a small tmpfs that fills up",
     "no tmpfs can be mounted here; the file-size limit stands for a full disk",
     [](const fs::path& folder) {
       // A mount of this child's own, gone with it however it ends.
       if (::unshare(CLONE_NEWNS) != 0 ||
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
           ::mount("citybus", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
         std::_Exit(cbtest::kNotAllowedHere);
     },
     fill, [](const fs::path& folder) { fs::remove(folder / "filler"); }},
    {"a file-size limit", "", [](const fs::path&) { std::signal(SIGXFSZ, SIG_IGN); },
     [](const fs::path&) {
       const rlimit limit{kFileSizeLimit, RLIM_INFINITY};
       ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
     },
     [](const fs::path&) {
       const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
       ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
     }},
    {"a folder it may no longer write to", "no user here is bound by file modes",
     [](const fs::path& folder) { cbtest::becomeUnprivileged(folder); },
     [](const fs::path& folder) { ASSERT_EQ(::chmod(folder.c_str(), 0500), 0); },
     [](const fs::path& folder) { ASSERT_EQ(::chmod(folder.c_str(), 0700), 0); }},
};

class FullDisk : public cbtest::StoreTest, public ::testing::WithParamInterface<Trouble> {};

TEST_P(FullDisk, TheSaveBeforeSurvivesAndTheGameSavesAgainOnceItCan) {
  const Trouble& t = GetParam();
  fs::create_directories(folder());
  const int status = cbtest::inChild([&] {
    t.prepare(folder());
    cb::ProgressStore store;
    store.open(folder());
    store.setInt("UserCash", 100);
    store.setString("payload", std::string(2 * kFileSizeLimit, 'p'));
    store.flush();
    const std::string saved = contents(mainFile());
    ASSERT_FALSE(saved.empty());

    t.begin(folder());
    cb::Log::clearRecent();
    for (int cash = 101; cash <= 105; ++cash) {
      // Each change makes a write due, and each due write is tried and fails.
      const double now = 10.0 * cash;
      store.setInt("UserCash", cash);
      store.writeIfDue(now);
      store.writeIfDue(now + cb::ProgressStore::kWriteDelay);
    }
    EXPECT_EQ(cbtest::errorCount(), 1u);
    EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "cannot save"));
    EXPECT_EQ(contents(mainFile()), saved) << "the save before, whole";
    EXPECT_EQ(store.getInt("UserCash"), 105) << "play goes on in memory";
    EXPECT_TRUE(store.dirty());

    t.end(folder());
    store.writeIfDue(2000);
    store.writeIfDue(2000 + cb::ProgressStore::kWriteDelay);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(cbtest::errorCount(), 1u) << "no more lines";
    cb::ProgressStore again;
    again.open(folder());
    EXPECT_EQ(again.getInt("UserCash"), 105);
  });
  if (WIFEXITED(status) && WEXITSTATUS(status) == cbtest::kNotAllowedHere)
    GTEST_SKIP() << t.whyItMaySkip;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

INSTANTIATE_TEST_SUITE_P(Torture, FullDisk, ::testing::ValuesIn(kTroubles),
                         [](const auto& info) { return cbtest::testName(info.param.what); });

}  // namespace
