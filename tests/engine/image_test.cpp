#include "engine/assets/Image.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>

#include "engine/assets/FileUtils.h"
#include "tests/engine/ScratchDir.h"

namespace engine {
namespace {

using testing::ScratchDir;
using Pixels = std::vector<std::uint8_t>;

// The offset is (y * width + x) * 4: in a picture 3 wide, pixel (1, 1) takes bytes 16 to 19. The
// cast makes the arithmetic run in size_t. Both coordinates must lie inside the picture.
Pixels pixelAt(const Image& image, int x, int y) {
    const auto i = (static_cast<std::size_t>(y) * image.width() + x) * 4;
    return {image.rgba().begin() + i, image.rgba().begin() + i + 4};
}

// value() throws if the file could not be read, so a missing fixture stops the test instead of
// passing on empty bytes.
std::vector<std::uint8_t> readFixture(const std::string& name) {
    return FileUtils::getInstance()->getFileData(PELINDRA_FIXTURES "/" + name).value();
}

// Four quadrants of flat colour; big enough that JPEG blocks stay flat inside each.
Pixels quadrants(int size) {
    Pixels rgba;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // With size 32 the edge lies between 15 and 16. Red is top left, green top right, blue
            // bottom left and near-white bottom right, so a flipped or mirrored picture would not
            // match.
            const bool right = x >= size / 2, bottom = y >= size / 2;
            const Pixels c = bottom ? (right ? Pixels{250, 250, 250, 255} : Pixels{0, 0, 240, 255})
                                    : (right ? Pixels{0, 230, 0, 255} : Pixels{240, 0, 0, 255});
            rgba.insert(rgba.end(), c.begin(), c.end());
        }
    return rgba;
}

// The fixtures store their pixels in different ways, but all must come out as 8-bit RGBA. Grey is
// copied to three channels, a missing alpha becomes 255, and colour is not multiplied by alpha:
// {0, 255, 0, 128} keeps its 255.
TEST(Image, DecodesPngFixturesToStraightRgbaTopDown) {
    struct Case {
        const char* file;
        int width, height;
        std::vector<Pixels> pixels;  // row by row from the top
    };
    const Case cases[] = {
        {"images/rgba_3x2.png",
         3,
         2,
         {{255, 0, 0, 255},
          {0, 255, 0, 128},
          {0, 0, 255, 0},
          {10, 20, 30, 255},
          {200, 100, 50, 64},
          {255, 255, 255, 255}}},
        {"images/grey_2x1.png", 2, 1, {{0, 0, 0, 255}, {200, 200, 200, 255}}},
        // A palette whose first two entries carry transparency.
        {"images/palette_trns_2x2.png",
         2,
         2,
         {{10, 20, 30, 0}, {40, 50, 60, 128}, {70, 80, 90, 255}, {40, 50, 60, 128}}},
        // 16 bits a channel, scaled to 8.
        {"images/rgba16_2x1.png", 2, 1, {{16, 32, 48, 255}, {255, 0, 128, 64}}},
        // Grey and alpha, stored in seven interlaced passes.
        {"images/grey_alpha_interlaced_3x3.png",
         3,
         3,
         {{0, 0, 0, 255},
          {10, 10, 10, 235},
          {20, 20, 20, 215},
          {30, 30, 30, 195},
          {40, 40, 40, 175},
          {50, 50, 50, 155},
          {60, 60, 60, 135},
          {70, 70, 70, 115},
          {80, 80, 80, 95}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Image image;
        ASSERT_TRUE(image.initWithImageFile(PELINDRA_FIXTURES "/" + std::string(c.file)));
        ASSERT_EQ(image.width(), c.width);
        ASSERT_EQ(image.height(), c.height);
        // The index becomes a column and a row: in a picture 3 wide, i = 4 is x = 1, y = 1.
        for (int i = 0; i < c.width * c.height; ++i)
            EXPECT_EQ(pixelAt(image, i % c.width, i / c.width), c.pixels[i]) << "pixel " << i;
    }
}

TEST(Image, PngRoundTripKeepsOrDropsAlpha) {
    ScratchDir dir;
    // The third pixel has alpha 0 but a visible colour. Saving has to keep that colour, or the
    // round trip and the opaque copy below would both lose it.
    const Pixels rgba = {1, 2, 3, 4, 50, 60, 70, 255, 200, 0, 100, 0, 9, 8, 7, 128};
    ASSERT_TRUE(Image::savePNG(dir.file("a.png"), 2, 2, rgba, true));
    ASSERT_TRUE(Image::savePNG(dir.file("o.png"), 2, 2, rgba, false));

    Image withAlpha, opaque;
    ASSERT_TRUE(withAlpha.initWithImageFile(dir.file("a.png")));
    ASSERT_TRUE(opaque.initWithImageFile(dir.file("o.png")));
    EXPECT_EQ(withAlpha.rgba(), rgba);
    EXPECT_EQ(pixelAt(opaque, 0, 0), (Pixels{1, 2, 3, 255}));
    EXPECT_EQ(pixelAt(opaque, 0, 1), (Pixels{200, 0, 100, 255}));
}

TEST(Image, JpegDecodesCloseToWhatWasSaved) {
    ScratchDir dir;
    // At 32 the quadrant edges fall at 16, a multiple of JPEG's 8-pixel blocks, so no block mixes
    // two colours.
    const int n = 32;
    ASSERT_TRUE(Image::saveJPEG(dir.file("q.jpg"), n, n, quadrants(n), 95));
    Image image;
    ASSERT_TRUE(image.initWithImageFile(dir.file("q.jpg")));
    ASSERT_EQ(image.width(), n);
    ASSERT_EQ(image.height(), n);
    const Pixels expected = quadrants(n);
    // Sample the middle of each quadrant, away from the colour edges.
    for (const auto& [x, y] : {std::pair{8, 8}, {24, 8}, {8, 24}, {24, 24}}) {
        const Pixels got = pixelAt(image, x, y);
        const auto i = (static_cast<std::size_t>(y) * n + x) * 4;
        // JPEG is lossy, so colours may be off by up to 12. Alpha is not part of the format and
        // must be exactly 255.
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_LE(std::abs(got[ch] - expected[i + ch]), 12) << x << "," << y << " ch " << ch;
        EXPECT_EQ(got[3], 255);
    }
}

TEST(Image, DamagedDataFailsAndLeavesTheImageEmpty) {
    const auto png = readFixture("images/rgba_3x2.png");
    ScratchDir dir;
    ASSERT_TRUE(Image::saveJPEG(dir.file("q.jpg"), 32, 32, quadrants(32)));
    const auto jpeg = FileUtils::getInstance()->getFileData(dir.file("q.jpg")).value();

    auto cut = [](const std::vector<std::uint8_t>& b, std::size_t keep) {
        return std::vector<std::uint8_t>(b.begin(), b.begin() + keep);
    };
    // Takes its bytes by value, so the original stays whole. XOR with a non-zero constant is sure
    // to change each of the up to eight bytes it touches; the loop stops early at the end of the
    // data.
    auto flipped = [](std::vector<std::uint8_t> b, std::size_t at) {
        for (std::size_t i = at; i < b.size() && i < at + 8; ++i) b[i] ^= 0xA5;
        return b;
    };
    const std::string garbage = "definitely not a picture";
    // The cut lengths follow the formats: a PNG signature is 8 bytes, an IEND chunk is 12 (length,
    // type and checksum, with no data) and a JPEG end marker is 2. Cutting 20 bytes from the PNG
    // therefore removes IEND and the last 8 bytes before it.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", {garbage.begin(), garbage.end()}},
        {"png signature only", cut(png, 8)},
        {"png cut inside IDAT", cut(png, png.size() - 20)},
        {"png without IEND", cut(png, png.size() - 12)},
        {"png with scrambled pixel data", flipped(png, 45)},
        {"jpeg header only", cut(jpeg, 20)},
        {"jpeg cut in the scan", cut(jpeg, jpeg.size() * 2 / 3)},
        {"jpeg without end marker", cut(jpeg, jpeg.size() - 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        ASSERT_TRUE(image.initWithImageData(png));  // a good picture first, to be thrown away
        EXPECT_FALSE(image.initWithImageData(c.bytes));
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(image.width(), 0);
        EXPECT_EQ(image.height(), 0);
    }
}

// Every cut-off prefix of a PNG or JPEG, and every single damaged byte of a PNG (its chunks are
// checksummed), must fail rather than give a picture.
TEST(Image, NoTruncationOrDamagedPngByteDecodes) {
    const auto png = readFixture("images/rgba_3x2.png");
    ScratchDir dir;
    ASSERT_TRUE(Image::saveJPEG(dir.file("q.jpg"), 32, 32, quadrants(32)));
    const auto jpeg = FileUtils::getInstance()->getFileData(dir.file("q.jpg")).value();
    // One image serves all the attempts, so the success at the end also shows that earlier
    // failures do not spoil it for a later load.
    Image image;
    for (const auto* file : {&png, &jpeg})
        for (std::size_t keep = 0; keep < file->size(); ++keep)
            EXPECT_FALSE(image.initWithImageData(file->data(), keep)) << "kept " << keep;
    for (std::size_t at = 0; at < png.size(); ++at) {
        auto damaged = png;
        // Flips a single bit, which a CRC-32 always detects. The signature has no checksum, but
        // its bytes are fixed.
        damaged[at] ^= 0x10;
        EXPECT_FALSE(image.initWithImageData(damaged)) << "byte " << at;
    }
    EXPECT_TRUE(image.initWithImageData(png));
}

TEST(Image, MissingFileFails) {
    Image image;
    // The temporary directory lives until the end of the statement, so the load looks in a real
    // but empty directory.
    EXPECT_FALSE(image.initWithImageFile(ScratchDir().file("none.png")));
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.error(), Image::kNotFound);
}

// The offset of the first marker `code` in a JPEG stream (its 0xFF byte), or npos.
std::size_t jpegMarker(const std::vector<std::uint8_t>& jpeg, std::uint8_t code) {
    // Starts after the two-byte start marker. The bound keeps the marker and its two length bytes
    // readable.
    for (std::size_t i = 2; i + 4 <= jpeg.size();) {
        // A segment must begin with 0xFF. Anything else means the walk has lost its place, for
        // instance by running past a scan header into compressed data.
        if (jpeg[i] != 0xFF) return std::string::npos;
        if (jpeg[i + 1] == code) return i;
        // The big-endian length counts its own two bytes but not the marker's two, hence the extra
        // 2. A segment at 2 with length 16 puts the next one at 20.
        i += 2 + (std::size_t{jpeg[i + 2]} << 8 | jpeg[i + 3]);
    }
    return std::string::npos;
}

// Headers that name what the file never defines or define more than a table can hold: the
// decoder must refuse them, not read or write past its tables.
TEST(Image, JpegWithBrokenTablesFailsWithAReason) {
    const auto splash =
        FileUtils::getInstance()->getFileData(PELINDRA_ASSETS "/Default.jpg").value();
    const std::size_t sos = jpegMarker(splash, 0xDA);
    const std::size_t dht = jpegMarker(splash, 0xC4);
    ASSERT_NE(sos, std::string::npos);
    ASSERT_NE(dht, std::string::npos);

    // The scan's second component asks for tables 2 and 3, which no segment defines (in the
    // generated splash this is byte 601).
    auto undefinedTable = splash;
    undefinedTable[sos + 7] = 0x23;
    // The first table's code counts sum to far more than 256.
    auto overfullTable = splash;
    // The 16 counts follow the marker, the length and the table's class byte, so they start at
    // offset 5. Filled this way they add up to 16 * 255 = 4080 codes.
    for (int n = 0; n < 16; ++n) overfullTable[dht + 5 + n] = 0xFF;
    // A scan that names a component the frame does not have.
    auto unknownComponent = splash;
    // Offset 4 holds the number of components in the scan, and the first component's id comes
    // right after it.
    unknownComponent[sos + 5] = 0x09;

    for (const auto& [what, bytes] : {std::pair{"undefined huffman table", &undefinedTable},
                                      std::pair{"overfull huffman table", &overfullTable},
                                      std::pair{"unknown scan component", &unknownComponent}}) {
        SCOPED_TRACE(what);
        Image image;
        EXPECT_FALSE(image.initWithImageData(*bytes));
        EXPECT_TRUE(image.empty());
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with "damaged".
        EXPECT_EQ(image.error().rfind("damaged", 0), 0u) << image.error();
    }
    // The unchanged picture must load, or the refusals above would prove nothing about the edits.
    Image intact;
    EXPECT_TRUE(intact.initWithImageData(splash));
}

// A small PNG whose header says width × height, with a few bytes of compressed pixels: what a
// size bomb looks like before anything is decoded.
std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height) {
    auto png = readFixture("images/rgba_3x2.png");
    // IHDR's data starts at byte 16; its checksum follows its 13 bytes.
    for (int i = 0; i < 4; ++i) {
        // PNG numbers are big-endian, so the highest byte goes first: 16384 is stored as 0, 0, 64,
        // 0.
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // The checksum has to match the new header; otherwise the picture would be refused as damaged
    // before its size mattered. This is the CRC-32 that PNG uses, worked out bit by bit.
    std::uint32_t crc = 0xFFFFFFFFu;
    // The checksum covers the chunk's type and its 13 data bytes, which are bytes 12 to 28, but
    // not the length before them. The result goes into bytes 29 to 32.
    for (std::size_t i = 12; i < 12 + 4 + 13; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

TEST(Image, PicturesLargerThanTheCapAreRefusedWithTheirSize) {
    ScratchDir dir;
    // 4097 pixels of four bytes. The same buffer serves as one row of 4097 and as 4097 rows of
    // one, since both need 16388 bytes.
    const Pixels wideRow(static_cast<std::size_t>(Image::kMaxSide + 1) * 4, 200);
    ASSERT_TRUE(Image::savePNG(dir.file("wide.png"), Image::kMaxSide + 1, 1, wideRow, true));
    ASSERT_TRUE(Image::saveJPEG(dir.file("tall.jpg"), 1, Image::kMaxSide + 1, wideRow));
    const auto wide = FileUtils::getInstance()->getFileData(dir.file("wide.png")).value();
    const auto tall = FileUtils::getInstance()->getFileData(dir.file("tall.jpg")).value();
    const std::string over = " pixels, more than " + std::to_string(Image::kMaxSide) + " a side";
    // Exceeding the cap on one side is enough to be refused. The bomb header would need 16384 *
    // 16384 * 4 bytes, which is 1 GiB, if it were decoded. The last row shows that a caller may
    // set a lower cap.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int maxSide;
        std::string error;
    } cases[] = {
        {"png one pixel too wide", wide, Image::kMaxSide, "4097 x 1" + over},
        {"jpeg one pixel too tall", tall, Image::kMaxSide, "1 x 4097" + over},
        {"bomb header", pngClaiming(16384, 16384), Image::kMaxSide, "16384 x 16384" + over},
        {"lower cap", readFixture("images/rgba_3x2.png"), 2, "3 x 2 pixels, more than 2 a side"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes, c.maxSide));
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(image.error(), c.error);
    }
    // The cap itself is allowed: a picture 3 wide loads with a cap of 3.
    Image fits;
    EXPECT_TRUE(fits.initWithImageData(readFixture("images/rgba_3x2.png"), 3));
    EXPECT_TRUE(fits.error().empty());
}

// An RGBA PNG of width × height whose one zlib stream holds its rows (filter byte 0, grey
// pixels) and then `extra` zero bytes more, as a file made to keep the decoder inflating would.
std::vector<std::uint8_t> pngWithExtraImageData(std::uint32_t width, std::uint32_t height,
                                                std::size_t extra) {
    std::vector<std::uint8_t> raw(std::size_t{height} * (1 + width * 4) + extra, 0);
    for (std::uint32_t y = 0; y < height; ++y)
        std::fill_n(raw.begin() + y * (1 + width * 4) + 1, width * 4, 0x80);
    uLongf packedSize = compressBound(raw.size());
    std::vector<std::uint8_t> packed(packedSize);
    EXPECT_EQ(compress2(packed.data(), &packedSize, raw.data(), raw.size(), Z_BEST_COMPRESSION),
              Z_OK);
    packed.resize(packedSize);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&png](const char* type, const std::vector<std::uint8_t>& body) {
        const auto be32 = [&png](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) png.push_back(static_cast<std::uint8_t>(v >> (24 - 8 * i)));
        };
        be32(static_cast<std::uint32_t>(body.size()));
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), body.begin(), body.end());
        be32(static_cast<std::uint32_t>(crc32(0, png.data() + start, png.size() - start)));
    };
    std::vector<std::uint8_t> header(13, 0);
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    header[8] = 8;  // bits a channel
    header[9] = 6;  // RGBA
    chunk("IHDR", header);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return png;
}

