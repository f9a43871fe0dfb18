#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cb::gl {

class ScenePass;

/// The pictures of scenes the widgets name (engine/core/pictures.hpp), each drawn once into a
/// texture of its own with the current OpenGL context, the first time it is asked for.
class PictureBank {
 public:
  static constexpr int kWidth = 960;
  static constexpr int kHeight = 600;

  PictureBank();
  ~PictureBank();
  PictureBank(const PictureBank&) = delete;
  PictureBank& operator=(const PictureBank&) = delete;

  /// The picture's texture; 0 when it cannot be made (said once).
  GLuint texture(std::string_view name);

 private:
  struct Entry {
    std::string name;
    GLuint texture;
  };
  GLuint make(std::string_view name);

  std::vector<Entry> entries_;
  std::unique_ptr<ScenePass> pass_;
};

}  // namespace cb::gl
