/*
 * Checks the rewriting of JSON scene text into one fixed layout, from single strings up to the
 * command-line tool. The table of cases and the broken texts go through styleSceneText, which
 * gives either the styled text or an error with its line. styleSceneFile does the same check for a
 * file on disk, first over the real content folder and then in a scratch folder made for each
 * test. There the tool runs as a process of its own, judged by its exit code and by what it leaves
 * on disk. The last test feeds styled text to the scene loader and compares line numbers.
 */
#include "tools/scene_style.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = CITYBUS_CONTENT_DIR;

struct Case {
  const char* what;
  const char* text;
  // The exact text expected, which ends in a newline even where the input has none.
  const char* styled;
};

// The inputs are laid out badly on purpose, and numbers must keep their spelling, such as 2.50 and
// -3e2. For the line limit, take the long list of steps: its first row ends at column 92, and a
// space, 1000009 and a comma would bring it to 101, so that number starts the next row.
const Case kCases[] = {
    {"numbers on one line, small objects on one line, objects in a list one per line",
     R"({
 "objects": [
  {
   "name": "Sign",
   "position": [
    1,
    2.50,
    -3e2
   ],
   "components": [
    {
     "type": "Model",
     "model": "sign"
    }
   ]
  }
 ]
})",
     R"({
  "objects": [
    {
      "name": "Sign",
      "position": [1, 2.50, -3e2],
      "components": [
        {"type": "Model", "model": "sign"}
      ]
    }
  ]
}
)"},
    {"a whole file that fits on a line", R"({ "objects" : [ ] })", "{\"objects\": []}\n"},
    {"three brackets deep fit on a line, four do not",
     R"({"o": {"Label": {"components": {"Text": {"text": "Play"}}}},
  "p": {"components": {"Text": {"text": "Play"}}}})",
     R"({
  "o": {
    "Label": {"components": {"Text": {"text": "Play"}}}
  },
  "p": {"components": {"Text": {"text": "Play"}}}
}
)"},
    {"a list of plain values too long for a line fills rows up to the line limit",
     R"({"steps": [1.0000000000001, 1000001, 1000002, 1000003, 1000004, 1000005, 1000006, 1000007, 1000008, 1000009, 1000010]})",
     R"({
  "steps": [
    1.0000000000001, 1000001, 1000002, 1000003, 1000004, 1000005, 1000006, 1000007, 1000008,
    1000009, 1000010
  ]
}
)"},
    {"lists of small lists go on a line while they fit, else one per line",
     R"({"a": [[0, 1], [2, 3]], "path": [[10.25, 0, 20.5], [30.25, 0, 40.5], [50.25, 0, 60.5], [70.25, 0, 80.5], [90.25, 0, 100.5]]})",
     R"({
  "a": [[0, 1], [2, 3]],
  "path": [
    [10.25, 0, 20.5],
    [30.25, 0, 40.5],
    [50.25, 0, 60.5],
    [70.25, 0, 80.5],
    [90.25, 0, 100.5]
  ]
}
)"},
    {"comments stay where they were and keep their containers open",
     R"(// The header.
{
  // Above a member.
  "a": [1, 2], // at the end of its line
  "b": {"c": 1 /* inside */},
  "d": [
    3
    // before the closing bracket
  ]
} // after the end
// below the end)",
     R"(// The header.
{
  // Above a member.
  "a": [1, 2],  // at the end of its line
  "b": {
    "c": 1  /* inside */
  },
  "d": [
    3
    // before the closing bracket
  ]
}  // after the end
// below the end
)"},
    {"a comment between a value and its comma goes with what follows",
     "[\n  1\n  // two\n  , 2\n  // end\n]", "[\n  1,\n  // two\n  2\n  // end\n]\n"},
    {"a blank line between members stays, two become one, none at the edges",
     "{\n\n  \"a\": 1,\n\n\n  \"b\": 2,\n  \"c\": [\n    1,\n\n    2\n  ]\n\n}",
     R"({
  "a": 1,

  "b": 2,
  "c": [
    1,

    2
  ]
}
)"},
    {"tabs and CRLF line ends become spaces and LF", "{\r\n\t\"a\":\t[\r\n\t\t1\r\n\t]\r\n}\r\n",
     "{\"a\": [1]}\n"},
    {"strings stay exactly as written and wide letters count once",
     R"({"text": "CityBus \u2014 \"Street\" Demo", "é": "ééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééé"})",
     R"({
  "text": "CityBus \u2014 \"Street\" Demo",
  "é": "ééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééé"
}
)"},
};

// GoogleTest finds this overload through the namespace of Case and names a failing case by its
// description instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class Styled : public ::testing::TestWithParam<Case> {};

