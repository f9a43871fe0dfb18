/*
 * Covers the play script format and the driver that runs it. The plain tests give text to
 * PlayScript::parse, or a path to PlayScript::load, and compare the typed commands or the single
 * error string that comes back. The Driven tests parse a script and hand it to a ScriptDriver,
 * which advances a small world with a canvas, a button and a title; results are read from the
 * world's store and clock and from driver.failure(). World and driver are new for each test but
 * shared by the scripts played within it, so money, time scale and frame count carry over between
 * play calls.
 */
#include "engine/headless/play_script.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/headless/script_driver.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"

namespace {

namespace fs = std::filesystem;
namespace script = cb::script;

// Hands back the message of a parse that must fail. EXPECT_FALSE does not leave the function, so
// text that parses by mistake is reported here and the caller's comparison still runs.
std::string parseError(const std::string& text) {
  std::string error;
  EXPECT_FALSE(cb::PlayScript::parse(text, "t.txt", error)) << text;
  return error;
}

TEST(PlayScript, LinesThatCannotRunAreRefusedWithFileAndLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string finger = "t.txt:1: press: a finger is a whole number from 0 to 8, not ";
  const std::string pixels = "t.txt:1: drag: x and y are pixels from -1000000 to 1000000";
  // 216000 frames are 3600 seconds at 60 frames a second, so both forms of wait have the same
  // upper bound.
  const std::string waits =
      "t.txt:1: wait takes seconds (0 to 3600), or a whole number (0 to 216000) and 'frames'";
  const std::string holds = "t.txt:1: hold takes a key name and seconds (0 to 3600)";
  const std::string scales = "t.txt:1: timescale takes a number from 0 to 100";
  const Case cases[] = {
      {"jump 3", "t.txt:1: unknown command 'jump'"},
      {"# fine\n\npress 1 10", "t.txt:3: press takes a finger, x and y"},
      // Finger ids are small whole numbers; 9 is the tap's own.
      {"press 10.2 1 1", finger + "'10.2'"},
      {"press nan 1 1", finger + "'nan'"},
      {"press 1e20 1 1", finger + "'1e20'"},
      {"press -1 1 1", finger + "'-1'"},
      {"press 9 1 1", finger + "'9'"},
      {"release 4294967297",
       "t.txt:1: release: a finger is a whole number from 0 to 8, not "
       "'4294967297'"},
      {"drag 1 nan 3", pixels},
      {"drag 1 3 inf", pixels},
      {"drag 1 3 2e6", pixels},
      {"key Banana", "t.txt:1: key takes a key name"},
      {"hold Up inf", holds},
      {"hold Up -1", holds},
      {"wait soon", waits},
      {"wait nan", waits},
      {"wait -0.5", waits},
      {"wait 1e9", waits},
      {"wait 2.5 frames", waits},
      {"wait 1e6 frames", waits},
      {"timescale -1", scales},
      {"timescale nan", scales},
      {"timescale 1e3", scales},
      {"timescale", scales},
      {"expect store int UserCash ~ 3", "t.txt:1: expect store: unknown comparison '~'"},
      {"expect store int UserCash = 1.5", "t.txt:1: expect store: the value is not a whole number"},
      {"expect store int UserCash = 4294967296",
       "t.txt:1: expect store: the value is not a whole number"},
      {"expect store float BusSpeed > fast", "t.txt:1: expect store: the value is not a number"},
      {"expect store float BusSpeed > 1e39", "t.txt:1: expect store: the value is not a number"},
      {"expect store string Name < a", "t.txt:1: expect store string compares with = or !="},
      {"expect text A/B \"open", "t.txt:1: unclosed quote"},
      {"expect timescale fast", "t.txt:1: expect timescale takes: comparison value"},
      {"expect timescale ~ 1", "t.txt:1: expect timescale takes: comparison value"},
      {"expect timescale = nan", "t.txt:1: expect timescale takes: comparison value"},
      {"expect weather sunny",
       "t.txt:1: expect takes scene, store, shown, hidden, text or timescale"},
      // One quoted word is not the two words of a verb.
      {"\"expect shown\"", "t.txt:1: unknown command 'expect shown'"},
      // Raw bytes of the file never reach the terminal.
      {"\x1b[2Jjump\xff", "t.txt:1: unknown command '\\x1b[2Jjump\\xff'"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseError(c.text), c.error);
  // 10 << 20 is 10485760, all of it one word. The message must quote a short piece and give the
  // full length, and stay under 300 bytes with file name and line included.
  const std::string longLine = parseError(std::string(10 << 20, 'a'));
  EXPECT_LT(longLine.size(), 300u);
  EXPECT_TRUE(longLine.ends_with("... (10485760 bytes)'")) << longLine;
}

TEST(PlayScript, EachLineBecomesOneTypedCommand) {
  std::string error;
  const auto parsed = cb::PlayScript::parse(
      "press 8 10.5 -20  # a comment\n"
      "\n"
      "wait 10 frames\n"
      "timescale 0\n"
      "expect store int UserCash >= -5\n"
      "expect text Canvas/Title \"Level  Complete\"\n",
      "t.txt", error);
  ASSERT_TRUE(parsed) << error;
  const auto& lines = parsed->lines();
  // The blank line makes no command, yet it is counted: the wait is lines[1] but its number is 3.
  ASSERT_EQ(lines.size(), 5u);
  // get_if gives null when the command has another type, and the assertion ends the test before
  // the pointer is used.
  const auto* press = std::get_if<script::Press>(&lines[0].command);
  ASSERT_NE(press, nullptr);
  EXPECT_EQ(press->finger, 8);
  EXPECT_EQ(press->at, (cb::Vec2{10.5f, -20}));
  EXPECT_EQ(lines[0].text, "press 8 10.5 -20  # a comment");
  EXPECT_EQ(lines[1].number, 3);
  EXPECT_EQ(std::get<script::WaitFrames>(lines[1].command).frames, 10);
  EXPECT_EQ(std::get<script::SetTimeScale>(lines[2].command).scale, 0);
  const auto& store = std::get<script::ExpectStore>(lines[3].command);
  EXPECT_EQ(store.key, "UserCash");
  EXPECT_EQ(store.comparison, script::Comparison::GreaterOrEqual);
  // std::get<int> throws if the value was kept as another type, so this also checks that the word
  // int in the script chose the type.
  EXPECT_EQ(std::get<int>(store.value), -5);
  EXPECT_EQ(std::get<script::ExpectText>(lines[4].command).text, "Level  Complete");
}

TEST(PlayScript, OnlyARegularFileOfAtMostAMegabyteIsRead) {
  // mkdtemp writes over the six X's in place, so it needs a buffer it may change, and root has to
  // be taken from folder after the call.
  std::string folder = (fs::temp_directory_path() / "citybus_script_XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const fs::path root = folder;
  // One byte over the limit and nothing but '#', a single comment line, so its size and not its
  // syntax is the reason for the refusal.
  std::ofstream(root / "big.txt") << std::string(cb::PlayScript::kMaxFileBytes + 1, '#');
  std::ofstream(root / "good.txt") << "wait 1\n";
  // Opening a pipe to read normally blocks until a writer comes, and none does here, so a loader
  // that took it for a file would hang. /dev/zero below is the matching case of a read that never
  // ends.
  ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
  fs::create_directory(root / "folder");
  struct Case {
    fs::path path;
    const char* problem;  // null: it loads
  };
  const Case cases[] = {
      {root / "good.txt", nullptr},
      {root / "folder", "(a folder, not a file)"},
      {root / "pipe", "(a named pipe, not a file)"},
      {"/dev/zero", "(a device, not a file)"},
      {root / "big.txt", "(larger than 1048576 bytes)"},
      {root / "missing.txt", "(no such file)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string error;
    const auto loaded = cb::PlayScript::load(c.path.string(), error);
    EXPECT_EQ(loaded.has_value(), c.problem == nullptr);
    if (c.problem) {
      EXPECT_EQ(error, "cannot read the play script " + c.path.string() + " " + c.problem);
    }
  }
  fs::remove_all(root);
}

// A canvas with one button that pays 500 into the store and notes the frame of its click, and
// a title text.
struct Driven : ::testing::Test {
  cb::World world;
  // Built from world, so it must be declared after it: members are made in this order and
  // destroyed in reverse.
  cb::ScriptDriver driver{world, 1.0f / 60};
  // Stays -1 until the button is first clicked; a later click overwrites it.
  long clickFrame = -1;
  void SetUp() override {
    cb::Object& canvas = world.scene().createObject("Canvas");
    canvas.addComponent<cb::Canvas>();
    canvas.addComponent<cb::Widget>().stretch({0, 0}, {1, 1});
    cb::Object& play = world.scene().createObject("Play", &canvas);
    play.addComponent<cb::Widget>().place({0.5f, 0.5f}, {0, 0}, {200, 80});
    play.addComponent<cb::Image>();
    play.addComponent<cb::Button>().clickListeners.add([this] {
      // Adds to the stored sum instead of setting it, so the store tells how many clicks arrived:
      // 500 after one, 1000 after two.
      world.store().setInt("UserCash", world.store().getInt("UserCash") + 500);
      clickFrame = world.time().frameCount();
    });
    cb::Object& title = world.scene().createObject("Title", &canvas);
    title.addComponent<cb::Widget>();
    title.addComponent<cb::Text>().text = "Level Complete";
    // One frame has passed before a script starts, so the tests measure clocks and frame counts
    // from a value they read first, not from zero.
    world.frame(1.0f / 60);
  }
  // True when the script parsed and ran without a failure. A script that does not parse also trips
  // the expectation inside, so EXPECT_FALSE(play(...)) cannot pass because of a typing mistake in
  // the script.
  bool play(const std::string& text) {
    std::string error;
    auto script = cb::PlayScript::parse(text, "play.txt", error);
    EXPECT_TRUE(script) << error;
    return script && driver.run(*script);
  }
};

TEST_F(Driven, TapsReachButtonsAndExpectationsPass) {
  EXPECT_TRUE(
      play("tap Canvas/Play\n"
           "expect store int UserCash = 500\n"
           "press 2 640 360\nrelease 2\n"
           "expect store int UserCash >= 1000\n"
           "expect text Canvas/Title \"Level Complete\"\n"
           "expect shown Canvas/Play\n"
           "expect scene Untitled\n"
           "wait 0.5\nwait 3 frames\n"))
      << driver.failure();
}

TEST_F(Driven, ATapClicksOnItsSecondFrameWithAFingerOfItsOwn) {
  const long before = world.time().frameCount();
  // Every finger a script may name is down before the tap, and still down after it.
  std::string pressAll, releaseAll;
  for (int finger = 0; finger < script::kFingers; ++finger) {
    pressAll += "press " + std::to_string(finger) + " 10 10\n";
    releaseAll += "release " + std::to_string(finger) + "\n";
  }
  EXPECT_TRUE(play(pressAll + "tap Canvas/Play\nexpect store int UserCash = 500\n" + releaseAll))
      << driver.failure();
  // Each press takes a frame and the tap takes two, down and then up. With fingers 0 to 8 that is
  // 9 + 2, so the click falls on frame before + 11.
  EXPECT_EQ(clickFrame, before + script::kFingers + 2);
}

TEST_F(Driven, TheTimeScaleIsComparedAsTheStoreIs) {
  // 0.2f is about 0.200000003, not the double 0.2, so the script's "= 0.2" holds only if its
  // number is brought to float before comparing.
  world.time().setTimeScale(0.2f);
  EXPECT_TRUE(play("expect timescale = 0.2\nexpect timescale < 1\n")) << driver.failure();
  EXPECT_FALSE(play("expect timescale >= 1"));
  EXPECT_EQ(driver.failure(), "play.txt:1: expect timescale >= 1: the time scale is 0.200000");
}

TEST_F(Driven, TimeScaleZeroPausesTheGameClockWhileWaitsCountRealTime) {
  const double game = world.time().time();
  const double real = world.time().unscaledTime();
  EXPECT_TRUE(play("timescale 0\nwait 1\n")) << driver.failure();
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  EXPECT_EQ(world.time().time(), game);
  // The tolerance is far below one frame of 0.0167 s, so the wait must last 60 frames, and setting
  // the time scale may not take a frame of its own.
  EXPECT_NEAR(world.time().unscaledTime() - real, 1.0, 1e-3);
  EXPECT_TRUE(play("timescale 2\nwait 1\n")) << driver.failure();
  // The paused second added nothing to the game clock, so game is still the right start: one real
  // second at scale 2 adds 2.0.
  EXPECT_NEAR(world.time().time() - game, 2.0, 1e-3);
}

TEST_F(Driven, AFailedExpectationNamesItsLine) {
  struct Case {
    std::string script;
    std::string failure;
  };
  const Case cases[] = {
      {"tap Canvas/Play\n\nexpect store int UserCash = 400\ntap Canvas/Play\n",
       "play.txt:3: expect store int UserCash = 400: \"UserCash\" is 500"},
      {"expect hidden Canvas/Title", "play.txt:1: expect hidden Canvas/Title: it is shown"},
      {"tap Canvas/Nothing", "play.txt:1: tap Canvas/Nothing: no object at this path"},
      {"release 3", "play.txt:1: release 3: finger 3 is not down"},
      {"expect text Canvas/Title \"\x1b[2J\"",
       "play.txt:1: expect text Canvas/Title \"\\x1b[2J\": the text is \"Level Complete\""},
  };
  // The cases share one driver, so failure() must give the message of the latest run and not of an
  // earlier one.
  for (const Case& c : cases) {
    EXPECT_FALSE(play(c.script));
    EXPECT_EQ(driver.failure(), c.failure);
  }
}

}  // namespace
