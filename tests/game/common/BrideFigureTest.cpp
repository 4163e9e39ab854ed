// The bride figure of the activities: which pictures it stacks for the stored figure, the blink
// cycle and the two eye operations, and what each activity's style adds or leaves out.
#include "game/common/BrideFigure.h"

#include "engine/actions/Action.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/common/SettingsKeys.h"
#include "support/SceneTest.h"

#include <string>
#include <vector>

namespace {

// Builds bride figures under the fixture's scene and compares their pictures, layer order,
// visibility and opacities with what the stored settings and the chosen style call for. Blinking
// is followed by running the clock and asking which eye frame is on show. That is found by
// comparing the sprite's texture with the cached texture of each figure's three frames, with the
// sprite's own picture path as the answer when none matches. Settings must be stored before a
// figure is built, since the tests expect the build to pick them up.
std::string pictureShown(const engine::Sprite* sprite) {
    for (int n = 1; n <= BrideFigure::kFigureCount; ++n) {
        for (int frame = 1; frame <= 3; ++frame) {
            const std::string path =
                "MakeupScene/Girls/Eyes/" + std::to_string(n) + "/eyes" + std::to_string(frame) + ".png";
            // The first test keeps a sprite without a texture from matching a path for which the
            // cache has none either.
            if (sprite->getTexture() && sprite->getTexture() == engine::TextureCache::shared().get(path)) {
                return path;
            }
        }
    }
    return sprite->picturePath();
}

// Direct children only, in the order the node holds them, so comparing whole lists also catches an
// extra, missing or misplaced layer.
std::vector<std::string> childPictures(const engine::Node* node) {
    std::vector<std::string> pictures;
    for (const auto& child : node->getChildren()) {
        pictures.push_back(child->picturePath());
    }
    return pictures;
}

class BrideFigureTest : public SceneTest {
protected:
    BrideFigure build(const FigureStyle& style = FigureStyle::spa()) {
        return BrideFigure::build(scene.get(), style);
    }
    // Must spell paths exactly as pictureShown() does, because the two results are compared as
    // strings: eyes(2, 3) gives "MakeupScene/Girls/Eyes/2/eyes3.png".
    static std::string eyes(int figure, int frame) {
        return "MakeupScene/Girls/Eyes/" + std::to_string(figure) + "/eyes" + std::to_string(frame) + ".png";
    }
};

TEST_F(BrideFigureTest, FaceEyesAndBrowsFollowTheStoredFigure) {
    struct Case {
        // False leaves the key untouched, so that case has to stay first: the later ones store
        // values that would still be there.
        bool stored;
        int value;
        int built;
        bool warned;
    };
    for (const Case& c : {Case{false, 0, 1, false}, Case{true, 2, 2, false}, Case{true, 3, 3, false},
                          Case{true, 0, 1, true}, Case{true, 4, 1, true}, Case{true, -7, 1, true}}) {
        // Both resets keep the cases apart, so the one warning expected for each of 0, 4 and -7
        // comes from that case's own build.
        log.clear();
        engine::Log::forgetRepeats();
        if (c.stored) {
            engine::SettingsStore::shared().setInt(Keys::Character, c.value);
        }
        const BrideFigure figure = build();
        const std::string n = std::to_string(c.built);
        SCOPED_TRACE("stored " + std::to_string(c.value));
        EXPECT_EQ(figure.characterIndex, c.built);
        EXPECT_EQ(figure.body->picturePath(), "MakeupScene/Girls/Body/half body" + n + ".png");
        EXPECT_EQ(figure.face->picturePath(), "MakeupScene/Girls/Body/face" + n + ".png");
        EXPECT_EQ(figure.eyebrows->picturePath(), "MakeupScene/Girls/Eyebrows/" + n + ".png");
        const std::vector<std::string> onFace = childPictures(figure.face);
        // Stops the test before onFace[1] could read past the end. Index 0 is the sclera, 1 the
        // still eyes and 2 the blinking ones.
        ASSERT_GE(onFace.size(), 3u);
        EXPECT_EQ(onFace[1], eyes(c.built, 1)) << "the still eyes";
        EXPECT_EQ(pictureShown(figure.blinkingEyes), eyes(c.built, 1));
        EXPECT_EQ(figure.closedEyes->picturePath(), eyes(c.built, 3));
        // The search is for this exact spelling of the key; changing it here alone would make the
        // count 0 in the three warned cases.
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "\"Caharacter\""), c.warned ? 1 : 0)
            << log.above(engine::LogLevel::Warning);
        // The scene is reused by the next case, and taking out the body takes the face and
        // everything on it along.
        figure.body->removeFromParent();
    }
}

