/*
 * Checks that a button's click is heard once, by counting the mixer's voices that play the "click"
 * clip. The fixture puts the sound source and a button with its ButtonSound into a live scene and
 * steps one frame before any click. The tests then add a second player of the same click, switch
 * the component off and on, and leave the button out.
 */
#include "game/ui/button_sound.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "game/state/button_click.hpp"

namespace {

// A button with its sound, in a scene that holds the click.
struct ButtonSoundTest : ::testing::Test {
  ButtonSoundTest() {
    auto& click = world.scene().createObject("buttonclick").addComponent<cb::AudioSource>();
    click.clip = "click";
    click.playOnAwake = false;
    button = &buttonObject.addComponent<cb::Button>();
    sound = &buttonObject.addComponent<game::ButtonSound>();
    world.frame(1.0f / 60);
  }
  long clicksPlaying() {
    const auto voices = world.service<cb::AudioMixer>().voices();
    return std::count_if(voices.begin(), voices.end(),
                         [](const cb::VoiceInfo& v) { return v.clip == "click"; });
  }
  void click() { button->click(cb::PointerData{}); }

  // Declared first because members are initialised in order and buttonObject is created from it.
  cb::World world;
  cb::Object& buttonObject = world.scene().createObject("Play");
  cb::Button* button = nullptr;
  game::ButtonSound* sound = nullptr;
};

TEST_F(ButtonSoundTest, AClickPlaysTheScenesClickOnceEvenWhenItsOperationPlaysItToo) {
  EXPECT_EQ(clicksPlaying(), 0);
  click();
  EXPECT_EQ(clicksPlaying(), 1);
  // A game operation that starts with the click, as the game's buttons do.
  button->clickListeners.add([this] { game::playButtonClick(world); });
  world.frame(1.0f / 60);
  click();
  // Three plays have been asked for by now, one by the first click and two by the second;
  // overlapping voices would raise the count above 1.
  EXPECT_EQ(clicksPlaying(), 1);
}

TEST_F(ButtonSoundTest, SwitchedOffItIsSilentAndOnAgainItListensOnce) {
  sound->setEnabled(false);
  click();
  EXPECT_EQ(clicksPlaying(), 0);
  EXPECT_EQ(button->clickListeners.size(), 0u);
  sound->setEnabled(true);
  // Each switching off must take the listener away again; if it stayed, the three times the
  // component was enabled would leave three listeners.
  sound->setEnabled(false);
  sound->setEnabled(true);
  EXPECT_EQ(button->clickListeners.size(), 1u);
  click();
  EXPECT_EQ(clicksPlaying(), 1);
}

TEST_F(ButtonSoundTest, WithoutAButtonItSaysSoAndStaysSilent) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  cb::Object& label = world.scene().createObject("Label");
  label.addComponent<game::ButtonSound>();
  world.frame(1.0f / 60);
  // Switching off must also cope with having no button to stop listening to.
  label.setActive(false);
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error,
                                "'Label': a button sound without a button stays silent"));
  EXPECT_EQ(clicksPlaying(), 0);
}

}  // namespace
