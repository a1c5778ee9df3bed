#pragma once

// Which pixels of a thumbnail take its tint, for the tests of tinted hairstyle swatches.

#include <gtest/gtest.h>

#include <vector>

#include "ScenePicture.h"

namespace pelindra::testing {

// The pixels of a thumbnail that its tint colours: drawn with its own tint and with none, in
// the middle of the window, as a mask over its box.
struct TintMask {
    int width = 0, height = 0;
    std::vector<bool> tinted;
    int count() const {
        int n = 0;
        for (bool t : tinted) n += t;
        return n;
    }
};

inline TintMask tintMask(driver::Driver& game, engine::Node& strip, engine::Node& thumbnail) {
    const engine::Vec2 rest = strip.getPosition();
    const engine::Rect box0 = thumbnail.getBoundingBox();
    const engine::Vec2 centre =
        thumbnail.getParent()->convertToWorldSpace(engine::Vec2(box0.midX(), box0.midY()));
    strip.setPosition(rest.x + 384 - centre.x, rest.y + 512 - centre.y);
    const PixelBox box = windowBox(thumbnail);
    const engine::Color3B tint = thumbnail.getColor();
    const Picture own = drawn(game);
    thumbnail.setColor({255, 255, 255});
    const Picture plain = drawn(game);
    thumbnail.setColor(tint);
    strip.setPosition(rest);
    TintMask mask{box.right - box.left, box.bottom - box.top, {}};
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            mask.tinted.push_back(own.difference(plain, x, y) > 24);
    return mask;
}

// The masks of every thumbnail of a strip, each brought to the middle of the window in turn.
inline std::vector<TintMask> tintMasks(driver::Driver& game, engine::Node& strip) {
    std::vector<TintMask> masks;
    for (engine::Node* thumbnail : strip.getChildren())
        masks.push_back(tintMask(game, strip, *thumbnail));
    return masks;
}

// How much two masks of the same size disagree, as a share of the pixels either covers.
inline double disagreement(const TintMask& a, const TintMask& b) {
    int either = 0, differ = 0;
    for (std::size_t i = 0; i < a.tinted.size() && i < b.tinted.size(); ++i) {
        either += a.tinted[i] || b.tinted[i];
        differ += a.tinted[i] != b.tinted[i];
    }
    return either ? static_cast<double>(differ) / either : 0;
}

// Only the hair takes the tint, and the five hair shapes differ clearly.
inline void expectHairOnlyAndStylesApart(const std::vector<TintMask>& masks, const char* where) {
    ASSERT_EQ(masks.size(), 5u) << where;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const double share =
            static_cast<double>(masks[i].count()) / (masks[i].width * masks[i].height);
        EXPECT_GT(share, 0.05) << where << " thumbnail " << i + 1 << ": only " << share
                               << " of it takes the tint";
        EXPECT_LT(share, 0.7) << where << " thumbnail " << i + 1 << ": " << share
                              << " of it takes the tint, more than hair";
    }
    for (std::size_t a = 0; a < masks.size(); ++a)
        for (std::size_t b = a + 1; b < masks.size(); ++b)
            EXPECT_GT(disagreement(masks[a], masks[b]), 0.15)
                << where << ": hairstyles " << a + 1 << " and " << b + 1
                << " look alike (their tinted pixels differ by " << disagreement(masks[a], masks[b])
                << ")";
}

}  // namespace pelindra::testing
