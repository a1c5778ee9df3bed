// What the store's tests share: reading and writing whole files, and the log lines said.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/LogLevels.h"

namespace engine::testing {

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held; its folder must already exist.
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Looks within one line at a time, so a piece spanning two lines is not found.
inline bool logHas(const std::string& piece) {
    for (const auto& line : Log::getInstance().lines())
        if (line.find(piece) != std::string::npos) return true;
    return false;
}

// Each line ends in a newline, including the last.
inline std::string logText() {
    std::string all;
    for (const auto& line : Log::getInstance().lines()) all += line + "\n";
    return all;
}

}  // namespace engine::testing
