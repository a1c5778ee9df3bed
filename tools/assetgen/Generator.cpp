// Draws the selected assets within their margins, packs the sheets, writes the files and manifest.
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "Canvas.h"
#include "ImageIO.h"
#include "Music.h"
#include "SheetPacker.h"
#include "draw/Routines.h"
#include "draw/Text.h"

namespace assetgen {

namespace {

// One per selected asset. A sheet frame fills image, a file of its own fills bytes, and a failure
// leaves its text in error, which generate checks before using the rest.
struct Result {
    Image image;                 // sheet frames keep their picture for packing
    std::vector<uint8_t> bytes;  // a file of its own, encoded
    std::string error;
};

// Naming a sheet selects all its frames. Naming a single frame selects that one, and its sheet is
// then packed from the selected frames alone.
bool selected(const AssetSpec& a, const std::vector<std::string>& only) {
    if (only.empty()) return true;
    return std::find(only.begin(), only.end(), a.name) != only.end() ||
           (!a.sheet.empty() && std::find(only.begin(), only.end(), a.sheet) != only.end());
}

// margin=L,R and rows=T,B: the routine draws into the picture less L columns on the left, R on
// the right, T rows at the top and B at the bottom, which stay clear. A swatch so spaced sits
// where its strip needs it (or stays above the window's edge) without changing the art.
struct Margins {
    int left = 0, right = 0, top = 0, bottom = 0;
    // The sum can stand for four separate tests because marginsOf refuses negative values, so
    // nothing cancels out.
    bool any() const { return left + right + top + bottom > 0; }
};

Margins marginsOf(const AssetSpec& a) {
    Margins m;
    double l = 0, r = 0, t = 0, b = 0;
    if (a.params.point("margin", l, r)) m.left = static_cast<int>(l), m.right = static_cast<int>(r);
    if (a.params.point("rows", t, b)) m.top = static_cast<int>(t), m.bottom = static_cast<int>(b);
    // At least one column and one row must remain: on a width of 100, margin=60,39 leaves one
    // column and margin=60,40 is refused.
    if (m.left < 0 || m.right < 0 || m.left + m.right >= a.width || m.top < 0 || m.bottom < 0 ||
        m.top + m.bottom >= a.height)
        throw std::runtime_error("margin leaves no room to draw in");
    return m;
}

// An entry with margins is drawn by a second call at the reduced size and copied into a
// transparent picture of the full size. For 100x50 with margin=10,20 and rows=5,0 the art is
// 70x45, and its first row starts at byte (5 * 100 + 10) * 4 = 2040.
Image drawImage(const AssetSpec& a) {
    const Margins m = marginsOf(a);
    if (m.any()) {
        AssetSpec inner = a;
        inner.width = a.width - m.left - m.right;
        inner.height = a.height - m.top - m.bottom;
        // Without clearing both parameters the inner call would find the same margins again and
        // keep shrinking until marginsOf threw.
        inner.params.set("margin", "0,0");
        inner.params.set("rows", "0,0");
        const Image art = drawImage(inner);
        Image out{a.width, a.height, std::vector<uint8_t>(std::size_t(a.width) * a.height * 4, 0)};
        for (int y = 0; y < art.height; ++y)
            std::copy_n(art.rgba.begin() + std::ptrdiff_t(y) * art.width * 4, art.width * 4,
                        out.rgba.begin() + (std::ptrdiff_t(y + m.top) * a.width + m.left) * 4);
        return out;
    }
    Canvas canvas(a.width, a.height);
    draw::Routine routine = draw::findRoutine(a.routine);
    if (!routine) throw std::runtime_error("no drawing routine \"" + a.routine + "\"");
    cairo_save(canvas.cr());
    routine(canvas, a);
    cairo_restore(canvas.cr());
    // A cairo context keeps its first error, so one check after the routine covers all its drawing
    // calls, as well as a restore left without its matching save.
    if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo: ") +
                                 cairo_status_to_string(cairo_status(canvas.cr())));
    return {a.width, a.height, canvas.rgba()};
}

// Runs on the worker threads, where an escaping exception would end the program. Failures are
// therefore turned into text that names the asset, and generate throws it later from the calling
// thread.
Result make(const AssetSpec& a, const GeneratorOptions& options) {
    Result r;
    try {
        // Frames leave before kindOf is asked, since a frame's name need not have an ending that
        // kindOf accepts.
        if (!a.sheet.empty()) {
            r.image = drawImage(a);
            return r;
        }
        switch (kindOf(a.name)) {
            case AssetKind::Png:
                r.bytes = encodePng(drawImage(a));
                break;
            case AssetKind::Jpeg:
                r.bytes = encodeJpeg(drawImage(a), a.params.integer("quality", 90));
                break;
            case AssetKind::Mp3: {
                const int rate = 44100;
                // The tune and the encoder must be given the same rate, or the music would play at
                // the wrong speed and pitch.
                r.bytes = encodeMp3(synthesiseTune(rate), rate);
                break;
            }
            case AssetKind::Font:
                r.bytes = readFile(options.fontPath);
                break;
        }
    } catch (const std::exception& e) {
        r.error = a.name + ": " + e.what();
    }
    return r;
}

const char* kindName(AssetKind k) {
    switch (k) {
        case AssetKind::Png:
            return "png";
        case AssetKind::Jpeg:
            return "jpeg";
        case AssetKind::Mp3:
            return "mp3";
        case AssetKind::Font:
            return "ttf";
    }
    return "?";
}

}  // namespace

