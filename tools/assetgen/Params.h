// Rgba, the routines' colour, and Params, the key=value parameters of a manifest line.
#pragma once

#include <map>
#include <string>

namespace assetgen {

inline constexpr double kPi = 3.14159265358979323846;

// A colour with straight (not premultiplied) alpha, components 0 … 1.
struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
    Rgba() = default;
    Rgba(double red, double green, double blue, double alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}
    static Rgba bytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0};
    }
    Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Mixes towards white (t > 0) or black (t < 0).
    Rgba lighter(double t) const;
};

// The key=value parameters a manifest line hands to its drawing routine.
class Params {
  public:
    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::string str(const std::string& key, const std::string& fallback = "") const;
    double num(const std::string& key, double fallback = 0) const;
    int integer(const std::string& key, int fallback = 0) const;
    // "r,g,b" or "r,g,b,a" in 0 … 255, or "#rrggbb".
    Rgba color(const std::string& key, const Rgba& fallback = {}) const;
    // "x,y" pairs, e.g. the design point a sprite is placed at.
    bool point(const std::string& key, double& x, double& y) const;
    const std::map<std::string, std::string>& all() const { return values_; }

  private:
    std::map<std::string, std::string> values_;
};

bool parseColor(const std::string& text, Rgba& out);

}  // namespace assetgen
