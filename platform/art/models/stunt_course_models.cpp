#include "engine/core/object.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/models/light_parts.hpp"
#include "platform/art/palette.hpp"

namespace cb {

namespace {

using namespace kit;

constexpr Color kTrackNeon[] = {palette::hex(0x19e6ff), palette::hex(0xff2fa8),
                                palette::hex(0xb6ff1f), palette::hex(0xffa41f)};

// A deck of the sky tracks (size: width, thickness, length): a lane with edge lines on a
// dark slab, neon kerbs that glow along both sides and striped skirts down its edges.
void buildStuntTrack(Object& root, const ModelStyle& style) {
  const Vec3 size = style.sizeOr({8, 0.6f, 20});
  const Color neon = style.colorOr(palette::pick(kTrackNeon, style));
  const float kerb = 0.35f;
  part(root, "Deck", "box", {0, size.y / 2, 0}, {size.x, size.y, size.z},
       textured(palette::hex(0x9a90d0), "road", {1, size.z / 10}));
  for (float x : {-1.0f, 1.0f})
    part(root, "Kerb", "box", {x * (size.x / 2 - kerb / 2), size.y + 0.06f, 0},
         {kerb, 0.12f, size.z}, paint(neon, 0.85f));
  for (float x : {-1.0f, 1.0f})
    part(root, "Skirt", "box", {x * (size.x / 2 + 0.02f), size.y / 2, 0}, {0.04f, size.y, size.z},
         textured(palette::hex(0x5b5f6e), "stripes", {0.5f, 0.5f}, true));
}

// A gold star to drive through: five rays round a hub over a glowing halo on the deck.
void buildStar(Object& root, const ModelStyle& style) {
  const Material gold = paint(style.colorOr(palette::hex(0xffd21f)), 0.75f);
  const float centre = 1.3f;
  part(root, "Hub", "cylinder", {0, centre, 0}, {0.7f, 0.25f, 0.7f}, gold, {90, 0, 0});
  for (int i = 0; i < 5; ++i) {
    const float angle = 72.0f * static_cast<float>(i);
    const Vec3 out = Quat::euler(0, 0, angle) * Vec3{0, 0.55f, 0};
    part(root, "Ray", "cone", Vec3{0, centre, 0} + out, {0.42f, 0.7f, 0.18f}, gold, {0, 0, angle});
  }
  light_parts::glow(root, "Glow", {0, centre, 0}, palette::hex(0xffe066), 2.6f, false);
  part(root, "Halo", "cylinder", {0, 0.01f, 0}, {1.6f, 0.02f, 1.6f},
       paint(palette::hex(0xffe066), 0.6f));
}

// A glowing gate over the track (size.x: the span between its posts) with a chevron banner.
void buildCheckpointGate(Object& root, const ModelStyle& style) {
  const float span = style.sizeOr({9, 4, 0}).x, height = style.sizeOr({9, 4, 0}).y;
  const Color neon = style.colorOr(palette::kGuideGreen);
  for (float x : {-1.0f, 1.0f}) {
    part(root, "Post", "box", {x * span / 2, height / 2, 0}, {0.35f, height, 0.35f},
         paint(palette::hex(0x2b2d36)));
    part(root, "PostLight", "box", {x * span / 2, height / 2, 0}, {0.4f, height * 0.8f, 0.12f},
         paint(neon, 0.9f));
  }
  part(root, "Banner", "box", {0, height, 0}, {span + 0.35f, 0.8f, 0.2f},
       textured(neon, "arrow", {2, 1}));
  light_parts::glow(root, "GlowL", {-span / 2, height, 0}, neon, 2.2f, false);
  light_parts::glow(root, "GlowR", {span / 2, height, 0}, neon, 2.2f, false);
}

// The finish: a chequered arch over the track (size.x: the span) on striped posts.
void buildFinishArch(Object& root, const ModelStyle& style) {
  const float span = style.sizeOr({9, 5, 0}).x, height = style.sizeOr({9, 5, 0}).y;
  for (float x : {-1.0f, 1.0f})
    part(root, "Post", "box", {x * span / 2, height / 2, 0}, {0.5f, height, 0.5f},
         textured(palette::kPoliceRed, "stripes", {1, 1}, true));
  part(root, "Banner", "box", {0, height, 0}, {span + 0.5f, 1.1f, 0.25f},
       textured(palette::kWhite, "checker", {4, 1}));
  part(root, "Line", "box", {0, 0.02f, 0}, {span, 0.04f, 0.8f},
       textured(palette::kWhite, "checker", {4, 0.5f}));
  light_parts::glow(root, "Glow", {0, height + 0.8f, 0}, palette::hex(0xfff3c0), 4, false);
}

const Listed<ModelBuilder> kStuntTrack(models(), "stunttrack", buildStuntTrack);
const Listed<ModelBuilder> kStar(models(), "star", buildStar);
const Listed<ModelBuilder> kCheckpointGate(models(), "checkpointgate", buildCheckpointGate);
const Listed<ModelBuilder> kFinishArch(models(), "finisharch", buildFinishArch);

}  // namespace
}  // namespace cb
