#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/button.hpp"

namespace game {

/// A panel whose buttons wait for a rewarded video: the facade makes them clickable again
/// when a video has been watched for the offer that is raised.
class RewardedVideo : public cb::Behaviour {
 public:
  cb::Ref<cb::Button> ExchnageCoinsButton;
  cb::Ref<cb::Button> FreeTurnButton;
};

/// Raised while a coin exchange waits for its rewarded video.
struct ExchangeCoins {
  static inline bool IsExchangeCoins = false;
};

/// Raised while a free turn waits for its rewarded video.
struct GetFreeTurn {
  static inline bool IsGetFreeTurn = false;
};

}  // namespace game
