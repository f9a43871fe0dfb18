#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace game {

/// The fine position: the walking player who reaches it stops and the fine dialog opens, once
/// per showing; confirming the fine closes it and brings out the driver of the halted car.
class ChallanPositionScript : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> challandialouge;
  /// A character with an animator, hidden until the fine is settled.
  cb::Ref<cb::Object> passengercharacter;
  /// The path guide hidden when the fine is settled.
  cb::Ref<cb::Object> parkingpath;

  void start() override;
  void onTriggerEnter(cb::Collider& other) override;

  void DialougeBoxFalse();
};

}  // namespace game
