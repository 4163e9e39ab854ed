// A clean stage for each test: the director reset, a 640 × 960 window, and a running scene.
#pragma once

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

class StageTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Director::get().reset();
        scene = engine::Scene::create();
        engine::Director::get().runWithScene(scene);
    }
    void TearDown() override { engine::Director::get().reset(); }

    // Advances the stage in fixed steps of 1/60 s for `seconds`.
    static void run(double seconds, double step = 1.0 / 60.0) {
        const int frames = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine::Director::get().advance(static_cast<float>(step));
        }
    }

    std::shared_ptr<engine::Scene> scene;
};
