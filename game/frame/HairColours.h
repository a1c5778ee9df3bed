// The princess's hair colours: the hairstyles' own tints and the 23-colour palette.
#pragma once

#include <array>

#include "engine/base/Color.h"

// The make-up studio and the dress-up room tint the hair from the same two tables, and the hair
// salon's colour shelf from the palette with two shades of its own. Entry i − 1 is colour i (the
// tag of the swatch or thumbnail that shows it). The generated art draws the same colours.
namespace hair_colours {

using engine::Color3B;

inline constexpr int kStyles = 5;
inline constexpr int kColours = 23;

// Each hairstyle comes in its own colour, which also tints its thumbnail.
inline constexpr std::array<Color3B, kStyles> kStyleTints{
    {{98, 68, 58}, {57, 32, 26}, {105, 44, 35}, {99, 72, 44}, {122, 86, 66}}};

// The hair-colour swatches of the make-up studio and the dress-up room.
inline constexpr std::array<Color3B, kColours> kPalette{
    {{98, 68, 58},    {57, 32, 26},    {105, 44, 35},   {99, 72, 44},    {122, 86, 66},
     {75, 75, 75},    {142, 44, 13},   {227, 139, 104}, {227, 34, 34},   {255, 150, 36},
     {153, 55, 80},   {221, 184, 100}, {236, 212, 119}, {247, 236, 193}, {221, 184, 100},
     {186, 153, 116}, {247, 236, 193}, {248, 158, 168}, {216, 216, 216}, {64, 223, 159},
     {218, 52, 135},  {168, 134, 221}, {255, 169, 194}}};

// The salon's shelf is the palette but for two swatches: its 6 is the salon's own starting dark,
// so that the child can colour the hair back, and its 10 is a little less red.
inline constexpr std::array<Color3B, kColours> kSalonShelf = [] {
    std::array<Color3B, kColours> shelf = kPalette;
    shelf[5] = {40, 40, 40};
    shelf[9] = {225, 150, 36};
    return shelf;
}();

// The first five colours of the palette are the five hairstyles' own.
static_assert(kPalette[0] == kStyleTints[0] && kPalette[1] == kStyleTints[1] &&
              kPalette[2] == kStyleTints[2] && kPalette[3] == kStyleTints[3] &&
              kPalette[4] == kStyleTints[4]);

}  // namespace hair_colours
