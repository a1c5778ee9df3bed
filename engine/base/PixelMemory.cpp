#include "engine/base/PixelMemory.h"

// Any C library header defines __GLIBC__; without one the tests below never see it.
#include <cstdlib>
#include <mutex>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

#if defined(__GLIBC__)
namespace {
// Well under one row-aligned 256 × 256 picture, well over what nodes and strings take.
constexpr int kOwnMappingFrom = 128 * 1024;
}  // namespace
#endif

void keepPixelMemoryReturnable() {
#if defined(__GLIBC__)
    static const bool done = [] {
        // A fixed threshold also stops glibc raising it each time a mapped block is freed,
        // which is what lets big buffers drift back into the heap.
        mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
        mallopt(M_TRIM_THRESHOLD, 2 * kOwnMappingFrom);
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

namespace {
constexpr std::size_t kKeptDecodeBufferLimit = 16u << 20;

struct KeptDecodeBuffer {
    std::mutex lock;
    std::vector<std::uint8_t> buffer;
};

KeptDecodeBuffer& keptDecodeBuffer() {
    static KeptDecodeBuffer kept;
    return kept;
}
}  // namespace

std::vector<std::uint8_t> takeDecodeBuffer(std::size_t bytes) {
    KeptDecodeBuffer& kept = keptDecodeBuffer();
    const std::lock_guard<std::mutex> hold(kept.lock);
    const std::size_t capacity = kept.buffer.capacity();
    if (capacity < bytes || capacity - bytes > bytes / 4) return {};
    std::vector<std::uint8_t> out = std::move(kept.buffer);
    kept.buffer = {};
    out.clear();
    return out;
}

void keepDecodeBuffer(std::vector<std::uint8_t>&& buffer) {
    if (buffer.capacity() > kKeptDecodeBufferLimit) return;
    KeptDecodeBuffer& kept = keptDecodeBuffer();
    const std::lock_guard<std::mutex> hold(kept.lock);
    if (buffer.capacity() > kept.buffer.capacity()) kept.buffer = std::move(buffer);
}

void dropDecodeBuffer() {
    KeptDecodeBuffer& kept = keptDecodeBuffer();
    const std::lock_guard<std::mutex> hold(kept.lock);
    std::vector<std::uint8_t>().swap(kept.buffer);
}

void returnFreedMemory() {
    dropDecodeBuffer();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
