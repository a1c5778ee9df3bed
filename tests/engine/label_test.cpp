/*
 * Checks that a text node takes its size from the font measurement without waiting for a draw, and
 * that its colour reaches the quad built from it. The first test asks FontRenderer directly with
 * the same text, font and size, and expects node and texture to agree with the answer.
 */
#include "engine/nodes/Label.h"

#include <gtest/gtest.h>

#include "engine/assets/FontRenderer.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

class LabelTest : public testing::EngineTest {
  protected:
    // The fixture's own setup comes first. A skip raised here keeps the test body from running.
    void SetUp() override {
        EngineTest::SetUp();
        if (FontRenderer::getInstance().fontPathFor("Arial").empty())
            GTEST_SKIP() << "Liberation Sans is not installed";
    }
};

TEST_F(LabelTest, BoxIsTheMeasuredTextBeforeAnythingIsDrawn) {
    Label* label = Label::create("sorry your hair is too short", "Arial", 25);
    ASSERT_NE(label, nullptr);
    const Size measured =
        FontRenderer::getInstance().measure("sorry your hair is too short", "Arial", 25);
    ASSERT_GT(measured.width, 0);
    EXPECT_EQ(label->getContentSize(), measured);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->contentSize(), measured);
    label->setPosition(384, 512);
    EXPECT_FLOAT_EQ(label->getBoundingBox().midX(), 384);

    label->setString("ok");
    EXPECT_EQ(label->getString(), "ok");
    EXPECT_LT(label->getContentSize().width, measured.width);
    // Empty text is the edge case: the width falls to zero and the texture pointer becomes null.
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelTest, TintColoursTheWhiteText) {
    Label* label = Label::create("A", "Arial", 20);
    label->setColor({255, 0, 0});
    const Quad q = label->makeQuad(AffineTransform::identity());
    EXPECT_EQ(q.bl.color, (Color4B{255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