GeneratorReport generate(const Manifest& manifest, const GeneratorOptions& options) {
    std::vector<const AssetSpec*> todo;
    for (const auto& a : manifest.assets)
        if (selected(a, options.only)) todo.push_back(&a);

    // Fonts are loaded before the first thread starts and released after the last has joined, so
    // neither happens while a worker is drawing.
    draw::loadFonts(options.fontPath);
    std::filesystem::create_directories(options.outDir);

    // The music takes longest; hand it out first so the threads finish together.
    std::stable_partition(todo.begin(), todo.end(), [](const AssetSpec* a) {
        // The sheet test must come first, because kindOf throws for a frame name without a known
        // ending.
        return a->sheet.empty() && kindOf(a->name) == AssetKind::Mp3;
    });
    // Sized in full beforehand, so each worker writes to its own element and the vector never
    // moves under them; no lock is needed.
    std::vector<Result> results(todo.size());
    GeneratorReport report;
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment gives each index to one worker, and a worker ends when its index
        // passes the last asset.
        for (size_t i = next++; i < todo.size(); i = next++) results[i] = make(*todo[i], options);
    };
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread works too: 4 jobs mean three threads plus
    // this one, and 1 or less means no extra thread.
    for (int t = 1; t < std::max(1, options.jobs); ++t) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    draw::releaseFonts();

    nlohmann::json files = nlohmann::json::array();
    std::map<std::string, std::vector<size_t>> sheetFrames;
    for (size_t i = 0; i < todo.size(); ++i) {
        const AssetSpec& a = *todo[i];
        if (!results[i].error.empty()) throw std::runtime_error(results[i].error);
        if (!a.sheet.empty()) {
            sheetFrames[a.sheet].push_back(i);
            continue;
        }
        writeFile(options.outDir + "/" + a.name, results[i].bytes);
        AssetKind kind = kindOf(a.name);
        nlohmann::json entry = {{"name", a.name}, {"kind", kindName(kind)}};
        if (kind == AssetKind::Png || kind == AssetKind::Jpeg) {
            entry["width"] = a.width;
            entry["height"] = a.height;
        }
        files.push_back(entry);
        report.written.push_back(a.name);
    }

    nlohmann::json sheets = nlohmann::json::array();
    for (const auto& [plist, indices] : sheetFrames) {
        std::vector<std::string> names;
        std::vector<Image> images;
        for (size_t i : indices) {
            names.push_back(todo[i]->name);
            // Names and images must stay in step, as the packer gets them as two parallel lists.
            // The picture is not needed in results again, so it is moved.
            images.push_back(std::move(results[i].image));
        }
        PackedSheet sheet = packSheet(names, images);
        // Cuts the six characters of ".plist", an ending the manifest parser insists on:
        // "ui.plist" gives "ui.png".
        std::string texture = plist.substr(0, plist.size() - 6) + ".png";
        writeFile(options.outDir + "/" + texture, encodePng(sheet.texture));
        std::string text = sheetPlist(sheet, texture);
        writeFile(options.outDir + "/" + plist, std::vector<uint8_t>(text.begin(), text.end()));
        nlohmann::json frames = nlohmann::json::array();
        for (const auto& f : sheet.frames)
            frames.push_back({{"name", f.name}, {"width", f.width}, {"height", f.height}});
        sheets.push_back({{"plist", plist}, {"texture", texture}, {"frames", frames}});
        files.push_back({{"name", plist}, {"kind", "plist"}});
        files.push_back({{"name", texture},
                         {"kind", "png"},
                         {"width", sheet.texture.width},
                         {"height", sheet.texture.height}});
        report.written.push_back(plist);
        report.written.push_back(texture);
    }

    // Sorting by name hides the order of work, in which the music was moved to the front and the
    // sheets came last.
    std::sort(files.begin(), files.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a["name"] < b["name"];
    });
    std::string listing = nlohmann::json({{"files", files}, {"sheets", sheets}}).dump(1) + "\n";
    writeFile(options.outDir + "/manifest.json",
              std::vector<uint8_t>(listing.begin(), listing.end()));
    std::sort(report.written.begin(), report.written.end());
    return report;
}

}  // namespace assetgen
