#pragma once

// Parts that the bus and car models share.

#include <string>

#include "engine/render/meshes/model_kit.hpp"

namespace cb::vehicle_parts {

/// Perceived brightness, to pick a stripe that shows on a livery.
float luma(Color c);
/// A wheel pivot at `centre`, its axle along X, that vehicle code turns by name.
Object& wheel(Object& parent, std::string name, Vec3 centre, float radius, float width);
/// A pane from the top of a body edge up to a roof edge: `run` metres along Z over `rise`,
/// leaning forward (`sign` 1) or back (-1).
void slantedPane(Object& root, const char* name, float z, float baseY, float run, float rise,
                 float width, float sign, const Material& glass);
/// A plug door on the right side, `height` tall from the step at `floorY`, which the "doors"
/// animation opens by name.
void door(Object& root, const std::string& name, float x, float z, float floorY, float height,
          const Material& glass, const Material& frame);

/// What lights a vehicle at night: a beam ahead from "Headlights" (a spot light), and a glow
/// on each headlight and tail light, `halfSpan` either side of the middle at the given
/// heights and ends.
void nightLamps(Object& root, float halfSpan, float headY, float front, float tailY, float rear);

}  // namespace cb::vehicle_parts
