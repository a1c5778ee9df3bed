// Image, straight-alpha RGBA8, with its PNG and JPEG coding and whole-file reads and writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows top-down
};

std::vector<uint8_t> encodePng(const Image& image);
// JPEG has no alpha: the picture is laid over black first (the art is opaque anyway).
std::vector<uint8_t> encodeJpeg(const Image& image, int quality = 92);
// Decodes PNG or JPEG; false when the bytes are not an image.
bool decodeImage(const std::vector<uint8_t>& bytes, Image& out);

std::vector<uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
