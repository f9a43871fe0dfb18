// The engine names nothing of the game: no store key, tag or object name the game uses, no
// model, animation, sound, vehicle tuning or icon of its art. Every quoted word in engine/
// is checked against those, so the rule stays true as both grow.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/sound_bank.hpp"
#include "engine/render/components/animator.hpp"
#include "engine/render/components/model.hpp"
#include "engine/ui/sprites.hpp"
#include "platform/vehicle/vehicle_presets.hpp"

namespace {

namespace fs = std::filesystem;
// The scanned folders are found from the parent of the content directory, so `game` and `engine`
// must lie beside it. The path must not end in a slash: the parent of `x/content/` is `x/content`,
// not `x`.
const fs::path kSource = fs::path(CITYBUS_CONTENT_DIR).parent_path();

// A file that cannot be opened gives an empty string and no error, so the tests below check
// separately that words and files were really found.
std::string read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game's own tags and the objects it finds by name, as its scenes and behaviours use them.
const char* const kTagsAndObjects[] = {"Player",
                                       "sitcar",
                                       "passengers",
                                       "trafficstop",
                                       "challan",
                                       "parkingboy",
                                       "nitro",
                                       "barriers",
                                       "stunt",
                                       "stuntfail",
                                       "stuntfinalposition",
                                       "Star",
                                       "barrier",
                                       "checkpoint",
                                       "Cars",
                                       "buttonclick",
                                       "GPSound",
                                       "Locks",
                                       "Main Camera",
                                       "Characters",
                                       "stuntfailshow",
                                       "timebar",
                                       "nitrobar",
                                       "FireMobile",
                                       "parking path"};

// Collects the words in one set, so a name that is both a model and a sprite, say, counts once.
// Models, animations, clips, presets and sprites are asked for at run time, so new ones are
// covered without touching this test; the tags and objects above are kept by hand and must be
// extended by hand.
std::set<std::string> gameWords() {
  std::set<std::string> words(std::begin(kTagsAndObjects), std::end(kTagsAndObjects));
  // Every key of the store, as the game declares them.
  const std::string keys = read(kSource / "game/state/store_keys.hpp");
  // Matches a declaration shaped like `StoreKey<float> kSpeed{"BusSpeed"}` and captures
  // `BusSpeed`. A key must be declared in this form, type in angle brackets and name in braces, to
  // be collected.
  const std::regex key(R"re(StoreKey<[^>]+>\s+\w+\{"([^"]+)"\})re");
  // The iterator refers to both the text and the pattern without copying them, so both have to be
  // named locals that outlive the loop.
  for (auto it = std::sregex_iterator(keys.begin(), keys.end(), key); it != std::sregex_iterator();
       ++it)
    words.insert((*it)[1]);
  for (std::string_view name : cb::models().names()) words.emplace(name);
  for (std::string_view name : cb::animations().names()) words.emplace(name);
  for (std::string_view name : cb::clipMakers().names()) words.emplace(name);
  for (std::string_view name : cb::vehiclePresets().names()) words.emplace(name);
  for (const auto& [name, sprite] : cb::sprites().entries()) words.insert(name);
  return words;
}

// "file:line: "word"" for every quoted word of `text` that is one of `words`.
std::vector<std::string> quotedWords(const std::string& text, const std::string& file,
                                     const std::set<std::string>& words) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string line;
  // A literal is compared whole, so `"BusSpeed"` counts while `"BusSpeed2"` does not. The
  // backslash is excluded, so a literal holding an escape is not matched whole. Comments are
  // searched too, since nothing here tells them from code.
  const std::regex quoted(R"re("([^"\\]*)")re");
  for (int number = 1; std::getline(lines, line); ++number)
    for (auto it = std::sregex_iterator(line.begin(), line.end(), quoted);
         it != std::sregex_iterator(); ++it)
      if (words.contains((*it)[1]))
        found.push_back(file + ":" + std::to_string(number) + ": \"" + (*it)[1].str() + "\"");
  return found;
}

// Proves the check can fail at all: if one of these sources came back empty, the scan of the
// engine would pass with nothing to look for.
TEST(EngineWords, TheCheckFindsAGameWordInAQuote) {
  const std::set<std::string> words = gameWords();
  EXPECT_TRUE(words.contains("BusSpeed")) << "the keys are read from the game";
  EXPECT_TRUE(words.contains("bus")) << "the models are listed";
  EXPECT_TRUE(words.contains("music_menu")) << "the sounds are listed";
  EXPECT_TRUE(words.contains("CityBus")) << "the tunings are listed";
  EXPECT_EQ(quotedWords("x = \"y\";\n  store.setFloat(\"BusSpeed\", 1);  // \"Player\"\n", "f.cpp",
                        words),
            (std::vector<std::string>{"f.cpp:2: \"BusSpeed\"", "f.cpp:2: \"Player\""}));
  // An unquoted game word is no match, and neither is a quoted one that differs in case.
  EXPECT_TRUE(quotedWords("speed BusSpeed \"busSpeed\"", "f.cpp", words).empty());
}

TEST(EngineWords, NoFileOfTheEngineQuotesAWordOfTheGame) {
  const std::set<std::string> words = gameWords();
  std::vector<std::string> found;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "engine")) {
    const fs::path& p = entry.path();
    if (p.extension() != ".cpp" && p.extension() != ".hpp") continue;
    ++files;
    for (std::string& f : quotedWords(read(p), fs::relative(p, kSource).string(), words))
      found.push_back(std::move(f));
  }
  // Guards against a scan that passes because it met hardly any source files.
  EXPECT_GT(files, 100);
  // Adds one failure per finding, so a single run lists them together instead of stopping at the
  // first.
  for (const std::string& f : found) ADD_FAILURE() << f;
}

}  // namespace
