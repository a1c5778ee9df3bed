// Image: a decoded PNG or JPEG as straight-alpha RGBA8, and encoding and saving pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded PNG or JPEG: RGBA8 with straight (not premultiplied) alpha, rows from the top of
// the picture down. A file that can't be decoded completely leaves the image empty and says
// why in error().
class Image {
  public:
    // The widest or tallest picture decoded when no renderer says what it can hold.
    static constexpr int kMaxSide = 4096;

    // Looks the name up with FileUtils and decodes the file. A picture wider or taller than
    // maxSide is refused from its header, before its pixels are decoded.
    bool initWithImageFile(const std::string& filename, int maxSide = kMaxSide);
    bool initWithImageData(const std::uint8_t* data, std::size_t size, int maxSide = kMaxSide);
    bool initWithImageData(const std::vector<std::uint8_t>& bytes, int maxSide = kMaxSide) {
        return initWithImageData(bytes.data(), bytes.size(), maxSide);
    }
    // Why the last init failed: kNotFound, "not a PNG or JPEG", "damaged: ...", or the
    // picture's size when it is too large. Empty after a success.
    const std::string& error() const { return error_; }
    static constexpr const char* kNotFound = "not found";

    bool empty() const { return rgba_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    // Hands the pixels over and leaves the image empty.
    std::vector<std::uint8_t> takeRGBA();

    // Multiplies each pixel's colour by its alpha, in place.
    static void premultiplyAlpha(std::vector<std::uint8_t>& rgba);

    // rgba is width × height straight-alpha pixels, rows top down; keepAlpha false writes an
    // opaque RGB file. Written atomically; false on bad arguments or a failed write.
    static bool savePNG(const std::string& path, int width, int height,
                        const std::vector<std::uint8_t>& rgba, bool keepAlpha);
    static bool saveJPEG(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgba, int quality = 90);
    // The encoded bytes, empty on bad arguments.
    static std::vector<std::uint8_t> encodePNG(int width, int height,
                                               const std::vector<std::uint8_t>& rgba,
                                               bool keepAlpha);
    static std::vector<std::uint8_t> encodeJPEG(int width, int height,
                                                const std::vector<std::uint8_t>& rgba,
                                                int quality = 90);

  private:
    void clear();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
    std::string error_;
};

}  // namespace engine
