#pragma once
// A hole of freed memory in the middle of the C library's heap, and the process's resident size,
// for the tests that check freed memory goes back to the system. Only on the GNU C library
// without AddressSanitizer (which has an allocator of its own): define OC_HEAP_HOLE_TESTS there.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define OC_HEAP_HOLE_TESTS 1

namespace heap_hole {

// Resident bytes of this process.
inline long residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4096;
}

// Called through volatile pointers so that the compiler cannot drop an allocation it sees freed.
inline void* (*volatile allocate)(std::size_t) = std::malloc;
inline void (*volatile release)(void*) = std::free;

inline constexpr std::size_t kBlock = 64u << 10;  // well under the size the library maps on its own
inline constexpr int kBlocks = 320;               // 20 MiB
inline constexpr long kHoleBytes = static_cast<long>(kBlock) * kBlocks;

// Blocks written to and then freed, below one still held: a hole that the library keeps resident
// for reuse until it is asked to hand it back.
class HeapHole {
public:
    HeapHole() {
        std::vector<void*> blocks;
        for (int i = 0; i <= kBlocks; ++i) {
            void* p = allocate(kBlock);
            if (p) std::memset(p, 1, kBlock);
            blocks.push_back(p);
        }
        pin_ = blocks.back();  // the last, above the others: the heap's end cannot shrink past it
        blocks.pop_back();
        for (void* p : blocks) release(p);
    }
    ~HeapHole() { release(pin_); }
    HeapHole(const HeapHole&) = delete;
    HeapHole& operator=(const HeapHole&) = delete;

private:
    void* pin_ = nullptr;
};

}  // namespace heap_hole
#endif
