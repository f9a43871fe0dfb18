#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/subsystem.hpp"

namespace cb {

class Camera;
class LensFlare;
class Light;
class MeshRenderer;
class PointLight;
class RenderSettings;
class World;
struct Environment;

/// Components of one kind that are enabled on active objects, in the order they signed in.
template <class T>
class Roster {
 public:
  void add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  /// Leaves a hole, closed at the next look at the list: a scene that hides thousands of parts
  /// at once would otherwise move the rest of the list along once for each.
  void remove(T* item) {
    if (auto it = std::find(items_.begin(), items_.end(), item); it != items_.end()) {
      *it = nullptr;
      holes_ = true;
    }
  }
  const std::vector<T*>& items() const {
    if (holes_) {
      std::erase(items_, nullptr);
      holes_ = false;
    }
    return items_;
  }
  bool empty() const { return items().empty(); }

 private:
  mutable std::vector<T*> items_;
  mutable bool holes_ = false;
};

/// What there is to draw: drawing components sign in here when enabled and out when disabled,
/// so a frame's drawing visits only them and never walks the scene.
class DrawList : public Subsystem {
 public:
  explicit DrawList(World&) {}

  Roster<MeshRenderer> renderers;
  Roster<Camera> cameras;
  Roster<Light> lights;
  Roster<PointLight> pointLights;
  Roster<LensFlare> flares;
  Roster<RenderSettings> settings;
  /// Off in a world whose frames no one sees (a headless run): what only shows, such as the
  /// poses of animated parts, is left undone there.
  bool shown = true;

  /// The camera the screen shows: the enabled camera with the highest depth; at equal depth a
  /// main camera, then the one enabled last. Null when there is none.
  Camera* viewCamera() const;
  /// The first enabled main camera (flagged, or tagged "MainCamera"), else null.
  Camera* mainCamera() const;
  /// The first enabled light, else null.
  Light* sun() const;
  /// The first enabled RenderSettings, else null.
  const RenderSettings* settingsComponent() const;
  /// Its environment, else the defaults.
  Environment environment() const;
};

}  // namespace cb
