// A seeded monkey: random taps, drags and keys over every scene of the build, wherever they
// lead. Whatever it does, nothing crashes and no error line is logged (the sanitizer build
// holds leaks and undefined behaviour too). A failure names its seed:
//   CITYBUS_MONKEY_SEED=<seed> build/default/tests/test_torture --gtest_filter='*Monkey*<Scene>'
// plays the same run again.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/input.hpp"
#include "torture.hpp"

namespace {

using cb::Key;
using cb::PointerPhase;
using cb::Vec2;

// Every key a player has, but the screenshot key, which would write a file.
constexpr std::array kKeys = {Key::Left,  Key::Right,  Key::Up, Key::Down,   Key::W, Key::A, Key::S,
                              Key::D,     Key::Space,  Key::N,  Key::P,      Key::R, Key::H, Key::E,
                              Key::Enter, Key::Escape, Key::F1, Key::Control};
constexpr int kFinger = 0;
constexpr Vec2 kScreen{1280, 720};

// One frame's worth of hands at a time: a tap lasts two frames, a drag and a held key longer.
class Monkey {
 public:
  explicit Monkey(unsigned seed) : random_(seed) {}

  void act(cb::Input& input) {
    if (fingerFrames_ > 0) {
      if (--fingerFrames_ == 0)
        input.pointer(kFinger, PointerPhase::Up, at_);
      else if (dragging_)
        input.pointer(kFinger, PointerPhase::Move, at_ = near(at_));
    } else if (chance(0.08)) {
      at_ = anywhere();
      dragging_ = chance(0.25);
      fingerFrames_ = dragging_ ? frames(5, 40) : 1;
      input.pointer(kFinger, PointerPhase::Down, at_);
    }
    if (keyFrames_ > 0) {
      if (--keyFrames_ == 0) input.setKey(key_, false);
    } else if (chance(0.03)) {
      key_ = kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(random_)];
      keyFrames_ = frames(1, 90);
      input.setKey(key_, true);
    }
  }

 private:
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  int frames(int least, int most) { return std::uniform_int_distribution(least, most)(random_); }
  Vec2 anywhere() {
    return {std::uniform_real_distribution(0.0f, kScreen.x)(random_),
            std::uniform_real_distribution(0.0f, kScreen.y)(random_)};
  }
  Vec2 near(Vec2 p) {
    std::uniform_real_distribution step(-40.0f, 40.0f);
    return {std::clamp(p.x + step(random_), 0.0f, kScreen.x),
            std::clamp(p.y + step(random_), 0.0f, kScreen.y)};
  }

  std::mt19937 random_;
  Vec2 at_;
  bool dragging_ = false;
  int fingerFrames_ = 0;
  Key key_ = Key::Left;
  int keyFrames_ = 0;
};

// The normal run plays one fixed seed; the long run asks for "random" ones.
unsigned monkeySeed() {
  const char* asked = std::getenv("CITYBUS_MONKEY_SEED");
  if (!asked) return 1;
  if (std::string_view(asked) == "random") return std::random_device{}();
  return static_cast<unsigned>(std::strtoul(asked, nullptr, 10));
}

class Monkeys : public cbtest::SceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(Monkeys, NothingTheyDoCrashesTheGameOrLogsAnError) {
  const unsigned seed = monkeySeed();
  SCOPED_TRACE(testing::Message() << "CITYBUS_MONKEY_SEED=" << seed);
  const long frames = static_cast<long>(cbtest::runSize("CITYBUS_MONKEY_SECONDS", 3) / kFrame);
  Monkey monkey(seed);
  // The save of a player who came through the front end to the numbered levels, as every
  // screen past the mode choice expects.
  world.store().setInt("SelectedMode", 2);
  world.store().setInt("CurrentLevel", 1);
  ASSERT_TRUE(load(GetParam()));
  for (long frame = 0; frame < frames; ++frame) {
    monkey.act(world.input());
    driver.advanceFrames(1);
    const auto errors = cbtest::errorLines();
    ASSERT_TRUE(errors.empty()) << "frame " << frame << " in '" << world.scenes().activeSceneName()
                                << "': " << errors.front();
  }
}

INSTANTIATE_TEST_SUITE_P(Build, Monkeys, ::testing::ValuesIn(cbtest::buildSceneNames()),
                         [](const auto& info) { return cbtest::testName(info.param); });

}  // namespace
