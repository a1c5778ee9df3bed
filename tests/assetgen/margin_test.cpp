// margin=L,R and rows=T,B: a picture drawn with clear columns beside it and clear rows above and
// below holds the same drawing as the picture without them, moved L columns in and T rows down,
// and nothing in its margins.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "Generator.h"
#include "ImageIO.h"
#include "Manifest.h"

using namespace assetgen;

namespace {

// A function that returns a value cannot use ASSERT_TRUE, which returns without one. A failed
// decode is therefore only recorded, and the caller gets the image as it stands.
Image decoded(const std::string& path) {
    Image image;
    EXPECT_TRUE(decodeImage(readFile(path), image)) << path;
    return image;
}

}  // namespace

TEST(Generator, AMarginKeepsClearColumnsAndTheSameDrawingBetweenThem) {
    // The listed size includes the margins: 60 less 5 and 15 leaves 40 columns, and 42 less 4 and
    // 8 leaves 30 rows, the size of the plain picture.
    const Manifest m = parseManifest(
        "\"plain.png\" - 40x30 swatch_none\n"
        "\"spaced.png\" - 60x42 swatch_none margin=5,15 rows=4,8\n");
    GeneratorOptions options;
    options.outDir =
        (std::filesystem::temp_directory_path() / ("assetgen_margin_" + std::to_string(getpid())))
            .string();
    options.fontPath = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    generate(m, options);
    const Image plain = decoded(options.outDir + "/plain.png");
    const Image spaced = decoded(options.outDir + "/spaced.png");
    ASSERT_EQ(spaced.width, 60);
    ASSERT_EQ(spaced.height, 42);
    // Pixels are counted and compared as totals, so a shifted drawing gives one failure rather
    // than over a thousand.
    int clear = 0, same = 0;
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 60; ++x) {
            const uint8_t* s = &spaced.rgba[(static_cast<size_t>(y) * 60 + x) * 4];
            // The drawing fills columns 5 to 44 and rows 4 to 33. A margin pixel needs only zero
            // alpha; its colour does not matter.
            if (x < 5 || x >= 45 || y < 4 || y >= 34) {
                clear += s[3] == 0;
                continue;
            }
            // Moves back by the left and top margins and uses the plain picture's row length of
            // 40: pixel (5, 4) here is its pixel (0, 0).
            const uint8_t* p = &plain.rgba[(static_cast<size_t>(y - 4) * 40 + x - 5) * 4];
            same += s[0] == p[0] && s[1] == p[1] && s[2] == p[2] && s[3] == p[3];
        }
    // 2520 pixels in all less the 1200 of the drawing leaves 1320 that must be clear.
    EXPECT_EQ(clear, 60 * 42 - 40 * 30) << "the margins stay clear";
    EXPECT_EQ(same, 40 * 30) << "the drawing between them is the plain one";
    std::filesystem::remove_all(options.outDir);
}

TEST(Generator, RefusesAMarginThatLeavesNoRoomAndNamesTheFile) {
    // Both pairs add up to exactly 20, the full side, so they test the limit at which no column or
    // no row is left.
    for (const char* margin : {"margin=10,10", "rows=12,8"}) {
        // Parsed outside the try block, because the parser is expected to accept such a margin;
        // the refusal has to come from generate.
        const Manifest m =
            parseManifest(std::string("\"tight.png\" - 20x20 swatch_none ") + margin + "\n");
        GeneratorOptions options;
        options.outDir = (std::filesystem::temp_directory_path() /
                          ("assetgen_tight_" + std::to_string(getpid())))
                             .string();
        options.fontPath = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
        try {
            generate(m, options);
            // Unlike FAIL, this does not return, so the folder is still removed and the other
            // margin is tried.
            ADD_FAILURE() << "drew into no room with " << margin;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("tight.png"), std::string::npos) << e.what();
        }
        std::filesystem::remove_all(options.outDir);
    }
}
