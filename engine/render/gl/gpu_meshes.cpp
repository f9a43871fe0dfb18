/*
 * Packs each built-in mesh, in full and coarse detail, into one vertex buffer and one index buffer
 * when constructed, then draws runs of instances from them. The constructor notes for each mesh
 * where its indices start and how far its shape reaches, and leaves the per-vertex layout in the
 * vertex array. The instance layout is set anew by each draw, so uploadInstances has to fill the
 * buffer before the draws that read it. The GL context must be current throughout, in the
 * destructor too.
 */
#include "engine/render/gl/gpu_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/render/gl/stream_buffer.hpp"

namespace cb::gl {

namespace {
// Locations 0 to 2 are position, normal and uv, so the instance data takes 3 to 9.
constexpr GLuint kInstanceFirstAttribute = 3;
}  // namespace

GpuMeshes::GpuMeshes() {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  for (std::size_t k = 0; k < ranges_.size(); ++k) {
    // The inverse of range(): slot 5 is kind 5 / 2 = 2, and coarse because 5 is odd. The two must
    // change together.
    const MeshData& m = builtinMesh(static_cast<MeshKind>(k / 2), k % 2 == 1);
    // No base-vertex draws in ES 3.0: indices point into the shared buffer directly.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    Range& r = ranges_[k];
    // In bytes, as the draw call takes it: 36 indices packed before this mesh give 144.
    r.indexOffset = indices.size() * sizeof(std::uint32_t);
    r.indexCount = static_cast<GLsizei>(m.indices.size());
    for (const MeshVertex& v : m.vertices) {
      r.radius = std::max(r.radius, v.position.length());
      r.halfSize = {std::max(r.halfSize.x, std::abs(v.position.x)),
                    std::max(r.halfSize.y, std::abs(v.position.y)),
                    std::max(r.halfSize.z, std::abs(v.position.z))};
    }
    vertices.insert(vertices.end(), m.vertices.begin(), m.vertices.end());
    for (std::uint32_t i : m.indices) indices.push_back(base + i);
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glGenBuffers(1, &indices_);
  // The vertex array remembers this binding, so it must be bound here; draw() never binds the
  // indices again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &instances_);
  // Four matrix columns, colour, uv transform and params make seven. A divisor of 1 steps them
  // once per instance instead of once per vertex.
  for (GLuint i = 0; i < 7; ++i) {
    glEnableVertexAttribArray(kInstanceFirstAttribute + i);
    glVertexAttribDivisor(kInstanceFirstAttribute + i, 1);
  }
  glBindVertexArray(0);
}

GpuMeshes::~GpuMeshes() {
  glDeleteBuffers(1, &instances_);
  glDeleteBuffers(1, &indices_);
  glDeleteBuffers(1, &vertices_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMeshes::uploadInstances(const MeshInstance* instances, std::size_t count) {
  streamArrayBuffer(instances_, instanceBytes_, instances, count * sizeof(MeshInstance));
}

void GpuMeshes::draw(MeshKind kind, bool coarse, std::size_t first, std::size_t count) {
  if (count == 0) return;
  const Range& r = range(kind, coarse);
  glBindVertexArray(vao_);
  // Each pointer call below captures the buffer bound at that moment, while attributes 0 to 2 keep
  // the vertex buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // No base-instance draws in ES 3.0 either: point the instance attributes at the run.
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // An instance is 28 floats, 112 bytes: with first = 10 the run starts at byte 1120 and its
  // second matrix column at 1136.
  const std::size_t base = first * sizeof(MeshInstance);
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(kInstanceFirstAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + i * 16));
  glVertexAttribPointer(kInstanceFirstAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
  glVertexAttribPointer(kInstanceFirstAttribute + 5, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(MeshInstance, uvTransform)));
  glVertexAttribPointer(kInstanceFirstAttribute + 6, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(MeshInstance, params)));
  glDrawElementsInstanced(GL_TRIANGLES, r.indexCount, GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(r.indexOffset), static_cast<GLsizei>(count));
}

}  // namespace cb::gl
