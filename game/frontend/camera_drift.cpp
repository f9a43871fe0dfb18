/*
 * Adds drift, scaled by the frame's delta time, to the local position in each update, after
 * putting the object back at its waking position whenever it is enabled.
 */
#include "game/frontend/camera_drift.hpp"

#include "engine/core/register.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace game {

void CameraDrift::awake() { from_ = transform().localPosition(); }

void CameraDrift::onEnable() { transform().setLocalPosition(from_); }

void CameraDrift::update() {
  transform().setLocalPosition(transform().localPosition() + drift * world().time().deltaTime());
}

CB_REGISTER(CameraDrift) { CB_FIELD(c, drift); }

}  // namespace game
