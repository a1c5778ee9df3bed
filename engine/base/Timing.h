#pragma once

namespace engine {

// Timers and actions compare accumulated time against their targets with this slack, so that
// float rounding of a fixed step (60 frames of 1/60 s) still makes exactly one second.
inline constexpr double kTimeTolerance = 1e-4;

}  // namespace engine
