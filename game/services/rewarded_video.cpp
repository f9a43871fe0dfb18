/*
 * Registers the panel's two button references under their field names.
 */
#include "game/services/rewarded_video.hpp"

#include "engine/core/register.hpp"

namespace game {

CB_REGISTER(RewardedVideo) {
  CB_FIELD(c, ExchnageCoinsButton);
  CB_FIELD(c, FreeTurnButton);
}

}  // namespace game
