/*
 * Steps a static counter through the children of the car stand and shows the car and panel at that
 * index. The counter and the pressed flag are static, so other scripts can read them without a
 * reference to this screen. Leaving takes two steps: a button names a second operation, which
 * loads the scene after the loading overlay.
 */
#include "game/arcade/car_selection.hpp"

#include <algorithm>

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/arcade/click_object.hpp"
#include "game/arcade/screen_change.hpp"
#include "game/frontend/wiring.hpp"
#include "game/state/scene_names.hpp"

namespace game {

int car_selection::carCount() const {
  const cb::Object* models = rikssha_modles.get();
  return models ? static_cast<int>(models->childCount()) : 0;
}

void car_selection::start() {
  reportUnwired(*this);
  // The counter outlives the screen: a return visit shows the car that was chosen, not the
  // one the scene file shows.
  if (counter < 0 || counter >= carCount()) counter = 0;
  display();
}

void car_selection::display() {
  cb::Object* models = rikssha_modles.get();
  if (!models) return;
  cb::Object* panels = specification.get();
  for (std::size_t i = 0; i < models->childCount(); ++i) {
    const bool shown = static_cast<int>(i) == counter;
    models->child(i)->setActive(shown);
    // A car without a panel is still shown.
    if (cb::Object* panel = panels ? panels->child(i) : nullptr) panel->setActive(shown);
  }
}

void car_selection::right() {
  // Wraps at the end: with 5 cars, 4 goes to 0. With none, 0 < -1 fails and the counter stays 0.
  counter = counter < carCount() - 1 ? counter + 1 : 0;
  display();
}

void car_selection::left() {
  // The max keeps an empty stand at 0 instead of -1.
  counter = counter <= 0 ? std::max(carCount() - 1, 0) : counter - 1;
  display();
}

void car_selection::shashka_down() {
  pressed = true;
  replay(nos_sound);
}

void car_selection::shashka_up() {
  pressed = false;
  setShown(nos_sound, false);
}

// The step is found by its name, so renaming select_btn means changing this string too.
void car_selection::nextbtn() { changeScreenSoon(*this, loading, "select_btn"); }

void car_selection::select_btn() { world().scenes().loadScene(scenes::ArcadeLevelSelection); }

void car_selection::back_btn() { changeScreenSoon(*this, loading, "goto_main_menu"); }

void car_selection::goto_main_menu() { world().scenes().loadScene(scenes::ArcadeMainMenu); }

CB_REGISTER(car_selection) {
  CB_FIELD(c, rikssha_modles);
  CB_FIELD(c, loading);
  CB_FIELD(c, nos_sound);
  CB_FIELD(c, specification);
  CB_OP(c, right);
  CB_OP(c, left);
  CB_OP(c, shashka_down);
  CB_OP(c, shashka_up);
  CB_OP(c, nextbtn);
  CB_OP(c, select_btn);
  CB_OP(c, back_btn);
  CB_OP(c, goto_main_menu);
}

}  // namespace game
