// GlesLayerPrograms: writing the fragment shader for n layers and building it when first asked.
#include "engine/render/GlesLayerPrograms.h"

#include <string>

#include "engine/render/GlesPrograms.h"

namespace engine {

namespace {

// Builds one program per layer count on demand and keeps it for later draws. get() pairs the
// shared vertex source with text from fragmentSource, links them through linkProgram and stores
// the result under the layer count. A count that fails to build is remembered until destroy() or
// forget() empties the tables. The GL context must be current for get() and destroy().
const char* const kVertexSource = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

std::string fragmentSource(int layers) {
    std::string s = "precision mediump float;\nvarying mediump vec2 v_texCoord;\n";
    for (int i = 0; i < layers; ++i) s += "uniform sampler2D u_layer" + std::to_string(i) + ";\n";
    s += "uniform vec4 u_tint[" + std::to_string(layers) + "];\n";
    s += "void main() {\n    vec4 c = u_tint[0] * texture2D(u_layer0, v_texCoord);\n    vec4 s;\n";
    // Layer i goes over the sum so far: c.r = 0.8 under s.r = 0.5, s.a = 0.5 gives 0.5 + 0.8 * 0.5
    // = 0.9.
    for (int i = 1; i < layers; ++i) {
        const std::string n = std::to_string(i);
        s.append("    s = u_tint[").append(n).append("] * texture2D(u_layer").append(n);
        s += ", v_texCoord);\n";
        s += "    c = s + c * (1.0 - s.a);\n";
    }
    s += "    gl_FragColor = c;\n}\n";
    return s;
}

}  // namespace

GlesLayerProgram* GlesLayerPrograms::get(int layers) {
    // The range is tested first because layers then indexes both arrays.
    if (layers < 2 || layers > kMaxLayers || failed_[layers]) return nullptr;
    GlesLayerProgram& program = programs_[layers];
    if (program.id) return &program;
    const std::string name = "layers" + std::to_string(layers);
    program.id = linkProgram(name.c_str(), kVertexSource, fragmentSource(layers).c_str());
    if (program.id == 0) {
        failed_[layers] = true;
        return nullptr;
    }
    program.projection = glGetUniformLocation(program.id, "u_mvpMatrix");
    program.tints = glGetUniformLocation(program.id, "u_tint");
    // glUniform1i writes to the program in use. This one stays bound on return, so a caller that
    // tracks the bound program must drop its record.
    glUseProgram(program.id);
    for (int i = 0; i < layers; ++i) {
        const std::string sampler = "u_layer" + std::to_string(i);
        glUniform1i(glGetUniformLocation(program.id, sampler.c_str()), i);
    }
    return &program;
}

void GlesLayerPrograms::destroy() {
    for (GlesLayerProgram& program : programs_)
        if (program.id) glDeleteProgram(program.id);
    forget();
}

// Clearing projectionGiven too makes the renderer send the matrix again to a rebuilt program.
void GlesLayerPrograms::forget() {
    for (GlesLayerProgram& program : programs_) program = {};
    for (bool& failed : failed_) failed = false;
}

}  // namespace engine
