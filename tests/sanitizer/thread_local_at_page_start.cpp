// Loads a library with a thread-local block and has the C library put that block at the start
// of a page, then exits: the leak check at exit must still finish (exit 0). The place is made
// by handing back heap blocks of the same size that start a page, with the sanitizer's
// quarantine off (the test's environment), so that malloc gives one of them out next.
// Exits 77 when the block lands elsewhere all the same, since then nothing is shown.

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto touch = reinterpret_cast<void* (*)()>(dlsym(module, "touchThreadLocals"));
    if (!touch) return 2;

    constexpr std::size_t kBlock = 16, kPage = 4096, kMost = 1 << 16;
    std::vector<void*> kept, pageStarts;
    kept.reserve(kMost);
    pageStarts.reserve(16);
    // The sanitizer's header of 16 bytes sits in front of each block: a block whose chunk
    // starts a page starts 16 bytes into it.
    while (pageStarts.size() < pageStarts.capacity() && kept.size() < kMost) {
        void* p = std::malloc(kBlock);
        (reinterpret_cast<std::uintptr_t>(p) % kPage == 16 ? pageStarts : kept).push_back(p);
    }
    for (void* p : pageStarts) std::free(p);
    const auto block = reinterpret_cast<std::uintptr_t>(touch());
    for (void* p : kept) std::free(p);
    if (block % kPage != 16) {
        std::printf("the thread-local block did not land at a page start (%#zx)\n",
                    static_cast<std::size_t>(block));
        return 77;
    }
    std::printf("thread-local block at %#zx\n", static_cast<std::size_t>(block));
    return 0;
}
