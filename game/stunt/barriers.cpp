/*
 * Reacts to contacts on the stunt track: collisions loosen barriers or write a log line, and a
 * trigger with the checkpoint tag hides a path guide. The three behaviours share no state.
 */
#include "game/stunt/barriers.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/frontend/wiring.hpp"
#include "game/stunt/stunt_tags.hpp"

namespace game {

namespace {
// A barrier tips back as it comes loose, with the slightest push the way the vehicle goes.
constexpr cb::Vec3 kTipped{330, 0, 0};
constexpr float kPush = 0.0001f;
}  // namespace

void BreakBarriersScript::onCollisionEnter(const cb::Collision& collision) {
  cb::Object* barrier = collision.other;
  if (!barrier || !barrier->compareTag(tags::barrier)) return;
  cb::Rigidbody* body = collision.otherCollider->attachedRigidbody();
  // The body turns dynamic before the push below, since a kinematic body does not answer to
  // forces.
  if (body) body->isKinematic = false;
  barrier->transform().setLocalEulerAngles(kTipped);
  if (body) body->addForce(transform().forward() * kPush);
  // With the tag gone, a second contact returns at the tag test above, so a barrier is tipped and
  // pushed once.
  barrier->setTag(std::string(tags::Untagged));
}

void CollisionDetection::onCollisionEnter(const cb::Collision&) { cb::logInfo("Colliding"); }

void CheckPointScript::start() { reportUnwired(*this); }

void CheckPointScript::onTriggerEnter(cb::Collider& other) {
  if (other.compareTag(tags::checkpoint)) setShown(checkpointpath, false);
}

CB_REGISTER(BreakBarriersScript) {}

CB_REGISTER(CollisionDetection) {}

CB_REGISTER(CheckPointScript) { CB_FIELD(c, checkpointpath); }

}  // namespace game
