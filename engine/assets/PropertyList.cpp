// Property lists: values read from the XML tree, keys found, and braced numbers parsed.
#include "engine/assets/PropertyList.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/assets/XmlTree.h"

namespace engine::plist {

namespace {

// Turns a property list's XML tree into one nested Value, and separately reads the packers' braced
// number strings. parse has readXml build the tree, steps inside a plist wrapper and hands the top
// element to parseValue, which calls itself for the members of dicts and arrays. The first failure
// fills error and unwinds the whole parse, so a caller gets a complete value or none. Braced
// strings stay plain text in the tree; parsePoint, parseSize and parseRect read them through
// parseBraced, which fails without giving a reason.
bool parseNumber(const char* text, double& out) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    if (!*text) return false;
    char* end = nullptr;
    out = std::strtod(text, &end);
    while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // Anything but space after the number fails, so "12px" is refused, and so are "inf" and "nan",
    // which strtod itself accepts.
    return end && *end == '\0' && std::isfinite(out);
}

// out must arrive freshly made, since members are appended to it. On false it may be half filled.
bool parseValue(const XmlElement& node, Value& out, std::string& error, int depth) {
    // The top element is at depth 0, so 64 levels may lie below it. The limit bounds how much
    // stack the recursion can use.
    if (depth > 64) {
        error = "nested too deeply";
        return false;
    }
    const std::string& name = node.name;
    if (name == "dict") {
        out.type = Value::Type::Dict;
        const auto& children = node.children;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const XmlElement& key = children[i];
            if (key.name != "key") {
                error = "<" + key.name + "> where a <key> belongs";
                return false;
            }
            if (i + 1 == children.size()) {
                error = "key \"" + key.text + "\" has no value";
                return false;
            }
            Value v;
            // The increment moves i onto the value, and the loop's own step then lands on the next
            // key: keys are read at 0, 2, 4 and so on.
            if (!parseValue(children[++i], v, error, depth + 1)) return false;
            // Both lists grow only once the value has parsed, which keeps keys[i] paired with
            // items[i]. A repeated key is stored again, and find returns the first.
            out.keys.push_back(key.text);
            out.items.push_back(std::move(v));
        }
        return true;
    }
    if (name == "array") {
        out.type = Value::Type::Array;
        for (const XmlElement& child : node.children) {
            Value v;
            if (!parseValue(child, v, error, depth + 1)) return false;
            out.items.push_back(std::move(v));
        }
        return true;
    }
    if (name == "true" || name == "false") {
        out.type = Value::Type::Boolean;
        out.boolean = name[0] == 't';
        return true;
    }
    out.text = node.text;
    if (name == "string") {
        out.type = Value::Type::String;
        return true;
    }
    if (name == "date" || name == "data") {
        out.type = name == "date" ? Value::Type::Date : Value::Type::Data;
        return true;
    }
    if (name == "integer" || name == "real") {
        out.type = name[0] == 'i' ? Value::Type::Integer : Value::Type::Real;
        if (!parseNumber(out.text.c_str(), out.number)) {
            error = "bad number \"" + out.text + "\"";
            return false;
        }
        return true;
    }
    error = "unknown element <" + name + ">";
    return false;
}

// Reads the numbers of a brace form, checking that the braces and commas around them are
// exactly those of the pattern, where '#' stands for one number.
bool parseBraced(const std::string& text, const char* pattern, float* numbers) {
    const char* p = text.c_str();
    auto skipSpace = [&] {
        while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    };
    for (const char* want = pattern; *want; ++want) {
        skipSpace();
        // For "{1, 2}" the brace matches, 1 is read, the comma matches, the space is skipped, 2 is
        // read and the last brace matches. Text that ends early fails here, because its terminator
        // is neither a number nor a pattern character.
        if (*want == '#') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            if (end == p || !std::isfinite(v)) return false;
            *numbers++ = v;
            p = end;
        } else if (*p++ != *want) {
            return false;
        }
    }
    skipSpace();
    return *p == '\0';
}

}  // namespace

// The pointer leads into items, so it lasts only while this Value lives and its items stay
// unchanged.
const Value* Value::find(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return &items[i];
    return nullptr;
}

std::optional<Value> parse(const std::uint8_t* data, std::size_t size, std::string& error) {
    XmlElement document;
    if (!readXml(data, size, document, error)) return std::nullopt;
    const XmlElement* top = &document;
    // A top element of another name is taken as the value itself. Inside plist only the first
    // child counts.
    if (top->name == "plist") {
        if (top->children.empty()) {
            error = "empty property list";
            return std::nullopt;
        }
        top = &top->children.front();
    }
    Value root;
    if (!parseValue(*top, root, error, 0)) return std::nullopt;
    return root;
}

std::optional<Vec2> parsePoint(const std::string& text) {
    float n[2];
    if (!parseBraced(text, "{#,#}", n)) return std::nullopt;
    return Vec2{n[0], n[1]};
}

std::optional<Size> parseSize(const std::string& text) {
    float n[2];
    if (!parseBraced(text, "{#,#}", n)) return std::nullopt;
    return Size{n[0], n[1]};
}

std::optional<Rect> parseRect(const std::string& text) {
    float n[4];
    if (!parseBraced(text, "{{#,#},{#,#}}", n)) return std::nullopt;
    return Rect{n[0], n[1], n[2], n[3]};
}

}  // namespace engine::plist
