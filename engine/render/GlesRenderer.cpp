// GlesRenderer: GL objects, targets, frames, batching, layer passes, occlusion and read-back.
#include "engine/render/GlesRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/assets/ShaderCache.h"
#include "engine/base/Log.h"
#include "engine/render/PixelExact.h"

namespace engine {

static_assert(sizeof(QuadVertex) == 20, "vertices go to GL as they are laid out");
static_assert(sizeof(Quad) == 4 * sizeof(QuadVertex), "quads go to GL as four vertices");

namespace {

GLuint boundFramebuffer() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}

// GL reads rows from the bottom up; the engine keeps them top down.
void flipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
    }
}

// The window is opaque, as a phone's surface is: what shows is the colour left in the
// framebuffer, whatever alpha the blending wrote beside it.
void makeOpaque(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

void readPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    flipRows(rgba, width, height);
}

// Framebuffer pixels the quads cover within the target, each quad counted on its own: the area
// of each (two triangles), scaled down by how much of its box lies outside.
std::uint64_t coveredPixels(const Quad* quads, std::size_t count, float toPixelsX, float toPixelsY,
                            Size points) {
    double total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        const double ax = q.br.x - q.bl.x, ay = q.br.y - q.bl.y;
        const double bx = q.tl.x - q.bl.x, by = q.tl.y - q.bl.y;
        const double area = std::fabs(ax * by - ay * bx);
        const Rect box = boundsOf(q);
        const double boxArea = static_cast<double>(box.size.width) * box.size.height;
        if (area <= 0 || boxArea <= 0) continue;
        const double inX =
            std::min<double>(box.maxX(), points.width) - std::max<double>(box.minX(), 0);
        const double inY =
            std::min<double>(box.maxY(), points.height) - std::max<double>(box.minY(), 0);
        if (inX <= 0 || inY <= 0) continue;
        total += area * (inX * inY / boxArea);
    }
    return static_cast<std::uint64_t>(total * toPixelsX * toPixelsY + 0.5);
}

// GL takes an attribute's offset into the bound vertex buffer as a pointer.
const void* bufferOffset(std::size_t offset) {
    return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

std::unique_ptr<GlesRenderer> GlesRenderer::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("GL: no renderer for a %dx%d surface", width, height);
        return nullptr;
    }
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer(width, height));
    renderer->windowFramebuffer_ = boundFramebuffer();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &renderer->maxTextureSize_);
    if (!renderer->buildGlObjects()) return nullptr;
    Texture2D::setObserver(renderer.get());
    return renderer;
}

