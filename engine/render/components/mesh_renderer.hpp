#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/render/meshes/material.hpp"
#include "engine/render/meshes/mesh.hpp"
#include "engine/render/textures/textures.hpp"

namespace cb {

/// Draws one of the built-in meshes (mesh.hpp) with its object's transform and a material.
/// The material's fields are the renderer's own scene fields ("color", "texture",
/// "textureOffset", "textureTiling", "worldUV", "emission", "litWindows").
class MeshRenderer : public Behaviour, public Material {
 public:
  std::string mesh = "box";
  bool castShadows = true;

  Material& material() { return *this; }
  const Material& material() const { return *this; }

  /// The mesh named by `mesh`; a box (and one error line) for a name that is not a mesh.
  MeshKind meshKind() const;
  /// The texture named by `texture`; none (and one error line) for an unknown name.
  TextureKind textureKind() const;

  /// The drawing's note of this part as a shadow caster: how long it has stood still, and the
  /// shadow map kept between frames that holds its shadow, at which pose.
  struct ShadowNote {
    std::uint32_t version = 0;  // of the transform when last seen
    std::uint32_t stillFrames = 0;
    std::uint32_t map = 0;  // the kept map's number; 0 for none
    std::uint32_t mapVersion = 0;
    MeshKind mapKind = MeshKind::Box;
  };
  mutable ShadowNote shadowNote;

  void onEnable() override;
  void onDisable() override;

 private:
  // Names are resolved once per change: drawing asks every frame.
  mutable std::string resolvedMesh_ = "box";
  mutable MeshKind meshKind_ = MeshKind::Box;
  mutable std::string resolvedTexture_;
  mutable TextureKind textureKind_ = TextureKind::None;
};

}  // namespace cb
