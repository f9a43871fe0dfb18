#pragma once

// The one style of every file under content/: JSON with `//` comments, two-space indent, one
// member or element per line, except that a value fits on its line when it can:
//   - arrays of numbers, strings or small arrays go on one line, or fill as few lines as they
//     need;
//   - objects with a few short fields, up to three brackets deep, go on one line;
//   - arrays of objects list one object per line, so every component and child starts a line.
// Comments and single blank lines stay where they were; a container that holds a comment or a
// blank line stays open. Numbers and strings are kept exactly as written.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

struct StyledText {
  std::string text;   // the whole file in the style; empty when refused
  int errorLine = 0;  // where a text that is not JSON went wrong
  std::string error;

  bool ok() const { return error.empty(); }
};

/// The text rewritten in the style. Formatting a styled text gives it back unchanged.
StyledText styleSceneText(std::string_view text);

/// Every .json file under `folder`, in path order.
std::vector<std::filesystem::path> contentFiles(const std::filesystem::path& folder);

/// A file read and styled.
struct StyledFile {
  std::string text;  // as it was read
  StyledText styled;
  bool broken = false;  // it cannot be read or is not JSON
  /// One line naming the file when it is broken or not in the style; empty when it is.
  std::string problem;
};

StyledFile styleSceneFile(const std::filesystem::path& file);

}  // namespace cb
