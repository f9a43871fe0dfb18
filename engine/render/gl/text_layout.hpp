#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace cb::gl {

class FontFace;

/// A glyph placed in a text box: its pen position on the baseline, in box pixels from the
/// box's top-left corner, y down.
struct PlacedGlyph {
  char32_t code;
  float x, y;
};

/// Reads one UTF-8 code point from `text` at `at`, moving `at` past it; a broken sequence
/// reads as U+FFFD and moves one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

/// Lays text out in a box of `box` pixels at `pixels` per em: lines break at '\n' and, when
/// a word would cross the right edge, at the last space; each line sits by `column` (0 left,
/// 1 centre, 2 right), the block by `row` (0 top, 1 middle, 2 bottom). Lines that do not fit
/// run over the box's edges. Fills `out` (cleared first) with the visible glyphs.
class TextLayout {
 public:
  void layout(const FontFace& face, std::string_view text, float pixels, Vec2 box, int column,
              int row, std::vector<PlacedGlyph>& out);
  /// Widths of the lines of the last layout, in pixels.
  std::vector<float> lineWidths() const;

 private:
  struct Line {
    std::size_t first, end;  // glyphs of `out`
    float width;
  };
  std::vector<Line> lines_;
};

}  // namespace cb::gl
