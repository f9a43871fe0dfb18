// The pictures on the game's buttons, counters and toggles: flat shapes in a square from
// (-1, -1) to (1, 1), drawn in the image's colour (white on a coloured button). Strokes are
// about a fifth of the square thick, so that every icon reads at 40 pixels.

#include <cmath>
#include <vector>

#include "engine/ui/sprites.hpp"

namespace game {

namespace {

using cb::Sprite;
using cb::Vec2;
using S = cb::VectorShape;

// Line width in the square's units, where the whole square is 2 wide; the back arrow, restart and
// reset share it.
constexpr float kStroke = 0.22f;

// Angles run counter-clockwise from +x with y upwards, so at(0.5, 90) is (0, 0.5).
Vec2 at(float radius, float degrees) {
  const float r = degrees * cb::kTwoPi / 360;
  return {radius * std::cos(r), radius * std::sin(r)};
}

// Wraps a shape as a sprite of one layer without a colour of its own, so it is drawn in the
// image's colour.
Sprite one(S shape) { return {{{std::move(shape)}}}; }

// A triangle with rounded corners pointing along +x.
S pointer(float length, float height, float round) {
  // The corners are pulled in by `round` and grown back by it, which keeps the outer size. With
  // 1.3, 1.4 and 0.1 the bare triangle spans x -0.55 to 0.55, and growing brings it to -0.65 to
  // 0.65.
  return S::polygon({{-length / 2 + round, -height / 2 + round},
                     {length / 2 - round, 0},
                     {-length / 2 + round, height / 2 - round}})
      .grown(round);
}

// An arrowhead whose tip lies `size` ahead of `base` along the circle's way, counter-clockwise.
S headOnArc(Vec2 centre, float radius, float degrees, float size) {
  const Vec2 base = centre + at(radius, degrees);
  // `ahead` is the tangent and `out` the radius at that angle. At 0 degrees they are (0, 1) and
  // (1, 0), so the head points up and its base lies across the stroke.
  const Vec2 ahead = at(1, degrees + 90), out = at(1, degrees);
  return S::polygon({base + out * size, base + ahead * size * 1.1f, base - out * size})
      .grown(0.03f);
}

S star(float outer, float inner) {
  std::vector<Vec2> points;
  // Ten corners 36 degrees apart alternate between tip and notch. Starting at 90 degrees puts the
  // first tip straight up.
  for (int i = 0; i < 10; ++i) points.push_back(at(i % 2 ? inner : outer, 90 + 36.0f * i));
  return S::polygon(std::move(points));
}

// The cone starts at x -0.46, inside the box that ends at -0.38, so the two join without a seam.
// The drawing stays left of the centre to leave room for the sound waves or the cross.
S speaker() {
  return S::box({-0.58f, 0}, {0.2f, 0.25f}, 0.05f) |
         S::polygon({{-0.46f, -0.25f}, {-0.08f, -0.62f}, {-0.08f, 0.62f}, {-0.46f, 0.25f}})
             .grown(0.04f);
}

S cross(float half, float width) {
  return S::line({-half, -half}, {half, half}, width) |
         S::line({-half, half}, {half, -half}, width);
}

S house() {
  const S roof = S::polygon({{-0.78f, 0.02f}, {0, 0.8f}, {0.78f, 0.02f}}).grown(0.07f);
  const S body = S::box({0, -0.36f}, {0.56f, 0.46f}, 0.07f);
  // The door reaches down to -0.9, below the body's edge at -0.82, so the cut is open at the
  // bottom and leaves no sill.
  const S door = S::box({0, -0.58f}, {0.16f, 0.32f}, 0.06f);
  return (roof | body) - door;
}

S gear() {
  S teeth;
  // Eight teeth at 45 degree steps close the circle. Each starts 0.56 from the centre, inside the
  // disc of radius 0.64, so it is rooted in the disc. The empty shape is the start of the union.
  for (int i = 0; i < 8; ++i)
    teeth = teeth | S::box({0, 0.76f}, {0.15f, 0.2f}, 0.05f).rotated(45.0f * i);
  return (S::circle({0, 0}, 0.64f) | teeth) - S::circle({0, 0}, 0.27f);
}

S padlock() {
  const S body = S::box({0, -0.32f}, {0.6f, 0.48f}, 0.13f);
  // The half ring stands on two legs that run down to -0.1, well under the body's top edge at
  // 0.16, so the shackle looks anchored.
  const S shackle = S::arc({0, 0.2f}, 0.36f, 0.19f, 0, 180) |
                    S::line({-0.36f, 0.2f}, {-0.36f, -0.1f}, 0.19f) |
                    S::line({0.36f, 0.2f}, {0.36f, -0.1f}, 0.19f);
  const S keyhole =
      S::circle({0, -0.24f}, 0.13f) |
      S::polygon({{-0.06f, -0.28f}, {0.06f, -0.28f}, {0.1f, -0.58f}, {-0.1f, -0.58f}});
  // The keyhole is cut last, from the joined shape, so that the button shows through it.
  return (body | shackle) - keyhole;
}

S steeringWheel() {
  const S rim = S::circle({0, 0}, 0.8f).outline(0.2f);
  const S hub = S::circle({0, -0.05f}, 0.24f);
  // One bar through the hub gives the left and right spokes, and a second line gives the lower
  // one.
  const S spokes =
      S::line({-0.72f, 0.05f}, {0.72f, 0.05f}, 0.17f) | S::line({0, -0.05f}, {0, -0.74f}, 0.2f);
  return rim | hub | spokes;
}

// A pedal, ridged across so that a foot would not slip; `half` is its half size.
Sprite pedal(Vec2 half, int grooves) {
  S cuts;
  // The grooves split the height into equal parts. For a half height of 0.96 and 4 grooves the
  // pitch is 0.384, which puts them at -0.576, -0.192, 0.192 and 0.576.
  const float pitch = 2 * half.y / (grooves + 1);
  for (int i = 1; i <= grooves; ++i)
    cuts = cuts | S::box({0, -half.y + pitch * i}, {half.x - 0.2f, 0.055f}, 0.055f);
  // Grooves end 0.2 short of either side, leaving an unbroken edge. The second value is width over
  // height, about 0.54 for the tall pedal.
  return {{{(S::box({0, 0}, half, 0.2f) - cuts)}}, half.x / half.y};
}

S person() {
  const S head = S::circle({0, 0.48f}, 0.32f);
  // The box keeps the part of the circle between -0.92 and -0.08. The head ends at 0.16, so a gap
  // of 0.24 sets it off from the shoulders.
  const S shoulders = S::circle({0, -0.62f}, 0.62f) & S::box({0, -0.5f}, {0.7f, 0.42f});
  return head | shoulders;
}

S camera() {
  const S body =
      S::box({0, -0.12f}, {0.86f, 0.55f}, 0.15f) | S::box({-0.28f, 0.48f}, {0.26f, 0.14f}, 0.06f);
  // The glass is added after the lens hole is cut. Added before, it would be cut away too; this
  // way a ring 0.15 wide stays open round it.
  return (body - S::circle({0, -0.12f}, 0.38f)) | S::circle({0, -0.12f}, 0.23f);
}

S trophy() {
  // The box cuts the circle off at 0.35, leaving a round bottom, and the upper box starts at 0.32
  // so that the two overlap.
  const S bowl = (S::circle({0, 0.3f}, 0.5f) & S::box({0, 0.05f}, {0.5f, 0.3f})) |
                 S::box({0, 0.56f}, {0.5f, 0.24f}, 0.04f);
  // Each handle is the outer half of a ring centred on the bowl's side edge.
  const S handles =
      S::arc({-0.5f, 0.42f}, 0.24f, 0.13f, 90, 270) | S::arc({0.5f, 0.42f}, 0.24f, 0.13f, -90, 90);
  const S stem = S::box({0, -0.34f}, {0.1f, 0.2f});
  const S base = S::box({0, -0.7f}, {0.42f, 0.13f}, 0.05f) | S::box({0, -0.52f}, {0.25f, 0.07f});
  return bowl | handles | stem | base;
}

S podium() {
  // Turns a top edge into the centre and half height a box needs: a top of 0.45 over the bottom at
  // -0.8 gives centre -0.175 and half height 0.625.
  const auto bar = [](float x, float top) {
    constexpr float kBottom = -0.8f;
    return S::box({x, (top + kBottom) / 2}, {0.26f, (top - kBottom) / 2}, 0.06f);
  };
  // The bars stand 0.58 apart and are 0.52 wide, so 0.06 stays open between them. The star's
  // lowest points are near 0.55, just clear of the middle bar.
  return bar(-0.58f, 0.05f) | bar(0, 0.45f) | bar(0.58f, -0.25f) |
         star(0.24f, 0.1f).moved({0, 0.74f});
}

S share() {
  const Vec2 a{0.5f, 0.56f}, b{-0.52f, 0}, c{0.5f, -0.56f};
  return S::circle(a, 0.24f) | S::circle(b, 0.24f) | S::circle(c, 0.24f) | S::line(a, b, 0.13f) |
         S::line(b, c, 0.13f);
}

S grid() {
  S out;
  // Centres at 0.42 with half sizes of 0.32 leave a gap of 0.2 between neighbours.
  for (const Vec2 c :
       {Vec2{-0.42f, 0.42f}, Vec2{0.42f, 0.42f}, Vec2{-0.42f, -0.42f}, Vec2{0.42f, -0.42f}})
    out = out | S::box(c, {0.32f, 0.32f}, 0.11f);
  return out;
}

S thumbUp() {
  const S cuff = S::box({-0.68f, -0.32f}, {0.16f, 0.46f}, 0.06f);
  const S fingers = S::box({0.12f, -0.32f}, {0.44f, 0.46f}, 0.18f);
  const S thumb =
      S::line({-0.2f, 0.06f}, {0.0f, 0.76f}, 0.32f) | S::line({-0.3f, 0.06f}, {0.3f, 0.14f}, 0.3f);
  // Three cuts part the block into four fingers. They run on to x 0.7, past its edge at 0.56, so
  // they open as notches.
  const S gaps = S::line({0.22f, -0.06f}, {0.7f, -0.06f}, 0.06f) |
                 S::line({0.22f, -0.34f}, {0.7f, -0.34f}, 0.06f) |
                 S::line({0.22f, -0.6f}, {0.7f, -0.6f}, 0.06f) |
                 S::line({-0.5f, -0.85f}, {-0.5f, 0.2f}, 0.06f);
  return (cuff | fingers | thumb) - gaps;
}

// Points along a quadratic curve from `a` towards `bend` to `b`, `a` left out.
void curve(std::vector<Vec2>& points, Vec2 a, Vec2 bend, Vec2 b) {
  constexpr int kSteps = 12;
  // The start is skipped because the caller already has it, so chained curves do not repeat a
  // corner. The last step has t = 1 and lands exactly on `b`; halfway the weights are 1/4, 1/2 and
  // 1/4.
  for (int i = 1; i <= kSteps; ++i) {
    const float t = float(i) / kSteps, u = 1 - t;
    points.push_back(a * (u * u) + bend * (2 * u * t) + b * (t * t));
  }
}

// Three tongues of fire round a hollow heart; `reach` below 1 draws them lower, for the
// frames of a flickering flame.
S flame(float reach = 1) {
  const auto tongue = [reach](Vec2 base, float half, float height, float lean) {
    // Only heights shrink; the bases stay put. The main tip is at 0.96 at full reach and near 0.58
    // at 0.72.
    height *= reach;
    std::vector<Vec2> edge{{base.x - half, base.y}};
    const Vec2 tip{base.x + lean, base.y + height};
    // `curve` takes its points by value, so edge.front() stays good while the vector grows.
    curve(edge, edge.front(), {base.x - half * 0.9f, base.y + height * 0.55f}, tip);
    curve(edge, tip, {base.x + half * 1.15f, base.y + height * 0.45f}, {base.x + half, base.y});
    // The polygon closes straight across the base, and the circle rounds it off below.
    return S::circle({base.x, base.y}, half) | S::polygon(std::move(edge));
  };
  const S outer = tongue({0.04f, -0.38f}, 0.54f, 1.34f, 0.2f) |
                  tongue({-0.3f, -0.3f}, 0.3f, 0.98f, -0.2f) |
                  tongue({0.36f, -0.3f}, 0.26f, 0.8f, 0.14f);
  // The heart is made by the same lambda, so it sinks along with the outer flame.
  return outer - tongue({0.04f, -0.52f}, 0.24f, 0.6f, 0.04f);
}

S clock() {
  return S::circle({0, 0}, 0.92f).outline(0.17f) | S::line({0, 0}, {0, 0.52f}, 0.18f) |
         S::line({0, 0}, {0.4f, -0.1f}, 0.18f);
}

// A bus from the side, facing right: a long body with a row of windows over two wheels.
S busSide() {
  const S body = S::box({0, 0.12f}, {0.94f, 0.5f}, 0.16f);
  const S windows = S::box({-0.5f, 0.3f}, {0.22f, 0.17f}, 0.05f) |
                    S::box({0.02f, 0.3f}, {0.22f, 0.17f}, 0.05f) |
                    S::box({0.6f, 0.22f}, {0.2f, 0.25f}, 0.05f);
  const S arches = S::circle({-0.5f, -0.42f}, 0.3f) | S::circle({0.52f, -0.42f}, 0.3f);
  const S wheels = S::circle({-0.5f, -0.42f}, 0.2f) | S::circle({0.52f, -0.42f}, 0.2f);
  // The arches are cut before the wheels go in, which leaves a ring 0.1 wide open round each
  // wheel.
  return ((body - windows) - arches) | wheels;
}

Sprite coin() {
  const S disc = S::circle({0, 0}, 0.92f);
  const S rim = S::circle({0, 0}, 0.72f).outline(0.09f);
  const S mark = star(0.42f, 0.19f).moved({0, -0.03f});
  const cb::Color darker{0.78f, 0.6f, 0.25f, 1};
  // Layers are drawn in order, so the rim and star must follow the disc they lie on.
  return {{{disc}, {rim, darker}, {mark, darker}}};
}

Sprite cash() {
  // The note is turned about the centre first and then shifted, so the shift itself is not turned.
  const S back = S::box({0, 0}, {0.82f, 0.48f}, 0.09f).rotated(14).moved({0.04f, 0.12f});
  const S note = S::box({0, -0.12f}, {0.84f, 0.5f}, 0.09f);
  const S marks =
      S::box({0, -0.12f}, {0.66f, 0.33f}, 0.05f).outline(0.07f) | S::circle({0, -0.12f}, 0.19f);
  const cb::Color darker{0.62f, 0.72f, 0.62f, 1};
  return {{{back, darker}, {note}, {marks, darker}}};
}

// A switch twice as wide as high: the knob at the left when off, at the right when on.
Sprite toggleSwitch(bool on) {
  const S track = S::box({0, 0}, {0.96f, 0.48f}, 0.48f);
  // The knob sits at the centre of the track's round end, 0.96 - 0.48 = 0.48, and its radius of
  // 0.38 leaves a border of 0.1.
  const S knob = S::circle({on ? 0.48f : -0.48f, 0}, 0.38f);
  const cb::Color knobColour{1, 1, 1, 1};
  return {{{track}, {knob, knobColour, false}}, 2};
}

struct Icon {
  const char* name;
  Sprite sprite;
};

// The names are the keys the sprites are listed under. Arrowheads must sit where their arcs end:
// the restart arc runs from 110 to 400 degrees, and 400 is the same direction as the head's 40.
// The four arrows are one pointer turned, moved before the turn so that the shift turns with it.
const Icon kIcons[] = {
    {"pause",
     one(S::box({-0.32f, 0}, {0.16f, 0.62f}, 0.06f) | S::box({0.32f, 0}, {0.16f, 0.62f}, 0.06f))},
    {"play", one(pointer(1.3f, 1.4f, 0.1f).moved({0.1f, 0}))},
    {"next", one(pointer(1.0f, 1.3f, 0.08f).moved({-0.15f, 0}) |
                 S::box({0.55f, 0}, {0.13f, 0.64f}, 0.05f))},
    {"back",
     one(S::line({-0.58f, 0}, {0.66f, 0}, kStroke) | S::line({-0.6f, 0}, {-0.1f, 0.5f}, kStroke) |
         S::line({-0.6f, 0}, {-0.1f, -0.5f}, kStroke))},
    {"arrow_right", one(pointer(1.2f, 1.4f, 0.12f).moved({0.08f, 0}))},
    {"arrow_left", one(pointer(1.2f, 1.4f, 0.12f).moved({0.08f, 0}).rotated(180))},
    {"arrow_up", one(pointer(1.2f, 1.4f, 0.12f).moved({0.08f, 0}).rotated(90))},
    {"arrow_down", one(pointer(1.2f, 1.4f, 0.12f).moved({0.08f, 0}).rotated(-90))},
    {"home", one(house())},
    {"restart", one(S::arc({0, 0}, 0.6f, kStroke, 110, 400) | headOnArc({0, 0}, 0.6f, 40, 0.3f))},
    {"reset", one(S::arc({0, 0}, 0.6f, kStroke, 30, 150) | headOnArc({0, 0}, 0.6f, 150, 0.28f) |
                  S::arc({0, 0}, 0.6f, kStroke, 210, 330) | headOnArc({0, 0}, 0.6f, 330, 0.28f))},
    {"settings", one(gear())},
    {"sound_on", one(speaker() | S::arc({-0.08f, 0}, 0.36f, 0.14f, -48, 48) |
                     S::arc({-0.08f, 0}, 0.66f, 0.14f, -50, 50))},
    {"sound_off", one(speaker() | cross(0.24f, 0.16f).moved({0.5f, 0}))},
    {"lock", one(padlock())},
    {"star", one(star(0.95f, 0.42f).grown(0.04f).moved({0, -0.04f}))},
    {"coin", coin()},
    {"cash", cash()},
    {"flame", one(flame())},
    {"flame_low", one(flame(0.72f).moved({0, -0.1f}))},
    {"flame_mid", one(flame(0.86f).moved({0, -0.05f}))},
    {"clock", one(clock())},
    {"bus", one(busSide())},
    {"wheel", one(steeringWheel())},
    {"pedal", pedal({0.52f, 0.96f}, 4)},
    {"pedal_brake", pedal({0.96f, 0.68f}, 3)},
    {"person", one(person())},
    {"camera", one(camera())},
    {"trophy", one(trophy())},
    {"leaderboard", one(podium())},
    {"share", one(share())},
    {"more_games", one(grid())},
    {"thumbs_up", one(thumbUp())},
    {"cross", one(cross(0.55f, 0.26f))},
    {"check", one(S::line({-0.6f, 0.02f}, {-0.16f, -0.44f}, 0.26f) |
                  S::line({-0.16f, -0.44f}, {0.64f, 0.5f}, 0.26f))},
    {"info", one(S::circle({0, 0}, 0.92f) -
                 (S::circle({0, 0.45f}, 0.13f) | S::box({0, -0.2f}, {0.11f, 0.38f}, 0.05f)))},
    {"video",
     one(S::box({0, 0}, {0.9f, 0.64f}, 0.16f) - pointer(0.55f, 0.62f, 0.05f).moved({0.05f, 0}))},
    {"plus",
     one(S::line({-0.62f, 0}, {0.62f, 0}, 0.26f) | S::line({0, -0.62f}, {0, 0.62f}, 0.26f))},
    {"switch_off", toggleSwitch(false)},
    {"switch_on", toggleSwitch(true)},
};

// Lists the icons while the program's statics are set up. It must stay below kIcons, since statics
// within one source file are initialised in the order they are written.
[[maybe_unused]] const bool kListed = [] {
  for (const Icon& icon : kIcons) cb::sprites().add(icon.name, icon.sprite);
  return true;
}();

}  // namespace

}  // namespace game