GlesRenderer::~GlesRenderer() {
    Texture2D::setObserver(nullptr);
    if (offscreenFramebuffer_) glDeleteFramebuffers(1, &offscreenFramebuffer_);
    if (offscreenTexture_) glDeleteTextures(1, &offscreenTexture_);
    textures_.releaseAll();
    programs_.destroy();
    layerPrograms_.destroy();
    planeProgram_.destroy();
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool GlesRenderer::buildGlObjects() {
    if (!programs_.build()) {
        logWarning("GL: the renderer has no programs and draws nothing");
        return false;
    }
    shaderGeneration_ = ShaderCache::generation();
    state_.reset();
    contextReady_ = true;

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Every batch shares one index list: two triangles a quad, bl-br-tl and tl-br-tr.
    std::vector<GLushort> indices(kMaxBatchQuads * 6);
    for (std::size_t q = 0; q < kMaxBatchQuads; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {base,
                                  static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 2),
                                  static_cast<GLushort>(base + 2),
                                  static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 3)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<long>(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);

    // The one vertex buffer stays bound: the attributes point at quad vertices but while plane
    // vertices are drawn.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(attrib::kPosition);
    glEnableVertexAttribArray(attrib::kColor);
    planeLayout_ = true;
    useLayout(false);
    // Without it pictures are drawn whole where points are not pixels, as they were before.
    if (!planeProgram_.build()) log("GL: pictures are cut only where points are pixels");
    state_.forgetProgram();
    pending_.reserve(256);
    return true;
}

void GlesRenderer::refreshPrograms() {
    if (ShaderCache::generation() == shaderGeneration_) return;
    flush();
    GlesPrograms fresh;
    const bool built = fresh.build();
    // Building may itself make the shared cache anew; what was built is from this generation.
    shaderGeneration_ = ShaderCache::generation();
    if (!built) {
        log("GL: keeping the programs built before");
        return;
    }
    programs_.destroy();
    programs_ = fresh;
    texturedProjection_ = colorProjection_ = 0;
    state_.forgetProgram();
}

void GlesRenderer::setTarget(const Target& target) {
    flush();
    target_ = target;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(target.x, target.y, target.width, target.height);
    if (target.points.width > 0 && target.points.height > 0) {
        // Orthographic: (0, 0) to the bottom-left corner, the design size to the top-right.
        projection_[0] = 2.0f / target.points.width;
        projection_[5] = 2.0f / target.points.height;
        projection_[12] = -1.0f;
        projection_[13] = -1.0f;
        ++projectionSerial_;
    }
}

void GlesRenderer::beginFrame(Size design, Color4F clear) {
    refreshPrograms();
    inFrame_ = true;
    held_ = false;
    frameStart_ = stats_;
    const bool boxed = area_.width > 0 && area_.height > 0;
    windowTarget_ =
        boxed ? Target{windowFramebuffer_, area_.width, area_.height, design, area_.x, area_.y}
              : Target{windowFramebuffer_, width_, height_, design};
    setTarget(windowTarget_);
    if (!watched_ && pending_.empty()) coverWindow();
    if (boxed) {
        // The bars black, then the picture's own clear colour inside them.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(area_.x, area_.y, area_.width, area_.height);
    }
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (boxed) glDisable(GL_SCISSOR_TEST);
}

void GlesRenderer::coverWindow() {
    // Any colour will do: the clear paints over it. Opaque, so that it is drawn unblended.
    const Color4B c{0, 0, 0, 255};
    const float w = target_.points.width, h = target_.points.height;
    pending_.assign(1, {{0, 0, c, 0, 0}, {w, 0, c, 0, 0}, {0, h, c, 0, 0}, {w, h, c, 0, 0}});
    clips_.assign(1, {});
    planes_.assign(1, {});
    const std::size_t calls = stats_.drawCalls;
    drawRun({nullptr, 0, {blend::kOne, blend::kOneMinusSrcAlpha}, 0, 1});
    stats_.drawCalls = calls;
    pending_.clear();
    clips_.clear();
    planes_.clear();
}

void GlesRenderer::drawQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                             std::size_t count) {
    addQuads(texture, blend, quads, count, texture && texture->isOpaque());
}

void GlesRenderer::drawOpaqueQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                                   std::size_t count) {
    addQuads(texture, blend, quads, count, texture != nullptr);
}

void GlesRenderer::addQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                            std::size_t count, bool opaqueTexels) {
    if (count == 0) return;
    const std::uint64_t id = texture ? texture->id() : 0;
    const bool mapped = target_.points.width > 0 && target_.points.height > 0;
    const float toPixelsX = mapped ? static_cast<float>(target_.width) / target_.points.width : 0;
    const float toPixelsY = mapped ? static_cast<float>(target_.height) / target_.points.height : 0;
    bool opaque = true;
    for (std::size_t i = 0; opaque && i < count; ++i) {
        const Quad& q = quads[i];
        opaque = q.bl.color.a == 255 && q.br.color.a == 255 && q.tl.color.a == 255 &&
                 q.tr.color.a == 255;
    }
    bool exact = texture != nullptr;
    for (std::size_t i = 0; exact && i < count; ++i) {
        exact = isPixelExact(quads[i], texture->storedBox().width, texture->storedBox().height,
                             toPixelsX, toPixelsY);
    }
    if (!runs_.empty() && runs_.back().textureId == id && runs_.back().blend == blend &&
        runs_.back().opaqueTexels == opaqueTexels) {
        Run& run = runs_.back();
        run.count += count;
        run.handed += count;
        run.exact = run.exact && exact;
        run.opaque = run.opaque && opaque;
    } else {
        runs_.push_back(
            {texture, id, blend, pending_.size(), count, exact, opaque, opaqueTexels, count, 1});
    }
    pending_.insert(pending_.end(), quads, quads + count);
    // Where points are not pixels, a piece's corners would interpolate texture coordinates a
    // little differently from the whole's: upright pictures take their coordinates from the
    // window position instead, the same for the whole and for every piece of it.
    const bool planing =
        texture && mapped && planeProgram_.id != 0 && (toPixelsX != 1 || toPixelsY != 1);
    for (std::size_t i = 0; i < count; ++i) {
        Plane p;
        if (planing) p.on = planeOf(quads[i], toPixelsX, toPixelsY, target_.x, target_.y, p.plane);
        planes_.push_back(p);
    }
    if (pending_.size() >= kMaxBatchQuads) flush();
}

