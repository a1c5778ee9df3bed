#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// printf-style log line. Every line is kept in order (the driver's dump and the tests read them)
// and, when echo is on, written to stderr as it is logged.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Log {
  public:
    static Log& shared();

    void write(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }
    // True when some line equals text exactly.
    bool contains(const std::string& text) const;

  private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

}  // namespace engine
