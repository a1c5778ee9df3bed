// How a texture's stored picture is cut into the upright pieces a sprite draws it with.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"

namespace engine {

// Rows of a band the stored box is cut into, and the narrowest opaque run worth a quad of its
// own.
constexpr int kPieceBandRows = 32;
constexpr int kMinOpaqueWidth = 16;
// Opaque rectangles at least this tall let the rasteriser drop whole tiles of what lies under
// them; shorter runs of bands are left as they are.
constexpr int kMinTallRows = 64;
// A run of transparent columns narrower than this is drawn rather than split around.
constexpr int kMinHoleWidth = 16;

// What a texture knows about its texels once, at load: the pieces that draw every texel that
// shows (with the texels its filtering reads) and no more, in picture pixels, meeting edge to
// edge without overlap; and whether every texel is opaque.
struct TextureLayout {
    std::vector<TexturePiece> pieces;
    bool opaque = false;
};

// Cuts the stored box (its texels given, rows top down) into bands of `rows` rows. Each band
// keeps the runs of columns where it or the row either side of it shows (with one column either
// side; runs closer than kMinHoleWidth are joined). Within them, runs of columns opaque across
// the band's rows and the row either side, less one column at each end, are opaque pieces:
// every sample taken inside one, nearest or bilinear, is opaque. Opaque runs of consecutive
// bands that line up are merged into one tall piece (at least kMinTallRows rows) over their
// common columns. A picture opaque throughout is one opaque piece.
TextureLayout layOutPieces(const std::uint8_t* stored, const PixelBox& box,
                           int rows = kPieceBandRows);

// The layout a picture is drawn with: bands where they leave out a good part of the box or a
// good part of them is opaque, else the box cut as one band.
TextureLayout chooseLayout(const std::uint8_t* stored, const PixelBox& box);

// Whether every texel (RGBA, alpha last) is opaque.
bool allOpaque(const std::vector<std::uint8_t>& rgba);

}  // namespace engine
