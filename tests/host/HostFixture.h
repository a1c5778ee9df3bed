#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "../engine/ScratchDir.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/headless/EglContext.h"
#include "pelindra/pelindra.h"

namespace pelindra::testing {

// The game started through the library's entry points, as a phone's host starts it.
class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::getInstance().clear();
        pelindra_load();
        ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    }

    void TearDown() override { pelindra_shutdown(); }

    // What a host of the phone's shape sets: the assets, a data folder, a fixed step.
    pelindra_config& config() {
        if (!config_) {
            config_.emplace();
            pelindra_config_init(&*config_);
            config_->asset_path = PELINDRA_ASSETS;
            config_->data_path = dataPath_.c_str();
            config_->frame_seconds = 1.0 / 60;
        }
        return *config_;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) pelindra_draw_frame();
    }

    // A tap at a design point of the 768 x 1024 window (y up), as a finger gives it.
    static void tap(float x, float y) {
        pelindra_post_touch(PELINDRA_TOUCH_BEGIN, 0, x, 1024 - y);
        frames(3);
        pelindra_post_touch(PELINDRA_TOUCH_END, 0, x, 1024 - y);
        frames(3);
    }

    static std::string runningSceneName() { return pelindra_running_scene_name(); }

    // A host's own GL context, current on this thread; the test fails without EGL in CI and
    // skips elsewhere.
    std::unique_ptr<engine::EglContext> hostContext(int width, int height) {
        auto gl = engine::EglContext::create(width, height, engine::EglContext::Surface::Pbuffer);
        if (!gl) gl = engine::EglContext::create(width, height);
        if (!gl) {
            const char* require = std::getenv("PELINDRA_REQUIRE_GL");
            if (require && std::string(require) == "1") ADD_FAILURE() << "no EGL context here";
        }
        return gl;
    }

    static long logCount(const std::string& prefix) {
        long n = 0;
        for (const std::string& line : engine::Log::getInstance().lines())
            if (line.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    engine::testing::ScratchDir data_;
    const std::string dataPath_ = data_.path();
    std::optional<pelindra_config> config_;
};

}  // namespace pelindra::testing
