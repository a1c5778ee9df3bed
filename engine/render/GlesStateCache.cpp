// GlesStateCache: resetting the fixed state and setting program, texture and blend only on change.
#include "engine/render/GlesStateCache.h"

namespace engine {

// Sends a GL state change only when the wanted value differs from the remembered one. reset()
// makes program, textures and blend function unknown, so the next request for each reaches GL. The
// memory stays true only while those states are changed through these methods.
void GlesStateCache::reset() {
    program_ = kUnknown;
    for (GLuint& texture : texture_) texture = kUnknown;
    activeUnit_ = -1;
    blendSrc_ = blendDst_ = kUnknown;
    // Already known, since blending is enabled below.
    blending_ = 1;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void GlesStateCache::useProgram(GLuint program) {
    if (program == program_) return;
    glUseProgram(program);
    program_ = program;
}

void GlesStateCache::bindTexture(int unit, GLuint texture) {
    if (texture == texture_[unit]) return;
    // glBindTexture acts on the active unit; -1 after reset() matches none.
    if (unit != activeUnit_) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    texture_[unit] = texture;
}

void GlesStateCache::blendFunc(GLenum src, GLenum dst) {
    if (src == blendSrc_ && dst == blendDst_) return;
    glBlendFunc(src, dst);
    blendSrc_ = src;
    blendDst_ = dst;
}

void GlesStateCache::setBlending(bool on) {
    if (blending_ == static_cast<int>(on)) return;
    if (on)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    blending_ = on;
}

void GlesStateCache::textureDeleted(GLuint texture) {
    // GL may reuse a freed name; a stale entry would make bindTexture skip the new texture.
    for (GLuint& bound : texture_)
        if (bound == texture) bound = 0;
}

}  // namespace engine
