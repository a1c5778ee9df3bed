// The make-up studio's colour tables for eyes, blush, eye shadow, lips, eyebrows, eyeliner, lashes.
#pragma once

#include <array>
#include <cstddef>

#include "engine/base/Color.h"
#include "frame/HairColours.h"

// The studio's colours, indexed by the tapped swatch's tag − 1 (the hair's are shared with the
// dress-up room, in frame/HairColours.h). No colour has a 0 component, so every colour the child
// picks counts as set when it is carried over; dark parts are written 1.
namespace makeup_colours {

using engine::Color3B;

// The first swatch of blush, lipstick and eyeliner takes the layer away instead of colouring it.
inline constexpr Color3B kNoColour{255, 255, 255};

// Ten rows, to match the ten swatches of the eye colour panel; tag 8 gives {6, 170, 1}. The grey
// that buildFace starts the eyeball with is not among them, so no swatch here brings it back.
inline constexpr std::array<Color3B, 10> kEye{{{220, 52, 52},
                                               {189, 77, 23},
                                               {165, 90, 1},
                                               {146, 100, 1},
                                               {127, 113, 1},
                                               {109, 123, 1},
                                               {71, 142, 1},
                                               {6, 170, 1},
                                               {1, 157, 111},
                                               {1, 146, 155}}};
// Row 0 is a placeholder that keeps the tags in step with the panel, whose first swatch is the
// "noimage.png" one. Tag 2 therefore gives the first real colour, {171, 108, 67}.
inline constexpr std::array<Color3B, 10> kBlush{{kNoColour,
                                                 {171, 108, 67},
                                                 {252, 157, 183},
                                                 {157, 220, 178},
                                                 {220, 101, 105},
                                                 {212, 113, 170},
                                                 {247, 114, 91},
                                                 {213, 212, 91},
                                                 {254, 231, 73},
                                                 {255, 94, 17}}};
// The eye shadow panel has no "noimage.png" swatch, so tag 1 is already a real colour and there is
// no placeholder row.
inline constexpr std::array<Color3B, 10> kEyeShadow{{{253, 252, 117},
                                                     {70, 162, 253},
                                                     {6, 167, 167},
                                                     {211, 105, 157},
                                                     {253, 168, 41},
                                                     {53, 210, 210},
                                                     {210, 20, 162},
                                                     {134, 66, 23},
                                                     {154, 201, 167},
                                                     {255, 103, 103}}};
// The placeholder in row 0 is white, which would pass as a set colour if it were carried over.
// That is why dressupview goes by var_lip and stores 0, 0, 0 for cleared lips instead of reading
// the sprite's colour.
inline constexpr std::array<Color3B, 10> kLipstick{{kNoColour,
                                                    {238, 118, 168},
                                                    {210, 83, 220},
                                                    {249, 92, 156},
                                                    {252, 92, 102},
                                                    {255, 196, 107},
                                                    {253, 106, 78},
                                                    {43, 141, 8},
                                                    {67, 207, 17},
                                                    {70, 244, 255}}};
// Only five rows, as many as the eyebrow panel has swatches, so tag 6 is out of range here though
// it is valid in the other tables. The first row equals the colour buildFace gives the eyebrow, so
// tag 1 brings back the starting look.
inline constexpr std::array<Color3B, 5> kEyebrow{
    {{35, 16, 2}, {63, 37, 22}, {34, 21, 12}, {62, 48, 21}, {51, 29, 16}}};
// Black is tag 2 and is written 1, 1, 1: a painted black liner is then carried over, while the 0,
// 0, 0 of an unpainted one is not.
inline constexpr std::array<Color3B, 10> kEyeliner{{kNoColour,
                                                    {1, 1, 1},
                                                    {6, 170, 170},
                                                    {218, 107, 161},
                                                    {254, 171, 48},
                                                    {1, 211, 111},
                                                    {209, 19, 161},
                                                    {129, 63, 21},
                                                    {254, 198, 163},
                                                    {255, 102, 102}}};
// Tag 1 is black here, not a placeholder, since the lash panel has no "noimage.png" swatch. Tags 3
// to 10 hold the same colours as in kEyeliner, so a change to one of those rows makes lashes and
// liner differ.
inline constexpr std::array<Color3B, 10> kLash{{{1, 1, 1},
                                                {80, 168, 254},
                                                {6, 170, 170},
                                                {218, 107, 161},
                                                {254, 171, 48},
                                                {1, 211, 111},
                                                {209, 19, 161},
                                                {129, 63, 21},
                                                {254, 198, 163},
                                                {255, 102, 102}}};
// Whether `tag` names a row of the table.
template <std::size_t N>
constexpr bool hasTag(const std::array<Color3B, N>&, int tag) {
    // Tags run from 1 to N inclusive. Tag 0, which the category buttons carry, is refused, and so
    // are negative tags. The size is cast to int to keep the comparison signed.
    return tag >= 1 && tag <= static_cast<int>(N);
}

// Takes the tag from 1, the table counts from 0: tag 1 reads row 0 and tag 10 reads row 9. The tag
// must already have passed hasTag for the same table, because there is no range check here and tag
// 0 would turn into a huge index.
template <std::size_t N>
constexpr Color3B forTag(const std::array<Color3B, N>& table, int tag) {
    return table[static_cast<std::size_t>(tag - 1)];
}

}  // namespace makeup_colours
