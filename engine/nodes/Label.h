// Label: a line of text drawn from a font, tinted, its box the text's measured size.
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {

// A line of text drawn in white from a font and tinted with the node's colour. Its box is the
// measured size of the text, known as soon as the text is set (nothing needs drawing first).
class Label : public Sprite {
  public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize);
    const char* typeName() const override { return "Label"; }
    std::string imageName() const override { return {}; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

  private:
    void refresh();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
};

}  // namespace engine
