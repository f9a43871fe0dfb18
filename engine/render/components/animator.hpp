#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace cb {

class Object;

/// Plays simple procedural animations on named descendants of its object, driven by boolean
/// parameters and a speed, on the scaled clock.
///
/// `controller` "person" moves "Torso", "Head", "ArmL", "ArmR", "LegL" and "LegR": "walk"
/// swings the limbs, "dance" dances. `controller` "doors" slides every descendant whose name
/// starts with "Door" open while "open" is set. Poses blend in and out over a fraction of a
/// second; parts that are missing are left alone.
class Animator : public Behaviour {
 public:
  std::string controller = "person";
  float speed = 1;
  /// Parameters set from the start.
  std::vector<std::string> parameters;

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  /// The operations "SetTrue" and "SetFalse" for click lists and messages.
  void setTrue(const std::string& name) { setBool(name, true); }
  void setFalse(const std::string& name) { setBool(name, false); }

  /// How far each pose has blended in, 0..1: for tests and the inspector.
  float weight(std::string_view parameter) const;

  void awake() override;
  void update() override;

 private:
  struct Part {
    Ref<Object> object;
    Vec3 restPosition;
    Quat restRotation;
  };
  struct Param {
    std::string name;
    bool value = false;
    float weight = 0;
  };
  enum class Kind : std::uint8_t { None, Person, Doors };

  void bindParts();
  void animatePerson(float dt);
  void animateDoors();
  Param& param(std::string_view name);

  std::vector<Param> params_;
  std::vector<Part> parts_;
  Kind kind_ = Kind::None;  // `controller`, read once in awake
  bool bound_ = false;
  float phase_ = 0;
};

}  // namespace cb
