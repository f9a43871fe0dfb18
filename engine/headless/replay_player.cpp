/*
 * Plays recorded records back into a world through one cursor, next_, which feed() and frameEnd()
 * both move forward. start() restores the store, the seed and the screen, then feeds frame 1;
 * after that each frameEnd() checks the hash of the frame that has just run and feeds the input of
 * the next. The cursor does not go back during a replay, so the records must be in frame order,
 * with a frame's hash after its input.
 */
#include "engine/headless/replay_player.hpp"

#include "engine/core/world.hpp"
#include "engine/headless/state_hash.hpp"
#include "engine/ui/ui_system.hpp"

namespace cb {

void ReplayPlayer::start(Replay replay) {
  replay_ = std::move(replay);
  next_ = 0;
  matched_ = 0;
  lastMatch_ = 0;
  parted_.clear();
  ProgressStore& store = world_.store();
  for (const auto& [key, value] : replay_.store)
    std::visit(
        [&, &k = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>)
            store.setInt(k, v);
          else if constexpr (std::is_same_v<T, float>)
            store.setFloat(k, v);
          else
            store.setString(k, v);
        },
        value);
  world_.random().seed(replay_.seed);
  world_.service<UiSystem>().setScreenSize(replay_.screen);
  // frameEnd() feeds only the frame after the one that ended, so the first frame's input has to be
  // put in here.
  feed(1);
}

long ReplayPlayer::frames() const {
  return replay_.records.empty() ? 0 : replay_.records.back().frame;
}

bool ReplayPlayer::done() const { return world_.time().frameCount() >= frames(); }

void ReplayPlayer::frameEnd(World& world) {
  const long frame = world.time().frameCount();
  const std::vector<Replay::Record>& records = replay_.records;
  // Also steps over records that feed() left behind, such as input after a hash of the same frame;
  // otherwise the cursor would stay on a past frame and feed nothing more.
  for (; next_ < records.size() && records[next_].frame <= frame; ++next_) {
    const auto* recorded = std::get_if<Replay::Hash>(&records[next_].what);
    // After the first mismatch later hashes are passed over unchecked, so parted_ keeps the place
    // where the runs first differed.
    if (!recorded || records[next_].frame != frame || !parted_.empty()) continue;
    const std::uint64_t now = stateHash(world);
    if (now == recorded->value) {
      ++matched_;
      lastMatch_ = frame;
      continue;
    }
    parted_ = "the replay parts from its recording at frame " + std::to_string(frame) + " (" +
              std::to_string(frame * replay_.frameTime) + " s): state hash " + hashText(now) +
              ", recorded " + hashText(recorded->value) + "; they last agreed at frame " +
              std::to_string(lastMatch_);
  }
  feed(frame + 1);
}

void ReplayPlayer::feed(long frame) {
  // The records of a frame are its input, then its hash, which waits for the frame's end.
  const std::vector<Replay::Record>& records = replay_.records;
  Input& input = world_.input();
  for (; next_ < records.size() && records[next_].frame == frame &&
         !std::holds_alternative<Replay::Hash>(records[next_].what);
       ++next_)
    std::visit(
        [&](const auto& what) {
          using T = std::decay_t<decltype(what)>;
          // An End record matches no branch: it feeds nothing and counts only through its frame
          // number in frames().
          if constexpr (std::is_same_v<T, KeyEvent>)
            input.setKey(what.key, what.down);
          else if constexpr (std::is_same_v<T, PointerEvent>)
            input.pointer(what.id, what.phase, what.position);
          else if constexpr (std::is_same_v<T, Replay::Axis>)
            input.setDeviceAxis(what.name, what.value);
          else if constexpr (std::is_same_v<T, FocusLost>)
            input.loseFocus();
          else if constexpr (std::is_same_v<T, Replay::Screen>)
            world_.service<UiSystem>().setScreenSize(what.size);
        },
        records[next_].what);
}

}  // namespace cb
