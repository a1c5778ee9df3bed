// ShaderCache: named GLES2 program sources, and the generation that tells the renderer to rebuild.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// The sources of one GL program; the renderer compiles them.
struct ShaderProgramSource {
    std::string vertex;
    std::string fragment;
};

// Named GLES2 program sources. The renderer compiles what it finds here and compiles again
// whenever generation() has moved on: every added program, reload and purge moves it (a reload
// comes when the GL context was lost and made anew).
//
// The default programs share one interface:
//   attributes  vec4 a_position (design points), vec4 a_color, vec2 a_texCoord (textured only)
//   uniforms    mat4 u_mvpMatrix, sampler2D u_texture (textured only)
// The textured one multiplies the vertex colour by the (premultiplied) texel.
class ShaderCache {
  public:
    static constexpr const char* kPositionTextureColor = "PositionTextureColor";
    static constexpr const char* kPositionColor = "PositionColor";

    // A new shared cache starts with the default programs loaded.
    static ShaderCache* getInstance();
    // Releases the shared cache itself; the next getInstance() makes a new one.
    static void destroyInstance();
    // Moves on with every program added, reload and purge; never goes back, across caches.
    static std::uint64_t generation();

    void loadDefaultShaders();
    // Puts the default sources back (over any replaced ones), so the renderer compiles anew.
    void reloadDefaultShaders();

    void addProgram(const std::string& name, std::string vertexSource, std::string fragmentSource);
    // Null when no program has that name.
    const ShaderProgramSource* programForKey(const std::string& name) const;
    std::size_t programCount() const { return programs_.size(); }

  private:
    std::map<std::string, ShaderProgramSource> programs_;
};

}  // namespace engine