TEST_F(BrideFigureTest, AHairColourWithoutPicturesShowsColourOne) {
    // 9 falls back to 1 with a warning, while 4 below is returned as stored.
    engine::SettingsStore::shared().setInt(Keys::SelectedColor, 9);
    EXPECT_EQ(BrideFigure::storedHairColor(), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "\"Selected Color\""), 1);
    engine::SettingsStore::shared().setInt(Keys::SelectedColor, 4);
    EXPECT_EQ(BrideFigure::storedHairColor(), 4);
}

TEST_F(BrideFigureTest, BlinksEveryTwoAndAHalfSecondsThroughTheFigureFrames) {
    engine::SettingsStore::shared().setInt(Keys::Character, 3);
    const BrideFigure figure = build();
    // frames 1 2 3 3 2 1 of 0.1 s after a wait of 2 s; the cycle lasts 2.6 s
    const std::vector<std::pair<double, int>> timeline = {
        {1.95, 1}, {2.15, 2}, {2.25, 3}, {2.35, 3}, {2.45, 2}, {2.55, 1}, {4.0, 1}, {4.75, 2}, {4.85, 3}};
    double now = 0;
    for (const auto& [at, frame] : timeline) {
        // run() takes a duration, so only the gap since the last sample is run, such as 0.2 s from
        // 1.95 to 2.15.
        run(at - now);
        now = at;
        EXPECT_EQ(pictureShown(figure.blinkingEyes), eyes(3, frame)) << "at " << at;
    }
}

TEST_F(BrideFigureTest, ShuttingStopsTheBlinkAndReopeningTwiceRestartsItOnce) {
    engine::SettingsStore::shared().setInt(Keys::Character, 2);
    BrideFigure figure = build();
    run(2.15); // mid-blink
    figure.shutEyes();
    EXPECT_TRUE(figure.eyesShut());
    EXPECT_TRUE(figure.closedEyes->isVisible());
    EXPECT_EQ(figure.blinkingEyes->getNumberOfRunningActions(), 0u);
    // Frame 2 was showing at 2.15 s, so frame 1 here means that shutting also puts the first frame
    // back, besides stopping the action.
    EXPECT_EQ(pictureShown(figure.blinkingEyes), eyes(2, 1));
    run(3);
    EXPECT_EQ(pictureShown(figure.blinkingEyes), eyes(2, 1)) << "no blinking while shut";

    figure.reopenEyes();
    // The second call finds the eyes open and must not add another blink, hence the single running
    // action below.
    figure.reopenEyes();
    EXPECT_FALSE(figure.closedEyes->isVisible());
    EXPECT_EQ(figure.blinkingEyes->getNumberOfRunningActions(), 1u);
    run(1.95);
    EXPECT_EQ(pictureShown(figure.blinkingEyes), eyes(2, 1)) << "the cycle starts again from its wait";
    // 1.95 + 0.2 is 2.15 s after reopening, the middle of frame 2 in a cycle begun anew.
    run(0.2);
    EXPECT_EQ(pictureShown(figure.blinkingEyes), eyes(2, 2));
}

TEST_F(BrideFigureTest, ReopeningOpenEyesLeavesTheBlinkWhereItIs) {
    BrideFigure figure = build();
    run(1.9);
    figure.reopenEyes();
    // 1.9 + 0.25 is 2.15 s, which is frame 2; a blink restarted by reopenEyes() would be only 0.25
    // s into its wait and show frame 1.
    run(0.25);
    EXPECT_EQ(pictureShown(figure.blinkingEyes), eyes(1, 2)) << "not restarted at 1.9 s";
}

