#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// The arcade car screen: browse the cars on the stand, hold nitro to spin it, pick one.
class car_selection : public cb::Behaviour {
 public:
  /// Its children are the cars, one shown at a time.
  cb::Ref<cb::Object> rikssha_modles;
  /// The car on display; the arcade level paints its car with this one's paint.
  static inline int counter = 0;
  cb::Ref<cb::Object> loading;
  /// The nitro button is held.
  static inline bool pressed = false;
  cb::Ref<cb::Object> nos_sound;
  /// Its children are the cars' specification panels, in the order of the cars.
  cb::Ref<cb::Object> specification;

  void start() override;

  void right();
  void left();
  void shashka_down();
  void shashka_up();
  void nextbtn();
  void select_btn();
  void back_btn();
  void goto_main_menu();

 private:
  int carCount() const;
  /// Shows car `counter` and its panel, and hides the others.
  void display();
};

}  // namespace game
