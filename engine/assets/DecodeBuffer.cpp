// The whole-picture buffer kept from one decode to the next within a frame.
#include "engine/assets/DecodeBuffer.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {
// Holds at most one spare buffer, which takeDecodeBuffer moves out to its caller and
// keepDecodeBuffer puts back; one mutex guards every access to it.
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
    // For 1000 bytes, capacities from 1000 to 1250 are accepted; 1251 leaves 251 spare, over the
    // quarter, and the buffer stays kept for another caller.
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
    // Swapping with an empty temporary frees the memory, whereas clear() would leave the capacity
    // allocated.
    std::vector<std::uint8_t>().swap(kept.buffer);
}

}  // namespace engine
