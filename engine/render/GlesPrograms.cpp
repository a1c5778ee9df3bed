// GlesPrograms: compiling and linking the shader cache's sources, with their logs on failure.
#include "engine/render/GlesPrograms.h"

#include <string>

#include "engine/assets/ShaderCache.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Turns shader source into linked GL programs, with the context current throughout. linkProgram
// compiles both stages, fixes the attribute slots and links; a failed compile or link is logged,
// its GL objects are deleted and the result is 0. GlesPrograms::build goes through fill for each
// of its two programs, taking sources from the shader cache, and keeps both or neither.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text;
}

GLuint compile(const char* what, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    if (shader == 0) {
        logWarning("GL: cannot create a shader for %s", what);
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        logError("GL: %s shader of %s does not compile: %s",
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", what, shaderLog(shader).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// On failure id is left at 0, which destroy() skips. Success with a sampler leaves the program
// bound.
bool fill(GlesProgram& program, const char* name) {
    const ShaderProgramSource* source = ShaderCache::getInstance()->programForKey(name);
    if (!source) {
        logWarning("GL: the shader cache has no program %s", name);
        return false;
    }
    program.id = linkProgram(name, source->vertex.c_str(), source->fragment.c_str());
    if (program.id == 0) return false;
    program.projection = glGetUniformLocation(program.id, "u_mvpMatrix");
    program.texture = glGetUniformLocation(program.id, "u_texture");
    // GL gives -1 for a uniform the program lacks, so a program without u_texture is not bound
    // here.
    if (program.texture >= 0) {
        glUseProgram(program.id);
        glUniform1i(program.texture, 0);
    }
    return true;
}

}  // namespace

GLuint linkProgram(const char* what, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(what, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = vs ? compile(what, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (fs == 0) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, attrib::kPosition, "a_position");
    glBindAttribLocation(program, attrib::kColor, "a_color");
    glBindAttribLocation(program, attrib::kTexCoord, "a_texCoord");
    glBindAttribLocation(program, attrib::kPlane, "a_plane");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        logError("GL: program %s does not link: %s", what, text.c_str());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool GlesPrograms::build() {
    // If the second fill fails, the first program is already linked, and destroy() deletes it.
    if (!fill(textured, ShaderCache::kPositionTextureColor) ||
        !fill(color, ShaderCache::kPositionColor)) {
        destroy();
        return false;
    }
    return true;
}

void GlesPrograms::destroy() {
    if (textured.id) glDeleteProgram(textured.id);
    if (color.id) glDeleteProgram(color.id);
    forget();
}

}  // namespace engine
