#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace cb {

class MeshRenderer;

/// The painted outline of a "parkingbay" model, in one colour that code may change while it
/// plays (how well a bus lines up, red to green). It finds the outline's lines, the parts
/// named "Line…", when it wakes.
class BayMarking : public Behaviour {
 public:
  Color color{0.95f, 0.95f, 0.92f, 1};

  void setColor(Color c);
  void awake() override;

 private:
  std::vector<Ref<MeshRenderer>> lines_;
};

}  // namespace cb
