/*
 * Loads the arcade scenes, plays short scripts of taps, presses and waits on them, and then
 * inspects the resulting object tree. Some tests follow the way from one menu to the next. Others
 * check that things set up in separate places agree, such as courses with start positions, level
 * times and level buttons, or the chosen car's colour with the paint on the driven one. Objects
 * are looked up by path and sometimes by child index, so renaming or reordering them in a scene
 * can break a test here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/model.hpp"
#include "game/arcade/game_manager.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/stunt/barriers.hpp"
#include "game/stunt/stunt_final_position.hpp"
#include "scene_test.hpp"

namespace {

class ArcadeScenes : public cbtest::SceneTest {
 protected:
  /// The children of `path` that carry a component of type T, counted.
  template <class T>
  int countIn(std::string_view path) {
    int n = 0;
    for (cb::Object* c : at(path).children()) n += c->getComponent<T>() != nullptr;
    return n;
  }
};

TEST_F(ArcadeScenes, TheArcadePlayLeadsToTheCarScreenByBuildNumberFive) {
  ASSERT_TRUE(load("main  menu"));
  play("tap Canvas/MainPanel/Play\nwait 2.1\nexpect scene \"car selection\"\n");
  EXPECT_EQ(world.scenes().activeBuildIndex(), 5);
}

TEST_F(ArcadeScenes, TheBusMenuLeadsToTheStuntCarsAndTheirMenuBackToTheFirstScene) {
  world.store().setInt("PrivacyAccepted", 1);
  ASSERT_TRUE(load("MainMenu"));
  play(
      "tap Canvas/Buttons/StuntCars\nexpect shown Canvas/ArcadeLoading\nwait 2.1\n"
      "expect scene \"car selection\"\ntap Canvas/Back\nwait 0.2\nexpect scene \"main  menu\"\n"
      "tap Canvas/MainPanel/BusGame\nwait 0.1\nexpect scene Boot\n");
}

TEST_F(ArcadeScenes, TheCarScreenShowsFiveCarsEachWithItsOwnBodyPaintAndPanel) {
  ASSERT_TRUE(load("car selection"));
  cb::Object& cars = at("Stand/Cars");
  ASSERT_GE(cars.childCount(), 5u);
  EXPECT_EQ(at("Canvas/Specifications").childCount(), cars.childCount());
  // A set drops duplicates, so its size equals the number of cars only if no two share both
  // variant and colour. Sharing just one of them is allowed.
  std::set<std::tuple<int, float, float, float>> looks;
  for (cb::Object* car : cars.children()) {
    const cb::Model* model = car->getComponent<cb::Model>();
    ASSERT_NE(model, nullptr) << car->name();
    looks.insert({model->variant, model->color.r, model->color.g, model->color.b});
  }
  EXPECT_EQ(looks.size(), cars.childCount()) << "no two cars look alike";
  int shown = 0;
  for (cb::Object* car : cars.children()) shown += car->activeSelf();
  EXPECT_EQ(shown, 1);
}

TEST_F(ArcadeScenes, HoldingTheFlameSpinsTheStandThreeTimesAsFast) {
  ASSERT_TRUE(load("car selection"));
  cb::Transform& stand = at("Stand").transform();
  // Returns how far the stand turned while the script played. The expected turns of 30 and 90
  // degrees stay well under half a circle, where the angle between two rotations still equals the
  // angle turned.
  auto turned = [&](const char* script) {
    const cb::Quat from = stand.rotation();
    play(script);
    return cb::angle(from, stand.rotation());
  };
  const float idle = turned("wait 1\n");
  const float held = turned("press 1 440 608\nwait 1\n");
  // The press outlives the script that made it, so the finger has to be lifted by a script of its
  // own.
  play("release 1\n");
  EXPECT_NEAR(idle, 30, 1);
  EXPECT_NEAR(held, 90, 2);
}

TEST_F(ArcadeScenes, EveryCourseHasItsMarkerLevelTimeButtonAndItsPieces) {
  ASSERT_TRUE(load("game play"));
  const auto* manager = at("Manager").getComponent<game::game_manager>();
  const auto* level = at("Level").getComponent<game::GameplayScript>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(level, nullptr);
  cb::Object& courses = at("imposible_levels");
  ASSERT_GE(courses.childCount(), 10u);
  EXPECT_EQ(at("start_position").childCount(), courses.childCount());
  EXPECT_EQ(level->LevelTime.size(), courses.childCount());
  for (cb::Object* course : courses.children()) {
    SCOPED_TRACE(course->name());
    std::set<std::string> tags;
    for (cb::Object* piece : course->children()) tags.insert(piece->tag());
    // One piece with each tag is enough; the set records which tags occur on the course, not how
    // often.
    for (const char* tag : {"stuntfail", "stuntfinalposition", "Star", "barrier"})
      EXPECT_TRUE(tags.count(tag)) << "no " << tag;
    int gates = 0;
    for (cb::Object* piece : course->children())
      gates += piece->getComponent<game::CheckPointScript>() != nullptr;
    EXPECT_GE(gates, 1);
  }
  EXPECT_NE(world.scene().find("stuntfailshow"), nullptr);
  const std::size_t count = courses.childCount();  // the scene goes with the next load
  ASSERT_TRUE(load("level selection"));
  EXPECT_EQ(at("Canvas/Levels").childCount(), count);
}

TEST_F(ArcadeScenes, ThePlayersCarTakesThePaintOfTheCarChosen) {
  ASSERT_TRUE(load("car selection"));
  play("tap Canvas/Right\ntap Canvas/Right\n");
  // The colour is copied, because the car it comes from goes away when the next scene loads. Two
  // taps to the right lead from the first car to index 2.
  const cb::Color chosen = at("Stand/Cars").child(2)->getComponent<cb::Model>()->color;
  ASSERT_TRUE(load("game play"));
  cb::Object& car = at("Cars/PlayerCar");
  EXPECT_EQ(at("Manager").getComponent<game::game_manager>()->cars_material.size(), 5u);
  cb::Object* body = car.child(1) ? car.child(1)->child(16) : nullptr;
  ASSERT_NE(body, nullptr);
  // The body is found by position, so the name check catches a model whose parts have been
  // reordered.
  EXPECT_EQ(body->name(), "Paint");
  EXPECT_EQ(body->getComponent<cb::MeshRenderer>()->color, chosen);
}

TEST_F(ArcadeScenes, TheCarBreaksBarriersBeforeItsFinishTriggerSeesThem) {
  // A barrier on the way is knocked over and untagged first, so that only the finish line
  // ends the run.
  ASSERT_TRUE(load("game play"));
  // Both positions start at -1. A missing breaker fails the first check below, and a missing
  // finish fails the second, since no valid index is less than -1.
  int breaker = -1, finish = -1, i = 0;
  for (const auto& c : at("Cars/PlayerCar").components()) {
    if (dynamic_cast<game::BreakBarriersScript*>(c.get())) breaker = i;
    if (dynamic_cast<game::StuntFinalPosition*>(c.get())) finish = i;
    ++i;
  }
  ASSERT_GE(breaker, 0);
  EXPECT_LT(breaker, finish);
}

}  // namespace