namespace {

// Source over destination: what an opaque source leaves of the destination is nothing.
bool isOver(BlendFunc blend) {
    return (blend.src == blend::kOne || blend.src == blend::kSrcAlpha) &&
           blend.dst == blend::kOneMinusSrcAlpha;
}

}  // namespace

bool GlesRenderer::paintsOpaque(Run& run) {
    // Flat colour or opaque texels (read back first, should they have gone), drawn over what is
    // below.
    if (!isOver(run.blend)) return false;
    if (!run.texture) return true;
    if (!run.opaqueTexels) return false;
    textures_.upload(*run.texture);
    return run.texture->hasOpaqueTexels();
}

namespace {

bool fullAlpha(const Quad& q) {
    return q.bl.color.a == 255 && q.br.color.a == 255 && q.tl.color.a == 255 && q.tr.color.a == 255;
}

}  // namespace

void GlesRenderer::hideCovered() {
    clips_.assign(pending_.size(), {});
    if (!hiding_ || target_.points.width <= 0 || target_.points.height <= 0) return;
    const float toPixelsX = static_cast<float>(target_.width) / target_.points.width;
    const float toPixelsY = static_cast<float>(target_.height) / target_.points.height;
    Occlusion occlusion(toPixelsX, toPixelsY);
    kept_.clear();
    keptClips_.clear();
    keptPlanes_.clear();
    // From the top of the frame down: each quad meets only what was drawn after it.
    for (std::size_t r = runs_.size(); r-- > 0;) {
        Run& run = runs_[r];
        // Layers of one stack share their quad and go, or stay, together; the stack is met at
        // its bottom layer, after the layers above it were passed over.
        if (run.stack == 0) continue;
        if (run.stack >= 2) {
            const bool hidden = occlusion.hides(boundsOf(pending_[run.first]));
            for (std::size_t k = r + run.stack; k-- > r;) {
                Run& layer = runs_[k];
                const Quad q = pending_[layer.first];
                const Plane plane = planes_[layer.first];
                layer.first = kept_.size();
                layer.count = hidden ? 0 : 1;
                if (!hidden) {
                    kept_.push_back(q);
                    keptClips_.push_back({});
                    keptPlanes_.push_back(plane);
                }
                if (fullAlpha(q) && paintsOpaque(layer)) occlusion.add(q);
            }
            continue;
        }
        const std::size_t keptBefore = kept_.size();
        const bool paints = paintsOpaque(run);
        // Pieces of a quad show the same pixels as the whole where colour alone is drawn, where
        // texels are shown one to one (sampled nearest) and the cuts fall on whole pixels, or
        // where the quad samples by its plane.
        const bool cuttable = !run.texture || run.exact;
        // Drawn whole within scissors: pictures opaque throughout, drawn without blending
        // (blended pictures may be drawn another way by the rasteriser once scissored, a step
        // apart here and there).
        const bool scissorable = run.texture && run.texture->isOpaque() && run.opaque;
        for (std::size_t i = run.first + run.count; i-- > run.first;) {
            const Quad& q = pending_[i];
            const Plane& plane = planes_[i];
            const Rect box = boundsOf(q);
            if (!occlusion.worthAsking(box)) {
                kept_.push_back(q);
                keptClips_.push_back({});
                keptPlanes_.push_back(plane);
            } else if (!occlusion.hides(box)) {
                pieces_.clear();
                bool whole = !(cuttable || plane.on) || !occlusion.cut(q, pieces_);
                for (std::size_t k = 0; !whole && run.texture && !plane.on && k < pieces_.size();
                     ++k)
                    whole = !isPixelExact(pieces_[k], run.texture->storedBox().width,
                                          run.texture->storedBox().height, toPixelsX, toPixelsY);
                boxes_.clear();
                if (!whole) {
                    kept_.insert(kept_.end(), pieces_.rbegin(), pieces_.rend());
                    keptClips_.resize(kept_.size());
                    keptPlanes_.resize(kept_.size(), plane);
                } else if (scissorable && occlusion.uncovered(box, boxes_)) {
                    // The whole quad once within each part that shows, scissored: the same
                    // samples as the whole, where pieces of it could sample differently.
                    for (auto part = boxes_.rbegin(); part != boxes_.rend(); ++part) {
                        kept_.push_back(q);
                        keptClips_.push_back({true, *part});
                        keptPlanes_.push_back(plane);
                    }
                } else {
                    kept_.push_back(q);
                    keptClips_.push_back({});
                    keptPlanes_.push_back(plane);
                }
            }
            if (paints && fullAlpha(q)) occlusion.add(q);
        }
        run.first = keptBefore;
        run.count = kept_.size() - keptBefore;
    }
    // Kept from the last quad down; drawn from the first up.
    std::reverse(kept_.begin(), kept_.end());
    std::reverse(keptClips_.begin(), keptClips_.end());
    std::reverse(keptPlanes_.begin(), keptPlanes_.end());
    for (Run& run : runs_) run.first = kept_.size() - run.first - run.count;
    pending_.swap(kept_);
    clips_.swap(keptClips_);
    planes_.swap(keptPlanes_);
}

