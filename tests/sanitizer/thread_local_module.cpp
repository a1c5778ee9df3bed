// A library loaded at run time with a thread-local block of 16 bytes, as a driver's shader
// compiler has one: the C library gives each thread its own block with malloc on first use.

thread_local void* slots[2];

extern "C" void* touchThreadLocals() {
    slots[0] = &slots;
    return &slots;
}
