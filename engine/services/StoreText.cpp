// StoreText: writing each entry with its type and lengths, and reading a text back with checks.
#include "engine/services/StoreText.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace engine::store_text {

namespace {

// Turns a map of typed values into one text and back. encode() writes the header, the entry count,
// each entry as a line of numbers followed by raw bytes, and a closing checksum. decode() tests
// header, trailer and checksum before it parses, and fills a map of its own that reaches the
// caller only once the whole text has been accepted. The type number is the variant's index, so
// valueText(), valueFrom() and the order of the alternatives in UserDefault::Value have to change
// together, or stored texts stop reading back.
constexpr const char* kHeader = "Pelindra store 1\n";

std::uint32_t checksum(const char* data, std::size_t size) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 16777619u;
    }
    return h;
}

std::string valueText(const UserDefault::Value& value) {
    return std::visit(
        [](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            char buffer[64];
            if constexpr (std::is_same_v<X, std::string>) {
                return x;
            } else if constexpr (std::is_same_v<X, float>) {
                // Nine significant digits are enough to get the same float back, as 17 are for a
                // double: 0.1f is written as 0.100000001.
                std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(x));
            } else if constexpr (std::is_same_v<X, double>) {
                std::snprintf(buffer, sizeof buffer, "%.17g", x);
            } else {
                std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(x));
            }
            return buffer;
        },
        value);
}

// Reads an unsigned decimal ending in `end` at text[at]; moves at past the end character.
bool readCount(const std::string& text, std::size_t& at, char end, std::size_t& out) {
    std::size_t n = 0, digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Up to this limit n * 10 + 9 still fits, so an overlong number is refused instead of
        // wrapping round to a small one.
        if (n > (std::numeric_limits<std::size_t>::max() - 9) / 10) return false;
        n = n * 10 + static_cast<std::size_t>(text[at++] - '0');
        ++digits;
    }
    if (digits == 0 || at >= text.size() || text[at] != end) return false;
    ++at;
    out = n;
    return true;
}

bool valueFrom(std::size_t type, const std::string& text, UserDefault::Value& out) {
    if (type == 4) {
        out = text;
        return true;
    }
    // strtol and strtod would consume nothing here and leave end on the terminator, so an empty
    // text would pass as zero.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    if (type == 0 || type == 1) {
        const long n = std::strtol(text.c_str(), &end, 10);
        // long can be wider than int, so the range is tested before the cast.
        if (errno != 0 || *end != '\0' || n < std::numeric_limits<int>::min() ||
            n > std::numeric_limits<int>::max())
            return false;
        if (type == 0) {
            if (n != 0 && n != 1) return false;
            out = n == 1;
        } else {
            out = static_cast<int>(n);
        }
        return true;
    }
    const double d = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || *end != '\0') return false;
    if (type == 2)
        out = static_cast<float>(d);
    else if (type == 3)
        out = d;
    else
        return false;
    return true;
}

}  // namespace

std::string encode(const Values& values) {
    std::string text = kHeader;
    text += std::to_string(values.size()) + "\n";
    for (const auto& entry : values) {
        const std::string value = valueText(entry.second);
        // The key "volume" holding true gives "0 6 1", a newline, then "volume1". Because lengths
        // mark the bounds, keys and strings may themselves contain spaces or newlines.
        text += std::to_string(entry.second.index()) + " " + std::to_string(entry.first.size()) +
                " " + std::to_string(value.size()) + "\n" + entry.first + value + "\n";
    }
    char sum[16];
    std::snprintf(sum, sizeof sum, "%08" PRIx32 "\n", checksum(text.data(), text.size()));
    return text + "end " + sum;
}

bool decode(const std::string& text, Values& out, std::string& problem) {
    const std::size_t header = std::char_traits<char>::length(kHeader);
    if (text.compare(0, header, kHeader) != 0) {
        problem = "not a store";
        return false;
    }
    // "end xxxxxxxx\n" closes the text and sums everything before it.
    constexpr std::size_t kTrailer = 13;
    // The size is tested first, since the subtraction after it would wrap on a shorter text.
    if (text.size() < header + kTrailer || text.compare(text.size() - kTrailer, 4, "end ") != 0 ||
        text.back() != '\n') {
        problem = "cut short";
        return false;
    }
    const std::size_t body = text.size() - kTrailer;
    char sum[16];
    std::snprintf(sum, sizeof sum, "%08" PRIx32, checksum(text.data(), body));
    if (text.compare(body + 4, 8, sum) != 0) {
        problem = "checksum mismatch";
        return false;
    }
    std::size_t at = header, count = 0;
    if (!readCount(text, at, '\n', count)) {
        problem = "no entry count";
        return false;
    }
    Values read;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t type = 0, keyBytes = 0, valueBytes = 0;
        // readCount() cannot run past body, as the trailer's "e" is neither a digit nor a
        // separator, so body - at never wraps. Each length is compared with what the one before
        // leaves, which avoids a sum that could overflow.
        if (!readCount(text, at, ' ', type) || !readCount(text, at, ' ', keyBytes) ||
            !readCount(text, at, '\n', valueBytes) || keyBytes > body - at ||
            valueBytes > body - at - keyBytes || body - at - keyBytes - valueBytes < 1 ||
            text[at + keyBytes + valueBytes] != '\n') {
            problem = "entry " + std::to_string(i + 1) + " is malformed";
            return false;
        }
        std::string key = text.substr(at, keyBytes);
        UserDefault::Value value;
        if (!valueFrom(type, text.substr(at + keyBytes, valueBytes), value)) {
            problem = "entry " + std::to_string(i + 1) + " has a bad value";
            return false;
        }
        read[std::move(key)] = std::move(value);
        at += keyBytes + valueBytes + 1;
    }
    // A count of 1 in front of two entries ends up here, with the second one unread.
    if (at != body) {
        problem = "extra bytes after the entries";
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace engine::store_text
