/*
 * Each turn hides all four pictures, shows the one currentImg names and advances the counter.
 * Start makes the first turn itself, so a picture is up before the repeating invoke takes over.
 */
#include "game/frontend/main_menu_animation_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/frontend/wiring.hpp"

namespace game {

namespace {
constexpr float kSecondsPerPicture = 6;
}

void MainMenuAnimationScript::start() {
  reportUnwired(*this);
  world().time().setTimeScale(1);
  currentImg = 1;
  playAnimation();
  invoke("playAnimation", kSecondsPerPicture, kSecondsPerPicture);
}

void MainMenuAnimationScript::playAnimation() {
  const cb::Ref<cb::Object>* pictures[] = {&img1, &img2, &img3, &img4};
  for (const cb::Ref<cb::Object>* picture : pictures) setShown(*picture, false);
  // A currentImg outside 1 to 4, say 7, shows no picture this turn and goes back to 1, where 4
  // wraps as well.
  const bool inTurn = currentImg >= 1 && currentImg <= 4;
  if (inTurn) setShown(*pictures[currentImg - 1], true);
  currentImg = inTurn && currentImg < 4 ? currentImg + 1 : 1;
}

CB_REGISTER(MainMenuAnimationScript) {
  CB_FIELD(c, img1);
  CB_FIELD(c, img2);
  CB_FIELD(c, img3);
  CB_FIELD(c, img4);
  CB_FIELD(c, currentImg);
  CB_OP(c, playAnimation);
}

}  // namespace game
