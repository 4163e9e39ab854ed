// The paint-to-reveal step of a makeup item: one move of a drag on a 300 x 300 canvas after 10,
// 1,000 and 10,000 dots of the same stroke. A drag lays dots along the way between move points
// (each move here goes 30 points, three dots of radius 20), and the item keeps the stroke's
// coverage in a canvas, so the cost of a move should not grow with the dots; the "redraw every
// dot" case beside it shows what drawing the whole brush again on every move would cost.
//
// With sync each step ends by reading back one pixel drawn from the live canvas, which waits for
// the device to finish the step's drawing (without it only the submission is timed). Runs on the offscreen
// OpenGL driver unless SDL_VIDEODRIVER says otherwise.
#include "BenchWindow.h"
#include "engine/core/Director.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/DotBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileService.h"
#include "game/items/MakeupItem.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A `side` x `side` soft-edged picture saved as the item's sub-items 1 and 2, in a temporary asset
// root of its own.
std::string writeItemPicture(int side) {
    const auto root = std::filesystem::temp_directory_path() / engine::format("velmora-items-bench-%d", side);
    std::filesystem::create_directories(root / "Bench");
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(side) * size_t(side) * 4);
    const float half = float(side) / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dx = (float(x) - half) / half, dy = (float(y) - half) / half, d = dx * dx + dy * dy;
            rgba.insert(rgba.end(), {200, uint8_t(x * 255 / side), 90, uint8_t(d >= 1 ? 40 : 255 * (1 - d))});
        }
    }
    auto picture =
        engine::Sprite::createWithTexture(engine::Texture::createFromRGBA(side, side, rgba.data()));
    picture->setAnchorPoint({0, 0});
    auto canvas = engine::RenderTarget::create(side, side);
    canvas->drawNode(*picture);
    for (const char* name : {"1.png", "2.png"}) {
        canvas->saveToPath((root / "Bench" / name).string(), engine::RenderTarget::ImageFormat::PNG, nullptr);
    }
    return root.string();
}

engine::ValueMap benchRecord() {
    return {{"Item Code", 108},
            {"Category Code", 108},
            {"Position", "{320,480}"},
            {"Maskable", true},
            {"Mask Size", 20},
            {"Subitems Count", 2},
            {"Page Number", 1},
            {"Subitems Name Prefix", "Bench/"},
            {"Mask Image Rotation", 10.0}};
}

struct PlacedItem {
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<MakeupItem> item;
};

// The bench item in a new scene, its pictures `side` pixels square; the asset root is left at
// their folder.
PlacedItem placeItem(int side) {
    engine::Director::get().reset();
    engine::Director::get().setWinSize({640, 960});
    engine::FileService::shared().setAssetRoot(writeItemPicture(side));
    engine::TextureCache::shared().removeAll();
    engine::Random::seed(3);
    PlacedItem placed{engine::Scene::create(), MakeupItem::create(benchRecord())};
    placed.item->addDefaultItem(placed.scene.get(), nullptr);
    return placed;
}

// Waits until the device has finished drawing `canvas`: one pixel sampled from it is read back.
class Fence {
public:
    Fence() : pixel_(engine::RenderTarget::create(1, 1)) {}
    void wait(const engine::RenderTarget& canvas) {
        auto probe = engine::Sprite::createWithTexture(canvas.getTexture());
        probe->setAnchorPoint({0, 0});
        pixel_->beginWithClear({0, 0, 0, 0});
        pixel_->drawNode(*probe);
        pixel_->end();
        benchmark::DoNotOptimize(pixel_->readPixels());
    }

private:
    std::shared_ptr<engine::RenderTarget> pixel_;
};

constexpr float kMove = 30;   // points a move
constexpr int kDotsAMove = 3; // at most half the radius (20) apart

// The finger wanders over the canvas (centred at (320, 480), 300 x 300), kMove points a move in
// a random direction, turned back at the canvas's edges.
engine::Vec2 strokePoint() {
    static engine::Vec2 at{320, 480};
    const float turn = float(engine::Random::next() % 3600) / 3600.0f * 6.2831853f;
    engine::Vec2 next = at + engine::Vec2(std::cos(turn), std::sin(turn)) * kMove;
    if (next.x < 170 || next.x > 470) {
        next.x = at.x - (next.x - at.x);
    }
    if (next.y < 330 || next.y > 630) {
        next.y = at.y - (next.y - at.y);
    }
    at = next;
    return at;
}

// A fresh drag of at least `dots` dots: a colour change empties the brush, the applier is picked
// up, then the stroke is painted.
void paintStroke(MakeupItem& item, int dots) {
    item.applySubItem(item.getSelectedSubItemNum() == 1 ? 2 : 1, false);
    item.setUpApplierPrefs();
    while (int(item.getBrush().brush().dots().size()) < dots) {
        item.applyMask(strokePoint());
    }
}

