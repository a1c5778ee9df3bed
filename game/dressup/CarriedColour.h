// Helpers for a colour carried between scenes as three ints: whether it is set, and as a tint.
#pragma once

#include <algorithm>

#include "engine/base/Color.h"
#include "engine/nodes/Node.h"

// A colour carried between the make-up studio and the dress-up room is three plain ints; it
// counts as set only when all three are above 0, so (0, 0, 0) means nothing was handed over.

inline bool isCarried(int r, int g, int b) {
    return r > 0 && g > 0 && b > 0;
}

// The carried ints as a tint; a value beyond a byte is held at the end of the range rather
// than wrapping round to a different colour.
inline engine::Color3B carried(int r, int g, int b) {
    auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return {byte(r), byte(g), byte(b)};
}

// The carried colour when it is set, else the layer's own colour.
inline engine::Color3B carriedOr(int r, int g, int b, engine::Color3B own) {
    return isCarried(r, g, b) ? carried(r, g, b) : own;
}

// An optional face layer: shown and tinted when the colour is set, hidden otherwise.
inline void showIfCarried(engine::Node* layer, int r, int g, int b) {
    const bool set = isCarried(r, g, b);
    layer->setVisible(set);
    if (set) layer->setColor(carried(r, g, b));
}
