/*
 * Checks how a loading bar turns game time into a percentage, a fill fraction and a caption that
 * disappears at the end. The fixture builds a hidden panel with the bar and its widgets below it,
 * and showing that panel sets the bar going. The tests then advance the clock and compare the
 * amount with start plus speed times seconds, including a run past the top, a panel hidden halfway
 * and a stopped clock.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/loading_screen.hpp"
#include "screen_fixture.hpp"

namespace {

using frontend_test::kFrame;

struct BarRun {
  const char* name;
  float from, speed, seconds;
  float amount;
  const char* percent;  // the text shown after the run
  bool captionShown;
};

class LoadingBar : public frontend_test::ScreenTest, public ::testing::WithParamInterface<BarRun> {
 protected:
  // A hidden loading panel; showing it starts its bar.
  game::LoadingScreen& panel(float from, float speed) {
    cb::Object& loading = hidden("Loading");
    fill = &object("Fill", &loading).addComponent<cb::Image>();
    // Emptied first, so the fraction checked at the end must have been written by the bar.
    fill->setFillAmount(0);
    percent = &object("Percent", &loading).addComponent<cb::Text>();
    caption = &object("Caption", &loading);
    auto& bar = object("Bar", &loading).addComponent<game::LoadingScreen>();
    bar.LoadingBar = &fill->object();
    bar.TextIndicator = &percent->object();
    bar.TextLoading = caption;
    bar.currentAmount = from;
    bar.speed = speed;
    return bar;
  }
  cb::Image* fill = nullptr;
  cb::Text* percent = nullptr;
  cb::Object* caption = nullptr;
};

TEST_P(LoadingBar, FillsAtItsSpeedAndHidesItsCaptionWhenFull) {
  const BarRun& run = GetParam();
  game::LoadingScreen& bar = panel(run.from, run.speed);
  // Nothing has run yet because the parent is hidden; the flag turns true as soon as the parent is
  // shown, before a frame passes.
  EXPECT_FALSE(bar.check);
  bar.object().parent()->setActive(true);
  EXPECT_TRUE(bar.check);
  advance(run.seconds);
  EXPECT_NEAR(bar.currentAmount, run.amount, 1e-3f);
  EXPECT_EQ(percent->text, run.percent);
  EXPECT_EQ(caption->activeSelf(), run.captionShown);
  // The fraction is taken of 99, not 100: an amount of 30 gives about 0.303, 99 is already a full
  // bar, and 100 is capped at 1.
  EXPECT_NEAR(fill->fillAmount(), std::min(run.amount / 99, 1.0f), 1e-4f);
}

// ReachesAHundred gains 0.5 a frame, so it gets from 99.5 to 100 in one frame and must stay there
// for the other five. AlreadyFull hides the caption but leaves the percent text empty.
INSTANTIATE_TEST_SUITE_P(
    Runs, LoadingBar,
    ::testing::Values(BarRun{"FromEmpty", 0, 30, 1, 30, "30%", true},
                      BarRun{"Standing", 40, 0, 1, 40, "40%", true},
                      BarRun{"FullOnTheNinetyNinth", 0, 99, 1, 99, "99%", true},
                      BarRun{"ReachesAHundred", 99.5f, 30, 6 * kFrame, 100, "100%", false},
                      BarRun{"AlreadyFull", 100, 30, kFrame, 100, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingBar, ShowingThePanelAgainGoesOnFromWhereItWas) {
  game::LoadingScreen& bar = panel(0, 30);
  cb::Object& loading = *bar.object().parent();
  loading.setActive(true);
  advance(1);
  loading.setActive(false);
  // The second spent hidden must add nothing, so the amount is 30 before the panel returns and 60
  // one second after.
  advance(1);
  EXPECT_NEAR(bar.currentAmount, 30, 1e-3f);
  loading.setActive(true);
  advance(1);
  EXPECT_NEAR(bar.currentAmount, 60, 1e-3f);
  EXPECT_EQ(percent->text, "60%");
}

TEST_F(LoadingBar, StandsStillWhileTheGameIsPaused) {
  game::LoadingScreen& bar = panel(10, 30);
  bar.object().parent()->setActive(true);
  world().time().setTimeScale(0);
  // Frames keep running with the time scale at 0, so this shows that the bar follows scaled time
  // and not the number of frames.
  advance(1);
  EXPECT_NEAR(bar.currentAmount, 10, 1e-3f);
}

}  // namespace
