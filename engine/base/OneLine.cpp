// oneLine: escaping backslashes and control characters, and noting the size of a cut input.
#include "engine/base/OneLine.h"

#include <algorithm>

namespace engine {

// Copies at most maxBytes of input into one string, turning control bytes and backslashes into
// escapes and passing other bytes through unchanged.
std::string oneLine(const char* data, std::size_t size, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    // The limit counts input bytes, so the escaped text can grow to four times as long, plus the
    // size note.
    const std::size_t shown = std::min(size, maxBytes);
    std::string out;
    out.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        // Unsigned, so that bytes from 0x80 up pass through as they are; a negative value would
        // count as below 0x20.
        const auto c = static_cast<unsigned char>(data[i]);
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    // High half first: byte 0x1B becomes \x1b.
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    if (shown < size) out += " ... (" + std::to_string(size) + " bytes)";
    return out;
}

}  // namespace engine
