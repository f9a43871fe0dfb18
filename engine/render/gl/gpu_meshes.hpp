#pragma once

#include <epoxy/gl.h>

#include <array>

#include "engine/render/meshes/mesh.hpp"

namespace cb::gl {

/// Per-instance data of a mesh draw, as the mesh shaders read it.
struct MeshInstance {
  float model[16];
  float color[4];
  float uvTransform[4];  // tiling xy, offset zw
  float params[4];       // emission, world uv, -, -
};

/// The built-in meshes, in their full and coarse detail, in one vertex and index buffer, drawn
/// instanced from an instance buffer that the caller fills each frame.
class GpuMeshes {
 public:
  GpuMeshes();
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  /// Replaces the instance buffer's contents.
  void uploadInstances(const MeshInstance* instances, std::size_t count);
  /// Draws `count` instances of a mesh starting at instance `first` of the buffer.
  void draw(MeshKind kind, bool coarse, std::size_t first, std::size_t count);
  /// Radius of the sphere around the mesh's unit shape, for culling.
  float radius(MeshKind kind) const { return range(kind, false).radius; }
  /// Half the size of the box round the origin that holds the mesh's unit shape.
  Vec3 halfSize(MeshKind kind) const { return range(kind, false).halfSize; }
  std::size_t triangles(MeshKind kind, bool coarse) const {
    return static_cast<std::size_t>(range(kind, coarse).indexCount / 3);
  }

 private:
  struct Range {
    GLsizei indexCount = 0;
    std::size_t indexOffset = 0;  // bytes
    float radius = 0;
    Vec3 halfSize;
  };
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
  std::size_t instanceBytes_ = 0;
  const Range& range(MeshKind kind, bool coarse) const {
    return ranges_[static_cast<std::size_t>(kind) * 2 + (coarse ? 1 : 0)];
  }

  std::array<Range, kMeshKindCount * 2> ranges_{};  // full and coarse of each kind
};

}  // namespace cb::gl
