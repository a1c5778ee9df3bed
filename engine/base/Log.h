// Logging: the levels, the printf-style calls, the kept recent lines, echo and the sink.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/RecentItems.h"

namespace engine {

// How much a log line matters. Chatter is what the game and the engine say as they go ("Touch
// Began", a usage report that did not get through); warnings and errors are what a player or a
// maintainer should see: a missing file, a store that cannot be written.
enum class LogLevel { Chatter, Warning, Error };

// printf-style log lines, one per level. Each line is kept among the recent ones (the driver's
// dump and the tests read them) and, when echo is on, written to stderr as it is logged:
// warnings and errors always, chatter only when verbose.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where each line goes as it is written, besides the kept lines: the embedder's choice (logcat
// on a phone, a host's own console). Called on the thread that logs, with the line's level.
using LogSink = void (*)(LogLevel level, const char* line, void* context);

class Log {
  public:
    // Recent lines kept by default, and the longest line kept whole.
    static constexpr std::size_t kDefaultCapacity = 2000;
    static constexpr std::size_t kMaxLineBytes = 2048;

    static Log& getInstance();

    void write(std::string line, LogLevel level = LogLevel::Chatter);
    // The most recent lines, oldest first: never more than the capacity, and once that is
    // reached the oldest quarter goes at once, so that logging stays cheap.
    const std::vector<std::string>& lines() const { return lines_.items(); }
    // The heap the kept lines take: their characters and the room reserved for them.
    std::size_t heldBytes() const;
    void clear() { lines_.clear(); }
    // At most this many lines are kept (at least 1); older ones are dropped first.
    void setCapacity(std::size_t lines);
    std::size_t capacity() const { return lines_.capacity(); }
    void setEcho(bool echo) { echo_ = echo; }
    void setVerbose(bool verbose) { verbose_ = verbose; }
    // Every line from now on also goes to the sink (null: none); the context is handed back.
    void setSink(LogSink sink, void* context = nullptr);
    // True when some kept line equals text exactly.
    bool contains(const std::string& text) const;

  private:
    RecentItems<std::string> lines_{kDefaultCapacity};
    bool echo_ = false;
    bool verbose_ = false;
    LogSink sink_ = nullptr;
    void* sinkContext_ = nullptr;
};

}  // namespace engine
