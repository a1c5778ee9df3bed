// ShaderCache: the textured and flat default programs, and the shared cache and its generation.
#include "engine/assets/ShaderCache.h"

#include <memory>

namespace engine {

namespace {

// Keeps GLSL sources by name in one shared cache and counts the changes made to them. getInstance
// makes the cache on first use and loads the two default programs through addProgram, which stores
// the sources and moves the generation on. The counter lives outside the cache object, so
// destroying the cache advances it and doesn't reset it.
constexpr const char* kTexturedVertex = R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kTexturedFragment = R"(precision lowp float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

constexpr const char* kFlatVertex = R"(attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
}
)";

constexpr const char* kFlatFragment = R"(precision lowp float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

std::unique_ptr<ShaderCache>& sharedInstance() {
    static std::unique_ptr<ShaderCache> instance;
    return instance;
}

// Starts at 1. If the first getInstance is the first thing to touch it, the two default programs
// take it to 3.
std::uint64_t& generationCounter() {
    static std::uint64_t generation = 1;
    return generation;
}

}  // namespace

ShaderCache* ShaderCache::getInstance() {
    auto& instance = sharedInstance();
    if (!instance) {
        instance = std::make_unique<ShaderCache>();
        instance->loadDefaultShaders();
    }
    return instance.get();
}

void ShaderCache::destroyInstance() {
    // Pointers got from getInstance or programForKey are dead after this.
    sharedInstance().reset();
    ++generationCounter();
}

std::uint64_t ShaderCache::generation() {
    return generationCounter();
}

void ShaderCache::loadDefaultShaders() {
    addProgram(kPositionTextureColor, kTexturedVertex, kTexturedFragment);
    addProgram(kPositionColor, kFlatVertex, kFlatFragment);
}

void ShaderCache::reloadDefaultShaders() {
    // Only the two default names are overwritten; programs under other names stay as they are.
    loadDefaultShaders();
}

void ShaderCache::addProgram(const std::string& name, std::string vertexSource,
                             std::string fragmentSource) {
    // An existing name has its sources replaced. The generation moves even when the new text
    // equals the old, which is what lets a plain reload trigger a rebuild.
    programs_[name] = {std::move(vertexSource), std::move(fragmentSource)};
    ++generationCounter();
}

const ShaderProgramSource* ShaderCache::programForKey(const std::string& name) const {
    auto it = programs_.find(name);
    return it == programs_.end() ? nullptr : &it->second;
}

}  // namespace engine
