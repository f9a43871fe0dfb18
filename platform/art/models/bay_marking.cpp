#include "platform/art/models/bay_marking.hpp"

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/palette.hpp"

namespace cb {

namespace {

using namespace kit;

// A parking bay painted on the road: an outline of lines ("LineLeft", "LineRight", "LineBack"
// and, at the mouth, two short "LineMouth…" ticks) of size (width, -, length), open at +Z,
// and a "P" sign on the ground. Lines glow a little, so they read at night. A BayMarking on
// the model's object recolours them.
void buildParkingBay(Object& root, const ModelStyle& style) {
  const Vec3 size = style.sizeOr({3.6f, 1, 13});
  const float w = size.x, l = size.z, t = 0.18f, y = 0.02f;
  const Material line = paint(style.colorOr(palette::kWhite), 0.35f);
  part(root, "LineLeft", "box", {-w / 2, y, 0}, {t, 0.02f, l}, line);
  part(root, "LineRight", "box", {w / 2, y, 0}, {t, 0.02f, l}, line);
  part(root, "LineBack", "box", {0, y, -l / 2}, {w + t, 0.02f, t}, line);
  for (float x : {-1.0f, 1.0f})
    part(root, x < 0 ? "LineMouthLeft" : "LineMouthRight", "box", {x * (w / 2 - 0.35f), y, l / 2},
         {0.7f, 0.02f, t}, line);
  part(root, "Sign", "box", {0, y, -l / 2 + 1.2f}, {1.0f, 0.02f, 1.2f},
       paint(palette::hex(0x2e6fb5), 0.25f));
}

const Listed<ModelBuilder> kParkingBay(models(), "parkingbay", buildParkingBay);

}  // namespace

void BayMarking::awake() {
  lines_.clear();
  for (Object* c : object().children())
    if (c->name().starts_with("Line"))
      if (auto* r = c->getComponent<MeshRenderer>()) lines_.emplace_back(r);
  setColor(color);
}

void BayMarking::setColor(Color c) {
  color = c;
  for (const Ref<MeshRenderer>& line : lines_)
    if (MeshRenderer* r = line.get()) r->color = c;
}

CB_REGISTER(BayMarking) { CB_FIELD(c, color); }

}  // namespace cb
