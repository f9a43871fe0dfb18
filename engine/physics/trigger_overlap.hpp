#pragma once

// Inside of the physics module.

#include <btBulletCollisionCommon.h>

namespace cb {

/// Box against box where either side is a trigger. A trigger asks only whether the shapes
/// overlap, and Bullet's box pair would clip faces for contact points nobody reads: this one
/// answers with the separating axes alone and keeps one point while they overlap. Solid pairs
/// go to `solid`, Bullet's own.
class TriggerBoxCreateFunc final : public btCollisionAlgorithmCreateFunc {
 public:
  explicit TriggerBoxCreateFunc(btCollisionAlgorithmCreateFunc& solid) : solid_(&solid) {}
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* a,
                                                 const btCollisionObjectWrapper* b) override;

 private:
  btCollisionAlgorithmCreateFunc* solid_;
};

}  // namespace cb
