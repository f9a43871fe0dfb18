#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/catalogue.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace cb {

class Animator;
class DrawList;
class Object;

/// A part an animation moves, with the pose it had when the animator found it.
struct AnimatedPart {
  Ref<Object> object;
  Vec3 restPosition;
  Quat restRotation;
};

/// A procedural animation that an Animator plays by name on named parts of its object; the
/// art that builds those parts lists it in animations().
struct Animation {
  /// The boolean parameters it reads, made up front so per-frame look-ups never allocate.
  std::vector<std::string> parameters;
  /// Poses blend in and out at this rate, per second of the animator's clock.
  float blendPerSecond = 4;
  /// Finds the parts it moves under `root`, in the order `pose` takes them; a part that is
  /// missing is pushed as null.
  void (*bind)(Object& root, std::vector<Object*>& parts) = nullptr;
  /// Moves the animation's own clock `phase`, kept by the animator between frames, on by `dt`
  /// (already scaled by its speed); every frame, whether the parts are posed or not.
  void (*tick)(const Animator& animator, float& phase, float dt) = nullptr;
  /// Poses the parts from the animator's weights and the clock.
  void (*pose)(const Animator& animator, std::span<const AnimatedPart> parts,
               float phase) = nullptr;
};

Catalogue<Animation>& animations();

/// Plays a listed animation (`controller`) on named descendants of its object, driven by
/// boolean parameters and a speed, on the scaled clock. Parts that are missing are left alone.
/// Where no one sees the frames (DrawList::shown off), the clock and the weights go on but the
/// parts are left where they are, unless `alwaysPose`.
class Animator : public Behaviour {
 public:
  std::string controller;
  float speed = 1;
  /// Poses the parts even where no one sees them: for parts that carry colliders or triggers.
  bool alwaysPose = false;
  /// Parameters set from the start.
  std::vector<std::string> parameters;

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  /// The operations "SetTrue" and "SetFalse" for click lists and messages.
  void setTrue(const std::string& name) { setBool(name, true); }
  void setFalse(const std::string& name) { setBool(name, false); }

  /// How far each pose has blended in, 0..1.
  float weight(std::string_view parameter) const;

  void awake() override;
  void update() override;

 private:
  struct Param {
    std::string name;
    bool value = false;
    float weight = 0;
  };

  void bindParts();
  Param& param(std::string_view name);

  const Animation* animation_ = nullptr;  // `controller`, looked up once in awake
  const DrawList* drawList_ = nullptr;
  std::vector<Param> params_;
  std::vector<AnimatedPart> parts_;
  bool bound_ = false;
  float phase_ = 0;
};

}  // namespace cb
