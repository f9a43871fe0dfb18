#pragma once

#include <vector>

#include "tools/bot/ground.hpp"

namespace cb {
class World;
}

namespace bot {

/// The way along the arcade course on show: from the car's start marker along the middle of
/// each deck in the course's order, over the ramps and gaps between them, through the finish
/// volume and on a little. Empty when the scene shows no course.
std::vector<Ground> courseRoute(cb::World& world);

}  // namespace bot
