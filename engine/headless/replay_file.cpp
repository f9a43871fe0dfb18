/*
 * Converts a recorded run to and from text with one JSON object per line: the first holds the
 * run's settings and starting store, the rest one event, hash or end mark each. startLine and
 * recordLine write these lines; parse reads them back through a LineReader, which checks types and
 * ranges and keeps the first problem. The two sides share their key names, so a change to one
 * needs the same change in the other. One bad line refuses the whole replay.
 */
#include "engine/headless/replay_file.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/time.hpp"
#include "engine/headless/state_hash.hpp"

namespace cb {

namespace {

using nlohmann::json;

// By PointerPhase.
constexpr std::string_view kPhases[] = {"down", "move", "up"};

json pair(Vec2 v) { return json::array({v.x, v.y}); }

// What one line of a replay holds, read field by field; the first problem is kept.
class LineReader {
 public:
  explicit LineReader(const json& j) : j_(j) {}
  const std::string& problem() const { return problem_; }

  const json* find(const char* key) const {
    const auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  // The range is tested on a double before the conversion to T, so a seed of -1 is refused instead
  // of wrapping to 4294967295. For a whole T, 5.0 is refused too, since the JSON library counts it
  // as a float.
  template <class T>
  T number(const char* key, T low, T high) {
    const json* v = find(key);
    if (!v || !v->is_number()) return failed<T>(key, "expected a number");
    if (std::is_integral_v<T> && !v->is_number_integer())
      return failed<T>(key, "expected a whole number");
    const double d = v->get<double>();
    if (!(d >= static_cast<double>(low) && d <= static_cast<double>(high)))
      return failed<T>(key, "out of range");
    return v->get<T>();
  }
  bool flag(const char* key) {
    const json* v = find(key);
    if (!v || !v->is_boolean()) return failed<bool>(key, "expected true or false");
    return v->get<bool>();
  }
  std::string text(const char* key) {
    const json* v = find(key);
    if (!v || !v->is_string()) return failed<std::string>(key, "expected a string");
    return v->get<std::string>();
  }
  Vec2 vec2(const char* key, float low, float high) {
    const json* v = find(key);
    if (!v || !v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
      return failed<Vec2>(key, "expected [x, y]");
    const Vec2 out{(*v)[0].get<float>(), (*v)[1].get<float>()};
    if (!(out.x >= low && out.x <= high && out.y >= low && out.y <= high))
      return failed<Vec2>(key, "out of range");
    return out;
  }
  void fail(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
  }

 private:
  // Returns a default value so the caller can read on without a test after each field; parse looks
  // at problem() once the line is done and drops the replay.
  template <class T>
  T failed(const char* key, const char* why) {
    fail(std::string(key) + ": " + why);
    return T{};
  }

  // A reference: the parsed line must outlive the reader, as it does within one pass of parse's
  // loop.
  const json& j_;
  std::string problem_;
};

// The first marker key found, in the order tested here, decides the kind of record. The record
// starts as End, so an end line needs no branch that sets it; a line with no marker is reported.
Replay::Record readRecord(LineReader& in) {
  Replay::Record r{in.number<long>("frame", 1, 1L << 40), Replay::End{}};
  if (in.find("key")) {
    const int key = in.number<int>("key", 0, static_cast<int>(Key::Count) - 1);
    r.what = KeyEvent{static_cast<Key>(key), in.flag("down")};
  } else if (in.find("pointer")) {
    const int id = in.number<int>("pointer", 0, Input::kMaxPointers - 1);
    const auto phase = std::ranges::find(kPhases, in.text("phase"));
    if (phase == std::end(kPhases)) in.fail("phase: expected down, move or up");
    // The position in kPhases is the enum value, so "move" gives 1. An unknown phase falls back to
    // 0 to keep the cast in range; the line is refused anyway.
    const long index = phase == std::end(kPhases) ? 0 : phase - std::begin(kPhases);
    r.what = PointerEvent{id, static_cast<PointerPhase>(index), in.vec2("at", -1e6f, 1e6f)};
  } else if (in.find("axis")) {
    r.what = Replay::Axis{in.text("axis"), in.number<float>("value", -1, 1)};
  } else if (in.find("focusLost")) {
    r.what = FocusLost{};
  } else if (in.find("screen")) {
    r.what = Replay::Screen{in.vec2("screen", 1, 1e5f)};
  } else if (in.find("hash")) {
    const std::string text = in.text("hash");
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Sixteen digits fill 64 bits exactly, so the value cannot overflow, and text without its
    // leading zeros is refused.
    if (ec != std::errc() || end != text.data() + text.size() || text.size() != 16)
      in.fail("hash: expected 16 hexadecimal digits");
    r.what = Replay::Hash{value};
  } else if (!in.find("end")) {
    in.fail("expected a key, pointer, axis, focusLost, screen, hash or end record");
  }
  return r;
}

void readStart(LineReader& in, Replay& out) {
  // With both bounds at kVersion, another version is out of range; the early return leaves that
  // problem for parse to report.
  if (in.number<int>("citybus replay", Replay::kVersion, Replay::kVersion) != Replay::kVersion)
    return;
  out.frameTime = in.number<float>("frameTime", 1e-4f, Time::kMaxFrameTime);
  out.screen = in.vec2("screen", 1, 1e5f);
  out.seed = in.number<std::uint32_t>("seed", 0, 0xffffffffu);
  out.scene = in.text("scene");
  const json* store = in.find("store");
  if (!store || !store->is_object()) return in.fail("store: expected {\"key\": value}");
  for (const auto& [key, value] : store->items()) {
    // The way a number is written sets its type: 500 becomes an int and 500.0 a float. 3000000000,
    // whole but too big for an int, is refused rather than turned into a float.
    if (value.is_number_integer() && value.get<double>() >= INT_MIN &&
        value.get<double>() <= INT_MAX)
      out.store.emplace_back(key, value.get<int>());
    else if (value.is_number_float() && std::isfinite(value.get<float>()))
      out.store.emplace_back(key, value.get<float>());
    else if (value.is_string())
      out.store.emplace_back(key, value.get<std::string>());
    else
      return in.fail("store: " + key + ": expected an int, a float or a string");
  }
}

}  // namespace

std::string Replay::startLine() const {
  json store = json::object();
  // Each value goes in with its own type; a float of 3 is written as 3.0, so readStart gets a
  // float back.
  for (const auto& [key, value] : this->store)
    std::visit([&, &k = key](const auto& v) { store[k] = v; }, value);
  return json{{"citybus replay", kVersion},
              {"frameTime", frameTime},
              {"screen", pair(screen)},
              {"seed", seed},
              {"scene", scene},
              {"store", store}}
      .dump();
}

std::string Replay::recordLine(const Record& r) {
  json j{{"frame", r.frame}};
  std::visit(
      [&](const auto& what) {
        using T = std::decay_t<decltype(what)>;
        if constexpr (std::is_same_v<T, KeyEvent>) {
          j["key"] = static_cast<int>(what.key);
          j["down"] = what.down;
        } else if constexpr (std::is_same_v<T, PointerEvent>) {
          j["pointer"] = what.id;
          j["phase"] = kPhases[static_cast<int>(what.phase)];
          j["at"] = pair(what.position);
        } else if constexpr (std::is_same_v<T, Axis>) {
          j["axis"] = what.name;
          j["value"] = what.value;
        } else if constexpr (std::is_same_v<T, FocusLost>) {
          j["focusLost"] = true;
        } else if constexpr (std::is_same_v<T, Screen>) {
          j["screen"] = pair(what.size);
        } else if constexpr (std::is_same_v<T, Hash>) {
          j["hash"] = hashText(what.value);
        } else {
          // End comes here, as would a new kind of record without a branch of its own; readRecord
          // needs a matching test too.
          j["end"] = true;
        }
      },
      r.what);
  return j.dump();
}

std::optional<Replay> Replay::parse(std::string_view text, std::string_view fileName,
                                    std::string& error) {
  Replay out;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  long lastFrame = 0;
  bool ended = false;
  auto refuse = [&](const std::string& problem) {
    error = std::string(fileName) + ":" + std::to_string(number) + ": " + problem;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (ended) return refuse("a record after the end");
    // With false as the last argument, bad text gives a discarded value instead of an exception. A
    // blank line is refused here too.
    const json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return refuse("not a JSON object");
    LineReader in(j);
    if (number == 1) {
      readStart(in, out);
    } else {
      Record r = readRecord(in);
      // Equal frames pass, as several events can share one: 5, 5, 7 is accepted, and a 6 after it
      // is refused.
      if (in.problem().empty() && r.frame < lastFrame)
        in.fail("frame: before the frame of the line above");
      lastFrame = r.frame;
      ended = std::holds_alternative<End>(r.what);
      out.records.push_back(std::move(r));
    }
    if (!in.problem().empty()) return refuse(in.problem());
  }
  // A run that crashed leaves no end record: its replay ends with its last record.
  if (number == 0) {
    error = std::string(fileName) + ": an empty file";
    return std::nullopt;
  }
  return out;
}

std::optional<Replay> Replay::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file leaves text empty, and parse then reports it.
  text << in.rdbuf();
  return parse(text.str(), path, error);
}

}  // namespace cb
