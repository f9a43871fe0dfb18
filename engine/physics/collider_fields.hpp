#pragma once

#include "engine/core/register.hpp"
#include "engine/physics/collider.hpp"

namespace cb {

/// The fields every collider class shares, for its registration.
template <class C>
void describeColliderFields(ClassBuilder<C>& c) {
  CB_FIELD(c, center);
  CB_FIELD(c, isTrigger);
  CB_FIELD(c, layer);
  CB_FIELD(c, collidesWith);
}

}  // namespace cb
