/*
 * Counts falls into the fail volumes and chooses between a reset and a failed level. A trigger
 * with the fail tag is counted unless the two-second window is open; the car then goes to the game
 * manager's reset, or fail ends the level and brings the dialog through a delayed Gameovershow.
 * The count and two of the flags are static, so they outlive this object and start has to clear
 * them.
 */
#include "game/stunt/stunt_fail_script.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/arcade/game_manager.hpp"
#include "game/frontend/wiring.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/stunt/stunt_run.hpp"
#include "game/stunt/stunt_tags.hpp"

namespace game {

namespace {
constexpr float kOneFall = 2;          // seconds in which a second fall is the same fall
constexpr float kFailureScale = 0.5f;  // the game's speed while the level fails
constexpr float kFailureShown = 1;     // scaled seconds from the third fall to the dialog
}  // namespace

void StuntFailScript::start() {
  reportUnwired(*this);
  isgamefail = false;
  // Each attempt of a course starts with no falls, even when the last one ended mid-fall.
  counter_for_stuntfail = 0;
  // A true left over from the last attempt would keep this one's first fall from counting.
  go = false;
  reset_position_after_counter = false;
}

void StuntFailScript::onTriggerEnter(cb::Collider& other) {
  if (!other.compareTag(tags::stuntfail)) return;
  GameplayScript* level = GameplayScript::instance.get();
  // Inside the window a further trigger adds no fall but still runs on to the reset below.
  if (!go) {
    ++counter_for_stuntfail;
    cb::logInfo("counter_for_stuntfail", counter_for_stuntfail);
    if (level) level->currentTime = level->levelTime();
    Reset_value();
  }
  if (isgamefail) return;
  // With two falls allowed, counts 1 and 2 put the car back and 3 fails the level.
  if (counter_for_stuntfail > kFallsAllowed) {
    fail();
    return;
  }
  object().setActive(false);
  reset_position_after_counter = true;
  if (game_manager* manager = game_manager::gameinstanse.get()) manager->reset_position();
}

void StuntFailScript::fail() {
  counter_for_stuntfail = 0;
  reset_position_after_counter = false;
  if (GameplayScript* level = GameplayScript::instance.get()) level->check = false;
  if (cb::Image* banner = failedimage.get()) banner->setEnabled(true);
  stopFollowing(world());
  world().time().setTimeScale(kFailureScale);
  // The wait runs in scaled time, so at half speed its 1 second lasts about 2 real seconds.
  invoke("Gameovershow", kFailureShown);
  isgamefail = true;
  if (GameplayScript* level = firstLevelController(world())) level->HideGameButtons();
}

void StuntFailScript::Reset_value() {
  go = true;
  invoke("Reset_value_again", kOneFall);
}

void StuntFailScript::Reset_value_again() { go = false; }

void StuntFailScript::Gameovershow() {
  if (GameplayScript* level = firstLevelController(world())) level->ShowAdGamefail();
  if (cb::Image* banner = failedimage.get()) banner->setEnabled(false);
}

CB_REGISTER(StuntFailScript) {
  CB_FIELD(c, isgamefail);
  CB_FIELD(c, failedimage);
  CB_OP(c, Reset_value);
  // The delayed calls above give this method and Gameovershow as strings, so a rename has to reach
  // those too.
  CB_OP(c, Reset_value_again);
  CB_OP(c, Gameovershow);
}

}  // namespace game
