// GlesPrograms: the attribute slots and the textured and flat programs every quad is drawn with.
#pragma once

#include <GLES2/gl2.h>

namespace engine {

// Vertex attribute slots, bound before linking so that every program agrees on them.
namespace attrib {
inline constexpr GLuint kPosition = 0;
inline constexpr GLuint kColor = 1;
inline constexpr GLuint kTexCoord = 2;
inline constexpr GLuint kPlane = 3;  // the plane program's texture plane (GlesPlaneProgram.h)
}  // namespace attrib

// One linked program and the uniforms the renderer sets on it.
struct GlesProgram {
    GLuint id = 0;
    GLint projection = -1;  // mat4 u_mvpMatrix: design points to clip space
    GLint texture = -1;     // sampler, or -1 for the flat-colour program
};

// The two programs every quad is drawn with, compiled from the shader cache's sources:
// textured (vertex colour times texel) and flat colour.
struct GlesPrograms {
    GlesProgram textured;
    GlesProgram color;

    // Compiles and links both in the current context from the shared shader cache; false
    // (with a log line) when a source is missing or does not build, leaving nothing behind.
    bool build();
    // Deletes both; only meaningful while their context is current.
    void destroy();
    // The context they lived in is gone: drop the names without touching GL.
    void forget() { *this = {}; }
};

// Compiles and links one program from vertex and fragment source; 0 (with a log line naming
// `what`) on failure.
GLuint linkProgram(const char* what, const char* vertexSource, const char* fragmentSource);

}  // namespace engine
