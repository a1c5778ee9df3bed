// SpriteSheet: what a packer's property list says about its sheet, and the reader of one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/PropertyList.h"
#include "engine/base/Geometry.h"

namespace engine {

// What a packer's property list says about its sheet, before any texture is involved.
struct SpriteSheet {
    struct Frame {
        std::string name;
        Rect rect;  // texture pixels, top-left origin, unrotated size
        bool rotated = false;
        Vec2 offset;
        Size originalSize;
        std::vector<std::string> aliases;

        // The part of the texture the frame covers: a rotated frame lies turned.
        Size extentInTexture() const {
            return rotated ? Size{rect.size.height, rect.size.width} : rect.size;
        }
    };

    int format = 2;
    std::string textureFileName;  // from the metadata; empty when it names none
    std::vector<Frame> frames;
};

// Reads the frames of sheet formats 0 to 3. nullopt, with the reason in error, when anything of
// it is malformed: a sheet is taken whole or not at all.
std::optional<SpriteSheet> readSpriteSheet(const plist::Value& root, std::string& error);

}  // namespace engine
