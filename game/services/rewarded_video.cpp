#include "game/services/rewarded_video.hpp"

#include "engine/core/register.hpp"

namespace game {

CB_REGISTER(RewardedVideo) {
  c.field("ExchnageCoinsButton", &RewardedVideo::ExchnageCoinsButton);
  c.field("FreeTurnButton", &RewardedVideo::FreeTurnButton);
}

}  // namespace game
