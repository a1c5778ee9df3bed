// writeContactSheet: a review sheet of every picture in a folder.
#pragma once

#include <string>

namespace assetgen {

// A review sheet: every PNG and JPEG of the folder, shrunk into a grid cell over a checkerboard,
// with its file name and size under it. Returns the number of pictures placed.
int writeContactSheet(const std::string& assetDir, const std::string& outPng, int columns = 10);

}  // namespace assetgen
