/*
 * Runs small scenes headless and checks the returned status, the number of frames, and what is
 * printed and logged. The fixture writes a content folder of three scenes, and each HeadlessCase
 * picks the scene to start in and perhaps a play script. A refused scene must end the run early
 * with its own status, whether it is the first one or is reached from another.
 */
#include "headless.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/register.hpp"
#include "scene_test.hpp"
#include "temp_content.hpp"

namespace {

// Asks for another scene as soon as it starts.
class LoadsScene : public cb::Behaviour {
 public:
  std::string scene;
  void start() override { world().scenes().loadScene(scene); }
};
// Makes the type and its `scene` field known to scene files, which leads.json below relies on.
CB_REGISTER(LoadsScene) { CB_FIELD(c, scene); }

// One run: where it starts, what it plays, the status runHeadless() must return and the highest
// frame count it may reach.
struct HeadlessCase {
  const char* name;
  const char* scene;
  const char* script;  // empty: none
  int status;
  long maxFrames;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const HeadlessCase& c, std::ostream* out) { *out << c.name; }

// A content folder with a good scene, a refused one and one that leads to the refused one.
class HeadlessRun : public cbtest::SceneTest, public ::testing::WithParamInterface<HeadlessCase> {
 protected:
  HeadlessRun() {
    content.write("build.json", R"({"scenes": [{"name": "Good", "file": "scenes/good.json"},
      {"name": "Broken", "file": "scenes/broken.json"},
      {"name": "Leads", "file": "scenes/leads.json"}]})");
    content.write("scenes/good.json", R"({"objects": [{"name": "Ground"}]})");
    content.write("scenes/broken.json", R"({"objects": [{"name": "A", "colour": 1}]})");
    content.write("scenes/leads.json",
                  R"({"objects": [{"name": "A", "components": [
                    {"type": "LoadsScene", "scene": "Broken"}]}]})");
    useContent(content.dir());
  }
  cbtest::TempContent content;
};

TEST_P(HeadlessRun, EndsWithItsStatus) {
  const HeadlessCase& run = GetParam();
  citybus::Options options;
  options.mode = citybus::Mode::Headless;
  options.seconds = 1;
  if (*run.script) {
    content.write("play.txt", run.script);
    options.script = (content.dir() / "play.txt").string();
  }
  // True even for 'Broken': the request is accepted here, and the refusal shows only in the run.
  ASSERT_TRUE(world.scenes().loadScene(run.scene));
  // Quiet log lines are still remembered, so the error can be looked up below.
  cb::Log::setQuiet(true);
  ::testing::internal::CaptureStderr();
  const int status = citybus::runHeadless(world, options);
  const std::string said = ::testing::internal::GetCapturedStderr();
  cb::Log::setQuiet(false);
  EXPECT_EQ(status, run.status) << said;
  EXPECT_LE(world.time().frameCount(), run.maxFrames) << "the run stops where the scene is refused";
  const bool refused = run.status == citybus::kSceneRefused;
  // Compared with `refused` rather than just expected, so that a good run or a failed script must
  // not print the message either.
  EXPECT_EQ(said.find("headless play stops at the refused scene 'Broken'") != std::string::npos,
            refused)
      << said;
  EXPECT_EQ(cb::Log::contains(cb::LogLevel::Error, "broken.json:1: A: unknown key 'colour'"),
            refused);
}

// A failed script gives 1, apart from kSceneRefused. In the last case the script would wait half a
// second, but the refusal has to end the run within 3 frames and decide the status. The lambda's
// names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, HeadlessRun,
    ::testing::Values(HeadlessCase{"GoodScene", "Good", "", 0, 62},
                      HeadlessCase{"GoodScript", "Good", "wait 0.5\nexpect scene Good\n", 0, 91},
                      HeadlessCase{"FailedScript", "Good", "expect scene Leads\n", 1, 62},
                      HeadlessCase{"RefusedFirstScene", "Broken", "", citybus::kSceneRefused, 1},
                      HeadlessCase{"RefusedLaterScene", "Leads", "", citybus::kSceneRefused, 3},
                      HeadlessCase{"RefusedDuringAScript", "Leads",
                                   "wait 0.5\nexpect scene Leads\n", citybus::kSceneRefused, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
