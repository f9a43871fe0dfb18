/*
 * Runs the shown number from an old balance to a new one. OnWinCoins credits the store at once and
 * restarts the count, while update moves only the display. GiveReward triggers a win through the
 * scene's Coins_manager, if there is one.
 */
#include "game/services/coins_manager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/state/cash.hpp"
#include "game/state/store_keys.hpp"

namespace game {

void Coins_manager::start() {
  to_ = from_ = read(world().store(), keys::Coins);
  show(to_);
}

void Coins_manager::update() {
  if (counted_ >= kCountSeconds) return;
  counted_ = std::min(kCountSeconds, counted_ + world().time().unscaledDeltaTime());
  const float t = counted_ / kCountSeconds;
  // Fast at first, then slowing: t = 0.5 gives 0.75, so a count from 100 to 500 shows 400 halfway.
  const float eased = 1 - (1 - t) * (1 - t);
  show(from_ + static_cast<int>(std::lround((to_ - from_) * eased)));
}

void Coins_manager::OnWinCoins() {
  const int won = world().random().range(kLeastWin, kMostWin);
  // Counts on from the number on screen, so a win during a count does not make it jump.
  from_ = shown_;
  to_ = addCash(world().store(), won, keys::Coins);
  counted_ = 0;
}

void Coins_manager::show(int coins) {
  shown_ = coins;
  if (cb::Text* text = coinsText.get()) text->text = std::to_string(coins);
}

void GiveReward::onEnable() {
  if (Coins_manager* coins = world().scene().findObjectOfType<Coins_manager>()) coins->OnWinCoins();
}

CB_REGISTER(Coins_manager) {
  CB_FIELD(c, coinsText);
  CB_OP(c, OnWinCoins);
}

CB_REGISTER(GiveReward) {}

}  // namespace game
