/*
 * Gives a world's renderer a framebuffer of its own in a hidden window's OpenGL context. open()
 * makes the context, the buffers and the renderer's target in that order, and a failure past the
 * context goes through close(), which starts with the renderer and ends with the context. The
 * renderer is held by raw pointer, so it must still exist when close() runs.
 */
#include "engine/render/gl/offscreen_view.hpp"

#include "engine/core/world.hpp"
#include "engine/render/gl/renderer.hpp"

namespace cb {

OffscreenView::~OffscreenView() { close(); }

bool OffscreenView::open(World& world, int width, int height) {
  close();
  if (width <= 0 || height <= 0) {
    error_ =
        "picture size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive";
    return false;
  }
  gl::GlSurface::Options options;
  options.width = width;
  options.height = height;
  options.visible = false;
  options.vsync = false;
  options.offscreen = true;
  if (!surface_.open(options)) {
    error_ = surface_.error();
    return false;
  }
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error_ = "the offscreen framebuffer is not complete";
    close();
    return false;
  }
  // Asked before service() makes a missing renderer: a new one attaches in its constructor, so
  // only one that was already there needs attachGpu().
  const bool existed = world.findService<Renderer>() != nullptr;
  renderer_ = &world.service<Renderer>();
  if (existed) renderer_->attachGpu();
  renderer_->setTarget(framebuffer_, width, height);
  if (!renderer_->ready()) {
    error_ = "the drawing shaders do not build on this OpenGL";
    close();
    return false;
  }
  return true;
}

void OffscreenView::close() {
  // The renderer's GL objects must go while their context is still there; a 0 by 0 target then
  // makes its draw() return early.
  if (renderer_) {
    renderer_->releaseGpu();
    renderer_->setTarget(0, 0, 0);
  }
  renderer_ = nullptr;
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  surface_.close();
}

}  // namespace cb
