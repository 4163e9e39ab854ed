// One scene with every widget on it (sprites, a turned and tinted sprite, labels, a progress
// bar, a menu with a button held down, a scrolled table and a particle effect), drawn through a
// canvas and saved as screenshots/ui-showcase.png under the test folder for a person to look at.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PropertyList.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/ToggleButton.h"
#include "support/Headless.h"
#include "support/PictureFiles.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Blends each channel on its own, alpha included: t = 0 gives `a`, t = 1 gives `b`, and 200 to 100
// at 0.5 gives 150. The bytes widen to int before subtracting, so a falling channel works. Keep t
// within 0 to 1, or the result may not fit a byte.
Color4B mix(Color4B a, Color4B b, float t) {
    const auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// A disc with a soft rim and a lighter top, `size` pixels across.
void writeDisc(const std::string& root, const std::string& name, int size, Color4B colour) {
    test::writePicture(root, name, size, size, [size, colour](int x, int y) {
        // Half a pixel is added to measure from pixel centres, which keeps the disc symmetrical:
        // at size 120, dx runs from -59.5 to 59.5.
        const float r = size / 2.0f, dx = x + 0.5f - r, dy = y + 0.5f - r;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Row 0 is the top, so dy is negative there. The share of white grows from 0 at the middle
        // to almost 35 % at the top edge, and the lower half keeps its plain colour.
        Color4B c = mix(colour, {255, 255, 255, 255}, std::clamp(-dy / r, 0.0f, 1.0f) * 0.35f);
        // Alpha drops from full to zero across the last pixel before the rim: with r = 60, a
        // distance of 59.5 gives 127.
        c.a = uint8_t(std::clamp(r - d, 0.0f, 1.0f) * 255);
        return c;
    });
}

// A soft round glow, bright in the middle and fading to nothing at the rim.
void writeGlow(const std::string& root, const std::string& name, int size) {
    test::writePicture(root, name, size, size, [size](int x, int y) {
        const float r = size / 2.0f, dx = x + 0.5f - r, dy = y + 0.5f - r;
        const float f = std::clamp(1 - std::sqrt(dx * dx + dy * dy) / r, 0.0f, 1.0f);
        // Squaring makes the light fall off faster near the middle: halfway to the rim f is 0.5
        // and alpha is 64, not 128.
        return Color4B{255, 255, 255, uint8_t(std::lround(255 * f * f))};
    });
}

// A rounded rectangle `w` x `h` with corners of radius `r` (half the height: a pill), shaded
// from `a` at the top to `b` at the bottom.
void writeRounded(const std::string& root, const std::string& name, int w, int h, float r, Color4B a,
                  Color4B b) {
    test::writePicture(root, name, w, h, [=](int x, int y) {
        // Finds the nearest point of the rectangle inset by `r` on all sides. Inside it the
        // distance is 0; near a corner it is the distance to the corner's centre. The radius may
        // not exceed half of either side, or the clamp would get its limits the wrong way round.
        const float cx = std::clamp(x + 0.5f, r, w - r), cy = std::clamp(y + 0.5f, r, h - r);
        const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
        Color4B c = mix(a, b, float(y) / float(h));
        // The edge softening multiplies the blended alpha, so a see-through panel with alpha 235
        // keeps 235 inside and fades from there at the rim.
        c.a = uint8_t(std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) * c.a);
        return c;
    });
}

void writePill(const std::string& root, const std::string& name, int w, int h, Color4B a, Color4B b) {
    // The radius is half the height, so `w` must be at least `h`.
    writeRounded(root, name, w, h, h / 2.0f, a, b);
}

// Eight colour swatches with their names.
class Swatches : public TableViewDataSource {
public:
    size_t numberOfCellsInTableView(TableView&) override { return 8; }
    Size cellSizeForTable(TableView&) override { return {180, 70}; }
    std::shared_ptr<TableViewCell> tableCellAtIndex(TableView& table, size_t idx) override {
        // A cell that has scrolled out of view is used again if there is one; a new one is made
        // only when the table has none to give.
        auto cell = table.dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
        }
        // A reused cell still carries the swatch and name of its former row, which would show
        // under the new ones.
        cell->removeAllChildren();
        auto swatch = Sprite::create("swatch.png");
        swatch->setPosition(35, 35);
        const Color3B tints[] = {{240, 130, 160}, {250, 190, 120}, {170, 210, 140}, {140, 190, 240},
                                 {200, 160, 230}, {250, 220, 130}, {230, 110, 110}, {130, 210, 200}};
        // The swatch picture is white, so the tint alone decides its colour and one file serves
        // all the rows.
        swatch->setColor(tints[idx % 8]);
        cell->addChild(swatch);
        auto name = Label::create("Shade " + std::to_string(idx + 1), "Quicksand:bold", 22);
        name->setColor({110, 70, 90});
        // Anchored at the middle of its left edge, so names of different lengths all start at x =
        // 75.
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(75, 35);
        cell->addChild(name);
        return cell;
    }
};