TEST_F(BrideFigureTest, EachActivityAddsItsLayersInItsOrder) {
    struct Case {
        const char* name;
        FigureStyle style;
        int faceZ;
        // Whether the style yields the layer at all; the figure's pointer is null for one it
        // leaves out.
        bool hair, dress, closed;
        std::vector<std::string> faceChildren; // in drawing order
    };
    // e1 stands twice in each row below: once for the still eyes and once for the blinking ones
    // over them.
    const std::string e1 = eyes(1, 1), e3 = eyes(1, 3);
    const std::string brows = "MakeupScene/Girls/Eyebrows/1.png", sclera = "MakeupScene/sclera.png";
    const std::string hair = "MakeupScene/Hair/Images/1.png";
    const std::string dull = "MassageScene/SkinIssues/dullness.png",
                      bags = "MassageScene/SkinIssues/eyebags.png",
                      freckles = "MassageScene/SkinIssues/freckles.png";
    // Fields not set here keep their defaults, and the row for this style expects a dress from
    // them. Its second sclera, at the end, is the afterHair entry.
    FigureStyle own; // what a ceremony scene writes for itself
    own.faceZ = 0;
    own.hair = false;
    own.closedEyes = true;
    own.afterHair = {{"MakeupScene/sclera.png", {0, 0}, 9}};
    // clang-format off
    const std::vector<Case> cases = {
        {"spa", FigureStyle::spa(), 1, true, true, true, {sclera, e1, e1, brows, hair, e3, "SpaScene/Fruits/Images/1.png"}},
        {"plucking", FigureStyle::plucking(), 0, true, true, false, {dull, bags, freckles, sclera, e1, e1, brows, hair}},
        {"massage", FigureStyle::massage(), 0, true, true, false, {dull, bags, freckles, sclera, e1, e1, brows, hair}},
        {"shower", FigureStyle::shower(3), 1, false, false, true,
         {sclera, e1, e1, brows, e3, "ShowerScene/Hair/3/start.png", "ShowerScene/wet hair.png",
          "ShowerScene/Hair/3/dry.png", "ShowerScene/Hair/3/final.png", "ShowerScene/Hair/3/color.png",
          "ShowerScene/hair shampoo.png", "ShowerScene/hair cond.png"}},
        {"a scene's own", own, 0, false, true, true, {sclera, e1, e1, brows, e3, "MakeupScene/sclera.png"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BrideFigure figure = build(c.style);
        EXPECT_EQ(figure.face->getLocalZOrder(), c.faceZ);
        EXPECT_EQ(figure.hair != nullptr, c.hair);
        EXPECT_EQ(figure.dress != nullptr, c.dress);
        EXPECT_EQ(figure.closedEyes != nullptr, c.closed);
        EXPECT_EQ(childPictures(figure.face), c.faceChildren);
        if (c.dress) {
            // added after the face: with face z 0 the dress is drawn over it, with face z 1 under it
            const std::string face = "MakeupScene/Girls/Body/face1.png",
                              dress = "MakeupScene/Girls/makeupdress.png";
            const std::vector<std::string> drawn =
                c.faceZ == 0 ? std::vector<std::string>{face, dress} : std::vector<std::string>{dress, face};
            EXPECT_EQ(childPictures(figure.body), drawn);
        }
        figure.body->removeFromParent();
    }
}

TEST_F(BrideFigureTest, ShowerLayersStartAsTheWashBegins) {
    const BrideFigure figure = build(FigureStyle::shower(1));
    std::vector<int> opacities;
    for (engine::Sprite* layer : figure.afterBrows) {
        opacities.push_back(layer->getOpacity());
    }
    // One value per layer, in the order of afterBrows: the first and fifth start opaque, while the
    // other five are present but fully transparent.
    EXPECT_EQ(opacities, (std::vector<int>{255, 0, 0, 0, 255, 0, 0}));
}

} // namespace
