// format_content [--check] PATH...: rewrites the JSON files at each PATH (a file, or every
// .json file under a folder) in the content style. With --check it changes nothing and names
// the files that are not in the style. Exit status: 0 every file in the style (or rewritten
// into it), 1 a file not in the style (--check), 2 a file that cannot be read, written or
// parsed.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/scene_style.hpp"

namespace {

namespace fs = std::filesystem;

// Through a temporary file, so that an interrupted run never leaves half a scene.
bool write(const fs::path& file, const std::string& text) {
  const fs::path temporary = file.string() + ".styling";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) return false;
  }
  std::error_code error;
  fs::rename(temporary, file, error);
  return !error;
}

// The exit status the file asks for.
int handle(const fs::path& path, bool check) {
  const cb::StyledFile file = cb::styleSceneFile(path);
  if (file.problem.empty()) return 0;
  if (file.broken || check) {
    std::fprintf(stderr, "%s\n", file.problem.c_str());
    return file.broken ? 2 : 1;
  }
  if (!write(path, file.styled.text)) {
    std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
    return 2;
  }
  std::printf("formatted %s\n", path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (fs::is_directory(arg)) {
      for (const fs::path& f : cb::contentFiles(arg)) files.push_back(f);
    } else if (fs::is_regular_file(arg)) {
      files.emplace_back(arg);
    } else {
      std::fprintf(stderr, "format_content: no file or folder '%s'\n", argv[i]);
      return 2;
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: format_content [--check] FILE_OR_FOLDER...\n");
    return 2;
  }
  int status = 0;
  for (const fs::path& file : files) status = std::max(status, handle(file, check));
  return status;
}
