#include "tools/bot/route_planner.hpp"

#include <algorithm>
#include <cmath>
#include <queue>

namespace bot {
namespace {

constexpr float kFar = 1e9f;
constexpr float kShortCutMargin = 0.5f;
constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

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

float RoutePlanner::clearanceAt(Ground p) const {
  int c = 0, r = 0;
  map_.cellOf(p, c, r);
  return distance_[map_.index(c, r)];
}

bool RoutePlanner::passable(int cell, int start, int goal, float margin) const {
  if (distance_[cell] >= clearance_.least + margin) return true;
  const int c = cell % map_.columns(), r = cell / map_.columns();
  if (map_.height(c, r) == GroundMap::kNone) return false;
  const Ground p = map_.centre(c, r);
  for (const int end : {start, goal})
    if ((map_.centre(end % map_.columns(), end / map_.columns()) - p).length() <=
        clearance_.freeRadius)
      return true;
  return false;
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
      const float tight = std::max(0.0f, clearance_.wanted - distance_[next]) / clearance_.wanted;
      const float g = cost[cell] + length * (1 + 4 * tight);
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
