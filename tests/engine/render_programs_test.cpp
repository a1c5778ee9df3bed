// The renderer's programs come from the shader cache and follow it when it changes.

#include <string>

#include "RenderTestSupport.h"
#include "engine/assets/ShaderCache.h"
#include "engine/base/Log.h"

namespace engine::rendertest {
namespace {

// Draws a flat quad, changes the shader cache and draws again, to show that the renderer takes up
// the change by itself at the next frame. The cache is a singleton that outlives a single test, so
// it is destroyed after each one, and a program replaced here cannot reach the tests that follow.
class RenderPrograms : public RenderTest {
  protected:
    void TearDown() override {
        ShaderCache::destroyInstance();
        RenderTest::TearDown();
    }

    // Draws a complete frame each time, which gives the renderer its chance to notice a changed
    // cache. The quad fills the window and has no texture, so the pixel read shows what the flat
    // program made of (200, 0, 0).
    Color4B drawFlat() {
        renderer_->beginFrame(Size(4, 4), {0, 0, 0, 1});
        const Quad q = quadFor(Rect(0, 0, 4, 4), {200, 0, 0, 255});
        renderer_->drawQuads(nullptr, BlendFunc::alphaPremultiplied(), &q, 1);
        renderer_->endFrame();
        return frame().at(2, 2);
    }

    // Returns a copy, so the text stays valid while addProgram replaces the entry it came from.
    // Keeping this vertex stage means a new fragment stage still gets its v_color.
    static std::string flatVertex() {
        return ShaderCache::getInstance()->programForKey(ShaderCache::kPositionColor)->vertex;
    }
};

TEST_F(RenderPrograms, ReplacedProgramIsBuiltForTheNextFrameAndReloadRestoresTheDefault) {
    ShaderCache::destroyInstance();
    openContext(4, 4);
    if (IsSkipped() || HasFatalFailure()) return;
    // Proves the default program is in use first, so the change below has to replace one already
    // built.
    EXPECT_TRUE(near(drawFlat(), {200, 0, 0, 255}, 0));

    // An inverting flat program. (A bare swizzle of the colour would do too, but Mesa 22's
    // software fast path gets those wrong.)
    ShaderCache::getInstance()->addProgram(
        ShaderCache::kPositionColor, flatVertex(),
        "precision lowp float;\nvarying lowp vec4 v_color;\n"
        "void main() { gl_FragColor = vec4(vec3(1.0) - v_color.rgb, 1.0); }\n");
    // Each channel is inverted: 255 - 200 = 55 for red, 255 - 0 = 255 for green and blue.
    const Color4B replaced = drawFlat();
    EXPECT_TRUE(near(replaced, {55, 255, 255, 255}, 1)) << describe(replaced);

    ShaderCache::getInstance()->reloadDefaultShaders();
    EXPECT_TRUE(near(drawFlat(), {200, 0, 0, 255}, 0));
}

TEST_F(RenderPrograms, BrokenSourceKeepsTheProgramsThatWork) {
    ShaderCache::destroyInstance();
    openContext(4, 4);
    if (IsSkipped() || HasFatalFailure()) return;
    Log::getInstance().clear();
    ShaderCache::getInstance()->addProgram(ShaderCache::kPositionColor, flatVertex(),
                                           "void main() { this is not GLSL }");
    // No frame was drawn before the broken source went in, so this red has to come from programs
    // built when the context opened.
    EXPECT_TRUE(near(drawFlat(), {200, 0, 0, 255}, 0));
    EXPECT_TRUE(Log::getInstance().contains("GL: keeping the programs built before"));
}

TEST_F(RenderPrograms, PurgedCacheComesBackWithTheDefaults) {
    openContext(4, 4);
    if (IsSkipped() || HasFatalFailure()) return;
    // Destroyed after the context opened, so the renderer meets a new cache in mid-life.
    ShaderCache::destroyInstance();
    EXPECT_TRUE(near(drawFlat(), {200, 0, 0, 255}, 0));
    // Cleared between the two draws: only the second frame is held to logging no failed rebuild.
    Log::getInstance().clear();
    EXPECT_TRUE(near(drawFlat(), {200, 0, 0, 255}, 0));
    EXPECT_FALSE(Log::getInstance().contains("GL: keeping the programs built before"));
}

}  // namespace
}  // namespace engine::rendertest
