// The art lines up with the game: working ends of tools on their probes, lashes on the eyes,
// blemishes on the skin, the bracelet where the dresses leave the wrist free, hair markers on
// their pieces, the salon's crowns in one fringe; layers the game tints are pale, swatches show
// their own colours; steam and crowns fade out inside their edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ImageIO.h"
#include "Manifest.h"

using namespace assetgen;

namespace {

Image load(const std::string& name) {
    Image im;
    EXPECT_TRUE(decodeImage(readFile(std::string(PELINDRA_ASSETS) + "/" + name), im)) << name;
    return im;
}

const uint8_t* pixel(const Image& im, int x, int y) {
    return &im.rgba[(static_cast<size_t>(y) * im.width + x) * 4];
}

// The design point (x, y) on a sprite of this image whose centre the game puts at (atX, atY).
void toPixel(const Image& im, double atX, double atY, double x, double y, int& px, int& py) {
    px = static_cast<int>(std::lround(im.width / 2.0 + (x - atX)));
    py = static_cast<int>(std::lround(im.height / 2.0 - (y - atY)));
}

// Is anything drawn within `radius` pixels of the design point?
bool drawnNear(const Image& im, double atX, double atY, double x, double y, int radius) {
    int cx, cy;
    toPixel(im, atX, atY, x, y, cx, cy);
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            int px = cx + dx, py = cy + dy;
            if (dx * dx + dy * dy > radius * radius || px < 0 || py < 0 || px >= im.width ||
                py >= im.height)
                continue;
            if (pixel(im, px, py)[3] > 128) return true;
        }
    return false;
}

bool transparentAt(const Image& im, double atX, double atY, double x, double y) {
    int px, py;
    toPixel(im, atX, atY, x, y, px, py);
    return pixel(im, px, py)[3] == 0;
}

struct Probe {
    const char* file;
    double dx, dy;  // from the sprite's centre, design points (y up)
    int radius;
};

}  // namespace

TEST(ArtPlacement, ToolsAreDrawnWhereTheGameCarriesTheirProbe) {
    const Probe probes[] = {
        {"pimple_Full.png", -477, 293, 16},  // the finger + (-127, 43), the sprite at + (350, -250)
        {"pimple_Full.png", -350, 250, 16},  // and the finger itself holds the tool
        {"Eye-Plucer1.png", -145, 12, 8},
        {"Eye-Plucer2.png", -145, 12, 8},
        {"iroll.png", -140, 1, 10},
        {"lash_box_1.png", -24, 103, 8},
        {"lash_box_7.png", -24, 103, 8},
        {"Hairwash_dryer.png", -150, 70, 16},
        {"shower.png", -85, 395, 24},  // its water leaves 275 above the finger
        {"Hairwash_shower.png", 180 - 300, 210 - 150 + 10, 16},  // hung by the top-right corner
        {"Hairwash_towel.png", 130 - 100, 190 - 300, 10},
    };
    for (const auto& p : probes) {
        Image im = load(p.file);
        EXPECT_TRUE(drawnNear(im, 0, 0, p.dx, p.dy, p.radius))
            << p.file << " at " << p.dx << "," << p.dy;
    }
}

TEST(ArtPlacement, UtensilsParkedBelowTheWindowReachIntoIt) {
    // Mask towel and shower rest at y -80 and -250; a touch must be able to begin on them.
    EXPECT_TRUE(drawnNear(load("towel.png"), 350, -80, 350, 60, 6));
    EXPECT_TRUE(drawnNear(load("shower.png"), 677, -250, 677 - 40, 70, 30));
}

TEST(ArtPlacement, StudioLashPiecesSitOnTheEyes) {
    Image eyes = load("eye_witheyeball.png");
    Manifest m = loadManifest(PELINDRA_ASSET_MANIFEST);
    int pieces = 0;
    for (const auto& a : m.assets) {
        if (a.routine != "lash_piece") continue;
        double x = 0, y = 0;
        ASSERT_TRUE(a.params.point("at", x, y)) << a.name;
        EXPECT_TRUE(drawnNear(eyes, 384, 512, x, y, 16)) << a.name << " is off the eye";
        EXPECT_TRUE(drawnNear(load(a.name), x, y, x, y, 4))
            << a.name << " is not drawn at its place";
        ++pieces;
    }
    EXPECT_EQ(pieces, 36);
}

