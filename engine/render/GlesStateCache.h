// GlesStateCache: the program, textures and blend last set, so none is set twice in a row.
#pragma once

#include <GLES2/gl2.h>

namespace engine {

// Remembers what is bound so that the same program, texture or blend is not set twice in a
// row. After a context is lost nothing it remembers is true any more: reset() forgets it all
// and sets the fixed state every draw relies on.
class GlesStateCache {
  public:
    void reset();

    static constexpr int kTextureUnits = 8;  // as many as GLES2 promises a fragment shader

    void useProgram(GLuint program);
    void bindTexture(GLuint texture) { bindTexture(0, texture); }
    void bindTexture(int unit, GLuint texture);
    void blendFunc(GLenum src, GLenum dst);
    void setBlending(bool on);
    // The programs were replaced; the next useProgram must bind.
    void forgetProgram() { program_ = kUnknown; }
    // A texture about to be deleted: where it is bound, GL falls back to 0, so must we.
    void textureDeleted(GLuint texture);

  private:
    static constexpr GLuint kUnknown = ~GLuint{0};
    GLuint program_ = kUnknown;
    GLuint texture_[kTextureUnits] = {kUnknown, kUnknown, kUnknown, kUnknown,
                                      kUnknown, kUnknown, kUnknown, kUnknown};
    int activeUnit_ = -1;
    GLenum blendSrc_ = kUnknown;
    GLenum blendDst_ = kUnknown;
    int blending_ = -1;  // unknown, off, on
};

}  // namespace engine
