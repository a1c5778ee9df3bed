// GlesTextures: uploading pixels, binding with a filter, and releasing one copy or all of them.
#include "engine/render/GlesTextures.h"

#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/render/GlesStateCache.h"

namespace engine {

namespace {

void setFilter(bool nearest) {
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace

void GlesTextures::upload(Texture2D& texture) {
    if (entries_.count(texture.id()) == 0) bind(texture);
}

void GlesTextures::bind(Texture2D& texture, bool nearest, int unit) {
    auto found = entries_.find(texture.id());
    if (found != entries_.end()) {
        state_.bindTexture(unit, found->second.name);
        if (found->second.nearest != nearest) {
            setFilter(nearest);
            found->second.nearest = nearest;
        }
        return;
    }
    Entry entry;
    glGenTextures(1, &entry.name);
    state_.bindTexture(unit, entry.name);
    // Any size may come in, so no mipmaps and clamped edges, as GLES2 asks of such textures.
    setFilter(nearest);
    entry.nearest = nearest;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Pixels let go after an earlier upload come back from the file (a lost context).
    const bool reloaded = !texture.hasPixels();
    if (reloaded && !texture.reloadPixels())
        logWarning("GL: texture \"%s\" has no pixels to upload", texture.key().c_str());
    // Rows go up top first, so texture coordinate v = 0 is the stored box's top row.
    const PixelBox& box = texture.storedBox();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, box.width, box.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.hasPixels() ? texture.rgba().data() : nullptr);
    entry.bytes = texture.byteSize();
    if (reloaded) ++reloads_;
    // GL has its own copy now; one read from a file need not keep a second.
    texture.releasePixels();
    residentBytes_ += entry.bytes;
    entries_.emplace(texture.id(), entry);
}

void GlesTextures::release(std::uint64_t id) {
    auto found = entries_.find(id);
    if (found == entries_.end()) return;
    state_.textureDeleted(found->second.name);
    glDeleteTextures(1, &found->second.name);
    residentBytes_ -= found->second.bytes;
    entries_.erase(found);
}

void GlesTextures::releaseAll() {
    for (auto& [id, entry] : entries_) {
        state_.textureDeleted(entry.name);
        glDeleteTextures(1, &entry.name);
    }
    forgetAll();
}

void GlesTextures::forgetAll() {
    entries_.clear();
    residentBytes_ = 0;
}

}  // namespace engine
