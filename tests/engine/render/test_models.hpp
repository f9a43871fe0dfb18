#pragma once

// A model and an animation of the test's own, listed the way the art lists the game's.

#include <span>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/components/animator.hpp"
#include "engine/render/components/model.hpp"

namespace cbtest::art {

// A crate 1 m across with a lid that a scene may name (a slot) and the "lift" animation opens.
inline void crate(cb::Object& root, const cb::ModelStyle& style) {
  const cb::Material wood = cb::kit::paint(style.colorOr({0.6f, 0.4f, 0.2f, 1}));
  cb::kit::part(root, "Box", "box", {0, 0.5f, 0}, style.sizeOr({1, 1, 1}), wood);
  cb::Object& lid = cb::kit::slot(root, "Lid", {0, 1, 0});
  cb::kit::part(lid, "Board", "box", {}, {1, 0.05f, 1}, wood);
}

inline void bindLid(cb::Object& root, std::vector<cb::Object*>& parts) {
  parts.push_back(root.findChild("Lid"));
}

// "open" tips the lid 90° about X.
inline void poseLid(const cb::Animator& animator, std::span<const cb::AnimatedPart> parts, float) {
  if (cb::Object* lid = parts[0].object.get())
    lid->transform().setLocalRotation(parts[0].restRotation *
                                      cb::Quat::euler(-90 * animator.weight("open"), 0, 0));
}

inline const cb::Listed<cb::ModelBuilder> kCrate(cb::models(), "crate", crate);
inline const cb::Listed<cb::Animation> kLift(
    cb::animations(), "lift",
    {.parameters = {"open"}, .blendPerSecond = 2, .bind = bindLid, .pose = poseLid});

}  // namespace cbtest::art
