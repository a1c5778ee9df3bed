// The level of each line logged while a recorder is alive, for tests that hold a fault to being a
// warning (or the terminal shows nothing of it without --verbose).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine::testing {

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
    // The level of the last line; nothing when none was logged.
    std::optional<LogLevel> last() const {
        if (lines_.empty()) return std::nullopt;
        return lines_.back().first;
    }

  private:
    static void write(LogLevel level, const char* line, void* self) {
        static_cast<LevelRecorder*>(self)->lines_.emplace_back(level, line);
    }
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace engine::testing