std::uint64_t GlesRenderer::clippedPixels(std::size_t index) const {
    const Rect b = boundsOf(pending_[index]);
    const Occlusion::Box& c = clips_[index].box;
    const double w = std::min<double>(b.maxX(), c.x1) - std::max<double>(b.minX(), c.x0);
    const double h = std::min<double>(b.maxY(), c.y1) - std::max<double>(b.minY(), c.y0);
    if (w <= 0 || h <= 0) return 0;
    const double toPixelsX = static_cast<double>(target_.width) / target_.points.width;
    const double toPixelsY = static_cast<double>(target_.height) / target_.points.height;
    return static_cast<std::uint64_t>(w * h * toPixelsX * toPixelsY + 0.5);
}

void GlesRenderer::flush() {
    if (runs_.empty()) return;
    // Stacks are found before anything is hidden, so that what is left of the frame draws
    // layer by layer exactly as it would have.
    for (std::size_t i = 0; i < runs_.size();) {
        const std::size_t n = stackLength(i);
        runs_[i].stack = n;
        for (std::size_t k = 1; k < n; ++k) runs_[i + k].stack = 0;
        i += n;
    }
    hideCovered();
    const bool mapped = target_.points.width > 0 && target_.points.height > 0;
    const float toPixelsX = mapped ? static_cast<float>(target_.width) / target_.points.width : 0;
    const float toPixelsY = mapped ? static_cast<float>(target_.height) / target_.points.height : 0;
    for (std::size_t i = 0; i < runs_.size();) {
        const Run& run = runs_[i];
        const std::size_t n = std::max<std::size_t>(run.stack, 1);
        for (std::size_t k = i; k < i + n; ++k) {
            stats_.quads += runs_[k].handed;
            for (std::size_t q = runs_[k].first; q < runs_[k].first + runs_[k].count; ++q)
                stats_.pixelsDrawn += clips_[q].on ? clippedPixels(q)
                                                   : coveredPixels(&pending_[q], 1, toPixelsX,
                                                                   toPixelsY, target_.points);
        }
        if (run.count == 0) {
            // Hidden entirely.
        } else if (n >= 2) {
            drawStack(&runs_[i], n);
        } else {
            drawRun(run);
        }
        i += n;
    }
    runs_.clear();
    pending_.clear();
    planes_.clear();
}

