// Driver scripts from arbitrary bytes: every line parses to a command or an error with its
// line number, and a command's numbers stay within their limits.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const auto parsed = driver::parseScript(in);
    if (const auto* error = std::get_if<driver::ScriptError>(&parsed)) {
        if (error->line < 1 || driver::describe(*error).empty()) __builtin_trap();
        return 0;
    }
    for (const driver::Command& c : std::get<std::vector<driver::Command>>(parsed)) {
        if (c.count < 0 || c.count > driver::kMaxFrames) __builtin_trap();
        if (!(c.seconds >= 0 && c.seconds <= driver::kMaxWaitSeconds)) __builtin_trap();
        for (float p : c.points)
            if (!(p >= -driver::kMaxCoordinate && p <= driver::kMaxCoordinate)) __builtin_trap();
    }
    return 0;
}
