#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// The arcade level list: the courses reached so far are open, a tap plays one.
class level_selection : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> loading;
  /// Its children are the level buttons in level order; each one's first child is its lock.
  cb::Ref<cb::Object> levels;

  void awake() override;

  void levelselection(int level_number);
  void load_scene();
  void back_btn();
  void load_back_scene();
};

}  // namespace game
