// Log: formatting a line, keeping it within the capacity, echoing it and passing it to the sink.
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
constexpr const char* kCut = " [cut]";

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
    if (echo_ && (verbose_ || level != LogLevel::Chatter))
        std::fprintf(stderr, "%s\n", line.c_str());
    if (sink_) sink_(level, line.c_str(), sinkContext_);
    lines_.push(std::move(line));
}

void Log::setSink(LogSink sink, void* context) {
    sink_ = sink;
    sinkContext_ = sink ? context : nullptr;
}

void Log::setCapacity(std::size_t lines) {
    lines_.setCapacity(lines);
}

std::size_t Log::heldBytes() const {
    std::size_t bytes = lines().capacity() * sizeof(std::string);
    for (const std::string& line : lines()) bytes += line.capacity() + 1;
    return bytes;
}

bool Log::contains(const std::string& text) const {
    return std::find(lines().begin(), lines().end(), text) != lines().end();
}

}  // namespace engine
