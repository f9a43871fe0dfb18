#pragma once

namespace cb {

class World;

/// An engine part that takes its turn in the frame: physics, widgets, sound, drawing. Each
/// hook is called for every subsystem in order of `order()`, lowest first.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual int order() const { return 0; }
  /// Frame step 2, after device events are in the input state.
  virtual void input(World&) {}
  /// Frame step 4, after the fixed-step callbacks of one step: step the simulation and deliver
  /// its contacts.
  virtual void fixedStep(World&) {}
  /// Frame step 7, after the late callbacks.
  virtual void lateFrame(World&) {}
  /// Frame step 10.
  virtual void draw(World&) {}
  /// Once the frame is over and its input cleared (replays hash and feed the next frame here).
  virtual void frameEnd(World&) {}
  /// Before the behaviours of the old scene are destroyed.
  virtual void sceneUnloading(World&) {}
};

}  // namespace cb
