#include "engine/headless/play_script.hpp"

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/headless/script_driver.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"

namespace {

std::string parseError(const std::string& text) {
  std::string error;
  EXPECT_FALSE(cb::PlayScript::parse(text, "t.txt", error)) << text;
  return error;
}

TEST(PlayScript, LinesThatDoNotFitAreRefusedWithFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"jump 3", "t.txt:1: unknown command 'jump'"},
      {"# fine\n\npress 1 10", "t.txt:3: press takes: id x y"},
      {"key Banana", "t.txt:1: key takes a key name"},
      {"wait soon", "t.txt:1: wait takes seconds, or a number and 'frames'"},
      {"expect store int UserCash ~ 3", "t.txt:1: expect store: unknown comparison '~'"},
      {"expect store float BusSpeed > fast", "t.txt:1: expect store: the value is not a number"},
      {"expect text A/B \"open", "t.txt:1: unclosed quote"},
      {"expect timescale fast", "t.txt:1: expect timescale takes: comparison value"},
      {"expect timescale ~ 1", "t.txt:1: expect timescale takes: comparison value"},
      {"expect weather sunny",
       "t.txt:1: expect takes scene, store, shown, hidden, text or timescale"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseError(c.text), c.error);
}

TEST(PlayScript, QuotedWordsKeepTheirBlanksAndCommentsAreSkipped) {
  std::string error;
  auto script = cb::PlayScript::parse(
      "expect text Canvas/Title \"Level Complete\"  # the dialog\nexpect scene \"main  menu\"\n",
      "t.txt", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->lines().size(), 2u);
  EXPECT_EQ(script->lines()[0].words.back(), "Level Complete");
  EXPECT_EQ(script->lines()[1].words.back(), "main  menu");
  EXPECT_EQ(script->lines()[1].number, 2);
}

// A canvas with one button that pays 500 into the store and a title text.
struct Driven : ::testing::Test {
  cb::World world;
  cb::ScriptDriver driver{world, 1.0f / 60};
  void SetUp() override {
    cb::Object& canvas = world.scene().createObject("Canvas");
    canvas.addComponent<cb::Canvas>();
    canvas.addComponent<cb::Widget>().stretch({0, 0}, {1, 1});
    cb::Object& play = world.scene().createObject("Play", &canvas);
    play.addComponent<cb::Widget>().place({0.5f, 0.5f}, {0, 0}, {200, 80});
    play.addComponent<cb::Image>();
    play.addComponent<cb::Button>().clickListeners.add(
        [this] { world.store().setInt("UserCash", world.store().getInt("UserCash") + 500); });
    cb::Object& title = world.scene().createObject("Title", &canvas);
    title.addComponent<cb::Widget>();
    title.addComponent<cb::Text>().text = "Level Complete";
    world.frame(1.0f / 60);
  }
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

TEST_F(Driven, AFailedExpectationNamesItsLine) {
  EXPECT_FALSE(play("tap Canvas/Play\n\nexpect store int UserCash = 400\ntap Canvas/Play\n"));
  EXPECT_EQ(driver.failure(), "play.txt:3: expect store int UserCash = 400: \"UserCash\" is 500");
  EXPECT_FALSE(play("expect hidden Canvas/Title"));
  EXPECT_EQ(driver.failure(), "play.txt:1: expect hidden Canvas/Title: it is shown");
  EXPECT_FALSE(play("tap Canvas/Nothing"));
  EXPECT_EQ(driver.failure(), "play.txt:1: tap Canvas/Nothing: no object at this path");
}

TEST_F(Driven, TheTimeScaleIsComparedAsTheStoreIs) {
  world.time().setTimeScale(0.2f);
  EXPECT_TRUE(play("expect timescale = 0.2\nexpect timescale < 1\n")) << driver.failure();
  EXPECT_FALSE(play("expect timescale >= 1"));
  EXPECT_EQ(driver.failure(), "play.txt:1: expect timescale >= 1: the time scale is 0.200000");
}

TEST_F(Driven, WaitsCountRealTimeSoTheyPassWhilePaused) {
  world.time().setTimeScale(0);
  const double before = world.time().unscaledTime();
  driver.advanceSeconds(1.0);
  EXPECT_NEAR(world.time().unscaledTime() - before, 1.0, 1e-3);
}

}  // namespace
