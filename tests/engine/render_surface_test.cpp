// The headless context, and a lost surface: the context is destroyed for real, a new one is
// made, and the next frame must look exactly like the last one before.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/base/Log.h"

namespace engine::rendertest {
namespace {

const BlendFunc kPremul = BlendFunc::alphaPremultiplied();

class RenderSurface : public RenderTest,
                      public ::testing::WithParamInterface<EglContext::Surface> {};

TEST_P(RenderSurface, RecreatedContextDrawsTheSamePicture) {
    // The surface is 48x64 pixels while the frames are 96x128 points, so everything is drawn at
    // half scale.
    openContext(48, 64, GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    RefPtr<Texture2D> checker = makeTexture(4, 4, [](int x, int y) {
        return (x + y) % 2 ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 160, 255};
    });
    RefPtr<Texture2D> soft =
        makeTexture(2, 2, [](int, int) { return premultiplied(0, 255, 0, 100); });
    AutoreleasePool::getInstance().drain();

    // Captures by reference, so each call uses the textures as they are at that moment; the last
    // call below runs with soft already empty.
    auto draw = [&] {
        renderer_->beginFrame(Size(96, 128), {0.5f, 0.1f, 0.1f, 1});
        const Quad background = quadFor(Rect(8, 8, 80, 60), {255, 255, 255, 255});
        renderer_->drawQuads(checker, kPremul, &background, 1);
        const Quad layer = quadFor(Rect(0, 60, 96, 40), premultiplied(255, 200, 0, 180));
        renderer_->drawQuads(nullptr, kPremul, &layer, 1);
        const Quad glow = quadFor(nodeTransform({70, 90}, 30, 1, 1, {20, 20}), Size(40, 40),
                                  {255, 255, 255, 255});
        renderer_->drawQuads(soft, kPremul, &glow, 1);
        renderer_->endFrame();
        return frame();
    };
    const Picture before = draw();
    const RenderStats statsBefore = renderer_->lastFrameStats();
    // Rows count from the top: pixel 19,41 has its centre at point 39,45 from the bottom left.
    // Inside the background that is 31 / 20 = 1.55 texels across and 37 / 15 = 2.47 up, close to
    // the centre of a blue texel. Filtering still mixes in a little white, hence the tolerance of
    // 32. The layer starts at y 60, above this point, and the glow does not reach it.
    EXPECT_PIXEL(before, 19, 41, (Color4B{0, 0, 160, 255}), 32) << "the checker shows";

    // The new context has to stand before the renderer is told, since whatever it creates in
    // answer belongs to the context that is current then.
    ASSERT_TRUE(context_->recreate());
    renderer_->surfaceRecreated(48, 64);
    const Picture after = draw();
    EXPECT_EQ(after.rgba, before.rgba);
    EXPECT_EQ(renderer_->lastFrameStats().textureBytes, statsBefore.textureBytes)
        << "every live texture came back";
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, statsBefore.drawCalls);

    // Textures dying now must not take anything of the new context with them.
    soft.reset();
    // With soft empty the glow becomes an untextured quad, so the picture may differ and just its
    // size is compared. A new context can hand out the same GL names as the old one, so deleting
    // an old name now could remove the checker; the pixel below would show it.
    EXPECT_EQ(draw().rgba.size(), before.rgba.size());
    EXPECT_PIXEL(frame(), 19, 41, (Color4B{0, 0, 160, 255}), 32);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, RenderSurface,
                         ::testing::Values(EglContext::Surface::Pbuffer,
                                           EglContext::Surface::Framebuffer),
                         [](const auto& param) {
                             // The name becomes part of the test's name, where gtest wants letters
                             // and digits.
                             return param.param == EglContext::Surface::Pbuffer ? "Pbuffer"
                                                                                : "Framebuffer";
                         });

TEST(EglContextDeathTest, WithoutAnEglDisplayThereIsNoContextAndALogLine) {
    // A fresh process in which GL's dispatcher finds no EGL driver at all.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so the changed environment and the exit stay there. Exit
    // code 0 stands for the wanted null context and 1 for a context made after all. The log is
    // copied to stderr because that is where EXPECT_EXIT looks for the pattern.
    EXPECT_EXIT(
        {
            setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
            const bool made = EglContext::create(64, 64) != nullptr;
            for (const std::string& line : Log::getInstance().lines())
                std::fprintf(stderr, "%s\n", line.c_str());
            std::exit(made ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "EGL: no display available .*, drawing is off");
}

TEST(EglContext, RefusesAnEmptySurfaceWithALogLine) {
    // The log is shared by the whole process; clearing it first means the line found below comes
    // from this call.
    Log::getInstance().clear();
    EXPECT_EQ(EglContext::create(0, 100), nullptr);
    EXPECT_TRUE(Log::getInstance().contains("EGL: no context for a 0x100 surface"));
}

TEST(GlesRenderer, RefusesAnEmptySurfaceWithALogLine) {
    Log::getInstance().clear();
    // Here the width is good and the height is zero, so one empty side is enough for a refusal.
    EXPECT_EQ(GlesRenderer::create(64, 0), nullptr);
    EXPECT_TRUE(Log::getInstance().contains("GL: no renderer for a 64x0 surface"));
}

}  // namespace
}  // namespace engine::rendertest
