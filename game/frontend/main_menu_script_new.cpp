/*
 * Moves between the button group and two dialogs by showing one and hiding the other, with
 * backToMenu as the shared way back. Start resets that state, counts the menu's openings in the
 * store and may bring up the rate dialog. Play sets the inherited check flag, which lets the bar
 * advance in update, while a routine loads the mode screen after three seconds. The web links come
 * from the ad service's configuration.
 */
#include "game/frontend/main_menu_script_new.hpp"

#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/frontend/wiring.hpp"
#include "game/state/button_click.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"
#include "platform/ads/ad_service.hpp"

namespace game {

namespace {
constexpr float kPlayWait = 3;
constexpr int kRateEvery = 3;
}  // namespace

void MainMenuScriptNew::start() {
  reportUnwired(*this);
  world().time().setTimeScale(1);
  setShown(RateUsDialog, false);
  setShown(ExitDialog, false);
  setShown(MainMenuButtons, true);
  cb::ProgressStore& store = world().store();
  int openings = read(store, keys::ShowRateDialog, 1);
  // Since 0 % 3 is 0, a stored 0 would bring up the rate dialog at once without this floor.
  if (openings < 1) {
    cb::logError("stored ShowRateDialog ", openings, " is below 1; counting from 1");
    openings = 1;
  }
  // A fresh save counts 1, 2, 3, so the dialog first appears on the third opening and next on the
  // sixth. The count goes on after rating, but AlreadyRated then keeps the dialog closed.
  if (read(store, keys::AlreadyRated) == 0 && openings % kRateEvery == 0) ShowRateDialog();
  // A count at the int limit stays there instead of overflowing.
  write(store, keys::ShowRateDialog,
        openings < std::numeric_limits<int>::max() ? openings + 1 : openings);
}

// Replaces the base class's update, so it has to call stepLoadingBar itself; without that call the
// bar would stand still after play.
void MainMenuScriptNew::update() {
  if (world().input().backPressed()) ShowExitDialog();
  stepLoadingBar();
}

void MainMenuScriptNew::ShowRateDialog() {
  setShown(RateUsDialog, true);
  setShown(MainMenuButtons, false);
}

void MainMenuScriptNew::ShowExitDialog() {
  playButtonClick(world());
  setShown(MainMenuButtons, false);
  setShown(ExitDialog, true);
}

void MainMenuScriptNew::backToMenu(const cb::Ref<cb::Object>& dialog) {
  setShown(dialog, false);
  setShown(MainMenuButtons, true);
}

void MainMenuScriptNew::QuitButtonClicked() {
  playButtonClick(world());
  ShowExitDialog();
}

void MainMenuScriptNew::YesButtonClicked() {
  playButtonClick(world());
  world().quit();
}

void MainMenuScriptNew::NoButtonClicked() {
  playButtonClick(world());
  backToMenu(ExitDialog);
}

void MainMenuScriptNew::PlayButtonClicked() {
  playButtonClick(world());
  check = true;
  setShown(Loading, true);
  startRoutine(wait());
}

cb::Routine MainMenuScriptNew::wait() {
  co_await cb::waitSeconds(kPlayWait);
  world().scenes().loadScene(scenes::ModeSelection);
}

// AlreadyRated is stored before the page opens, so the press itself counts as rating, whatever the
// player does there.
void MainMenuScriptNew::LikeButtonClicked() {
  write(world().store(), keys::AlreadyRated, 1);
  playButtonClick(world());
  backToMenu(RateUsDialog);
  world().app().openUrl(world().service<cb::AdService>().config().ratingPageLink);
}

// Leaves AlreadyRated as it is, so the dialog can return three openings later.
void MainMenuScriptNew::LaterButtonClicked() {
  playButtonClick(world());
  backToMenu(RateUsDialog);
}

void MainMenuScriptNew::MoreAppsButtonClicked() {
  playButtonClick(world());
  world().app().openUrl(world().service<cb::AdService>().config().storePageLink);
}

void MainMenuScriptNew::inhouseAdd() { playButtonClick(world()); }

void MainMenuScriptNew::NewGameButtonClicked() { playButtonClick(world()); }

CB_REGISTER(MainMenuScriptNew) {
  CB_FIELD(c, Loading);
  describeLoadingBar(c);
  CB_FIELD(c, MainMenuButtons);
  CB_FIELD(c, RateUsDialog);
  CB_FIELD(c, ExitDialog);
  CB_OP(c, PlayButtonClicked);
  CB_OP(c, LikeButtonClicked);
  CB_OP(c, LaterButtonClicked);
  CB_OP(c, QuitButtonClicked);
  CB_OP(c, YesButtonClicked);
  CB_OP(c, NoButtonClicked);
  CB_OP(c, MoreAppsButtonClicked);
  CB_OP(c, inhouseAdd);
  CB_OP(c, NewGameButtonClicked);
  CB_OP(c, ShowExitDialog);
  CB_OP(c, ShowRateDialog);
}

}  // namespace game
