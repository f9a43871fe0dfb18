/*
 * Builds a traffic signal and switches its lamps. buildSignal makes a lens and a glow for each
 * lamp, and TrafficSignal finds them by name in awake, so the parts must exist by then. State
 * reaches the lamps through light(), called at once by show() or from update() when the state has
 * changed. With the cycle on, update() derives the state from the clock and so overrides what
 * show() set.
 */
#include "platform/art/models/traffic_signal.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/lens_flare.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/model.hpp"
#include "platform/art/models/light_parts.hpp"
#include "platform/art/palette.hpp"

namespace cb {

namespace {

using namespace kit;

// The three tables and lamps_ share one index order: red, amber, green. The builder and awake()
// both read the names from here, which keeps them in step.
constexpr const char* kLampNames[] = {"LampRed", "LampAmber", "LampGreen"};
constexpr const char* kGlowNames[] = {"GlowRed", "GlowAmber", "GlowGreen"};
constexpr Color kLampColors[] = {palette::hex(0xff2a1f), palette::hex(0xffb21f),
                                 palette::hex(0x22e05a)};

// A pole at the kerb with a head of three lamps facing the traffic (+Z), a visor over each,
// and a lamp named "LampRed", "LampAmber" and "LampGreen" from the top. A TrafficSignal on
// the model's object switches them.
void buildSignal(Object& root, const ModelStyle& style) {
  const Material dark = paint(style.colorOr(palette::hex(0x2b2e33)));
  part(root, "Pole", "cylinder", {0, 1.9f, 0}, {0.14f, 3.8f, 0.14f}, dark);
  part(root, "Head", "box", {0, 3.45f, 0.12f}, {0.42f, 1.15f, 0.3f}, dark);
  part(root, "Backboard", "box", {0, 3.45f, 0.0f}, {0.62f, 1.35f, 0.04f}, paint(palette::kWhite));
  for (int i = 0; i < 3; ++i) {
    // The lamps step down from the top at 3.82, 3.45 and 3.08.
    const float y = 3.82f - 0.37f * static_cast<float>(i);
    // The quarter turn about X points the flat face of the disc along Z, towards the traffic. The
    // lamp starts in the dimmed colour that light() also uses for unlit lenses.
    Object& lamp = part(root, kLampNames[i], "cylinder", {0, y, 0.28f}, {0.26f, 0.04f, 0.26f},
                        paint(kLampColors[i] * 0.2f), {90, 0, 0});
    lamp.getComponent<MeshRenderer>()->castShadows = false;
    part(root, "Visor", "box", {0, y + 0.15f, 0.36f}, {0.32f, 0.03f, 0.18f}, dark);
    light_parts::glow(root, kGlowNames[i], {0, y, 0.34f}, kLampColors[i], 0.9f, false);
  }
}

const Listed<ModelBuilder> kSignal(models(), "signal", buildSignal);

}  // namespace

void TrafficSignal::awake() {
  for (std::size_t i = 0; i < lamps_.size(); ++i) {
    // A part that is not found leaves its reference empty, and light() passes over it, so a model
    // with fewer lamps still works.
    if (Object* o = object().findChild(kLampNames[i]))
      lamps_[i].lens = o->getComponent<MeshRenderer>();
    if (Object* o = object().findChild(kGlowNames[i]))
      lamps_[i].glow = o->getComponent<LensFlare>();
  }
  clock_ = offset;
  light();
}

void TrafficSignal::show(State s) {
  state = s;
  light();
}

void TrafficSignal::update() {
  if (cycle) {
    const float round = greenTime + amberTime + redTime + redAmberTime;
    // Wrapping keeps the clock within one round, 26.5 s by default; a round of zero is kept away
    // from fmod, which would give NaN. With a second signal at offset 13.25, the first is green
    // from 0 to 10 and the second from 13.25 to 23.25, after the first has turned red at 13.
    clock_ = round > 0 ? std::fmod(clock_ + world().time().deltaTime(), round) : 0;
    const float t = clock_;
    state = t < greenTime                         ? State::Green
            : t < greenTime + amberTime           ? State::Amber
            : t < greenTime + amberTime + redTime ? State::Red
                                                  : State::RedAmber;
  }
  // Also catches a state written straight to the field, which therefore shows from the next
  // update; unchanged frames leave the renderers alone.
  if (state != shown_ || !lit_) light();
}

void TrafficSignal::light() {
  // Off appears in none of the three conditions, so it darkens all lamps.
  const bool on[3] = {state == State::Red || state == State::RedAmber,
                      state == State::Amber || state == State::RedAmber, state == State::Green};
  for (std::size_t i = 0; i < lamps_.size(); ++i) {
    if (MeshRenderer* lens = lamps_[i].lens.get()) {
      lens->color = on[i] ? kLampColors[i] : kLampColors[i] * 0.2f;
      lens->emission = on[i] ? 1.0f : 0.0f;
    }
    if (LensFlare* glow = lamps_[i].glow.get()) glow->brightness = on[i] ? 1.0f : 0.0f;
  }
  shown_ = state;
  lit_ = true;
}

CB_REGISTER(TrafficSignal) {
  // The names follow the order of the enumerators in State; a new state has to go to the same
  // place in both.
  CB_FIELD(c, state, {"red", "amber", "green", "redamber", "off"});
  CB_FIELD(c, cycle);
  CB_FIELD(c, greenTime);
  CB_FIELD(c, amberTime);
  CB_FIELD(c, redTime);
  CB_FIELD(c, redAmberTime);
  CB_FIELD(c, offset);
  CB_OP(c, ShowRed);
  CB_OP(c, ShowAmber);
  CB_OP(c, ShowGreen);
  CB_OP(c, SwitchOff);
}

}  // namespace cb
