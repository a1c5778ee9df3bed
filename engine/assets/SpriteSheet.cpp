// SpriteSheet: reading each frame of sheet formats 0 to 3, the sheet whole or not at all.
#include "engine/assets/SpriteSheet.h"

#include <cmath>

namespace engine {

namespace {

using plist::Value;

// Reads frame keys of one format, remembering the first thing that went wrong.
class FrameReader {
  public:
    // Keeps references to the name and the dict, so both must outlive the reader.
    FrameReader(const std::string& name, const Value& dict) : name_(name), dict_(dict) {}

    const std::string& error() const { return error_; }

    // A missing or malformed value records an error and yields an empty rect, so readFrame can
    // read straight on and look at the error once at the end.
    Rect rect(const char* key) {
        return parsed(key, plist::parseRect, "rect \"{{x,y},{w,h}}\"").value_or(Rect{});
    }
    // An absent optional key gives zeros without an error, but one that is present must still
    // parse.
    Vec2 point(const char* key, bool required) {
        if (!required && !dict_.find(key)) return {};
        return parsed(key, plist::parsePoint, "point \"{x,y}\"").value_or(Vec2{});
    }
    Size size(const char* key, bool required) {
        if (!required && !dict_.find(key)) return {};
        return parsed(key, plist::parseSize, "size \"{w,h}\"").value_or(Size{});
    }
    float number(const char* key, bool required) {
        const Value* v = dict_.find(key);
        if (!v) {
            if (required) fail(std::string("has no ") + key);
            return 0;
        }
        // The element type decides, not the text: the number 12 written as a <string> is refused.
        if (!v->isNumber()) {
            fail(std::string(key) + " is not a number");
            return 0;
        }
        return static_cast<float>(v->number);
    }
    bool flag(const char* key) {
        const Value* v = dict_.find(key);
        if (!v) return false;
        // For a value of another type the boolean returned is just its default, but the recorded
        // error makes the frame fail anyway.
        if (v->type != Value::Type::Boolean) fail(std::string(key) + " is not <true/> or <false/>");
        return v->boolean;
    }
    std::vector<std::string> strings(const char* key) {
        std::vector<std::string> out;
        const Value* v = dict_.find(key);
        if (!v) return out;
        if (v->type != Value::Type::Array) {
            fail(std::string(key) + " is not an array");
            return out;
        }
        for (const Value& item : v->items) {
            // The walk goes on after a bad item; the recorded error is enough to refuse the frame.
            if (item.type != Value::Type::String) fail(std::string(key) + " holds a non-string");
            out.push_back(item.text);
        }
        return out;
    }

  private:
    // Takes its return type from the parser passed in, so one body serves rects, points and sizes.
    // what describes the expected form in the error message.
    template <class Parse>
    auto parsed(const char* key, Parse parse, const char* what) -> decltype(parse("")) {
        const Value* v = dict_.find(key);
        if (!v) {
            fail(std::string("has no ") + key);
            return std::nullopt;
        }
        // A value that is not a string counts as unparsable without being tried. The message
        // quotes its text, which is empty for a dict, array or boolean.
        auto out = v->type == Value::Type::String ? parse(v->text) : std::nullopt;
        if (!out) fail(std::string(key) + " \"" + v->text + "\" is no " + what);
        return out;
    }
    void fail(std::string why) {
        // Later failures are ignored, so the message names the first key that went wrong.
        if (error_.empty()) error_ = "frame \"" + name_ + "\": " + std::move(why);
    }

    const std::string& name_;
    const Value& dict_;
    std::string error_;
};

SpriteSheet::Frame readFrame(const std::string& name, const Value& dict, std::string& error) {
    FrameReader r(name, dict);
    SpriteSheet::Frame f;
    f.name = name;
    // The keys present in the frame decide how it is read; the format number in the metadata is
    // not consulted.
    if (dict.find("textureRect")) {  // format 3
        f.rect = r.rect("textureRect");
        f.rotated = r.flag("textureRotated");
        f.offset = r.point("spriteOffset", false);
        f.originalSize = r.size("spriteSourceSize", false);
        f.aliases = r.strings("aliases");
    } else if (dict.find("frame")) {  // formats 1 and 2
        f.rect = r.rect("frame");
        f.rotated = r.flag("rotated");
        f.offset = r.point("offset", false);
        f.originalSize = r.size("sourceSize", false);
    } else {  // format 0
        // Braced initialisers run left to right, so when several keys are missing, x is reported
        // before y, and y before width.
        f.rect = Rect{r.number("x", true), r.number("y", true), r.number("width", true),
                      r.number("height", true)};
        f.offset = {r.number("offsetX", false), r.number("offsetY", false)};
        // The sign is dropped, so an originalWidth of -64 counts as 64.
        f.originalSize = {std::fabs(r.number("originalWidth", false)),
                          std::fabs(r.number("originalHeight", false))};
    }
    // The rect is judged only when the reading went well. Otherwise the empty rect left by a
    // failed key would hide the real reason.
    if (r.error().empty() && (f.rect.size.width <= 0 || f.rect.size.height <= 0 ||
                              f.rect.origin.x < 0 || f.rect.origin.y < 0))
        error = "frame \"" + name + "\": empty or negative rect";
    else
        error = r.error();
    // Without a usable original size the frame counts as untrimmed: a 32 x 48 rect gets an
    // original size of 32 x 48. One bad side is enough to replace both.
    if (f.originalSize.width <= 0 || f.originalSize.height <= 0) f.originalSize = f.rect.size;
    return f;
}

}  // namespace

std::optional<SpriteSheet> readSpriteSheet(const plist::Value& root, std::string& error) {
    if (!root.isDict()) {
        error = "the top level is not a dict";
        return std::nullopt;
    }
    SpriteSheet sheet;
    // Metadata may be absent altogether. The sheet then keeps format 2 and an empty texture name.
    if (const Value* meta = root.find("metadata")) {
        if (!meta->isDict()) {
            error = "metadata is not a dict";
            return std::nullopt;
        }
        if (const Value* format = meta->find("format")) {
            // Only the whole numbers 0 to 3 pass: 2.5 fails because its floor is 2.
            if (!format->isNumber() || format->number < 0 || format->number > 3 ||
                format->number != std::floor(format->number)) {
                error = "unknown format \"" + format->text + "\"";
                return std::nullopt;
            }
            sheet.format = static_cast<int>(format->number);
        }
        // The order is the preference: the second key is used only when the first is missing,
        // empty or not a string. Finding neither is no error, as SpriteFrameCache then goes by the
        // sheet's own name.
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            const Value* name = meta->find(key);
            if (name && name->type == Value::Type::String && !name->text.empty()) {
                sheet.textureFileName = name->text;
                break;
            }
        }
    }
    const Value* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        error = frames ? "frames is not a dict" : "no frames";
        return std::nullopt;
    }
    // Frames keep the order of the document. An empty dict gives a sheet with no frames, which is
    // still a success.
    for (std::size_t i = 0; i < frames->keys.size(); ++i) {
        const std::string& name = frames->keys[i];
        if (!frames->items[i].isDict()) {
            error = "frame \"" + name + "\" is not a dict";
            return std::nullopt;
        }
        SpriteSheet::Frame f = readFrame(name, frames->items[i], error);
        // readFrame reports failure only through error, which it overwrites on every call, with an
        // empty string when the frame is good.
        if (!error.empty()) return std::nullopt;
        sheet.frames.push_back(std::move(f));
    }
    return sheet;
}

}  // namespace engine
