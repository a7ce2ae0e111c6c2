/*
 * Replaces the global operator new and delete so each allocation through them bumps a relaxed
 * atomic counter, which AllocationCount reads.
 */
#include "transitions/bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int64_t> gAllocations{0};
}  // namespace

int64_t AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

void* operator new(size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // A zero-size request gets one byte so malloc returns a usable pointer.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
