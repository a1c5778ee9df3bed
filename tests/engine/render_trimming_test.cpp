// A picture read from a file keeps only the box of texels that show: sprites showing it must
// look exactly as they would with the whole picture, draw fewer pixels, and keep every size
// and box the game reads; after the upload the pixels go, and a lost context reads them back.

#include <algorithm>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "ScratchDir.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine::rendertest {
namespace {

constexpr int kPictureW = 48, kPictureH = 100;
// What shows of the picture: a soft-edged patch off the centre, and a slanting stroke down
// from it, so that the visible part is cut into bands as well as boxed.
constexpr int kLeft = 11, kTop = 7, kRight = 27, kBottom = 19;
constexpr int kStrokeEnd = 90;
int strokeLeft(int y) {
    return kLeft + (y - kBottom) / 4;
}
constexpr int kStrokeWidth = 6;
// And an opaque block with a soft border, wide enough to be drawn without blending inside.
constexpr int kBlockLeft = 12, kBlockTop = 36, kBlockRight = 40, kBlockBottom = 88;

void paint(std::vector<std::uint8_t>& rgba, int x, int y, bool edge) {
    std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * kPictureW + x) * 4];
    px[0] = static_cast<std::uint8_t>(40 + x * 4);
    px[1] = static_cast<std::uint8_t>(250 - y * 2);
    px[2] = static_cast<std::uint8_t>((x * y) % 256);
    px[3] = edge ? 120 : 255;
}

// Straight alpha, as a file holds it: half transparent at every border, nothing at all around.
std::vector<std::uint8_t> patchPixels() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kPictureW) * kPictureH * 4, 0);
    for (int y = kTop; y < kBottom; ++y) {
        for (int x = kLeft; x < kRight; ++x)
            paint(rgba, x, y, x == kLeft || y == kTop || x == kRight - 1 || y == kBottom - 1);
    }
    for (int y = kBottom; y < kStrokeEnd; ++y) {
        const int left = strokeLeft(y);
        for (int x = left; x < left + kStrokeWidth; ++x)
            paint(rgba, x, y, x == left || x == left + kStrokeWidth - 1);
    }
    for (int y = kBlockTop; y < kBlockBottom; ++y) {
        for (int x = kBlockLeft; x < kBlockRight; ++x)
            paint(
                rgba, x, y,
                x == kBlockLeft || y == kBlockTop || x == kBlockRight - 1 || y == kBlockBottom - 1);
    }
    return rgba;
}

struct Pose {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float degrees;
    float scaleX, scaleY;
    bool flipX, flipY;
    // A frame of the picture as a sheet: rect (texture pixels), rotated, offset, original size.
    bool frame;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size original;
    BlendFunc blend = BlendFunc::alphaPremultiplied();
};

const Pose kPoses[] = {
    {"Centred", {48, 48}, {0.5f, 0.5f}, 0, 1, 1, false, false, false, {}, false, {}, {}},
    {"CornerAnchorOffGrid",
     {20.25f, 70.5f},
     {0, 1},
     0,
     1,
     1,
     false,
     false,
     false,
     {},
     false,
     {},
     {}},
    {"Turned", {50, 45}, {0.3f, 0.6f}, 33, 1, 1, false, false, false, {}, false, {}, {}},
    {"ScaledUnevenly",
     {47, 50},
     {0.5f, 0.5f},
     0,
     1.7f,
     2.3f,
     false,
     false,
     false,
     {},
     false,
     {},
     {}},
    {"Flipped", {44, 52}, {0.5f, 0.5f}, -12, 1.4f, 1.4f, true, true, false, {}, false, {}, {}},
    {"SheetFrameAcrossTheMargin",
     {48, 48},
     {0.5f, 0.5f},
     20,
     2,
     2,
     false,
     false,
     true,
     {5, 3, 20, 12},
     false,
     {1, -2},
     {24, 18}},
    {"RotatedSheetFrame",
     {48, 48},
     {0.5f, 0.5f},
     -40,
     1.5f,
     1.5f,
     true,
     false,
     true,
     {9, 4, 14, 22},
     true,
     {0, 0},
     {14, 22}},
    {"CopyBlendDrawsTheWholeRect",
     {48, 48},
     {0.5f, 0.5f},
     15,
     1.6f,
     1.6f,
     false,
     false,
     false,
     {},
     false,
     {},
     {},
     {blend::kOne, blend::kZero}},
};

void PrintTo(const Pose& pose, std::ostream* out) {
    *out << pose.name;
}

class RenderTrimming : public RenderTest, public ::testing::WithParamInterface<Pose> {
  protected:
    void SetUp() override {
        openContext(96, 96);
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(
            Image::savePNG(files.file("patch.png"), kPictureW, kPictureH, patchPixels(), true));
        FileUtils::getInstance()->setSearchPaths({files.dir()});
        trimmed = Texture2D::createWithImageFile("patch.png");
        ASSERT_TRUE(trimmed);
        // The same picture held whole.
        Image image;
        ASSERT_TRUE(image.initWithImageFile("patch.png"));
        std::vector<std::uint8_t> rgba = image.takeRGBA();
        Image::premultiplyAlpha(rgba);
        whole = Texture2D::createWithRGBA(kPictureW, kPictureH, std::move(rgba));
        AutoreleasePool::getInstance().drain();
    }
    void TearDown() override {
        trimmed.reset();
        whole.reset();
        FileUtils::getInstance()->setSearchPaths({});
        RenderTest::TearDown();
    }

