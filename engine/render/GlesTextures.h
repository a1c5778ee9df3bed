// GlesTextures: the GPU copies of textures, uploaded, bound, deleted and forgotten on context loss.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

class GlesStateCache;
class Texture2D;

// GPU copies of textures, keyed by Texture2D::id(): uploaded when the texture is made (or at
// first use, for one made before the renderer), deleted when the texture dies, forgotten
// wholesale when the context is lost (the next use uploads again). Once uploaded, a texture
// read from a file lets go of its pixels; uploading it again reads them back.
class GlesTextures {
  public:
    explicit GlesTextures(GlesStateCache& state) : state_(state) {}

    // Binds the texture's GPU copy to a unit, uploading it first if needed, sampling nearest
    // or bilinear.
    void bind(Texture2D& texture, bool nearest = false, int unit = 0);
    // Uploads the texture if it has no GPU copy yet.
    void upload(Texture2D& texture);
    // Deletes the GPU copy of the texture with this id, if there is one.
    void release(std::uint64_t id);
    // Deletes every copy (context still current).
    void releaseAll();
    // The context is gone and took the copies with it.
    void forgetAll();

    std::size_t residentBytes() const { return residentBytes_; }
    std::size_t residentCount() const { return entries_.size(); }
    bool isResident(std::uint64_t id) const { return entries_.count(id) != 0; }
    // Uploads whose pixels had to be read back from the file first.
    std::size_t reloads() const { return reloads_; }

  private:
    struct Entry {
        GLuint name = 0;
        std::size_t bytes = 0;
        bool nearest = false;
    };
    GlesStateCache& state_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::size_t residentBytes_ = 0;
    std::size_t reloads_ = 0;
};

}  // namespace engine
