// The log sink that hands each line to the Java host (kLogLine), where there is no logcat.
#pragma once

#include "engine/base/Log.h"

namespace engine {

// A LogSink (the context is unused): PelindraLog.line(level, text) with the level's number
// (0 chatter, 1 warning, 2 error), on the thread that logs. A host without the method gets
// nothing of it (said once on standard error), and every later line is offered again.
void writeToJavaLog(LogLevel level, const char* line, void* context);

}  // namespace engine
