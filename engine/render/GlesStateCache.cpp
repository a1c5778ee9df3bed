#include "engine/render/GlesStateCache.h"

namespace engine {

void GlesStateCache::reset() {
    program_ = texture_ = kUnknown;
    blendSrc_ = blendDst_ = kUnknown;
    blending_ = 1;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void GlesStateCache::useProgram(GLuint program) {
    if (program == program_) return;
    glUseProgram(program);
    program_ = program;
}

void GlesStateCache::bindTexture(GLuint texture) {
    if (texture == texture_) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    texture_ = texture;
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
    if (texture == texture_) texture_ = 0;
}

}  // namespace engine
