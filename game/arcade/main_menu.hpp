#pragma once

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// The arcade menu's race button and links, and the plain scene changes its screens share.
class main_menu : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> loading;
  cb::Ref<cb::Object> btn_sound;

  void awake() override;

  void racebtn();
  void load_next_scene();
  void more_games();
  void store();
  void settings();
  void yes();
  void open_link(const std::string& link_account);
  void restart_btn();
  void go_to_home();
};

}  // namespace game
