/*
 * Checks that switching on a BusInfoPanel fills its texts from the bus catalogue and its bars from
 * the bus's handling. Each row gives one bus, its expected stats line and its bar fills as
 * fractions of the garage's best.
 */
#include "game/frontend/bus_info_panel.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "game/state/bus_catalogue.hpp"

namespace {

struct Shown {
  int bus;
  const char* stats;
  float speed;     // the bar, against the fastest bus of the garage
  float turning;   // steering per metre of length, against the nimblest
  bool strongest;  // whose pull bar is full
};

class InfoPanel : public ::testing::TestWithParam<Shown> {
 protected:
  cb::Text& text(const char* name) {
    return world.scene().createObject(name).addComponent<cb::Text>();
  }
  cb::Image& bar(const char* name) {
    auto& image = world.scene().createObject(name).addComponent<cb::Image>();
    // Starts empty, so a fill found later was set by the panel.
    image.setFillAmount(0);
    return image;
  }
  cb::World world;
};

TEST_P(InfoPanel, ShowsTheBusAndWhatItsHandlingGives) {
  const Shown& shown = GetParam();
  cb::Object& panel = world.scene().createObject("Info");
  // Kept inactive while it is wired, so that the activation below finds the bus number and every
  // widget in place.
  panel.setActive(false);
  auto& info = panel.addComponent<game::BusInfoPanel>();
  info.bus = shown.bus;
  info.busName = &text("Name");
  info.busInfo = &text("Text");
  info.busStats = &text("Stats");
  info.speedBar = &bar("Speed");
  info.powerBar = &bar("Pull");
  info.turningBar = &bar("Turning");
  panel.setActive(true);
  EXPECT_EQ(info.busName->text, game::busType(shown.bus).name);
  EXPECT_EQ(info.busInfo->text, game::busType(shown.bus).info);
  EXPECT_EQ(info.busStats->text, shown.stats);
  EXPECT_NEAR(info.speedBar->fillAmount(), shown.speed, 1e-3f);
  EXPECT_EQ(info.powerBar->fillAmount() == 1, shown.strongest);
  EXPECT_NEAR(info.turningBar->fillAmount(), shown.turning, 1e-3f);
  EXPECT_GT(info.powerBar->fillAmount(), 0.5f);
}

// Speeds are metres per second shown as rounded km/h: 22 gives 79.2, shown as 79. Turning is
// steering over length against the best value, 4: bus 1 has 35 / 12 = 2.92, a fill of 0.73.
INSTANTIATE_TEST_SUITE_P(
    Buses, InfoPanel,
    ::testing::Values(Shown{1, "90 km/h    12 m    12.0 t", 25.0f / 33, 35.0f / 12 / 4, false},
                      Shown{2, "79 km/h    10 m    8.5 t", 22.0f / 33, 1, false},
                      Shown{5, "83 km/h    18 m    17.0 t", 23.0f / 33, 38.0f / 18 / 4, false},
                      Shown{8, "119 km/h    14 m    14.0 t", 1, 32.0f / 14 / 4, false},
                      Shown{10, "112 km/h    15 m    19.0 t", 31.0f / 33, 34.0f / 15 / 4, true}),
    [](const auto& info) { return "Bus" + std::to_string(info.param.bus); });

}  // namespace
