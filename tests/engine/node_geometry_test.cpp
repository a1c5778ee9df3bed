/*
 * Checks the geometry of nodes with numbers worked out by hand: bounding boxes, conversion between
 * node and window space, and the default size of scenes and layers. Positions have y pointing up
 * and rotation is clockwise in degrees, so a quarter turn sends a node's x axis down the window.
 * Scale and rotation both work about the anchor point, which is what most of the expected values
 * test.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestPictures.h"

namespace engine {
namespace {

// Compared within a thousandth, since turning a node goes through sines and cosines and leaves
// small float errors.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3);
}

void expectPoint(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
}

using NodeGeometry = testing::EngineTest;

TEST_F(NodeGeometry, BoundingBoxFollowsAnchorScaleAndRotation) {
    // Mirrored about its left corner, the node covers x 100 … 200. A quarter turn about the centre
    // swaps the sides: 200 − 20 = 180 and 300 − 50 = 250. Turned about the corner, the width runs
    // down from y 300 to 200. At 45 degrees both sides are (100 + 40) / √2 ≈ 98.995, half of it
    // either side of the position.
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect box;
    };
    // A 100 × 40 node at (200, 300).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {150, 280, 100, 40}},
        {"corner anchor", {0, 0}, 1, 1, 0, {200, 300, 100, 40}},
        {"top-right anchor", {1, 1}, 1, 1, 0, {100, 260, 100, 40}},
        {"scaled about the anchor", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 290, 200, 20}},
        {"mirrored", {0, 0}, -1, 1, 0, {100, 300, 100, 40}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {180, 250, 40, 100}},
        {"quarter turn about a corner", {0, 0}, 1, 1, 90, {200, 200, 40, 100}},
        {"eighth turn", {0.5f, 0.5f}, 1, 1, 45, {200 - 49.497f, 300 - 49.497f, 98.995f, 98.995f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize({100, 40});
        node->setPosition(200, 300);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        expectRect(node->getBoundingBox(), c.box);
        node->setVisible(false);  // an invisible node keeps its box
        expectRect(node->getBoundingBox(), c.box);
    }
}

TEST_F(NodeGeometry, ConversionPassesThroughScaledAndTurnedParents) {
    Node* parent = Node::create();
    parent->setContentSize({200, 100});
    parent->setAnchorPoint({0, 0});
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);  // clockwise: its x axis points down the window
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);

    // The child's (10, 0) doubles to 20 and points down: 100 − 20 = 80. In the next line, 5 up the
    // child's y axis doubles to 10 and points right, giving x = 110.
    expectPoint(child->convertToWorldSpace({0, 0}), {100, 80});
    expectPoint(child->convertToWorldSpace({0, 5}), {110, 80});
    expectPoint(child->convertToNodeSpace({110, 80}), {0, 5});
    expectPoint(parent->convertToNodeSpace({100, 80}), {10, 0});
}

TEST_F(NodeGeometry, SceneAndLayerCoverTheWindowAndKeepTheirCornerWhenTheAnchorMoves) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(scene->getContentSize(), (Size{768, 1024}));
    EXPECT_EQ(layer->getContentSize(), (Size{768, 1024}));
    EXPECT_EQ(scene->getAnchorPoint(), (Vec2{0, 0}));
    expectRect(layer->getBoundingBox(), {0, 0, 768, 1024});

    // The banner squeeze: the anchor at the top centre only moves the pivot.
    scene->setAnchorPoint({0.5f, 1});
    expectRect(scene->getBoundingBox(), {0, 0, 768, 1024});
    scene->setScale(1, 0.5f);
    // The pivot is (384, 1024), so the top edge stays and the bottom rises to 1024 − 512 = 512.
    // The layer inside follows its parent.
    expectRect(scene->getBoundingBox(), {0, 512, 768, 512});
    expectPoint(layer->convertToWorldSpace({384, 0}), {384, 512});
}

TEST_F(NodeGeometry, SpriteBoxIsItsPictureAroundItsPosition) {
    Sprite* sprite = testing::flatSprite(60, 30);
    sprite->setPosition(384, 512);
    sprite->setScale(0.5f);
    // 60 × 30 at half scale is 30 × 15, centred: 384 − 15 = 369 and 512 − 7.5 = 504.5.
    expectRect(sprite->getBoundingBox(), {369, 504.5f, 30, 15});
}

}  // namespace
}  // namespace engine
