#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// Holds the loading overlay that the free-mode ad break shows.
class Loaddd : public cb::Behaviour {
 public:
  /// The holder created last.
  static inline cb::Ref<Loaddd> instacne;

  cb::Ref<cb::Object> ladoing;

  void awake() override;
};

}  // namespace game
