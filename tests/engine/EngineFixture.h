/*
 * Gives each test its own engine, built in SetUp and destroyed in TearDown, and moves it on only
 * when frames() is called; stage() and frames() go through that engine and need it alive.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Clock.h"
#include "engine/core/Engine.h"

// A headless engine on the test data folder.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataRoot = MIPO_TEST_DATA_DIR;
        eng = std::make_unique<engine::Engine>(cfg);
    }
    void TearDown() override { eng.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng->step();
    }
    engine::Stage& stage() { return eng->stage(); }
    engine::Animator& clock() { return engine::mainAnimator(); }
    std::unique_ptr<engine::Engine> eng;
};
