// PreparedPicture: a decoded picture premultiplied and cut to the box a texture keeps of it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/assets/TexturePieces.h"

namespace engine {

class Image;

// What a texture read from a file holds, worked out from the decoded pixels alone: the whole
// picture's size, the box of it that is kept, that box's premultiplied texels (rows top down)
// and the pieces it is drawn with. Plain data, so it may be made on any thread and handed to
// the game's thread to become a texture.
struct PreparedPicture {
    int width = 0;
    int height = 0;
    PixelBox box;
    std::vector<std::uint8_t> rgba;
    TextureLayout layout;
};

// Takes the image's straight-alpha pixels, premultiplies them and cuts them to their stored
// box; nullopt (the image left empty) when the image holds no picture.
std::optional<PreparedPicture> preparePicture(Image& image);

// Cuts a whole width × height picture down to `box`; the whole-picture buffer goes back for
// the next decode.
void cutToBox(std::vector<std::uint8_t>& rgba, int width, int height, const PixelBox& box);

}  // namespace engine
