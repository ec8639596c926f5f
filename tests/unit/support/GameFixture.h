#pragma once
// A headless run of the whole application for unit tests: real engine, real
// data folder, a fresh store folder, event lines collected.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "game/Game.h"

namespace mipo::test {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { boot(); }
    void TearDown() override { app.reset(); }

    // Boots with the given options (headless and the test data folder are set).
    void boot(app::Options o = {}) {
        o.headless = true;
        if (!o.data) o.data = MIPO_TEST_DATA_DIR;
        if (!o.seed) o.seed = 1;
        lines.clear();
        app = std::make_unique<app::App>(o);
        app->setEventSink([this](long long, const std::string& l) { lines.push_back(l); });
        app->boot();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->frame();
    }
    // Runs frames until a line starting with `prefix` appears (at most `seconds`).
    bool until(const std::string& prefix, double seconds = 30) {
        for (int i = 0; i <= seconds * 60; ++i) {
            if (seen(prefix)) return true;
            app->frame();
        }
        return seen(prefix);
    }
    bool seen(const std::string& prefix) const {
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
    void bootToTitle() { ASSERT_TRUE(until("screen GameStart", 20)); frames(60); }

    std::unique_ptr<app::App> app;
    std::vector<std::string> lines;
};

}  // namespace mipo::test
