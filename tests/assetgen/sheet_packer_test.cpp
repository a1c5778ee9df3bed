/*
 * Packs small one-colour pictures into a sheet and checks the layout, then writes a sheet as a
 * plist and reads it back with pugixml. Expected positions come from the sheet that packSheet
 * returns, not from fixed coordinates. Another arrangement therefore still passes, as long as
 * frames keep the input order, their sizes, the gap and their pixels.
 */
#include "SheetPacker.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

using assetgen::Image;
using assetgen::packSheet;

namespace {

// A picture filled with one colour that tells the frames apart.
Image block(int w, int h, uint8_t shade) {
    Image im{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, shade)};
    return im;
}

}  // namespace

TEST(SheetPacker, FramesLieInsideTheTextureApartAndHoldTheirPixels) {
    std::vector<std::string> names;
    std::vector<Image> images;
    const int sizes[][2] = {{180, 260}, {150, 140}, {120, 76}, {240, 220},
                            {17, 300},  {1, 1},     {90, 90}};
    for (size_t i = 0; i < std::size(sizes); ++i) {
        names.push_back("f" + std::to_string(i));
        // Shades run 10, 40, 70 and so on up to 190 for the seventh picture. A tenth would be 280
        // and wrap to 24 in a byte.
        images.push_back(block(sizes[i][0], sizes[i][1], static_cast<uint8_t>(10 + 30 * i)));
    }
    auto sheet = packSheet(names, images, 2);
    // Fatal on a mismatch, because the loop below uses the frame index to read names, sizes and
    // images.
    ASSERT_EQ(sheet.frames.size(), images.size());
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const auto& f = sheet.frames[i];
        EXPECT_EQ(f.name, names[i]);
        EXPECT_EQ(f.width, sizes[i][0]);
        EXPECT_EQ(f.height, sizes[i][1]);
        EXPECT_GE(f.x, 0);
        EXPECT_GE(f.y, 0);
        EXPECT_LE(f.x + f.width, sheet.texture.width);
        EXPECT_LE(f.y + f.height, sheet.texture.height);
        for (size_t j = 0; j < i; ++j) {
            const auto& g = sheet.frames[j];
            // One axis with a gap of at least 2 pixels is enough: beside a frame at x 0 and 180
            // wide, a neighbour may start at x 182, or anywhere if it clears it vertically.
            bool apart = f.x + f.width + 2 <= g.x || g.x + g.width + 2 <= f.x ||
                         f.y + f.height + 2 <= g.y || g.y + g.height + 2 <= f.y;
            EXPECT_TRUE(apart) << f.name << " touches " << g.name;
        }
        // Corners of the frame carry the frame's own shade.
        for (auto [cx, cy] :
             {std::pair{f.x, f.y}, std::pair{f.x + f.width - 1, f.y + f.height - 1}}) {
            // Index of the pixel's first byte, at four bytes a pixel; block gives all four the
            // same shade, so comparing one will do.
            size_t at = (static_cast<size_t>(cy) * sheet.texture.width + cx) * 4;
            EXPECT_EQ(sheet.texture.rgba[at], images[i].rgba[0]) << f.name;
        }
    }
}

TEST(SheetPacker, PlistIsFormatTwoWithEveryFrame) {
    auto sheet = packSheet({"a & b.png", "c.png"}, {block(30, 20, 1), block(10, 40, 2)});
    std::string text = assetgen::sheetPlist(sheet, "side.png");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    pugi::xml_node root = doc.child("plist").child("dict");
    ASSERT_STREQ(root.child("key").text().get(), "frames");
    pugi::xml_node frames = root.child("dict");
    std::vector<std::string> keys;
    // Keys and values are siblings in a plist dict, so asking for the next "key" steps over the
    // value between.
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key"))
        keys.push_back(k.text().get());
    EXPECT_EQ(keys, (std::vector<std::string>{"a & b.png", "c.png"}));
    pugi::xml_node second = frames.child("key").next_sibling("key").next_sibling("dict");
    // Returns the element right after the matching key. A missing key gives a null node, which
    // pugixml reads as empty text, so the comparison fails without a crash.
    auto value = [](pugi::xml_node dict, const char* key) {
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
            if (std::string(k.text().get()) == key) return k.next_sibling();
        return pugi::xml_node();
    };
    const auto& f = sheet.frames[1];
    EXPECT_EQ(std::string(value(second, "frame").text().get()),
              "{{" + std::to_string(f.x) + "," + std::to_string(f.y) + "},{10,40}}");
    EXPECT_STREQ(value(second, "offset").text().get(), "{0,0}");
    // A plist boolean is an element named true or false, with no text to compare.
    EXPECT_STREQ(value(second, "rotated").name(), "false");
    EXPECT_STREQ(value(second, "sourceColorRect").text().get(), "{{0,0},{10,40}}");
    EXPECT_STREQ(value(second, "sourceSize").text().get(), "{10,40}");
    pugi::xml_node meta = value(root, "metadata");
    EXPECT_EQ(value(meta, "format").text().as_int(), 2);
    EXPECT_STREQ(value(meta, "textureFileName").text().get(), "side.png");
    EXPECT_EQ(std::string(value(meta, "size").text().get()),
              "{" + std::to_string(sheet.texture.width) + "," +
                  std::to_string(sheet.texture.height) + "}");
}
