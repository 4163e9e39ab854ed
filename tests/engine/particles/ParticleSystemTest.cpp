// Particle effects from description files: how long they emit, how many particles live, where
// particles are born and go, what a broken file gives, and how the particles are drawn.
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/PropertyList.h"
#include "support/PictureFiles.h"
#include "support/StageFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;

namespace {

// A still, white, long-lived particle a tenth of a second: easy to count and to find.
ValueMap stillSparks() {
    return {{"maxParticles", 50},
            {"duration", 0.5},
            {"emissionRate", 10.0},
            {"particleLifespan", 2.0},
            {"angle", 90.0},
            {"speed", 0.0},
            {"startParticleSize", 8.0},
            {"finishParticleSize", -1.0},
            {"startColorRed", 1.0},
            {"startColorGreen", 1.0},
            {"startColorBlue", 1.0},
            {"startColorAlpha", 1.0},
            {"finishColorRed", 1.0},
            {"finishColorGreen", 1.0},
            {"finishColorBlue", 1.0},
            {"finishColorAlpha", 1.0},
            {"textureFileName", "spark.png"},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 1},
            {"emitterType", 0}};
}

class ParticleSystemTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        TextureCache::shared().removeAll();
        test::writePicture(assets.path(), "fx/spark.png", 8, 8, {255, 255, 255, 255});
    }
    void TearDown() override {
        StageTest::TearDown();
        TextureCache::shared().removeAll();
    }
    // Writes `description` as fx/<name>.plist and returns its relative path.
    std::string write(const ValueMap& description, const std::string& name = "effect") {
        const std::string relative = "fx/" + name + ".plist";
        std::string error;
        EXPECT_TRUE(writePropertyList(assets.path() + "/" + relative, Value(description), error)) << error;
        return relative;
    }
    ParticleSystem* add(const ValueMap& description) {
        return scene->add(ParticleSystem::create(write(description)));
    }

    test::AssetRoot assets{"particles"};
};

TEST_F(ParticleSystemTest, AFiniteEffectStopsEmittingAndStaysInTheTreeEmpty) {
    ValueMap d = stillSparks();
    d["particleLifespan"] = 0.3;
    ParticleSystem* fx = add(d);
    EXPECT_EQ(fx->kind(), std::string("particles"));
    EXPECT_TRUE(fx->isActive());
    run(0.25);
    EXPECT_TRUE(fx->isActive());
    EXPECT_GT(fx->particleCount(), 0u);
    run(0.35); // 0.6 s: past the duration of 0.5
    EXPECT_FALSE(fx->isActive());
    const size_t left = fx->particleCount();
    EXPECT_GT(left, 0u) << "particles alive when emission stops live out their lives";
    run(0.4); // every particle is at most 0.3 s old by 0.8 s
    EXPECT_EQ(fx->particleCount(), 0u);
    run(2);
    EXPECT_EQ(fx->particleCount(), 0u) << "a finished effect emits nothing more";
    EXPECT_EQ(fx->getParent(), scene.get()) << "a finished effect stays in the tree";
}

// Told to, a finished effect leaves the tree once its last particle has died, and is destroyed
// (the parent held it); an endless one, or an empty one from a broken file, stays.
TEST_F(ParticleSystemTest, AFinishedEffectToldToRemoveItselfLeavesTheTree) {
    ValueMap d = stillSparks();
    d["particleLifespan"] = 0.3;
    std::weak_ptr<Node> finite;
    {
        auto fx = ParticleSystem::create(write(d));
        fx->setAutoRemoveOnFinish(true);
        finite = fx;
        scene->add(fx);
    }
    ValueMap endless = stillSparks();
    endless["duration"] = -1.0;
    auto* forever = add(endless);
    forever->setAutoRemoveOnFinish(true);
    auto* broken = scene->add(ParticleSystem::create("fx/missing.plist"));
    broken->setAutoRemoveOnFinish(true);

    run(0.7); // emission over at 0.5, particles still alive
    ASSERT_FALSE(finite.expired());
    EXPECT_EQ(finite.lock()->getParent(), scene.get());
    run(0.4); // the last particle died by 0.8 s
    EXPECT_TRUE(finite.expired()) << "removed from its parent and destroyed";
    run(5);
    EXPECT_EQ(forever->getParent(), scene.get());
    EXPECT_EQ(broken->getParent(), scene.get());
}

