/*
 * Draws a frame in two layers: the 3D scene or a plain clear, then the widgets over it.
 * attachGpu() makes the widgets' pass and needs a current context; without that pass, or before
 * setTarget() gives a positive size, draw() returns at once. The 3D pass waits for the first frame
 * with a camera and no cover. releaseGpu() drops both passes and must run while their context is
 * current.
 */
#include "engine/render/gl/renderer.hpp"

#include <SDL.h>

#include <chrono>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/camera.hpp"
#include "engine/render/components/draw_list.hpp"
#include "engine/render/gl/font_atlas.hpp"
#include "engine/render/gl/ui_pass.hpp"
#include "engine/ui/ui_system.hpp"

namespace cb {

Renderer::Renderer(World& world) : world_(world) { attachGpu(); }

// Defaulted here because the header only declares UiPass, and unique_ptr needs the whole type to
// delete it.
Renderer::~Renderer() = default;

void Renderer::prepare() { gl::FontAtlas::prepare(); }

bool Renderer::ready() const { return ui_ && ui_->ready(); }

void Renderer::attachGpu() {
  if (!SDL_GL_GetCurrentContext()) {
    logError("drawing asked for without an OpenGL context; nothing is drawn");
    return;
  }
  ui_ = std::make_unique<gl::UiPass>();
}

void Renderer::releaseGpu() {
  scene_.reset();
  ui_.reset();
  // A refusal holds for one context; the next may build the 3D shaders.
  sceneRefused_ = false;
}

gl::ScenePass* Renderer::scenePass() {
  if (scene_ || sceneRefused_) return scene_.get();
  scene_ = std::make_unique<gl::ScenePass>();
  if (!scene_->ready()) {
    logError("this OpenGL cannot build the 3D shaders; the frames show no 3D picture");
    scene_.reset();
    sceneRefused_ = true;
  }
  return scene_.get();
}

void Renderer::setTarget(GLuint framebuffer, int width, int height) {
  framebuffer_ = framebuffer;
  width_ = width;
  height_ = height;
  // A closing offscreen view sets 0 by 0, which stops draw() but is not passed on to the widgets
  // as a screen size.
  if (width > 0 && height > 0)
    world_.service<UiSystem>().setScreenSize(
        {static_cast<float>(width), static_cast<float>(height)});
}

void Renderer::draw(World& world) {
  if (!drawing_ || !ui_ || width_ <= 0 || height_ <= 0) return;
  const auto start = std::chrono::steady_clock::now();
  ui_->prepare(world);  // its new glyphs are made on other threads while the 3D picture is drawn
  const DrawList& list = world.service<DrawList>();
  const std::optional<Color>& cover = ui_->cover();
  // Under a cover the camera stays null, so scenePass() is not called and hidden 3D builds no
  // shaders.
  const Camera* camera = cover ? nullptr : list.viewCamera();
  if (gl::ScenePass* scene = camera ? scenePass() : nullptr) {
    scene->draw(list, *camera, framebuffer_, width_, height_, world.time().unscaledTime());
    stats_.scene = scene->stats();
  } else {
    // Under a widget that covers it all, its colour; without a camera, an empty dark picture,
    // as a phone shows one.
    const Color c = cover.value_or(Color{0.08f, 0.08f, 0.1f, 1});
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Cleared so that the counts of an earlier 3D frame do not stand for this one.
    stats_.scene = {};
  }
  ui_->draw(framebuffer_, width_, height_);
  stats_.uiVertices = ui_->vertexCount();
  stats_.drawSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace cb
