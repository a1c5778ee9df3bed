// The swatches the generated art draws show the colours the game tints with.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "Manifest.h"
#include "frame/HairColours.h"
#include "makeup/MakeUpColours.h"

namespace {

using engine::Color3B;

// The casts make the stream print numbers, since a byte-sized channel would come out as a
// character. Color3B{40, 40, 40} becomes "40,40,40", without spaces, which is how the manifest's
// palettes keep their entries.
std::string text(Color3B c) {
    std::ostringstream out;
    out << int(c.r) << ',' << int(c.g) << ',' << int(c.b);
    return out.str();
}

struct Table {
    const char* palette;            // in the manifest
    std::span<const Color3B> game;  // what the game tints with
    int firstTag;  // earlier tags take the layer away and draw a colour of their own
};

TEST(GameColours, TheManifestDrawsEverySwatchInTheGamesColour) {
    using namespace makeup_colours;
    const Table tables[] = {
        {"hairstyle", hair_colours::kStyleTints, 1},
        {"haircolour", hair_colours::kPalette, 1},
        {"saloncolour", hair_colours::kSalonShelf, 1},
        {"eye", kEye, 1},
        {"blush", kBlush, 2},
        {"shadow", kEyeShadow, 1},
        {"lipstick", kLipstick, 2},
        {"brow", kEyebrow, 1},
        {"liner", kEyeliner, 2},
        {"lash", kLash, 1},
    };
    const assetgen::Manifest manifest = assetgen::loadManifest(PELINDRA_ASSET_MANIFEST);
    for (const Table& t : tables) {
        SCOPED_TRACE(t.palette);
        const auto found = manifest.palettes.find(t.palette);
        ASSERT_NE(found, manifest.palettes.end());
        const std::vector<std::string>& drawn = found->second;
        // The loop below indexes both lists with one i, so the sizes must agree before it runs.
        // The count takes in the entries before firstTag too, although their colours are not
        // compared.
        ASSERT_EQ(drawn.size(), t.game.size());
        // Tags count from 1 and the lists from 0. For "blush", firstTag 2 starts at index 1, so
        // entry 0 may differ from the game's.
        for (std::size_t i = static_cast<std::size_t>(t.firstTag - 1); i < drawn.size(); ++i)
            EXPECT_EQ(drawn[i], text(t.game[i])) << "tag " << i + 1;
    }
}

TEST(GameColours, TheSalonShelfDiffersFromThePaletteInItsOwnTwoShades) {
    for (std::size_t i = 0; i < hair_colours::kPalette.size(); ++i) {
        // The test works both ways: tags 6 and 10 must differ from the palette, and every other
        // tag must equal it.
        const bool own = i + 1 == 6 || i + 1 == 10;
        EXPECT_EQ(hair_colours::kSalonShelf[i] == hair_colours::kPalette[i], !own) << i + 1;
    }
    // Index 5 is tag 6, the first of the two shades that differ.
    EXPECT_EQ(hair_colours::kSalonShelf[5], (Color3B{40, 40, 40}));
}

}  // namespace
