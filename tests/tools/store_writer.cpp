// Writes to a progress store from a process of its own, so tests can read it back in another
// process or kill this one in the middle of a write.
//
//   store_writer <folder> int:<key>=<value> float:<key>=<value> string:<key>=<value> ...
//   store_writer <folder> --loop
//   store_writer <folder> --die-at <step>
//
// The loop rewrites the store as fast as it can: "counter" goes up by one per write, and
// "half" and "payload" are derived from it so a reader can tell a mixed file. It prints each
// counter once its write has finished, and stops by itself after kLoopWrites writes.
// --die-at makes two such writes, then dies on entering the system call of <step> (create,
// write, sync, unlink, link or rename) in the third; it exits with 77 where the system does not
// let a process filter its own system calls.

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/progress_store.hpp"

namespace {

constexpr int kLoopWrites = 200000;
constexpr int kCannotFilterCalls = 77;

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

// The system calls of each step of a write, under every name the C library may use.
std::vector<int> callsOf(std::string_view step) {
  if (step == "create") return {SYS_open, SYS_openat};
  if (step == "write") return {SYS_write};
  if (step == "sync") return {SYS_fsync, SYS_fdatasync};
  if (step == "unlink") return {SYS_unlink, SYS_unlinkat};
  if (step == "link") return {SYS_link, SYS_linkat};
  if (step == "rename") return {SYS_rename, SYS_renameat, SYS_renameat2};
  return {};
}

// From here on, the process is killed on entering any of `calls`.
bool dieOnEntering(const std::vector<int>& calls) {
  std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
  for (const int call : calls) {
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  return !calls.empty() && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

void loop(cb::ProgressStore& store, int writes) {
  for (int i = 0; i < writes; ++i) {
    const int counter = store.getInt("counter") + 1;
    store.setInt("counter", counter);
    store.setFloat("half", counter * 0.5f);
    store.setString("payload", payloadFor(counter));
    store.flush();
    if (store.dirty()) return;  // the error line said why
    std::printf("%d\n", counter);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: store_writer <folder> (--loop | type:key=value...)\n");
    return 2;
  }
  const std::string_view mode = argc >= 3 ? argv[2] : "";
  cb::ProgressStore store;
  store.open(argv[1]);
  if (mode == "--loop") {
    loop(store, kLoopWrites);
    return 0;
  }
  if (mode == "--die-at" && argc == 4) {
    loop(store, 2);
    if (!dieOnEntering(callsOf(argv[3]))) {
      std::fprintf(stderr, "store_writer: cannot die at \"%s\"\n", argv[3]);
      return kCannotFilterCalls;
    }
    loop(store, 1);
    return 1;  // it should not have lived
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