namespace {

bool sameCorner(const QuadVertex& a, const QuadVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v;
}

bool sameGeometry(const Quad& a, const Quad& b) {
    return sameCorner(a.bl, b.bl) && sameCorner(a.br, b.br) && sameCorner(a.tl, b.tl) &&
           sameCorner(a.tr, b.tr);
}

}  // namespace

bool GlesRenderer::stackable(const Run& run) const {
    if (!run.texture || run.count != 1 || !(run.blend == BlendFunc::alphaPremultiplied()))
        return false;
    const Quad& q = pending_[run.first];
    return q.bl.color == q.br.color && q.bl.color == q.tl.color && q.bl.color == q.tr.color;
}

std::size_t GlesRenderer::stackLength(std::size_t first) const {
    if (!stackable(runs_[first])) return 1;
    const Quad& bottom = pending_[runs_[first].first];
    std::size_t n = 1;
    while (first + n < runs_.size() && n < GlesLayerPrograms::kMaxLayers &&
           stackable(runs_[first + n]) && sameGeometry(bottom, pending_[runs_[first + n].first]))
        ++n;
    return n;
}

void GlesRenderer::uploadAndDraw(const void* quads, std::size_t quadBytes, std::size_t count) {
    const auto* bytes = static_cast<const std::uint8_t*>(quads);
    while (count > 0) {
        const std::size_t take = std::min(count, kMaxBatchQuads);
        // A fresh store each batch lets the driver hand back a buffer that is not in flight.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(take * quadBytes), bytes,
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(take * 6), GL_UNSIGNED_SHORT, nullptr);
        ++stats_.drawCalls;
        bytes += take * quadBytes;
        count -= take;
    }
}

void GlesRenderer::useLayout(bool planes) {
    if (planeLayout_ == planes) return;
    planeLayout_ = planes;
    // Position and colour lead both kinds of vertex; texture coordinates or a plane follow.
    static_assert(offsetof(PlaneVertex, color) == offsetof(QuadVertex, color));
    const auto stride = static_cast<GLsizei>(planes ? sizeof(PlaneVertex) : sizeof(QuadVertex));
    glDisableVertexAttribArray(planes ? attrib::kTexCoord : attrib::kPlane);
    glEnableVertexAttribArray(planes ? attrib::kPlane : attrib::kTexCoord);
    glVertexAttribPointer(attrib::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          bufferOffset(offsetof(QuadVertex, x)));
    glVertexAttribPointer(attrib::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          bufferOffset(offsetof(QuadVertex, color)));
    if (planes)
        glVertexAttribPointer(attrib::kPlane, 4, GL_FLOAT, GL_FALSE, stride,
                              bufferOffset(offsetof(PlaneVertex, plane)));
    else
        glVertexAttribPointer(attrib::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              bufferOffset(offsetof(QuadVertex, u)));
}

void GlesRenderer::drawRun(const Run& run) {
    if (run.texture) textures_.bind(*run.texture, run.exact);
    // (Binding may read the pixels again; a texture that came back transparent has no opaque
    // texels any more.)
    const bool opaqueArt = !run.texture || (run.opaqueTexels && run.texture->hasOpaqueTexels());
    // Opaque art drawn "over" covers what is below entirely, so blending would change nothing;
    // leaving it off spares reading the framebuffer back (several times cheaper to fill).
    if (isOver(run.blend) && opaqueArt && run.opaque) {
        state_.setBlending(false);
    } else {
        state_.setBlending(true);
        state_.blendFunc(run.blend.src, run.blend.dst);
    }
    drawSegments(run);
}

