// RenderTexture: an off-screen picture nodes draw into, shown as a node or saved as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace engine {

// A picture drawn off-screen: between begin() and end(), nodes visited with the director's
// renderer (visitNode(), or node->visit(*renderer, transform)) draw into a width × height
// target whose points are its pixels; end() reads it back. The picture can be shown (the
// node draws it) and saved as a PNG. Without a renderer nothing can be drawn: begin, end and
// saveToFile say so in the log, and saveToFile returns false.
class RenderTexture : public Node {
  public:
    static RenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);
    const char* typeName() const override { return "RenderTexture"; }

    void begin();
    // begin() on a target cleared to the colour.
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Fills the picture with one colour (straight alpha, 0 … 1), drawn or not.
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return drawing_; }

    // Draws the node (at its position in its parent's space) into the target; only between
    // begin() and end().
    void visitNode(Node* node);

    // Writes the picture as a PNG with alpha into the writable directory; false (and a log
    // line) when it could not.
    bool saveToFile(const std::string& fileName);

    // Premultiplied RGBA, rows top down.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  private:
    void refreshTexture();
    bool beginWith(Color4F clear, bool restore);

    int width_ = 0;
    int height_ = 0;
    bool drawing_ = false;
    bool hasPicture_ = false;  // drawn into or cleared at least once
    std::vector<std::uint8_t> pixels_;
    RefPtr<Sprite> sprite_;
};

}  // namespace engine
