/*
 * Picks the camera, sun and settings for a frame from the rosters of enabled components. Roster
 * order decides ties, and a component that is disabled and enabled again moves to the end, so
 * toggling the first light can change the sun.
 */
#include "engine/render/components/draw_list.hpp"

#include "engine/render/components/camera.hpp"
#include "engine/render/components/light.hpp"

namespace cb {

Camera* DrawList::viewCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras.items()) {
    if (!best || c->depth > best->depth) {
      best = c;
      continue;
    }
    if (c->depth < best->depth) continue;
    // Equal depth: a main camera wins over others; among equals the later one.
    if (c->isMain() || !best->isMain()) best = c;
  }
  return best;
}

Camera* DrawList::mainCamera() const {
  for (Camera* c : cameras.items())
    if (c->isMain()) return c;
  return nullptr;
}

Light* DrawList::sun() const { return lights.empty() ? nullptr : lights.items().front(); }

const RenderSettings* DrawList::settingsComponent() const {
  return settings.empty() ? nullptr : settings.items().front();
}

Environment DrawList::environment() const {
  const RenderSettings* s = settingsComponent();
  // Copies just the Environment part of the component.
  return s ? static_cast<const Environment&>(*s) : Environment{};
}

}  // namespace cb
