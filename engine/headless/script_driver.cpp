#include "engine/headless/script_driver.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/headless/script_words.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace cb {
namespace {

// Taps use a finger of their own, so a script can hold another down meanwhile.
constexpr int kTapFinger = Input::kMaxPointers - 1;

double number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

template <class T>
bool compare(T actual, const std::string& op, T expected) {
  if (op == "=") return actual == expected;
  if (op == "!=") return actual != expected;
  if (op == "<") return actual < expected;
  if (op == "<=") return actual <= expected;
  if (op == ">") return actual > expected;
  return actual >= expected;
}

}  // namespace

void ScriptDriver::advanceFrames(long frames) {
  for (long i = 0; i < frames && !world_.app().quitRequested(); ++i) world_.frame(frameTime_);
}

void ScriptDriver::advanceSeconds(double seconds) {
  advanceFrames(std::lround(std::ceil(seconds / frameTime_ - 1e-6)));
}

bool ScriptDriver::run(const PlayScript& script) {
  for (const ScriptLine& line : script.lines()) {
    const std::string problem = play(line);
    if (!problem.empty()) {
      failure_ =
          script.fileName() + ":" + std::to_string(line.number) + ": " + line.text + ": " + problem;
      return false;
    }
  }
  return true;
}

std::string ScriptDriver::tap(const std::string& path) {
  Object* target = world_.scene().findPath(path);
  if (!target) return "no object at this path";
  const auto centre = world_.service<UiSystem>().centerOf(*target);
  if (!centre) return "the widget is hidden or on no canvas";
  world_.input().pointer(kTapFinger, PointerPhase::Down, *centre);
  advanceFrames(1);
  world_.input().pointer(kTapFinger, PointerPhase::Up, *centre);
  advanceFrames(1);
  return {};
}

std::string ScriptDriver::play(const ScriptLine& line) {
  const auto& w = line.words;
  const std::string& verb = w[0];
  Input& input = world_.input();
  if (verb == "tap") return tap(w[1]);
  if (verb == "press" || verb == "drag") {
    input.pointer(static_cast<int>(number(w[1])),
                  verb == "press" ? PointerPhase::Down : PointerPhase::Move,
                  {static_cast<float>(number(w[2])), static_cast<float>(number(w[3]))});
    advanceFrames(1);
    return {};
  }
  if (verb == "release") {
    const int id = static_cast<int>(number(w[1]));
    const Pointer* p = input.findPointer(id);
    if (!p) return "pointer " + w[1] + " is not down";
    input.pointer(id, PointerPhase::Up, p->position);
    advanceFrames(1);
    return {};
  }
  if (verb == "key" || verb == "hold") {
    const Key key = *keyByName(w[1]);
    input.setKey(key, true);
    if (verb == "hold")
      advanceSeconds(number(w[2]));
    else
      advanceFrames(1);
    input.setKey(key, false);
    advanceFrames(1);
    return {};
  }
  if (verb == "wait") {
    if (w.size() == 3)
      advanceFrames(std::lround(number(w[1])));
    else
      advanceSeconds(number(w[1]));
    return {};
  }
  // expect ...
  const std::string& what = w[1];
  if (what == "scene") {
    const std::string& actual = world_.scenes().activeSceneName();
    return actual == w[2] ? "" : "the scene is '" + actual + "'";
  }
  if (what == "shown" || what == "hidden") {
    Object* o = world_.scene().findPath(w[2]);
    if (!o) return "no object at this path";
    const bool shown = o->activeInHierarchy();
    return shown == (what == "shown") ? "" : (shown ? "it is shown" : "it is hidden");
  }
  if (what == "text") {
    Object* o = world_.scene().findPath(w[2]);
    const Text* text = o ? o->getComponent<Text>() : nullptr;
    if (!text) return "no text at this path";
    return text->text == w[3] ? "" : "the text is \"" + text->text + "\"";
  }
  if (what == "timescale") {
    const float actual = world_.time().timeScale();
    return compare(actual, w[2], static_cast<float>(number(w[3])))
               ? ""
               : "the time scale is " + std::to_string(actual);
  }
  // expect store TYPE KEY OP VALUE
  const ProgressStore& store = world_.store();
  const std::string &type = w[2], &key = w[3], &op = w[4], &value = w[5];
  const auto checkNumber = [&](auto actual) -> std::string {
    return compare(actual, op, static_cast<decltype(actual)>(number(value)))
               ? ""
               : "\"" + key + "\" is " + std::to_string(actual);
  };
  if (type == "int") return checkNumber(store.getInt(key));
  if (type == "float") return checkNumber(store.getFloat(key));
  const std::string actual = store.getString(key);
  return compare(actual, op, value) ? "" : "\"" + key + "\" is \"" + actual + "\"";
}

}  // namespace cb
