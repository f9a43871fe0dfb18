/*
 * Builds an arcade level from plain objects and checks how the level manager sets it up, resets it
 * and leaves it. The stored level number picks the course and its start marker, while the static
 * car counter picks the paint, so both are written before the manager is activated. Tests then
 * look at the car's transform, its body renderer, the log, the store and the next scene. Broken
 * set-ups, such as a missing paint or marker, are expected to be logged.
 */
#include "game/arcade/game_manager.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "arcade_fixture.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "game/arcade/car_selection.hpp"
#include "game/services/quillop_ads.hpp"
#include "platform/ads/ad_service.hpp"

namespace {

using arcade_test::expectSceneChangeAfter;

// Three distinct colours, none of them the white that an unpainted part shows, so a wrong or
// missing paint is visible.
const cb::Color kPaints[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

/// The arcade level scene: a car whose body is child 16 of its child 1, three courses with
/// a start marker each, and a paint for each of three cars.
struct ArcadeLevelScene : arcade_test::ArcadeTest {
  // The order of these members matters: the car takes the holder above it as its parent while it
  // is being initialised.
  cb::Object& cars = make("Cars");
  cb::Object& car = make("Car", true, &cars);
  cb::Object& starts = make("Starts");
  cb::Object& courses = make("Courses");
  cb::Object& paints = make("Paints", false);
  cb::MeshRenderer* body = nullptr;

  ArcadeLevelScene() {
    // Comes before the shell so that the shell becomes child 1 of the car, the place where the
    // body is looked for.
    make("Sensor", true, &car);
    cb::Object& shell = make("Shell", true, &car);
    // Each pass overwrites body, so after seventeen passes it points at the last part, index 16.
    for (int i = 0; i < 17; ++i)
      body = &make("Part" + std::to_string(i), true, &shell).addComponent<cb::MeshRenderer>();
    car.addComponent<cb::Rigidbody>();
    for (int i = 0; i < 3; ++i) {
      cb::Object& marker = make("Start" + std::to_string(i), true, &starts);
      // Every marker differs in place and heading: marker 2 stands at (20, 5, 2) turned by 60
      // degrees. A car put on the wrong marker fails both checks.
      marker.transform().setPosition({10.0f * i, 5, 2});
      marker.transform().setLocalRotation(cb::Quat::euler(0, 30.0f * i, 0));
      make("Course" + std::to_string(i), false, &courses);
      auto& paint =
          make("Paint" + std::to_string(i), true, &paints).addComponent<cb::MeshRenderer>();
      paint.color = kPaints[i];
      paint.emission = 0.1f * i;
    }
  }
  game::game_manager& open() {
    cb::Object& holder = make("Manager", false);  // created once its fields are set
    auto& manager = holder.addComponent<game::game_manager>();
    manager.cars = &cars;
    manager.start_position = &starts;
    manager.imposible_levels = &courses;
    manager.loading = &make("Loading", false);
    // Pushed in child order, so that the index of a paint equals the car counter that selects it.
    for (cb::Object* paint : paints.children())
      manager.cars_material.push_back(paint->getComponent<cb::MeshRenderer>());
    holder.setActive(true);
    frames(1);
    return manager;
  }
  std::vector<int> shownCourses() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < courses.childCount(); ++i)
      if (courses.child(i)->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  // Compares the car's world rotation with the marker's local one, which is meaningful only while
  // the holder of the markers is itself not turned.
  void expectOnMarker(int index) {
    const cb::Transform& marker = starts.child(std::size_t(index))->transform();
    EXPECT_EQ(car.transform().position(), marker.position());
    EXPECT_LT(cb::angle(car.transform().rotation(), marker.localRotation()), 0.01f);
  }
};

struct Placed {
  const char* name;
  int level;  // -1: never written
  int course;
  bool warned;
};

class ArcadeLevelSetUp : public ArcadeLevelScene, public ::testing::WithParamInterface<Placed> {};

TEST_P(ArcadeLevelSetUp, ShowsTheCourseAndPutsTheCarOnItsStartMarker) {
  const Placed& row = GetParam();
  // A negative level leaves the key out of the store, which tests the fallback to course 0 rather
  // than a stored number.
  if (row.level >= 0) world.store().setInt("level_number", row.level);
  // Quiet covers only the opening. Messages are still recorded, since the log is searched for the
  // warning afterwards.
  cb::Log::setQuiet(true);
  game::game_manager& manager = open();
  cb::Log::setQuiet(false);
  EXPECT_EQ(shownCourses(), std::vector<int>{row.course});
  expectOnMarker(row.course);
  EXPECT_EQ(cb::Log::contains(cb::LogLevel::Warning, "has no course"), row.warned);
  EXPECT_EQ(game::game_manager::gameinstanse.get(), &manager);
}

// There are courses 0 to 2, so a stored 3 is brought back to 2 with a warning. The stored 2 is the
// largest that passes without one.
INSTANTIATE_TEST_SUITE_P(Levels, ArcadeLevelSetUp,
                         ::testing::Values(Placed{"NeverChosen", -1, 0, false},
                                           Placed{"Second", 1, 1, false},
                                           Placed{"Last", 2, 2, false},
                                           Placed{"PastTheLast", 3, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcadeLevelScene, PaintsTheBodyWithThePaintOfTheCarChosen) {
  game::car_selection::counter = 2;
  open();
  // Counter 2 selects the third paint, whose emission was set to 0.1 * 2 = 0.2. The loop below
  // makes sure that the other sixteen parts were not painted too.
  EXPECT_EQ(body->color, kPaints[2]);
  EXPECT_FLOAT_EQ(body->emission, 0.2f);
  for (std::size_t i = 0; i < 16; ++i)
    EXPECT_EQ(car.child(1)->child(i)->getComponent<cb::MeshRenderer>()->color, cb::Color::white());
}

TEST_F(ArcadeLevelScene, ACarWithoutAPaintKeepsItsColourAndSaysSo) {
  // Paints exist for 0 to 2, so 3 is the first counter without one.
  game::car_selection::counter = 3;
  cb::Log::setQuiet(true);
  open();
  cb::Log::setQuiet(false);
  EXPECT_EQ(body->color, cb::Color::white());
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "no paint for car 3"));
}

TEST_F(ArcadeLevelScene, ResetPutsTheCarBackAtRestAndShowsItEvenWhenHidden) {
  world.store().setInt("level_number", 1);
  game::game_manager& manager = open();
  // Mimics a car that has fallen: away from its marker, moving, and hidden last. The reset has to
  // undo all three.
  car.transform().setPosition({3, -40, 9});
  car.getComponent<cb::Rigidbody>()->setVelocity({0, -20, 4});
  car.setActive(false);
  manager.reset_position();
  EXPECT_TRUE(car.activeSelf());
  expectOnMarker(1);
  frames(1);
  // A frame has passed since the reset, so a small limit is used instead of exact zero to leave
  // room for what gravity adds. The old speed of about 20 would be far above it.
  EXPECT_LT(car.getComponent<cb::Rigidbody>()->velocity().length(), 0.5f);
}

struct Leave {
  const char* name;
  void (game::game_manager::*button)();
  int level;  // "level_number" before
  const char* next;
  int levelAfter;
};

class ArcadeLevelLeaving : public ArcadeLevelScene, public ::testing::WithParamInterface<Leave> {};

TEST_P(ArcadeLevelLeaving, RestoresTheGameSpeedShowsTheOverlayAndLeavesATenthOfASecondLater) {
  const Leave& row = GetParam();
  world.store().setInt("level_number", row.level);
  game::game_manager& manager = open();
  // Pausing first brings the time scale to 0, so that a scale of 1 after the button can only be
  // the button's doing.
  manager.pause_btn();
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0);
  (manager.*row.button)();
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
  EXPECT_TRUE(manager.loading->activeSelf());
  // Read before waiting for the scene change, so the new level must be stored at the press, in
  // time for the next scene to load it.
  EXPECT_EQ(world.store().getInt("level_number", -1), row.levelAfter);
  expectSceneChangeAfter(secondsToSceneChange(), 0.1f);
  EXPECT_EQ(sceneName(), row.next);
}

// Continuing from level 1 stores 2 and replays the game scene. Level 2 is the last of three, so it
// stays stored and the level list opens. At INT_MAX adding one would overflow, so that row demands
// the number be left untouched.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ArcadeLevelLeaving,
    ::testing::Values(Leave{"Next", &game::game_manager::next_btn, 1, "main  menu", 1},
                      Leave{"Restart", &game::game_manager::restart_btn, 1, "game play", 1},
                      Leave{"Continue", &game::game_manager::next_after_complete, 1, "game play",
                            2},
                      Leave{"ContinueAfterTheLast", &game::game_manager::next_after_complete, 2,
                            "level selection", 2},
                      Leave{"ContinueAtTheIntLimit", &game::game_manager::next_after_complete,
                            INT_MAX, "level selection", INT_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcadeLevelScene, AsksTheFacadeForThePlayPlacementWithoutABanner) {
  make("Ads").addComponent<game::QuillopAds>();
  open();
  EXPECT_EQ(game::QuillopAds::Instance(world)->SceneIndex, 3);
  const auto& log = world.service<cb::AdService>().log();
  // Without this the loop below would pass on an empty log and prove nothing about the banner.
  ASSERT_FALSE(log.empty());
  for (const cb::AdRequest& r : log) EXPECT_NE(r.what, "show banner");
}

TEST_F(ArcadeLevelScene, MoreCoursesThanStartMarkersIsSaid) {
  // A fourth course beside three markers leaves course index 3 with no place to put the car.
  make("Course3", false, &courses);
  cb::Log::setQuiet(true);
  open();
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "4 courses but 3 start markers"));
}

}  // namespace
