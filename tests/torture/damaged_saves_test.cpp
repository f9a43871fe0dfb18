// The game started on a damaged save: it plays on from the backup, or from nothing when the
// backup is damaged too, and its next save is whole.

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "store_fixture.hpp"
#include "torture.hpp"

namespace {

namespace fs = std::filesystem;

// A good save, as the store writes it.
constexpr std::string_view kGood =
    R"({"floats": {}, "format": 1, "ints": {"CurrentLevel": 3, "UserCash": 1234}, "strings": {}})";

struct Damage {
  const char* what;
  std::function<void(const fs::path&)> make;
};

void write(const fs::path& path, std::string_view text) { cbtest::overwrite(path, text); }

std::string randomBytes(unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(4096, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

void PrintTo(const Damage& d, std::ostream* out) { *out << d.what; }

const Damage kDamages[] = {
    {"truncated", [](const fs::path& p) { write(p, kGood.substr(0, kGood.size() / 2)); }},
    {"random bytes", [](const fs::path& p) { write(p, randomBytes(7)); }},
    {"an empty file", [](const fs::path& p) { write(p, ""); }},
    {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
    {"a list at the top", [](const fs::path& p) { write(p, "[1, 2, 3]"); }},
    {"a string for an int",
     [](const fs::path& p) { write(p, R"({"format": 1, "ints": {"UserCash": "lots"}})"); }},
    {"ints as a list", [](const fs::path& p) { write(p, R"({"format": 1, "ints": [5]})"); }},
    {"an int beyond int",
     [](const fs::path& p) { write(p, R"({"format": 1, "ints": {"UserCash": 99999999999}})"); }},
    {"a number beyond double",
     [](const fs::path& p) { write(p, R"({"format": 1, "floats": {"BusSpeed": 1e400}})"); }},
    {"another format", [](const fs::path& p) { write(p, R"({"format": 2, "ints": {}})"); }},
};

class DamagedSaves : public cbtest::SceneTest, public ::testing::WithParamInterface<Damage> {
 protected:
  DamagedSaves() {
    std::string pattern = (fs::temp_directory_path() / "citybus_damaged_XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  ~DamagedSaves() override {
    cb::Log::setQuiet(false);
    fs::remove_all(folder_);
  }

  // Opens the save the damage left, boots the game and plays it a while.
  void bootAndPlay() {
    cb::Log::setQuiet(true);
    world.store().open(folder_);
    ASSERT_TRUE(load("Boot"));
    driver.advanceSeconds(5);
  }
  // Earns one more and saves; what a fresh start then reads.
  int saveAndReadBack() {
    cb::Log::clearRecent();
    world.store().setInt("UserCash", world.store().getInt("UserCash") + 1);
    world.store().flush();
    cb::ProgressStore saved;
    saved.open(folder_);
    return saved.getInt("UserCash", -1);
  }
  // The next save is whole, or, over a folder, refused in a line that leaves the folder be.
  void expectTheNextSave(int cash) {
    const bool folder = fs::is_directory(main());
    const int read = saveAndReadBack();
    if (folder) {
      EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "cannot save"));
      EXPECT_TRUE(fs::is_directory(main()));
    } else {
      EXPECT_EQ(read, cash);
      EXPECT_TRUE(cbtest::errorLines().empty());
    }
  }
  fs::path main() const { return folder_ / "progress.json"; }
  fs::path backup() const { return folder_ / "progress.json.bak"; }

  fs::path folder_;
};

TEST_P(DamagedSaves, TheBackupCarriesThePlayOn) {
  write(backup(), kGood);
  GetParam().make(main());
  bootAndPlay();
  EXPECT_EQ(cbtest::errorLines().size(), 1u) << "the damage, said once";
  EXPECT_EQ(world.store().getInt("CurrentLevel"), 3);
  expectTheNextSave(1235);
}

TEST_P(DamagedSaves, WithADamagedBackupTooTheGameStartsFresh) {
  GetParam().make(main());
  write(backup(), "{");
  bootAndPlay();
  EXPECT_EQ(cbtest::errorLines().size(), 1u) << "both damages, in one line";
  EXPECT_FALSE(world.store().hasKey("CurrentLevel"));
  expectTheNextSave(1);
}

INSTANTIATE_TEST_SUITE_P(Torture, DamagedSaves, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return cbtest::testName(info.param.what); });

}  // namespace