TEST_P(Styled, RewritesIntoTheStyleKeepingEveryValue) {
  const Case& c = GetParam();
  const cb::StyledText styled = cb::styleSceneText(c.text);
  ASSERT_TRUE(styled.ok()) << styled.errorLine << ": " << styled.error;
  // Only this comparison sees layout, comments and the spelling of numbers; the comparison of
  // parsed values below cannot tell 2.50 from 2.5.
  EXPECT_EQ(styled.text, c.styled);
  const auto value = [](const std::string& text) {
    // The last two arguments make the parser throw on bad text and skip comments, which plain JSON
    // does not allow but these files do.
    return nlohmann::json::parse(text, nullptr, true, true);
  };
  EXPECT_EQ(value(styled.text), value(c.text)) << "the same values";
  // If a second pass still changed something, a file just rewritten by the tool would fail the
  // style check again.
  EXPECT_EQ(cb::styleSceneText(styled.text).text, styled.text) << "styling twice changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, Styled, ::testing::ValuesIn(kCases));

TEST(Style, TheLineLimitIsAHundredColumns) {
  // A member that ends exactly at column 100 stays on its line; one more letter opens it.
  const std::string head = "  \"k\": {\"t\": \"";
  const std::string tail = "\"}";
  for (const std::size_t extra : {0u, 1u}) {
    SCOPED_TRACE(extra);
    // The head takes 14 columns and the tail 2, so 84 letters end the line exactly at column 100,
    // and 85 at column 101.
    const std::string letters(100 - head.size() - tail.size() + extra, 'x');
    // The comment keeps the outer object open. Without it the whole object would need just 98 + 2
    // = 100 columns and would itself go on one line.
    const std::string text = "{\n  // open\n" + head + letters + tail + "\n}\n";
    const cb::StyledText styled = cb::styleSceneText(text);
    ASSERT_TRUE(styled.ok());
    EXPECT_EQ(styled.text == text, extra == 0) << styled.text;
  }
}

struct Broken {
  const char* text;
  // Counted from 1, and the line of the fault itself rather than the one where reading stopped: a
  // comma too many is reported where the comma stands, even with a comment line between it and the
  // bracket, and an unclosed comment where it opens.
  int line;
  const char* reason;
};

TEST(Style, TextThatIsNotJsonIsRefusedWithItsLine) {
  const Broken kBroken[] = {
      {"{\n  \"a\": \"open\n}", 2, "a string is not closed on its line"},
      {"{\n  \"a\": 1,\n}", 2, "a ',' before the closing bracket"},
      {"[\n  1,\n  // a comment does not make it an item\n]", 2,
       "a ',' before the closing bracket"},
      {"{\n  \"a\" 1\n}", 2, "expected ':' after the key \"a\""},
      {"[\n  1\n}", 3, "expected ']', got '}'"},
      {"{\"a\": [1 2]}", 1, "expected ',' or ']', got '2'"},
      {"{\n  \"a\": yes\n}", 2, "'yes' is not a JSON value"},
      {"{\"a\": 01}", 1, "'01' is not a JSON value"},
      {"{}\n{}", 2, "text after the end of the file"},
      {"{\n  /* never closed\n}", 2, "a /* comment is never closed"},
      {"{\"a\": \"\\q\"}", 1, "unknown escape '\\q' in a string"},
      {"{\n  \"a\":", 2, "expected a value, got the end of the file"},
  };
  for (const Broken& b : kBroken) {
    SCOPED_TRACE(b.text);
    const cb::StyledText styled = cb::styleSceneText(b.text);
    EXPECT_FALSE(styled.ok());
    // A failure hands back no partly styled text that could be taken for a result.
    EXPECT_TRUE(styled.text.empty());
    EXPECT_EQ(styled.errorLine, b.line);
    EXPECT_EQ(styled.error, b.reason);
  }
}

TEST(Style, EveryFileUnderContentIsInTheStyle) {
  const auto files = cb::contentFiles(kContent);
  // Guards the loop below, which would pass without checking anything if the folder were wrong or
  // empty.
  ASSERT_GT(files.size(), 30u);
  for (const fs::path& file : files) {
    const cb::StyledFile styled = cb::styleSceneFile(file);
    EXPECT_EQ(styled.problem, "");
  }
}

// A scratch content folder holding one file in the old style, one per line and indented by one.
class OldStyleFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("citybus-style-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    // The stream is a temporary, so the file is written out and closed by the end of the
    // statement, before anything reads it.
    std::ofstream(dir / "scenes" / "old.json") << kOld;
    std::ofstream(dir / "build.json") << "{\"scenes\": []}\n";
  }
  void TearDown() override { fs::remove_all(dir); }
  // The text of a styled file is what stands on disk, not its styled form: the tests below get the
  // old layout and even a broken file back unchanged through it.
  std::string read(const fs::path& file) { return cb::styleSceneFile(file).text; }
  // Runs the tool through the shell with its output thrown away. The status from std::system is in
  // the form of wait, so the exit code has to be unpacked; -1 means that the process did not exit
  // normally.
  int run(const std::string& args) {
    const int status = std::system(
        (std::string(CITYBUS_FORMAT_CONTENT) + " " + args + " > /dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static constexpr const char* kOld = R"({
 "objects": [
  {
   "name": "Cone",
   "position": [
    0,
    0,
    4
   ]
  }
 ]
}
)";
  fs::path dir;
};

TEST_F(OldStyleFolder, IsNamedByTheCheckAndRewrittenByTheTool) {
  const fs::path old = dir / "scenes" / "old.json";
  EXPECT_EQ(cb::styleSceneFile(old).problem,
            old.string() + ": not in the content style (run scripts/format-content.sh)");
  EXPECT_EQ(cb::styleSceneFile(dir / "build.json").problem, "");

  // The check comes before the rewriting, while there is still something to find: exit code 1 for
  // a file out of style, and 0 once the tool has rewritten it.
  EXPECT_EQ(run("--check " + dir.string()), 1);
  EXPECT_EQ(read(old), kOld) << "a check changes nothing";
  EXPECT_EQ(run(dir.string()), 0);
  EXPECT_EQ(read(old),
            "{\n  \"objects\": [\n    {\"name\": \"Cone\", \"position\": [0, 0, 4]}\n  ]\n}\n");
  EXPECT_EQ(cb::styleSceneFile(old).problem, "");
  EXPECT_EQ(run("--check " + dir.string()), 0);
}

TEST_F(OldStyleFolder, TheToolLeavesABrokenFileAsItWas) {
  const fs::path broken = dir / "scenes" / "broken.json";
  std::ofstream(broken) << "{\n \"objects\": [\n";
  EXPECT_EQ(cb::styleSceneFile(broken).problem,
            broken.string() + ":3: expected a value, got the end of the file");
  // Exit code 2 sets a file that is broken or missing apart from one merely out of style, which
  // gives 1.
  EXPECT_EQ(run(broken.string()), 2);
  EXPECT_EQ(read(broken), "{\n \"objects\": [\n");
  EXPECT_EQ(run(dir.string() + "/missing.json"), 2);
}

// The loader's error lines count lines of the styled file: a fault written in the old style
// is reported on the line where the styled file holds it.
TEST(Style, LoaderErrorLinesPointIntoTheStyledFile) {
  struct Fault {
    const char* mark;  // text on the line the error must name
    const char* member;
  };
  const Fault kFaults[] = {
      {"\"colour\"", R"("components": [{"type": "Image", "colour": "#ff0000"}])"},
      {"\"fontSize\"",
       R"("components": [{"type": "Text", "text": "A long label that keeps this open",
          "alignment": "MiddleCenter", "bold": true, "color": "#ffffff", "fontSize": "big"}])"},
      {"\"wobble\"", R"("wobble": 1)"},
      {"\"Nope\"", R"("components": [{"type": "Button", "targetGraphic": "Nope"}])"},
  };
  cb::World world;
  // The load errors below are expected, so they are kept quiet until the end of the test.
  cb::Log::setQuiet(true);
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.mark);
    // The position takes five lines here and one when styled, so the lines before the fault differ
    // in number between the two texts, and a line counted in the old one would not do.
    const std::string old =
        std::string("// A canvas.\n{\n \"objects\": [\n  {\"name\": \"Canvas\",\n") +
        "   \"components\": [{\"type\": \"Canvas\"}],\n   \"children\": [\n" +
        "    {\"name\": \"A\",\n     \"position\": [\n      0,\n      0,\n" +
        "      0\n     ],\n     " + f.member + "}]}]}";
    const cb::StyledText styled = cb::styleSceneText(old);
    ASSERT_TRUE(styled.ok()) << styled.error;
    const std::size_t at = styled.text.find(f.mark);
    ASSERT_NE(at, std::string::npos);
    const int line =
        1 + static_cast<int>(std::count(styled.text.begin(), styled.text.begin() + at, '\n'));
    // Emptied for each fault, so that the last message below comes from this load and not from an
    // earlier one.
    cb::Log::clearRecent();
    cb::Scene scene(world, "S", 0);
    EXPECT_FALSE(cb::loadSceneText(styled.text, "s.json", scene, kContent));
    ASSERT_FALSE(cb::Log::recent().empty());
    EXPECT_EQ(cb::Log::recent().back().text.rfind("s.json:" + std::to_string(line) + ": ", 0), 0u)
        << cb::Log::recent().back().text << "\n"
        << styled.text;
  }
  cb::Log::setQuiet(false);
}

}  // namespace
