/*
 * Turns the user interface's drawables into triangles and draws them with OpenGL. prepare() comes
 * first: it collects the items, drops those from a full-screen opaque image downwards and passes
 * the rest to addImage() and addText(), whose quads go through addQuad(). That appends six
 * vertices and, through run(), opens a new batch when the picture or shader variant changes, so
 * batches keep the drawing order. draw() then uploads vertices_ once and walks batches_, building
 * programs as they are needed. Construction, draw() and destruction need the GL context current.
 */
#include "engine/render/gl/ui_pass.hpp"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "engine/core/object.hpp"
#include "engine/core/pictures.hpp"
#include "engine/core/world.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/gl/stream_buffer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace cb::gl {

namespace {

// Quad kinds past the frames, as the fragment shader knows them.
constexpr float kGlyphKind = 100, kShadowKind = 101, kSpriteKind = 102, kGlyphShadowKind = 103,
                kPictureKind = 104;
constexpr float kNoFill[4] = {0, 1, 0, 1};
// Canvas units: the corner radius of rounded frames and the height of a button's lower lip.
constexpr float kCornerRadius = 16, kLipHeight = 6;
const std::array<Vec2, 4> kUnit = {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};

// The corners come in the order bottom-left, top-left, top-right, bottom-right. u and v may lie
// outside 0..1, which extends the rectangle along its own axes; addSprite() relies on that for its
// margin.
Vec2 along(const std::array<Vec2, 4>& c, float u, float v) {
  // Bilinear over the (possibly rotated) rectangle; u right, v up.
  const Vec2 bottom = c[0] + (c[3] - c[0]) * u;
  const Vec2 top = c[1] + (c[2] - c[1]) * u;
  return bottom + (top - bottom) * v;
}

float distanceBetween(Vec2 a, Vec2 b) { return (a - b).length(); }

bool casts(FrameShape shape) {
  return shape == FrameShape::Panel || shape == FrameShape::Button ||
         shape == FrameShape::RoundButton;
}

bool isRound(FrameShape shape) {
  return shape == FrameShape::Circle || shape == FrameShape::Ring ||
         shape == FrameShape::RoundButton || shape == FrameShape::Glow;
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Whether the quad hides every pixel of the screen. A pixel is wholly inside a rectangle when
// its centre is half a pixel inside every edge, and the quad is convex: it is enough that the
// centres of the screen's corner pixels are, less a hair for a layout's rounding.
bool coversEveryPixel(const std::array<Vec2, 4>& c, Vec2 screen) {
  constexpr float kInside = 0.5f - 1.0f / 256;
  const Vec2 corners[4] = {Vec2{0.5f, 0.5f}, Vec2{screen.x - 0.5f, 0.5f},
                           Vec2{screen.x - 0.5f, screen.y - 0.5f}, Vec2{0.5f, screen.y - 0.5f}};
  // Twice the signed area. For corners (0, 1080), (0, 0), (1920, 0), (1920, 1080) it is 4147200,
  // so turn is 1; zero means a collapsed quad, which covers nothing.
  float area = 0;
  for (int i = 0; i < 4; ++i) area += cross(c[i], c[(i + 1) % 4]);
  if (area == 0) return false;
  const float turn = area > 0 ? 1 : -1;  // mirrored widgets wind the other way
  for (int i = 0; i < 4; ++i) {
    const Vec2 edge = c[(i + 1) % 4] - c[i];
    const float length = edge.length();
    // The cross product is the edge's length times the point's distance from it, so no division is
    // needed. With the corners above, the left edge gives 540 for a pixel centre at x = 0.5,
    // against about 535.8 required.
    for (const Vec2& p : corners)
      if (turn * cross(edge, p - c[i]) < kInside * length) return false;
  }
  return true;
}

bool hidesTheScreen(const UiDrawItem& item, Vec2 screen) {
  return item.image && item.image->opaque() && coversEveryPixel(item.corners, screen);
}

}  // namespace

UiPass::UiPass() {
  program(0);  // plain frames at once, so that ready() tells whether widgets draw
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const std::size_t offsets[] = {offsetof(Vertex, position), offsetof(Vertex, local),
                                 offsetof(Vertex, size),     offsetof(Vertex, color),
                                 offsetof(Vertex, shape),    offsetof(Vertex, fill),
                                 offsetof(Vertex, uv)};
  // Floats per attribute, 20 in all. The order follows the layout(location) numbers in kUiVertex,
  // so offsets, sizes, the loop's count and the shader must change together.
  const GLint sizes[] = {2, 2, 2, 4, 4, 4, 2};
  for (GLuint i = 0; i < 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsets[i]));
  }
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

