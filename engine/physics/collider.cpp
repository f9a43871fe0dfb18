/*
 * Passes a collider's enable and disable on to the physics world and answers which body and layer
 * it has.
 */
#include "engine/physics/collider.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/physics_world_impl.hpp"

namespace cb {

Collider::Collider() : state_(std::make_unique<State>()) {}

Collider::~Collider() {
  // Normally gone through onDisable already; a collider never shown has nothing built.
  if (state_->world && (state_->built || state_->pending)) state_->world->colliderDisabled(*this);
}

int Collider::effectiveLayer() const { return layer < 0 ? object().layer() : layer; }

Rigidbody* Collider::attachedRigidbody() const {
  // A built collider answers with the body it was built onto; otherwise the parents are searched
  // afresh.
  return state_->built ? state_->body : PhysicsWorldImpl::owningBody(*this);
}

void Collider::onEnable() { PhysicsWorldImpl::of(world()).colliderEnabled(*this); }

void Collider::onDisable() {
  if (state_->world) state_->world->colliderDisabled(*this);
}

// Does nothing more when onDisable already took the collider out.
void Collider::onDestroy() { onDisable(); }

}  // namespace cb
