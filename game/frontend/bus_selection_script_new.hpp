#pragma once

#include <array>
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/loading_bar.hpp"

namespace game {

/// The bus garage: ten buses to step through, buy with cash and choose for the next drive.
/// Bus n is shown by the object Bus(n + 4) with its panel busInfo(n + 4); bus 1 is always
/// owned, bus n from 2 on once "Bus" n "Status" holds 1.
class BusSelectionScriptNew : public LoadingBarScreen {
 public:
  static constexpr int kBusCount = 10;
  /// The display objects and panels Bus5 … Bus20 and busInfo5 … busInfo20.
  static constexpr int kFirstDisplay = 5, kDisplayCount = 16;

  cb::Ref<cb::Text> cashText;
  cb::Ref<cb::Object> BuyButton;
  cb::Ref<cb::Object> Locked;
  /// Prices of buses 2 to 10; the catalogue's unless the scene gives its own.
  std::vector<int> busPrices;
  cb::Ref<cb::Text> BusPriceText;
  cb::Ref<cb::Object> BuyDialog;
  cb::Ref<cb::Object> NotEnoughCashDialog;
  cb::Ref<cb::Object> WatchVideo;
  cb::Ref<cb::Object> leftButton, rightButton;
  cb::Ref<cb::Object> Bus5, Bus6, Bus7, Bus8, Bus9, Bus10, Bus11, Bus12, Bus13, Bus14, Bus15, Bus16,
      Bus17, Bus18, Bus19, Bus20;
  cb::Ref<cb::Object> busInfo5, busInfo6, busInfo7, busInfo8, busInfo9, busInfo10, busInfo11,
      busInfo12, busInfo13, busInfo14, busInfo15, busInfo16, busInfo17, busInfo18, busInfo19,
      busInfo20;
  int currentlevel = 0;
  /// The bus on display, 1 to 10.
  int currentBus = 1;
  cb::Ref<cb::Object> Loading;
  cb::Ref<cb::Object> LoadingBack;

  /// The garage of the current scene.
  static inline cb::Ref<BusSelectionScriptNew> instance;

  using Display = cb::Ref<cb::Object> BusSelectionScriptNew::*;
  static const std::array<Display, kDisplayCount> kBuses, kInfos;

  BusSelectionScriptNew();

  void awake() override;
  void start() override;
  void update() override;

  void LeftButtonClicked();
  void RightButtonClicked();
  void BuyButtonClicked();
  void YesButtonClickedBuyDialog();
  void NoButtonClickedBuyDialog();
  void OkButtonNotEnoughCash();
  void SelectButtonClicked();
  void BackButtonClicked();
  void WatchVideoClick();
  void showAdd();
  /// Closes the offer panel without a video.
  void CloseWatchVideo();
  void VideoButtonClicked();
  void GiveReward();
  void Cheat();
  void loadGamaplay();

  /// The price of bus n; bus 1 has none.
  int priceOf(int bus) const;

 private:
  void HideAllBuses();
  void HideAllInfo();
  void BusStatus(int busNumber);
  void HideLockAndResetPriceAfterInApp();
  void HideLockedButtons();
  void ShowLockedButtons();
  /// Shows bus n with its panel and its state.
  void showBus(int bus);
  /// What "Bus" n "Status" holds: 1 once bought.
  int ownership(int bus) const;
  void setOwnership(int bus);
  bool owned(int bus) const;
  void showCash(int cash);
  cb::Routine Waitforloadlevel();
  cb::Routine WaitforLoadScene();
  cb::Routine WaitforBack();
  cb::Routine WaitforBack1();
};

}  // namespace game
