/*
 * Folds the state of a world into one 64-bit number: scene name, clocks, store, then bodies. The
 * order of the bytes counts, so the same values visited in another order give another hash.
 */
#include "engine/headless/state_hash.hpp"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace cb {

namespace {

// FNV-1a over the bytes of each value, lengths included so that "ab","c" and "a","bc" differ.
class Digest {
 public:
  // Hashes the bytes as they lie in memory, so 0.0f and -0.0f differ though they compare equal,
  // and the platform's type sizes and byte order matter.
  template <class T>
  requires std::is_arithmetic_v<T>
  void add(T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) mix(b);
  }
  void add(std::string_view text) {
    add(text.size());
    for (char c : text) mix(static_cast<unsigned char>(c));
  }
  void add(Vec3 v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(Quat q) {
    add(q.x);
    add(q.y);
    add(q.z);
    add(q.w);
  }
  std::uint64_t value() const { return hash_; }

 private:
  void mix(unsigned char b) { hash_ = (hash_ ^ b) * 0x100000001b3ull; }
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t stateHash(World& world) {
  Digest d;
  SceneManager& scenes = world.scenes();
  d.add(scenes.activeSceneName());
  const Time& time = world.time();
  d.add(time.frameCount());
  d.add(time.time());
  d.add(time.unscaledTime());
  d.add(time.timeScale());
  for (const auto& [key, value] : world.store().entries()) {
    d.add(key);
    // The index tells the types apart: int 0 and float 0 have the same bytes.
    d.add(value.index());
    std::visit([&](const auto& v) { d.add(v); }, value);
  }
  scenes.activeScene().forEachObject([&](const Object& o) {
    const Rigidbody* body = o.getComponent<Rigidbody>();
    // Objects without a body are left out, so a change in them shows only once it reaches
    // something hashed.
    if (!body) return;
    d.add(o.name());
    d.add(o.transform().position());
    d.add(o.transform().rotation());
    d.add(body->velocity());
    d.add(body->angularVelocity());
  });
  return d.value();
}

std::string hashText(std::uint64_t hash) {
  // Sixteen digits and the closing null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace cb
