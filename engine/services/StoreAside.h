// StoreAside: keeping a damaged store file aside under a name no earlier damaged copy has.
#pragma once

#include <string>

namespace engine::store_aside {

// The name of the n-th damaged copy of the store at `path` (n from 1): path.corrupt, then
// path.corrupt.2 and on.
inline std::string copyName(const std::string& path, int n) {
    return path + ".corrupt" + (n == 1 ? std::string() : "." + std::to_string(n));
}

// Why no copy could be made when all `copies` names are taken.
inline std::string everyNameTaken(const std::string& path, int copies) {
    return "every name from " + copyName(path, 1) + " to " + copyName(path, copies) +
           " holds an earlier copy";
}

// Where a damaged file was kept: `aside` is its new name, or empty when none could be given
// (then `why` says why).
struct Moved {
    std::string aside;
    std::string why;
};

// Gives the file at `path` the first free name of path.corrupt, path.corrupt.2, ...
// path.corrupt.<copies> as well, and moves any journal beside it there: the file stays at
// `path` until something is renamed over it. An earlier copy is never replaced: each damage
// keeps its own.
Moved keepAside(const std::string& path, int copies);

// Makes a rename in the folder of `path` durable.
void syncFolder(const std::string& path);

}  // namespace engine::store_aside
