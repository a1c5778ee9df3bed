// StoreAside: moving a damaged store file aside under a name no earlier damaged copy has.
#pragma once

#include <string>

namespace engine::store_aside {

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
