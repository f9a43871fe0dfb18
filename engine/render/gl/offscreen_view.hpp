#pragma once

#include <epoxy/gl.h>

#include <string>

#include "engine/render/gl/gl_surface.hpp"

namespace cb {

class Renderer;
class World;

/// An OpenGL context with a framebuffer of its own and no display, drawing one world: for
/// screenshots, tests and benchmarks. The world's renderer draws into it while it is open.
class OffscreenView {
 public:
  OffscreenView() = default;
  ~OffscreenView();
  OffscreenView(const OffscreenView&) = delete;
  OffscreenView& operator=(const OffscreenView&) = delete;

  /// Returns false, with the reason in error(), when no context or framebuffer can be had.
  bool open(World& world, int width, int height);
  void close();
  const std::string& error() const { return error_; }
  Renderer& renderer() const { return *renderer_; }
  /// The hidden window behind the context, as large as the picture (overlays size by it).
  const gl::GlSurface& surface() const { return surface_; }

 private:
  gl::GlSurface surface_;
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace cb
