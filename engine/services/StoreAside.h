// StoreAside: moving a damaged store file aside under a name no earlier damaged copy has.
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

// Where a damaged file went: `aside` is its new name, or empty when it stayed (then `why`
// says why).
struct Moved {
    std::string aside;
    std::string why;
};

// Moves the file at `path`, with any journal beside it, to the first free name of
// path.corrupt, path.corrupt.2, ... path.corrupt.<copies>. An earlier copy is never replaced:
// each damage keeps its own.
Moved moveAside(const std::string& path, int copies);

}  // namespace engine::store_aside
