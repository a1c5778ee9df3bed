// A layer that writes down every touch it hears: phase, finger and point in whole units.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Touch.h"
#include "engine/nodes/Layer.h"

namespace engine::testing {

// Each touch as "moved 7 40,44": the point in design points, or in window pixels with inView.
struct TouchRecorder : Layer {
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>& ts) override { note("began", ts); }
    void onTouchesMoved(const std::vector<Touch*>& ts) override { note("moved", ts); }
    void onTouchesEnded(const std::vector<Touch*>& ts) override { note("ended", ts); }
    void onTouchesCancelled(const std::vector<Touch*>& ts) override { note("cancelled", ts); }
    void note(const char* what, const std::vector<Touch*>& ts) {
        for (Touch* t : ts) {
            const Vec2 p = inView ? t->getLocationInView() : t->getLocation();
            seen.push_back(std::string(what) + " " + std::to_string(t->getID()) + " " +
                           std::to_string(static_cast<int>(p.x)) + "," +
                           std::to_string(static_cast<int>(p.y)));
        }
    }
    bool inView = false;
    std::vector<std::string> seen;
};

}  // namespace engine::testing
