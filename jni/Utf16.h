// Java's UTF-16 text as UTF-8, the form the game's paths and texts take.
#pragma once

#include <string>
#include <string_view>

namespace pelindra {

// Each pair of surrogates becomes one four-byte character (not the two three-byte halves of
// Java's modified UTF-8, which name no file), U+0000 one zero byte, and a surrogate without its
// partner U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);

}  // namespace pelindra
