/*
 * Runs the driver as a child process in its demo mode and judges the tour by what it leaves
 * behind: its exit status, its printed output and the PNG files in a scratch folder. The pictures
 * are decoded and checked by average colour, a sample pixel and size, so small changes in drawing
 * pass. The folder's picture count then gives the expected last file name and contact sheet
 * height.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Image.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// Four bytes a pixel, row after row; x and y must lie inside the image, since nothing checks them
// here.
Rgb pixel(const engine::Image& image, int x, int y) {
    const std::uint8_t* p = &image.rgba()[(static_cast<std::size_t>(y) * image.width() + x) * 4];
    return {p[0], p[1], p[2]};
}

// Alpha is left out, and the image must have at least one pixel or the division is by zero.
Rgb mean(const engine::Image& image) {
    long r = 0, g = 0, b = 0;
    const auto& px = image.rgba();
    for (std::size_t i = 0; i < px.size(); i += 4) r += px[i], g += px[i + 1], b += px[i + 2];
    const long n = static_cast<long>(px.size() / 4);
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

TEST(DemoTour, WritesAPictureOfEachSceneAndAContactSheetIntoTheFolderItNames) {
    const fs::path dir = fs::temp_directory_path() / ("pelindra-demo-" + std::to_string(getpid()));
    // A leftover picture from an earlier run would be counted below.
    fs::remove_all(dir);
    const std::string command = std::string(PELINDRA_DRIVER) + " --demo " + dir.string() +
                                " --analytics-url http://127.0.0.1:9/collect 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[1024];
    // Reads to the end of output before pclose, so the child never blocks on a full pipe.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find((dir / "contact-sheet.png").string()), std::string::npos) << out;

    // The tour goes through the scenes a player reaches, in the order a player does.
    engine::Image splash, menu, hub, sheet;
    ASSERT_TRUE(splash.initWithImageFile((dir / "01-SplashActivity.png").string()));
    ASSERT_TRUE(menu.initWithImageFile((dir / "02-HelloWorld.png").string()));
    ASSERT_TRUE(hub.initWithImageFile((dir / "03-Level_selection.png").string()));
    EXPECT_EQ(splash.width(), 768);
    EXPECT_EQ(splash.height(), 1024);
    const Rgb s = mean(splash);
    EXPECT_GT(s.r, s.g + 30) << "the splash is pink";
    EXPECT_GT(s.b, s.g + 10) << "the splash is pink";
    for (const engine::Image* night : {&menu, &hub}) {
        const Rgb sky = pixel(*night, 30, 30);
        EXPECT_GT(sky.b, sky.r + 30) << "a night sky above the main menu and the hub";
    }

    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png" && entry.path().filename() != "contact-sheet.png")
            ++pictures;
    EXPECT_GE(pictures, 7);  // splash, menu, hub, and a loading screen or activity per section
    // Then the close-ups, numbered on: the braids are the last.
    const fs::path last = dir / (std::to_string(pictures) + "-braids.png");
    EXPECT_TRUE(fs::exists(last)) << last;
    // Four pictures a row, each cell 150 wide and 180 high with its caption.
    ASSERT_TRUE(sheet.initWithImageFile((dir / "contact-sheet.png").string()));
    EXPECT_EQ(sheet.width(), 4 * 150);
    // Rounds up to whole rows: 9 pictures give 12 / 4 = 3 rows, 540 high.
    EXPECT_EQ(sheet.height(), (pictures + 3) / 4 * 180);
    fs::remove_all(dir);
}

}  // namespace
