#include "tools/bot/navigator.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/model.hpp"

namespace bot {
namespace {

constexpr float kMargin = 40;  // metres of ground surveyed round the places
constexpr float kTop = 60, kDepth = 200;
// Metres straight on into a bay: the longest is the easiest to line up, but one that starts
// across the street cannot be reached turning in from the street's own lane. A metre shorter
// is worth it only for a metre less against the traffic.
constexpr float kLeadIns[] = {24, 14, 8};
constexpr float kShorterLeadIn = RoutePlanner::kWrongSide;

// The art the streets are drawn with: where the asphalt is.
constexpr float kStreetWidth = 12;

void markStreets(cb::World& world, GroundMap& map) {
  std::vector<cb::Model*> models;
  world.scene().findObjectsOfType(models);
  for (const cb::Model* m : models) {
    const bool street = m->model == "street", junction = m->model == "junction";
    if (!street && !junction) continue;
    const cb::Transform& t = m->object().transform();
    const float width = m->size.x > 0 ? m->size.x : kStreetWidth;
    const float length = junction ? width : m->size.z;
    map.markRoad(onGround(t.position()), unit(onGround(t.forward())), width, length, street);
  }
}

const RoutePlanner::Clearance kBus{.least = 2.2f, .wanted = 4, .step = 0.35f, .freeRadius = 8};
const RoutePlanner::Clearance kOnFoot{
    .least = 0.5f, .wanted = 1, .step = 0.35f, .freeRadius = 2, .streets = false};

}  // namespace

void Navigator::include(Ground place) {
  if (place.x >= low_.x && place.y >= low_.y && place.x <= high_.x && place.y <= high_.y) return;
  low_ = {std::min(low_.x, place.x), std::min(low_.y, place.y)};
  high_ = {std::max(high_.x, place.x), std::max(high_.y, place.y)};
  stale_ = true;
}

void Navigator::surveyIfNeeded() {
  if (!stale_) return;
  stale_ = false;
  const Ground margin{kMargin, kMargin};
  map_ = GroundMap::survey(world_, {low_ - margin, high_ + margin, 1}, kTop, kDepth);
  markStreets(world_, map_);
  bus_.emplace(map_, kBus);
  walker_.emplace(map_, kOnFoot);
}

std::vector<Ground> Navigator::driveRoute(Ground from, Ground fromFacing, Ground to,
                                          Ground toFacing, float turnRadius) {
  include(from);
  include(to);
  surveyIfNeeded();
  return bus_->planDrive(from, fromFacing, to, toFacing, turnRadius);
}

std::vector<Ground> Navigator::bayRoute(Ground from, Ground fromFacing, Ground bay,
                                        Ground bayFacing, float turnRadius) {
  // Already near the bay's line behind it, facing its way: along the line itself, from level
  // with the bus, so that it steers onto the line on the way in.
  const Ground behind = from - bay;
  if (dot(behind, bayFacing) < -4 && std::abs(cross(bayFacing, behind)) < 1.5f &&
      dot(fromFacing, bayFacing) > 0.95f)
    return {bay + bayFacing * dot(behind, bayFacing), bay};
  include(from);
  include(bay - bayFacing * kLeadIns[0]);
  surveyIfNeeded();
  std::vector<Ground> best;
  float bestCost = 1e9f;
  for (const float leadIn : kLeadIns) {
    float cost = 0;
    std::vector<Ground> way =
        bus_->planDrive(from, fromFacing, bay - bayFacing * leadIn, bayFacing, turnRadius, &cost);
    cost += (kLeadIns[0] - leadIn) * kShorterLeadIn;
    if (way.empty() || cost >= bestCost) continue;
    bestCost = cost;
    best = std::move(way);
    best.push_back(bay);
  }
  return best;
}

std::optional<std::pair<Ground, Ground>> Navigator::laneNear(Ground near) {
  include(near);
  surveyIfNeeded();
  std::optional<std::pair<Ground, Ground>> best;
  float bestDistance = 1e9f;
  for (int r = 0; r < map_.rows(); ++r)
    for (int c = 0; c < map_.columns(); ++c) {
      const GroundMap::Lane* lane = map_.laneAt(map_.index(c, r));
      if (!lane || lane->along == Ground{} || bus_->clearanceAt(map_.centre(c, r)) < kBus.wanted)
        continue;
      if (std::abs(std::abs(lane->offset) - lane->width / 4) > map_.cell()) continue;
      const float d = (map_.centre(c, r) - near).length();
      if (d >= bestDistance) continue;
      bestDistance = d;
      best = {{map_.centre(c, r), lane->offset > 0 ? lane->along : lane->along * -1.0f}};
    }
  return best;
}

std::vector<Ground> Navigator::walkRoute(Ground from, Ground to) {
  include(from);
  include(to);
  surveyIfNeeded();
  std::vector<Ground> route = walker_->plan(from, to);
  if (route.empty()) route = {from, to};
  return route;
}

}  // namespace bot
