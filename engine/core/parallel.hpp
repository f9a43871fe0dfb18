#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace cb {

/// Calls `work(i)` for every i below `count`, spread over the machine's cores (the calling
/// thread takes a share too), and returns once every call has returned. For start-up work
/// made of many independent pieces; calls for different i must not touch the same data.
template <class Work>
void parallelFor(std::size_t count, const Work& work) {
  const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                      std::max<std::size_t>(count, 1));
  // Every thread takes each threads-th piece: neighbouring pieces often cost alike.
  const auto share = [&](std::size_t first) {
    for (std::size_t i = first; i < count; i += threads) work(i);
  };
  std::vector<std::jthread> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(share, t);
  share(0);
}

}  // namespace cb
