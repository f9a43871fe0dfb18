#pragma once

// Counts heap allocations: a benchmark program that links heap_counter.cpp replaces the
// global allocator with a counting one.
namespace bench {
long heapAllocations();
}
