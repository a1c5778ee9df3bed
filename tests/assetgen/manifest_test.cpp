/*
 * Feeds short manifest texts to parseManifest and checks the assets that come back, or the error.
 * Ranges and palette references are resolved during parsing, while parameters stay text until a
 * typed getter such as color or point reads them. Rejected text throws a ManifestError that
 * carries the line, counted from 1, and a reason. The parser takes any routine name, so the last
 * test goes on to generate, where an unknown one is refused.
 */
#include "Manifest.h"

#include <unistd.h>

#include <filesystem>

#include "Generator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using assetgen::ManifestError;
using assetgen::parseManifest;

TEST(Manifest, RangesFillThePatternAndTheParameters) {
    auto m = parseManifest(
        "palette tints 10,20,30 40,50,60 70,80,90\n"
        "\"tonicanim_ipad (%d).png\" 2-3 140x220 bottle_pour frame=$i tint=tints[$i] # pours\n"
        "\"eyeliner%i.png\" 1-1 250x140 liner_pen\n"
        "\"Default.jpg\" - 768x1024 loading\n");
    // The palette line yields no asset, the range 2-3 yields two and the other lines one each,
    // which makes four.
    ASSERT_EQ(m.assets.size(), 4u);
    EXPECT_EQ(m.assets[0].name, "tonicanim_ipad (2).png");
    EXPECT_EQ(m.assets[1].name, "tonicanim_ipad (3).png");
    EXPECT_EQ(m.assets[1].params.str("frame"), "3");
    // Palette entries count from 1: with $i at 3, tints[3] is the third colour, not one past the
    // end.
    EXPECT_EQ(m.assets[1].params.str("tint"), "70,80,90");
    EXPECT_EQ(m.assets[1].index, 3);
    EXPECT_EQ(m.assets[1].width, 140);
    EXPECT_EQ(m.assets[1].height, 220);
    EXPECT_EQ(m.assets[1].routine, "bottle_pour");
    EXPECT_EQ(m.assets[2].name, "eyeliner1.png");
    EXPECT_EQ(m.assets[3].name, "Default.jpg");
    // An entry with "-" has no range, and its index is 0.
    EXPECT_EQ(m.assets[3].index, 0);
    // Every line of the text counts, the palette's included, so the fourth line is reported
    // although it follows a range that gave two assets.
    EXPECT_EQ(m.assets[3].line, 4);
}

TEST(Manifest, SheetFramesKeepTheirSheet) {
    auto m = parseManifest(
        "\"a%d.png\" 1-2 10x10 r sheet=side_a.plist\n"
        "\"b.png\" - 10x10 r\n"
        "\"c%d.png\" 1-1 10x10 r sheet=side_c.plist\n"
        "\"a3.png\" - 10x10 r sheet=side_c.plist\n");
    EXPECT_EQ(m.assets[0].sheet, "side_a.plist");
    EXPECT_EQ(m.assets[2].sheet, "");
    // Four frames name a sheet, two of them side_c.plist from separate lines, yet each sheet is
    // returned once.
    EXPECT_EQ(m.sheets(), (std::vector<std::string>{"side_a.plist", "side_c.plist"}));
}

TEST(Manifest, ParamsReadNumbersColoursAndPoints) {
    auto m = parseManifest("\"x.png\" - 4x4 r c=255,0,51 h=#336699 at=12.5,-3 n=7\n");
    const auto& p = m.assets[0].params;
    auto c = p.color("c");
    // Channels are scaled from 0-255 to 0-1 in both notations: 51 / 255 is 0.2, and the
    // hexadecimal 66 is 102 / 255.
    EXPECT_DOUBLE_EQ(c.r, 1.0);
    EXPECT_DOUBLE_EQ(c.g, 0.0);
    EXPECT_DOUBLE_EQ(c.b, 0.2);
    auto h = p.color("h");
    EXPECT_DOUBLE_EQ(h.g, 0x66 / 255.0);
    double x = 0, y = 0;
    ASSERT_TRUE(p.point("at", x, y));
    EXPECT_DOUBLE_EQ(x, 12.5);
    EXPECT_DOUBLE_EQ(y, -3);
    EXPECT_EQ(p.integer("n"), 7);
    EXPECT_EQ(p.integer("missing", 4), 4);
    // A single number is not a point, so the getter returns false instead of making up a second
    // coordinate.
    EXPECT_FALSE(p.point("n", x, y));
}

struct BadLine {
    const char* text;
    int line;
    // Only a part of the message, so its wording may grow around it.
    const char* says;
};

// GoogleTest finds this overload through the type's namespace and shows the expected reason for a
// case, where it would otherwise dump the struct's raw bytes.
void PrintTo(const BadLine& bad, std::ostream* os) {
    *os << bad.says;
}

class ManifestRejects : public testing::TestWithParam<BadLine> {};

TEST_P(ManifestRejects, WithTheLineAndTheReason) {
    const BadLine& bad = GetParam();
    try {
        parseManifest(bad.text);
        FAIL() << "accepted: " << bad.text;
    } catch (const ManifestError& e) {
        EXPECT_EQ(e.line(), bad.line);
        EXPECT_NE(std::string(e.what()).find(bad.says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ManifestRejects,
    testing::Values(BadLine{"\"a.png\" - 0x10 r\n", 1, "bad size"},
                    BadLine{"\n\"a.png\" - 10 r\n", 2, "bad size"},
                    BadLine{"\"a.png\" 1-3 10x10 r\n", 1, "needs %d"},
                    BadLine{"\"a%d.png\" 3-1 10x10 r\n", 1, "empty range"},
                    BadLine{"\"a.png\" - 10x10 r\n\"a.png\" - 10x10 q\n", 2, "listed twice"},
                    BadLine{"\"a%d.png\" 1-2 10x10 r\n\"a2.png\" - 1x1 q\n", 2, "listed twice"},
                    BadLine{"\"a%d.png\" 1-2 10x10 r t=nope[$i]\n", 1, "unknown palette"},
                    BadLine{"palette p 1,2,3\n\"a%d.png\" 1-2 10x10 r t=p[$i]\n", 2, "no entry 2"},
                    BadLine{"\"a.gif\" - 10x10 r\n", 1, "no writer"},
                    BadLine{"\"a.png\" - 10x10 r key\n", 1, "without '='"},
                    BadLine{"\"a.png - 10x10 r\n", 1, "unterminated"},
                    BadLine{"\"a.png\" - 10x10 r sheet=side.png\n", 1, "must be a .plist"}));

TEST(Generator, RefusesAnEntryWithoutARoutineAndNamesIt) {
    // The first entry has a routine that exists, so the error has to single out the second by its
    // file name and its routine.
    auto m = parseManifest("\"fine.png\" - 8x8 spark\n\"odd.png\" - 8x8 no_such_routine\n");
    assetgen::GeneratorOptions options;
    options.outDir =
        (std::filesystem::temp_directory_path() / ("assetgen_refuse_" + std::to_string(getpid())))
            .string();
    options.fontPath = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    options.jobs = 2;
    try {
        assetgen::generate(m, options);
        FAIL() << "generated with an unknown routine";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("odd.png"), std::string::npos) << what;
        EXPECT_NE(what.find("no_such_routine"), std::string::npos) << what;
    }
    // remove_all does nothing if the folder was never made, so this works whether or not generate
    // got as far as creating it.
    std::filesystem::remove_all(options.outDir);
}