// Each group takes two neighbouring numbers, the odd one with FILL: a half-filled sprite is 2 * 2
// + 1 = 5, a whole one 4. program() undoes this with / 2 and % 2. The test for a fill mirrors the
// early return in the shader's filled(), so method 0 or an amount of 1 gets the shader without it.
int UiPass::variantOf(float kind, const float fill[4]) {
  auto is = [kind](FrameShape shape) { return kind == static_cast<float>(shape); };
  const Group group = kind == kGlyphKind || kind == kGlyphShadowKind          ? kGlyphs
                      : kind == kSpriteKind                                   ? kSprites
                      : kind == kPictureKind                                  ? kPictures
                      : is(FrameShape::Glow)                                  ? kGlow
                      : is(FrameShape::Button) || is(FrameShape::RoundButton) ? kButtons
                                                                              : kFrames;
  // Texts are never filled.
  const bool filled = group != kGlyphs && fill[0] != 0 && fill[1] < 1;
  return group * 2 + (filled ? 1 : 0);
}

const UiPass::UiProgram& UiPass::program(int variant) {
  UiProgram& p = programs_[static_cast<std::size_t>(variant)];
  if (p.built) return p;
  // Set before the build, so a variant that fails to compile is not tried again at each frame;
  // draw() skips its runs.
  p.built = true;
  static constexpr const char* kGroupDefines[kGroupCount] = {"FRAMES", "GLYPHS",  "SPRITES",
                                                             "GLOW",   "BUTTONS", "PICTURES"};
  std::string header(kDesktopHeader);
  header += std::string("#define ") + kGroupDefines[variant / 2] + "\n";
  if (variant % 2) header += "#define FILL\n";
  if (!p.program.build("ui", shaders::kUiVertex, shaders::kUiFragment, header)) return p;
  p.screenAt = p.program.uniform("uScreen");
  p.program.use();
  // A program keeps its sampler units, so once is enough; draw() binds to the same units 0, 1 and
  // 2. A sampler the variant leaves out has location -1, which glUniform1i ignores.
  glUniform1i(p.program.uniform("uGlyphs"), 0);
  glUniform1i(p.program.uniform("uSprites"), 1);
  glUniform1i(p.program.uniform("uPicture"), 2);
  glUseProgram(0);
  return p;
}

void UiPass::run(GLuint picture, int variant) {
  Batch& last = batches_.back();
  if (last.picture == picture && last.variant == variant) return;
  // Retagging an empty batch avoids a draw call without vertices, as when a frame's first quad is
  // not of variant 0, which prepare() starts with.
  if (last.first == vertices_.size())
    last = {last.first, picture, variant};  // nothing drawn in the last one yet
  else
    batches_.push_back({vertices_.size(), picture, variant});
}

void UiPass::addQuad(const Corners& at, const Corners& local, Vec2 size, Color color,
                     const Look& look, const float fill[4], const Corners& uv) {
  run(batches_.back().picture, variantOf(look.kind, fill));
  // Two triangles: bottom-left, top-left, top-right and bottom-left, top-right, bottom-right.
  for (int i : {0, 1, 2, 0, 2, 3}) {
    Vertex& v = vertices_.emplace_back();
    v.position[0] = at[i].x, v.position[1] = at[i].y;
    v.local[0] = local[i].x, v.local[1] = local[i].y;
    v.size[0] = size.x, v.size[1] = size.y;
    v.color[0] = color.r, v.color[1] = color.g, v.color[2] = color.b, v.color[3] = color.a;
    v.shape[0] = look.kind, v.shape[1] = look.radius, v.shape[2] = look.softness;
    v.shape[3] = look.lip;
    std::copy_n(fill, 4, v.fill);
    v.uv[0] = uv[i].x, v.uv[1] = uv[i].y;
  }
}

