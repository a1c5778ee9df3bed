// The time tolerance timers and actions share, and an action's progress through its duration.
#pragma once

namespace engine {

// Timers and actions compare accumulated time against their targets with this slack, so that
// float rounding of a fixed step (60 frames of 1/60 s) still makes exactly one second.
inline constexpr double kTimeTolerance = 1e-4;

// How far into its duration an action is at the given time, 0 … 1. Within the tolerance of its
// start it is exactly at the start, so a cycle restarted on a boundary does not creep.
inline float progressAt(double time, double duration) {
    if (duration <= 0) return 1;
    if (time <= kTimeTolerance) return 0;
    if (time >= duration) return 1;
    return static_cast<float>(time / duration);
}

}  // namespace engine
