/*
 * Cuts a script line into words in one pass from left to right, and finds keys by name in a fixed
 * table.
 */
#include "engine/headless/script_words.hpp"

#include <array>
#include <utility>

namespace cb {

std::vector<std::string> splitWords(std::string_view line, std::string& problem) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      // There is no escape sign: the next quote closes the word, and "" gives an empty word.
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        // `problem` is set here but not cleared anywhere in this function, so pass it in empty; an
        // empty result alone may also mean a blank line.
        problem = "unclosed quote";
        return {};
      }
      words.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      // Only a blank ends a bare word, so a#b is one word, while a #b is the word a and a comment.
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

std::optional<Key> keyByName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Key>, 19> kNames{{
      {"Left", Key::Left},   {"Right", Key::Right}, {"Up", Key::Up},       {"Down", Key::Down},
      {"W", Key::W},         {"A", Key::A},         {"S", Key::S},         {"D", Key::D},
      {"Space", Key::Space}, {"N", Key::N},         {"P", Key::P},         {"R", Key::R},
      {"H", Key::H},         {"E", Key::E},         {"Enter", Key::Enter}, {"Escape", Key::Escape},
      {"Back", Key::Escape}, {"F1", Key::F1},       {"F12", Key::F12},
  }};
  // The match is exact, upper and lower case included; an unknown name gives nothing.
  for (const auto& [n, k] : kNames)
    if (n == name) return k;
  return std::nullopt;
}

}  // namespace cb
