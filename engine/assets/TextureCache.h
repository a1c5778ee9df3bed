// TextureCache: textures by the name they were asked for, each holding one reference.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/base/Ref.h"

namespace engine {

// Textures by the name they were asked for. The cache holds one reference to each; a node that
// shows a texture holds its own, so dropping the cache's reference never pulls a picture out
// from under a node.
class PicturePrefetch;

class TextureCache {
  public:
    static TextureCache* getInstance();
    // Releases the shared cache itself (and with it its references); the next
    // getInstance() makes a new, empty one.
    static void destroyInstance();

    // The cached texture for the name, or the file looked up with FileUtils, decoded and
    // premultiplied, kept under that name. Null, with one log line naming the file, when the
    // file is missing or can't be decoded.
    Texture2D* addImage(const std::string& filename);
    // Starts decoding these pictures on a worker thread, within the size this cache loads.
    static std::unique_ptr<PicturePrefetch> prefetch(const std::vector<std::string>& names);
    // While one is set, addImage takes a picture the prefetch has ready instead of decoding
    // the file itself; the texture is the same either way. Null: none.
    void setPrefetch(PicturePrefetch* prefetch) { prefetch_ = prefetch; }
    // Puts a texture made elsewhere under a key (replacing any texture there).
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* textureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures() { textures_.clear(); }
    // Drops every texture nothing but the cache holds.
    void removeUnusedTextures();

    // One log line per texture (key, size, bytes, references), then a total line.
    void dumpCachedTextureInfo() const;
    std::size_t cachedTextureCount() const { return textures_.size(); }
    // In key order.
    std::vector<std::string> cachedTextureKeys() const;
    std::size_t cachedTextureBytes() const;

  private:
    Texture2D* loadImage(const std::string& filename);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    PicturePrefetch* prefetch_ = nullptr;
};

}  // namespace engine
