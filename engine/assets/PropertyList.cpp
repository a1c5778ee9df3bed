#include "engine/assets/PropertyList.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace engine::plist {

namespace {

bool parseNumber(const char* text, double& out) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    if (!*text) return false;
    char* end = nullptr;
    out = std::strtod(text, &end);
    while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    return end && *end == '\0' && std::isfinite(out);
}

bool parseValue(const pugi::xml_node& node, Value& out, std::string& error, int depth) {
    if (depth > 64) {
        error = "nested too deeply";
        return false;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        out.type = Value::Type::Dict;
        pugi::xml_node child = node.first_child();
        for (; child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0) {
                error = std::string("<") + child.name() + "> where a <key> belongs";
                return false;
            }
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element)
                valueNode = valueNode.next_sibling();
            if (!valueNode) {
                error = std::string("key \"") + child.child_value() + "\" has no value";
                return false;
            }
            Value v;
            if (!parseValue(valueNode, v, error, depth + 1)) return false;
            out.keys.emplace_back(child.child_value());
            out.items.push_back(std::move(v));
            child = valueNode;
        }
        return true;
    }
    if (std::strcmp(name, "array") == 0) {
        out.type = Value::Type::Array;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            Value v;
            if (!parseValue(child, v, error, depth + 1)) return false;
            out.items.push_back(std::move(v));
        }
        return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out.type = Value::Type::Boolean;
        out.boolean = name[0] == 't';
        return true;
    }
    out.text = node.child_value();
    if (std::strcmp(name, "string") == 0) {
        out.type = Value::Type::String;
        return true;
    }
    if (std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        out.type = std::strcmp(name, "date") == 0 ? Value::Type::Date : Value::Type::Data;
        return true;
    }
    if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
        out.type = name[0] == 'i' ? Value::Type::Integer : Value::Type::Real;
        if (!parseNumber(out.text.c_str(), out.number)) {
            error = "bad number \"" + out.text + "\"";
            return false;
        }
        return true;
    }
    error = std::string("unknown element <") + name + ">";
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

const Value* Value::find(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return &items[i];
    return nullptr;
}

std::optional<Value> parse(const std::uint8_t* data, std::size_t size, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(data, size);
    if (!result) {
        error = std::string("bad XML: ") + result.description() + " at byte " +
                std::to_string(result.offset);
        return std::nullopt;
    }
    pugi::xml_node top = doc.document_element();
    if (std::strcmp(top.name(), "plist") == 0) {
        top =
            top.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
        if (!top) {
            error = "empty property list";
            return std::nullopt;
        }
    }
    Value root;
    if (!parseValue(top, root, error, 0)) return std::nullopt;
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
