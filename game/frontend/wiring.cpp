/*
 * Finds unwired references by asking each registered field to describe itself and comparing the
 * text with "null".
 */
#include "game/frontend/wiring.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"

namespace game {

void reportUnwired(const cb::Behaviour& owner, std::initializer_list<std::string_view> optional) {
  const cb::ClassInfo* own = owner.classInfo();
  // Climbs through the base classes, so inherited fields are checked too, though the line names
  // the object's own class.
  for (const cb::ClassInfo* info = own; info; info = info->base())
    for (const auto& field : info->fields)
      if (field->describe(owner) == "null" &&
          std::ranges::find(optional, field->name()) == optional.end())
        cb::logError("'", owner.object().path(), "': ", own->name, ".", field->name(),
                     " is not wired; the steps that use it are skipped");
}

}  // namespace game
