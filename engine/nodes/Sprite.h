// Sprite: a textured quad drawn from a texture or a sprite frame, with its flips and colour.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/FrameDisplay.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

// A picture: a rectangle of a texture (a whole image file or a sheet frame) drawn as one quad
// over the content rectangle, tinted and faded. Anchor (0.5, 0.5).
//
// A file that cannot be read gives an empty sprite (no texture, content size 0) rather than
// null: the cache has logged why, and the caller may add it as a child like any other.
class Sprite : public Node, public FrameDisplay {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    bool init() override;
    const char* typeName() const override { return "Sprite"; }
    std::string imageName() const override { return imageName_; }

    // Shows the whole texture; the content size follows. Null empties the sprite.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // The part of the texture shown, in texture pixels (origin top-left); the content size
    // becomes the rect's size (or untrimmedSize when given).
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }

    // Frame animations drive sprites through these.
    void setDisplayFrame(SpriteFrame* frame) override;
    // A frame describing what the sprite shows now (autoreleased; null when empty).
    SpriteFrame* getDisplayFrame() const override;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setBlendFunc(BlendFunc blend);
    BlendFunc getBlendFunc() const { return blend_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // The whole content rectangle's quad, for the transform given.
    Quad makeQuad(const AffineTransform& nodeToWorld) const;
    // The quad draw() hands over: only the part where the texture holds texels when the blend
    // leaves the framebuffer alone under zeros (all of it otherwise, reading the zeros around
    // the stored texels). False when nothing of it can show.
    bool makeVisibleQuad(const AffineTransform& nodeToWorld, Quad& quad) const;
    // The same, piece by piece where the texture holds its picture in pieces and the sprite is
    // upright: what draw() hands over before the window has its say. Given `solid`, the
    // opaque pieces go there instead (the rest stays in the result).
    std::vector<Quad> makeVisibleQuads(const AffineTransform& nodeToWorld,
                                       std::vector<Quad>* solid = nullptr) const;

  protected:
  private:
    // Clipped to the box of the texture's picture when one is given.
    bool buildQuad(const AffineTransform& nodeToWorld, const PixelBox* clip, Quad& quad) const;

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;  // of the trimmed rect's centre from the content's centre, y up
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    bool blendSet_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
    std::string imageName_;
};

}  // namespace engine
