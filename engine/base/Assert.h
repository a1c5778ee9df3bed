// ENGINE_ASSERT: the check of an invariant whose breaking would corrupt the engine's state.
#pragma once

namespace engine {

// Logs "assertion failed: CONDITION (WHAT) at FILE:LINE" as an error, then aborts in a debug
// build; a release build carries on after the line.
void assertionFailed(const char* condition, const char* what, const char* file, int line);

}  // namespace engine

// The condition is evaluated in every build; `what` says in a few words what went wrong.
#define ENGINE_ASSERT(condition, what)                                                     \
    do {                                                                                   \
        if (!(condition)) ::engine::assertionFailed(#condition, what, __FILE__, __LINE__); \
    } while (false)
