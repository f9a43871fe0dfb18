#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "engine/core/subsystem.hpp"
#include "engine/render/gl/scene_pass.hpp"

namespace cb {

class World;

namespace gl {
class UiPass;
}

/// Draws the world at frame step 10: the 3D picture from the view camera, then the widgets.
/// The 3D picture is left out while an opaque widget covers the screen, and what it needs is
/// made at the first frame that shows it: a start that opens on widgets pays for theirs alone.
/// It needs a current OpenGL 3.3 context when made; the window and the offscreen view make
/// it. Before that context goes away they call releaseGpu(): from then on it draws nothing
/// until attachGpu() is called with a new context current.
class Renderer : public Subsystem {
 public:
  static constexpr int kOrder = 1000;  // after every other subsystem's drawing hook

  explicit Renderer(World& world);
  /// Makes what drawing needs that needs no context and is the same for every renderer (the
  /// fonts read and their glyphs placed), on the calling thread: the window's start does it
  /// on another thread while the driver makes the context.
  static void prepare();
  ~Renderer() override;
  int order() const override { return kOrder; }
  void draw(World& world) override;

  /// Where to draw: a framebuffer (0 for the window's) of `width` × `height` pixels. Also
  /// tells the user interface the screen size.
  void setTarget(GLuint framebuffer, int width, int height);
  GLuint framebuffer() const { return framebuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }

  /// Whether the widgets' shaders built; false means the driver refused them (logged). The 3D
  /// shaders are built at the first frame that needs them; refused, the frames show no 3D.
  bool ready() const;
  void releaseGpu();
  void attachGpu();
  /// Frames are drawn while set; off, the frame loop runs without drawing.
  void setDrawing(bool drawing) { drawing_ = drawing; }

  struct Stats {
    gl::SceneStats scene;
    std::size_t uiVertices = 0;
    double drawSeconds = 0;  // CPU time spent issuing the last frame's drawing
  };
  const Stats& stats() const { return stats_; }

 private:
  /// The 3D pass, made the first time a frame shows 3D; null when the driver refused it.
  gl::ScenePass* scenePass();

  World& world_;
  std::unique_ptr<gl::ScenePass> scene_;
  std::unique_ptr<gl::UiPass> ui_;
  GLuint framebuffer_ = 0;
  int width_ = 0, height_ = 0;
  bool drawing_ = true;
  bool sceneRefused_ = false;  // said once, not tried again with this context
  Stats stats_;
};

}  // namespace cb