// A sprite name is tried as a frame shape, then as a picture, then in the sprite atlas, so an
// earlier match hides a later one of the same name.
void UiPass::addImage(const UiDrawItem& item) {
  const Image& image = *item.image;
  const Corners& c = item.corners;
  const Vec2 size{distanceBetween(c[0], c[3]), distanceBetween(c[0], c[1])};
  // Besides skipping what cannot be seen, this keeps the sizes that later code divides by away
  // from zero.
  if (size.x < 0.5f || size.y < 0.5f || item.color.a <= 0) return;
  const float fill[4] = {static_cast<float>(image.fillMethod), image.fillAmount(),
                         static_cast<float>(image.fillOrigin), image.fillClockwise ? 1.0f : 0.0f};
  if (const auto frame = frameShapeFromName(image.sprite))
    return addFrame(item, *frame, size, fill);
  if (const std::string_view picture = pictures::nameOf(image.sprite); !picture.empty())
    return addPicture(item, picture, size, fill);
  const SpriteAtlas::Drawing sprite = sprites_.find(image.sprite);
  if (!sprite.layers.empty()) return addSprite(item, sprite, size, fill);
  addFrame(item, FrameShape::Rect, size, fill);  // Image::awake has named the missing sprite
}

// Sizes are in screen pixels: a 200 by 60 button at pixelScale 1 gets radius min(16, 30) = 16, lip
// min(6, 7.2) = 6 and a shadow with soft = 6, 212 by 72 and 4.2 pixels lower. The shadow is added
// first, so the frame is drawn over it.
void UiPass::addFrame(const UiDrawItem& item, FrameShape shape, Vec2 size, const float fill[4]) {
  const Corners& c = item.corners;
  const float shortSide = std::min(size.x, size.y);
  Look look{static_cast<float>(shape), std::min(kCornerRadius * item.pixelScale, shortSide / 2)};
  if (shape == FrameShape::Pill || isRound(shape)) look.radius = shortSide / 2;
  if (shape == FrameShape::Button || shape == FrameShape::RoundButton)
    look.lip = std::min(kLipHeight * item.pixelScale, size.y * 0.12f);
  if (casts(shape)) {
    // A soft shadow a little below, reaching past the edges by `soft` pixels.
    const float soft = std::max(4.0f, shortSide * 0.1f);
    const Vec2 right = (c[3] - c[0]) / size.x, up = (c[1] - c[0]) / size.y;
    const Vec2 drop = up * (-soft * 0.7f);
    Corners shadow;
    const Vec2 grow[4] = {Vec2{} - right - up, Vec2{} - right + up, right + up, right - up};
    for (int i = 0; i < 4; ++i) shadow[i] = c[i] + grow[i] * soft + drop;
    // The shader takes the softness off the enlarged box again, so the shadow fades to either side
    // of the widget's outline, moved down. It stays whole even under a partly filled frame.
    addQuad(shadow, kUnit, size + Vec2{2 * soft, 2 * soft}, {0, 0, 0, 0.34f * item.color.a},
            {kShadowKind, look.radius, soft, 0}, kNoFill, kUnit);
  }
  addQuad(c, kUnit, size, item.color, look, fill, kUnit);
}

void UiPass::addPicture(const UiDrawItem& item, std::string_view name, Vec2 size,
                        const float fill[4]) {
  const GLuint texture = pictures_.texture(name);
  if (!texture) return addFrame(item, FrameShape::Rounded, size, fill);
  // Must come before addQuad(), which keeps whatever picture the last batch has.
  run(texture, variantOf(kPictureKind, fill));
  // Cropped to cover the rectangle, never stretched.
  const float picture = float(PictureBank::kWidth) / float(PictureBank::kHeight);
  // u and v are half the part of the picture shown, measured from its middle. A picture twice as
  // wide as high in a square has u = 0.5 * 1 / 2 = 0.25: the middle half of its width shows, at
  // full height.
  const float shape = size.x / size.y;
  const float u = shape < picture ? 0.5f * shape / picture : 0.5f;
  const float v = shape < picture ? 0.5f : 0.5f * picture / shape;
  const Corners uv = {Vec2{0.5f - u, 0.5f - v}, Vec2{0.5f - u, 0.5f + v}, Vec2{0.5f + u, 0.5f + v},
                      Vec2{0.5f + u, 0.5f - v}};
  const float radius = std::min(kCornerRadius * item.pixelScale, std::min(size.x, size.y) / 2);
  addQuad(item.corners, kUnit, size, item.color, {kPictureKind, radius}, fill, uv);
}

