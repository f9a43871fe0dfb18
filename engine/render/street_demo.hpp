#pragma once

namespace cb {

class Scene;

/// A street made in code: a bus at a stop on a lane-marked road between buildings, with
/// traffic, people, trees, lamps, the hotel, a glowing pick-up, daylight with shadows and
/// fog, and a driving screen's widgets over it. Screenshots, the render test and the drawing
/// benchmark use it.
void buildStreetDemo(Scene& scene);

}  // namespace cb
