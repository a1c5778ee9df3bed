// checkAssets: the first missing or damaged file of an asset folder or zip, and its message.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// What is wrong with an asset folder: the first file that is missing or damaged (empty when
// the folder itself is missing) and why.
struct AssetProblem {
    std::string file;
    std::string why;
};

// Walks the manifest.json of a folder or of a zip of it, in its order, and looks at every file
// it lists: there, not empty, and a picture's header telling the size the manifest gives. Reads
// a few bytes of each file of a folder, so it is quick enough to run before every start; a
// zip's entries are read whole, as their checksums ask.
std::optional<AssetProblem> checkAssets(const std::string& folderOrZip);

// The message a player sees: the folder, the file and how to draw the assets again.
std::string describeAssetProblem(const std::string& folder, const AssetProblem& problem);

}  // namespace desktop
