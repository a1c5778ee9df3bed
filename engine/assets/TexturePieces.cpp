// Cutting a stored picture into soft spans and opaque rectangles, once, when it is loaded.
#include "engine/assets/TexturePieces.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Columns [begin, end) of the stored box.
struct Columns {
    int begin = 0, end = 0;
    int width() const { return end - begin; }
};

Columns overlap(Columns a, Columns b) {
    return {std::max(a.begin, b.begin), std::min(a.end, b.end)};
}

struct Band {
    int top = 0, bottom = 0;  // rows of the stored box
    std::vector<Columns> spans;
    std::vector<Columns> cores;
    std::vector<int> tallOf;  // for each core, the tall piece it went into, or -1
};

struct Tall {
    Columns columns;
    int firstBand = 0, lastBand = 0;
};

// Runs of columns where `flags` is set.
std::vector<Columns> runsOf(const std::vector<std::uint8_t>& flags) {
    std::vector<Columns> runs;
    const int width = static_cast<int>(flags.size());
    for (int x = 0; x < width;) {
        if (!flags[static_cast<std::size_t>(x)]) {
            ++x;
            continue;
        }
        const int begin = x;
        while (x < width && flags[static_cast<std::size_t>(x)]) ++x;
        runs.push_back({begin, x});
    }
    return runs;
}

Band cutBand(const std::uint8_t* stored, const PixelBox& box, int top, int bottom) {
    const auto width = static_cast<std::size_t>(box.width);
    std::vector<std::uint8_t> shows(width, 0), solid(width, 1);
    // Filtering at the band's edges reads the row either side.
    for (int y = std::max(0, top - 1); y < std::min(box.height, bottom + 1); ++y) {
        const std::uint8_t* row = stored + static_cast<std::size_t>(y) * width * 4;
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t v = 0;
            std::memcpy(&v, row + x * 4, 4);
            shows[x] |= static_cast<std::uint8_t>(v != 0);
            solid[x] &= static_cast<std::uint8_t>(row[x * 4 + 3] == 255);
        }
    }
    Band band{top, bottom, {}, {}, {}};
    // Showing runs and one column either side, joined across holes too narrow to skip.
    for (Columns run : runsOf(shows)) {
        run = {std::max(0, run.begin - 1), std::min(box.width, run.end + 1)};
        if (!band.spans.empty() && run.begin - band.spans.back().end < kMinHoleWidth)
            band.spans.back().end = run.end;
        else
            band.spans.push_back(run);
    }
    // Samples near an opaque run's ends read the columns beside it.
    for (const Columns run : runsOf(solid)) {
        const Columns core{run.begin + 1, run.end - 1};
        if (core.width() >= kMinOpaqueWidth) band.cores.push_back(core);
    }
    band.tallOf.assign(band.cores.size(), -1);
    return band;
}

// Follows the core down through the bands below while their cores keep most of its columns;
// a tall piece when it reaches far enough.
void mergeDown(std::vector<Band>& bands, std::size_t first, std::size_t core,
               std::vector<Tall>& talls) {
    const Columns start = bands[first].cores[core];
    const int least = std::max(kMinOpaqueWidth, start.width() * 3 / 4);
    Columns common = start;
    std::vector<std::size_t> chosen{core};
    std::size_t next = first + 1;
    for (; next < bands.size(); ++next) {
        const Band& below = bands[next];
        std::size_t best = below.cores.size();
        int bestWidth = 0;
        for (std::size_t c = 0; c < below.cores.size(); ++c) {
            const int w = overlap(common, below.cores[c]).width();
            if (below.tallOf[c] < 0 && w > bestWidth) {
                best = c;
                bestWidth = w;
            }
        }
        if (bestWidth < least) break;
        common = overlap(common, below.cores[best]);
        chosen.push_back(best);
    }
    const std::size_t last = next - 1;
    if (last == first || bands[last].bottom - bands[first].top < kMinTallRows) return;
    const int index = static_cast<int>(talls.size());
    talls.push_back({common, static_cast<int>(first), static_cast<int>(last)});
    for (std::size_t b = first; b <= last; ++b) bands[b].tallOf[chosen[b - first]] = index;
}

