#pragma once

// Shared by the render tests: a headless GL context with a renderer, quads built the way nodes
// build them, pixel probes and golden-image comparison.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Geometry.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/render/GlesRenderer.h"

namespace engine::rendertest {

// An RGBA picture, rows top down.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    Color4B at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

inline bool near(Color4B a, Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

// Expects the pixel at window pixel (x, y), counted from the top-left, to be `want`.
#define EXPECT_PIXEL(picture, x, y, want, tolerance)                             \
    EXPECT_TRUE(::engine::rendertest::near((picture).at(x, y), want, tolerance)) \
        << "pixel (" << (x) << ", " << (y) << ") is "                            \
        << ::engine::rendertest::describe((picture).at(x, y)) << ", expected "   \
        << ::engine::rendertest::describe(want)

// A quad covering `rect` in points, one colour on all corners, texture rect (u0, v0)-(u1, v1)
// with v = 0 at the top of the picture.
inline Quad quadFor(Rect rect, Color4B color, float u0 = 0, float v0 = 0, float u1 = 1,
                    float v1 = 1) {
    Quad q;
    q.bl = {rect.minX(), rect.minY(), color, u0, v1};
    q.br = {rect.maxX(), rect.minY(), color, u1, v1};
    q.tl = {rect.minX(), rect.maxY(), color, u0, v0};
    q.tr = {rect.maxX(), rect.maxY(), color, u1, v0};
    return q;
}

// The quad a node of `content` size shows after `transform` (its node-to-world transform).
inline Quad quadFor(const AffineTransform& transform, Size content, Color4B color) {
    Quad q = quadFor(Rect(0, 0, content.width, content.height), color);
    for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        const Vec2 p = transform.apply(Vec2(v->x, v->y));
        v->x = p.x;
        v->y = p.y;
    }
    return q;
}

// Node-to-parent transform the way a node builds it: position, then clockwise rotation in
// degrees and scale about the anchor point (given in points of the content).
inline AffineTransform nodeTransform(Vec2 position, float degrees, float scaleX, float scaleY,
                                     Vec2 anchorPoints) {
    const float radians = -degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    AffineTransform t;
    t.a = c * scaleX;
    t.b = s * scaleX;
    t.c = -s * scaleY;
    t.d = c * scaleY;
    t.tx = position.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = position.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    return t;
}

// Colour with alpha premultiplied, as vertices carry it.
inline Color4B premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    auto mul = [a](std::uint8_t c) { return static_cast<std::uint8_t>((c * a + 127) / 255); };
    return {mul(r), mul(g), mul(b), a};
}

inline Texture2D* makeTexture(int width, int height,
                              const std::function<Color4B(int x, int y)>& pixel) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = pixel(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return Texture2D::createWithRGBA(width, height, std::move(rgba));
}

inline bool loadPNG(const std::string& path, Picture& picture) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    Image image;
    if (bytes.empty() || !image.initWithImageData(bytes)) return false;
    picture.width = image.width();
    picture.height = image.height();
    picture.rgba = image.takeRGBA();
    return true;
}

// Compares a frame with tests/fixtures/golden/NAME.png, channel by channel within
// `tolerance`. With PELINDRA_UPDATE_GOLDEN=1 in the environment the golden is written instead.
inline void expectMatchesGolden(const Picture& frame, const std::string& name, int tolerance = 3) {
    const std::string path = std::string(PELINDRA_FIXTURES) + "/golden/" + name + ".png";
    const char* update = std::getenv("PELINDRA_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(Image::savePNG(path, frame.width, frame.height, frame.rgba, true)) << path;
        return;
    }
    Picture golden;
    ASSERT_TRUE(loadPNG(path, golden))
        << "missing golden " << path << " (PELINDRA_UPDATE_GOLDEN=1 writes it)";
    ASSERT_EQ(golden.width, frame.width);
    ASSERT_EQ(golden.height, frame.height);
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (near(frame.at(x, y), golden.at(x, y), tolerance)) continue;
            if (++wrong <= 5) {
                ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") is "
                              << describe(frame.at(x, y)) << ", golden has "
                              << describe(golden.at(x, y));
            }
        }
    }
    EXPECT_EQ(wrong, 0) << name << ": pixels off the golden";
}

// A headless context and renderer of the given window size for each test. Skips only when
// there is no EGL at all, unless PELINDRA_REQUIRE_GL=1 (CI) makes that a failure.
class RenderTest : public ::testing::Test {
  protected:
    void openContext(int width, int height,
                     EglContext::Surface surface = EglContext::Surface::Any) {
        context_ = EglContext::create(width, height, surface);
        if (!context_) {
            const char* require = std::getenv("PELINDRA_REQUIRE_GL");
            if (require && std::string(require) == "1") FAIL() << "no EGL context on this machine";
            GTEST_SKIP() << "no EGL display on this machine";
        }
        renderer_ = GlesRenderer::create(width, height);
        ASSERT_TRUE(renderer_) << "the renderer did not start";
    }

    void TearDown() override {
        // Textures die while their context is still current.
        AutoreleasePool::getInstance().drain();
        renderer_.reset();
        context_.reset();
    }

    Picture frame() {
        Picture picture;
        EXPECT_TRUE(renderer_->readFrame(picture.rgba, picture.width, picture.height));
        return picture;
    }

    std::unique_ptr<EglContext> context_;
    std::unique_ptr<GlesRenderer> renderer_;
};

}  // namespace engine::rendertest