void GlesRenderer::drawSegments(const Run& run) {
    const std::size_t end = run.first + run.count;
    for (std::size_t from = run.first; from < end;) {
        // Quads drawn alike in a row: one call, or one quad within its scissor.
        const bool planed = planes_[from].on;
        std::size_t to = from + 1;
        if (!clips_[from].on)
            while (to < end && !clips_[to].on && planes_[to].on == planed) ++to;
        if (planed) {
            state_.useProgram(planeProgram_.id);
            if (planeProgram_.projectionGiven != projectionSerial_) {
                glUniformMatrix4fv(planeProgram_.projection, 1, GL_FALSE, projection_);
                planeProgram_.projectionGiven = projectionSerial_;
            }
        } else {
            const GlesProgram& program = run.texture ? programs_.textured : programs_.color;
            std::uint64_t& given = run.texture ? texturedProjection_ : colorProjection_;
            state_.useProgram(program.id);
            if (given != projectionSerial_) {
                glUniformMatrix4fv(program.projection, 1, GL_FALSE, projection_);
                given = projectionSerial_;
            }
        }
        const bool clipped = clips_[from].on;
        if (clipped) {
            // Whole pixels around the part, wider rather than narrower: what it reaches beyond
            // the part is painted over later.
            const float toPixelsX = static_cast<float>(target_.width) / target_.points.width;
            const float toPixelsY = static_cast<float>(target_.height) / target_.points.height;
            const Occlusion::Box& c = clips_[from].box;
            const int x0 = static_cast<int>(std::floor(c.x0 * toPixelsX));
            const int y0 = static_cast<int>(std::floor(c.y0 * toPixelsY));
            const int x1 = static_cast<int>(std::ceil(c.x1 * toPixelsX));
            const int y1 = static_cast<int>(std::ceil(c.y1 * toPixelsY));
            glEnable(GL_SCISSOR_TEST);
            glScissor(target_.x + x0, target_.y + y0, x1 - x0, y1 - y0);
        }
        useLayout(planed);
        if (planed) {
            planeVertices_.clear();
            for (std::size_t q = from; q < to; ++q)
                appendPlaneVertices(pending_[q], planes_[q].plane, planeVertices_);
            uploadAndDraw(planeVertices_.data(), 4 * sizeof(PlaneVertex), to - from);
        } else {
            uploadAndDraw(&pending_[from], sizeof(Quad), to - from);
        }
        if (clipped) glDisable(GL_SCISSOR_TEST);
        from = to;
    }
}

void GlesRenderer::drawStack(const Run* runs, std::size_t count) {
    // Layers under an opaque one cannot show: the stack starts at the topmost opaque layer.
    std::size_t bottom = 0;
    bool opaqueBottom = false;
    for (std::size_t i = count; i-- > 0;) {
        textures_.upload(*runs[i].texture);
        if (runs[i].opaque && runs[i].texture->isOpaque()) {
            bottom = i;
            opaqueBottom = true;
            break;
        }
    }
    const std::size_t layers = count - bottom;
    GlesLayerProgram* program =
        layers >= 2 ? layerPrograms_.get(static_cast<int>(layers)) : nullptr;
    if (!program) {
        for (std::size_t i = bottom; i < count; ++i) drawRun(runs[i]);
        return;
    }
    state_.forgetProgram();  // building it may have bound it behind the cache's back
    state_.useProgram(program->id);
    if (program->projectionGiven != projectionSerial_) {
        glUniformMatrix4fv(program->projection, 1, GL_FALSE, projection_);
        program->projectionGiven = projectionSerial_;
    }
    float tints[4 * GlesLayerPrograms::kMaxLayers];
    for (std::size_t k = 0; k < layers; ++k) {
        const Run& run = runs[bottom + k];
        textures_.bind(*run.texture, run.exact, static_cast<int>(k));
        const Color4B c = pending_[run.first].bl.color;
        tints[k * 4 + 0] = static_cast<float>(c.r) / 255.0f;
        tints[k * 4 + 1] = static_cast<float>(c.g) / 255.0f;
        tints[k * 4 + 2] = static_cast<float>(c.b) / 255.0f;
        tints[k * 4 + 3] = static_cast<float>(c.a) / 255.0f;
    }
    glUniform4fv(program->tints, static_cast<GLsizei>(layers), tints);
    if (opaqueBottom) {
        state_.setBlending(false);
    } else {
        state_.setBlending(true);
        state_.blendFunc(blend::kOne, blend::kOneMinusSrcAlpha);
    }
    useLayout(false);
    uploadAndDraw(&pending_[runs[bottom].first], sizeof(Quad), 1);
}

void GlesRenderer::finish() {
    flush();
    glFinish();
}

Rect GlesRenderer::visibleBounds() const {
    return {{0, 0}, target_.points};
}

