/*
 * Keeps one EGL context and the GLES renderer drawing in it, and lends the director a plain
 * pointer to that renderer. A call with the size already held remakes the context and keeps the
 * renderer; a new size or a failed remake tears both down and builds afresh. Teardown goes from
 * borrower to owner: director, renderer, context.
 */
#include "JvmSurface.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/render/GlesRenderer.h"

namespace pelindra {

namespace {

// Members are destroyed in reverse order, so the renderer goes before its context.
struct Surface {
    std::unique_ptr<engine::EglContext> gl;
    std::unique_ptr<engine::Renderer> renderer;
};

Surface& surface() {
    static Surface held;
    return held;
}

}  // namespace

bool createJvmSurface(int width, int height) {
    Surface& s = surface();
    if (s.gl && s.gl->width() == width && s.gl->height() == height) {
        // The renderer is told by the library's later initialisation.
        if (s.gl->recreate()) return true;
        engine::log("JVM host: the drawing surface could not be made again");
    }
    destroyJvmSurface();
    s.gl = engine::EglContext::create(width, height, engine::EglContext::Surface::Pbuffer);
    // A display without pbuffers still draws, into a framebuffer object.
    if (!s.gl) s.gl = engine::EglContext::create(width, height);
    if (s.gl) s.renderer = engine::GlesRenderer::create(width, height);
    // Without a context this is null too: destroyJvmSurface emptied it.
    if (!s.renderer) {
        engine::log("JVM host: no EGL pbuffer here; running without a renderer");
        s.gl.reset();
        return false;
    }
    engine::Director::getInstance()->setRenderer(s.renderer.get());
    return true;
}

void destroyJvmSurface() {
    Surface& s = surface();
    engine::Director::getInstance()->setRenderer(nullptr);
    s.renderer.reset();
    s.gl.reset();
}

}  // namespace pelindra
