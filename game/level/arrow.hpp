#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/components/mesh_renderer.hpp"

namespace game {

/// A direction arrow whose texture scrolls with game time.
class Arrow : public cb::Behaviour {
 public:
  /// The arrow's textured quad.
  cb::Ref<cb::Object> arrowQuad;
  cb::Ref<cb::MeshRenderer> quadRenderer;
  /// Texture units per second.
  float scrollSpeed = -0.5f;

  void start() override;
  void update() override;
};

}  // namespace game