using ShowcaseTest = test::HeadlessTest;

TEST_F(ShowcaseTest, EveryWidgetDrawsInOneSceneAndTheSceneIsSaved) {
    test::AssetRoot assets("showcase");
    const std::string root = assets.path();
    test::writePicture(root, "bg.png", 640, 960, [](int, int y) {
        // Dividing by 959, the last row, lets the blend reach the second colour exactly at the
        // bottom.
        return mix({255, 240, 246, 255}, {250, 222, 232, 255}, float(y) / 959.0f);
    });
    writeDisc(root, "rose.png", 120, {236, 120, 150, 255});
    writeDisc(root, "peach.png", 120, {248, 186, 130, 255});
    writeDisc(root, "mint.png", 120, {140, 206, 170, 255});
    writeDisc(root, "swatch.png", 54, {255, 255, 255, 255});
    // Stored in the fx folder beside the effect's property list, which names the picture without a
    // folder.
    writeGlow(root, "fx/spark.png", 32);
    writePill(root, "bar-back.png", 420, 36, {235, 215, 225, 255}, {215, 190, 205, 255});
    writePill(root, "bar.png", 420, 36, {246, 150, 180, 255}, {226, 100, 140, 255});
    writePill(root, "button.png", 150, 64, {248, 160, 186, 255}, {222, 104, 144, 255});
    writePill(root, "buttons.png", 150, 64, {180, 90, 120, 255}, {150, 60, 95, 255});
    writePill(root, "on.png", 110, 64, {150, 205, 170, 255}, {100, 170, 130, 255});
    writePill(root, "off.png", 110, 64, {200, 200, 205, 255}, {160, 160, 170, 255});
    writeRounded(root, "panel.png", 210, 330, 24, {255, 255, 255, 235}, {250, 236, 242, 235});

    ValueMap sparkle = {{"maxParticles", 120},
                        {"duration", -1.0},
                        {"particleLifespan", 1.2},
                        {"particleLifespanVariance", 0.3},
                        {"angle", 90.0},
                        {"angleVariance", 180.0},
                        {"speed", 90.0},
                        {"speedVariance", 30.0},
                        {"gravityy", -60.0},
                        {"startParticleSize", 22.0},
                        {"finishParticleSize", 4.0},
                        {"startColorRed", 0.9},
                        {"startColorGreen", 0.35},
                        {"startColorBlue", 0.55},
                        {"startColorAlpha", 1.0},
                        {"startColorVarianceGreen", 0.2},
                        {"finishColorRed", 0.95},
                        {"finishColorGreen", 0.7},
                        {"finishColorBlue", 0.2},
                        {"finishColorAlpha", 0.0},
                        {"textureFileName", "spark.png"},
                        {"blendFuncSource", 770},
                        {"blendFuncDestination", 771}};
    std::string error;
    // The particle system below is loaded from this file, so there is no point in going on if it
    // cannot be written.
    ASSERT_TRUE(writePropertyList(root + "/fx/sparkle.plist", Value(sparkle), error)) << error;

    auto scene = Scene::create();
    auto bg = Sprite::create("bg.png");
    bg->setPosition(320, 480);
    // Order -1 keeps the background behind everything else in the scene.
    scene->addChild(bg, -1);

    auto title = Label::create("Velmora Bride", "Dancing Script:bold", 64);
    title->setPosition(320, 880);
    title->setColor({200, 80, 120});
    scene->addChild(title);
    auto subtitle = Label::create("widgets, tables and sparkles", "Arial", 24);
    subtitle->setPosition(320, 825);
    subtitle->setColor({120, 90, 100});
    scene->addChild(subtitle);

    const char* discs[] = {"rose.png", "peach.png", "mint.png"};
    for (int i = 0; i < 3; ++i) {
        auto disc = Sprite::create(discs[i]);
        disc->setPosition(80, 700 - 130 * float(i));
        scene->addChild(disc);
    }
    // Turned 25 degrees and tinted lilac, at 80 % opacity.
    auto turned = Sprite::create("button.png");
    turned->setPosition(80, 300);
    turned->setRotation(25);
    turned->setColor({190, 170, 255});
    turned->setOpacity(205);
    scene->addChild(turned);

    auto back = Sprite::create("bar-back.png");
    back->setPosition(320, 150);
    scene->addChild(back);
    auto bar = ProgressBar::create("bar.png");
    // Same centre and same size as the backing picture, so the backing shows exactly where the bar
    // is not filled. At 65 % the fill covers 273 of 420 pixels, from x = 110 to 383.
    bar->setPosition(320, 150);
    bar->setPercentage(65);
    scene->addChild(bar);
    auto percent = Label::create("65 %", "Quicksand:bold", 22);
    percent->setPosition(320, 150);
    scene->addChild(percent);

    auto play = ImageButton::create("button.png", "buttons.png");
    auto held = ImageButton::create("button.png", "buttons.png");
    auto sound = ToggleButton::create(
        {ImageButton::create("on.png", "off.png"), ImageButton::create("off.png", "on.png")});
    auto menu = Menu::create({play, held, sound});
    // The row is 150 + 24 + 150 + 24 + 110 = 458 wide and centred on the menu, which puts the held
    // button's centre at 20 from the menu's position.
    menu->alignItemsHorizontallyWithPadding(24);
    menu->setPosition(320, 60);
    scene->addChild(menu);
    const char* captions[] = {"Play", "Held", "Sound"};
    for (int i = 0; i < 3; ++i) {
        // Items come back in the order they were given to the menu, which is what matches each
        // caption to its button.
        MenuItem* item = menu->items()[size_t(i)];
        auto caption = Label::create(captions[i], "Quicksand:bold", 24);
        // A child's position counts from the lower left corner of its parent, so half the size is
        // the middle.
        caption->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(caption);
    }

    auto panel = Sprite::create("panel.png");
    panel->setPosition(470, 520);
    scene->addChild(panel);
    Swatches swatches;
    auto table = TableView::create(&swatches, {180, 300});
    table->setPosition(380, 370);
    table->reloadData();
    // The eight rows are 560 high in a view of 300, which leaves 260 to scroll. Moving 100 cuts
    // the second row at the top (100 - 70 = 30 into it) and the sixth at the bottom (400 = 5 x 70
    // + 50).
    table->setContentOffset(table->getContentOffset() +
                            Vec2(0, 100)); // part way down, cells cut at both edges
    scene->addChild(table);

    auto fx = ParticleSystem::create("fx/sparkle.plist");
    fx->setPosition(230, 560);
    scene->addChild(fx);

    Director::get().runWithScene(scene);
    // Ninety steps make 1.5 seconds, longer than the average particle life of 1.2, so the effect
    // is well under way when the picture is taken.
    for (int i = 0; i < 90; ++i) {
        Director::get().advance(1.0f / 60);
    }
    // The button's position is relative to the menu, so it is converted before it is used as a
    // touch. The touch stays down while the scene is captured, or the pressed picture would not be
    // in it.
    Director::get().dispatcher().touchBegan(menu->convertToWorldSpace(held->getPosition()));
    ASSERT_TRUE(held->isSelected());

    const auto px = test::captureStage("ui-showcase");
    // Picture rows count down from the top and stage positions count up, so y = 150 is read from
    // row 809.
    const auto at = [&px](float x, float y) { return test::pixelAt(px, 640, int(x), 959 - int(y)); };

    // The bar is filled at 20 % of its length and empty at 90 %.
    EXPECT_GT(at(320 - 210 + 84, 150).r - at(320 - 210 + 84, 150).g, 60) << at(194, 150);
    // x = 488 lies past the end of the fill at 383, so the pinkish grey backing shows. Its red and
    // green differ by at most 25, while in the fill they differ by 96 or more.
    EXPECT_LT(std::abs(at(320 - 210 + 378, 150).r - at(320 - 210 + 378, 150).g), 40) << at(488, 150);
    // The held button shows its darker pressed picture; its neighbour the normal one.
    const auto heldPixel = at(menu->convertToWorldSpace(held->getPosition()).x - 50, 60);
    // Fifty to the left of the centre is still on the button, which reaches 75 each way, but clear
    // of the caption in its middle.
    const auto playPixel = at(menu->convertToWorldSpace(play->getPosition()).x - 50, 60);
    // Halfway down, red plus green comes to about 240 for the pressed picture and 367 for the
    // normal one, so a gap of 100 tells them apart.
    EXPECT_LT(heldPixel.r + heldPixel.g, playPixel.r + playPixel.g - 100) << heldPixel << " vs " << playPixel;
    // Nothing of the table shows above its view, on the panel.
    EXPECT_TRUE(test::near(at(410, 675), at(540, 675), 6)) << at(410, 675);
    EXPECT_GT(fx->particleCount(), 50u);

    // Lets go of the held button by cancelling, which ends the touch without counting as a press.
    Director::get().dispatcher().touchCancelled();
}

} // namespace
