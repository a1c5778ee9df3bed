// What the store's tests share: reading and writing whole files, and the log lines said.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine::testing {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline bool logHas(const std::string& piece) {
    for (const auto& line : Log::getInstance().lines())
        if (line.find(piece) != std::string::npos) return true;
    return false;
}

inline std::string logText() {
    std::string all;
    for (const auto& line : Log::getInstance().lines()) all += line + "\n";
    return all;
}

// The level of each line logged while it is alive: a store's failure must be a warning, or the
// terminal shows nothing of it without --verbose.
class LevelRecorder {
  public:
    LevelRecorder() { Log::getInstance().setSink(&LevelRecorder::write, this); }
    ~LevelRecorder() { Log::getInstance().setSink(nullptr); }
    LevelRecorder(const LevelRecorder&) = delete;
    LevelRecorder& operator=(const LevelRecorder&) = delete;

    // The level of the first line holding `piece`; nothing when no line does.
    std::optional<LogLevel> levelOf(const std::string& piece) const {
        for (const auto& [level, line] : lines_)
            if (line.find(piece) != std::string::npos) return level;
        return std::nullopt;
    }

  private:
    static void write(LogLevel level, const char* line, void* self) {
        static_cast<LevelRecorder*>(self)->lines_.emplace_back(level, line);
    }
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace engine::testing
