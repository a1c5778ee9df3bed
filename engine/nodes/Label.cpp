// Label: measuring the text and rendering it through the font renderer when it is set.
#include "engine/nodes/Label.h"

#include "engine/assets/FontRenderer.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createAutoreleased<Label>(
        [&](Label& l) { return l.initWithString(text, fontName, fontSize); });
}

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Sprite::init()) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    refresh();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::refresh() {
    FontRenderer& fonts = FontRenderer::getInstance();
    const Size box = fonts.measure(text_, fontName_, fontSize_);
    Texture2D* texture = text_.empty() ? nullptr : fonts.render(text_, fontName_, fontSize_);
    setTexture(texture);
    // The picture is centred in the measured box, whatever its own size.
    setContentSize(box);
}

}  // namespace engine
