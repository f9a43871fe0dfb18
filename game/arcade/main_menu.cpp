/*
 * Sets the ad placement and banner for the arcade menu, and turns button operations into a sound,
 * a scene load, a link or quitting. Only racebtn goes through the loading overlay, which leads to
 * load_next_scene; the other scene changes happen at once.
 */
#include "game/arcade/main_menu.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/arcade/click_object.hpp"
#include "game/arcade/screen_change.hpp"
#include "game/frontend/wiring.hpp"
#include "game/services/quillop_ads.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {
constexpr int kArcadeMenuPlacement = 1;
}  // namespace

void main_menu::awake() {
  // The menu works without ads when there is no instance.
  if (QuillopAds* ads = QuillopAds::Instance(world())) {
    ads->SceneIndex = kArcadeMenuPlacement;
    ads->HideBanner();
    ads->ShowSmartBanner();
  }
}

void main_menu::racebtn() {
  replay(btn_sound);
  changeScreenSoon(*this, loading, "load_next_scene");
}

void main_menu::load_next_scene() { world().scenes().loadScene(scenes::CarSelection); }

// This and the next two operations play the button sound and change nothing else.
void main_menu::more_games() { replay(btn_sound); }
void main_menu::store() { replay(btn_sound); }
void main_menu::settings() { replay(btn_sound); }

void main_menu::yes() { world().quit(); }

void main_menu::open_link(const std::string& link_account) { world().app().openUrl(link_account); }

void main_menu::restart_btn() { world().scenes().loadScene(scenes::GamePlay); }

void main_menu::go_to_home() { world().scenes().loadScene(scenes::ArcadeMainMenu); }

CB_REGISTER(main_menu) {
  CB_FIELD(c, loading);
  CB_FIELD(c, btn_sound);
  CB_OP(c, racebtn);
  CB_OP(c, load_next_scene);
  CB_OP(c, more_games);
  CB_OP(c, store);
  CB_OP(c, settings);
  CB_OP(c, yes);
  CB_OP(c, open_link);
  CB_OP(c, restart_btn);
  CB_OP(c, go_to_home);
}

}  // namespace game
