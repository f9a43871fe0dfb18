#include "engine/render/components/model.hpp"

#include <array>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/render/meshes/models.hpp"

namespace cb {

namespace {

struct Entry {
  std::string_view name;
  void (*build)(Object&, const ModelStyle&);
};

constexpr std::array kModels = {
    Entry{"bus", buildBus},           Entry{"car", buildCar},
    Entry{"police", buildPoliceCar},  Entry{"person", buildPerson},
    Entry{"building", buildBuilding}, Entry{"hotel", buildHotel},
    Entry{"busstop", buildBusStop},   Entry{"road", buildRoad},
    Entry{"crossing", buildCrossing}, Entry{"ramp", buildRamp},
    Entry{"tree", buildTree},         Entry{"lamp", buildStreetLamp},
    Entry{"barrier", buildBarrier},   Entry{"cone", buildTrafficCone},
};

constexpr auto kNames = [] {
  std::array<std::string_view, kModels.size()> names{};
  for (std::size_t i = 0; i < kModels.size(); ++i) names[i] = kModels[i].name;
  return names;
}();

}  // namespace

bool buildModel(Object& root, std::string_view name, const ModelStyle& style) {
  for (const Entry& e : kModels)
    if (e.name == name) {
      e.build(root, style);
      return true;
    }
  return false;
}

std::span<const std::string_view> modelNames() { return kNames; }

void Model::awake() {
  if (built_) return;
  built_ = true;
  const ModelStyle style{color, variant, size, floors};
  if (!buildModel(object(), model, style))
    logError("'", object().path(), "': no model named '", model, "'; nothing built");
}

CB_REGISTER(Model) {
  c.field("model", &Model::model);
  c.field("color", &Model::color);
  c.field("livery", &Model::color);
  c.field("variant", &Model::variant);
  c.field("size", &Model::size);
  c.field("floors", &Model::floors);
}

}  // namespace cb
