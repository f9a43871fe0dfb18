#pragma once

#include <cstdint>

#include "engine/core/math.hpp"

namespace cb {

class Object;

enum class Space { Self, World };

/// Position, rotation and scale of an object relative to its parent. The world pose is cached
/// and recomputed only after this transform or one of its ancestors changed.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

  Vec3 position() const { return cache().position; }
  Quat rotation() const { return cache().rotation; }
  /// Scale in world space, exact while no ancestor is both rotated and unevenly scaled.
  Vec3 lossyScale() const { return cache().scale; }
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  const Mat4& localToWorld() const { return cache().matrix; }
  Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformPoint(Vec3 p) const;

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self) {
    turn(Quat::euler(eulerDegrees), space);
  }
  /// Rotate by a rotation made once, for parts that all turn alike.
  void turn(Quat by, Space space = Space::Self);
  void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

  /// Grows whenever the world pose may have changed; lets physics and drawing notice moves
  /// made by game code without comparing poses.
  std::uint32_t version() const { return version_; }

 private:
  friend class Object;
  struct World {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    Mat4 matrix;
  };
  const World& cache() const {
    if (dirty_) recompute();
    return world_;
  }
  void recompute() const;
  void markDirty();
  Vec3 parentInverse(Vec3 worldPoint) const;

  Object* owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  mutable World world_;
  mutable bool dirty_ = true;
  std::uint32_t version_ = 0;
};

}  // namespace cb
