// LayerColor: creating it with a colour and size, and drawing its flat quad.
#include "engine/nodes/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/nodes/QuadColor.h"
#include "engine/render/Renderer.h"

namespace engine {

// Fills a rectangle with one colour through a single quad drawn without a texture. Both init() and
// the window-sized initWithColor end in the one that takes a size, which splits the colour into
// the node's tint and opacity. draw() joins the two again for the blend in use and sends the
// content rectangle's corners to the renderer as world points.
LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(Color4B color) {
    return createAutoreleased<LayerColor>([&](LayerColor& l) { return l.initWithColor(color); });
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return createAutoreleased<LayerColor>(
        [&](LayerColor& l) { return l.initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor({0, 0, 0, 0});
}

bool LayerColor::initWithColor(Color4B color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    color_ = {color.r, color.g, color.b};
    opacity_ = color.a;
    // Layer::init has just set the window's size, so the size asked for must be set after it.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color4B c = quadColor(color_, opacity_, blend_ == BlendFunc::alphaPremultiplied());
    // Clear colour under a blend that keeps what is below draws nothing.
    if (blend_.keepsDestinationUnderZero() && c == Color4B{0, 0, 0, 0}) return;
    // Each corner is transformed here, so the quad follows the node's rotation and scale; the
    // texture coordinates stay 0 as no texture is passed.
    auto corner = [&](float x, float y) {
        const Vec2 p = nodeToWorld.apply(Vec2{x, y});
        return QuadVertex{p.x, p.y, c, 0, 0};
    };
    const float w = contentSize_.width;
    const float h = contentSize_.height;
    const Quad quad{corner(0, 0), corner(w, 0), corner(0, h), corner(w, h)};
    renderer.drawQuads(nullptr, blend_, &quad, 1);
}

}  // namespace engine
