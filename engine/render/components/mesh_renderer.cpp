/*
 * Resolves the mesh and texture names set by a scene into kinds, and keeps the enabled renderer in
 * its world's DrawList. Each resolved kind is kept beside the name it came from, so asking again
 * costs one string comparison until the name changes. Enabling resolves both names first and then
 * joins the list; disabling leaves it.
 */
#include "engine/render/components/mesh_renderer.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/draw_list.hpp"

namespace cb {

MeshKind MeshRenderer::meshKind() const {
  if (mesh != resolvedMesh_) {
    // Noted before the lookup, so an unknown name logs once and stays a box until `mesh` changes.
    resolvedMesh_ = mesh;
    const auto kind = meshKindFromName(mesh);
    if (!kind) logError("'", object().path(), "': no mesh named '", mesh, "'; drawing a box");
    meshKind_ = kind.value_or(MeshKind::Box);
  }
  return meshKind_;
}

TextureKind MeshRenderer::textureKind() const {
  if (texture != resolvedTexture_) {
    resolvedTexture_ = texture;
    const auto kind = textureKindFromName(texture);
    if (!kind)
      logError("'", object().path(), "': no texture named '", texture, "'; drawing untextured");
    textureKind_ = kind.value_or(TextureKind::None);
  }
  return textureKind_;
}

void MeshRenderer::onEnable() {
  meshKind();
  textureKind();
  world().service<DrawList>().renderers.add(this);
}

void MeshRenderer::onDisable() {
  if (DrawList* list = world().findService<DrawList>()) list->renderers.remove(this);
}

CB_REGISTER(MeshRenderer) {
  CB_FIELD(c, mesh);
  CB_FIELD(c, color);
  CB_FIELD(c, texture);
  CB_FIELD(c, textureOffset);
  CB_FIELD(c, textureTiling);
  CB_FIELD(c, worldUV);
  CB_FIELD(c, emission);
  CB_FIELD(c, litWindows);
  CB_FIELD(c, castShadows);
}

}  // namespace cb
