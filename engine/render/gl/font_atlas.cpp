/*
 * Packs the glyphs of both faces into one texture and fills in their distance fields on demand.
 * The layout, shared by all atlases, fixes each place from the glyph's box alone; glyph() looks a
 * place up and queues its field on first use. startFields() sets other threads to work on the
 * queue, and upload() waits for them and writes the results, so it must come between the last
 * glyph() of a frame and the drawing.
 */
#include "engine/render/gl/font_atlas.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace cb::gl {

// Latin-1 and the punctuation that texts use beyond it.
const std::vector<char32_t>& FontAtlas::coveredCodePoints() {
  // Must stay in ascending order without duplicates: the entries are made in this order, and
  // glyph() searches them by halves.
  static const std::vector<char32_t> codes = [] {
    std::vector<char32_t> c;
    for (char32_t code = 0x20; code < 0x7f; ++code) c.push_back(code);
    for (char32_t code = 0xa0; code <= 0xff; ++code) c.push_back(code);
    for (char32_t code : {0x2013, 0x2014, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2026, 0x20ac,
                          0x2190, 0x2192, 0x2605, 0xfffd})
      c.push_back(code);
    return c;
  }();
  return codes;
}

struct FontAtlas::Layout {
  FontFace regular, bold;
  std::vector<Entry> regularGlyphs, boldGlyphs;  // sorted by code point

  Layout() {
    if (regular.load(kRegularFontPath)) place(regular, regularGlyphs);
    if (bold.load(kBoldFontPath)) place(bold, boldGlyphs);
  }

 private:
  void place(const FontFace& face, std::vector<Entry>& into);
  // A texel between fields and round the edge: each field is put with its ring of 0.
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
};

// Fills rows from left to right, each as tall as its tallest field. Both faces share the pen, so
// bold carries on where regular stopped.
void FontAtlas::Layout::place(const FontFace& face, std::vector<Entry>& into) {
  bool full = false;
  for (const char32_t code : coveredCodePoints()) {
    // Added before any check, so a blank, missing or unplaced glyph still has an entry, with
    // `drawn` false.
    Entry& e = into.emplace_back(Entry{code, {}, {}});
    if (!face.has(code)) continue;
    const FontFace::Box b = face.fieldBox(code, kPadding);
    if (b.width <= 0 || b.height <= 0) continue;
    // With the pen at 1000, a field 30 wide would need 1031 texels of 1024, so it starts a new
    // row.
    if (penX_ + b.width + 1 > kSize) {
      penX_ = 1;
      penY_ += rowHeight_ + 1;
      rowHeight_ = 0;
    }
    if (penY_ + b.height + 1 > kSize) {
      full = true;
      // Goes on rather than stopping, since a lower field may still fit.
      continue;
    }
    const float s = 1.0f / kSize;
    e.glyph = {penX_ * s,
               penY_ * s,
               (penX_ + b.width) * s,
               (penY_ + b.height) * s,
               static_cast<float>(b.left),
               static_cast<float>(b.top),
               static_cast<float>(b.left + b.width),
               static_cast<float>(b.top + b.height),
               true};
    e.box = b;
    e.x = penX_;
    e.y = penY_;
    penX_ += b.width + 1;
    rowHeight_ = std::max(rowHeight_, b.height);
  }
  if (full) logError("the font atlas is full; some glyphs are not drawn");
}

const FontAtlas::Layout& FontAtlas::layout() {
  // Initialised once even when threads race here; later callers wait for the first. Never changed
  // afterwards, so pointers to its entries stay valid.
  static const Layout made;
  return made;
}

void FontAtlas::prepare() { layout(); }

FontAtlas::FontAtlas()
    : layout_(layout()),
      askedRegular_(layout_.regularGlyphs.size(), false),
      askedBold_(layout_.boldGlyphs.size(), false),
      texture_(makeFieldTexture(kSize, kSize, false)),
      fields_([](const Wanted& w) {
        const Entry& e = *w.entry;
        return withBorder(w.face->distanceField(e.code, kPadding).pixels, e.box.width,
                          e.box.height);
      }) {
  glBindTexture(GL_TEXTURE_2D, 0);
}

FontAtlas::~FontAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

const FontFace& FontAtlas::face(bool bold) const { return bold ? layout_.bold : layout_.regular; }

const FontAtlas::Glyph& FontAtlas::glyph(bool bold, char32_t code) {
  static const Glyph kBlank;
  const std::vector<Entry>& glyphs = bold ? layout_.boldGlyphs : layout_.regularGlyphs;
  const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                   [](const Entry& e, char32_t c) { return e.code < c; });
  // A code point outside the covered set is drawn as the replacement character U+FFFD. If that has
  // no entry either, as when the face did not load, the blank ends the recursion.
  if (it == glyphs.end() || it->code != code) return code != 0xfffd ? glyph(bold, 0xfffd) : kBlank;
  std::vector<bool>::reference asked =
      (bold ? askedBold_ : askedRegular_)[static_cast<std::size_t>(it - glyphs.begin())];
  if (it->glyph.drawn && !asked) {
    asked = true;
    fields_.ask({&face(bold), &*it});
  }
  return it->glyph;
}

void FontAtlas::startFields() { fields_.start(); }

void FontAtlas::upload() {
  const bool put =
      fields_.finish([this](const Wanted& w, const std::vector<unsigned char>& texels) {
        const Entry& e = *w.entry;
        // The ring starts one texel before the field. Neighbouring rings share a column: a field
        // 20 wide at x 1 has its ring at 0 and 21, and the next field starts at 22 with its ring
        // at 21. Both write 0 there.
        putField(texture_, e.x - 1, e.y - 1, e.box.width + 2, e.box.height + 2, texels.data());
      });
  if (put) glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace cb::gl
