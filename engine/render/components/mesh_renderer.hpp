#pragma once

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