// A scene that fires a burst every half second from an endless description (a broken or edited
// file) keeps a bounded number of them: the oldest stops, dies out and leaves.
TEST_F(ParticleSystemTest, EndlessBurstsStartedAgainAndAgainDoNotPileUp) {
    ValueMap d = stillSparks();
    d["duration"] = -1.0;
    d["particleLifespan"] = 1.0;
    const std::string path = write(d);
    size_t most = 0;
    for (int i = 0; i < 240; ++i) { // two minutes
        scene->add(ParticleSystem::create(path))->setAutoRemoveOnFinish(true);
        run(0.5);
        most = std::max(most, scene->getChildrenCount());
    }
    size_t emitting = 0;
    for (const auto& child : scene->getChildren()) {
        emitting += static_cast<ParticleSystem*>(child.get())->isActive();
    }
    EXPECT_EQ(emitting, ParticleSystem::kEndlessBurstsPerScene);
    // The emitting ones and those still dying out (a second of life, two started a second).
    EXPECT_LE(most, ParticleSystem::kEndlessBurstsPerScene + 3);

    // One that is not told to remove itself is the scene's own business and keeps emitting.
    auto* own = add(d);
    for (int i = 0; i < 10; ++i) {
        scene->add(ParticleSystem::create(path))->setAutoRemoveOnFinish(true);
        run(0.5);
    }
    EXPECT_TRUE(own->isActive());
}

// What a description may ask for is bounded; beyond it (or with a number that is not one) the
// file is refused with one warning naming it and the key, and the effect shows nothing.
TEST_F(ParticleSystemTest, DescriptionsBeyondTheLimitsAreRefused) {
    const struct {
        const char* key;
        Value value;
    } cases[] = {
        {"duration", Value(std::nan(""))},
        {"speed", Value(std::numeric_limits<double>::infinity())},
        {"gravityy", Value("nan")},
        {"maxParticles", Value(1000000)},
        {"emissionRate", Value(1e9)},
        {"particleLifespan", Value(1e30)},
        {"particleLifespanVariance", Value(1e6)},
    };
    int n = 0;
    for (const auto& c : cases) {
        ValueMap d = stillSparks();
        d[c.key] = c.value;
        LogCapture log;
        const std::string path = write(d, "limit" + std::to_string(n++));
        auto* fx = scene->add(ParticleSystem::create(path));
        run(0.5);
        EXPECT_FALSE(fx->isActive()) << c.key;
        EXPECT_EQ(fx->particleCount(), 0u) << c.key;
        EXPECT_EQ(log.count(LogLevel::Warning, path), 1) << c.key << "\n" << log.above(LogLevel::Debug);
        EXPECT_TRUE(log.contains(LogLevel::Warning, std::string("'") + c.key + "'")) << c.key;
    }
    // At the limits themselves a file is still fine.
    ValueMap d = stillSparks();
    d["maxParticles"] = EmitterSettings::kParticleLimit;
    d["emissionRate"] = double(EmitterSettings::kEmissionLimit);
    d["particleLifespan"] = double(EmitterSettings::kLifeLimit);
    auto* full = add(d);
    run(0.1);
    EXPECT_TRUE(full->isActive());
    EXPECT_GT(full->particleCount(), 900u);
}

// However many effects a scene starts, its live particles stay within one budget, with one
// warning; once they die, effects are born again.
TEST_F(ParticleSystemTest, TheEffectsOfASceneShareOneParticleBudget) {
    ValueMap d = stillSparks();
    d["duration"] = -1.0;
    d["maxParticles"] = EmitterSettings::kParticleLimit;
    d["emissionRate"] = double(EmitterSettings::kEmissionLimit);
    d["particleLifespan"] = 1.0;
    const std::string path = write(d);
    LogCapture log;
    std::vector<ParticleSystem*> effects;
    for (int i = 0; i < 10; ++i) {
        effects.push_back(scene->add(ParticleSystem::create(path)));
    }
    size_t most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        run(1.0 / 60.0);
        size_t total = 0;
        for (ParticleSystem* fx : effects) {
            total += fx->particleCount();
        }
        most = std::max(most, total);
    }
    EXPECT_EQ(most, ParticleSystem::kSceneParticleBudget);
    EXPECT_EQ(log.count(LogLevel::Warning, "particle"), 1) << log.above(LogLevel::Debug);
    // Once they are gone, one effect has the whole budget again.
    for (ParticleSystem* fx : effects) {
        fx->removeFromParent();
    }
    auto* alone = add(d);
    run(0.6);
    EXPECT_EQ(alone->particleCount(), size_t(EmitterSettings::kParticleLimit));
}

