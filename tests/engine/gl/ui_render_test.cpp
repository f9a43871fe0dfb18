/*
 * Draws widgets through the real renderer and checks the pixels that come back. A test puts images
 * and texts under one canvas, calls frame() for a Pixmap and samples it, for the most part through
 * pixel(), which takes canvas coordinates. Components may be changed between frames, and the next
 * frame shows the change. The last tests add a picture maker, a callback that fills a scratch
 * world whose view is then drawn as an image's sprite.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/pictures.hpp"
#include "engine/render/gl/font_atlas.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/sprites.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "gl_fixture.hpp"

namespace {

using cb::Color;
using cb::Vec2;
using cbtest::luma;

// The canvas is 320×240 pixels at a reference of 320×240, so canvas units are pixels.
class UiRender : public cbtest::GlTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, since the world and the camera used below belong to it.
    GlTest::SetUp();
    cb::Object& c = world.scene().createObject("Canvas");
    auto& canvas = c.addComponent<cb::Canvas>();
    canvas.referenceResolution = {kWidth, kHeight};
    canvasObject = &c;
    // A black backdrop, so every widget shows against the same colour.
    camera->setEnabled(false);
  }
  // The anchor is a fraction of the parent, {0, 0} being its bottom-left and {1, 1} its top-right
  // corner, and the widget's centre lies at that point plus the offset. Without a parent the
  // widget goes straight under the canvas.
  cb::Object& widget(const char* name, Vec2 anchor, Vec2 at, Vec2 size,
                     cb::Object* parent = nullptr) {
    cb::Object& o = world.scene().createObject(name, parent ? parent : canvasObject);
    o.addComponent<cb::Widget>().place(anchor, at, size);
    return o;
  }
  // Returns the new component so that a test can go on changing it, before or between frames.
  cb::Image& image(cb::Object& o, Color c, const char* sprite = "") {
    auto& i = o.addComponent<cb::Image>();
    i.color = c;
    i.sprite = sprite;
    return i;
  }
  // Screen pixels are y down; canvas units y up from the bottom.
  static Color pixel(const cb::Pixmap& p, float x, float yUp) { return at(p, {x, kHeight - yUp}); }
  cb::Object* canvasObject = nullptr;
};

TEST_F(UiRender, AnImageFillsItsRectangleInItsColour) {
  image(widget("Box", {0, 0}, {100, 60}, {80, 40}), {0.2f, 0.9f, 0.3f, 1});
  const cb::Pixmap p = frame();
  const Color inside = pixel(p, 100, 60);
  EXPECT_NEAR(inside.g, 0.9f, 0.02f);
  EXPECT_NEAR(inside.r, 0.2f, 0.02f);
  // The box spans x 60 to 140 and y 40 to 80. These two points lie 5 pixels outside it, and the
  // last one lies 2 pixels inside its top-right corner.
  EXPECT_LT(luma(pixel(p, 100, 60 + 25)), 0.15f) << "above it";
  EXPECT_LT(luma(pixel(p, 100 + 45, 60)), 0.15f) << "right of it";
  EXPECT_GT(pixel(p, 100 + 38, 60 + 18).g, 0.8f) << "its corner is square";
}

TEST_F(UiRender, HorizontalAndRadialFillsShowTheirPart) {
  cb::Image& bar = image(widget("Bar", {0, 0}, {80, 200}, {120, 20}), {1, 1, 1, 1});
  bar.fillMethod = cb::FillMethod::Horizontal;
  // The bar spans x 20 to 140, so half of it ends at 80, with the points sampled below 30 pixels
  // to either side.
  bar.setFillAmount(0.5f);
  cb::Image& dial = image(widget("Dial", {0, 0}, {240, 100}, {100, 100}), {1, 1, 1, 1});
  dial.fillMethod = cb::FillMethod::Radial360;
  dial.fillOrigin = 2;  // from the top, clockwise
  dial.setFillAmount(0.25f);
  const cb::Pixmap p = frame();
  EXPECT_GT(luma(pixel(p, 80 - 30, 200)), 0.9f) << "left half shown";
  EXPECT_LT(luma(pixel(p, 80 + 30, 200)), 0.1f) << "right half not";
  // A quarter clockwise from the top is the top-right quadrant.
  EXPECT_GT(luma(pixel(p, 240 + 20, 100 + 20)), 0.9f);
  // The two quadrants next to the filled one: a fill running anticlockwise from the top would
  // light the top left, and one starting at the right would light the bottom right.
  EXPECT_LT(luma(pixel(p, 240 - 20, 100 + 20)), 0.1f);
  EXPECT_LT(luma(pixel(p, 240 + 20, 100 - 20)), 0.1f);
  bar.setFillAmount(0);
  EXPECT_LT(luma(pixel(frame(), 80 - 30, 200)), 0.1f) << "empty bar";
}

TEST_F(UiRender, TheButtonFrameIsRoundedAndShadedOverAShadow) {
  image(widget("Button", {0, 0}, {160, 120}, {120, 60}), {0.5f, 0.5f, 0.5f, 1}, "button");
  const cb::Pixmap p = frame();
  EXPECT_GT(luma(pixel(p, 160, 120)), 0.4f);
  // The button spans x 100 to 220 and y 90 to 150, so this point is one pixel in from its top-left
  // corner on both axes.
  EXPECT_LT(luma(pixel(p, 160 - 59, 120 + 29)), 0.1f) << "the corner is cut round";
  // The shading is checked by comparing heights on the same button with a margin of 0.04: y 142
  // near the top, 102 lower on the face and 92 on the lip. This pins the direction of the shading
  // and not its exact values.
  EXPECT_GT(luma(pixel(p, 160, 120 + 22)), luma(pixel(p, 160, 120 - 18)) + 0.04f)
      << "the face is lighter at the top";
  EXPECT_LT(luma(pixel(p, 160, 120 - 28)), luma(pixel(p, 160, 120 - 18)) - 0.04f)
      << "the lip along the lower edge is darker still";
  // On black a shadow darkens nothing, so look at it over white.
  image(widget("Under", {0, 0}, {160, 120}, {200, 140}), {1, 1, 1, 1});
  // Later siblings draw over earlier ones, so the white rectangle hides the first button and this
  // one lies on plain white.
  image(widget("Over", {0, 0}, {160, 120}, {120, 60}), {1, 1, 1, 1}, "button");
  const cb::Pixmap shaded = frame();
  // The three points stay on the white rectangle, which spans x 60 to 260 and y 50 to 190. They
  // are 3 pixels below the button, 15 above it and 20 to its left.
  EXPECT_LT(luma(pixel(shaded, 160, 120 - 33)), 0.93f) << "drop shadow under the button";
  EXPECT_GT(luma(pixel(shaded, 160, 120 + 45)), 0.97f) << "none well above it";
  EXPECT_GT(luma(pixel(shaded, 160 - 80, 120)), 0.97f) << "nor beside it, past its reach";
}

TEST_F(UiRender, TextDrawsInsideItsBoxAndAlignsThere) {
  cb::Object& o = widget("Label", {0, 0}, {160, 120}, {300, 60});
  auto& text = o.addComponent<cb::Text>();
  text.text = "Level Complete";
  text.fontSize = 30;
  text.color = {1, 1, 0.2f, 1};
  text.alignment = cb::TextAlign::MiddleLeft;
  // Counts lit pixels over the full height in columns x0 up to, but not including, x1. The label's
  // box spans columns 10 to 310.
  auto count = [&](const cb::Pixmap& p, int x0, int x1) {
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = x0; x < x1; ++x)
        if (luma(p.get(x, y)) > 0.4f) ++lit;
    return lit;
  };
  const cb::Pixmap left = frame();
  EXPECT_GT(count(left, 10, 160), 300) << "glyph pixels at the left";
  EXPECT_LT(count(left, 270, 320), 5) << "nothing at the far right";
  EXPECT_EQ(count(left, 0, 10), 0) << "nothing left of the box";
  // The same component is aligned anew, so the second frame must move the glyphs and leave none of
  // note at the left.
  text.alignment = cb::TextAlign::MiddleRight;
  const cb::Pixmap right = frame();
  EXPECT_GT(count(right, 160, 310), 300);
  EXPECT_LT(count(right, 10, 50), 5);
}

TEST_F(UiRender, AShadowedTextCastsADarkCopyBelowIt) {
  image(widget("Backdrop", {0, 0}, {160, 120}, {320, 240}), {1, 1, 1, 1});
  auto& text = widget("Label", {0, 0}, {160, 120}, {300, 100}).addComponent<cb::Text>();
  text.text = "HI";
  text.fontSize = 60;
  text.bold = true;
  text.color = {1, 1, 1, 1};
  // Counts pixels that are not nearly white. Text and backdrop are both white, so what it counts
  // once the shadow is on comes from the shadow.
  auto darkened = [&] {
    const cb::Pixmap p = frame();
    int dark = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) dark += luma(p.get(x, y)) < 0.9f;
    return dark;
  };
  // Zero also means that the soft edges of the glyphs blend into the white without a dark fringe.
  EXPECT_EQ(darkened(), 0) << "white on white leaves nothing to see";
  text.shadow = true;
  EXPECT_GT(darkened(), 100) << "but its shadow shows";
}

TEST_F(UiRender, RotatedWidgetsDrawRotated) {
  cb::Object& o = widget("Needle", {0, 0}, {160, 120}, {140, 10});
  image(o, {1, 1, 1, 1});
  // The quarter turn swaps the extents of 140 × 10 about the centre: the needle now spans y 50 to
  // 190 and x 155 to 165. The point 60 above the centre is lit and the one 60 to its right is not.
  o.transform().setLocalEulerAngles({0, 0, 90});  // now upright
  const cb::Pixmap p = frame();
  EXPECT_GT(luma(pixel(p, 160, 120 + 60)), 0.9f);
  EXPECT_LT(luma(pixel(p, 160 + 60, 120)), 0.1f);
}

// A square ring with a red dot high in its hole that keeps its own colour, and a bar twice as
// wide as high.
const cb::Listed<cb::Sprite> kFrameSprite{
    cb::sprites(),
    "test_frame",
    {{{cb::VectorShape::box({0, 0}, {0.9f, 0.9f}) - cb::VectorShape::box({0, 0}, {0.5f, 0.5f})},
      {cb::VectorShape::circle({0, 0.25f}, 0.2f), {1, 0, 0, 1}, false}}}};
// The box is given by its centre and half extents. The trailing 2 is the sprite's width over its
// height, which is needed to fit it into a widget of another shape without stretching.
const cb::Listed<cb::Sprite> kBarSprite{
    cb::sprites(), "test_bar", {{{cb::VectorShape::box({0, 0}, {1, 0.5f})}}, 2}};

TEST_F(UiRender, FramesAndVectorSpritesDrawTheirShapes) {
  image(widget("Circle", {0, 0}, {60, 180}, {100, 100}), {1, 1, 1, 1}, "circle");
  image(widget("Frame", {0, 0}, {180, 180}, {100, 100}), {0, 1, 0, 1}, "test_frame");
  image(widget("Bar", {0, 0}, {60, 60}, {100, 100}), {1, 1, 1, 1}, "test_bar");
  image(widget("Wide", {0, 0}, {200, 60}, {160, 40}), {1, 1, 1, 1}, "test_frame");
  image(widget("WideBar", {0, 0}, {200, 105}, {160, 40}), {1, 1, 1, 1}, "test_bar");
  cb::Log::setQuiet(true);  // "Odd" names no sprite: a rectangle, named by Image::awake
  image(widget("Odd", {0, 0}, {270, 180}, {80, 80}), {1, 1, 1, 1}, "no such sprite");
  const cb::Pixmap p = frame();
  cb::Log::setQuiet(false);
  EXPECT_GT(luma(pixel(p, 60, 180)), 0.9f);
  // This point is about 65 pixels from the centre, past the circle's radius of at most 50, but
  // still within the widget's square.
  EXPECT_LT(luma(pixel(p, 60 - 46, 180 + 46)), 0.1f) << "outside the circle, inside its box";

  // In a widget of 100 pixels one shape unit is 50 pixels. The ring therefore lies 25 to 45 pixels
  // from the centre along each axis, and the dot, 10 pixels in radius, sits 12.5 above the centre.
  const Color band = pixel(p, 180 + 35, 180);
  EXPECT_GT(band.g, 0.9f) << "the ring, tinted by the image";
  EXPECT_LT(band.r, 0.1f);
  EXPECT_LT(luma(pixel(p, 180 + 18, 180)), 0.1f) << "the hole";
  EXPECT_GT(pixel(p, 180, 180 + 12).r, 0.9f) << "the dot keeps its own colour";
  EXPECT_LT(pixel(p, 180, 180 + 12).g, 0.1f);
  EXPECT_LT(luma(pixel(p, 180, 180 - 12)), 0.1f) << "and is drawn the right way up";
  const Color corner = pixel(p, 180 + 44, 180 + 44);
  EXPECT_GT(corner.g, 0.9f) << "square corners stay sharp";

  // The bar is twice as wide as high, so in a square of 100 it is drawn 100 × 50: 20 above the
  // centre is inside and 30 above is outside.
  EXPECT_GT(luma(pixel(p, 60 + 45, 60)), 0.9f) << "the bar spans the width";
  EXPECT_GT(luma(pixel(p, 60, 60 + 20)), 0.9f);
  EXPECT_LT(luma(pixel(p, 60, 60 + 30)), 0.1f) << "but not stretched to the height";
  // In a box of 160 × 40 the square sprite shrinks to 40 × 40. One unit is then 20 pixels, which
  // puts the ring 10 to 18 pixels from the centre: 15 hits it and 30 is past the sprite.
  EXPECT_LT(luma(pixel(p, 200 - 30, 60)), 0.1f) << "a square sprite in a wide box stays square";
  EXPECT_GT(pixel(p, 200 - 15, 60).g, 0.9f);
  // The height of 40 limits this one, so it is 80 wide and reaches 40 pixels to either side of the
  // centre.
  EXPECT_GT(luma(pixel(p, 200 + 35, 105)), 0.9f) << "a wide sprite in a wide box takes its height";
  EXPECT_LT(luma(pixel(p, 200 + 45, 105)), 0.1f);
  EXPECT_GT(luma(pixel(p, 270 - 38, 180 + 38)), 0.9f) << "a rectangle reaches its corners";
}

// Encodes one code point in one, two or three bytes. There is no four-byte form, so c must not be
// above U+FFFF. For example U+20AC gives 0xe0 | 2, then 0x80 | 0x02, then 0x80 | 0x2c, which is E2
// 82 AC.
std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    // Shifts bind tighter than & and |, so the top bits are moved down before the lead marker is
    // added.
    s += static_cast<char>(0xc0 | c >> 6);
    s += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    s += static_cast<char>(0xe0 | c >> 12);
    s += static_cast<char>(0x80 | (c >> 6 & 0x3f));
    s += static_cast<char>(0x80 | (c & 0x3f));
  }
  return s;
}

// A glyph's or a sprite's field is made the first time a frame draws it, so what a frame
// shows could depend on what came before: a fresh pass's first frame, a frame after other
// texts and sprites, and one after every glyph of the face was made must all match.
TEST_F(UiRender, FieldsMadeOnFirstUseDrawTheSameWhicheverFrameFirstAsks) {
  struct Look {
    const char* text;
    bool bold;
    const char* sprite;
  };
  // The earlier look is drawn first, to have its fields made, and the shown look is the one
  // compared.
  struct Case {
    Look earlier, shown;
  };
  const Case cases[] = {
      {{"x", false, "circle"}, {"Level Complete", false, "test_frame"}},
      // The same letters in the other face are glyphs of their own.
      {{"Level Complete", false, "test_frame"}, {"Level Complete", true, "test_frame"}},
      {{"Plain letters", false, "test_bar"},
       {"Caf\u00e9 \u2013 5 \u20ac\u2026", false, "test_bar"}},
      // A code point the atlas lacks draws as U+FFFD.
      {{"?", true, ""}, {"\u4e2d at the start", true, "circle"}},
  };
  cb::Text& text = widget("Label", {0, 0}, {160, 170}, {310, 80}).addComponent<cb::Text>();
  text.fontSize = 28;
  text.color = {1, 1, 1, 1};
  cb::Image& icon = image(widget("Icon", {0, 0}, {160, 60}, {90, 90}), {1, 1, 1, 1});
  // Lies over the whole canvas in tiny type and stays empty until the last pass of a case, where
  // it asks for the glyphs of a whole face at once.
  cb::Text& every = widget("Every", {0, 0}, {160, 120}, {320, 240}).addComponent<cb::Text>();
  every.fontSize = 4;
  const auto show = [&](const Look& look) {
    text.text = look.text;
    text.bold = look.bold;
    icon.sprite = look.sprite;
  };
  auto& renderer = world.service<cb::Renderer>();
  // Releasing and attaching the GPU side again drops the fields made so far, so the next frame is
  // a first use once more.
  const auto freshPass = [&] {
    renderer.releaseGpu();
    renderer.attachGpu();
  };
  for (const Case& c : cases) {
    freshPass();
    show(c.shown);
    const cb::Pixmap first = frame();
    int lit = 0;
    // Rows count from the top here. The icon's top edge is at canvas y 105, which is row 135, so
    // the first 130 rows hold text and none of the icon.
    for (int y = 0; y < 130; ++y)
      for (int x = 0; x < kWidth; ++x) lit += luma(first.get(x, y)) > 0.5f;
    EXPECT_GT(lit, 400) << c.shown.text << ": the text shows";

    freshPass();
    show(c.earlier);
    // The picture is thrown away; this frame is drawn so that the earlier text and sprite take
    // their places first.
    frame();
    show(c.shown);
    // The whole pictures must be equal, with no tolerance, so even a slight shift in how a field
    // is sampled shows up.
    EXPECT_TRUE(frame().rgba == first.rgba) << c.shown.text << ", after " << c.earlier.text;

    freshPass();
    // Bold and regular glyphs are separate, so the filler text takes the face of the text that
    // will be compared.
    every.bold = c.shown.bold;
    for (const char32_t code : cb::gl::FontAtlas::coveredCodePoints()) every.text += utf8(code);
    frame();
    // Cleared before the comparison, as its glyphs would otherwise lie over the picture, and
    // because the loop appends, so the next case has to start from nothing.
    every.text.clear();
    show(c.shown);
    EXPECT_TRUE(frame().rgba == first.rgba) << c.shown.text << ", after every glyph";
  }
}

TEST_F(UiRender, WidgetsFollowTheTargetSize) {
  image(widget("Corner", {1, 1}, {-10, -10}, {20, 20}), {1, 0, 0, 1});
  // Unlike pixel(), at() takes target pixels with y down, so a widget centred 10 units in from the
  // top-right corner is sampled at y 10.
  EXPECT_GT(at(frame(), {kWidth - 10.0f, 10}).r, 0.9f);
  // Half the size: the canvas scales by one half and the corner stays in the corner.
  auto& renderer = world.service<cb::Renderer>();
  renderer.setTarget(renderer.framebuffer(), kWidth / 2, kHeight / 2);
  // The UI system already reports the new size before a frame has been drawn.
  EXPECT_EQ(world.service<cb::UiSystem>().screenSize(), (Vec2{kWidth / 2, kHeight / 2}));
  const cb::Pixmap half = frame();
  ASSERT_EQ(half.width, kWidth / 2);
  // The 20 unit square is now 10 pixels wide: 5 pixels in from the corner is its middle, and 15
  // pixels in is outside it.
  EXPECT_GT(at(half, {kWidth / 2 - 5.0f, 5}).r, 0.9f);
  EXPECT_LT(at(half, {kWidth / 2 - 15.0f, 15}).r, 0.1f);
}

}  // namespace

namespace {

// Counts the calls of the maker below, so a test can tell a picture that was kept from one that
// was made again.
int picturesAsked = 0;

// A picture of a scene: a camera before a wall, red on its left half and blue on its right,
// with a green stripe down the middle fifth.
bool twoColourWall(std::string_view name, cb::World& scratch) {
  // Counted ahead of the name check, so a refused name counts as a request too.
  ++picturesAsked;
  if (name != "wall") return false;
  cb::Object& cam = scratch.scene().createObject("Camera");
  cam.addComponent<cb::Camera>().main = true;
  for (float side : {-1.0f, 1.0f}) {
    cb::Object& half = scratch.scene().createObject(side < 0 ? "Red" : "Blue");
    // The halves are scaled to 20 and moved 10 to either side, so they meet at x = 0, where the
    // stripe covers the seam.
    half.transform().setPosition({side * 10, 0, 8});
    half.transform().setLocalScale({20, 20, 1});
    auto& r = half.addComponent<cb::MeshRenderer>();
    r.mesh = "box";
    r.color = side < 0 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
    // No light is added to this scene, so the colours rely on emission to show at full strength.
    r.emission = 1;
  }
  cb::Object& stripe = scratch.scene().createObject("Green");
  stripe.transform().setPosition({0, 0, 7.3f});  // before the wall's face
  stripe.transform().setLocalScale({2.9f, 20, 0.1f});
  auto& g = stripe.addComponent<cb::MeshRenderer>();
  g.mesh = "box";
  g.color = {0, 1, 0, 1};
  g.emission = 1;
  return true;
}

class Pictures : public UiRender {
 protected:
  void SetUp() override {
    UiRender::SetUp();
    cb::pictures::setMaker(twoColourWall);
    picturesAsked = 0;
  }
  // The maker is set for the whole process and not for one world, so without this it would still
  // be in place when later tests run.
  void TearDown() override { cb::pictures::setMaker({}); }
};

TEST_F(Pictures, AScenePictureIsDrawnOnceAndCroppedToCoverItsImage) {
  // Tall and narrow: the picture's middle shows, its sides are cropped off.
  image(widget("Tall", {0, 0}, {80, 120}, {60, 200}), {1, 1, 1, 1}, "picture:wall");
  // Wide and flat: all of its width shows.
  image(widget("Wide", {0, 0}, {230, 120}, {160, 40}), {1, 1, 1, 1}, "picture:wall");
  // A first frame whose picture is not looked at: it gives the second one the chance to ask for
  // the picture again, which the count below rules out.
  frame();
  const cb::Pixmap p = frame();
  EXPECT_EQ(picturesAsked, 1) << "made once for two images and two frames";
  // The image spans x 50 to 110, so these points are 4 pixels in from its sides. Had the whole
  // wall been squeezed in, the green fifth would be about 12 pixels wide and they would be red and
  // blue.
  EXPECT_GT(pixel(p, 80 - 26, 120).g, 0.8f) << "only the middle stripe, not a squeezed wall";
  EXPECT_GT(pixel(p, 80 + 26, 120).g, 0.8f);
  // This image spans x 150 to 310 and y 100 to 140. The side points lie 10 pixels in from its
  // ends, and the last check lies 10 pixels above it.
  EXPECT_GT(pixel(p, 230 - 70, 120).r, 0.8f) << "the whole width, red at the left";
  EXPECT_LT(pixel(p, 230 - 70, 120).g, 0.2f) << "the picture's colours, not the image's white";
  EXPECT_GT(pixel(p, 230 + 70, 120).b, 0.8f) << "and blue at the right";
  EXPECT_LT(pixel(p, 230 + 70, 120).r, 0.2f);
  EXPECT_GT(pixel(p, 230, 120).g, 0.8f);
  EXPECT_LT(luma(pixel(p, 230, 120 + 30)), 0.15f) << "nothing outside the image";
}

TEST_F(Pictures, APictureThatCannotBeMadeIsAskedForOnceAndDrawsAFrame) {
  // The maker returns false for any name but "wall", so this picture cannot be made.
  image(widget("Missing", {0, 0}, {160, 120}, {100, 100}), {0.2f, 0.9f, 0.3f, 1}, "picture:none");
  frame();
  const cb::Pixmap p = frame();
  // Two frames and one request: the refusal is remembered and not tried again with each frame.
  EXPECT_EQ(picturesAsked, 1);
  EXPECT_GT(pixel(p, 160, 120).g, 0.8f) << "the image's own colour in its frame";
}

}  // namespace
