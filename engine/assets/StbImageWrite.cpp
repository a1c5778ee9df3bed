// stb's PNG and JPEG writer, compiled here once from its header for every build of the engine.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
