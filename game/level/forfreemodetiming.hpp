#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

namespace game {

/// Free-mode timing: while it is in force a timeout starts the ad break instead of failing the
/// level, and the countdown panel may show.
class Forfreemodetiming : public cb::Behaviour {
 public:
  static inline bool isfreemode = false;
  /// The behaviour enabled last; the level controller reaches the panel through it.
  static inline cb::Ref<Forfreemodetiming> instance;

  /// The countdown panel.
  cb::Ref<cb::Object> adpanel;
  cb::Ref<cb::Text> adpaneltext;

  void onEnable() override;
  void onDestroy() override;
  /// Hides the countdown panel.
  void OnDisables();
};

}  // namespace game
