#pragma once

#include "tools/bot/fingers.hpp"
#include "tools/bot/ground.hpp"

namespace cb {
class Object;
}  // namespace cb

namespace bot {

class SceneIndex;

/// Walks the player with the on-screen walking stick: a finger held on the stick and pushed
/// the way to go, read in the view of the camera the character walks by.
class StickWalker {
 public:
  StickWalker(SceneIndex& scene, Fingers& fingers) : scene_(scene), fingers_(fingers) {}

  /// The walking stick, when it is on screen.
  cb::Object* stick() const;
  /// One frame: pushes the stick from `from` towards `to`. True once within `near` metres,
  /// with the finger lifted.
  bool walk(Ground from, Ground to, float near);
  void stop() { fingers_.lift(Fingers::kStick); }

 private:
  SceneIndex& scene_;
  Fingers& fingers_;
};

}  // namespace bot
