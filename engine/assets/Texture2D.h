#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// A decoded image held in memory as RGBA8, rows from the top of the picture down, alpha
// premultiplied unless said otherwise. Texture coordinate (0, 0) is the top-left pixel.
// The renderer uploads it lazily and frees the GPU copy when the texture dies.
class Texture2D : public Ref {
  public:
    // Told when a texture is destroyed, so that a GPU copy can go with it.
    class Observer {
      public:
        virtual void textureDestroyed(const Texture2D& texture) = 0;

      protected:
        ~Observer() = default;
    };

    static Texture2D* createWithRGBA(int width, int height, std::vector<std::uint8_t> rgba,
                                     bool premultiplied = true);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    std::size_t byteSize() const { return rgba_.size(); }
    // Never reused within a process, unlike addresses.
    std::uint64_t id() const { return id_; }

    // The file (or cache key) the texture was made from; empty for made-up textures.
    const std::string& key() const { return key_; }
    void setKey(std::string key) { key_ = std::move(key); }

    static void setObserver(Observer* observer);

    Texture2D() = default;
    ~Texture2D() override;

  private:
    bool init(int width, int height, std::vector<std::uint8_t> rgba, bool premultiplied);

    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = true;
    std::uint64_t id_ = 0;
    std::vector<std::uint8_t> rgba_;
    std::string key_;
};

}  // namespace engine
