// Log: formatting a line, keeping it within the capacity, echoing it and passing it to the sink.
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <utility>

namespace engine {

namespace {
constexpr const char* kCut = " [cut]";

// Whether this thread is inside a sink now (each thread has its own answer).
bool& sinking() {
    thread_local bool inside = false;
    return inside;
}

// The second, third or fourth byte of a UTF-8 character.
bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void logLine(LogLevel level, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    Log::getInstance().write(std::move(line), level);
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logLine(LogLevel::Chatter, format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logLine(LogLevel::Warning, format, args);
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logLine(LogLevel::Error, format, args);
    va_end(args);
}

Log& Log::getInstance() {
    static Log instance;
    return instance;
}

void Log::write(std::string line, LogLevel level) {
    // A line made of someone else's text (a server's answer, a file name) is kept to a size.
    if (line.size() > kMaxLineBytes) {
        // The cut falls between characters: at most three bytes of one go back with it.
        std::size_t keep = kMaxLineBytes - std::char_traits<char>::length(kCut);
        for (int back = 0; back < 3 && keep > 0 && isContinuation(line[keep]); ++back) --keep;
        line.resize(keep);
        line += kCut;
        line.shrink_to_fit();
    }
    Sink sink;
    std::string sunk;  // the sink's copy: once kept, the line is the log's
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (echo_ && (verbose_ || level != LogLevel::Chatter))
            std::fprintf(stderr, "%s\n", line.c_str());
        sink = sink_;
        if (sink) sunk = line;
        lines_.push(std::move(line));
    }
    // The host's code runs with nothing held: it may configure, read the log or wait.
    if (!sink) return;
    const bool outer = sinking();
    sinking() = true;
    sink(level, sunk.c_str());
    sinking() = outer;
}

void Log::setSink(LogSink sink, void* context) {
    if (!sink) {
        setSink(Sink{});
        return;
    }
    setSink([sink, context](LogLevel level, const char* line) { sink(level, line, context); });
}

bool Log::inSink() {
    return sinking();
}

void Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(mutex_);
    sink_ = std::move(sink);
}

std::vector<std::string> Log::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.items();
}

void Log::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

void Log::setCapacity(std::size_t lines) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.setCapacity(lines);
}

std::size_t Log::capacity() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.capacity();
}

void Log::setEcho(bool echo) {
    std::lock_guard<std::mutex> lock(mutex_);
    echo_ = echo;
}

void Log::setVerbose(bool verbose) {
    std::lock_guard<std::mutex> lock(mutex_);
    verbose_ = verbose;
}

std::size_t Log::heldBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::vector<std::string>& kept = lines_.items();
    std::size_t bytes = kept.capacity() * sizeof(std::string);
    for (const std::string& line : kept) bytes += line.capacity() + 1;
    return bytes;
}

bool Log::contains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::vector<std::string>& kept = lines_.items();
    return std::find(kept.begin(), kept.end(), text) != kept.end();
}

}  // namespace engine
