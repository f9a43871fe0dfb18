// Writes to a progress store from a process of its own, so tests can read it back in another
// process or kill this one in the middle of a write.
//
//   store_writer <folder> int:<key>=<value> float:<key>=<value> string:<key>=<value> ...
//   store_writer <folder> --loop
//
// The loop rewrites the store as fast as it can: "counter" goes up by one per write, and
// "half" and "payload" are derived from it so a reader can tell a mixed file. It prints one
// line once the first write is on disk and stops by itself after kLoopWrites writes.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/progress_store.hpp"

namespace {

constexpr int kLoopWrites = 200000;

bool setFromArgument(cb::ProgressStore& store, std::string_view argument) {
  const auto colon = argument.find(':');
  const auto equals = argument.find('=', colon == std::string_view::npos ? 0 : colon);
  if (colon == std::string_view::npos || equals == std::string_view::npos) return false;
  const std::string_view type = argument.substr(0, colon);
  const std::string_view key = argument.substr(colon + 1, equals - colon - 1);
  const std::string value(argument.substr(equals + 1));
  if (type == "int")
    store.setInt(key, std::atoi(value.c_str()));
  else if (type == "float")
    store.setFloat(key, std::strtof(value.c_str(), nullptr));
  else if (type == "string")
    store.setString(key, value);
  else
    return false;
  return true;
}

std::string payloadFor(int counter) {
  std::string payload;
  for (int i = 0; i < 64; ++i) payload += std::to_string(counter) + ' ';
  return payload;
}

void loop(cb::ProgressStore& store) {
  for (int i = 0; i < kLoopWrites; ++i) {
    const int counter = store.getInt("counter") + 1;
    store.setInt("counter", counter);
    store.setFloat("half", counter * 0.5f);
    store.setString("payload", payloadFor(counter));
    store.flush();
    if (i == 0) {
      std::puts("writing");
      std::fflush(stdout);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: store_writer <folder> (--loop | type:key=value...)\n");
    return 2;
  }
  const bool looping = argc == 3 && std::string_view(argv[2]) == "--loop";
  // Killed loops leave a missing file now and then, and the note about it is expected.
  cb::Log::setQuiet(looping);
  cb::ProgressStore store;
  store.open(argv[1]);
  if (looping) {
    loop(store);
    return 0;
  }
  for (int i = 2; i < argc; ++i) {
    if (!setFromArgument(store, argv[i])) {
      std::fprintf(stderr, "store_writer: cannot read \"%s\"\n", argv[i]);
      return 2;
    }
  }
  store.flush();
  return store.dirty() ? 1 : 0;
}
