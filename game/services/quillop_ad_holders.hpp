#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// An icon ad over its own widget while the widget is shown.
class QuillopIconAd : public cb::Behaviour {
 public:
  void onEnable() override;
  void onDisable() override;
};

/// A native ad filling its own widget's area while the widget is shown.
class QuillopNativeAd : public cb::Behaviour {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
