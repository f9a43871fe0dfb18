/*
 * Exercises the progress store from values in memory to the file and back. Setters change memory
 * and mark the store dirty, and flush or writeIfDue then writes the main file and keeps the one
 * before as a backup. Opening reads the main file, falls back to the backup, and otherwise starts
 * empty. Most disk checks open a second store on the same folder, so that they see what was saved
 * and not what the first one remembers. The log is shared by all stores, so tests that count
 * errors in several stages clear it between them.
 */
#include "engine/core/progress_store.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>

#include "engine/core/log.hpp"
#include "store_fixture.hpp"

namespace cb {
namespace {

using cbtest::contents;
using cbtest::errorCount;
using cbtest::overwrite;
using ProgressStoreTest = cbtest::StoreTest;
namespace fs = std::filesystem;

TEST_F(ProgressStoreTest, ReadsYieldTheDefaultForMissingKeysAndOtherTypes) {
  // No folder is opened here: setting and reading work in memory alone.
  ProgressStore store;
  store.setInt("lives", 7);
  store.setFloat("speed", 1.25f);
  store.setString("name", "Ann");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // The defaults 11, 2.5 and "d" differ from every stored value, so a default cannot pass for a
  // hit. There is no conversion between types: "lives" holds the int 7, yet reads as 2.5 when
  // asked for a float. Keys are case-sensitive, hence the miss on "Lives".
  const Case cases[] = {
      {"lives", 7, 2.5f, "d"},    {"speed", 11, 1.25f, "d"}, {"name", 11, 2.5f, "Ann"},
      {"missing", 11, 2.5f, "d"}, {"Lives", 11, 2.5f, "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.getInt(c.key, 11), c.asInt);
    EXPECT_EQ(store.getFloat(c.key, 2.5f), c.asFloat);
    EXPECT_EQ(store.getString(c.key, "d"), c.asString);
  }
  EXPECT_EQ(store.getInt("missing"), 0);
  EXPECT_EQ(store.getFloat("missing"), 0.0f);
  EXPECT_EQ(store.getString("missing"), "");
  EXPECT_TRUE(store.hasKey("speed"));
  EXPECT_FALSE(store.hasKey("Speed"));
}

TEST_F(ProgressStoreTest, AWriteOfAnotherTypeReplacesTheValue) {
  ProgressStore store;
  store.setInt("k", 1);
  store.setString("k", "a");
  // A key has one value of one type, so the string has pushed the int out and the size stays 1.
  EXPECT_EQ(store.getInt("k", -1), -1);
  EXPECT_EQ(store.getString("k"), "a");
  EXPECT_EQ(store.size(), 1u);
}

TEST_F(ProgressStoreTest, ValuesSurviveTheDiskExactly) {
  const std::pair<const char*, int> ints[] = {
      {"zero", 0}, {"min", INT_MIN}, {"max", INT_MAX}, {"negative", -42}};
  // The edges of float, plus values that text can spoil: 0.1 and a third need enough digits, 3.0
  // may be written like an int, and negative zero may lose its sign.
  const std::pair<const char*, float> floats[] = {
      {"tenth", 0.1f},
      {"third", 1.0f / 3.0f},
      {"whole", 3.0f},
      {"largest", FLT_MAX},
      {"lowest", -FLT_MAX},
      {"smallestNormal", FLT_MIN},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"negativeZero", -0.0f},
  };
  const std::pair<const char*, std::string> strings[] = {
      {"empty", ""},
      {"escapes", "quote \" backslash \\ newline \n tab \t bell \x01"},
      {"unicode", "Grüße 🚌"},
      {"digits", "42"},
  };
  {
    // The inner scope ends this store before the next one opens, so the values can only come from
    // the disk.
    ProgressStore store;
    store.open(folder());
    for (const auto& [key, value] : ints) store.setInt(key, value);
    for (const auto& [key, value] : floats) store.setFloat(key, value);
    for (const auto& [key, value] : strings) store.setString(key, value);
    store.flush();
    EXPECT_FALSE(store.dirty());
  }
  ProgressStore loaded;
  loaded.open(folder());
  EXPECT_EQ(loaded.size(), std::size(ints) + std::size(floats) + std::size(strings));
  // The default is 1 because the key "zero" holds 0, and a default of 0 would hide its loss. The
  // string check passes "x" for the same reason, against the empty string.
  for (const auto& [key, value] : ints) EXPECT_EQ(loaded.getInt(key, 1), value) << key;
  for (const auto& [key, value] : floats) {
    // Compared bit by bit because 0.0f == -0.0f is true, so a plain comparison would miss a lost
    // sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.getFloat(key, 1.0f)),
              std::bit_cast<std::uint32_t>(value))
        << key;
    EXPECT_EQ(loaded.getInt(key, 99), 99) << key << " came back as an int";
  }
  for (const auto& [key, value] : strings) EXPECT_EQ(loaded.getString(key, "x"), value) << key;
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(ProgressStoreTest, ListingIsSortedWithEachValueAsText) {
  ProgressStore store;
  store.setString("c", "say \"hi\"");
  store.setInt("b", -3);
  store.setFloat("a", 0.1f);
  // The keys were set as c, b, a, so the order comes from sorting. The float shows as the short
  // 0.1 and not as the longer decimal expansion of its binary value, and strings appear quoted and
  // escaped.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"a", "0.1"}, {"b", "-3"}, {"c", "\"say \\\"hi\\\"\""}};
  EXPECT_EQ(store.listing(), expected);
}

TEST_F(ProgressStoreTest, OnlyARealChangeMakesTheStoreDirty) {
  ProgressStore store;
  store.open(folder());
  EXPECT_FALSE(store.dirty());
  store.setInt("i", 1);
  store.setFloat("f", 0.5f);
  store.setString("s", "x");
  EXPECT_TRUE(store.dirty());
  store.flush();
  EXPECT_FALSE(store.dirty());
  // The same values again: setters compare with what is stored, so repeating a value causes no new
  // write.
  store.setInt("i", 1);
  store.setFloat("f", 0.5f);
  store.setString("s", "x");
  EXPECT_FALSE(store.dirty());
  store.setFloat("f", -0.5f);
  EXPECT_TRUE(store.dirty());
}

TEST_F(ProgressStoreTest, FrameWritesNeverMakeAWriteDueNorCancelOne) {
  ProgressStore store;
  store.open(folder());
  store.setFrameFloat("speed", 3.5f);
  store.setFrameFloat("speed", -1.0f);
  EXPECT_EQ(store.getFloat("speed"), -1.0f);
  EXPECT_FALSE(store.dirty());
  // The first call would start the delay and the second, long after it, would write if a change
  // were pending. With frame writes alone, no file appears.
  store.writeIfDue(0.0);
  store.writeIfDue(1000.0);
  EXPECT_FALSE(fs::exists(mainFile()));

  store.setFloat("speed", 2.0f);  // the same key written the ordinary way is saved
  EXPECT_TRUE(store.dirty());
  // The frame write changes the value but leaves the pending save in place. The flush writes what
  // is current, so the file gets 4 and not the 2 that made the store dirty.
  store.setFrameFloat("speed", 4.0f);
  EXPECT_TRUE(store.dirty());
  store.flush();
  ProgressStore reopened;
  reopened.open(folder());
  EXPECT_EQ(reopened.getFloat("speed"), 4.0f);
}

TEST_F(ProgressStoreTest, WriteIfDueWritesOnceAChangeHasWaitedTheDelay) {
  // Times are passed in by the caller, so the test needs no sleeping and follows the constant if
  // the delay changes.
  constexpr double d = ProgressStore::kWriteDelay;
  ProgressStore store;
  store.open(folder());
  store.setInt("UserCash", 1);
  store.writeIfDue(10.0);  // arms the deadline
  store.setInt("UserCash", 2);
  store.writeIfDue(10.0 + 0.9 * d);  // a later change does not push it back
  EXPECT_FALSE(fs::exists(mainFile()));
  // Exactly the delay after the first call counts as due. Had the change to 2 restarted the wait,
  // the write would come only at 10 + 1.9 d. That single write carries the later value.
  store.writeIfDue(10.0 + d);
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(savedInt("UserCash"), 2);

  store.setInt("UserCash", 3);
  // The earlier write ended the old deadline, so this call starts a new one and half a delay later
  // is still too soon.
  store.writeIfDue(50.0);
  store.writeIfDue(50.0 + 0.5 * d);
  EXPECT_EQ(savedInt("UserCash"), 2);
  store.writeIfDue(50.0 + d);
  EXPECT_EQ(savedInt("UserCash"), 3);
}

TEST_F(ProgressStoreTest, AnotherProcessReadsWhatTheWriterToolStored) {
  // The last argument has a second equals sign, which must stay in the value: only the first one
  // separates the key.
  const pid_t pid =
      cbtest::startTool("store_writer", {folder().string(), "int:UserCash=1500", "float:tenth=0.1",
                                         "float:speed=-12.75", "string:GameId=city bus=1"});
  ASSERT_GT(pid, 0);
  const int status = cbtest::waitFor(pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  ProgressStore store;
  store.open(folder());
  EXPECT_EQ(store.size(), 4u);
  EXPECT_EQ(store.getInt("UserCash"), 1500);
  EXPECT_EQ(store.getFloat("tenth"), 0.1f);
  EXPECT_EQ(store.getFloat("speed"), -12.75f);
  EXPECT_EQ(store.getString("GameId"), "city bus=1");
}

TEST_F(ProgressStoreTest, ADamagedFileFallsBackToTheBackupWithOneErrorLine) {
  writeTwoGenerations();
  const std::string good = contents(mainFile());
  const std::string goodBackup = contents(backupFile());
  // The later entries are valid JSON with wrong content. 4294967296 is 2 to the 32nd and would
  // wrap to 0 in a 32-bit int, 1e300 fits a double but not a float, and the last entry gives one
  // key two types.
  const std::string damages[] = {
      good.substr(0, good.size() / 2),
      "",
      "not json at all",
      "[1, 2]",
      R"({"format": 2, "ints": {"UserCash": 5}})",
      R"({"ints": {"UserCash": 5}})",
      R"({"format": 1, "ints": {"UserCash": "lots"}})",
      R"({"format": 1, "ints": {"UserCash": 1.5}})",
      R"({"format": 1, "ints": {"UserCash": 4294967296}})",
      R"({"format": 1, "ints": [5]})",
      R"({"format": 1, "floats": {"BusSpeed": "fast"}})",
      R"({"format": 1, "floats": {"BusSpeed": 1e300}})",
      R"({"format": 1, "strings": {"GameId": 5}})",
      R"({"format": 1, "ints": {"UserCash": 5}, "floats": {"UserCash": 5.5}})",
  };
  for (const std::string& damaged : damages) {
    SCOPED_TRACE(damaged);
    overwrite(mainFile(), damaged);
    // Restored each round, so every kind of damage starts from the same backup holding 100.
    overwrite(backupFile(), goodBackup);
    Log::clearRecent();
    ProgressStore store;
    store.open(folder());
    EXPECT_EQ(store.getInt("UserCash"), 100);
    // Just the backup's one key: nothing from the readable part of a damaged file may slip in.
    EXPECT_EQ(store.size(), 1u);
    EXPECT_EQ(errorCount(), 1u);
    EXPECT_TRUE(Log::contains(LogLevel::Error, mainFile().string() + " is damaged ("));
    EXPECT_TRUE(Log::contains(LogLevel::Error, "; using the backup"));
    EXPECT_EQ(contents(mainFile()), damaged) << "the evidence went before a new write";

    store.setInt("UserCash", 300);
    store.flush();
    // An ordinary save would move the main file to the backup. After a damaged load that would
    // destroy the only good copy, so the backup must stay byte for byte the same.
    EXPECT_EQ(contents(backupFile()), goodBackup) << "the damaged file became the backup";
    EXPECT_EQ(savedInt("UserCash"), 300);
  }
}

TEST_F(ProgressStoreTest, ADamagedBackupTooStartsFreshWithOneErrorLine) {
  struct Case {
    const char* file;  // null: no file at all
    const char* fragment;
  };
  const Case cases[] = {
      {"{\"format\": 1, \"ints\": {", " is damaged ("},
      {nullptr, " is missing and its backup is damaged ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment);
    fs::create_directories(folder());
    fs::remove(mainFile());
    if (c.file) overwrite(mainFile(), c.file);
    // Well-formed JSON with a number where a string belongs, so the backup fails on its content.
    overwrite(backupFile(), "{\"format\": 1, \"strings\": {\"GameId\": 3}}");
    Log::clearRecent();
    ProgressStore store;
    store.open(folder());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(errorCount(), 1u);
    EXPECT_TRUE(Log::contains(LogLevel::Error, mainFile().string() + c.fragment));
    EXPECT_TRUE(Log::contains(LogLevel::Error, "starting fresh"));
    // Opening neither creates nor deletes a main file, even when it starts fresh, so both damaged
    // files remain for inspection until something is saved.
    EXPECT_EQ(fs::exists(mainFile()), c.file != nullptr);
    EXPECT_TRUE(fs::exists(backupFile()));
  }
}

TEST_F(ProgressStoreTest, AMissingFileWithABackupLoadsTheBackup) {
  writeTwoGenerations();
  fs::remove(mainFile());
  // Reading through a new store gives the backup's 100. A lone backup is loaded without an error
  // line, unlike a damaged main file.
  EXPECT_EQ(savedInt("UserCash"), 100);
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(ProgressStoreTest, NoFileAtAllIsAnEmptyStoreWithoutComplaint) {
  ProgressStore store;
  store.open(folder());
  EXPECT_TRUE(fs::is_directory(folder()));
  EXPECT_EQ(store.file(), mainFile());
  EXPECT_EQ(store.size(), 0u);
  // Checks for no lines of any level, not just no errors, since a first start is normal.
  EXPECT_TRUE(Log::recent().empty());
}

TEST_F(ProgressStoreTest, ANonFiniteFloatIsLeftOutOfTheFileWithOneErrorLine) {
  {
    ProgressStore store;
    store.open(folder());
    // JSON has no way to write NaN. One such value must not block the save, so it is left out
    // while UserCash still goes to disk.
    store.setFloat("broken", std::numeric_limits<float>::quiet_NaN());
    store.setInt("UserCash", 5);
    store.flush();
    // The save counts as done although a value was dropped; staying dirty would mean writing again
    // and again.
    EXPECT_FALSE(store.dirty());
  }
  EXPECT_EQ(errorCount(), 1u);
  EXPECT_TRUE(Log::contains(LogLevel::Error, "\"broken\""));
  Log::clearRecent();
  ProgressStore loaded;
  loaded.open(folder());
  EXPECT_EQ(loaded.getInt("UserCash"), 5);
  EXPECT_FALSE(loaded.hasKey("broken"));
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(ProgressStoreTest, AFolderThatCannotBeMadeKeepsTheStoreInMemory) {
  overwrite(root_ / "plain", "a file, not a folder");
  ProgressStore store;
  // "plain" is a regular file, so no folder can be made beneath it, whatever rights the user has.
  store.open(root_ / "plain" / "data");
  EXPECT_EQ(errorCount(), 1u);
  // An empty path marks a store without a disk. The flush below then has nowhere to write and adds
  // no second error.
  EXPECT_TRUE(store.file().empty());
  store.setInt("UserCash", 5);
  store.flush();
  EXPECT_EQ(store.getInt("UserCash"), 5);
  EXPECT_EQ(errorCount(), 1u);
}

}  // namespace
}  // namespace cb