void UiPass::addSprite(const UiDrawItem& item, const SpriteAtlas::Drawing& sprite, Vec2 size,
                       const float fill[4]) {
  // The sprite's box, fitted into the rectangle; its square (as long as the box's long side)
  // with the cell's margin round it is the quad.
  const float boxWidth = std::min(size.x, size.y * sprite.aspect);
  // For a rectangle of 100 by 40 and an aspect of 0.5, boxWidth is min(100, 20) = 20 and side is
  // max(20, 40) = 40.
  const float side = std::max(boxWidth, boxWidth / sprite.aspect);
  const float m = SpriteAtlas::marginPart();
  const float halfU = side * (0.5f + m) / size.x, halfV = side * (0.5f + m) / size.y;
  const Corners& c = item.corners;
  const Corners quad = {along(c, 0.5f - halfU, 0.5f - halfV), along(c, 0.5f - halfU, 0.5f + halfV),
                        along(c, 0.5f + halfU, 0.5f + halfV), along(c, 0.5f + halfU, 0.5f - halfV)};
  // 0..1 spans the square without its margin, so the shader measures a fill over the square and
  // not over the widget's rectangle.
  const Corners local = {Vec2{-m, -m}, Vec2{-m, 1 + m}, Vec2{1 + m, 1 + m}, Vec2{1 + m, -m}};
  const float quadSide = side * (1 + 2 * m);
  for (const SpriteAtlas::Layer& layer : sprite.layers) {
    const Color& k = layer.color;
    // Untinted layers keep their own colours and take only the widget's opacity, so they still
    // fade with it.
    const Color color = layer.tinted ? Color{k.r * item.color.r, k.g * item.color.g,
                                             k.b * item.color.b, k.a * item.color.a}
                                     : Color{k.r, k.g, k.b, k.a * item.color.a};
    const Rect& r = layer.uv;  // v runs down the texture, local y up
    const Corners uv = {Vec2{r.min.x, r.max.y}, Vec2{r.min.x, r.min.y}, Vec2{r.max.x, r.min.y},
                        Vec2{r.max.x, r.max.y}};
    addQuad(quad, local, {quadSide, quadSide}, color, {kSpriteKind}, fill, uv);
  }
}

void UiPass::addText(const UiDrawItem& item) {
  const Text& text = *item.text;
  if (text.text.empty() || item.color.a <= 0) return;
  const Corners& c = item.corners;
  const Vec2 box{distanceBetween(c[0], c[3]), distanceBetween(c[0], c[1])};
  if (box.x < 0.5f || box.y < 0.5f) return;
  const float pixels = static_cast<float>(text.fontSize) * item.pixelScale;
  if (pixels < 1) return;
  const FontFace& face = font_.face(text.bold);
  if (!face.loaded()) return;
  layout_.layout(face, text.text, pixels, box, text.column(), text.row(), glyphs_);
  const float k = pixels / FontFace::kBasePixels;
  if (text.shadow) {
    // A unit vector down the box times the offset: at least one pixel, 2 at a size of 50. Moving
    // the corners lets the shadow use the same glyphs_ as the text.
    const Vec2 drop = (c[0] - c[1]) / box.y * std::max(1.0f, pixels * 0.04f);
    const Corners under = {c[0] + drop, c[1] + drop, c[2] + drop, c[3] + drop};
    addGlyphs(text, under, box, k, {0, 0, 0, 0.4f * item.color.a}, kGlyphShadowKind);
  }
  addGlyphs(text, c, box, k, item.color, kGlyphKind);
}

