// Letterbox: the picture's place in a window of another shape, and the bars around it.
#pragma once

namespace engine {

// The largest rectangle of the design's shape centred in a window of another shape, and the
// bars left around it. Window units, origin top-left, y down.
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;

    // Fits a designWidth × designHeight picture into windowWidth × windowHeight.
    static Letterbox fit(int windowWidth, int windowHeight, int designWidth, int designHeight);

    // True inside the picture, false in the bars.
    bool contains(float wx, float wy) const;
    // A window point as a point of the picture, held to its edges.
    void toPicture(float wx, float wy, float& px, float& py) const;
};

}  // namespace engine
