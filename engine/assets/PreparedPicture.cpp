// PreparedPicture: premultiplying, trimming and laying out a decoded picture.
#include "engine/assets/PreparedPicture.h"

#include "engine/assets/DecodeBuffer.h"
#include "engine/assets/Image.h"
#include "engine/assets/TransparentMargins.h"

namespace engine {

// Turns a decoded image into the premultiplied, trimmed texels a texture is made from.
// preparePicture() premultiplies, finds the box to keep, cuts to it with cutToBox() and chooses
// the layout from the cut texels, so the order of steps matters.
void cutToBox(std::vector<std::uint8_t>& rgba, int width, int height, const PixelBox& box) {
    if (box == PixelBox{0, 0, width, height}) return;
    std::vector<std::uint8_t> stored = copyOfBox(rgba.data(), width, box);
    // Comes after the copy, because it gives the source buffer away.
    keepDecodeBuffer(std::move(rgba));
    rgba = std::move(stored);
}

std::optional<PreparedPicture> preparePicture(Image& image) {
    PreparedPicture picture;
    // The size is read before takeRGBA(), which resets it to zero.
    picture.width = image.width();
    picture.height = image.height();
    picture.rgba = image.takeRGBA();
    const int w = picture.width;
    const int h = picture.height;
    if (w <= 0 || h <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        return std::nullopt;
    Image::premultiplyAlpha(picture.rgba);
    picture.box = storedBoxFor(visibleBox(picture.rgba.data(), w, h), w, h);
    cutToBox(picture.rgba, w, h, picture.box);
    picture.layout = chooseLayout(picture.rgba.data(), picture.box);
    return picture;
}

}  // namespace engine
