#pragma once

// Puts the game state, the usage reports' settings and the log back as the library's load leaves
// them, so that every test case starts where a new process would, alone or after others.

#include <charconv>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/base/RefString.h"
#include "engine/core/Globals.h"
#include "frame/GameState.h"
#include "frame/UsageReport.h"

namespace pelindra::testing {

class FreshGameState {
  public:
    // The first call, before any game has run, notes what there is; every call puts it back.
    static void restore() {
        static const FreshGameState atLoad = noted();
        atLoad.putBack();
    }

  private:
    static FreshGameState noted() {
        registerGameState();
        FreshGameState state;
        for (const engine::Globals::Entry& entry : engine::Globals::getInstance().entries()) {
            if (!entry.value) continue;
            if (const int* i = std::get_if<int>(&*entry.value))
                state.numbers_.emplace_back(entry.name, std::to_string(*i));
            else if (const float* f = std::get_if<float>(&*entry.value))
                state.numbers_.emplace_back(entry.name, shortest(*f));
        }
        state.endpoint_ = UsageReport::endpoint();
        state.trackingId_ = UsageReport::trackingId();
        return state;
    }

    // The fewest digits that read back as the same float.
    static std::string shortest(float value) {
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, value);
        return std::string(text, result.ptr);
    }

    template <class T>
    static void letGo(T*& held) {
        if (held) held->release();
        held = nullptr;
    }

    void putBack() const {
        for (const auto& [name, text] : numbers_) engine::Globals::getInstance().set(name, text);
        // The wings' picture and flapping are held by the globals themselves; the hair salon's
        // shelves and shower only point into a scene that has gone with the last game.
        letGo(state::wing1);
        letGo(state::anim_fly);
        letGo(state::hair_animate_fly);
        state::slidingLayer_hairsallon = nullptr;
        state::slidingLayer_color = nullptr;
        state::shower_partical_1 = nullptr;
        UsageReport::setEndpoint(endpoint_);
        UsageReport::setTrackingId(trackingId_);
        // What the last game said is no part of this one.
        engine::Log::getInstance().clear();
    }

    std::vector<std::pair<std::string, std::string>> numbers_;
    std::string endpoint_;
    std::string trackingId_;
};

}  // namespace pelindra::testing
