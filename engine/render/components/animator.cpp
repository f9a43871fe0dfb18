#include "engine/render/components/animator.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace cb {

namespace {

constexpr float kBlendPerSecond = 4;
constexpr float kDoorsPerSecond = 1.5f;
constexpr float kWalkHz = 1.7f, kDanceHz = 1.1f;

// The parts of a person, in the order animatePerson uses them.
enum PersonPart { kTorso, kHead, kArmL, kArmR, kLegL, kLegR, kPersonParts };
constexpr std::array<std::string_view, kPersonParts> kPersonNames = {"Torso", "Head", "ArmL",
                                                                     "ArmR",  "LegL", "LegR"};

Object* findDescendant(Object& root, std::string_view name) {
  for (Object* c : root.children()) {
    if (c->name() == name) return c;
    if (Object* found = findDescendant(*c, name)) return found;
  }
  return nullptr;
}

void collectDoors(Object& root, std::vector<Object*>& out) {
  for (Object* c : root.children()) {
    if (c->name().starts_with("Door")) out.push_back(c);
    collectDoors(*c, out);
  }
}

}  // namespace

Animator::Param& Animator::param(std::string_view name) {
  for (Param& p : params_)
    if (p.name == name) return p;
  params_.push_back(Param{std::string(name)});
  return params_.back();
}

void Animator::setBool(std::string_view name, bool value) { param(name).value = value; }

bool Animator::getBool(std::string_view name) const {
  for (const Param& p : params_)
    if (p.name == name) return p.value;
  return false;
}

float Animator::weight(std::string_view parameter) const {
  for (const Param& p : params_)
    if (p.name == parameter) return p.weight;
  return 0;
}

void Animator::awake() {
  for (const std::string& name : parameters) setBool(name, true);
  kind_ = controller == "person" ? Kind::Person : controller == "doors" ? Kind::Doors : Kind::None;
  if (kind_ == Kind::None)
    logError("'", object().path(), "': no animation controller named '", controller,
             "'; nothing moves");
  // Both controllers' parameters exist up front so that the per-frame lookups never allocate.
  param(kind_ == Kind::Doors ? "open" : "walk");
  if (kind_ != Kind::Doors) param("dance");
}

void Animator::bindParts() {
  parts_.clear();
  auto bind = [&](Object* o) {
    parts_.push_back(o ? Part{o, o->transform().localPosition(), o->transform().localRotation()}
                       : Part{});
  };
  if (kind_ == Kind::Person) {
    for (std::string_view name : kPersonNames) bind(findDescendant(object(), name));
  } else if (kind_ == Kind::Doors) {
    std::vector<Object*> doors;
    collectDoors(object(), doors);
    for (Object* d : doors) bind(d);
  }
  bound_ = true;
}

void Animator::update() {
  if (!bound_) bindParts();
  const float dt = world().time().deltaTime() * std::max(speed, 0.0f);
  const float rate = (kind_ == Kind::Doors ? kDoorsPerSecond : kBlendPerSecond) * dt;
  for (Param& p : params_) p.weight = moveTowards(p.weight, p.value ? 1.0f : 0.0f, rate);
  if (kind_ == Kind::Person)
    animatePerson(dt);
  else if (kind_ == Kind::Doors)
    animateDoors();
}

void Animator::animatePerson(float dt) {
  if (parts_.size() != kPersonParts) return;
  const float walk = weight("walk"), dance = weight("dance");
  const float total = walk + dance;
  if (total > 0)
    phase_ =
        std::fmod(phase_ + kTwoPi * dt * (walk * kWalkHz + dance * kDanceHz) / total, kTwoPi * 2);
  const float s = std::sin(phase_), s2 = std::sin(2 * phase_);
  const float bob = walk * 0.035f * std::abs(s) + dance * 0.07f * std::abs(s2);
  const float legSwing = walk * 28 * s + dance * 14 * s2;
  const float armSwing = walk * 24 * s;
  const float armRaise = dance * (125 + 20 * s2);
  const Vec3 euler[kPersonParts] = {
      {0, dance * 16 * s, 0},  // torso twists
      {walk * 3 * s2, dance * 10 * s, dance * 8 * s2},
      {-armSwing, 0, -armRaise},
      {armSwing, 0, armRaise},
      {legSwing, 0, 0},
      {-legSwing, 0, 0},
  };
  const bool bobs[kPersonParts] = {true, true, true, true, false, false};
  for (int i = 0; i < kPersonParts; ++i) {
    Object* o = parts_[i].object.get();
    if (!o) continue;
    o->transform().setLocalRotation(parts_[i].restRotation * Quat::euler(euler[i]));
    o->transform().setLocalPosition(parts_[i].restPosition + Vec3{0, bobs[i] ? bob : 0, 0});
  }
}

void Animator::animateDoors() {
  const float open = weight("open");
  for (const Part& part : parts_) {
    Object* o = part.object.get();
    if (!o) continue;
    // Plug doors: out of the body first, then along it.
    const float outward = part.restPosition.x >= 0 ? 1.0f : -1.0f;
    const float out = std::min(open * 4, 1.0f) * 0.12f;
    const float along = -open * o->transform().localScale().z * 0.95f;
    o->transform().setLocalPosition(part.restPosition + Vec3{outward * out, 0, along});
  }
}

CB_REGISTER(Animator) {
  c.field("controller", &Animator::controller);
  c.field("speed", &Animator::speed);
  c.field("parameters", &Animator::parameters);
  c.op("SetTrue", &Animator::setTrue);
  c.op("SetFalse", &Animator::setFalse);
}

}  // namespace cb
