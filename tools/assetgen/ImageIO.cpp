// PNG and JPEG encoding and decoding, and reading and writing whole files.
#include "ImageIO.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wshadow=local"
#endif
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace assetgen {

namespace {

// The encoder may hand over its output in several pieces, so each is appended to the vector that
// context points to.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> out;
    // The last argument is the row length in bytes: rows lie back to back, so rgba must hold width
    // * height * 4 bytes.
    if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

std::vector<uint8_t> encodeJpeg(const Image& image, int quality) {
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    for (size_t i = 0, n = static_cast<size_t>(image.width) * image.height; i < n; ++i) {
        unsigned a = image.rgba[4 * i + 3];
        // Adding 127 before dividing rounds to the nearest value: 201 at alpha 128 is 25728, plus
        // 127 is 25855, and dividing by 255 gives 101.
        for (int c = 0; c < 3; ++c)
            rgb[3 * i + c] = static_cast<uint8_t>((image.rgba[4 * i + c] * a + 127) / 255);
    }
    std::vector<uint8_t> out;
    if (!stbi_write_jpg_to_func(appendBytes, &out, image.width, image.height, 3, rgb.data(),
                                quality))
        throw std::runtime_error("JPEG encoding failed");
    return out;
}

// The final 4 asks for four channels whatever the file holds, so n, the file's own count, goes
// unused. On failure out is left as it was.
bool decodeImage(const std::vector<uint8_t>& bytes, Image& out) {
    int w = 0, h = 0, n = 0;
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

// An empty file gives an empty vector; one that cannot be opened throws.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    // After a failed open the stream is already in a failed state and this write does nothing, so
    // the check below reports that case too.
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
