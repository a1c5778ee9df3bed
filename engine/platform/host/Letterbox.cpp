// Fitting the picture into a window, and window points onto the picture.
#include "engine/platform/host/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::fit(int windowWidth, int windowHeight, int designWidth, int designHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0 || designWidth <= 0 || designHeight <= 0) return box;
    const long long w = windowWidth, h = windowHeight;
    if (w * designHeight > h * designWidth) {
        // Wider than the design: bars left and right.
        box.height = windowHeight;
        box.width = static_cast<int>((h * designWidth + designHeight / 2) / designHeight);
    } else {
        // Taller (or the same shape): bars above and below.
        box.width = windowWidth;
        box.height = static_cast<int>((w * designHeight + designWidth / 2) / designWidth);
    }
    box.width = std::clamp(box.width, 1, windowWidth);
    box.height = std::clamp(box.height, 1, windowHeight);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

bool Letterbox::contains(float wx, float wy) const {
    return wx >= static_cast<float>(x) && wx < static_cast<float>(x + width) &&
           wy >= static_cast<float>(y) && wy < static_cast<float>(y + height);
}

void Letterbox::toPicture(float wx, float wy, float& px, float& py) const {
    px = std::clamp(wx - static_cast<float>(x), 0.0f, static_cast<float>(width));
    py = std::clamp(wy - static_cast<float>(y), 0.0f, static_cast<float>(height));
}

}  // namespace engine
