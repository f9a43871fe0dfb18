#pragma once

#include <epoxy/gl.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/gl/font_atlas.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/picture_bank.hpp"
#include "engine/render/gl/sprite_texture.hpp"
#include "engine/render/gl/text_layout.hpp"
#include "engine/ui/ui_system.hpp"

namespace cb {
class World;
}

namespace cb::gl {

/// The widgets over the 3D picture, in the user interface's drawing order: images as frames
/// (rounded, shaded, with drop shadows), vector sprites or pictures of scenes, fills, and
/// texts; a draw call for each run of quads of one kind, each with a shader of its own.
class UiPass {
 public:
  UiPass();
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  bool ready() const { return static_cast<bool>(programs_[0].program); }
  /// Lays out the widgets to draw and starts making the glyphs and sprites shown for the
  /// first time on other threads, so that they are made while the 3D picture is drawn.
  /// Widgets under an opaque one that covers the screen are left out.
  void prepare(World& world);
  /// The colour of the opaque widget the last prepare() found over every pixel of the screen,
  /// if any: nothing drawn before it shows, and it is left for the caller to clear the frame
  /// to.
  const std::optional<Color>& cover() const { return cover_; }
  /// Draws what the last prepare() laid out.
  void draw(GLuint framebuffer, int width, int height);
  std::size_t vertexCount() const { return vertices_.size(); }

 private:
  struct Vertex {
    float position[2];
    float local[2];
    float size[2];
    float color[4];
    float shape[4];
    float fill[4];
    float uv[2];  // in the glyph or sprite texture
  };
  using Corners = std::array<Vec2, 4>;  // bottom-left, top-left, top-right, bottom-right

  struct Look {
    float kind = 0, radius = 0, softness = 0, lip = 0;
  };

  void addImage(const UiDrawItem& item);
  void addFrame(const UiDrawItem& item, FrameShape shape, Vec2 size, const float fill[4]);
  void addSprite(const UiDrawItem& item, const SpriteAtlas::Drawing& sprite, Vec2 size,
                 const float fill[4]);
  void addPicture(const UiDrawItem& item, std::string_view name, Vec2 size, const float fill[4]);
  void addText(const UiDrawItem& item);
  /// The glyphs of the last layout, in a box with corners `c`.
  void addGlyphs(const Text& text, const Corners& c, Vec2 box, float k, Color color, float kind);
  void addQuad(const Corners& at, const Corners& local, Vec2 size, Color color, const Look& look,
               const float fill[4], const Corners& uv);

  // Kinds of quad that share a shader; each also with a fill (partly hidden) or without.
  enum Group { kFrames, kGlyphs, kSprites, kGlow, kButtons, kPictures, kGroupCount };
  struct UiProgram {
    Program program;
    GLint screenAt = -1;  // found once: the driver looks uniforms up by name
    bool built = false;
  };
  static int variantOf(float kind, const float fill[4]);
  /// The program of a variant, built the first time a screen needs it.
  const UiProgram& program(int variant);
  /// Makes the last run the one of this picture and variant, starting one if need be.
  void run(GLuint picture, int variant);

  std::array<UiProgram, kGroupCount * 2> programs_;
  FontAtlas font_;
  SpriteTexture sprites_;
  TextLayout layout_;
  GLuint vao_ = 0, buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  // Runs of vertices drawn with one picture bound and one program: a draw call each.
  struct Batch {
    std::size_t first;
    GLuint picture;
    int variant;
  };
  std::vector<Batch> batches_;
  PictureBank pictures_;
  Vec2 screen_;
  std::optional<Color> cover_;
  std::vector<UiDrawItem> items_;
  std::vector<PlacedGlyph> glyphs_;
};

}  // namespace cb::gl
