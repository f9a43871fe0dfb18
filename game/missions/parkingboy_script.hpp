#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace game {

/// The meeting point with the hotel's parking attendant: the player hands over the key in a
/// short scene, after which the attendant walks, boards and drives in the player's place.
class ParkingboyScript : public cb::Behaviour {
 public:
  /// The attendant model that waits at the meeting point.
  cb::Ref<cb::Object> fakeparkingboy;
  /// The playable attendant, hidden until the hand-over.
  cb::Ref<cb::Object> parkingboyoriginal;
  cb::Ref<cb::Object> myplayer;
  /// Its confirmation calls parkingboyokbuttonclicked.
  cb::Ref<cb::Object> parkingboydialouge;
  /// The camera target on the playable attendant.
  cb::Ref<cb::Object> parkingboycamerapivot;
  cb::Ref<cb::Object> parkingboypath;
  /// The path guide from the bus to the final bay.
  cb::Ref<cb::Object> finalparkingpath;
  /// The attendant's camera target, handed to the leave-the-bus step.
  cb::Ref<cb::Object> parkingboyoriginalcom;
  cb::Ref<cb::Object> arrow;
  /// The characters and the camera of the hand-over scene.
  cb::Ref<cb::Object> parkingcharacters;
  cb::Ref<cb::Object> parkingcamera;
  cb::Ref<cb::Object> maincamerahandle;
  /// The key in the player's hand, then in the attendant's.
  cb::Ref<cb::Object> businessmankey;
  cb::Ref<cb::Object> valletboykey;

  void start() override;
  void onTriggerEnter(cb::Collider& other) override;

  void parkingboyokbuttonclicked();
  cb::Routine keychange();
  void parkingboyscripthandler();
};

}  // namespace game
