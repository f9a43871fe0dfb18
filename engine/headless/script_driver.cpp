/*
 * Carries out a play script against a world. run() visits the command of each line, its type picks
 * the play() overload, and a non-empty string from that overload ends the run as its failure.
 * Commands that give input put it into the world and then advance frames so that the game can
 * react; expectations read the world as it stands and run no frame. Frames are run in
 * advanceFrames() alone, which also watches for a request to quit.
 */
#include "engine/headless/script_driver.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace cb {
namespace {

using script::Comparison;

// Strings are ordered character by character, not as numbers, so "10" is less than "9".
template <class T>
bool holds(const T& actual, Comparison comparison, const T& expected) {
  switch (comparison) {
    case Comparison::Equal: return actual == expected;
    case Comparison::NotEqual: return actual != expected;
    case Comparison::Less: return actual < expected;
    case Comparison::LessOrEqual: return actual <= expected;
    case Comparison::Greater: return actual > expected;
    case Comparison::GreaterOrEqual: return actual >= expected;
  }
  return false;
}

}  // namespace

void ScriptDriver::advanceFrames(long frames) {
  // The request to quit is checked before each frame. Once it is made, later waits run no frames,
  // yet run() still goes on through the remaining lines.
  for (long i = 0; i < frames && !world_.app().quitRequested(); ++i) world_.frame(frameTime_);
}

void ScriptDriver::advanceSeconds(double seconds) {
  // Rounds up to whole frames: at 1/60 s, 0.51 s is 30.6 frames and runs 31. The small subtraction
  // keeps an error in the division from adding a frame, so 0.5 s runs 30 and not 31.
  advanceFrames(std::lround(std::ceil(seconds / frameTime_ - 1e-6)));
}

bool ScriptDriver::run(const PlayScript& script) {
  for (const ScriptLine& line : script.lines()) {
    const std::string problem = std::visit([this](const auto& c) { return play(c); }, line.command);
    if (!problem.empty()) {
      failure_ = detail::concat(printable(script.fileName()), ':', line.number, ": ",
                                printable(line.text), ": ", problem);
      return false;
    }
  }
  return true;
}

std::string ScriptDriver::play(const script::Tap& c) {
  Object* target = world_.scene().findPath(c.path);
  if (!target) return "no object at this path";
  // Worked out once, before any frame runs, and used again for the release, since the frame after
  // the press may move or remove the target.
  const auto centre = world_.service<UiSystem>().centerOf(*target);
  if (!centre) return "the widget is hidden or on no canvas";
  world_.input().pointer(script::kTapFinger, PointerPhase::Down, *centre);
  // Press and release get a frame each; sent together, they would both fall into the same frame.
  advanceFrames(1);
  world_.input().pointer(script::kTapFinger, PointerPhase::Up, *centre);
  advanceFrames(1);
  return {};
}

std::string ScriptDriver::play(const script::Press& c) {
  world_.input().pointer(c.finger, PointerPhase::Down, c.at);
  advanceFrames(1);
  return {};
}

std::string ScriptDriver::play(const script::Drag& c) {
  world_.input().pointer(c.finger, PointerPhase::Move, c.at);
  advanceFrames(1);
  return {};
}

std::string ScriptDriver::play(const script::Release& c) {
  // The script gives no place for a release, so the finger is lifted where the input last had it.
  const Pointer* p = world_.input().findPointer(c.finger);
  if (!p) return detail::concat("finger ", c.finger, " is not down");
  world_.input().pointer(c.finger, PointerPhase::Up, p->position);
  advanceFrames(1);
  return {};
}

std::string ScriptDriver::play(const script::PressKey& c) {
  world_.input().setKey(c.key, true);
  advanceFrames(1);
  world_.input().setKey(c.key, false);
  advanceFrames(1);
  return {};
}

std::string ScriptDriver::play(const script::HoldKey& c) {
  world_.input().setKey(c.key, true);
  // The key stays down for all these frames, and its release then gets one more frame of its own.
  advanceSeconds(c.seconds);
  world_.input().setKey(c.key, false);
  advanceFrames(1);
  return {};
}

std::string ScriptDriver::play(const script::WaitSeconds& c) {
  advanceSeconds(c.seconds);
  return {};
}

std::string ScriptDriver::play(const script::WaitFrames& c) {
  advanceFrames(c.frames);
  return {};
}

std::string ScriptDriver::play(const script::SetTimeScale& c) {
  // Runs no frame itself. Later waits keep their number of frames whatever the scale, since
  // advanceSeconds() counts by frameTime_.
  world_.time().setTimeScale(c.scale);
  return {};
}

std::string ScriptDriver::play(const script::ExpectScene& c) {
  const std::string& actual = world_.scenes().activeSceneName();
  return actual == c.name ? "" : "the scene is '" + printable(actual) + "'";
}

std::string ScriptDriver::play(const script::ExpectShown& c) {
  Object* o = world_.scene().findPath(c.path);
  if (!o) return "no object at this path";
  const bool shown = o->activeInHierarchy();
  return shown == c.shown ? "" : (shown ? "it is shown" : "it is hidden");
}

std::string ScriptDriver::play(const script::ExpectText& c) {
  Object* o = world_.scene().findPath(c.path);
  // A missing object and an object without a Text end in the same message.
  const Text* text = o ? o->getComponent<Text>() : nullptr;
  if (!text) return "no text at this path";
  return text->text == c.text ? "" : "the text is \"" + printable(text->text) + "\"";
}

std::string ScriptDriver::play(const script::ExpectTimeScale& c) {
  const float actual = world_.time().timeScale();
  // The comparison is exact but the message shows six decimals, so a very small difference can
  // print as the expected value.
  return holds(actual, c.comparison, c.value) ? "" : "the time scale is " + std::to_string(actual);
}

std::string ScriptDriver::play(const script::ExpectStore& c) {
  const ProgressStore& store = world_.store();
  return std::visit(
      [&](const auto& expected) -> std::string {
        using T = std::decay_t<decltype(expected)>;
        // The type of the expected value decides which getter is asked, so the script must name
        // the value with the type the game stores it as.
        T actual;
        if constexpr (std::is_same_v<T, int>)
          actual = store.getInt(c.key);
        else if constexpr (std::is_same_v<T, float>)
          actual = store.getFloat(c.key);
        else
          actual = store.getString(c.key);
        if (holds(actual, c.comparison, expected)) return {};
        if constexpr (std::is_same_v<T, std::string>)
          return detail::concat('"', printable(c.key), "\" is \"", printable(actual), '"');
        else
          return detail::concat('"', printable(c.key), "\" is ", actual);
      },
      c.value);
}

}  // namespace cb
