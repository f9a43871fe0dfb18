/*
 * Holds the one picture maker for the program, empty until setMaker stores one.
 */
#include "engine/core/pictures.hpp"

namespace cb::pictures {

namespace {

Maker& slot() {
  static Maker m;
  return m;
}

}  // namespace

void setMaker(Maker maker) { slot() = std::move(maker); }
const Maker& maker() { return slot(); }

}  // namespace cb::pictures
