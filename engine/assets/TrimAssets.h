// TrimAssets: what the caches hold that nothing shows, let go when the system runs low on memory.
#pragma once

#include <cstddef>

namespace engine {

// What trimUnusedAssets() let go.
struct TrimmedAssets {
    std::size_t spriteFrames = 0;
    std::size_t textures = 0;
    std::size_t textureBytes = 0;  // the textures' stored texels (on the GPU, and in memory)
};

// On the game's thread, when the system asks for memory back: the sprite frames of sheets
// nothing shows (read back when looked up again), the textures only the cache holds (read back
// from their files when asked for again), the decode buffer and the file look-ups kept, and the
// freed memory handed back to the system. Whatever the running scene shows stays as it is.
TrimmedAssets trimUnusedAssets();

}  // namespace engine
