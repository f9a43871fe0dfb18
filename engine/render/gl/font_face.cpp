/*
 * Reads a TrueType file into memory and answers questions about its glyphs through stb_truetype:
 * metrics, boxes and distance fields, scaled to the base size. The queries depend on a successful
 * load(); before one, or after a failed one, they give zero, false or empty results.
 */
#include "engine/render/gl/font_face.hpp"

#include <fstream>

#include "engine/core/log.hpp"

namespace cb::gl {

bool FontFace::load(const std::filesystem::path& path) {
  loaded_ = false;
  // In one read: a byte at a time through a stream iterator costs the start milliseconds.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // Opened at the end, so tellg() is the file's size; a failed open or a size of -1 becomes 0 and
  // ends in the error below.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  data_.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  in.seekg(0);
  if (data_.empty() || !in.read(reinterpret_cast<char*>(data_.data()), size)) {
    logError("font '", path.string(),
             "' cannot be read (install fonts-dejavu-core); texts are not drawn");
    return false;
  }
  const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  // info_ keeps a pointer into data_, so the bytes must stay in place as long as the face is used.
  if (offset < 0 || !stbtt_InitFont(&info_, data_.data(), offset)) {
    logError("font '", path.string(), "' is not a TrueType font; texts are not drawn");
    return false;
  }
  scale_ = stbtt_ScaleForMappingEmToPixels(&info_, kBasePixels);
  stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &lineGap_);
  loaded_ = true;
  return true;
}

bool FontFace::has(char32_t code) const {
  // Glyph index 0 stands for a missing glyph in TrueType.
  return loaded_ && stbtt_FindGlyphIndex(&info_, static_cast<int>(code)) != 0;
}

float FontFace::advance(char32_t code) const {
  if (!loaded_) return 0;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info_, static_cast<int>(code), &advance, &bearing);
  return static_cast<float>(advance) * scale_;
}

float FontFace::kerning(char32_t left, char32_t right) const {
  if (!loaded_) return 0;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&info_, static_cast<int>(left),
                                                          static_cast<int>(right))) *
         scale_;
}

// As stbtt_GetGlyphSDF places its field: the glyph's pixel box grown by the padding.
FontFace::Box FontFace::fieldBox(char32_t code, int padding) const {
  if (!loaded_) return {};
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBoxSubpixel(&info_, static_cast<int>(code), scale_, scale_, 0, 0, &x0,
                                      &y0, &x1, &y1);
  // A glyph without an outline, such as the space, has no area and gets no field, though it still
  // has an advance.
  if (x0 == x1 || y0 == y1) return {};
  // With padding 5, a glyph from x0 = 2 to x1 = 20 gives a width of 28 and a left of -3.
  return {x1 - x0 + 2 * padding, y1 - y0 + 2 * padding, x0 - padding, y0 - padding};
}

FontFace::Bitmap FontFace::distanceField(char32_t code, int padding) const {
  Bitmap b;
  if (!loaded_) return b;
  // Spreads the 128 steps below the outline over the padding. Padding 5 gives 25.6 a pixel, so the
  // value reaches 0 five pixels outside, and 2 pixels inside is about 179.
  const float perPixel = 128.0f / static_cast<float>(padding);
  unsigned char* pixels =
      stbtt_GetCodepointSDF(&info_, scale_, static_cast<int>(code), padding, 128, perPixel,
                            &b.box.width, &b.box.height, &b.box.left, &b.box.top);
  if (!pixels) return Bitmap{};
  b.pixels.assign(pixels, pixels + static_cast<std::size_t>(b.box.width) * b.box.height);
  // The pixels are stb's own allocation, copied above and given back here.
  stbtt_FreeSDF(pixels, nullptr);
  return b;
}

}  // namespace cb::gl
