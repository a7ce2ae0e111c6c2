#pragma once
// Counts heap allocations of the whole program (the global operator new is replaced).
#include <cstdint>

int64_t AllocationCount();
