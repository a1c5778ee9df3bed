// Colour mixing and parsing, and the typed getters of a manifest line's parameters.
#include "Params.h"

#include <cstdio>
#include <cstdlib>

namespace assetgen {

// Mixes colours towards white or black, and turns the text of a manifest parameter into a string,
// number, colour or point. The getters look the key up in values_ and parse the text afresh on
// each call. A missing key, or text that does not parse, gives the caller's fallback, while point
// reports it by returning false.
Rgba Rgba::lighter(double t) const {
    if (t >= 0) return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
    double k = 1 + t;
    return {r * k, g * k, b * k, a};
}

bool parseColor(const std::string& text, Rgba& out) {
    if (text.size() == 7 && text[0] == '#') {
        unsigned v = 0;
        if (std::sscanf(text.c_str() + 1, "%6x", &v) != 1) return false;
        out = Rgba::bytes(static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                          static_cast<int>(v & 255));
        return true;
    }
    int c[4] = {0, 0, 0, 255};
    int n = std::sscanf(text.c_str(), "%d,%d,%d,%d", &c[0], &c[1], &c[2], &c[3]);
    if (n < 3) return false;
    out = Rgba::bytes(c[0], c[1], c[2], c[3]);
    return true;
}

std::string Params::str(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

double Params::num(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    // Text after the number is ignored, so "12px" gives 12; only text with no number at its start
    // falls back.
    return end == it->second.c_str() ? fallback : v;
}

int Params::integer(const std::string& key, int fallback) const {
    return static_cast<int>(num(key, fallback));
}

Rgba Params::color(const std::string& key, const Rgba& fallback) const {
    Rgba c;
    auto it = values_.find(key);
    if (it == values_.end() || !parseColor(it->second, c)) return fallback;
    return c;
}

// Without the key x and y keep the caller's values, which is how wings and bracelet supply their
// defaults.
bool Params::point(const std::string& key, double& x, double& y) const {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    return std::sscanf(it->second.c_str(), "%lf,%lf", &x, &y) == 2;
}

}  // namespace assetgen
