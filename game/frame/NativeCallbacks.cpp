// The host's callbacks: the view-scale request and its parsing, and the two AdColony notices.
#include "frame/NativeCallbacks.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/services/MessageBox.h"
#include "engine/services/UserDefault.h"
#include "frame/GameState.h"

// Turns the host's calls into changes of the running scene and the stored settings. ScaleMyView
// reads a percentage with parseScaleNumber, leaves it in the global ScalePixels as n − 1, and
// applyViewScale takes it from there, animates the scene and stores the scale. The two AdColony
// notices each show a message box, then set the same stored flag, one to true and the other to
// false.
std::optional<int> parseScaleNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                               text[i] == '\r' || text[i] == '\f' || text[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digitsFrom = i;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 on each digit keeps a text of any length from overflowing the
        // 64-bit value. The one extra unit lets "-2147483648" come out exactly as INT_MIN.
        if (value > static_cast<std::int64_t>(INT_MAX) + 1)
            value = static_cast<std::int64_t>(INT_MAX) + 1;
    }
    if (i == digitsFrom) return std::nullopt;
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void applyViewScale() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    float s = 0;
    if (store->getBoolForKey("Ad_Gravity_Bottom")) {
        // The banner is at the bottom: keep the top edge.
        scene->setAnchorPoint({0.5f, 1.0f});
        s = static_cast<float>(static_cast<double>(state::ScalePixels) / 100 + 0.01);
    } else {
        engine::log("Scale :e %f", state::ScalePixels);
        scene->setAnchorPoint({0.5f, 0.0f});
        s = static_cast<float>(std::fabs(-static_cast<double>(state::ScalePixels) / 100 - 0.01));
    }
    engine::log("Scale : %f", s);
    if (s == scene->getScaleY()) return;
    scene->runAction(engine::ScaleTo::create(0.5f, 1.0f, s));
    store->setFloatForKey("Scale_Ratio", s);
    store->flush();
    engine::log("Scale : %f", store->getFloatForKey("Scale_Ratio"));
}

void ScaleMyView(const std::string& text) {
    // n is the share of the screen the scene keeps: 0 or less would squeeze it to nothing.
    const std::optional<int> number = parseScaleNumber(text);
    if (!number) {
        engine::log("View scale ignored: the text holds no number");
        return;
    }
    const int n = *number;
    if (n < 1 || n > 100) {
        engine::log("View scale ignored: %d is not a percentage from 1 to 100", n);
        return;
    }
    state::ScalePixels = static_cast<float>(static_cast<double>(n) - 1);
    applyViewScale();
    engine::log("%d View Scale", n);
}

void isAdColonyAdAvailable() {
    engine::showMessageBox("AdColony ad Available", "AdColony ad Available");
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey("isAdColonyAdAvailable", true);
    store->flush();
}

void AdColonyVideoShown() {
    engine::showMessageBox("AdColony Video Compelte", "AdColony Video Compelte");
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey("isAdColonyAdAvailable", false);
    store->flush();
}
