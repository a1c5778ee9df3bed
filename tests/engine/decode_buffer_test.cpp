// The decode buffer kept between pictures: handed out once, bounded, let go at the frame end.
#include "engine/assets/DecodeBuffer.h"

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
// limit is the one kept, and the end of a frame (or a scene change) lets it go.
TEST(DecodeBuffer, KeepsOneBoundedDecodeBufferUntilTheFrameEnds) {
    dropDecodeBuffer();
    EXPECT_EQ(takeDecodeBuffer(1 << 20).capacity(), 0u);

    keepDecodeBuffer(bufferOf(1 << 20));
    keepDecodeBuffer(bufferOf(1 << 10));  // smaller: the larger stays
    std::vector<std::uint8_t> taken = takeDecodeBuffer(1 << 20);
    EXPECT_TRUE(taken.empty());
    EXPECT_GE(taken.capacity(), std::size_t{1} << 20);
    EXPECT_EQ(takeDecodeBuffer(1 << 20).capacity(), 0u) << "handed out twice";

    // Not for a picture much smaller than the buffer (it would keep the slack) or larger.
    keepDecodeBuffer(std::move(taken));
    EXPECT_EQ(takeDecodeBuffer(1 << 18).capacity(), 0u);
    EXPECT_EQ(takeDecodeBuffer(2 << 20).capacity(), 0u);
    taken = takeDecodeBuffer(900 << 10);
    EXPECT_GE(taken.capacity(), std::size_t{1} << 20);

    keepDecodeBuffer(bufferOf(64u << 20));  // over the limit: not kept
    EXPECT_EQ(takeDecodeBuffer(1 << 20).capacity(), 0u);

    keepDecodeBuffer(std::move(taken));
    dropDecodeBuffer();
    EXPECT_EQ(takeDecodeBuffer(1 << 20).capacity(), 0u) << "kept past the end of a frame";
}
