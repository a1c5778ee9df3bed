// GlesPlaneProgram: a quad's texture plane in window pixels, its vertices and its program.
#include "engine/render/GlesPlaneProgram.h"

#include "engine/render/GlesPrograms.h"
#include "engine/render/Occlusion.h"

namespace engine {

namespace {

const char* const kVertexSource = R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec4 a_plane;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying highp vec4 v_plane;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
    v_plane = a_plane;
}
)";

// The same plane at every corner: interpolated, it stays what it was.
const char* const kFragmentSource = R"(#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying lowp vec4 v_color;
varying vec4 v_plane;
uniform sampler2D u_texture;
void main() {
    vec2 uv = vec2(gl_FragCoord.x * v_plane.x + v_plane.y, gl_FragCoord.y * v_plane.z + v_plane.w);
    gl_FragColor = v_color * texture2D(u_texture, uv);
}
)";

}  // namespace

bool planeOf(const Quad& q, float toPixelsX, float toPixelsY, int originX, int originY,
             TexturePlane& plane) {
    if (!isUprightRect(q)) return false;
    if (q.bl.u != q.tl.u || q.br.u != q.tr.u || q.bl.v != q.br.v || q.tl.v != q.tr.v) return false;
    const double left = originX + static_cast<double>(q.bl.x) * toPixelsX;
    const double right = originX + static_cast<double>(q.br.x) * toPixelsX;
    const double bottom = originY + static_cast<double>(q.bl.y) * toPixelsY;
    const double top = originY + static_cast<double>(q.tl.y) * toPixelsY;
    if (left == right || bottom == top) return false;
    const double su = (static_cast<double>(q.br.u) - q.bl.u) / (right - left);
    const double sv = (static_cast<double>(q.tl.v) - q.bl.v) / (top - bottom);
    plane = {static_cast<float>(su), static_cast<float>(q.bl.u - left * su), static_cast<float>(sv),
             static_cast<float>(q.bl.v - bottom * sv)};
    return true;
}

void appendPlaneVertices(const Quad& quad, const TexturePlane& plane,
                         std::vector<PlaneVertex>& out) {
    for (const QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr})
        out.push_back({v->x, v->y, v->color, plane});
}

bool GlesPlaneProgram::build() {
    id = linkProgram("plane", kVertexSource, kFragmentSource);
    if (id == 0) return false;
    projection = glGetUniformLocation(id, "u_mvpMatrix");
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "u_texture"), 0);
    return true;
}

void GlesPlaneProgram::destroy() {
    if (id) glDeleteProgram(id);
    forget();
}

}  // namespace engine
