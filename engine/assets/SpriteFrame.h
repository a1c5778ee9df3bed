// SpriteFrame: a rectangle of a texture shown as a sprite's picture, rotated, trimmed or whole.
#pragma once

#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// A rectangle of a texture shown as a sprite's picture. rect is in texture pixels, origin at
// the top-left of the texture, with the frame's own (unrotated) width and height; a rotated
// frame lies in the texture turned 90° clockwise, so it covers rect.size.height × rect.size.width
// there. offset is how far the trimmed rect's centre sits from the original picture's centre
// (y up), and originalSize is the untrimmed picture's size: a sprite showing the frame takes
// originalSize as its content size.
class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                               Size originalSize);
    // The whole rect untrimmed and unrotated.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);

    Texture2D* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }

    // The frame's name in its sheet, or the file it came from.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

  private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace engine
