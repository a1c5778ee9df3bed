// FontRenderer: lays out and draws label text, finding fonts by name or falling back.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/base/Geometry.h"

namespace engine {

// Lays out and draws label text with the build's font backend (FreeType natively). A font name is
// found as "<name>.ttf" through FileUtils (a name that already ends in ".ttf" or ".otf" as it is),
// else the system's Liberation Sans stands in (it has the metrics of "Arial"). Text is UTF-8; '\n'
// starts a new line. The size is the font's pixel size.
class FontRenderer {
  public:
    static FontRenderer& getInstance();

    // Width: the widest line's advances with kerning; height: the line height times the lines.
    // Zero (and one log line) when no font can be found; zero for empty text.
    Size measure(const std::string& text, const std::string& fontName, float fontSize);
    // White text, premultiplied alpha, exactly as big as measure() says; autoreleased. Null
    // for empty text or when no font can be found.
    Texture2D* render(const std::string& text, const std::string& fontName, float fontSize);

    // The font file a name resolves to; "" when none.
    std::string fontPathFor(const std::string& fontName);
    // The file used when a font name finds no file of its own.
    void setFallbackFontPath(std::string path) { fallbackPath_ = std::move(path); }
    const std::string& fallbackFontPath() const { return fallbackPath_; }

    FontRenderer();
    ~FontRenderer();
    FontRenderer(const FontRenderer&) = delete;
    FontRenderer& operator=(const FontRenderer&) = delete;

  private:
    struct Faces;
    struct Layout;
    // False when the text can't be laid out (no font, no text, no size).
    bool layout(const std::string& text, const std::string& fontName, float fontSize, Layout& out);

    std::unique_ptr<Faces> faces_;
    std::string fallbackPath_;
};

}  // namespace engine
