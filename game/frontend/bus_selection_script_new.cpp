/*
 * Runs the garage screen, where the player pages through the buses, buys them with stored cash and
 * picks one to drive. currentBus is the state the handlers share: the arrows change it through
 * showBus, which also refreshes the lock and price, and buying and selecting act on it. Ownership,
 * cash and the selected bus live in the store. Leaving the screen shows an overlay first and loads
 * the next scene from a routine after a short wait.
 */
#include "game/frontend/bus_selection_script_new.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/frontend/drive_mode.hpp"
#include "game/frontend/wiring.hpp"
#include "game/services/quillop_ads.hpp"
#include "game/state/bus_catalogue.hpp"
#include "game/state/button_click.hpp"
#include "game/state/cash.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"

namespace game {

namespace {

using Self = BusSelectionScriptNew;
// Selecting waits 1 second and then 0.5 more before the load begins.
constexpr float kSelectDelay = 1, kLoadWait = 0.5f, kBackWait = 2.5f;
constexpr int kRewardCash = 500;

}  // namespace

// Bus n of the catalogue is entry n - 1, so bus 1 is Bus5 and bus 10 is Bus14. Later entries lie
// beyond the arrows' reach but are still hidden with the rest.
const std::array<Self::Display, Self::kDisplayCount> Self::kBuses = {
    &Self::Bus5,  &Self::Bus6,  &Self::Bus7,  &Self::Bus8,  &Self::Bus9,  &Self::Bus10,
    &Self::Bus11, &Self::Bus12, &Self::Bus13, &Self::Bus14, &Self::Bus15, &Self::Bus16,
    &Self::Bus17, &Self::Bus18, &Self::Bus19, &Self::Bus20};
const std::array<Self::Display, Self::kDisplayCount> Self::kInfos = {
    &Self::busInfo5,  &Self::busInfo6,  &Self::busInfo7,  &Self::busInfo8,
    &Self::busInfo9,  &Self::busInfo10, &Self::busInfo11, &Self::busInfo12,
    &Self::busInfo13, &Self::busInfo14, &Self::busInfo15, &Self::busInfo16,
    &Self::busInfo17, &Self::busInfo18, &Self::busInfo19, &Self::busInfo20};

// The first bus has no price here, so index 0 belongs to bus 2.
BusSelectionScriptNew::BusSelectionScriptNew() {
  for (const BusType& bus : busCatalogue().subspan<1>()) busPrices.push_back(bus.price);
}

void BusSelectionScriptNew::awake() {
  instance = this;
  currentBus = 1;
}

void BusSelectionScriptNew::start() {
  reportUnwired(*this, {"Locked", "BuyButton", "BusPriceText", "Bus15", "Bus16", "Bus17", "Bus18",
                        "Bus19", "Bus20", "busInfo15", "busInfo16", "busInfo17", "busInfo18",
                        "busInfo19", "busInfo20"});
  if (busPrices.size() < kBusCount - 1) {
    cb::logError("'", object().path(), "': busPrices has ", busPrices.size(),
                 " prices for the 9 buses on sale; the catalogue prices the rest");
    // A list of n prices covers buses 2 to n + 1, so the first one missing is n + 2. With 7 prices
    // the loop adds buses 9 and 10, and priceOf can then index without a check.
    for (std::size_t n = busPrices.size() + 2; n <= kBusCount; ++n)
      busPrices.push_back(busType(static_cast<int>(n)).price);
  }
  world().time().setTimeScale(1);
  HideAllBuses();
  HideAllInfo();
  setShown(busInfo5, true);
  setShown(Bus5, true);
  if (cashText) cashText->text = " " + std::to_string(read(world().store(), keys::UserCash));
}

void BusSelectionScriptNew::update() {
  const auto open = [](const cb::Ref<cb::Object>& dialog) {
    return dialog && dialog->activeSelf();
  };
  // The arrows are left alone while a dialog is open; otherwise they would come back one frame
  // after HideLockedButtons hid them.
  if (!open(BuyDialog) && !open(NotEnoughCashDialog)) {
    setShown(leftButton, currentBus != 1);
    setShown(rightButton, currentBus != kBusCount);
  }
  stepLoadingBar();
}

void BusSelectionScriptNew::LeftButtonClicked() {
  if (currentBus <= 1) return;  // the arrow is hidden there
  playButtonClick(world());
  showBus(currentBus - 1);
}

void BusSelectionScriptNew::RightButtonClicked() {
  if (currentBus >= kBusCount) return;  // the arrow is hidden there
  playButtonClick(world());
  showBus(currentBus + 1);
}

// `bus` must be 1 to kBusCount, which both arrow handlers check first, as the index is not checked
// here. Bus 3 shows Bus7 and busInfo7.
void BusSelectionScriptNew::showBus(int bus) {
  HideAllBuses();
  setShown(this->*kBuses[static_cast<std::size_t>(bus - 1)], true);
  HideAllInfo();
  setShown(this->*kInfos[static_cast<std::size_t>(bus - 1)], true);
  currentBus = bus;
  BusStatus(bus);
}

void BusSelectionScriptNew::HideAllBuses() {
  for (Display bus : kBuses) setShown(this->*bus, false);
}

void BusSelectionScriptNew::HideAllInfo() {
  for (Display info : kInfos) setShown(this->*info, false);
}

int BusSelectionScriptNew::priceOf(int bus) const {
  return bus >= 2 ? busPrices[static_cast<std::size_t>(bus - 2)] : 0;
}

// Bus 1 is free and has no need of a record. For the others 1 means owned and 0 means for sale.
void BusSelectionScriptNew::BusStatus(int busNumber) {
  if (busNumber == 1) return HideLockAndResetPriceAfterInApp();
  const int status = ownership(busNumber);
  if (status == 1) return HideLockAndResetPriceAfterInApp();
  if (status != 0) return;
  setShown(Locked, true);
  setShown(BuyButton, true);
  if (BusPriceText) BusPriceText->text = std::to_string(priceOf(busNumber)) + "coins";
}

// Serves every owned bus, however it was obtained.
void BusSelectionScriptNew::HideLockAndResetPriceAfterInApp() {
  setShown(Locked, false);
  setShown(BuyButton, false);
  if (BusPriceText) BusPriceText->text.clear();
}

void BusSelectionScriptNew::HideLockedButtons() {
  for (const cb::Ref<cb::Object>* o : {&BuyButton, &Locked, &leftButton, &rightButton})
    setShown(*o, false);
}

// Used when a dialog closes without a purchase, so the lock still applies. Both arrows are shown
// even at either end of the row; the next update hides the one that leads nowhere.
void BusSelectionScriptNew::ShowLockedButtons() {
  for (const cb::Ref<cb::Object>* o : {&BuyButton, &Locked, &leftButton, &rightButton})
    setShown(*o, true);
}

int BusSelectionScriptNew::ownership(int bus) const {
  const std::string key = busStatusKey(bus);
  return read(world().store(), StoreKey<int>{key});
}

void BusSelectionScriptNew::setOwnership(int bus) {
  const std::string key = busStatusKey(bus);
  write(world().store(), StoreKey<int>{key}, 1);
}

bool BusSelectionScriptNew::owned(int bus) const { return bus == 1 || ownership(bus) == 1; }

void BusSelectionScriptNew::showCash(int cash) {
  if (cashText) cashText->text = std::to_string(cash);
}

// Only chooses the dialog; nothing is paid until the player confirms. Cash equal to the price is
// enough.
void BusSelectionScriptNew::BuyButtonClicked() {
  playButtonClick(world());
  const bool enough = read(world().store(), keys::UserCash) >= priceOf(currentBus);
  setShown(enough ? BuyDialog : NotEnoughCashDialog, true);
  HideLockedButtons();
}

void BusSelectionScriptNew::OkButtonNotEnoughCash() {
  playButtonClick(world());
  setShown(NotEnoughCashDialog, false);
  ShowLockedButtons();
}

void BusSelectionScriptNew::NoButtonClickedBuyDialog() {
  playButtonClick(world());
  setShown(BuyDialog, false);
  ShowLockedButtons();
}

// Brings back just the arrows. The lock and buy button, hidden when the dialog opened, stay hidden
// because the bus is now owned. The price was compared with the cash in BuyButtonClicked and is
// not compared again here.
void BusSelectionScriptNew::YesButtonClickedBuyDialog() {
  playButtonClick(world());
  setShown(BuyDialog, false);
  setShown(leftButton, true);
  setShown(rightButton, true);
  setOwnership(currentBus);
  showCash(addCash(world().store(), -priceOf(currentBus)));
}

void BusSelectionScriptNew::SelectButtonClicked() {
  playButtonClick(world());
  // A bus not yet owned leads to the purchase dialogs, and nothing is stored as selected.
  if (!owned(currentBus)) return BuyButtonClicked();
  write(world().store(), keys::SelectedBus, currentBus);
  // Read now and kept in the member, because Waitforloadlevel needs it after the delay.
  currentlevel = read(world().store(), keys::CurrentLevel);
  setShown(Loading, true);
  check = true;
  // The step is given by name, so this string, the method and its CB_OP entry must keep the same
  // spelling.
  invoke("loadGamaplay", kSelectDelay);
}

void BusSelectionScriptNew::loadGamaplay() {
  if (chosenDriveMode(world().store()) == Mode::Levels)
    startRoutine(Waitforloadlevel());
  else
    startRoutine(WaitforLoadScene());
}

// Goes back to the screen the player came through: level selection in levels mode, mode selection
// otherwise.
void BusSelectionScriptNew::BackButtonClicked() {
  playButtonClick(world());
  const Mode mode = chosenDriveMode(world().store());
  check = true;
  setShown(LoadingBack, true);
  if (mode == Mode::Levels)
    startRoutine(WaitforBack1());
  else
    startRoutine(WaitforBack());
}

void BusSelectionScriptNew::WatchVideoClick() {
  playButtonClick(world());
  setShown(WatchVideo, true);
}

void BusSelectionScriptNew::showAdd() {
  playButtonClick(world());
  setShown(WatchVideo, false);
  // With no ads object the offer just closes, and no cash is paid.
  if (QuillopAds* ads = QuillopAds::Instance(world())) {
    ads->LoadRewardedVideo();
    // Loading alone would leave the offer without a video; the facade loads one on start,
    // so it is shown here, and a video watched to its end pays through GiveReward.
    ads->ShowRewardedVideo();
  }
}

void BusSelectionScriptNew::CloseWatchVideo() {
  playButtonClick(world());
  setShown(WatchVideo, false);
}

void BusSelectionScriptNew::VideoButtonClicked() { playButtonClick(world()); }

void BusSelectionScriptNew::GiveReward() { showCash(addCash(world().store(), kRewardCash)); }

// Marks all buses as owned and leaves the cash untouched.
void BusSelectionScriptNew::Cheat() {
  for (int bus = 1; bus <= kBusCount; ++bus) setOwnership(bus);
}

// The routine gives control back during the wait, so the overlay can be drawn before loading
// starts.
cb::Routine BusSelectionScriptNew::Waitforloadlevel() {
  co_await cb::waitSeconds(kLoadWait);
  world().scenes().loadSceneAsync(scenes::level(currentlevel));
}

cb::Routine BusSelectionScriptNew::WaitforLoadScene() {
  co_await cb::waitSeconds(kLoadWait);
  world().scenes().loadSceneAsync(scenes::CityStuntMode);
}

cb::Routine BusSelectionScriptNew::WaitforBack() {
  co_await cb::waitSeconds(kBackWait);
  world().scenes().loadSceneAsync(scenes::ModeSelection);
}

cb::Routine BusSelectionScriptNew::WaitforBack1() {
  co_await cb::waitSeconds(kBackWait);
  world().scenes().loadSceneAsync(scenes::LevelSelection);
}

CB_REGISTER(BusSelectionScriptNew) {
  CB_FIELD(c, cashText);
  CB_FIELD(c, BuyButton);
  CB_FIELD(c, Locked);
  CB_FIELD(c, busPrices);
  CB_FIELD(c, BusPriceText);
  CB_FIELD(c, BuyDialog);
  CB_FIELD(c, NotEnoughCashDialog);
  CB_FIELD(c, WatchVideo);
  CB_FIELD(c, leftButton);
  CB_FIELD(c, rightButton);
  // Field names are built from the index, so both arrays must stay in number order: entry 0 has to
  // be Bus5 and busInfo5, or the scene's objects would land in the wrong fields.
  for (int i = 0; i < Self::kDisplayCount; ++i) {
    const std::string number = std::to_string(Self::kFirstDisplay + i);
    c.field("Bus" + number, Self::kBuses[static_cast<std::size_t>(i)]);
    c.field("busInfo" + number, Self::kInfos[static_cast<std::size_t>(i)]);
  }
  CB_FIELD(c, currentlevel);
  CB_FIELD(c, currentBus);
  CB_FIELD(c, Loading);
  CB_FIELD(c, LoadingBack);
  describeLoadingBar(c);
  CB_OP(c, LeftButtonClicked);
  CB_OP(c, RightButtonClicked);
  CB_OP(c, BuyButtonClicked);
  CB_OP(c, YesButtonClickedBuyDialog);
  CB_OP(c, NoButtonClickedBuyDialog);
  CB_OP(c, OkButtonNotEnoughCash);
  CB_OP(c, SelectButtonClicked);
  CB_OP(c, BackButtonClicked);
  CB_OP(c, WatchVideoClick);
  CB_OP(c, showAdd);
  CB_OP(c, CloseWatchVideo);
  CB_OP(c, VideoButtonClicked);
  CB_OP(c, GiveReward);
  CB_OP(c, Cheat);
  CB_OP(c, loadGamaplay);
}

}  // namespace game
