// The log sink that writes each line to Android's log (logcat), tagged "Pelindra".
#pragma once

#include "engine/base/Log.h"

namespace engine {

inline constexpr const char* kAndroidLogTag = "Pelindra";

// The Android log's priority for a line of this level: chatter is information, warnings and
// errors are themselves.
int androidLogPriority(LogLevel level);

// A LogSink (the context is unused): __android_log_write with the tag and the mapped priority.
void writeToAndroidLog(LogLevel level, const char* line, void* context);

}  // namespace engine
