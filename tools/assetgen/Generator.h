// The generator's options and report, and generate, which draws and writes the whole manifest.
#pragma once

#include <string>
#include <vector>

#include "Manifest.h"

namespace assetgen {

struct GeneratorOptions {
    std::string outDir;
    std::string fontPath;           // copied as the game's label font, and used for button texts
    int jobs = 2;                   // drawing threads
    std::vector<std::string> only;  // when not empty: just these files, frames or sheets
};

struct GeneratorReport {
    std::vector<std::string> written;  // file names in the output folder, sorted
};

// Draws every selected asset, packs the sheets, and writes the files with "manifest.json", the
// list of what was produced, into the output folder. Throws, naming the file, when an entry names
// a routine that does not exist or cannot be drawn.
GeneratorReport generate(const Manifest& manifest, const GeneratorOptions& options);

}  // namespace assetgen
