#include "tools/bot/route_planner.hpp"

#include <algorithm>
#include <cmath>
#include <queue>

namespace bot {
namespace {

constexpr float kFar = 1e9f;
constexpr float kShortCutMargin = 0.5f;
// Across a square, a lawn or a yard only where the street is much longer.
constexpr float kOffRoad = 8;
constexpr float kOffCentre = 1;    // of a lane's half width, away from its middle
constexpr float kLaneEdge = 0.5f;  // metres right of the middle line where the lane begins
constexpr float kAcross = 0.3f;    // going across a street, its lanes do not matter
constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
// Driving: a way is checked every kSample metres, turning costs kTurnToll more a metre, and the
// way's points lie kArc metres apart.
constexpr float kSample = 0.5f, kTurnToll = 0.15f, kArc = 2.5f;
// A direct way keeps to its lanes: away from its ends no metre of it may cost more than this,
// which is a lane's middle two thirds.
constexpr float kShotToll = 1 + kOffCentre * 2 / 3;

}  // namespace

RoutePlanner::RoutePlanner(const GroundMap& map, Clearance clearance)
    : map_(map), clearance_(clearance) {
  markObstacles();
  measureClearance();
}

void RoutePlanner::markObstacles() {
  distance_.assign(static_cast<std::size_t>(map_.columns()) * map_.rows(), kFar);
  for (int r = 0; r < map_.rows(); ++r)
    for (int c = 0; c < map_.columns(); ++c) {
      const float h = map_.height(c, r);
      bool obstacle = h == GroundMap::kNone;
      for (const auto& s : kSteps) {
        if (obstacle) break;
        const int nc = c + s[0], nr = r + s[1];
        if (!map_.inside(nc, nr)) continue;
        const float n = map_.height(nc, nr);
        obstacle = n == GroundMap::kNone || std::abs(n - h) > clearance_.step;
      }
      if (obstacle) distance_[map_.index(c, r)] = 0;
    }
}

void RoutePlanner::measureClearance() {
  // Two sweeps of a chamfer distance: exact enough to keep a vehicle off the walls.
  const float straight = map_.cell(), diagonal = map_.cell() * std::sqrt(2.0f);
  const auto relax = [&](int c, int r, int dc, int dr, float cost) {
    if (!map_.inside(c + dc, r + dr)) return;
    float& d = distance_[map_.index(c, r)];
    d = std::min(d, distance_[map_.index(c + dc, r + dr)] + cost);
  };
  for (int r = 0; r < map_.rows(); ++r)
    for (int c = 0; c < map_.columns(); ++c) {
      relax(c, r, -1, 0, straight);
      relax(c, r, 0, -1, straight);
      relax(c, r, -1, -1, diagonal);
      relax(c, r, 1, -1, diagonal);
    }
  for (int r = map_.rows() - 1; r >= 0; --r)
    for (int c = map_.columns() - 1; c >= 0; --c) {
      relax(c, r, 1, 0, straight);
      relax(c, r, 0, 1, straight);
      relax(c, r, 1, 1, diagonal);
      relax(c, r, -1, 1, diagonal);
    }
}

float RoutePlanner::toll(int cell, Ground way) const {
  if (!clearance_.streets) return 1;
  if (map_.offRoad(cell)) return kOffRoad;
  const GroundMap::Lane* lane = map_.laneAt(cell);
  if (!lane || lane->along == Ground{}) return 1;
  const float along = dot(way, lane->along);
  if (std::abs(along) < kAcross) return 1;
  const float right = along > 0 ? lane->offset : -lane->offset;
  if (right < kLaneEdge) return kWrongSide;
  return 1 + kOffCentre * std::abs(right - lane->width / 4) / (lane->width / 4);
}

float RoutePlanner::stepCost(int cell, Ground way) const {
  const float tight = std::max(0.0f, clearance_.wanted - distance_[cell]) / clearance_.wanted;
  return (1 + 4 * tight) * toll(cell, way);
}

float RoutePlanner::clearanceAt(Ground p) const {
  int c = 0, r = 0;
  map_.cellOf(p, c, r);
  return distance_[map_.index(c, r)];
}

bool RoutePlanner::nearEnd(int cell, int start, int goal) const {
  const auto at = [&](int i) { return map_.centre(i % map_.columns(), i / map_.columns()); };
  return (at(start) - at(cell)).length() <= clearance_.freeRadius ||
         (at(goal) - at(cell)).length() <= clearance_.freeRadius;
}

bool RoutePlanner::passable(int cell, int start, int goal, float margin) const {
  if (distance_[cell] >= clearance_.least + margin) return true;
  const int c = cell % map_.columns(), r = cell / map_.columns();
  return map_.height(c, r) != GroundMap::kNone && nearEnd(cell, start, goal);
}

std::vector<Ground> RoutePlanner::plan(Ground from, Ground to) const {
  int sc = 0, sr = 0, gc = 0, gr = 0;
  map_.cellOf(from, sc, sr);
  map_.cellOf(to, gc, gr);
  const int start = map_.index(sc, sr), goal = map_.index(gc, gr);
  const std::size_t cells = distance_.size();
  std::vector<float> cost(cells, kFar);
  std::vector<int> cameFrom(cells, -1);
  using Entry = std::pair<float, int>;  // estimated total, cell
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const auto estimate = [&](int cell) {
    return (map_.centre(cell % map_.columns(), cell / map_.columns()) - map_.centre(gc, gr))
        .length();
  };
  cost[start] = 0;
  open.push({estimate(start), start});
  while (!open.empty()) {
    const auto [f, cell] = open.top();
    open.pop();
    if (cell == goal) break;
    if (f - estimate(cell) > cost[cell] + 1e-3f) continue;  // a stale entry
    const int c = cell % map_.columns(), r = cell / map_.columns();
    for (const auto& s : kSteps) {
      const int nc = c + s[0], nr = r + s[1];
      if (!map_.inside(nc, nr)) continue;
      const int next = map_.index(nc, nr);
      if (!passable(next, start, goal, 0)) continue;
      const float length = map_.cell() * ((s[0] && s[1]) ? std::sqrt(2.0f) : 1.0f);
      const Ground way = unit(Ground{static_cast<float>(s[0]), static_cast<float>(s[1])});
      const float g = cost[cell] + length * stepCost(next, way);
      if (g >= cost[next]) continue;
      cost[next] = g;
      cameFrom[next] = cell;
      open.push({g + estimate(next), next});
    }
  }
  if (cost[goal] >= kFar) return {};
  std::vector<int> path;
  for (int cell = goal; cell != -1; cell = cameFrom[cell]) path.push_back(cell);
  std::reverse(path.begin(), path.end());
  std::vector<Ground> route = straighten(path, start, goal);
  route.front() = from;
  route.back() = to;
  return route;
}

std::vector<Ground> RoutePlanner::planDrive(Ground from, Ground fromFacing, Ground to,
                                            Ground toFacing, float turnRadius, float* cost) const {
  // Hybrid A*: states are a cell and one of kHeadings headings; each step drives an arc of
  // kArc metres turning full left, straight or full right, checked along the way.
  constexpr int kHeadings = 24;
  constexpr float kReach = 2.0f;
  constexpr float kAligned = 0.2f;  // radians off the way it should arrive facing
  constexpr float kTwoPi = 6.2831853f;
  constexpr int kSubsteps = static_cast<int>(kArc / kSample);
  constexpr std::size_t kMostStates = 600000;
  // Near the goal it tries the direct way to it every few states, which arrives exactly.
  constexpr float kShotRange = 60;
  constexpr int kShotEvery = 8;
  const auto angleOf = [](Ground d) { return std::atan2(d.x, d.y); };  // 0 north, clockwise
  const auto binOf = [&](float angle) {
    const int b = static_cast<int>(std::lround(angle / kTwoPi * kHeadings));
    return ((b % kHeadings) + kHeadings) % kHeadings;
  };
  int sc = 0, sr = 0, gc = 0, gr = 0;
  map_.cellOf(from, sc, sr);
  map_.cellOf(to, gc, gr);
  const int start = map_.index(sc, sr), goal = map_.index(gc, gr);
  const float goalAngle = angleOf(toFacing);
  struct State {
    Ground at;
    float angle;
    float cost;
    int parent;
  };
  std::vector<State> states;
  std::vector<float> best(distance_.size() * kHeadings, kFar);
  using Entry = std::pair<float, int>;  // estimated total, state
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  states.push_back({from, angleOf(fromFacing), 0, -1});
  open.push({(to - from).length(), 0});
  int found = -1;
  std::vector<Ground> shot;
  float shotCost = 0;
  for (int expanded = 0; !open.empty() && states.size() < kMostStates; ++expanded) {
    const int index = open.top().second;
    open.pop();
    const State s = states[index];
    const float turn = std::remainder(s.angle - goalAngle, kTwoPi);
    if ((s.at - to).length() < kReach && std::abs(turn) < kAligned) {
      found = index;
      break;
    }
    if (expanded % kShotEvery == 0 && (s.at - to).length() < kShotRange) {
      shot = shoot({s.at, s.angle}, {to, goalAngle}, turnRadius, start, goal, shotCost);
      if (!shot.empty()) {
        found = index;
        break;
      }
    }
    for (const int steer : {-1, 0, 1}) {
      Ground at = s.at;
      float angle = s.angle, spent = s.cost;
      bool clear = true;
      for (int k = 0; k < kSubsteps && clear; ++k) {
        angle += steer * (kArc / kSubsteps) / turnRadius;
        const Ground way{std::sin(angle), std::cos(angle)};
        at = at + way * (kArc / kSubsteps);
        int c = 0, r = 0;
        map_.cellOf(at, c, r);
        const int cell = map_.index(c, r);
        clear = passable(cell, start, goal, 0);
        spent += (kArc / kSubsteps) * (stepCost(cell, way) + (steer ? kTurnToll : 0));
      }
      if (!clear) continue;
      int c = 0, r = 0;
      map_.cellOf(at, c, r);
      const std::size_t key = static_cast<std::size_t>(map_.index(c, r)) * kHeadings + binOf(angle);
      if (spent >= best[key]) continue;
      best[key] = spent;
      states.push_back({at, angle, spent, index});
      open.push({spent + (to - at).length(), static_cast<int>(states.size() - 1)});
    }
  }
  if (found < 0) return {};
  if (cost) *cost = states[found].cost + shotCost;
  std::vector<Ground> route;
  for (int i = found; i >= 0; i = states[i].parent) route.push_back(states[i].at);
  std::reverse(route.begin(), route.end());
  if (!shot.empty()) {
    route.insert(route.end(), shot.begin(), shot.end());
    return route;
  }
  // The search stops near the goal, maybe past it: on to it only if it is still ahead.
  const Ground last{std::sin(states[found].angle), std::cos(states[found].angle)};
  if (dot(to - route.back(), last) > 0) route.push_back(to);
  return route;
}

std::vector<Ground> RoutePlanner::shoot(Pose from, Pose to, float turnRadius, int start, int goal,
                                        float& cost) const {
  for (const ArcLineArc& way : arcLineArcs(from, to, turnRadius)) {
    std::vector<Ground> points;
    cost = 0;
    Pose at = from;
    float sinceLast = 0;
    bool clear = true;
    for (const Piece& piece : way) {
      // Points close together on the last piece, so that the way's last stretch faces as the
      // goal does.
      const float apart = &piece == &way.back() ? kSample : kArc;
      for (float done = 0; clear && done < piece.length; done += kSample) {
        const float step = std::min(kSample, piece.length - done);
        at = drive(at, piece, step, turnRadius);
        int c = 0, r = 0;
        map_.cellOf(at.at, c, r);
        const int cell = map_.index(c, r);
        const Ground heading{std::sin(at.angle), std::cos(at.angle)};
        clear = passable(cell, start, goal, 0) &&
                (toll(cell, heading) <= kShotToll || nearEnd(cell, start, goal));
        cost += step * (stepCost(cell, heading) + (piece.turn ? kTurnToll : 0));
        if ((sinceLast += step) >= apart - 1e-3f) {
          points.push_back(at.at);
          sinceLast = 0;
        }
      }
      if (!clear) break;
    }
    if (!clear) continue;
    if (points.empty() || (points.back() - to.at).length() > 1e-3f) points.push_back(to.at);
    return points;
  }
  return {};
}

bool RoutePlanner::clearLine(Ground a, Ground b, int start, int goal) const {
  const float length = (b - a).length();
  const int samples = static_cast<int>(std::ceil(length / (map_.cell() * 0.5f)));
  for (int i = 1; i < samples; ++i) {
    int c = 0, r = 0;
    map_.cellOf(a + (b - a) * (static_cast<float>(i) / samples), c, r);
    // Short cuts keep a little more room than the search, so corners are not cut close.
    if (!passable(map_.index(c, r), start, goal, kShortCutMargin)) return false;
  }
  return true;
}

std::vector<Ground> RoutePlanner::straighten(const std::vector<int>& cells, int start,
                                             int goal) const {
  const auto at = [&](int cell) {
    return map_.centre(cell % map_.columns(), cell / map_.columns());
  };
  std::vector<Ground> route{at(cells.front())};
  std::size_t i = 0;
  while (i + 1 < cells.size()) {
    std::size_t j = i + 1;
    while (j + 1 < cells.size() && clearLine(at(cells[i]), at(cells[j + 1]), start, goal)) ++j;
    route.push_back(at(cells[j]));
    i = j;
  }
  if (route.size() == 1) route.push_back(at(cells.back()));
  return route;
}

}  // namespace bot
