/*
 * Checks how the player gets into a bus and out again. One component shows the enter button near a
 * bus and, when it is clicked, hides the player, frees the buses and hands the camera to the
 * chosen one; the other component undoes this and puts the player beside that bus. Both work on
 * the same player, joystick and exit button, which the fixture wires into each of them. The stored
 * SelectedBus decides which of four slots supplies the camera target and the standing place, and a
 * parameterised test runs through values with and without a slot.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/missions/exit_car_script.hpp"
#include "game/missions/player_sit_in_car.hpp"
#include "mission_fixture.hpp"

namespace {

using missiontest::Vec3;

// The level's four buses, the player on foot beside bus 1, and the driving screen's controls
// in the walking state.
struct Boarding : missiontest::MissionTest {
  cb::Object* player = nullptr;
  cb::Object* playerCom = nullptr;
  cb::Object& joystick = make("Joystick");
  cb::Object& enterButton = make("EnterButton");
  cb::Object& exitButton = make("ExitButton");
  cb::Object& speedmeter = make("SpeedMeter");
  // Indexed by slot from 0 to 3, while the buses are numbered from 1 to 4: slot 0 belongs to bus
  // 1.
  std::array<cb::Object*, 4> carCom{};
  std::array<cb::Object*, 4> standing{};
  game::PlayerSitInCar* sit = nullptr;
  game::ExitCarScript* exit = nullptr;

  Boarding() {
    makeCars();
    player = &walker("Player", {-5, 0, 0});
    playerCom = &make("PlayerCom", player);
    sit = &player->addComponent<game::PlayerSitInCar>();
    exit = &make("Controls").addComponent<game::ExitCarScript>();
    // The components have a separate numbered field for each bus. Collecting the addresses of
    // these references in arrays lets one loop wire all four slots.
    cb::Ref<cb::Object>* coms[] = {&sit->carCom1, &sit->carCom2, &sit->carCom3, &sit->carCom4};
    cb::Ref<cb::Object>* places[] = {&exit->playerPos1, &exit->playerPos2, &exit->playerPos3,
                                     &exit->playerPos4};
    cb::Ref<cb::Rigidbody>* bodies[] = {&exit->carKinematic1, &exit->carKinematic2,
                                        &exit->carKinematic3, &exit->carKinematic4};
    for (int i = 0; i < 4; ++i) {
      carCom[i] = &make("CameraTarget", &bus(i + 1));
      // Placed in the scene and not under the bus, 2.5 units to its side and 1 ahead. The point
      // therefore stays put if the bus drives away.
      standing[i] = &make("Standing" + std::to_string(i + 1), nullptr,
                          bus(i + 1).transform().position() + Vec3{-2.5f, 0, 1});
      *coms[i] = carCom[i];
      *places[i] = standing[i];
      *bodies[i] = &body(i + 1);
      body(i + 1).isKinematic = true;
    }
    sit->player = player;
    sit->enterCarButton = &enterButton;
    sit->joystick = &joystick;
    sit->exitButton = &exitButton;
    exit->player = player;
    exit->joystick = &joystick;
    exit->playerCom = playerCom;
    exit->exitCarButton = &exitButton;
    exit->speedmeter = &speedmeter;
    // The walking state: no button offered, no speedometer, and the camera on the player without
    // following velocity. Entering and leaving are measured against this state.
    enterButton.setActive(false);
    exitButton.setActive(false);
    speedmeter.setActive(false);
    camera.target = playerCom;
    camera.followVelocity = false;
    frames(30);  // everyone settles on the ground
  }
  // True only if all four buses match, so allKinematic(false) means that none is kinematic, not
  // merely that some are free.
  bool allKinematic(bool kinematic) {
    for (int i = 1; i <= 4; ++i)
      if (body(i).isKinematic != kinematic) return false;
    return true;
  }
};

TEST_F(Boarding, TheEnterButtonShowsWhileThePlayerStandsByTheBus) {
  camera.target = nullptr;  // a still view: the stick's right is the world's +x
  stick(1, 0);              // towards bus 1
  EXPECT_TRUE(until([&] { return shown(enterButton); }, 3));
  stick(0, 0);
  // Standing still inside the zone must keep the button up, not just the moment of entering.
  seconds(1);
  EXPECT_TRUE(shown(enterButton));
  stick(-1, 0);
  EXPECT_TRUE(until([&] { return !shown(enterButton); }, 3));
}

TEST_F(Boarding, EnteringTheZoneNeedsTheBusTagStayingAndLeavingDoNot) {
  struct Contact {
    const char* callback;
    const char* tag;
    bool shownBefore, shownAfter;
  };
  // The third row starts with the button visible: entering with a wrong tag leaves it as it was
  // and does not hide it. The stay rows show it and the exit rows hide it for either tag.
  const Contact contacts[] = {
      {"enter", "sitcar", false, true},  {"enter", "Player", false, false},
      {"enter", "Untagged", true, true}, {"stay", "Untagged", false, true},
      {"stay", "sitcar", false, true},   {"exit", "sitcar", true, false},
      {"exit", "Untagged", true, false},
  };
  for (const Contact& c : contacts) {
    // Far from the player, so that physics reports no contact of its own and the direct call below
    // is the only one. It is destroyed after each row to keep the rows independent.
    cb::Object& other = make("Other", nullptr, {100, 50, 100});
    other.setTag(c.tag);
    auto& collider = other.addComponent<cb::BoxCollider>();
    enterButton.setActive(c.shownBefore);
    const std::string callback = c.callback;
    if (callback == "enter") sit->onTriggerEnter(collider);
    if (callback == "stay") sit->onTriggerStay(collider);
    if (callback == "exit") sit->onTriggerExit(collider);
    EXPECT_EQ(shown(enterButton), c.shownAfter) << c.callback << " with " << c.tag;
    world.destroy(other);
    frames(1);
  }
}

struct ChosenBus {
  int selectedBus;
  // Values 1 to 10 map to the remainder of (selectedBus - 1) divided by 4: 8 gives 7, so slot 3,
  // and 10 gives 9, so slot 1. Values outside that range have no slot.
  int slot;  // the slot whose camera target and standing place are used; -1 for none
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of ChosenBus.
void PrintTo(const ChosenBus& c, std::ostream* out) { *out << "SelectedBus " << c.selectedBus; }

class EveryChosenBus : public Boarding, public ::testing::WithParamInterface<ChosenBus> {};

TEST_P(EveryChosenBus, EntersAndLeavesTheBusItHasASeatIn) {
  const ChosenBus& c = GetParam();
  world.store().setInt("SelectedBus", c.selectedBus);
  // Kept for the values without a slot: leaving then has no standing place to use, and the player
  // reappears where they were.
  const Vec3 walkedTo = player->transform().position();

  sit->EnterButtonClicked();
  EXPECT_TRUE(shown(speedmeter));
  EXPECT_FALSE(shown(*player));
  EXPECT_FALSE(shown(joystick));
  EXPECT_FALSE(shown(enterButton));
  EXPECT_TRUE(shown(exitButton));
  EXPECT_TRUE(allKinematic(false)) << "every bus moves by physics again";
  // Without a slot the other changes still happen, but the camera stays on the player's own target
  // and does not follow velocity.
  EXPECT_EQ(camera.target.get(), c.slot >= 0 ? carCom[c.slot] : playerCom);
  EXPECT_EQ(camera.followVelocity, c.slot >= 0);

  exit->ExitCarClicked();
  EXPECT_FALSE(shown(speedmeter));
  EXPECT_TRUE(shown(*player));
  EXPECT_TRUE(shown(joystick));
  EXPECT_FALSE(shown(exitButton));
  EXPECT_EQ(camera.target.get(), playerCom);
  EXPECT_FALSE(camera.followVelocity);
  EXPECT_TRUE(allKinematic(true)) << "every bus stands still, the ones not driven too";
  const Vec3 at = player->transform().position();
  const Vec3 expected = c.slot >= 0 ? standing[c.slot]->transform().position() : walkedTo;
  EXPECT_NEAR(at.x, expected.x, 1e-4f);
  EXPECT_NEAR(at.z, expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Missions, EveryChosenBus,
                         // The garage's buses 5 to 10 drive in the four slots in turn.
                         ::testing::Values(ChosenBus{1, 0}, ChosenBus{2, 1}, ChosenBus{3, 2},
                                           ChosenBus{4, 3}, ChosenBus{5, 0}, ChosenBus{8, 3},
                                           ChosenBus{10, 1}, ChosenBus{11, -1}, ChosenBus{0, -1},
                                           ChosenBus{-2, -1}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so -2
                           // becomes Minus2.
                           const int n = info.param.selectedBus;
                           return (n < 0 ? "Minus" : "") + std::to_string(n < 0 ? -n : n);
                         });

TEST_F(Boarding, LeavingFreezesTheBusesWhereTheyStandAndEnteringLetsThemDriveAgain) {
  sit->EnterButtonClicked();
  exit->ExitCarClicked();
  const Vec3 parked = bus(1).transform().position();
  // The pedal is pressed while the buses are frozen and never released. The second entry therefore
  // needs no new input for the bus to drive off.
  pedals().SetRaceInput(1);
  seconds(2);
  EXPECT_NEAR(distance(bus(1).transform().position(), parked), 0, 1e-3f);
  sit->EnterButtonClicked();
  seconds(2);
  EXPECT_GT(bus(1).transform().position().z - parked.z, 1) << "driven away";
}

}  // namespace
