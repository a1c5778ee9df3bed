#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../engine/ScratchDir.h"
#include "NativeEntry.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/headless/EglContext.h"

namespace pelindra::testing {

// The game started through the library's entry points, as a phone's host starts it.
class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::shared().clear();
        onLibraryLoad(nullptr);
        setAssetPath(PELINDRA_ASSETS);
        setDataPath(data_.path());
        setFixedDeltaTime(1.0 / 60);
    }

    void TearDown() override { shutdown(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) onDrawFrame();
    }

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
        for (const std::string& line : engine::Log::shared().lines())
            if (line.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    engine::testing::ScratchDir data_;
};

}  // namespace pelindra::testing
