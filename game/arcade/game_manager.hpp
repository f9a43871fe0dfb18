#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace cb {
class MeshRenderer;
}

namespace game {

/// The arcade level scene's manager: shows the course of the current level, puts the car on
/// its start marker in the paint chosen on the car screen, puts it back there after a fall,
/// and runs the scene's next, restart, continue and pause buttons.
class game_manager : public cb::Behaviour {
 public:
  /// Its first child is the player's car.
  cb::Ref<cb::Object> cars;
  /// Its children are the start markers, one per level, in level order.
  cb::Ref<cb::Object> start_position;
  /// Its children are the courses, one per level, in level order, hidden in the scene.
  cb::Ref<cb::Object> imposible_levels;
  /// The live manager, which the fall trigger asks to put the car back.
  static inline cb::Ref<game_manager> gameinstanse;
  cb::Ref<cb::Object> loading;
  /// One paint per car of the car screen, each held by a renderer; the car's body takes the
  /// paint of the car chosen there.
  std::vector<cb::Ref<cb::MeshRenderer>> cars_material;

  void awake() override;
  void start() override;

  void reset_position();
  void next_btn();
  void load_scene();
  void restart_btn();
  void reload_scene();
  void next_after_complete();
  void load_plus_scene();
  void pause_btn();

 private:
  int courseCount() const;
  /// The course to play: "level_number", or the last course for a number that has none, as
  /// the level timer takes the last level time.
  int chooseCourse() const;
  void paint();
  /// Gives the car the pose of the start marker of the course and takes its motion away.
  void place(cb::Object& car);
  /// Time scale 1, the loading overlay, then `step` a moment later.
  void leave(const char* step);

  int course_ = 0;
  bool finishedAll_ = false;
};

}  // namespace game
