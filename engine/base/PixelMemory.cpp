// Big pixel buffers in mappings of their own, and freed memory handed back to the system.
#include "engine/base/PixelMemory.h"

// Any C library header defines __GLIBC__; without one the tests below never see it.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

#if defined(__GLIBC__)
namespace {
// Well under one row-aligned 256 × 256 picture, well over what nodes and strings take.
constexpr int kOwnMappingFrom = 128 * 1024;
// Left alone: a free top this large is kept, and the heap grows by this much more at a time.
constexpr int kKeptFreeTop = 64 * 1024 * 1024;
constexpr int kTopPad = 16 * 1024 * 1024;
}  // namespace
#endif

void leaveHeapAlone(bool alone) {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, alone ? kKeptFreeTop : 2 * kOwnMappingFrom);
    mallopt(M_TOP_PAD, alone ? kTopPad : 0);
#else
    (void)alone;
#endif
}

void keepPixelMemoryReturnable() {
#if defined(__GLIBC__)
    static const bool done = [] {
        // A fixed threshold also stops glibc raising it each time a mapped block is freed,
        // which is what lets big buffers drift back into the heap.
        mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
        leaveHeapAlone(true);
        return true;
    }();
    (void)done;
#endif
}

#if defined(__GLIBC__)
// Before anything else allocates: GL's driver sets up its pools when the first context is made,
// and blocks carved from the heap before the threshold is fixed would stay there.
namespace {
[[gnu::constructor]] void setUpAtLoad() {
    keepPixelMemoryReturnable();
}
}  // namespace
#endif

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
