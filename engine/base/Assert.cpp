// What a broken invariant does: one error line, then an abort in a debug build.
#include "engine/base/Assert.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

void assertionFailed(const char* condition, const char* what, const char* file, int line) {
    logError("assertion failed: %s (%s) at %s:%d", condition, what, file, line);
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace engine