// Shadow and glyph kinds share variant 2, so a text and its shadow add to one batch.
void UiPass::addGlyphs(const Text& text, const Corners& c, Vec2 box, float k, Color color,
                       float kind) {
  for (const PlacedGlyph& g : glyphs_) {
    const FontAtlas::Glyph& a = font_.glyph(text.bold, g.code);
    if (!a.drawn) continue;
    const float x0 = g.x + a.left * k, x1 = g.x + a.right * k;
    const float y0 = g.y + a.top * k, y1 = g.y + a.bottom * k;  // box pixels, y down
    // Turns box pixels with y down into the fractions with v up that along() takes, so glyphs turn
    // with their box.
    auto at = [&](float x, float y) { return along(c, x / box.x, 1 - y / box.y); };
    const Corners quad = {at(x0, y1), at(x0, y0), at(x1, y0), at(x1, y1)};
    const Corners uv = {Vec2{a.u0, a.v1}, Vec2{a.u0, a.v0}, Vec2{a.u1, a.v0}, Vec2{a.u1, a.v1}};
    addQuad(quad, kUnit, {x1 - x0, y1 - y0}, color, {kind}, kNoFill, uv);
  }
}

void UiPass::prepare(World& world) {
  vertices_.clear();
  // run() and addQuad() read batches_.back(), so there has to be one batch from the start.
  batches_.assign(1, Batch{0, 0, 0});
  // Cleared before the early return, as the vertices are, so nothing of the last frame is left for
  // draw() or cover().
  cover_.reset();
  UiSystem* ui = world.findService<UiSystem>();
  if (!ready() || !ui) return;
  screen_ = ui->screenSize();
  ui->collectDrawables(items_);
  // Searched from the end, so the topmost cover is found; screen_ must be set by now. top.base()
  // is the item after it: with a cover at index 6 of 10, items 7 to 9 are laid out, and without
  // one base() is the beginning.
  const auto top = std::find_if(items_.rbegin(), items_.rend(), [this](const UiDrawItem& item) {
    return hidesTheScreen(item, screen_);
  });
  // The cover itself is the colour the frame is cleared to: a clear costs less than a quad.
  if (top != items_.rend()) cover_ = top->color;
  for (const UiDrawItem& item : std::span(top.base(), items_.end())) {
    if (item.image) addImage(item);
    if (item.text) addText(item);
  }
  font_.startFields();
  sprites_.startCells();
}

void UiPass::draw(GLuint framebuffer, int width, int height) {
  if (vertices_.empty() || width <= 0 || height <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  // Order alone decides what is on top, and mirrored widgets wind the other way, so neither test
  // may run. Both are still off on return.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over an opaque 1 gives 0.5 + 0.5 = 1,
  // where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  streamArrayBuffer(buffer_, capacity_, vertices_.data(), vertices_.size() * sizeof(Vertex));
  // The fields of new glyphs and sprites are made on other threads: the runs before the first
  // that shows one are drawn while they are.
  bool glyphsPut = false, spritesPut = false;
  const auto putAndBind = [](auto& fields, GLenum unit) {
    glActiveTexture(unit);
    fields.upload();
    glBindTexture(GL_TEXTURE_2D, fields.texture());
    glActiveTexture(GL_TEXTURE0);
  };
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    const std::size_t end = i + 1 < batches_.size() ? batches_[i + 1].first : vertices_.size();
    if (end == batches_[i].first) continue;
    const int group = batches_[i].variant / 2;
    if (group == kGlyphs && !std::exchange(glyphsPut, true)) putAndBind(font_, GL_TEXTURE0);
    if (group == kSprites && !std::exchange(spritesPut, true)) putAndBind(sprites_, GL_TEXTURE1);
    // This may build the program, which ends with none in use, so use() has to follow.
    const UiProgram& p = program(batches_[i].variant);
    if (!p.program) continue;
    p.program.use();
    glUniform2f(p.screenAt, screen_.x, screen_.y);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, batches_[i].picture);
    glActiveTexture(GL_TEXTURE0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batches_[i].first),
                 static_cast<GLsizei>(end - batches_[i].first));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace cb::gl
