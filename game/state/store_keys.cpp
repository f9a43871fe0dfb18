/*
 * Builds the ownership key of one bus, so 3 gives "Bus3Status".
 */
#include "game/state/store_keys.hpp"

namespace game {

std::string busStatusKey(int busNumber) { return "Bus" + std::to_string(busNumber) + "Status"; }

}  // namespace game
