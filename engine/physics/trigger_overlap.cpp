#include "engine/physics/trigger_overlap.hpp"

#include <new>

namespace cb {

namespace {

// Whether two boxes overlap, faces touching included; on overlap, the axis of least overlap,
// pointing from b to a.
bool boxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b,
                  const btVector3& halfB, btVector3& normalOnB, btScalar& depth) {
  const btMatrix3x3& ra = a.getBasis();
  const btMatrix3x3& rb = b.getBasis();
  // b's axes in a's frame, and the centres' offset in a's frame.
  const btMatrix3x3 r = ra.transposeTimes(rb);
  const btVector3 t = (b.getOrigin() - a.getOrigin()) * ra;
  btMatrix3x3 absR;
  // Near-parallel edges make a cross product of almost nothing; the slack keeps it honest.
  constexpr btScalar kSlack = 1e-6f;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absR[i][j] = btFabs(r[i][j]) + kSlack;

  depth = BT_LARGE_FLOAT;
  // A separating axis ends the test; otherwise the face axis of least overlap is the normal.
  auto faceAxis = [&](btScalar distance, btScalar reach, const btVector3& axisInWorld) {
    const btScalar overlap = reach - btFabs(distance);
    if (overlap < 0) return false;
    if (overlap < depth) {
      depth = overlap;
      normalOnB = distance > 0 ? -axisInWorld : axisInWorld;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i) {
    const btScalar reachB = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
    if (!faceAxis(t[i], halfA[i] + reachB, ra.getColumn(i))) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar reachA = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
    const btScalar distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (!faceAxis(distance, reachA + halfB[j], rb.getColumn(j))) return false;
  }
  // The nine cross products of an edge of a with an edge of b.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar reachA = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
      const btScalar reachB = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
      const btScalar distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (btFabs(distance) > reachA + reachB) return false;
    }
  }
  return true;
}

class TriggerBoxAlgorithm final : public btCollisionAlgorithm {
 public:
  TriggerBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                      const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
      : btCollisionAlgorithm(info),
        manifold_(m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject())) {}
  ~TriggerBoxAlgorithm() override { m_dispatcher->releaseManifold(manifold_); }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo&, btManifoldResult* result) override {
    result->setPersistentManifold(manifold_);
    // Overlapping now or not: nothing carries over from the last step.
    manifold_->clearManifold();
    const auto& boxA = static_cast<const btBoxShape&>(*a->getCollisionShape());
    const auto& boxB = static_cast<const btBoxShape&>(*b->getCollisionShape());
    btVector3 normal;
    btScalar depth;
    if (boxesOverlap(a->getWorldTransform(), boxA.getHalfExtentsWithMargin(),
                     b->getWorldTransform(), boxB.getHalfExtentsWithMargin(), normal, depth))
      result->addContactPoint(normal, b->getWorldTransform().getOrigin(), -depth);
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& out) override { out.push_back(manifold_); }

 private:
  btPersistentManifold* manifold_;
};

}  // namespace

btCollisionAlgorithm* TriggerBoxCreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
  if (a->getCollisionObject()->hasContactResponse() &&
      b->getCollisionObject()->hasContactResponse())
    return solid_->CreateCollisionAlgorithm(info, a, b);
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxAlgorithm));
  return new (memory) TriggerBoxAlgorithm(info, a, b);
}

}  // namespace cb
