#pragma once

#include <stb_truetype.h>

#include <filesystem>
#include <vector>

namespace cb::gl {

/// DejaVu Sans, regular and bold, from the fonts-dejavu-core package.
inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// One TrueType face read with stb_truetype, measured at a base size of `kBasePixels` per em.
class FontFace {
 public:
  static constexpr float kBasePixels = 36;

  /// Returns false (after one error line) when the file cannot be read or is not a font.
  bool load(const std::filesystem::path& path);
  bool loaded() const { return loaded_; }

  // All in base-size pixels.
  float ascent() const { return ascent_ * scale_; }
  float lineHeight() const { return (ascent_ - descent_ + lineGap_) * scale_; }
  float advance(char32_t code) const;
  float kerning(char32_t left, char32_t right) const;
  bool has(char32_t code) const;

  struct Box {
    int width = 0, height = 0;
    int left = 0, top = 0;  // relative to the pen on the baseline, y down
    bool operator==(const Box&) const = default;
  };
  /// Where the glyph's distance field with `padding` pixels around it lies, found without
  /// making it; empty for blank glyphs.
  Box fieldBox(char32_t code, int padding) const;

  struct Bitmap {
    std::vector<unsigned char> pixels;  // distance field: 128 on the outline, more inside
    Box box;
  };
  /// The glyph's distance field over fieldBox(code, padding).
  Bitmap distanceField(char32_t code, int padding) const;

 private:
  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
  float scale_ = 1;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  bool loaded_ = false;
};

}  // namespace cb::gl
