#pragma once

// Lamps of the models: glows and the lights they cast, shining by night.

#include "engine/render/meshes/model_kit.hpp"

namespace cb::light_parts {

/// A glowing sprite at `at`, in the slot `name` (one the scene wrote keeps its own).
Object& glow(Object& root, const char* name, Vec3 at, Color color, float size, bool atNight = true);
/// A light in the slot `name`: all round, or a cone of `spotAngle` degrees along the slot's
/// forward, turned by `euler`.
Object& light(Object& root, const char* name, Vec3 at, Vec3 euler, Color color, float intensity,
              float range, float spotAngle = 0);

}  // namespace cb::light_parts
