#pragma once

#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/gl/font_atlas.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/text_layout.hpp"
#include "engine/render/textures/sprites.hpp"
#include "engine/ui/ui_system.hpp"

namespace cb {
class World;
}

namespace cb::gl {

/// The widgets over the 3D picture, in the user interface's drawing order, in one draw call:
/// images as shapes (buttons and panels rounded with a drop shadow), fills, and texts.
class UiPass {
 public:
  UiPass();
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  bool ready() const { return static_cast<bool>(program_); }
  void draw(World& world, GLuint framebuffer, int width, int height);
  std::size_t vertexCount() const { return vertices_.size(); }

 private:
  struct Vertex {
    float position[2];
    float local[2];
    float size[2];
    float color[4];
    float shape[4];
    float fill[4];
  };
  using Corners = std::array<Vec2, 4>;  // bottom-left, top-left, top-right, bottom-right

  void addImage(const UiDrawItem& item);
  void addText(const UiDrawItem& item);
  void addQuad(const Corners& at, const Corners& local, Vec2 size, Color color, float kind,
               float radius, float softness, const float fill[4]);
  SpriteShape shapeOf(const Image& image);

  Program program_;
  GLint screenAt_ = -1;  // found once: the driver looks uniforms up by name
  FontAtlas font_;
  TextLayout layout_;
  GLuint vao_ = 0, buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<UiDrawItem> items_;
  std::vector<PlacedGlyph> glyphs_;
  std::vector<std::string> unknownSprites_;  // each named once in the log
};

}  // namespace cb::gl