void GlesRenderer::endFrame() {
    flush();
    inFrame_ = false;
    frameDrawn_ = true;
    held_ = true;
    ++framesEnded_;
    windowStats_ = {stats_.drawCalls - frameStart_.drawCalls, stats_.quads - frameStart_.quads, 0,
                    stats_.pixelsDrawn - frameStart_.pixelsDrawn};
    stats_.textureBytes = textures_.residentBytes();
    lastStats_ = stats_;
    stats_ = {};
}

void GlesRenderer::keepFrame() {
    // Off-screen passes since the last frame, and the window's part as it was drawn last.
    lastStats_ = {stats_.drawCalls + windowStats_.drawCalls, stats_.quads + windowStats_.quads,
                  textures_.residentBytes(), stats_.pixelsDrawn + windowStats_.pixelsDrawn};
    stats_ = {};
}

bool GlesRenderer::beginOffscreen(int width, int height, Color4F clear) {
    if (offscreenFramebuffer_ != 0) {
        log("GL: an off-screen pass is already open");
        return false;
    }
    if (width <= 0 || height <= 0) {
        log("GL: no off-screen target of %dx%d", width, height);
        return false;
    }
    refreshPrograms();
    flush();
    glGenTextures(1, &offscreenTexture_);
    state_.bindTexture(offscreenTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &offscreenFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, offscreenTexture_,
                           0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log("GL: the off-screen target of %dx%d is incomplete", width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
        glDeleteFramebuffers(1, &offscreenFramebuffer_);
        state_.textureDeleted(offscreenTexture_);
        glDeleteTextures(1, &offscreenTexture_);
        offscreenFramebuffer_ = offscreenTexture_ = 0;
        return false;
    }
    setTarget({offscreenFramebuffer_, width, height,
               Size(static_cast<float>(width), static_cast<float>(height))});
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

bool GlesRenderer::endOffscreen(std::vector<std::uint8_t>& rgba) {
    if (offscreenFramebuffer_ == 0) return false;
    flush();
    readPixels(target_.width, target_.height, rgba);
    // Back to the window: a frame in progress goes on where it left off.
    setTarget(inFrame_ ? windowTarget_ : Target{windowFramebuffer_, width_, height_, {}});
    glDeleteFramebuffers(1, &offscreenFramebuffer_);
    state_.textureDeleted(offscreenTexture_);
    glDeleteTextures(1, &offscreenTexture_);
    offscreenFramebuffer_ = offscreenTexture_ = 0;
    return true;
}

bool GlesRenderer::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!frameDrawn_ && !inFrame_) return false;
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer_);
    readPixels(width_, height_, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    makeOpaque(rgba);
    width = width_;
    height = height_;
    return true;
}

void GlesRenderer::surfaceRecreated(int width, int height) {
    contextLost();
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
    windowFramebuffer_ = boundFramebuffer();
    buildGlObjects();
}

void GlesRenderer::contextLost() {
    // Every GL name held belonged to the old context; none may be deleted in the new one.
    contextReady_ = false;
    programs_.forget();
    layerPrograms_.forget();
    textures_.forgetAll();
    vertexBuffer_ = indexBuffer_ = 0;
    offscreenFramebuffer_ = offscreenTexture_ = 0;
    pending_.clear();
    planes_.clear();
    runs_.clear();
    planeProgram_.forget();
    texturedProjection_ = colorProjection_ = 0;
    inFrame_ = frameDrawn_ = held_ = false;
    target_ = windowTarget_ = {};
}

void GlesRenderer::resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    area_ = {};
    held_ = false;
}

void GlesRenderer::setWindowArea(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > width_ || y + height > height_)
        area_ = {};
    else
        area_ = {x, y, width, height};
    held_ = false;
}

void GlesRenderer::textureCreated(Texture2D& texture) {
    // On the GPU at once, so that pixels read from a file need not wait in memory for a draw.
    if (contextReady_) textures_.upload(texture);
}

void GlesRenderer::textureDestroyed(const Texture2D& texture) {
    for (const Run& run : runs_) {
        if (run.textureId == texture.id()) {
            flush();
            break;
        }
    }
    textures_.release(texture.id());
}

}  // namespace engine
