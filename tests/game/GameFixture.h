#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Driver.h"
#include "FreshGameState.h"
#include "engine/base/Log.h"
#include "tests/engine/ScratchDir.h"

namespace pelindra::testing {

// Boots the whole game the way the phone's host does, in a data folder of its own, and
// steps it at 1/60 s. Each case starts from the game state a new process has, whether ctest runs
// it alone or a runner runs many in one process.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override { FreshGameState::restore(); }

    // The game goes before its data folder does.
    void TearDown() override { game_.reset(); }

    driver::Options options() const {
        driver::Options o;
        o.assets = PELINDRA_ASSETS;
        o.data = data_.string();
        // Nothing listens here: usage reports fail at once and change nothing but the log.
        o.analyticsUrl = "http://127.0.0.1:9";
        return o;
    }

    driver::Driver& boot(driver::Options o) {
        game_ = std::make_unique<driver::Driver>(std::move(o));
        game_->boot();
        return *game_;
    }
    driver::Driver& boot() { return boot(options()); }

    driver::Driver& game() { return *game_; }
    nlohmann::json dump() const { return game_->dump(); }
    static bool logged(const std::string& line) {
        return engine::Log::getInstance().contains(line);
    }

    engine::testing::ScratchDir folder_;
    const std::filesystem::path data_ = folder_.path();
    std::unique_ptr<driver::Driver> game_;
};

// The node named `name` anywhere under `tree`, or null.
inline const nlohmann::json* findNode(const nlohmann::json& tree, const std::string& name) {
    if (tree.is_null()) return nullptr;
    if (tree.value("name", "") == name) return &tree;
    for (const auto& child : tree["children"])
        if (const nlohmann::json* found = findNode(child, name)) return found;
    return nullptr;
}

}  // namespace pelindra::testing
