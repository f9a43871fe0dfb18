#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace game {

/// A garage information panel, filled from the catalogue when it wakes: the bus's name and
/// text, and what its handling gives: top speed, length and weight, and bars for speed, pull
/// and turning against the best of the garage.
class BusInfoPanel : public cb::Behaviour {
 public:
  /// The bus, 1 to 10.
  int bus = 1;
  cb::Ref<cb::Text> busName;
  cb::Ref<cb::Text> busInfo;
  cb::Ref<cb::Text> busStats;
  cb::Ref<cb::Image> speedBar;
  cb::Ref<cb::Image> powerBar;
  cb::Ref<cb::Image> turningBar;

  void awake() override;
};

}  // namespace game
