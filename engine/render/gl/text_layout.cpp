/*
 * Turns UTF-8 text into placed glyphs in two passes. The first decodes with nextCodePoint, sets x
 * from the start of each line and records lines as index ranges into `out`; the second shifts them
 * for alignment, once widths and line count are known. The lines stay for lineWidths until the
 * next layout.
 */
#include "engine/render/gl/text_layout.hpp"

#include "engine/render/gl/font_face.hpp"

namespace cb::gl {

char32_t nextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) {
    ++at;
    return 0xfffd;
  }
  // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9 gives 3, then 3
  // * 64 + 0x29 = U+00E9.
  char32_t code = lead & (0x3f >> extra);
  for (int i = 1; i <= extra; ++i) {
    const unsigned char c = byte(at + static_cast<std::size_t>(i));
    if ((c & 0xc0) != 0x80) {
      ++at;
      return 0xfffd;
    }
    code = (code << 6) | (c & 0x3f);
  }
  at += static_cast<std::size_t>(extra) + 1;
  return code;
}

void TextLayout::layout(const FontFace& face, std::string_view text, float pixels, Vec2 box,
                        int column, int row, std::vector<PlacedGlyph>& out) {
  out.clear();
  lines_.clear();
  const float k = pixels / FontFace::kBasePixels;
  const float lineHeight = face.lineHeight() * k;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t lineStart = 0, breakAt = kNone;
  float pen = 0, widthAtBreak = 0, penAfterBreak = 0;
  char32_t previous = 0;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = nextCodePoint(text, at);
    if (code == '\r') continue;
    if (code == '\n') {
      lines_.push_back({lineStart, out.size(), pen});
      lineStart = out.size();
      pen = 0;
      breakAt = kNone;
      previous = 0;
      continue;
    }
    if (code == '\t') code = ' ';
    if (previous) pen += face.kerning(previous, code) * k;
    const float advance = face.advance(code) * k;
    previous = code;
    if (code == ' ') {
      // A space makes no glyph, and its own advance stays out of the line's width if the line
      // breaks here, so it does not skew centring or right alignment.
      widthAtBreak = pen;
      pen += advance;
      penAfterBreak = pen;
      breakAt = out.size();
      continue;
    }
    // In a box 100 wide with glyphs of 15 and a space of 10, the third b of "aaaa bbbb" crosses
    // the edge: line one ends at width 60 and the b's at 70 and 85 move to 0 and 15. A word with
    // no space before it on its line runs over.
    if (pen + advance > box.x && breakAt != kNone) {
      // The word that crosses the edge moves to a line of its own.
      lines_.push_back({lineStart, breakAt, widthAtBreak});
      for (std::size_t i = breakAt; i < out.size(); ++i) out[i].x -= penAfterBreak;
      pen -= penAfterBreak;
      lineStart = breakAt;
      breakAt = kNone;
    }
    out.push_back({code, pen, 0});
    pen += advance;
  }
  // Closes the last line; empty text still gives one line of width 0.
  lines_.push_back({lineStart, out.size(), pen});

  const float total = lineHeight * static_cast<float>(lines_.size());
  const float top = row <= 0 ? 0 : (row == 1 ? (box.y - total) / 2 : box.y - total);
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    const Line& line = lines_[l];
    const float x = column <= 0 ? 0 : (column == 1 ? (box.x - line.width) / 2 : box.x - line.width);
    const float baseline = top + lineHeight * static_cast<float>(l) + face.ascent() * k;
    for (std::size_t i = line.first; i < line.end; ++i) {
      out[i].x += x;
      out[i].y = baseline;
    }
  }
}

std::vector<float> TextLayout::lineWidths() const {
  std::vector<float> widths;
  widths.reserve(lines_.size());
  for (const Line& line : lines_) widths.push_back(line.width);
  return widths;
}

}  // namespace cb::gl
