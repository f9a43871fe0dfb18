#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace game {

/// One error line for each object or widget field of `owner`'s class that the scene left
/// unwired, but those named in `optional`. Screens call it on start; the steps that use such
/// a field then skip it.
void reportUnwired(const cb::Behaviour& owner,
                   std::initializer_list<std::string_view> optional = {});

/// Shows or hides a wired object; an unwired one is skipped.
inline void setShown(const cb::Ref<cb::Object>& object, bool shown) {
  if (cb::Object* o = object.get()) o->setActive(shown);
}

}  // namespace game
