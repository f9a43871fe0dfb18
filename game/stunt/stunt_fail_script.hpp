#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/image.hpp"

namespace game {

/// On the player's car: a fall into a fail volume puts the car back at the start of the
/// course with a fresh timer; the third fall of an attempt fails the level, at half speed.
class StuntFailScript : public cb::Behaviour {
 public:
  /// This car has failed the level.
  bool isgamefail = false;
  /// The failure banner, drawn from the third fall until the failure dialog is asked for.
  cb::Ref<cb::Image> failedimage;
  /// Falls counted in this attempt.
  static inline int counter_for_stuntfail = 0;
  /// A fall has put the car back; the course's gates clear it.
  static inline bool reset_position_after_counter = false;
  /// Set for 2 seconds after a counted fall, so that one fall counts once.
  static inline bool go = false;

  void start() override;
  void onTriggerEnter(cb::Collider& other) override;

  void Reset_value();
  void Reset_value_again();
  void Gameovershow();

 private:
  static constexpr int kFallsAllowed = 2;
  void fail();
};

}  // namespace game
