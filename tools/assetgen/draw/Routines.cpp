#include "Routines.h"

#include <map>

#include "Placeholder.h"

namespace assetgen::draw {

Routine findRoutine(const std::string& name) {
    static const std::map<std::string, Routine> routines = {
        {"plain", plain},
    };
    auto it = routines.find(name);
    return it == routines.end() ? nullptr : it->second;
}

}  // namespace assetgen::draw
