// Natively stb's encoder comes compiled in Debian's library; the browser build compiles it from
// the same header, here, once.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
