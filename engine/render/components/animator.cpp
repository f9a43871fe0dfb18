/*
 * Looks up the named animation in awake, binds its parts at the first update, then each frame
 * eases the parameter weights, ticks the clock and poses the parts. Without a known controller,
 * update does nothing.
 */
#include "engine/render/components/animator.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/draw_list.hpp"

namespace cb {

Catalogue<Animation>& animations() {
  static Catalogue<Animation> catalogue("animation");
  return catalogue;
}

// Adds the parameter, false with weight 0, when the name is new. That can move the vector, so a
// reference from an earlier call may no longer hold.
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
  drawList_ = &world().service<DrawList>();
  // Only the value starts true; the weight still blends in from 0.
  for (const std::string& name : parameters) setBool(name, true);
  animation_ = animations().find(controller);
  if (!animation_) {
    logError("'", object().path(), "': no animation controller named '", controller,
             "'; nothing moves");
    return;
  }
  // Names already set true above are found, not reset.
  for (const std::string& name : animation_->parameters) param(name);
}

void Animator::bindParts() {
  // Set before the checks, so binding is tried once and not every frame.
  bound_ = true;
  if (!animation_ || !animation_->bind) return;
  std::vector<Object*> found;
  animation_->bind(object(), found);
  parts_.clear();
  // Null parts keep their slot, because pose relies on the order bind gave.
  for (Object* o : found)
    parts_.push_back(
        o ? AnimatedPart{o, o->transform().localPosition(), o->transform().localRotation()}
          : AnimatedPart{});
}

void Animator::update() {
  if (!animation_) return;
  if (!bound_) bindParts();
  // A negative speed counts as 0: the animation halts and never runs backwards.
  const float dt = world().time().deltaTime() * std::max(speed, 0.0f);
  const float rate = animation_->blendPerSecond * dt;
  // At 4 per second and a dt of 0.05 the rate is 0.2, so a full blend takes five frames.
  for (Param& p : params_) p.weight = moveTowards(p.weight, p.value ? 1.0f : 0.0f, rate);
  if (animation_->tick) animation_->tick(*this, phase_, dt);
  if (animation_->pose && (alwaysPose || drawList_->shown)) animation_->pose(*this, parts_, phase_);
}

CB_REGISTER(Animator) {
  CB_FIELD(c, controller);
  CB_FIELD(c, speed);
  CB_FIELD(c, parameters);
  CB_FIELD(c, alwaysPose);
  c.op("SetTrue", &Animator::setTrue);
  c.op("SetFalse", &Animator::setFalse);
}

}  // namespace cb
