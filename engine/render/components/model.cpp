/*
 * Builds a named model under an object by looking its builder up in a catalogue and running it. On
 * awake, Model packs its scene fields into a ModelStyle and hands them to buildModel with its own
 * object as the root.
 */
#include "engine/render/components/model.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"

namespace cb {

Catalogue<ModelBuilder>& models() {
  // Made on the first call, so code that runs during static initialisation can already use it.
  static Catalogue<ModelBuilder> catalogue("model");
  return catalogue;
}

bool buildModel(Object& root, std::string_view name, const ModelStyle& style) {
  const ModelBuilder* build = models().find(name);
  if (!build) return false;
  (*build)(root, style);
  return true;
}

void Model::awake() {
  if (built_) return;
  // Set before building, so a repeated awake adds no second set of parts, even after an unknown
  // name.
  built_ = true;
  if (floors < 0 || floors > ModelStyle::kMaxFloors) {
    logError("'", object().path(), "': floors ", floors, " is not within 0..",
             ModelStyle::kMaxFloors, "; the model keeps its own height");
    floors = 0;
  }
  const ModelStyle style{color, variant, size, floors};
  if (!buildModel(object(), model, style))
    logError("'", object().path(), "': no model named '", model, "'; nothing built");
}

CB_REGISTER(Model) {
  CB_FIELD(c, model);
  CB_FIELD(c, color);
  c.field("livery", &Model::color);
  CB_FIELD(c, variant);
  CB_FIELD(c, size);
  CB_FIELD(c, floors);
}

}  // namespace cb
