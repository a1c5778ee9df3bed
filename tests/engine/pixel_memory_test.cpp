// The heap between frames: freed memory stays for the next frame, and goes back with a scene.
#include "engine/base/PixelMemory.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PELINDRA_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PELINDRA_OWN_ALLOCATOR 1
#endif

namespace engine {
namespace {

#if defined(__GLIBC__) && !defined(PELINDRA_OWN_ALLOCATOR)
// Where the heap ends now.
std::uintptr_t heapEnd() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// Blocks small enough to come from the heap itself, taken until the heap's end has moved out by
// four megabytes (those first taken may fill holes left by earlier tests), then all freed: how far
// the end moved out, and how far it came back when they went.
struct Moved {
    std::uintptr_t out = 0, back = 0;
};
Moved freeingFourMegabytes() {
    constexpr std::size_t kBlock = 64 * 1024;  // under the size that gets a mapping of its own
    std::vector<void*> blocks;
    const std::uintptr_t start = heapEnd();
    while (heapEnd() < start + 4 * 1024 * 1024 && blocks.size() < 16 * 1024)
        blocks.push_back(std::malloc(kBlock));
    const std::uintptr_t grown = heapEnd();
    // First to last: the last, next to the heap's end, joins everything freed before it there.
    for (void* block : blocks) std::free(block);
    return {grown - start, grown - heapEnd()};
}

// What the heap did, measured in a child of this process: a fork holds this thread alone, so
// no other thread of the test binary (a rasteriser's, an HTTP worker's) takes or frees memory
// between the measures, however loaded the machine.
struct HeapSteps {
    Moved alone, trimmed;
    std::uintptr_t kept = 0, handedBack = 0;
    bool ok = false;
};

HeapSteps measureInAChild() {
    HeapSteps steps;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return steps;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        HeapSteps mine;
        keepPixelMemoryReturnable();
        returnFreedMemory();
        mine.alone = freeingFourMegabytes();
        mine.kept = heapEnd();
        returnFreedMemory();
        mine.handedBack = heapEnd();
        // Not left alone, the same blocks go back as they are freed.
        leaveHeapAlone(false);
        returnFreedMemory();
        mine.trimmed = freeingFourMegabytes();
        mine.ok = true;
        const bool written = write(pipeEnds[1], &mine, sizeof mine) == sizeof mine;
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    const bool read = child > 0 && ::read(pipeEnds[0], &steps, sizeof steps) == sizeof steps;
    close(pipeEnds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (!read) steps.ok = false;
    return steps;
}
#endif

TEST(PixelMemory, TheHeapIsLeftAloneFromTheStartAndGoesBackWithAScene) {
#if !defined(__GLIBC__) || defined(PELINDRA_OWN_ALLOCATOR)
    GTEST_SKIP() << "not glibc's allocator";
#else
    const HeapSteps steps = measureInAChild();
    ASSERT_TRUE(steps.ok) << "the child measured nothing";
    ASSERT_GE(steps.alone.out, 4u * 1024 * 1024) << "the heap did not grow";
    EXPECT_EQ(steps.alone.back, 0u) << "the freed top went back at once";
    EXPECT_LT(steps.handedBack, steps.kept) << "a scene's end hands it back";
    ASSERT_GE(steps.trimmed.out, 4u * 1024 * 1024) << "the heap did not grow";
    EXPECT_GE(steps.trimmed.back, steps.trimmed.out / 2);
#endif
}

}  // namespace
}  // namespace engine
