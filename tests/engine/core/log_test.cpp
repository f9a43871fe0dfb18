/*
 * Checks how text is made fit for a log: printable turns control characters and malformed UTF-8
 * into visible escapes and cuts long input, and lines given to Log::write come out treated the
 * same way. The first two tests call printable directly with tables of input and expected output.
 * The last goes through the log's static state, so it empties the recent lines before it counts
 * them.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <string>

namespace cb {
namespace {

TEST(Printable, ShowsControlsEscapesAndBadBytesEscapedAndKeepsUtf8) {
  struct Case {
    const char* name;
    std::string input;
    std::string shown;
  };
  // The nul case passes its length of 4, since a plain literal would end at the zero byte. The C1
  // literal is split because the hex escape would otherwise swallow the digits 31 after it.
  const Case cases[] = {
      {"plain", "tap Canvas/Play", "tap Canvas/Play"},
      {"utf8", "Grüße 🚌 €", "Grüße 🚌 €"},
      {"whitespace", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"escape sequence", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {"nul and delete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"C1 control",
       "\xc2\x9b"
       "31m \xc2\x85",
       "\\u009b31m \\u0085"},
      {"no-break space is text", "\xc2\xa0", "\xc2\xa0"},
      {"stray bytes", "\xff\xfe", "\\xff\\xfe"},
      {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"overlong in three", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"cut short", "\xe2\x82", "\\xe2\\x82"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printable(c.input), c.shown);
    EXPECT_EQ(printable(printable(c.input)), printable(c.input)) << "shown twice, it stays";
  }
}

TEST(Printable, LongInputIsCutAtACharacterWithItsLengthSaid) {
  struct Case {
    std::string input;
    std::size_t limit;
    std::string shown;
  };
  const Case cases[] = {
      {std::string(10 << 20, 'x'), 8, "xxxxxxxx... (10485760 bytes)"},
      {"ééééé", 5, "éé... (10 bytes)"},  // two bytes each: never half of one
      {"a\nb", 2, "a... (3 bytes)"},     // nor half of an escape
      {"abc", 3, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(printable(c.input, c.limit), c.shown);
  }
  // Each of these bytes shows as four characters, so the limit must bound the output, not the
  // input. The spare 24 leaves room for the suffix, which takes 19 here.
  EXPECT_LE(printable(std::string(1 << 20, '\x01')).size(), Log::kInputLimit + 24);
}

TEST(Log, NoLineCarriesRawControlBytesOrRunsOnWithoutEnd) {
  Log::setQuiet(true);
  Log::clearRecent();
  Log::write(LogLevel::Error, "bad \x1b[31mred\xff");
  Log::write(LogLevel::Error, std::string(1 << 20, 'y'));
  Log::setQuiet(false);
  const std::vector<LogLine> lines = Log::recent();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "bad \\x1b[31mred\\xff");
  EXPECT_LE(lines[1].text.size(), Log::kLineLimit + 24);
  EXPECT_TRUE(lines[1].text.ends_with("(1048576 bytes)"));
}

}  // namespace
}  // namespace cb
