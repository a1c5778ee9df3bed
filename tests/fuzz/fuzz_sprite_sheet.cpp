// Property lists and the sprite sheets read from them, from arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/PropertyList.h"
#include "engine/assets/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (const auto root = engine::plist::parse(data, size, error)) {
        const auto sheet = engine::readSpriteSheet(*root, error);
        if (!sheet && error.empty()) __builtin_trap();  // a refusal always says why
    }
    // The packers' geometry strings, from the first line of the input.
    const std::string text(reinterpret_cast<const char*>(data), size < 80 ? size : 80);
    engine::plist::parsePoint(text);
    engine::plist::parseSize(text);
    engine::plist::parseRect(text);
    return 0;
}
