#pragma once

#include "engine/core/register.hpp"
#include "engine/physics/collider.hpp"

namespace cb {

/// The fields every collider class shares, for its registration.
template <class C>
void describeColliderFields(ClassBuilder<C>& c) {
  c.field("center", &Collider::center);
  c.field("isTrigger", &Collider::isTrigger);
  c.field("layer", &Collider::layer);
  c.field("collidesWith", &Collider::collidesWith);
}

}  // namespace cb
