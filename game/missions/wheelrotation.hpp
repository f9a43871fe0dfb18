#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace cb {
class DrawList;
}

namespace game {

/// Spins a traffic car's four wheel models while the car drives, where the frames are seen;
/// the traffic stops switch it off while the car stands.
class wheelrotation : public cb::Behaviour {
 public:
  /// Degrees per second of scaled time, about each wheel's own x axis.
  static constexpr float kSpin = 1000;

  cb::Ref<cb::Object> wheelFR;
  cb::Ref<cb::Object> wheelFL;
  cb::Ref<cb::Object> wheelRR;
  cb::Ref<cb::Object> wheelRL;

  void start() override;
  void update() override;

 private:
  const cb::DrawList* drawList_ = nullptr;
};

}  // namespace game