TEST(ArtPlacement, MakeoverBlemishesLieOnHerSkin) {
    Image face = load("makeover_CHARACTER.png");
    const double spots[][2] = {{178, 473}, {196, 401}, {275, 505}, {310, 756}, {447, 772},
                               {537, 446}, {574, 380}, {469, 253}, {550, 504}, {518, 787},
                               {250, 756}, {377, 789}, {424, 727}, {179, 417}, {426, 456},
                               {540, 466}, {623, 463}, {600, 401}, {362, 241}, {233, 555},
                               {546, 555}, {384, 440}};
    for (const auto& s : spots) {
        int px, py;
        toPixel(face, 384, 512, s[0], s[1], px, py);
        const uint8_t* p = pixel(face, px, py);
        bool skin = p[3] == 255 && p[0] > 200 && p[0] >= p[1] && p[1] >= p[2] && p[0] - p[2] > 20;
        EXPECT_TRUE(skin) << "(" << s[0] << "," << s[1] << ") is " << int(p[0]) << "," << int(p[1])
                          << "," << int(p[2]);
    }
    // The dark lips and their mask cover the lips the makeover shows.
    Image lips = load("makeover_lips.png"), dark = load("lips_dark.png"),
          mask = load("dark_mask.png");
    for (double x : {350.0, 385.0, 420.0}) {
        ASSERT_TRUE(drawnNear(lips, 383, 317, x, 315, 2)) << x;
        EXPECT_TRUE(drawnNear(dark, 381, 369, x, 315, 2)) << x;
        EXPECT_TRUE(drawnNear(mask, 381, 369, x, 315, 2)) << x;
    }
    // Every stray brow hair grows by a brow.
    Image brows = load("make_over_eyebro.png");
    const double hairs[][2] = {{206, 743}, {236, 736}, {263, 727}, {288, 714}, {309, 712},
                               {336, 692}, {339, 719}, {455, 708}, {478, 716}, {504, 721},
                               {537, 736}, {553, 734}, {568, 734}};
    for (const auto& h : hairs)
        EXPECT_TRUE(drawnNear(brows, 390, 700, h[0], h[1], 45)) << h[0] << "," << h[1];
}

TEST(ArtPlacement, TheBraceletStaysInSightOnHerWrist) {
    const double wx = 768 / 1.8, wy = 1024 / 1.9;  // where the dress-up room puts the bracelet
    EXPECT_TRUE(drawnNear(load("Bridle_princess_bodyfull_ipad.png"), 384, 512, wx, wy, 6));
    for (int i = 1; i <= 10; ++i) {
        std::string name = "Bridel_makeover_bracelate" + std::to_string(i) + "_ipad.png";
        EXPECT_TRUE(drawnNear(load(name), wx, wy, wx, wy, 24)) << name;
    }
    for (int i = 1; i <= 5; ++i) {
        std::string name = "Bridle_princess_clothes" + std::to_string(i) + "_ipad.png";
        Image dress = load(name);
        for (double dx : {-12.0, 0.0, 12.0})
            EXPECT_TRUE(transparentAt(dress, 384, 512, wx + dx, wy)) << name;
    }
}

TEST(ArtPlacement, HairMarkersLieOnTheirLongPieces) {
    struct Marker {
        const char* piece;
        double atX, atY, x, y;
    };
    const Marker markers[] = {
        {"hairstyle3_ipad.png", 208, 678, 222, 751},
        {"hairstyle6_ipad.png", 224, 625, 200, 539},
        {"hairstyle13_ipad.png", 211, 510, 175, 325},
        {"right_hairstyleback1_ipad.png", 261, 330, 309, 386},
        {"left_hairstyle3_ipad.png", 484, 684, 535, 786},
        {"left_hairstyle010_ipad.png", 540, 615, 548, 519},
        {"left_hairstyle11_ipad.png", 540, 510, 585, 312},
        {"left_hairstyleback1_ipad.png", 499, 330, 459, 390},
    };
    for (const auto& mk : markers)
        EXPECT_TRUE(drawnNear(load(mk.piece), mk.atX, mk.atY, mk.x, mk.y, 20)) << mk.piece;
}

// Of the opaque pixels, the share whose darkest channel is at least 190.
double paleShare(const Image& im) {
    size_t opaque = 0, pale = 0;
    for (size_t i = 0; i + 3 < im.rgba.size(); i += 4) {
        if (im.rgba[i + 3] < 128) continue;
        ++opaque;
        if (std::min({im.rgba[i], im.rgba[i + 1], im.rgba[i + 2]}) >= 190) ++pale;
    }
    return opaque ? static_cast<double>(pale) / opaque : 0;
}

TEST(ArtColour, LayersTheGameTintsAreDrawnPale) {
    Manifest m = loadManifest(PELINDRA_ASSET_MANIFEST);
    const std::string tinted[] = {"lips",       "blush",      "eye_shadow",  "eyeliner",
                                  "lashes",     "irises",     "makeup_hair", "dress_hair",
                                  "hair_piece", "hair_crown", "braid",       "brows"};
    int checked = 0;
    for (const auto& a : m.assets) {
        if (std::find(std::begin(tinted), std::end(tinted), a.routine) == std::end(tinted))
            continue;
        if (a.params.has("color")) continue;  // shown as drawn, not tinted
        EXPECT_GT(paleShare(load(a.name)), 0.5) << a.name;
        ++checked;
    }
    EXPECT_GT(checked, 130);
}

