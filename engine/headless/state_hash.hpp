#pragma once

#include <cstdint>
#include <string>

namespace cb {

class World;

/// A digest of what a replay must reproduce: the scene being played, the clocks, every value
/// of the store, and the pose and velocities of every body. Equal games give equal hashes;
/// one changed bit of any of these gives another.
std::uint64_t stateHash(World& world);
/// A hash as replay files and reports write it: 16 hexadecimal digits.
std::string hashText(std::uint64_t hash);

}  // namespace cb
