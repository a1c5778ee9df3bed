// Every activity at a phone's and a tablet's window, letterboxed too: the frame drawn with what
// is hidden left out is, pixel for pixel, the frame drawn whole, and leaves out a good part.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "ScenePicture.h"
#include "engine/core/Director.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GlesRenderer.h"

namespace pelindra::testing {
namespace {

struct Case {
    const char* scene;
    int width, height;
    int boxX = 0, boxWidth = 0;  // the picture's columns of a letterboxed window
};

const Case kCases[] = {
    {"MakeOver", 720, 960},
    {"MakeOver", 1080, 1440},
    {"MakeOver", 1536, 2048},
    {"MakeUp", 720, 960},
    {"MakeUp", 1080, 1440},
    {"MakeUp", 1536, 2048},
    {"Dressup", 720, 960},
    {"Dressup", 1080, 1440},
    {"Dressup", 1536, 2048},
    {"hair_sallon", 720, 960},
    {"hair_sallon", 1080, 1440},
    {"hair_sallon", 1536, 2048},
    {"Loading_screen", 1080, 1440},
    {"MakeOver", 800, 960, 40, 720},
    {"hair_sallon", 1180, 1440, 50, 1080},
};

std::string nameOf(const Case& c) {
    return std::string(c.scene) + "At" + std::to_string(c.width) + "x" + std::to_string(c.height) +
           (c.boxWidth > 0 ? "Letterboxed" : "");
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << nameOf(c);
}

class ScaledPictures : public GameFixture, public ::testing::WithParamInterface<Case> {
  protected:
    Picture replay(engine::GlesRenderer& renderer, const engine::FrameCapture& frame, bool hiding,
                   engine::RenderStats& stats) {
        renderer.setHidingCovered(hiding);
        engine::FrameCapture::draw(renderer, frame.calls, frame.design, frame.clear);
        stats = renderer.lastFrameStats();
        Picture p;
        EXPECT_TRUE(renderer.readFrame(p.rgba, p.width, p.height));
        return p;
    }
};

TEST_P(ScaledPictures, LeavingOutWhatIsHiddenChangesNoPixel) {
    const Case& c = GetParam();
    driver::Options sized = options();
    sized.width = c.width;
    sized.height = c.height;
    BOOT_DRAWING_OR_SKIP_WITH(sized);
    engine::Director* director = engine::Director::getInstance();
    auto* real = dynamic_cast<engine::GlesRenderer*>(director->getRenderer());
    if (!real) GTEST_SKIP() << "the renderer is not the GL one";
    ASSERT_TRUE(game().openScene(c.scene));
    game().frames(30);
    // One frame of the scene, held still: drawn again both ways.
    engine::FrameCapture capture(*real);
    director->setRenderer(&capture);
    game().frames(1);
    director->setRenderer(real);
    ASSERT_FALSE(capture.calls.empty());
    if (c.boxWidth > 0) real->setWindowArea(c.boxX, 0, c.boxWidth, c.height);

    engine::RenderStats cutStats, wholeStats;
    const Picture cut = replay(*real, capture, true, cutStats);
    const Picture whole = replay(*real, capture, false, wholeStats);
    ASSERT_EQ(cut.rgba.size(), whole.rgba.size());
    int wrong = 0;
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x)
            if (cut.difference(whole, x, y) > 0 && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs from the whole frame's";
    EXPECT_EQ(wrong, 0) << "pixels unlike the frame drawn whole";
    // What is hidden under the backgrounds and the character is left out, in no more calls than
    // the whole quads take.
    const double screens = static_cast<double>(c.boxWidth > 0 ? c.boxWidth : c.width) * c.height;
    if (std::string(c.scene) != "Loading_screen") {
        EXPECT_LT(static_cast<double>(cutStats.pixelsDrawn),
                  static_cast<double>(wholeStats.pixelsDrawn) - 0.25 * screens)
            << "drawn " << cutStats.pixelsDrawn / screens << " screens, whole "
            << wholeStats.pixelsDrawn / screens;
    }
    EXPECT_LE(cutStats.drawCalls, wholeStats.drawCalls);
}

INSTANTIATE_TEST_SUITE_P(, ScaledPictures, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return nameOf(param.param); });

}  // namespace
}  // namespace pelindra::testing
