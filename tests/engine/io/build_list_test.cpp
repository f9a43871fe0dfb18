/*
 * Reads build.json from content folders with loadBuildList and checks both the returned list and
 * the log. A good file gives its scenes in file order and no error lines; a damaged or absent one
 * gives an empty list and a single line. The recent log lines outlast a load, so they are cleared
 * before each one.
 */
#include "engine/io/build_list.hpp"

#include <gtest/gtest.h>

#include "io_fixture.hpp"

namespace {

TEST(BuildList, ListsTheScenesInBuildOrder) {
  TempContent content;
  // The comment inside the JSON belongs to the check: the reader must skip it.
  content.write("build.json", R"({"scenes": [
    {"name": "Boot", "file": "scenes/boot.json"},
    // the menu comes second
    {"name": "Main Menu", "file": "scenes/main_menu.json"}
  ]})");
  cb::Log::clearRecent();
  const auto list = cb::loadBuildList(content.dir());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "Boot");
  EXPECT_EQ(list[0].file, "scenes/boot.json");
  EXPECT_EQ(list[1].name, "Main Menu");
  EXPECT_EQ(list[1].file, "scenes/main_menu.json");
  EXPECT_TRUE(errorLines().empty());
}

TEST(BuildList, TheGameContentListIsReadable) {
  cb::Log::clearRecent();
  EXPECT_FALSE(cb::loadBuildList(CITYBUS_CONTENT_DIR).empty());
  EXPECT_TRUE(errorLines().empty());
}

TEST(BuildList, ADamagedListIsOneLineAndEmpty) {
  struct Case {
    const char* text;
    const char* line;  // after "<content>/build.json"
  };
  const Case cases[] = {
      {"{\"scenes\": [\n  {\"name\": \"A\", \"file\": \"a.json\"},\n]}",
       ":3: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
      {"{\"scenes\": [\n  {\"name\": \"A\"}]}", ":2: scenes: each needs a \"name\" and a \"file\""},
      {"{\"scenes\": [{\"name\": \"A\", \"file\": \"a.json\"},\n  {\"name\": \"A\", \"file\": "
       "\"b.json\"}]}",
       ":2: scenes: 'A' is listed twice"},
      {"{\"scenes\": [{\"name\": \"A\",\n  \"path\": \"a.json\"}]}",
       ":2: scenes: unknown key 'path'"},
      {"{\"scenes\": [{\"name\": 3, \"file\": \"a.json\"}]}",
       ":1: scenes: name: expected a non-empty string"},
      {"{\"scenes\": [\"a.json\"]}", ":1: scenes: each is {\"name\": ..., \"file\": ...}"},
      {"{\"levels\": []}",
       ":1: a build list is {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}"},
  };
  // Quiet mode still leaves the lines readable through errorLines(). It is switched off at the end
  // because it would otherwise carry over into later tests.
  cb::Log::setQuiet(true);
  for (const Case& c : cases) {
    TempContent content;
    content.write("build.json", c.text);
    cb::Log::clearRecent();
    EXPECT_TRUE(cb::loadBuildList(content.dir()).empty()) << c.text;
    EXPECT_EQ(errorLines(),
              std::vector<std::string>{(content.dir() / "build.json").generic_string() + c.line})
        << c.text;
  }
  TempContent none;
  cb::Log::clearRecent();
  EXPECT_TRUE(cb::loadBuildList(none.dir()).empty());
  // No line number follows the path, as there was no text to count in.
  EXPECT_EQ(errorLines(), std::vector<std::string>{(none.dir() / "build.json").generic_string() +
                                                   ": no such file"});
  cb::Log::setQuiet(false);
}

}  // namespace
