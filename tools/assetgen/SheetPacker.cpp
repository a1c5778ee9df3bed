// Packs frames into one texture in shelves, and writes the sheet's property list.
#include "SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Places frames on horizontal shelves in one RGBA texture and describes the result as an XML
// property list. packSheet picks the width from the total area, gives each frame its place,
// derives the height and only then copies pixels, because the texture's size is not known before
// the last shelf is filled. sheetPlist reads the finished PackedSheet and passes names through
// xmlEscape.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

PackedSheet packSheet(const std::vector<std::string>& names, const std::vector<Image>& images,
                      int gap) {
    if (names.size() != images.size()) throw std::invalid_argument("one name per frame");
    PackedSheet sheet;
    sheet.frames.resize(images.size());
    double area = 0;
    int widest = 0;
    for (const auto& im : images) {
        area += static_cast<double>(im.width + gap) * (im.height + gap);
        widest = std::max(widest, im.width + 2 * gap);
    }
    // Aims at a square with 15% spare area. Four 100 × 100 frames with gap 2 give an area of 41616
    // and a width of 219 + 4 = 223, rounded up to 224, which holds two shelves of two.
    int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.15))) + 2 * gap);
    width = (width + 3) / 4 * 4;

    std::vector<size_t> order(images.size());
    std::iota(order.begin(), order.end(), 0);
    // Placing tall frames first wastes less height on each shelf. The stable sort leaves equal
    // heights in input order, so the same input gives the same sheet.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return images[a].height > images[b].height; });
    int x = gap, y = gap, shelf = 0;
    for (size_t i : order) {
        const Image& im = images[i];
        // Since width is at least widest, a frame always fits at the start of a shelf, so no shelf
        // is left empty.
        if (x + im.width + gap > width) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        sheet.frames[i] = {names[i], x, y, im.width, im.height};
        x += im.width + gap;
        shelf = std::max(shelf, im.height);
    }
    // The last shelf of the four 100 × 100 frames starts at y = 104, giving 104 + 100 + 2 = 206,
    // rounded up to 208. With no frames the default gap gives a blank 4 × 4 texture.
    int height = (y + shelf + gap + 3) / 4 * 4;

    sheet.texture.width = width;
    sheet.texture.height = height;
    sheet.texture.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < images.size(); ++i) {
        const SheetFrame& f = sheet.frames[i];
        for (int row = 0; row < f.height; ++row) {
            // Source rows are read as tightly packed, so each image's rgba must hold width ×
            // height × 4 bytes.
            const uint8_t* src = images[i].rgba.data() + static_cast<size_t>(row) * f.width * 4;
            uint8_t* dst =
                sheet.texture.rgba.data() + (static_cast<size_t>(f.y + row) * width + f.x) * 4;
            std::copy(src, src + static_cast<size_t>(f.width) * 4, dst);
        }
    }
    return sheet;
}

std::string sheetPlist(const PackedSheet& sheet, const std::string& textureFileName) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    // Frames are neither trimmed nor turned, so the offset is zero and the source size repeats the
    // frame size.
    for (const auto& f : sheet.frames) {
        o << "        <key>" << xmlEscape(f.name) << "</key>\n        <dict>\n"
          << "            <key>frame</key>\n            <string>{{" << f.x << "," << f.y << "},{"
          << f.width << "," << f.height << "}}</string>\n"
          << "            <key>offset</key>\n            <string>{0,0}</string>\n"
          << "            <key>rotated</key>\n            <false/>\n"
          << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << f.width
          << "," << f.height << "}}</string>\n"
          << "            <key>sourceSize</key>\n            <string>{" << f.width << ","
          << f.height << "}</string>\n        </dict>\n";
    }
    o << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
      << "        <key>format</key>\n        <integer>2</integer>\n"
      << "        <key>textureFileName</key>\n        <string>" << xmlEscape(textureFileName)
      << "</string>\n"
      << "        <key>size</key>\n        <string>{" << sheet.texture.width << ","
      << sheet.texture.height << "}</string>\n    </dict>\n</dict>\n</plist>\n";
    return o.str();
}

}  // namespace assetgen
