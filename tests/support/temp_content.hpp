/*
 * Makes a uniquely named folder under the system's temporary directory, fills it with files on
 * request, and deletes the whole tree when the object goes out of scope.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace cbtest {

/// A content folder of its own for one test (scenes, prefabs, build list), removed afterwards.
class TempContent {
 public:
  TempContent() {
    static int made = 0;
    // The process id keeps parallel test processes apart and the counter separates objects within
    // one: process 412's second gets "citybus_content_412_1".
    dir_ = std::filesystem::temp_directory_path() /
           ("citybus_content_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
    std::filesystem::create_directories(dir_ / "prefabs");
  }
  ~TempContent() { std::filesystem::remove_all(dir_); }
  // A copy's destructor would delete the folder while the other object still used it.
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  void write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    // The temporary stream closes at the end of this statement, so a reader can open the file
    // straight after; an earlier file of that name is replaced.
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }
  void prefab(const std::string& name, const std::string& text) const {
    write("prefabs/" + name + ".json", text);
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace cbtest