void BM_ApplyMaskAfterDots(benchmark::State& state) {
    if (!benchWindow()) {
        state.SkipWithError("no window");
        return;
    }
    const int dots = int(state.range(0));
    const bool sync = state.range(1) != 0;
    const std::string previousRoot = engine::FileService::shared().assetRoot();
    auto [scene, item] = placeItem(300);
    Fence fence;
    paintStroke(*item, dots);
    fence.wait(*item->getRTexture());
    // The stroke is repainted from the start every so often (untimed), so the dots stay within
    // 10 % of `dots` above it; 10 dots take 10 steps before a repaint (10 to 42 dots), since a step
    // right after a repaint is slower on some devices and would make short strokes look slow.
    const int restartEvery = dots >= 100 ? dots / 10 / kDotsAMove : 10;
    int sinceRestart = 0;
    double dotsSeen = 0;
    for (auto _ : state) {
        if (sinceRestart == restartEvery) {
            state.PauseTiming();
            paintStroke(*item, dots);
            fence.wait(*item->getRTexture()); // none of the repainting spills into the timed step
            sinceRestart = 0;
            state.ResumeTiming();
        }
        dotsSeen += double(item->getBrush().brush().dots().size());
        item->applyMask(strokePoint());
        ++sinceRestart;
        if (sync) {
            fence.wait(*item->getRTexture());
        }
    }
    // The mean number of dots the brush held before a timed step.
    state.counters["dots"] = dotsSeen / double(state.iterations());
    engine::FileService::shared().setAssetRoot(previousRoot);
    engine::Director::get().reset();
}
BENCHMARK(BM_ApplyMaskAfterDots)
    ->ArgsProduct({{10, 1000, 10000}, {0, 1}})
    ->ArgNames({"dots", "sync"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(500);

// One synced move of a fresh drag (about 30 dots) on an item whose picture is `side` pixels
// square: a shipped size beside the largest picture the game opens (4096 x 4096), which a
// canvas sized to it would make every move clear and redraw.
void BM_ApplyMaskPictureSide(benchmark::State& state) {
    if (!benchWindow()) {
        state.SkipWithError("no window");
        return;
    }
    const std::string previousRoot = engine::FileService::shared().assetRoot();
    auto [scene, item] = placeItem(int(state.range(0)));
    Fence fence;
    paintStroke(*item, 30);
    fence.wait(*item->getRTexture());
    for (auto _ : state) {
        item->applyMask(strokePoint());
        fence.wait(*item->getRTexture());
    }
    state.counters["canvas side"] = double(item->getRTexture()->pixelWidth());
    scene.reset();
    item.reset();
    engine::TextureCache::shared().removeAll();
    engine::FileService::shared().setAssetRoot(previousRoot);
    engine::Director::get().reset();
}
BENCHMARK(BM_ApplyMaskPictureSide)
    ->Arg(300)
    ->Arg(4096)
    ->ArgName("side")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(5);

// For comparison: the same step done by drawing every dot of the stroke again (clear, the whole
// brush, the picture), as a brush without kept coverage would.
void BM_RedrawEveryDot(benchmark::State& state) {
    if (!benchWindow()) {
        state.SkipWithError("no window");
        return;
    }
    const int dots = int(state.range(0));
    const bool sync = state.range(1) != 0;
    engine::Random::seed(3);
    auto canvas = engine::RenderTarget::create(300, 300);
    auto brush = engine::DotBrush::create();
    brush->setRotation(10);
    for (int i = 0; i < dots; ++i) {
        brush->addDot({float(engine::Random::next() % 300), float(engine::Random::next() % 300)}, 20,
                      {1, 1, 1, 1});
    }
    std::vector<uint8_t> rgba(300 * 300 * 4, 200);
    auto picture = engine::Sprite::createWithTexture(engine::Texture::createFromRGBA(300, 300, rgba.data()));
    picture->setAnchorPoint({0, 0});
    picture->setBlendFunc(engine::BlendPair::maskByDestination());
    Fence fence;
    for (auto _ : state) {
        canvas->beginWithClear({0, 0, 0, 0});
        canvas->drawNode(*brush);
        canvas->drawNode(*picture);
        canvas->end();
        if (sync) {
            fence.wait(*canvas);
        }
    }
    state.counters["dots"] = double(brush->dots().size());
}
BENCHMARK(BM_RedrawEveryDot)
    ->ArgsProduct({{10, 1000, 10000}, {0, 1}})
    ->ArgNames({"dots", "sync"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
