#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kDocs = CITYBUS_DOCS_DIR;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of every fenced block of a markdown page.
std::vector<std::string> fencedBlocks(const std::string& page) {
  std::vector<std::string> blocks;
  std::istringstream in(page);
  std::string line, block;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.starts_with("```")) {
      if (inside) blocks.push_back(block);
      inside = !inside;
      block.clear();
    } else if (inside) {
      block += line + "\n";
    }
  }
  EXPECT_FALSE(inside) << "a block is left open";
  return blocks;
}

// The guide shows only code that is built and tested: each of its blocks is cut from a file
// of its example, so the two cannot drift apart.
TEST(Guide, EveryBlockIsCutFromTheExampleThatIsBuilt) {
  std::vector<std::string> sources;
  for (const auto& entry : std::filesystem::directory_iterator(kDocs / "example"))
    sources.push_back(readFile(entry.path()));
  const std::vector<std::string> blocks = fencedBlocks(readFile(kDocs / "writing-a-behaviour.md"));
  EXPECT_GE(blocks.size(), 4u);
  for (const std::string& block : blocks) {
    bool found = false;
    for (const std::string& source : sources)
      found = found || source.find(block) != std::string::npos;
    EXPECT_TRUE(found) << "not in docs/example:\n" << block;
  }
}

}  // namespace
