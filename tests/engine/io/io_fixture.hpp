#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/calls.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "error_lines.hpp"
#include "temp_content.hpp"

// Behaviours for the loader tests; registered in scene_file_test.cpp.

// A target for click lists.
class Counter : public cb::Behaviour {
 public:
  static inline int awakes = 0;
  int total = 0;
  float amount = 0;
  std::string said;
  int pings = 0;
  void awake() override { ++awakes; }
  void Add(int n) { total += n; }
  void Scale(float f) { amount = f; }
  void Say(const std::string& s) { said = s; }
  void Ping() { ++pings; }
};

// Answers to Counter's name and operations too.
class BigCounter : public Counter {
 public:
  void Double() { total *= 2; }
};

// One field of every kind the loader reads; notes what it saw when it woke.
class Gauge : public cb::Behaviour {
 public:
  enum class Gear { Park, Drive, Reverse };
  static inline int awakes = 0;
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  cb::Vec2 size;
  cb::Vec3 offset;
  cb::Color tint;
  cb::Quat turn;
  cb::Ref<cb::Object> target;
  cb::Ref<Counter> counter;
  std::vector<int> steps;
  std::vector<float> laps{1};  // checked at load: never empty
  std::vector<cb::Ref<cb::Object>> stops;
  std::vector<cb::Call> onClick;
  std::vector<cb::Call> onDone;
  Gear gear = Gear::Park;
  std::string weather = "Sun";
  int countAtAwake = -1;
  cb::Object* targetAtAwake = nullptr;
  void awake() override {
    ++awakes;
    countAtAwake = count;
    targetAtAwake = target.get();
  }
  float pressure() const { return pressure_; }

 private:
  CB_REGISTER_FRIEND(Gauge);
  float pressure_ = 0;
};

using cbtest::errorLines;
using cbtest::TempContent;
