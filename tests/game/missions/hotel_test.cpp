/*
 * Plays the hotel mission against its real scripts, frame by frame, from the drop-off through the
 * hand-over of the key to the final bay. The fixture wires the whole scene and runs it for a
 * second; a test then sets bus 1 down in a bay, runs frames until the bar fills, and looks at what
 * is shown, frozen or followed. SelectedBus in the world's store decides which bus is frozen,
 * while the bus set down is number 1 throughout. The hand-over test depends on mission order:
 * park, leave the bus, accept the objective, walk, confirm.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/missions/exit_car_script.hpp"
#include "game/missions/hotel_parking_script.hpp"
#include "game/missions/hotelfinallparking.hpp"
#include "game/missions/parkingboy_script.hpp"
#include "mission_fixture.hpp"

namespace {

using missiontest::Vec3;

// The hotel: the drop-off bay ahead of bus 1, the attendant's stand beside it and the final
// bay further on; the player on foot is tagged to meet the attendant.
struct Hotel : missiontest::MissionTest {
  game::GameplayScript* level = nullptr;
  game::ExitCarScript* exit = nullptr;
  cb::Object* player = nullptr;
  // Member initialisers run in declaration order once the base has built the world, so dropOff has
  // to stay above drop, which is a component added to it.
  cb::Object& dropOff = make("DropOff", nullptr, {0, 0, 40});
  cb::Object& stand = make("ValetStand", nullptr, {12, 0, 40});
  cb::Object& finalBay = make("HotelBay", nullptr, {0, 0, 100});
  game::HotelParkingScript& drop = dropOff.addComponent<game::HotelParkingScript>();
  game::ParkingboyScript* valet = nullptr;
  game::Hotelfinallparking* last = nullptr;
  cb::BoxCollider* meeting = nullptr;
  cb::Image& dropBar = bar("DropOffBar");
  cb::Image& finalBar = bar("FinalBar");
  std::array<cb::Object*, 4> coms{};

  Hotel() {
    // The buses come first, because body() and bus() read the array that makeCars fills and would
    // otherwise follow null pointers.
    makeCars();
    level = &levelController(9);
    player = &walker("Player", {6, 0, 40}, "parkingboy");
    player->setActive(false);  // driving
    exit = &make("Controls").addComponent<game::ExitCarScript>();
    exit->player = player;
    exit->playerCom = &make("PlayerCom", player);
    for (int i = 0; i < 4; ++i) coms[i] = &make("CameraTarget", &bus(i + 1));

    volume(dropOff, {5, 3, 16});
    drop.parkingimage = &dropBar;
    dropBar.setEnabled(false);
    // The drop-off is given the buses' rigid bodies, whereas the final bay below is given the bus
    // objects themselves.
    drop.car1 = &body(1);
    drop.car2 = &body(2);
    drop.car3 = &body(3);
    drop.car4 = &body(4);
    drop.parkingimageobject = &make("DropOffBarHolder");
    drop.exitcarbutton = &hidden("ExitButton");
    drop.hotelparkingpath = &make("HotelPath");
    drop.hotelparkingobjectivedialouge = &hidden("HotelObjective");
    drop.parkingboypath = &hidden("AttendantPath");

    meeting = &volume(stand, {2, 2, 2});
    // The attendant's trigger starts off, so the player cannot meet him early; accepting the
    // objective is expected to switch it on.
    meeting->setEnabled(false);
    valet = &stand.addComponent<game::ParkingboyScript>();
    valet->fakeparkingboy = &make("WaitingAttendant", nullptr, {12, 0, 40});
    valet->parkingboyoriginal = &hidden("Attendant");
    valet->myplayer = player;
    valet->parkingboydialouge = &hidden("AttendantDialog");
    valet->parkingboycamerapivot = &make("AttendantPivot", valet->parkingboyoriginal.get());
    // Both scripts share one path object: the drop-off shows it when the bus has parked and the
    // attendant's script hides it again when the player confirms the dialog.
    valet->parkingboypath = drop.parkingboypath;
    valet->finalparkingpath = &hidden("FinalPath");
    valet->parkingboyoriginalcom = &make("AttendantCom", valet->parkingboyoriginal.get());
    valet->arrow = &hidden("AttendantArrow");
    valet->parkingcharacters = &hidden("HandOverPeople");
    valet->parkingcamera = &hidden("HandOverCamera");
    valet->maincamerahandle = &make("CameraHandle");
    valet->businessmankey = &hidden("PlayersKey");
    valet->valletboykey = &hidden("AttendantsKey");

    volume(finalBay, {5, 3, 16});
    // No field refers to this child. The final bay's test finds it by name, so the spelling, space
    // included, has to match there.
    make("parking path", &finalBay);
    last = &finalBay.addComponent<game::Hotelfinallparking>();
    last->parkingimage = &finalBar;
    finalBar.setEnabled(false);
    last->car1 = &bus(1);
    last->car2 = &bus(2);
    last->car3 = &bus(3);
    last->car4 = &bus(4);
    last->car1com = coms[0];
    last->car2com = coms[1];
    last->car3com = coms[2];
    last->car4com = coms[3];
    // Runs only after all the wiring above, so the scripts have had sixty frames with their fields
    // set before a test moves a bus.
    seconds(1);
  }
  cb::Object& hidden(const std::string& name) {
    cb::Object& o = make(name);
    o.setActive(false);
    return o;
  }
  // Moves bus 1 whatever SelectedBus says, and keeps its height so that it stays on its wheels.
  // The bay can react only in later frames, so callers must run some.
  void putBusIn(const cb::Object& bay) {
    const Vec3 at = bay.transform().position();
    bus(1).transform().setPosition({at.x, bus(1).transform().position().y, at.z});
  }
  // Gives the slot of the one kinematic bus, 0 for none and -1 for several. With buses 2 and 3
  // frozen, found goes 0, 2, -1, and stays -1 for further ones because -1 counts as true.
  int kinematicBus() {
    int found = 0;
    for (int i = 1; i <= 4; ++i)
      if (body(i).isKinematic) found = found ? -1 : i;
    return found;
  }
  // Callers subtract two readings, so the turn between them has to be small enough not to pass the
  // point where the angle wraps.
  float turned(int slot) { return coms[slot]->transform().eulerAngles().y; }
};

struct ChosenBus {
  int selectedBus;
  int frozen;  // the slot (1 … 4) whose bus is made kinematic, 0 for none
};

void PrintTo(const ChosenBus& c, std::ostream* out) { *out << "SelectedBus " << c.selectedBus; }

class HotelForEveryBus : public Hotel, public ::testing::WithParamInterface<ChosenBus> {};

TEST_P(HotelForEveryBus, TheDropOffParksOnceInTheFrameTheBarFills) {
  // The choice is stored after the fixture has already run for a second, so a script that read it
  // once at the start would fail here.
  world.store().setInt("SelectedBus", GetParam().selectedBus);
  putBusIn(dropOff);
  ASSERT_TRUE(until([&] { return drop.isparkingtrue; }, 1));
  EXPECT_TRUE(dropBar.enabled()) << "drawn while the bus is in the bay";
  int early = 0;  // frames that showed the parked step before the bar was full
  ASSERT_TRUE(until(
      [&] {
        // The condition is evaluated before each frame, and the bool adds 1 for a frame in which
        // the objective shows although the bar is still short of 1.
        early += dropBar.fillAmount() < 1 && shown(*drop.hotelparkingobjectivedialouge);
        return dropBar.fillAmount() == 1;
      },
      2));
  EXPECT_EQ(early, 0);
  EXPECT_FALSE(dropBar.enabled());
  EXPECT_EQ(kinematicBus(), GetParam().frozen);
  EXPECT_FALSE(shown(*drop.parkingimageobject));
  EXPECT_TRUE(shown(*drop.exitcarbutton));
  EXPECT_FALSE(shown(*drop.hotelparkingpath));
  EXPECT_TRUE(shown(*drop.parkingboypath));
  EXPECT_TRUE(shown(*drop.hotelparkingobjectivedialouge));

  // Hides by hand what the parked step showed. Were the step to run again in the next sixty
  // frames, both objects would reappear.
  drop.hotelparkingobjectivedialouge->setActive(false);
  drop.exitcarbutton->setActive(false);
  seconds(1);
  EXPECT_FALSE(shown(*drop.hotelparkingobjectivedialouge)) << "the step ran once";
  EXPECT_FALSE(shown(*drop.exitcarbutton));
}

TEST_P(HotelForEveryBus, TheFinalBayFreezesTheBusAndCirclesTheCameraAroundIt) {
  const ChosenBus& c = GetParam();
  world.store().setInt("SelectedBus", c.selectedBus);
  // Switched on first, so that finding it off below proves the bay cleared it.
  camera.followVelocity = true;
  putBusIn(finalBay);
  ASSERT_TRUE(until([&] { return finalBar.fillAmount() == 1; }, 2));
  EXPECT_FALSE(finalBar.enabled());
  EXPECT_FALSE(camera.followVelocity);
  EXPECT_FALSE(shown(*finalBay.findChild("parking path")));
  EXPECT_EQ(kinematicBus(), c.frozen);
  std::array<float, 4> before{};
  for (int i = 0; i < 4; ++i) before[i] = turned(i);
  // The target turns half a degree a frame, so 20 frames make 10 degrees for the frozen bus and 0
  // for the others.
  frames(20);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(turned(i) - before[i], i + 1 == c.frozen ? 10 : 0, 1e-2f) << "target " << i + 1;
}

// The selection is not always the slot: 7 shares slot 3, while 11 and 0 match no bus, so nothing
// may be frozen or turned.
INSTANTIATE_TEST_SUITE_P(Missions, HotelForEveryBus,
                         ::testing::Values(ChosenBus{1, 1}, ChosenBus{2, 2}, ChosenBus{3, 3},
                                           ChosenBus{4, 4}, ChosenBus{7, 3}, ChosenBus{11, 0},
                                           ChosenBus{0, 0}),
                         [](const auto& info) {
                           return "SelectedBus" + std::to_string(info.param.selectedBus);
                         });

TEST_F(Hotel, AnythingLeavingTheDropOffResetsItAndBringsBackTheHotelPath) {
  putBusIn(dropOff);
  seconds(0.5f);
  ASSERT_GT(dropBar.fillAmount(), 0.3f);
  // Puts the two paths in the state they have after parking, so the reset has something to undo.
  drop.hotelparkingpath->setActive(false);
  drop.parkingboypath->setActive(true);
  cb::Object& passerBy = make("PasserBy", nullptr, {0, 0, 40});
  // A body without any bus about it, yet its exit must reset the bay. The three frames inside let
  // the trigger notice it before it leaves; z = 80 lies clear of both bays, which cover 32 to 48
  // and 92 to 108.
  passerBy.addComponent<cb::Rigidbody>().isKinematic = true;
  passerBy.addComponent<cb::SphereCollider>();
  frames(3);
  passerBy.transform().setPosition({0, 0, 80});
  frames(3);
  EXPECT_EQ(dropBar.fillAmount(), 0);
  EXPECT_FALSE(dropBar.enabled());
  EXPECT_FALSE(drop.isparkingtrue) << "even with the bus still in the bay";
  EXPECT_TRUE(shown(*drop.parkingimageobject));
  EXPECT_TRUE(shown(*drop.hotelparkingpath));
  EXPECT_FALSE(shown(*drop.parkingboypath));
  // The bus has not moved, and a whole second must not refill the bar: filling resumes only after
  // the bus has left and entered again.
  seconds(1);
  EXPECT_EQ(dropBar.fillAmount(), 0);

  bus(1).transform().setPosition({0, bus(1).transform().position().y, 0});
  frames(3);
  putBusIn(dropOff);
  seconds(0.5f);
  EXPECT_NEAR(dropBar.fillAmount(), 0.5f, 0.1f) << "from 0 again";
}

TEST_F(Hotel, TheKeyChangesHandsAndTheAttendantTakesOverOnTime) {
  putBusIn(dropOff);
  ASSERT_TRUE(until([&] { return shown(*drop.hotelparkingobjectivedialouge); }, 3));
  exit->ExitCarClicked();
  drop.OKhotelparkingobjectivedialougeclicked();
  EXPECT_TRUE(shown(*valet->arrow));
  EXPECT_FALSE(shown(*drop.hotelparkingobjectivedialouge));
  EXPECT_TRUE(meeting->enabled());

  camera.target = nullptr;  // a still view: the stick's right is the world's +x
  stick(1, 0);              // the player walks to the stand
  // From x = 6 the player walks at 3 m/s towards a trigger whose near face is at x = 11. With a
  // capsule radius of 0.3 that is 4.7 m, about 1.6 s of the 5 allowed.
  ASSERT_TRUE(until([&] { return shown(*valet->parkingboydialouge); }, 5));
  stick(0, 0);
  valet->parkingboyokbuttonclicked();
  EXPECT_TRUE(shown(*valet->parkingcharacters));
  EXPECT_TRUE(shown(*valet->businessmankey));
  EXPECT_TRUE(shown(*valet->parkingcamera));
  for (const cb::Ref<cb::Object>* gone :
       {&valet->parkingboydialouge, &valet->fakeparkingboy, &valet->myplayer,
        &valet->parkingboypath, &valet->arrow, &valet->maincamerahandle})
    EXPECT_FALSE(shown(**gone)) << (*gone)->name();
  EXPECT_FALSE(meeting->enabled());
  EXPECT_FALSE(dropOff.getComponent<cb::BoxCollider>()->enabled());
  world.time().setTimeScale(0);  // a pause holds the hand-over where it is
  // Longer than the whole hand-over of about 3 s, so a timer that ignored the time scale would
  // have finished by now.
  seconds(4);
  EXPECT_TRUE(shown(*valet->businessmankey));
  EXPECT_TRUE(shown(*valet->parkingcamera));
  world.time().setTimeScale(1);

  struct Moment {
    float at;
    bool playersKey, handOver;
  };
  // Each change is bracketed by 0.05 s, three frames, on either side: the key passes at about 1.2
  // s and the hand-over ends at about 3 s.
  const Moment moments[] = {
      {1.15f, true, true}, {1.25f, false, true}, {2.95f, false, true}, {3.05f, false, false}};
  float elapsed = 0;
  for (const Moment& m : moments) {
    // The moments count from the confirmation but seconds() takes a duration, hence the
    // difference: 69, 6, 102 and 6 frames.
    seconds(m.at - elapsed);
    elapsed = m.at;
    EXPECT_EQ(shown(*valet->businessmankey), m.playersKey) << m.at << " s";
    EXPECT_EQ(shown(*valet->valletboykey), !m.playersKey) << m.at << " s";
    EXPECT_EQ(shown(*valet->parkingcamera), m.handOver) << m.at << " s";
    EXPECT_EQ(shown(*valet->maincamerahandle), !m.handOver) << m.at << " s";
  }
  EXPECT_FALSE(shown(*valet->parkingcharacters));
  EXPECT_TRUE(shown(*valet->parkingboyoriginal));
  EXPECT_TRUE(shown(*valet->finalparkingpath));
  EXPECT_EQ(camera.target.get(), valet->parkingboycamerapivot.get());
  EXPECT_EQ(exit->player.get(), valet->parkingboyoriginal.get());
  EXPECT_EQ(exit->playerCom.get(), valet->parkingboyoriginalcom.get());

  // From here on leaving the bus shows, places and follows the attendant.
  valet->parkingboyoriginal->setActive(false);
  exit->playerPos1 = &make("Kerb", nullptr, {-3, 0, 42});
  exit->ExitCarClicked();
  EXPECT_TRUE(shown(*valet->parkingboyoriginal));
  // Exact equality works because no frame has run since the click, so physics has not yet moved
  // the attendant.
  EXPECT_EQ(valet->parkingboyoriginal->transform().position(), (Vec3{-3, 0, 42}));
  EXPECT_EQ(camera.target.get(), valet->parkingboyoriginalcom.get());
  EXPECT_FALSE(shown(*player));
}

TEST_F(Hotel, TheLevelCompletesOnceSixSecondsAfterTheBusFirstRestsInTheFinalBay) {
  putBusIn(finalBay);
  ASSERT_TRUE(until([&] { return finalBar.fillAmount() == 1; }, 2));
  // Brackets the six seconds: 354 frames after the full bar the level is still open, and 12 frames
  // later it is complete.
  seconds(5.9f);
  EXPECT_FALSE(levelComplete(*level));
  seconds(0.2f);
  EXPECT_TRUE(levelComplete(*level));
  EXPECT_EQ(world.store().getInt("UserCash"), 4500);
  seconds(1);
  EXPECT_FALSE(last->isInvoking("ShowgameComplete")) << "scheduled on the first frame at rest only";

  // Parking froze the bus, so it is released before the second visit. At z = 60 it stands between
  // the two bays and touches neither.
  body(1).isKinematic = false;  // out of the bay and back in
  bus(1).transform().setPosition({0, bus(1).transform().position().y, 60});
  frames(3);
  putBusIn(finalBay);
  // Enough for another second of filling and six of waiting, so a second completion would have
  // changed the cash by now.
  seconds(8);
  EXPECT_EQ(world.store().getInt("UserCash"), 4500) << "completed once";
}

TEST_F(Hotel, TheCameraTurnsByTheFrameSoFasterAtAHigherFrameRate) {
  putBusIn(finalBay);
  ASSERT_TRUE(until([&] { return finalBar.fillAmount() == 1; }, 2));
  // Both passes last one second of game time, yet 30 frames turn the target 15 degrees and 60
  // frames turn it 30, because the step is per frame and not scaled by time.
  for (int fps : {30, 60}) {
    const float before = turned(0);
    for (int i = 0; i < fps; ++i) world.frame(1.0f / fps);
    EXPECT_NEAR(turned(0) - before, 0.5f * fps, 1e-2f) << fps << " frames a second";
  }
}

}  // namespace
