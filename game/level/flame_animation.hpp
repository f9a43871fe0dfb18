#pragma once

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/image.hpp"

namespace game {

/// A flame picture that flickers through four pictures and a gap, in game time.
class FlameAnimation : public cb::Behaviour {
 public:
  /// Picture names, shown in turn on Flame.
  std::string flame1;
  std::string flame2;
  std::string flame3;
  std::string flame4;
  cb::Ref<cb::Image> Flame;
  /// Seconds each picture stays.
  float time = 0.03f;

  void start() override;

 private:
  cb::Routine Flaming();
};

}  // namespace game
