// TextureCache: loading images within the size limit, finding, removing and reporting textures.
#include "engine/assets/TextureCache.h"

#include <algorithm>
#include <memory>

#include "engine/assets/Image.h"
#include "engine/assets/PicturePrefetch.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Hands out textures by name from one lazily made shared cache, loading those it lacks. A request
// goes first to the map, then to the prefetch if one is set, and last to a decode on the spot, so
// the later steps run only when the earlier ones give nothing. The map's references keep the
// textures alive, and removal only drops those references. Failed loads are not stored, so asking
// for the same name again tries the file again.
std::unique_ptr<TextureCache>& sharedInstance() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

// The fixed cap, lowered to what the running renderer can hold.
int maxImageSide() {
    const Renderer* renderer = Director::getInstance()->getRenderer();
    // Zero stands for no known limit, so without a renderer the fixed cap applies alone. With a
    // cap of 8192, say, a renderer holding 4096 gives 4096 and one holding 16384 gives 8192.
    const int held = renderer ? renderer->maxTextureSize() : 0;
    return held > 0 ? std::min(held, Image::kMaxSide) : Image::kMaxSide;
}
}  // namespace

TextureCache* TextureCache::getInstance() {
    auto& instance = sharedInstance();
    if (!instance) instance = std::make_unique<TextureCache>();
    return instance.get();
}

void TextureCache::destroyInstance() {
    sharedInstance().reset();
}

std::unique_ptr<PicturePrefetch> TextureCache::prefetch(const std::vector<std::string>& names) {
    return std::make_unique<PicturePrefetch>(names, maxImageSide());
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (auto it = textures_.find(filename); it != textures_.end()) return it->second.get();
    std::optional<PreparedPicture> prepared;
    if (prefetch_) prepared = prefetch_->take(filename);
    Texture2D* texture =
        prepared ? Texture2D::createWithPrepared(std::move(*prepared), filename) : nullptr;
    // Reached when the prefetch had no picture for this name and also when its picture made no
    // texture. The failure line is logged in there, so a null needs no second one here.
    if (!texture) texture = loadImage(filename);
    if (!texture) return nullptr;
    texture->setKey(filename);
    textures_.emplace(filename, texture);
    return texture;
}

// Reads and decodes the file here and now; null, with the line saying why, when that fails.
Texture2D* TextureCache::loadImage(const std::string& filename) {
    Image image;
    if (filename.empty()) {
        logWarning("TextureCache: cannot load image \"\"");
        return nullptr;
    }
    if (!image.initWithImageFile(filename, maxImageSide())) {
        // A missing file is the plain line; a file that is there says what is wrong with it.
        if (image.error() == Image::kNotFound)
            logWarning("TextureCache: cannot load image \"%s\"", filename.c_str());
        else
            logWarning("TextureCache: cannot load image \"%s\" (%s)", filename.c_str(),
                       image.error().c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImage(image, filename);
    if (!texture) logWarning("TextureCache: cannot load image \"%s\"", filename.c_str());
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return;
    // A texture that already has a key keeps it, so one added under a second name is found by both
    // but still reports the first.
    if (texture->key().empty()) texture->setKey(key);
    textures_[key] = texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // Matches by pointer across the whole map, because a texture may sit under several keys or
    // under one that differs from its own key().
    std::erase_if(textures_, [&](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::dumpCachedTextureInfo() const {
    for (const auto& [key, texture] : textures_) {
        // The size is the whole picture's but the bytes are the stored box's, so a 100 x 100
        // picture trimmed to 50 x 50 shows 10000 bytes, not 40000.
        log("TextureCache: \"%s\" %d x %d, %zu bytes, %u refs", key.c_str(), texture->pixelsWide(),
            texture->pixelsHigh(), texture->byteSize(), texture->referenceCount());
    }
    const std::size_t bytes = cachedTextureBytes();
    log("TextureCache: %zu textures, %zu bytes (%.2f MB)", textures_.size(), bytes,
        static_cast<double>(bytes) / (1024.0 * 1024.0));
}

std::vector<std::string> TextureCache::cachedTextureKeys() const {
    std::vector<std::string> keys;
    keys.reserve(textures_.size());
    for (const auto& entry : textures_) keys.push_back(entry.first);
    return keys;
}

std::size_t TextureCache::cachedTextureBytes() const {
    std::size_t total = 0;
    // Counts texels whose pixels are released too, so the total does not fall when memory is let
    // go.
    for (const auto& entry : textures_) total += entry.second->byteSize();
    return total;
}

}  // namespace engine