// Compressed image data that inflates far past the rows is refused, not inflated: far more of
// it than the rows could need is refused from the chunk sizes alone, and less that still holds
// a long tail is cut short once the rows are whole. The same pictures without the tail decode.
TEST(Image, ImageDataThatInflatesPastItsRowsIsRefused) {
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string error;
    } cases[] = {
        {"8 x 8 and 64 MB more", pngWithExtraImageData(8, 8, 64 << 20),
         " bytes of image data for rows that take 264"},
        {"64 x 64 and 24 MB more", pngWithExtraImageData(64, 64, 24 << 20),
         "damaged: more image data than the rows take"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes));
        EXPECT_TRUE(image.empty());
        EXPECT_NE(image.error().find(c.error), std::string::npos) << image.error();
    }
    for (std::uint32_t side : {8u, 64u}) {
        Image whole;
        ASSERT_TRUE(whole.initWithImageData(pngWithExtraImageData(side, side, 0))) << side;
        EXPECT_EQ(pixelAt(whole, side - 1, side - 1), (Pixels{0x80, 0x80, 0x80, 0x80}));
    }
}

TEST(Image, PremultipliesColourByAlpha) {
    // Results are rounded, not cut off: 50 * 64 / 255 is 12.55 and gives 13, while 128 * 128 / 255
    // is 64.25 and gives 64. Alpha itself stays unchanged, and alpha 0 turns the colour black.
    Pixels rgba = {255, 128, 10, 255, 255, 128, 10, 128, 255, 255, 255, 0, 200, 100, 50, 64};
    Image::premultiplyAlpha(rgba);
    EXPECT_EQ(rgba, (Pixels{255, 128, 10, 255, 128, 64, 5, 128, 0, 0, 0, 0, 50, 25, 13, 64}));
}

