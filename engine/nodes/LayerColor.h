// LayerColor: a layer filled with one colour as one flat quad.
#pragma once

#include "engine/nodes/Layer.h"

namespace engine {

// A layer filled with one colour: one flat quad over its content rectangle.
class LayerColor : public Layer {
  public:
    // The window's size.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    static LayerColor* create();
    bool init() override;
    bool initWithColor(Color4B color);
    bool initWithColor(Color4B color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
