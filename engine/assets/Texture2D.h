// Texture2D: a picture's pixels as a texture, with its pixel box and opaque pieces.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;
struct PreparedPicture;

// Where a texture's texels lie in its picture, in picture pixels (origin top-left).
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelBox&) const = default;
    std::size_t bytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

// A part of a texture's picture drawn with one quad: opaque when every sample taken inside it,
// nearest or bilinear, is opaque (so it may be drawn without blending and hides what is under
// it).
struct TexturePiece {
    PixelBox box;
    bool opaque = false;
    constexpr bool operator==(const TexturePiece&) const = default;
};

// A decoded image held as RGBA8, rows from the top of the picture down, alpha premultiplied
// unless said otherwise. The picture is pixelsWide × pixelsHigh as every node sees it, but only
// its stored box is held in texels: a picture loaded from a file gives up its fully transparent
// margins (all four bytes zero) at load, keeping one transparent texel around what shows so
// that filtering at the edge reads the same as it did in the whole picture. Texture
// coordinates in quads address the stored texels: (0, 0) is the top-left corner of the box
// (see uvAt).
//
// A renderer, when there is one, uploads a texture as soon as it is made and frees the GPU copy
// when the texture dies. A texture read from a file lets go of its pixels once they are on the
// GPU and reads the file again when they are needed (a lost context); one made from pixels in
// memory keeps them.
class Texture2D : public Ref {
  public:
    // Told when a texture is made, so that it can go to the GPU at once, and when it is
    // destroyed, so that the GPU copy can go with it.
    class Observer {
      public:
        virtual void textureCreated(Texture2D& texture) = 0;
        virtual void textureDestroyed(const Texture2D& texture) = 0;

      protected:
        ~Observer() = default;
    };

    static Texture2D* createWithRGBA(int width, int height, std::vector<std::uint8_t> rgba,
                                     bool premultiplied = true);
    // Takes a decoded picture's pixels, premultiplies and trims them; `source` is the file they
    // were read from, read again whenever they are needed after being let go.
    static Texture2D* createWithImage(Image& image, const std::string& source);
    // The same from a picture decoded and prepared already (on any thread; see
    // PreparedPicture): the texture is the one createWithImage makes of that picture's file.
    static Texture2D* createWithPrepared(PreparedPicture picture, const std::string& source);
    // Decodes the file (found with FileUtils) and does the same. Null when it cannot be read or
    // decoded; the caller says so.
    static Texture2D* createWithImageFile(const std::string& filename);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const PixelBox& storedBox() const { return box_; }
    bool isTrimmed() const { return box_ != PixelBox{0, 0, width_, height_}; }
    // The pieces that draw every texel of the stored box that shows, soft and opaque (see
    // layOutPieces); empty for textures made in memory.
    const std::vector<TexturePiece>& pieces() const { return pieces_; }
    // Every texel of the stored box is opaque.
    bool isOpaque() const { return opaque_; }
    // The whole texture or some piece of it is opaque.
    bool hasOpaqueTexels() const {
        return opaque_ || std::any_of(pieces_.begin(), pieces_.end(),
                                      [](const TexturePiece& p) { return p.opaque; });
    }
    // The texture coordinate of a point given in picture pixels.
    Vec2 uvAt(float pictureX, float pictureY) const {
        return {(pictureX - static_cast<float>(box_.x)) / static_cast<float>(box_.width),
                (pictureY - static_cast<float>(box_.y)) / static_cast<float>(box_.height)};
    }

    // The premultiplied pixel at (x, y) of the picture: zero outside the stored box and while
    // the pixels are released.
    Color4B pixelAt(int x, int y) const;
    // The stored box's texels; empty while they are released.
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // Bytes of the stored texels, whether held in memory right now or not.
    std::size_t byteSize() const { return box_.bytes(); }
    // Never reused within a process, unlike addresses.
    std::uint64_t id() const { return id_; }

    // --- pixels in memory (the pixels are a cache of the file for textures read from one)
    bool hasPixels() const { return !rgba_.empty(); }
    bool canReleasePixels() const { return !source_.empty(); }
    // Lets go of the pixels of a texture read from a file (nothing for others).
    void releasePixels();
    // Reads released pixels back from the file; true when they are there. A file that cannot
    // be read again leaves the texture transparent, with nothing of it opaque.
    bool reloadPixels();

    // The file (or cache key) the texture was made from; empty for made-up textures.
    const std::string& key() const { return key_; }
    void setKey(std::string key) { key_ = std::move(key); }

    static void setObserver(Observer* observer);
    // Bytes of the stored texels of every texture alive.
    static std::size_t liveBytes();

    Texture2D() = default;
    ~Texture2D() override;

  private:
    bool init(int width, int height, std::vector<std::uint8_t> rgba, bool premultiplied);
    bool initWithImage(Image& image, const std::string& source);
    bool initWithPrepared(PreparedPicture&& picture, const std::string& source);

    int width_ = 0;
    int height_ = 0;
    PixelBox box_;
    std::vector<TexturePiece> pieces_;
    bool opaque_ = false;
    bool premultiplied_ = true;
    std::uint64_t id_ = 0;
    std::vector<std::uint8_t> rgba_;
    std::string source_;  // the file the pixels come back from
    std::string key_;
};

}  // namespace engine
