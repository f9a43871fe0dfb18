/*
 * Runs the arcade menu by showing one panel in place of another, with the button sound on nearly
 * every operation. Rating has its own small state: the stored rateus mark chooses between the
 * rating and thanks panels, and the stars and answers are cleared when the panel is closed by its
 * cross or by thanks(). The static sound switch set here is the one SoundsActive_if follows.
 */
#include "game/arcade/main_menu_script.hpp"

#include <algorithm>

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/arcade/click_object.hpp"
#include "game/frontend/wiring.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"
#include "platform/ads/ad_service.hpp"

namespace game {

namespace {
constexpr float kPlayDelay = 2;
}  // namespace

// The mark lasts only until the menu is next created; after that rateus() shows the rating panel
// again.
void mainMenuScript::awake() { write(world().store(), keys::rateus, 0); }

void mainMenuScript::click() { replay(buttonsound); }

// The answers are children of the panel's first child. A missing link anywhere on the way gives
// null, which the callers skip.
cb::Object* mainMenuScript::ratingAnswer(int index) const {
  const cb::Object* panel = rateuspanel.get();
  const cb::Object* card = panel ? panel->child(0) : nullptr;
  return card ? card->child(static_cast<std::size_t>(index)) : nullptr;
}

void mainMenuScript::clearRating() {
  if (const cb::Object* stars = starsToshow.get())
    for (std::size_t i = 0; i < kStars; ++i)
      if (cb::Object* star = stars->child(i)) star->setActive(false);
  for (int answer : {kGoodRating, kPoorRating})
    if (cb::Object* o = ratingAnswer(answer)) o->setActive(false);
}

void mainMenuScript::backToMain(const cb::Ref<cb::Object>& panel) {
  setShown(panel, false);
  setShown(mainPanel, true);
}

void mainMenuScript::rateus() {
  click();
  setShown(mainPanel, false);
  const bool rated = read(world().store(), keys::rateus) > 0;
  setShown(rated ? thankspanel : rateuspanel, true);
}

void mainMenuScript::rateusStars(int stars) {
  click();
  // Without this, tapping a lower star after a higher one would leave the higher ones lit.
  clearRating();
  // The number counts from 0 and its star is included, so 2 lights three stars. Larger numbers
  // stop at the last star, and a negative one lights none.
  if (const cb::Object* images = starsToshow.get())
    for (int i = 0; i <= std::min(stars, kStars - 1); ++i)
      if (cb::Object* star = images->child(static_cast<std::size_t>(i))) star->setActive(true);
  // The two tests are opposites, so one answer shows at a time: 2 gives the poor answer, 3 the
  // good one.
  if (cb::Object* good = ratingAnswer(kGoodRating)) good->setActive(stars > 2);
  if (cb::Object* poor = ratingAnswer(kPoorRating)) poor->setActive(stars < 3);
}

void mainMenuScript::rateusLink() {
  click();
  // Stored before the link opens, so opening the page counts as rating, whatever is done there.
  write(world().store(), keys::rateus, 1);
  setShown(rateuspanel, false);
  world().app().openUrl(world().service<cb::AdService>().config().ratingPageLink);
  setShown(mainPanel, true);
}

void mainMenuScript::thanks() {
  click();
  setShown(mainPanel, true);
  write(world().store(), keys::rateus, 1);
  setShown(rateuspanel, false);
  clearRating();
}

void mainMenuScript::crossbtnRateUS() {
  click();
  backToMain(rateuspanel);
  clearRating();
}

void mainMenuScript::crossThankspanel() {
  click();
  backToMain(thankspanel);
}

void mainMenuScript::settings() {
  click();
  setShown(setting, true);
  setShown(mainPanel, false);
}

void mainMenuScript::crossSetting() {
  click();
  backToMain(setting);
}

void mainMenuScript::crossbtn() { crossSetting(); }

void mainMenuScript::soundON() {
  // Set before the click, because replay() shows the sound object again and a SoundsActive_if on
  // it reads the switch at that moment.
  soundOn_off = true;
  click();
}

void mainMenuScript::soundOFF() {
  soundOn_off = false;
  click();
}

void mainMenuScript::PlayBtn() {
  setShown(loading, true);
  click();
  setShown(mainPanel, false);
  // The overlay stays up for kPlayDelay before nextfun loads the car screen. It is called by name,
  // so a rename must change this string too.
  invoke("nextfun", kPlayDelay);
}

void mainMenuScript::nextfun() { world().scenes().loadScene(scenes::kCarSelectionBuildNumber); }

void mainMenuScript::moregames() { click(); }

// Only asks: yes() quits and no() brings the main panel back.
void mainMenuScript::Exit() {
  click();
  setShown(exitpanel, true);
  setShown(mainPanel, false);
}

void mainMenuScript::yes() {
  click();
  world().quit();
}

void mainMenuScript::no() {
  click();
  backToMain(exitpanel);
}

void mainMenuScript::privacy() {
  click();
  // The address comes from the ad service's configuration, as the rating page's does.
  world().app().openUrl(world().service<cb::AdService>().config().privacyPolicyLink);
}

CB_REGISTER(mainMenuScript) {
  CB_FIELD(c, exitpanel);
  CB_FIELD(c, setting);
  CB_FIELD(c, rateuspanel);
  CB_FIELD(c, starsToshow);
  CB_FIELD(c, thankspanel);
  CB_FIELD(c, mainPanel);
  CB_FIELD(c, buttonsound);
  CB_FIELD(c, loading);
  CB_OP(c, rateus);
  CB_OP(c, rateusStars);
  CB_OP(c, rateusLink);
  CB_OP(c, thanks);
  CB_OP(c, crossbtnRateUS);
  CB_OP(c, crossThankspanel);
  CB_OP(c, settings);
  CB_OP(c, crossSetting);
  CB_OP(c, crossbtn);
  CB_OP(c, soundON);
  CB_OP(c, soundOFF);
  CB_OP(c, PlayBtn);
  CB_OP(c, nextfun);
  CB_OP(c, moregames);
  CB_OP(c, Exit);
  CB_OP(c, yes);
  CB_OP(c, no);
  CB_OP(c, privacy);
}

}  // namespace game
