#pragma once
// Replaces the program's operator new with one that counts, so that a benchmark can tell how many
// heap allocations a loop made. Include it in the one source file of a benchmark program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace qobench {
inline std::atomic<long> gAllocations{0};
}  // namespace qobench

// GCC takes the replaced pair for a mismatch; malloc and free are the pair it is.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    qobench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
