/*
 * Guards the link between scene data and mission code, which is made by text alone. A table lists
 * class names with the fields and operations that scenes use, and one test looks each of them up
 * in the component registry. Nothing is created or run: a lookup that returns null is the failure.
 * The table and the classes' registrations must therefore change together, since renaming a member
 * on one side still compiles and shows up here only at run time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.hpp"

namespace {

// Scenes, buttons and scheduled steps reach the missions by these names alone.
struct Names {
  // Spelling and letter case belong to the name, so "carsstop" and "TrafficStop" stand here
  // exactly as they are registered.
  const char* className;
  std::vector<const char*> fields;
  // Operations are looked up apart from fields, through findOp, so a name that was registered as
  // the wrong kind fails here.
  std::vector<const char*> ops;
};

// A row with two empty lists, such as "PassengerEndPosition", still checks that the class itself
// is registered. A new field or button handler that a scene refers to needs an entry here to be
// covered.
const Names kMissions[] = {
    {"PlayerSitInCar",
     {"carCom1", "carCom2", "carCom3", "carCom4", "player", "enterCarButton", "joystick",
      "exitButton"},
     {"EnterButtonClicked"}},
    {"ExitCarScript",
     {"playerPos1", "playerPos2", "playerPos3", "playerPos4", "player", "joystick", "carKinematic1",
      "carKinematic2", "carKinematic3", "carKinematic4", "playerCom", "exitCarButton",
      "PlayerAnimator", "FakePoliceMan", "MyJoystick", "GPsound", "Dancesound", "DanceDialog",
      "speedmeter"},
     {"ExitCarClicked", "CarKinematicFalse", "OkButtonclicked", "ShowDancingDialog", "StartDance",
      "Gamecomplete", "DanceDialogYesButtonClicked", "DanceDialogNoButtonClicked",
      "InvokeGameCompleteAfterDance", "InvokeGameCompleteWithoutDance"}},
    {"ParkingPositionScript",
     {"isInParkingPosition", "isReadyTostartParking", "parkingImage", "MainCamera", "ParkingCamera",
      "Buses", "OpenGateButton", "isPassengerIsInTheBus", "FinalPosition"},
     {"ActivateParking", "DoorOpenButtonClicked", "DriveBusAgain"}},
    {"FinalPositionScript",
     {"isInParkingPosition", "isReadyTostartParking", "parkingImage", "MainCamera", "ParkingCamera",
      "Buses", "isPassengerIsInTheBus", "Characters"},
     {"ActivateParking", "DoorOpenButtonClicked", "DriveBusAgain"}},
    {"PassengerEndPosition", {}, {}},
    {"PassengerEndPositionFinalPosition", {}, {}},
    {"TrafficStop",
     {"stopcarButton", "stopcarbuttonimage", "parkingpath", "car"},
     {"WheelRotationFalse", "WheelRotationTrue", "StopCarClicked"}},
    {"carsstop", {}, {}},
    {"ChallanPositionScript",
     {"challandialouge", "passengercharacter", "parkingpath"},
     {"DialougeBoxFalse"}},
    {"EnableTrafficColliders", {"trafficCars"}, {"EnableBoxCollidersOfTrafficCars"}},
    {"wheelrotation", {"wheelFR", "wheelFL", "wheelRR", "wheelRL"}, {}},
    {"HotelParkingScript",
     {"parkingimage", "isparkingtrue", "car1", "car2", "car3", "car4", "parkingimageobject",
      "exitcarbutton", "hotelparkingpath", "hotelparkingobjectivedialouge", "parkingboypath"},
     {"PlayerParkingPostionTransform", "OKhotelparkingobjectivedialougeclicked"}},
    {"ParkingboyScript",
     {"fakeparkingboy", "parkingboyoriginal", "myplayer", "parkingboydialouge",
      "parkingboycamerapivot", "parkingboypath", "finalparkingpath", "parkingboyoriginalcom",
      "arrow", "parkingcharacters", "parkingcamera", "maincamerahandle", "businessmankey",
      "valletboykey"},
     {"parkingboyokbuttonclicked", "parkingboyscripthandler"}},
    {"Hotelfinallparking",
     {"parkingimage", "Isfinalparking", "car1", "car2", "car3", "car4", "car1com", "car2com",
      "car3com", "car4com"},
     {"ShowgameComplete"}},
    {"LensFlayerHandlerScript", {"car1BL", "car1RL"}, {}},
    {"ObjectiveFreeMode",
     {"ObjectiveDialog"},
     {"ShowObjectiveDialog", "HideObjectiveDialog", "OkButtonClicked"}},
    {"ParkingAid", {"outline", "lineWidth", "topViewButton", "topCamera"}, {"TopView"}},
};

TEST(MissionNames, EveryBehaviourAnswersToItsSceneNames) {
  for (const Names& n : kMissions) {
    const cb::ClassInfo* info = cb::Registry::instance().find(n.className);
    // This has to be an ASSERT because info is dereferenced below. It ends the whole test, so rows
    // after an unknown class are not checked in that run.
    ASSERT_NE(info, nullptr) << n.className;
    // Members use EXPECT, so one run reports all the missing fields and operations of a class,
    // each as "class.member".
    for (const char* field : n.fields)
      EXPECT_NE(info->findField(field), nullptr) << n.className << "." << field;
    for (const char* op : n.ops) EXPECT_NE(info->findOp(op), nullptr) << n.className << "." << op;
  }
}

}  // namespace
