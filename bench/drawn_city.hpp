#pragma once

#include <string>

namespace cb {
class World;
}

namespace bench {

/// A city of `blocks` × `blocks` blocks of 64 m, as heavy as the game's biggest level: streets
/// with lamps, junctions with signals, houses, shops, offices and a hotel, parks, traffic and
/// people, the player's bus with the camera behind it, under content/prefabs/sky/`sky`.
void buildDrawnCity(cb::World& world, int blocks, const std::string& sky);

}  // namespace bench