// The band's opaque columns, in order: its own cores, and its part of the tall pieces with
// what is left of the cores they narrowed.
std::vector<std::pair<Columns, int>> opaqueColumns(const Band& band,
                                                   const std::vector<Tall>& talls) {
    std::vector<std::pair<Columns, int>> out;
    for (std::size_t c = 0; c < band.cores.size(); ++c) {
        const Columns core = band.cores[c];
        const int tall = band.tallOf[c];
        if (tall < 0) {
            out.push_back({core, -1});
            continue;
        }
        const Columns common = talls[static_cast<std::size_t>(tall)].columns;
        const Columns left{core.begin, common.begin}, right{common.end, core.end};
        if (left.width() >= kMinOpaqueWidth) out.push_back({left, -1});
        out.push_back({common, tall});
        if (right.width() >= kMinOpaqueWidth) out.push_back({right, -1});
    }
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first.begin < b.first.begin; });
    return out;
}

std::size_t areaOf(const std::vector<TexturePiece>& pieces, bool opaque) {
    std::size_t area = 0;
    for (const TexturePiece& p : pieces)
        if (p.opaque == opaque) area += p.box.bytes();
    return area;
}

}  // namespace

bool allOpaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

TextureLayout layOutPieces(const std::uint8_t* stored, const PixelBox& box, int rows) {
    std::vector<Band> bands;
    for (int top = 0; top < box.height; top += rows)
        bands.push_back(cutBand(stored, box, top, std::min(box.height, top + rows)));
    std::vector<Tall> talls;
    for (std::size_t b = 0; b < bands.size(); ++b)
        for (std::size_t c = 0; c < bands[b].cores.size(); ++c)
            if (bands[b].tallOf[c] < 0) mergeDown(bands, b, c, talls);

    TextureLayout layout;
    auto add = [&](Columns columns, int top, int bottom, bool opaque) {
        if (columns.width() <= 0 || bottom <= top) return;
        layout.pieces.push_back(
            {{box.x + columns.begin, box.y + top, columns.width(), bottom - top}, opaque});
    };
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const Band& band = bands[b];
        const auto opaque = opaqueColumns(band, talls);
        for (const auto& [columns, tall] : opaque) {
            if (tall < 0) {
                add(columns, band.top, band.bottom, true);
            } else if (talls[static_cast<std::size_t>(tall)].firstBand == static_cast<int>(b)) {
                const Tall& t = talls[static_cast<std::size_t>(tall)];
                add(columns, band.top, bands[static_cast<std::size_t>(t.lastBand)].bottom, true);
            }
        }
        // What the opaque columns leave of each span is drawn blended.
        for (const Columns span : band.spans) {
            int from = span.begin;
            for (const auto& [columns, tall] : opaque) {
                const Columns cut = overlap(span, columns);
                if (cut.width() <= 0) continue;
                add({from, cut.begin}, band.top, band.bottom, false);
                from = cut.end;
            }
            add({from, span.end}, band.top, band.bottom, false);
        }
    }
    return layout;
}

TextureLayout chooseLayout(const std::uint8_t* stored, const PixelBox& box) {
    bool opaque = true;
    const std::size_t bytes = box.bytes();
    for (std::size_t i = 3; opaque && i < bytes; i += 4) opaque = stored[i] == 255;
    if (opaque) return {{{box, true}}, true};
    if (box.height > kPieceBandRows) {
        // Bands are worth their extra quads when they leave out a good part of the box, or when
        // a good part of them can be drawn without blending.
        TextureLayout banded = layOutPieces(stored, box, kPieceBandRows);
        const std::size_t solid = areaOf(banded.pieces, true);
        const std::size_t shown = solid + areaOf(banded.pieces, false);
        if (shown * 8 < bytes * 7 || solid * 4 >= bytes) return banded;
    }
    return layOutPieces(stored, box, box.height);
}

}  // namespace engine
