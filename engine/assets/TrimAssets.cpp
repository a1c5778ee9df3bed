// TrimAssets: the sheets, textures and buffers the running scene does not show, let go.
#include "engine/assets/TrimAssets.h"

#include "engine/assets/DecodeBuffer.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/PixelMemory.h"

namespace engine {

TrimmedAssets trimUnusedAssets() {
    TrimmedAssets trimmed;
    trimmed.spriteFrames = SpriteFrameCache::getInstance()->trimIdleSheets();
    TextureCache* textures = TextureCache::getInstance();
    const std::size_t count = textures->cachedTextureCount();
    const std::size_t bytes = textures->cachedTextureBytes();
    textures->removeUnusedTextures();
    trimmed.textures = count - textures->cachedTextureCount();
    trimmed.textureBytes = bytes - textures->cachedTextureBytes();
    FileUtils::getInstance()->purgeCachedEntries();
    dropDecodeBuffer();
    returnFreedMemory();
    return trimmed;
}

}  // namespace engine
