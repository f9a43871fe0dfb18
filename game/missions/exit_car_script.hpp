#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

/// Takes the player out of the bus and puts them on foot beside it, and runs the ending of the
/// traffic-fine mission: after the fine is confirmed it offers a dance, plays it and completes
/// the level.
class ExitCarScript : public cb::Behaviour {
 public:
  /// Where the player stands after leaving bus 1 … 4.
  cb::Ref<cb::Object> playerPos1;
  cb::Ref<cb::Object> playerPos2;
  cb::Ref<cb::Object> playerPos3;
  cb::Ref<cb::Object> playerPos4;
  /// The walking character (the hotel attendant once the key is handed over).
  cb::Ref<cb::Object> player;
  cb::Ref<cb::Object> joystick;
  cb::Ref<cb::Rigidbody> carKinematic1;
  cb::Ref<cb::Rigidbody> carKinematic2;
  cb::Ref<cb::Rigidbody> carKinematic3;
  cb::Ref<cb::Rigidbody> carKinematic4;
  /// What the vehicle camera follows while the player walks.
  cb::Ref<cb::Object> playerCom;
  cb::Ref<cb::Object> exitCarButton;
  /// The walking model, replaced by the dancer during the dance.
  cb::Ref<cb::Object> PlayerAnimator;
  cb::Ref<cb::Object> FakePoliceMan;
  /// The walking joystick as the fine position knows it.
  cb::Ref<cb::Object> MyJoystick;
  cb::Ref<cb::AudioSource> GPsound;
  cb::Ref<cb::AudioSource> Dancesound;
  cb::Ref<cb::Object> DanceDialog;
  /// Shown only while driving.
  cb::Ref<cb::Object> speedmeter;

  void start() override;

  void ExitCarClicked();
  /// Hands the four buses back to the vehicle physics.
  void CarKinematicFalse();
  void OkButtonclicked();
  void ShowDancingDialog();
  void DanceDialogYesButtonClicked();
  void DanceDialogNoButtonClicked();
  void InvokeGameCompleteAfterDance();
  void InvokeGameCompleteWithoutDance();
  void StartDance();
  void Gamecomplete();

 private:
  void setBusesKinematic(bool kinematic);
};

}  // namespace game
