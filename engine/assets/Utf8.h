// decodeUtf8: the code points of a UTF-8 text, malformed bytes as U+FFFD.
#pragma once

#include <string>
#include <vector>

namespace engine {

// The code points of a UTF-8 text; each malformed byte becomes U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text);

}  // namespace engine
