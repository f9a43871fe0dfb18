/*
 * Reacts to the car on the course through trigger events and one static flag,
 * reset_position_after_counter. While the flag is set, a hint hides its own object; a gate clears
 * the flag when a collider tagged Player enters it.
 */
#include "game/arcade/course_markers.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/physics/collider.hpp"
#include "game/frontend/wiring.hpp"
#include "game/stunt/stunt_fail_script.hpp"
#include "game/stunt/stunt_tags.hpp"

namespace game {

void to_active::start() { reportUnwired(*this); }

void to_active::onTriggerEnter(cb::Collider& other) {
  if (!other.compareTag(tags::Player)) return;
  StuntFailScript::reset_position_after_counter = false;
  setShown(p1, true);
  setShown(p2, true);
}

void to_active::off_particel() {
  setShown(p1, false);
  setShown(p2, false);
}

void if_Active::update() {
  // This only hides the hint; clearing the flag does not show it again here.
  if (StuntFailScript::reset_position_after_counter) object().setActive(false);
}

void for_landing::onTriggerEnter(cb::Collider& other) {
  if (other.compareTag(tags::Player)) cb::logInfo("landed on '", object().path(), "'");
}

CB_REGISTER(to_active) {
  CB_FIELD(c, p1);
  CB_FIELD(c, p2);
  CB_OP(c, off_particel);
}

CB_REGISTER(if_Active) {}

CB_REGISTER(for_landing) {}

}  // namespace game
