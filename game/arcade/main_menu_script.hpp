#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// The arcade menu's panels: play, rate us with its stars, settings with the sound switch,
/// exit and the privacy page.
class mainMenuScript : public cb::Behaviour {
 public:
  /// The arcade sound switch; every SoundsActive_if follows it.
  static inline bool soundOn_off = true;

  cb::Ref<cb::Object> exitpanel;
  cb::Ref<cb::Object> setting;
  cb::Ref<cb::Object> rateuspanel;
  /// Its children 0 to 4 are the five star images.
  cb::Ref<cb::Object> starsToshow;
  cb::Ref<cb::Object> thankspanel;
  cb::Ref<cb::Object> mainPanel;
  cb::Ref<cb::Object> buttonsound;
  cb::Ref<cb::Object> loading;

  void awake() override;

  void rateus();
  /// `stars`: the tapped star, 0 to 4.
  void rateusStars(int stars);
  void rateusLink();
  void thanks();
  void crossbtnRateUS();
  void crossThankspanel();
  void settings();
  void crossSetting();
  void crossbtn();
  void soundON();
  void soundOFF();
  void PlayBtn();
  void nextfun();
  void moregames();
  void Exit();
  void yes();
  void no();
  void privacy();

 private:
  static constexpr int kStars = 5;
  // Children of the rate panel's first child: the answers to a good and to a poor rating.
  static constexpr int kGoodRating = 5;
  static constexpr int kPoorRating = 6;

  void click();
  /// Hides the star images and both answers.
  void clearRating();
  cb::Object* ratingAnswer(int index) const;
  void backToMain(const cb::Ref<cb::Object>& panel);
};

}  // namespace game
