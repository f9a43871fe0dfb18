#include "engine/headless/play_script.hpp"

#include <fstream>
#include <sstream>

#include "engine/headless/script_words.hpp"

namespace cb {
namespace {

bool isNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

bool isComparison(const std::string& s) {
  return s == "=" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

// Returns an empty string when the words make a command, else why not.
std::string checkShape(const std::vector<std::string>& w) {
  const std::string& verb = w[0];
  const std::size_t n = w.size();
  if (verb == "tap") return n == 2 ? "" : "tap takes a widget path";
  if (verb == "press" || verb == "drag")
    return n == 4 && isNumber(w[1]) && isNumber(w[2]) && isNumber(w[3]) ? ""
                                                                        : verb + " takes: id x y";
  if (verb == "release") return n == 2 && isNumber(w[1]) ? "" : "release takes a pointer id";
  if (verb == "key") return n == 2 && keyByName(w[1]) ? "" : "key takes a key name";
  if (verb == "hold")
    return n == 3 && keyByName(w[1]) && isNumber(w[2]) ? "" : "hold takes: key seconds";
  if (verb == "wait") {
    if (n == 2 && isNumber(w[1])) return "";
    if (n == 3 && isNumber(w[1]) && w[2] == "frames") return "";
    return "wait takes seconds, or a number and 'frames'";
  }
  if (verb == "expect") {
    if (n >= 2 && w[1] == "scene") return n == 3 ? "" : "expect scene takes a scene name";
    if (n >= 2 && (w[1] == "shown" || w[1] == "hidden"))
      return n == 3 ? "" : "expect shown/hidden takes an object path";
    if (n >= 2 && w[1] == "text") return n == 4 ? "" : "expect text takes a path and a text";
    if (n >= 2 && w[1] == "store") {
      if (n != 6) return "expect store takes: int|float|string key comparison value";
      if (w[2] != "int" && w[2] != "float" && w[2] != "string")
        return "expect store: the type is int, float or string";
      if (!isComparison(w[4])) return "expect store: unknown comparison '" + w[4] + "'";
      if (w[2] != "string" && !isNumber(w[5])) return "expect store: the value is not a number";
      if (w[2] == "string" && w[4] != "=" && w[4] != "!=")
        return "expect store string compares with = or !=";
      return "";
    }
    if (n >= 2 && w[1] == "timescale")
      return n == 4 && isComparison(w[2]) && isNumber(w[3])
                 ? ""
                 : "expect timescale takes: comparison value";
    return "expect takes scene, store, shown, hidden, text or timescale";
  }
  return "unknown command '" + verb + "'";
}

}  // namespace

std::optional<PlayScript> PlayScript::parse(std::string_view text, std::string_view fileName,
                                            std::string& error) {
  PlayScript script;
  script.fileName_ = fileName;
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string problem;
    std::vector<std::string> words = splitWords(raw, problem);
    if (problem.empty() && words.empty()) continue;
    if (problem.empty()) problem = checkShape(words);
    if (!problem.empty()) {
      error = std::string(fileName) + ":" + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    script.lines_.push_back({number, raw, std::move(words)});
  }
  return script;
}

std::optional<PlayScript> PlayScript::load(const std::string& path, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot read play script " + path;
    return std::nullopt;
  }
  std::stringstream content;
  content << file.rdbuf();
  return parse(content.str(), path, error);
}

}  // namespace cb
