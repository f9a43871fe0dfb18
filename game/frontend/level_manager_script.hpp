#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"

namespace game {

/// Keeps a reference to the level list's object "Levels".
class LevelManagerScript : public cb::Behaviour {
 public:
  /// Found on start.
  cb::Ref<cb::Object> LevelParent;
  cb::Ref<cb::Text> LevelText;

  void start() override;
};

}  // namespace game
