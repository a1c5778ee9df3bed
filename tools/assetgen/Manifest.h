// The manifest's entries (AssetSpec), the asset kinds, and the reader of the manifest text.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Params.h"

namespace assetgen {

// What a generated file is, judged by its name.
enum class AssetKind { Png, Jpeg, Mp3, Font };

AssetKind kindOf(const std::string& name);

// One expanded manifest entry: a file (or a frame of a sprite sheet) and how to draw it.
struct AssetSpec {
    std::string name;
    int width = 0;
    int height = 0;
    std::string routine;
    Params params;
    std::string sheet;  // the .plist this frame is packed into; empty for a file of its own
    int index = 0;      // the value %d stood for, 0 when the name has no pattern
    int line = 0;
};

class ManifestError : public std::runtime_error {
  public:
    ManifestError(int line, const std::string& what)
        : std::runtime_error("manifest line " + std::to_string(line) + ": " + what), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

struct Manifest {
    std::vector<AssetSpec> assets;
    std::map<std::string, std::vector<std::string>> palettes;

    // Every sheet named by a frame, in the order of first mention.
    std::vector<std::string> sheets() const;
};

// Reads the manifest text: lines of
//   "file name with %d" FROM-TO WxH routine key=value …   (the range is "-" for a single file)
//   palette NAME value value …     (colours r,g,b, or points x,y)
// In parameters "$i" stands for the index and NAME[i] for the i-th entry (from 1) of a palette.
Manifest parseManifest(const std::string& text);
Manifest loadManifest(const std::string& path);

}  // namespace assetgen
