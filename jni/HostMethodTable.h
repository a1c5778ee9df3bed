// The library's table of every Java method it finds by name: what an app's keep rules keep.
#pragma once

#include <vector>

#include "engine/platform/jni/JniHostMethods.h"
#include "frame/HostCalls.h"  // host door: the game's Java methods, for the keep rules

namespace pelindra {

// The game's calls into the activity, then the engine's message box and music.
inline std::vector<engine::HostMethod> hostMethodTable() {
    std::vector<engine::HostMethod> table(HostCalls::hostMethods().begin(),
                                          HostCalls::hostMethods().end());
    table.insert(table.end(), std::begin(engine::kJniHostMethods),
                 std::end(engine::kJniHostMethods));
    return table;
}

}  // namespace pelindra
