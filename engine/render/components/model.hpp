#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/core/catalogue.hpp"
#include "engine/core/math.hpp"
#include "engine/render/meshes/model_kit.hpp"

namespace cb {

/// The models a Model names, listed by the art above the engine.
Catalogue<ModelBuilder>& models();
/// Builds the listed model of that name under `root`; false for a name that is not listed.
bool buildModel(Object& root, std::string_view name, const ModelStyle& style);

/// Builds a listed model as children of its object when it awakes, so a scene places a
/// vehicle or a building with one line: {"type": "Model", "model": "…", "livery": "#e8b923"}.
/// Its parts exist from its awake on: components that look for them do so in their start, or
/// come after the Model on the object. A scene whose fields name a part writes that part as a
/// child of the model's object; the model then builds into it (kit::slot).
class Model : public Behaviour {
 public:
  std::string model;
  /// The main colour (a vehicle's livery, a wall, a shirt); alpha 0 leaves it to the model.
  /// Scene fields "color" and "livery".
  Color color = Color::clear();
  int variant = 0;
  /// Metres; zero parts take the model's default.
  Vec3 size;
  /// Storeys of a building, 1 to ModelStyle::kMaxFloors; 0 takes the model's own.
  int floors = 0;

  bool built() const { return built_; }
  void awake() override;

 private:
  bool built_ = false;
};

}  // namespace cb
