#pragma once

#include <string_view>

namespace cb {
class Object;
}  // namespace cb

namespace bot {

class SceneIndex;

/// A shown button whose click list calls the operation `op`, or null: the bot finds a button
/// by what it does, as a player finds it by its label.
cb::Object* buttonCalling(SceneIndex& scene, std::string_view op);
/// The same for a call with the argument `arg` (a level button of a list).
cb::Object* buttonCalling(SceneIndex& scene, std::string_view op, int arg);

/// A shown hold-to-act widget (a pedal or a steering button) whose press calls `op` with an
/// argument of the sign of `sign`, or null.
cb::Object* pressCalling(SceneIndex& scene, std::string_view op, int sign);

}  // namespace bot