TEST_F(ParticleSystemTest, AnEndlessEffectKeepsEmittingAtItsRateUpToItsLimit) {
    ValueMap d = stillSparks();
    d["duration"] = -1.0;
    d["particleLifespan"] = 100.0;
    ParticleSystem* fx = add(d);
    run(1);
    // 10 a second; the frame steps may shift one either way.
    EXPECT_NEAR(double(fx->particleCount()), 10, 1);
    run(10);
    EXPECT_TRUE(fx->isActive());
    EXPECT_EQ(fx->particleCount(), 50u) << "never more than maxParticles";

    // Without an emission rate the effect fills itself over one lifespan.
    d.erase("emissionRate");
    d["particleLifespan"] = 2.0;
    auto* filler = add(d);
    EXPECT_FLOAT_EQ(filler->getEmissionRate(), 25);
}

TEST_F(ParticleSystemTest, DurationCanBeSetAndTheEffectRestarted) {
    ParticleSystem* fx = add(stillSparks());
    fx->setDuration(-1);
    run(2);
    EXPECT_TRUE(fx->isActive()) << "made endless before it ran out";
    fx->setDuration(0.2f);
    fx->resetSystem();
    EXPECT_EQ(fx->particleCount(), 0u);
    run(0.5);
    EXPECT_FALSE(fx->isActive());
    EXPECT_EQ(fx->particleCount(), 2u) << "0.2 s at 10 a second";
    fx->stopSystem();
    fx->resetSystem();
    EXPECT_TRUE(fx->isActive());
}

TEST_F(ParticleSystemTest, BrokenDescriptionsGiveAnEmptyEffect) {
    const std::string garbage = assets.path() + "/fx/garbage.plist";
    std::ofstream(garbage) << "<plist><dict><key>maxParticles</key>";
    std::string error;
    ASSERT_TRUE(writePropertyList(assets.path() + "/fx/array.plist", Value(ValueArray{1, 2}), error));
    for (const char* path : {"fx/missing.plist", "fx/garbage.plist", "fx/array.plist", "../escape.plist"}) {
        auto fx = ParticleSystem::create(path);
        ASSERT_NE(fx, nullptr) << path;
        scene->addChild(fx);
        run(0.5);
        EXPECT_FALSE(fx->isActive()) << path;
        EXPECT_EQ(fx->particleCount(), 0u) << path;
        EXPECT_EQ(fx->descriptionPath(), path);
    }
}

TEST_F(ParticleSystemTest, TheTextureIsFoundBesideTheDescription) {
    ParticleSystem* fx = add(stillSparks());
    EXPECT_EQ(fx->picturePath(), "fx/spark.png");
    EXPECT_EQ(fx->settings().blend, (BlendPair{gl::SRC_ALPHA, gl::ONE}));
    EXPECT_TRUE(TextureCache::shared().contains("fx/spark.png"));
}

TEST_F(ParticleSystemTest, ParticlesAreBornAtTheSourceAndMoveUnderGravity) {
    ValueMap d = stillSparks();
    d["duration"] = -1.0;
    d["speed"] = 100.0;
    d["angle"] = 0.0; // to the right
    d["gravityy"] = -200.0;
    d["emissionRate"] = 1000.0;
    ParticleSystem* fx = add(d);
    fx->setPosition(300, 300);
    fx->setSourcePosition({40, 10});
    Director::get().advance(0.0011f); // one particle, barely moved
    ASSERT_EQ(fx->particleCount(), 1u);
    EXPECT_NEAR(fx->particlePosition(0).x, 40, 0.2);
    EXPECT_NEAR(fx->particlePosition(0).y, 10, 0.2);
    fx->setEmissionRate(0);
    for (int i = 0; i < 50; ++i) {
        Director::get().advance(0.01f);
    }
    // Half a second: 50 to the right, and down by about g t² / 2 = 25.
    EXPECT_NEAR(fx->particlePosition(0).x, 90, 1);
    EXPECT_NEAR(fx->particlePosition(0).y, 10 - 25, 1.5);
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereBornWhenTheNodeMovesUnlessRelative) {
    ValueMap d = stillSparks();
    d["emissionRate"] = 1000.0;
    for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Relative}) {
        ParticleSystem* fx = add(d);
        fx->setPositionType(type);
        fx->setPosition(100, 100);
        Director::get().advance(0.0011f);
        fx->setEmissionRate(0);
        ASSERT_EQ(fx->particleCount(), 1u);
        fx->setPosition(160, 130);
        Director::get().advance(0.01f);
        const Vec2 world = fx->convertToWorldSpace(fx->particlePosition(0));
        if (type == ParticleSystem::PositionType::Free) {
            EXPECT_NEAR(world.x, 100, 0.01);
            EXPECT_NEAR(world.y, 100, 0.01);
        } else {
            EXPECT_NEAR(world.x, 160, 0.01);
            EXPECT_NEAR(world.y, 130, 0.01);
        }
    }
}

