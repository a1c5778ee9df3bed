#include "engine/base/PixelMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace {
std::vector<std::uint8_t> bufferOf(std::size_t bytes) {
    std::vector<std::uint8_t> buffer(bytes, 7);
    return buffer;
}
}  // namespace

// The decode buffer kept between pictures is handed out empty, the largest one within the
// limit is the one kept, and a scene change lets it go.
TEST(PixelMemory, KeepsOneBoundedDecodeBufferUntilTheSceneChanges) {
    returnFreedMemory();
    EXPECT_EQ(takeDecodeBuffer().capacity(), 0u);

    keepDecodeBuffer(bufferOf(1 << 20));
    keepDecodeBuffer(bufferOf(1 << 10));  // smaller: the larger stays
    std::vector<std::uint8_t> taken = takeDecodeBuffer();
    EXPECT_TRUE(taken.empty());
    EXPECT_GE(taken.capacity(), std::size_t{1} << 20);
    EXPECT_EQ(takeDecodeBuffer().capacity(), 0u) << "handed out twice";

    keepDecodeBuffer(bufferOf(64u << 20));  // over the limit: not kept
    EXPECT_EQ(takeDecodeBuffer().capacity(), 0u);

    keepDecodeBuffer(std::move(taken));
    returnFreedMemory();
    EXPECT_EQ(takeDecodeBuffer().capacity(), 0u) << "kept past a scene change";
}
