/*
 * Measures what an object tree draws, for the model tests: each renderer's mesh vertices are moved
 * to world space and widen a min/max box.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/meshes/mesh.hpp"

namespace cbtest {

struct Bounds {
  // Starts inside out, so the first vertex sets both corners; with no renderers, size() stays
  // hugely negative.
  cb::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  cb::Vec3 size() const { return hi - lo; }
};

/// The world-space box around everything an object's renderers draw.
inline Bounds boundsOf(const cb::Object& root) {
  std::vector<cb::MeshRenderer*> renderers;
  root.getComponentsInChildren(renderers);
  Bounds b;
  for (const cb::MeshRenderer* r : renderers)
    for (const auto& v : cb::builtinMesh(r->meshKind()).vertices) {
      const cb::Vec3 p = r->transform().transformPoint(v.position);
      b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
      b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
    }
  return b;
}

}  // namespace cbtest
