// Logging: the levels, the printf-style calls, the kept recent lines, echo and the sink.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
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

// Any thread may log. Each line is kept and echoed under the log's own lock, and handed to the
// sink after the lock is let go: a sink may log nothing itself, but it may call anything else
// here or wait for a thread that logs. A line written while another thread changes the sink
// may still reach the one it replaced.
class Log {
  public:
    // Recent lines kept by default, and the longest line kept whole.
    static constexpr std::size_t kDefaultCapacity = 2000;
    static constexpr std::size_t kMaxLineBytes = 2048;

    // A sink that carries what it needs itself (a host's own function and context).
    using Sink = std::function<void(LogLevel level, const char* line)>;

    static Log& getInstance();

    void write(std::string line, LogLevel level = LogLevel::Chatter);
    // The most recent lines, oldest first, as they are now: never more than the capacity, and
    // once that is reached the oldest quarter goes at once, so that logging stays cheap.
    std::vector<std::string> lines() const;
    // The heap the kept lines take: their characters and the room reserved for them.
    std::size_t heldBytes() const;
    void clear();
    // At most this many lines are kept (at least 1); older ones are dropped first.
    void setCapacity(std::size_t lines);
    std::size_t capacity() const;
    void setEcho(bool echo);
    void setVerbose(bool verbose);
    // Every line from now on also goes to the sink (null: none); the context is handed back.
    void setSink(LogSink sink, void* context = nullptr);
    void setSink(Sink sink);
    // True while the calling thread runs a sink: whatever called the log is half done, so a
    // sink's call back into the game waits for a safe moment (the next frame).
    static bool inSink();
    // True when some kept line equals text exactly.
    bool contains(const std::string& text) const;

  private:
    mutable std::mutex mutex_;  // held while a line is kept or echoed, never while it is sunk
    RecentItems<std::string> lines_{kDefaultCapacity};
    bool echo_ = false;
    bool verbose_ = false;
    Sink sink_;
};

}  // namespace engine
