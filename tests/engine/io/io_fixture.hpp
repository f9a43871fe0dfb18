#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/calls.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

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

// A content folder of its own for one test, removed afterwards.
class TempContent {
 public:
  TempContent() {
    static int made = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("citybus_io_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
    std::filesystem::create_directories(dir_ / "prefabs");
  }
  ~TempContent() { std::filesystem::remove_all(dir_); }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  void write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }
  void prefab(const std::string& name, const std::string& text) const {
    write("prefabs/" + name + ".json", text);
  }

 private:
  std::filesystem::path dir_;
};

// Error lines logged since the last Log::clearRecent().
inline std::vector<std::string> errorLines() {
  std::vector<std::string> out;
  for (const cb::LogLine& l : cb::Log::recent())
    if (l.level == cb::LogLevel::Error) out.push_back(l.text);
  return out;
}
