// A packed sprite sheet and its frames, the shelf packer, and the property list writer.
#pragma once

#include <string>
#include <vector>

#include "ImageIO.h"

namespace assetgen {

struct SheetFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

struct PackedSheet {
    Image texture;
    std::vector<SheetFrame> frames;  // in the order the frames were given
};

// Packs the pictures into one texture in shelves (tallest first), with a gap between frames so
// that filtering never bleeds a neighbour in. Never rotates a frame.
PackedSheet packSheet(const std::vector<std::string>& names, const std::vector<Image>& images,
                      int gap = 2);

// The property list of a packed sheet in the common packer layout, format 2.
std::string sheetPlist(const PackedSheet& sheet, const std::string& textureFileName);

}  // namespace assetgen
