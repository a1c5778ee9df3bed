// What every program of a sanitizer build tells the sanitizer runtime before it reads
// ASAN_OPTIONS (which can still override it).

// The leak checker guesses where a thread-local block of a library loaded later (Mesa's shader
// compiler, libLLVM, in the main thread) begins and ends by reading 16 bytes in front of it as
// the header an old C library put there. Today's C library takes the block from malloc, so those
// bytes are the sanitizer's own chunk header; when the block happens to start a page, which the
// number of rasteriser threads, the test's name or the environment decides, the leak checker
// scans from a made-up address at exit and dies ("Tracer caught signal 11"). Without following
// __tls_get_addr it still finds those blocks: the thread's own block list points to them, and
// it is scanned with the thread's static thread-local storage.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