TEST(Image, PremultiplyingRoundsEveryColourAndAlphaToNearest) {
    // Every colour value under every alpha, in the four channels' places.
    Pixels rgba;
    // One pixel for each pair of colour and alpha. As c runs from 0 to 255, 255 - c and c ^ 0x5a
    // also take each value once, so all three channels meet all 65536 pairs.
    rgba.reserve(256 * 256 * 4);
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            rgba.insert(rgba.end(), {std::uint8_t(c), std::uint8_t(255 - c), std::uint8_t(c ^ 0x5a),
                                     std::uint8_t(a)});
    Pixels expected = rgba;
    for (std::size_t i = 0; i < expected.size(); i += 4) {
        // The reference result is worked out in floating point. An exact half cannot occur,
        // because 255 is odd, so rounding to nearest has one answer.
        const double a = expected[i + 3];
        for (std::size_t k = 0; k < 3; ++k)
            expected[i + k] = static_cast<std::uint8_t>(std::lround(expected[i + k] * a / 255.0));
    }
    Image::premultiplyAlpha(rgba);
    EXPECT_EQ(rgba, expected);
}

// The buffer must hold width * height * 4 bytes: 2 x 2 needs 16, not 12, and 3 x 1 needs 12, not
// 8. A size of 0 x 0 is refused although an empty buffer matches it.
TEST(Image, SaveRejectsPixelsThatDoNotMatchTheSize) {
    ScratchDir dir;
    EXPECT_FALSE(Image::savePNG(dir.file("bad.png"), 2, 2, Pixels(12, 0), true));
    EXPECT_FALSE(Image::savePNG(dir.file("bad.png"), 0, 0, {}, true));
    EXPECT_FALSE(Image::saveJPEG(dir.file("bad.jpg"), 3, 1, Pixels(8, 0)));
    // A refused save must leave no file behind, not even an empty one.
    EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
}  // namespace engine
