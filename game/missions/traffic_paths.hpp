#pragma once

// Traffic cars drive along their paths; the stops hold them where they are and let them go on
// from there.

namespace cb {
class Object;
}

namespace game {

/// Holds the path follower on `car` until driveOnPath; a car without one is left alone.
void holdOnPath(cb::Object& car);
void driveOnPath(cb::Object& car);

}  // namespace game
