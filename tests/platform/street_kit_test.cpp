/*
 * Loads small scenes from text and checks how a traffic signal and a bay marking change the parts
 * of the model beside them. The signal fixtures share one scene and differ only in the fields
 * spliced into its TrafficSignal component; tests then step the world in tenths of a second and
 * read the lamps back as a three-character pattern. The bay test compares the colours of the
 * model's children before and after a change.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/render/components/lens_flare.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "platform/art/models/bay_marking.hpp"
#include "platform/art/models/traffic_signal.hpp"

namespace {

using State = cb::TrafficSignal::State;

struct Signal : ::testing::Test {
  cb::World world;
  cb::TrafficSignal* signal = nullptr;

  // The fields are pasted in after the component's type, so a non-empty text must begin with a
  // comma.
  explicit Signal(const char* fields = "") {
    const std::string text = std::string(R"({"objects": [{"name": "Signal", "components": [
        {"type": "Model", "model": "signal"}, {"type": "TrafficSignal")") +
                             fields + "}]}]}";
    EXPECT_TRUE(cb::loadSceneText(text, "signal.json", world.scene(), CITYBUS_CONTENT_DIR));
    signal = world.scene().find("Signal")->getComponent<cb::TrafficSignal>();
  }
  // Which lamps glow, top to bottom: red, amber, green.
  std::string lit() {
    std::string out;
    for (const char* lamp : {"LampRed", "LampAmber", "LampGreen"}) {
      const cb::Object* o = signal->object().findChild(lamp);
      // A lamp that is missing reads as dark, the same as one whose emission is 0.5 or less.
      out += o && o->getComponent<cb::MeshRenderer>()->emission > 0.5f ? 'o' : '.';
    }
    return out;
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest tenth of a second, so 8.5 s gives 85 frames even if the
    // product falls just short.
    for (int i = 0, n = static_cast<int>(s * 10 + 0.5f); i < n; ++i) world.frame(0.1f);
  }
};

TEST_F(Signal, EachStateLightsItsLampsAndTheirGlows) {
  struct Row {
    const char* op;  // by name, as click lists reach it
    const char* lamps;
  };
  for (const Row& r : {Row{"ShowGreen", "..o"}, Row{"ShowAmber", ".o."}, Row{"ShowRed", "o.."},
                       Row{"SwitchOff", "..."}}) {
    ASSERT_TRUE(signal->call(r.op)) << r.op;
    world.frame(0.1f);
    EXPECT_EQ(lit(), r.lamps);
    const auto* glow = signal->object().findChild("GlowRed")->getComponent<cb::LensFlare>();
    // The red glow must be lit exactly when the pattern's first character says the red lamp is.
    EXPECT_EQ(glow->brightness > 0, r.lamps[0] == 'o');
  }
}

struct CyclingSignal : Signal {
  CyclingSignal()
      : Signal(R"(, "cycle": true, "greenTime": 10, "amberTime": 3, "redTime": 12,
                 "redAmberTime": 2)") {}
};

TEST_F(CyclingSignal, GoesRoundGreenAmberRedAndRedWithAmberOnTheScaledClock) {
  struct Row {
    float at;  // seconds since the scene began
    const char* lamps;
  };
  float now = 0;
  // Green lasts to 10 s, amber to 13, red to 25 and red with amber to 27, when the round starts
  // again; 38 s is 11 s into the second round. Each time is at least half a second from a change,
  // so the error of adding up 0.1 s frames can't tip it over.
  for (const Row& r : {Row{1, "..o"}, Row{9.5f, "..o"}, Row{11, ".o."}, Row{14, "o.."},
                       Row{24.5f, "o.."}, Row{26, "oo."}, Row{27.5f, "..o"}, Row{38, ".o."}}) {
    seconds(r.at - now);
    now = r.at;
    EXPECT_EQ(lit(), r.lamps) << "at " << r.at << " s";
  }
  world.time().setTimeScale(0);
  // On a running clock this would reach 58 s, 4 s into the third round, and show green.
  seconds(20);
  EXPECT_EQ(lit(), ".o.") << "a paused game holds the signals";
}

struct OffsetSignal : Signal {
  OffsetSignal() : Signal(R"(, "cycle": true, "offset": 11, "state": "green")") {}
};

TEST_F(OffsetSignal, StartsItsRoundWhereTheOffsetSays) {
  world.frame(0.1f);
  EXPECT_EQ(lit(), ".o.") << "11 s in: amber after the default 10 s of green";
}

TEST(SignalFile, AStateThatIsNoneOfItsChoicesIsRefused) {
  cb::World world;
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  EXPECT_FALSE(cb::loadSceneText(
      R"({"objects": [{"name": "S", "components": [{"type": "TrafficSignal", "state": "blue"}]}]})",
      "signal.json", world.scene(), CITYBUS_CONTENT_DIR));
  // A plain TEST has no fixture to restore this. The recorded lines can still be searched
  // afterwards.
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "TrafficSignal.state"));
}

TEST(Bay, TheMarkingRecoloursEveryLineOfTheOutlineAndNothingElse) {
  cb::World world;
  ASSERT_TRUE(cb::loadSceneText(R"({"objects": [{"name": "Bay", "components": [
      {"type": "Model", "model": "parkingbay"},
      {"type": "BayMarking", "color": [1, 0, 0]}]}]})",
                                "bay.json", world.scene(), CITYBUS_CONTENT_DIR));
  cb::Object& bay = *world.scene().find("Bay");
  auto& marking = *bay.getComponent<cb::BayMarking>();
  // Returns the number of line parts, then how many are red and how many green. Other children
  // must not be green, a check that matters on the second call, once the marking has been set to
  // green.
  auto lineColours = [&] {
    int lines = 0, red = 0, green = 0;
    for (const cb::Object* c : bay.children()) {
      const cb::Color col = c->getComponent<cb::MeshRenderer>()->color;
      if (!c->name().starts_with("Line")) {
        EXPECT_NE(col, (cb::Color{0, 1, 0, 1})) << c->name() << " is not a line";
        continue;
      }
      ++lines;
      red += col == cb::Color{1, 0, 0, 1};
      green += col == cb::Color{0, 1, 0, 1};
    }
    return std::tuple{lines, red, green};
  };
  EXPECT_EQ(lineColours(), std::tuple(5, 5, 0)) << "the scene's colour from the start";
  marking.setColor({0, 1, 0, 1});
  // No frame runs after setColor(), so the new colour must reach all five lines within the call.
  EXPECT_EQ(lineColours(), std::tuple(5, 0, 5));
}

}  // namespace