    Sprite* posed(Texture2D* texture, const Pose& pose) {
        Sprite* sprite = nullptr;
        if (pose.frame) {
            sprite = Sprite::createWithSpriteFrame(
                SpriteFrame::create(texture, pose.rect, pose.rotated, pose.offset, pose.original));
        } else {
            sprite = Sprite::createWithTexture(texture);
        }
        sprite->setPosition(pose.position);
        sprite->setAnchorPoint(pose.anchor);
        sprite->setRotation(pose.degrees);
        sprite->setScale(pose.scaleX, pose.scaleY);
        sprite->setFlipX(pose.flipX);
        sprite->setFlipY(pose.flipY);
        sprite->setBlendFunc(pose.blend);
        return sprite;
    }

    Picture draw(Sprite* sprite) {
        renderer_->beginFrame(Size(96, 96), {0.2f, 0.4f, 0.6f, 1});
        sprite->visit(*renderer_, AffineTransform::identity());
        renderer_->endFrame();
        return frame();
    }

    testing::ScratchDir files;
    RefPtr<Texture2D> trimmed;
    RefPtr<Texture2D> whole;
};

TEST_P(RenderTrimming, TrimmedPictureDrawsExactlyAsTheWholeOne) {
    if (IsSkipped() || HasFatalFailure()) return;
    const Pose& pose = GetParam();
    const int right = std::max(strokeLeft(kStrokeEnd - 1) + kStrokeWidth, kBlockRight);
    EXPECT_EQ(trimmed->storedBox(),
              (PixelBox{kLeft - 1, kTop - 1, right - kLeft + 2, kStrokeEnd - kTop + 2}));
    EXPECT_GT(trimmed->pieces().size(), 1u);
    EXPECT_TRUE(trimmed->hasOpaqueTexels()) << "the block's middle is drawn without blending";
    EXPECT_EQ(trimmed->contentSize(), whole->contentSize());

    Sprite* a = posed(whole, pose);
    Sprite* b = posed(trimmed, pose);
    const Picture expected = draw(a);
    const std::uint64_t wholePixels = renderer_->lastFrameStats().pixelsDrawn;
    const Picture got = draw(b);
    const std::uint64_t trimmedPixels = renderer_->lastFrameStats().pixelsDrawn;
    ASSERT_EQ(got.rgba.size(), expected.rgba.size());
    // Texture coordinates interpolated over a smaller quad may round differently in their last
    // bit: a filtered texel can come out one step apart, now and then, never more.
    int wrong = 0, off = 0;
    for (int y = 0; y < got.height; ++y) {
        for (int x = 0; x < got.width; ++x) {
            if (got.at(x, y) == expected.at(x, y)) continue;
            ++off;
            if (near(got.at(x, y), expected.at(x, y), 1)) continue;
            if (++wrong <= 5)
                ADD_FAILURE() << pose.name << ": pixel (" << x << ", " << y << ") is "
                              << describe(got.at(x, y)) << ", whole picture gives "
                              << describe(expected.at(x, y));
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(off, got.width * got.height / 500) << "pixels one step off";
    // Something of the patch shows, so the comparison means something.
    EXPECT_NE(expected.rgba, draw(Sprite::create()).rgba);

    // The sizes and boxes the game reads do not change.
    EXPECT_EQ(b->getContentSize(), a->getContentSize());
    EXPECT_EQ(b->getBoundingBox(), a->getBoundingBox());
    EXPECT_EQ(b->getTextureRect(), a->getTextureRect());
    if (pose.blend.keepsDestinationUnderZero())
        EXPECT_LT(trimmedPixels, wholePixels) << "only the stored box is drawn";
    else
        EXPECT_EQ(trimmedPixels, wholePixels) << "a blend that changes what zeros cover draws all";
}

INSTANTIATE_TEST_SUITE_P(Poses, RenderTrimming, ::testing::ValuesIn(kPoses),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RenderTrimming, PixelsGoAfterTheUploadAndComeBackForALostContext) {
    if (IsSkipped() || HasFatalFailure()) return;
    const Pose pose = kPoses[2];
    Sprite* sprite = posed(trimmed, pose);
    const std::size_t stored = trimmed->byteSize();
    EXPECT_EQ(stored, trimmed->storedBox().bytes());
    EXPECT_FALSE(trimmed->hasPixels()) << "uploaded as it was loaded, GL holds the only copy";
    const Picture before = draw(sprite);
    EXPECT_NE(before.rgba, draw(Sprite::create()).rgba) << "what was uploaded shows";
    EXPECT_EQ(trimmed->byteSize(), stored) << "the decoded size still counts";
    EXPECT_TRUE(whole->hasPixels()) << "pixels made in memory have nowhere to come back from";

    // The context goes for real; the picture must come back from the file.
    ASSERT_TRUE(context_->recreate());
    renderer_->surfaceRecreated(96, 96);
    const Picture after = draw(sprite);
    EXPECT_EQ(after.rgba, before.rgba);
    EXPECT_FALSE(trimmed->hasPixels()) << "let go again once uploaded";
}

TEST_F(RenderTrimming, APictureChangedUnderTheTextureShowsTransparentWithALogLine) {
    if (IsSkipped() || HasFatalFailure()) return;
    Sprite* sprite = posed(trimmed, kPoses[0]);
    draw(sprite);
    ASSERT_FALSE(trimmed->hasPixels());
    // Another size now: the texels kept would not line up with it.
    ASSERT_TRUE(
        Image::savePNG(files.file("patch.png"), 8, 8, std::vector<std::uint8_t>(256, 255), true));
    Log::getInstance().clear();
    ASSERT_TRUE(context_->recreate());
    renderer_->surfaceRecreated(96, 96);
    const Picture after = draw(sprite);
    EXPECT_EQ(after.rgba, draw(Sprite::create()).rgba);
    EXPECT_THAT(Log::getInstance().lines(),
                ::testing::Contains(::testing::HasSubstr("cannot read \"patch.png\" again")));
}

}  // namespace
}  // namespace engine::rendertest
