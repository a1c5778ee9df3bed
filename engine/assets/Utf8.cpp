// decodeUtf8: walking UTF-8 sequences, refusing overlong, surrogate and cut ones.
#include "engine/assets/Utf8.h"

namespace engine {

// Turns UTF-8 bytes into code points, putting U+FFFD where a sequence is malformed and carrying
// on, so bad input never stops the decoding. The lead byte sets the length and the first bits, and
// each continuation byte adds six more: E2 82 AC goes 0x2, 0x82, 0x20AC.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    // Each code point uses at least one byte, so this is always room enough.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = s[i];
        int extra = 0;
        char32_t cp = 0;
        char32_t least = 0;  // the smallest code point the length may carry
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, least = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Steps over the lead byte only, so a valid character right after a cut sequence
            // survives. C0 80 therefore gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
