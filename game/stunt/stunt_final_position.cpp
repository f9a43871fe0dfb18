#include "game/stunt/stunt_final_position.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/frontend/wiring.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/state/store_keys.hpp"
#include "game/stunt/stunt_run.hpp"
#include "game/stunt/stunt_tags.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace game {

namespace {
constexpr float kCompleteAfter = 1;
constexpr float kFullLeft = -1;
// The catch-all fail volume that is switched off at the finish.
constexpr std::string_view kFailShow = "stuntfailshow";
}  // namespace

void StuntFinalPosition::start() {
  reportUnwired(*this);
  isOver = false;
  completing_ = false;
  // The car's controls read the finish through the input, which cannot see the game.
  if (cb::VehicleInput* input = world().scene().findObjectOfType<cb::VehicleInput>())
    input->runOver = [] { return isOver; };
}

void StuntFinalPosition::onTriggerEnter(cb::Collider& other) {
  // A run whose level has already ended, out of time, crosses the line for nothing.
  if (other.compareTag(tags::stuntfinalposition) && !isOver && !GameplayScript::isGameComplete)
    finish();
  if (other.compareTag(tags::Star)) other.object().setActive(false);
}

void StuntFinalPosition::finish() {
  if (GameplayScript* level = GameplayScript::instance.get()) level->check = false;
  stopFollowing(world());
  if (GameplayScript* level = firstLevelController(world())) level->HideGameButtons();
  isOver = true;
  setShown(completeText, true);
  if (cb::VehicleInput* input = world().scene().findObjectOfType<cb::VehicleInput>())
    input->SetSteerInput(kFullLeft);
  const cb::Object* failShow = world().scene().find(kFailShow);
  if (cb::BoxCollider* box = failShow ? failShow->getComponent<cb::BoxCollider>() : nullptr)
    box->setEnabled(false);
  cb::ProgressStore& store = world().store();
  const int progress = read(store, keys::level_plus);
  if (read(store, keys::level_number) >= progress)
    write(store, keys::level_plus, following(progress));
  completeSoon();
}

void StuntFinalPosition::onCollisionEnter(const cb::Collision& collision) {
  if (!collision.other || !collision.other->compareTag(tags::barrier)) return;
  if (cb::Rigidbody* body = collision.otherCollider->attachedRigidbody()) body->isKinematic = false;
  completeSoon();
}

void StuntFinalPosition::completeSoon() {
  // One run pays once, however many barriers of the finish the car smashes after it.
  if (completing_) return;
  completing_ = true;
  invoke("GameComplete", kCompleteAfter);
}

void StuntFinalPosition::GameComplete() {
  if (GameplayScript* level = firstLevelController(world())) level->ShowAdGameComplete();
}

CB_REGISTER(StuntFinalPosition) {
  CB_FIELD(c, completeText);
  CB_OP(c, GameComplete);
}

}  // namespace game
