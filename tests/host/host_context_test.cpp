// The host owns the GL context: the library builds its renderer in whatever context is current
// when the surface is created, follows the surface's size, and comes back after a lost context.
#include "HostFixture.h"
#include "engine/render/GlesRenderer.h"

namespace pelindra::testing {
namespace {

engine::GlesRenderer* libraryRenderer() {
    return dynamic_cast<engine::GlesRenderer*>(engine::Director::getInstance()->getRenderer());
}

class HostContext : public HostTest {
  protected:
    // The splash drawn for a few frames in the host's context; false without EGL.
    bool splashDrawn(int width, int height) {
        gl_ = hostContext(width, height);
        if (!gl_) return false;
        pelindra_surface_created(width, height);
        frames(5);
        return true;
    }

    // The window's pixels as last drawn.
    static std::vector<std::uint8_t> picture() {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_NE(libraryRenderer(), nullptr);
        if (libraryRenderer()) {
            EXPECT_TRUE(libraryRenderer()->readFrame(rgba, w, h));
        }
        return rgba;
    }

    std::unique_ptr<engine::EglContext> gl_;
};

TEST_F(HostContext, WithoutACurrentContextTheGameRunsWithoutDrawing) {
    pelindra_surface_created(768, 1024);
    frames(2);
    EXPECT_EQ(runningSceneName(), "SplashActivity");
    EXPECT_EQ(engine::Director::getInstance()->getRenderer(), nullptr);
    EXPECT_TRUE(engine::Log::getInstance().contains(
        "GL: no context is current on the GL thread; the game runs without drawing"));
}

TEST_F(HostContext, TheRendererIsBuiltInTheHostsContext) {
    auto gl = hostContext(768, 1024);
    if (!gl) GTEST_SKIP() << "no EGL here";
    pelindra_surface_created(768, 1024);
    frames(2);
    ASSERT_NE(libraryRenderer(), nullptr);
    EXPECT_GT(libraryRenderer()->lastFrameStats().quads, 0u);
    EXPECT_EQ(libraryRenderer()->framebufferWidth(), 768);
    pelindra_shutdown();  // while the host's context is still current
}

TEST_F(HostContext, ALostContextGivesTheSamePictureInTheNextOne) {
    if (!splashDrawn(384, 512)) GTEST_SKIP() << "no EGL here";
    const std::vector<std::uint8_t> before = picture();
    const long launches = logCount("winsize");
    // The system takes the context away with everything in it; the host makes a new one.
    gl_.reset();
    pelindra_surface_created(384, 512);  // nothing current in between: no drawing, nothing deleted
    EXPECT_EQ(engine::Director::getInstance()->getRenderer(), nullptr);
    gl_ = hostContext(384, 512);
    ASSERT_TRUE(gl_);
    pelindra_surface_created(384, 512);
    // The splash stands still: the same frame again, from textures uploaded anew.
    frames(1);
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(runningSceneName(), "SplashActivity");
    EXPECT_EQ(logCount("winsize"), launches) << "the game was not started again";
    pelindra_shutdown();
}

TEST_F(HostContext, ANewContextForTheSameRendererReloadsItsPrograms) {
    if (!splashDrawn(384, 512)) GTEST_SKIP() << "no EGL here";
    const std::vector<std::uint8_t> before = picture();
    engine::GlesRenderer* renderer = libraryRenderer();
    ASSERT_TRUE(gl_->recreate());
    pelindra_surface_created(384, 512);
    EXPECT_EQ(libraryRenderer(), renderer) << "the renderer carries on in the new context";
    frames(1);
    EXPECT_EQ(picture(), before);
    pelindra_shutdown();
}

TEST_F(HostContext, TheSurfacesNewSizeReachesTheDrawingAndTheTouches) {
    auto gl = hostContext(768, 1024);
    if (!gl) GTEST_SKIP() << "no EGL here";
    pelindra_surface_created(768, 1024);
    frames(1);
    pelindra_surface_changed(384, 512);
    EXPECT_EQ(libraryRenderer()->framebufferWidth(), 384);
    EXPECT_EQ(libraryRenderer()->framebufferHeight(), 512);
    // The splash's play image at half the window's size.
    pelindra_post_touch(PELINDRA_TOUCH_BEGIN, 0, 199, 394);
    pelindra_post_touch(PELINDRA_TOUCH_END, 0, 199, 394);
    frames(30);
    EXPECT_EQ(runningSceneName(), "HelloWorld");
    // A size of nothing (a surface going away) changes nothing.
    pelindra_surface_changed(0, 0);
    EXPECT_EQ(libraryRenderer()->framebufferWidth(), 384);
    pelindra_shutdown();
}

TEST_F(HostContext, TheFrameSaysWhetherItDrew) {
    if (!splashDrawn(384, 512)) GTEST_SKIP() << "no EGL here";
    const std::vector<std::uint8_t> splash = picture();
    // The splash stands still: its frames draw nothing and the surface keeps the picture.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pelindra_draw_frame(), 0) << "still frame " << i;
    EXPECT_EQ(picture(), splash);
    struct Case {
        const char* name;
        void (*happen)();
    };
    const Case cases[] = {
        {"a new surface size", [] { pelindra_surface_changed(384, 512); }},
        {"a new layout",
         [] {
             const pelindra_layout layout = {384, 512, 384, 512, 0, 8, 384, 496};
             pelindra_surface_layout(&layout);
         }},
        {"a new surface", [] { pelindra_surface_created(384, 512); }},
    };
    for (const Case& c : cases) {
        c.happen();
        EXPECT_EQ(pelindra_draw_frame(), 1) << c.name;
        EXPECT_EQ(pelindra_draw_frame(), 0) << "still after " << c.name;
    }
    pelindra_set_draw_every_frame(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pelindra_draw_frame(), 1) << "every frame, " << i;
    pelindra_set_draw_every_frame(0);
    EXPECT_EQ(pelindra_draw_frame(), 0);
    pelindra_shutdown();
}

TEST_F(HostContext, WithoutDrawingNoFrameDraws) {
    pelindra_surface_created(768, 1024);
    pelindra_set_draw_every_frame(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pelindra_draw_frame(), 0) << "frame " << i;
}

}  // namespace
}  // namespace pelindra::testing