TEST(ArtColour, SwatchesShowTheColourTheyGive) {
    Manifest m = loadManifest(PELINDRA_ASSET_MANIFEST);
    int checked = 0;
    for (const auto& a : m.assets) {
        if (!a.params.has("tint")) continue;
        Rgba t = a.params.color("tint");
        int r = static_cast<int>(std::lround(t.r * 255)),
            g = static_cast<int>(std::lround(t.g * 255)),
            b = static_cast<int>(std::lround(t.b * 255));
        Image im = load(a.name);
        size_t opaque = 0, close = 0;
        for (size_t i = 0; i + 3 < im.rgba.size(); i += 4) {
            if (im.rgba[i + 3] < 250) continue;
            ++opaque;
            if (std::abs(im.rgba[i] - r) <= 24 && std::abs(im.rgba[i + 1] - g) <= 24 &&
                std::abs(im.rgba[i + 2] - b) <= 24)
                ++close;
        }
        EXPECT_GT(close, opaque / 50) << a.name << " hardly shows " << r << "," << g << "," << b;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST(ArtColour, AnimationFramesDiffer) {
    const std::vector<std::vector<std::string>> animations = {
        {"mainscreen_girl1.png", "mainscreen_girl2.png"},
        {"moon1.png", "moon2.png"},
        {"Eye-Plucer1.png", "Eye-Plucer2.png"},
        {"scissor1_ipad.png", "scissor2_ipad.png", "scissor3_ipad.png", "scissor4_ipad.png",
         "scissor5_ipad.png"},
        {"steam1_ipad.png", "steam2_ipad.png", "steam3_ipad.png", "steam4_ipad.png",
         "steam5_ipad.png"},
        {"shempooa1_ipad.png", "shempooa5_ipad.png", "shempooa10_ipad.png", "shempooa15_ipad.png"},
        {"conditioner1_ipad.png", "conditioner5_ipad.png", "conditioner9_ipad.png"},
        {"tonicanim_ipad (1).png", "tonicanim_ipad (8).png", "tonicanim_ipad (16).png"},
    };
    for (const auto& frames : animations)
        for (size_t i = 1; i < frames.size(); ++i)
            EXPECT_NE(load(frames[i - 1]).rgba, load(frames[i]).rgba)
                << frames[i - 1] << " = " << frames[i];
}

// Pictures that fade out inside their own edges: a puff of steam or a crown of hair that is
// opaque up to an edge shows a straight cut there.
TEST(ArtEdges, SteamPuffsAndSalonCrownsAreClearAlongEveryEdge) {
    Manifest m = loadManifest(PELINDRA_ASSET_MANIFEST);
    int checked = 0;
    for (const auto& a : m.assets) {
        if (a.routine != "steam_puff" && a.routine != "hair_crown") continue;
        Image im = load(a.name);
        int opaque = 0;
        for (int x = 0; x < im.width; ++x)
            opaque += (pixel(im, x, 0)[3] > 8) + (pixel(im, x, im.height - 1)[3] > 8);
        for (int y = 1; y + 1 < im.height; ++y)
            opaque += (pixel(im, 0, y)[3] > 8) + (pixel(im, im.width - 1, y)[3] > 8);
        EXPECT_EQ(opaque, 0) << a.name << " is drawn up to its edge";
        ++checked;
    }
    EXPECT_EQ(checked, 12);
}

// The salon's two crowns of hair overlap at the middle of her head; their lower edge, the
// fringe over her forehead, runs on from one to the other without a step.
TEST(ArtPlacement, TheSalonCrownsMeetInOneFringe) {
    Manifest m = loadManifest(PELINDRA_ASSET_MANIFEST);
    for (const char* style : {"plain", "curly"}) {
        const AssetSpec* crowns[2] = {nullptr, nullptr};
        for (const auto& a : m.assets)
            if (a.routine == "hair_crown" && a.params.str("style") == style)
                crowns[a.params.str("side") == "left"] = &a;
        ASSERT_TRUE(crowns[0] && crowns[1]) << style;
        Image pictures[2] = {load(crowns[0]->name), load(crowns[1]->name)};
        double at[2][2];
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(crowns[i]->params.point("at", at[i][0], at[i][1]));
        // The lowest design y either crown draws in each design column across the middle.
        std::vector<int> lowest;
        for (int x = 330; x <= 430; ++x) {
            int low = 1 << 20;
            for (int i = 0; i < 2; ++i) {
                const Image& im = pictures[i];
                const int px = static_cast<int>(std::lround(im.width / 2.0 + x - at[i][0]));
                if (px < 0 || px >= im.width) continue;
                for (int py = im.height - 1; py >= 0; --py)
                    if (pixel(im, px, py)[3] > 128) {
                        low = std::min(
                            low, static_cast<int>(std::lround(at[i][1] + im.height / 2.0 - py)));
                        break;
                    }
            }
            ASSERT_LT(low, 1 << 20) << style << ": nothing drawn at x " << x;
            lowest.push_back(low);
        }
        for (size_t i = 1; i < lowest.size(); ++i)
            EXPECT_LE(std::abs(lowest[i] - lowest[i - 1]), 3)
                << style << ": the fringe steps from y " << lowest[i - 1] << " to " << lowest[i]
                << " at x " << 330 + i;
    }
}