TEST_F(ParticleSystemTest, VariancesFollowTheSeededRandomSource) {
    ValueMap d = stillSparks();
    d["sourcePositionVariancex"] = 30.0;
    d["emissionRate"] = 100.0;
    auto positions = [&] {
        Random::seed(7);
        ParticleSystem* fx = add(d);
        run(0.2);
        std::vector<float> xs;
        for (size_t i = 0; i < fx->particleCount(); ++i) {
            xs.push_back(fx->particlePosition(i).x);
        }
        fx->removeFromParent();
        return xs;
    };
    const auto first = positions();
    ASSERT_GT(first.size(), 10u);
    EXPECT_EQ(first, positions());
    for (float x : first) {
        EXPECT_LE(std::abs(x), 30.0f);
    }
    EXPECT_GT(*std::max_element(first.begin(), first.end()) - *std::min_element(first.begin(), first.end()),
              20.0f);
}

TEST_F(ParticleSystemTest, APausedEffectFreezesAndOneAddedAgainRunsOn) {
    ValueMap d = stillSparks();
    d["duration"] = -1.0;
    ParticleSystem* fx = add(d);
    run(0.5);
    const size_t count = fx->particleCount();
    fx->pause();
    run(1);
    EXPECT_EQ(fx->particleCount(), count);
    fx->resume();
    auto keep = fx->shared();
    fx->removeFromParent(true);
    scene->addChild(keep);
    run(1);
    EXPECT_GT(fx->particleCount(), count + 5);
}

using ParticleDrawTest = test::HeadlessTest;

TEST_F(ParticleDrawTest, AdditiveParticlesAddTheirLightWhereTheyAre) {
    test::AssetRoot assets("particles-draw");
    test::writePicture(assets.path(), "spark.png", 8, 8, {255, 255, 255, 255});
    ValueMap d = stillSparks();
    d["emissionRate"] = 1000.0;
    d["startColorRed"] = d["finishColorRed"] = 1.0;
    d["startColorGreen"] = d["finishColorGreen"] = 0.0;
    d["startColorBlue"] = d["finishColorBlue"] = 0.0;
    d["startColorAlpha"] = d["finishColorAlpha"] = 0.5;
    std::string error;
    ASSERT_TRUE(writePropertyList(assets.path() + "/spark.plist", Value(d), error)) << error;

    auto fx = ParticleSystem::create("spark.plist");
    fx->setPosition(20, 20);
    fx->setSourcePosition({10, 5});
    fx->update(0.0011f);
    ASSERT_EQ(fx->particleCount(), 1u);
    auto canvas = RenderTarget::create(64, 64);
    canvas->beginWithClear({0.25f, 0.25f, 0.25f, 1});
    canvas->drawNode(*fx);
    canvas->end();
    const auto px = canvas->readPixels();
    const auto at = [&px](int x, int y) { return test::pixelAt(px, 64, x, 63 - y); };
    // Half-transparent red added to grey: 64 + 128 in red, the rest untouched.
    EXPECT_TRUE(test::near(at(30, 25), {192, 64, 64, 255}, 3)) << at(30, 25);
    EXPECT_TRUE(test::near(at(20, 20), {64, 64, 64, 255}, 1))
        << "nothing at the node's origin " << at(20, 20);
    EXPECT_TRUE(test::near(at(36, 25), {64, 64, 64, 255}, 1)) << "an 8-point particle ends 4 from its centre";
}

} // namespace
