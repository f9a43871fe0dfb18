#pragma once

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace cb {

/// Builds a model (models.hpp) as children of its object when it awakes, so a scene places a
/// bus or a building with one line: {"type": "Model", "model": "bus", "livery": "#e8b923"}.
/// Its parts exist from its awake on: components that look for them ("WheelFL", "LightBlue")
/// do so in their start, or come after the Model on the object. A scene whose fields name a
/// part writes that part as a child of the model's object; the model then builds into it.
class Model : public Behaviour {
 public:
  std::string model;
  /// The main colour (a vehicle's livery, a wall, a shirt); alpha 0 leaves it to the model.
  /// Scene fields "color" and "livery".
  Color color = Color::clear();
  int variant = 0;
  /// Metres; zero parts take the model's default.
  Vec3 size;
  int floors = 0;

  bool built() const { return built_; }
  void awake() override;

 private:
  bool built_ = false;
};

}  // namespace cb
