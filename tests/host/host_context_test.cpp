// The host owns the GL context: the library builds its renderer in whatever context is current
// when the surface is created, follows the surface's size, and comes back after a lost context.
#include "HostFixture.h"
#include "engine/render/GlesRenderer.h"

namespace pelindra::testing {
namespace {

using HostContext = HostTest;

engine::GlesRenderer* libraryRenderer() {
    return dynamic_cast<engine::GlesRenderer*>(engine::Director::getInstance()->getRenderer());
}

TEST_F(HostContext, WithoutACurrentContextTheGameRunsWithoutDrawing) {
    onGlSurfaceCreated(768, 1024);
    frames(2);
    EXPECT_EQ(runningSceneName(), "SplashActivity");
    EXPECT_EQ(engine::Director::getInstance()->getRenderer(), nullptr);
    EXPECT_TRUE(engine::Log::shared().contains(
        "GL: no context is current on the GL thread; the game runs without drawing"));
}

TEST_F(HostContext, TheRendererIsBuiltInTheHostsContext) {
    auto gl = hostContext(768, 1024);
    if (!gl) GTEST_SKIP() << "no EGL here";
    onGlSurfaceCreated(768, 1024);
    frames(2);
    ASSERT_NE(libraryRenderer(), nullptr);
    EXPECT_GT(libraryRenderer()->lastFrameStats().quads, 0u);
    EXPECT_EQ(libraryRenderer()->framebufferWidth(), 768);
    shutdown();  // while the host's context is still current
}

TEST_F(HostContext, ALostContextGivesTheSamePictureInTheNextOne) {
    auto gl = hostContext(384, 512);
    if (!gl) GTEST_SKIP() << "no EGL here";
    onGlSurfaceCreated(384, 512);
    frames(5);
    std::vector<std::uint8_t> before, after;
    int w = 0, h = 0;
    ASSERT_TRUE(libraryRenderer()->readFrame(before, w, h));
    const long launches = logCount("winsize");
    // The system takes the context away with everything in it; the host makes a new one.
    gl.reset();
    onGlSurfaceCreated(384, 512);  // nothing current in between: no drawing, nothing deleted
    EXPECT_EQ(engine::Director::getInstance()->getRenderer(), nullptr);
    gl = hostContext(384, 512);
    ASSERT_TRUE(gl);
    onGlSurfaceCreated(384, 512);
    // The splash stands still: the same frame again, from textures uploaded anew.
    frames(1);
    ASSERT_NE(libraryRenderer(), nullptr);
    ASSERT_TRUE(libraryRenderer()->readFrame(after, w, h));
    EXPECT_EQ(after, before);
    EXPECT_EQ(runningSceneName(), "SplashActivity");
    EXPECT_EQ(logCount("winsize"), launches) << "the game was not started again";
    shutdown();
}

TEST_F(HostContext, ANewContextForTheSameRendererReloadsItsPrograms) {
    auto gl = hostContext(384, 512);
    if (!gl) GTEST_SKIP() << "no EGL here";
    onGlSurfaceCreated(384, 512);
    frames(5);
    std::vector<std::uint8_t> before, after;
    int w = 0, h = 0;
    ASSERT_TRUE(libraryRenderer()->readFrame(before, w, h));
    engine::GlesRenderer* renderer = libraryRenderer();
    ASSERT_TRUE(gl->recreate());
    onGlSurfaceCreated(384, 512);
    EXPECT_EQ(libraryRenderer(), renderer) << "the renderer carries on in the new context";
    frames(1);
    ASSERT_TRUE(libraryRenderer()->readFrame(after, w, h));
    EXPECT_EQ(after, before);
    shutdown();
}

TEST_F(HostContext, TheSurfacesNewSizeReachesTheDrawingAndTheTouches) {
    auto gl = hostContext(768, 1024);
    if (!gl) GTEST_SKIP() << "no EGL here";
    onGlSurfaceCreated(768, 1024);
    frames(1);
    onGlSurfaceChanged(384, 512);
    EXPECT_EQ(libraryRenderer()->framebufferWidth(), 384);
    EXPECT_EQ(libraryRenderer()->framebufferHeight(), 512);
    // The splash's play image at half the window's size.
    postTouch(TouchPhase::Begin, 0, 199, 394);
    postTouch(TouchPhase::End, 0, 199, 394);
    frames(30);
    EXPECT_EQ(runningSceneName(), "HelloWorld");
    // A size of nothing (a surface going away) changes nothing.
    onGlSurfaceChanged(0, 0);
    EXPECT_EQ(libraryRenderer()->framebufferWidth(), 384);
    shutdown();
}

}  // namespace
}  // namespace pelindra::testing
