// Big pixel buffers in mappings of their own, and freed memory handed back to the system.
#pragma once

namespace engine {

// Decoded pictures and GL's copies of them are megabytes each. The C allocator is told to give
// every block that large its own mapping, so that freeing one hands the memory straight back
// instead of leaving holes in the heap that the next scene's pictures fragment further. Once
// per process; later calls do nothing.
void keepPixelMemoryReturnable();

// Hands memory freed since (a scene that has gone) back to the system.
void returnFreedMemory();

// The heap is left alone between scenes: memory freed at the top of it stays for the next
// frame instead of going back to the system at once (GL's software rasteriser frees and takes
// again megabytes every frame, and each page taken again is a fault). returnFreedMemory() still
// hands it all back when a scene goes. On from the start (with keepPixelMemoryReturnable);
// off, the heap is trimmed whenever its free top passes a quarter of a megabyte.
void leaveHeapAlone(bool alone);

}  // namespace engine
