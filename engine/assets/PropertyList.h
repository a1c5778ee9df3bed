// Apple XML property lists: one value, the parser, and the packers' point, size and rect strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine::plist {

// One value of an Apple XML property list.
struct Value {
    enum class Type { String, Integer, Real, Boolean, Date, Data, Array, Dict };

    Type type = Type::String;
    std::string text;  // strings, dates, data, and numbers as written
    double number = 0;
    bool boolean = false;
    std::vector<Value> items;       // arrays, and a dict's values
    std::vector<std::string> keys;  // a dict's keys, parallel to items

    bool isDict() const { return type == Type::Dict; }
    bool isNumber() const { return type == Type::Integer || type == Type::Real; }
    // The dict's value for key, or null (also when this is no dict).
    const Value* find(const std::string& key) const;
};

// Parses a property list document. On malformed input returns nullopt and says why in error.
std::optional<Value> parse(const std::uint8_t* data, std::size_t size, std::string& error);

// The string forms sprite-sheet packers write: "{x,y}", "{w,h}" and "{{x,y},{w,h}}", with any
// whitespace around the numbers. nullopt for anything else.
std::optional<Vec2> parsePoint(const std::string& text);
std::optional<Size> parseSize(const std::string& text);
std::optional<Rect> parseRect(const std::string& text);

}  // namespace engine::plist
