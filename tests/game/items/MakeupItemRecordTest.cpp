// The makeup item's record rules: how a dictionary is read, how items are placed, and what
// choosing a sub-item, picking up and putting back the applier play, show and store.
#include "ItemFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DotBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/items/MakeupItem.h"

using namespace items_test;
using engine::Vec2;

namespace {

// The tests build a MakeupItem from a record, place it in a running scene and then drive it as a
// player would: choose a sub-item, pick up the applier, move it, put it back. Placing hands the
// item two parents, one for its picture and one for the applier and what lies beside it, and must
// come before anything can be shown. Results are read from the sprites, the brush, the recorded
// sounds and the settings store. The recorder, the store and the texture cache are shared by the
// items of a test, so some checks depend on the order of the calls or on clearing the recorder
// first.
class MakeupItemRecordTest : public ItemTest {
protected:
    // The base set-up has to run first because it creates the scene that both nodes are added to.
    // The page sits at the origin, so page points equal scene points until a test moves it.
    void SetUp() override {
        ItemTest::SetUp();
        holder = engine::Node::create();
        scene->addChild(holder);
        page = engine::Node::create();
        page->setPosition(0, 0);
        scene->addChild(page);
    }
    // The record is taken by value, so a caller can change its own copy and place another item
    // from it. The picture goes under holder; applier, bottle and shadow go on page. Items placed
    // earlier in the same test share these two nodes.
    std::shared_ptr<MakeupItem> place(engine::ValueMap record) {
        auto item = MakeupItem::create(std::move(record));
        item->addDefaultItem(holder.get(), page.get());
        return item;
    }
    // The particle effects among a node's children.
    static std::vector<engine::ParticleSystem*> effectsOf(const engine::Node& node) {
        // Only direct children are searched, and other node types are skipped by the cast. The
        // pointers are borrowed from the node and must not be used once an effect has left it.
        std::vector<engine::ParticleSystem*> found;
        for (const auto& child : node.getChildren()) {
            if (auto* fx = dynamic_cast<engine::ParticleSystem*>(child.get())) {
                found.push_back(fx);
            }
        }
        return found;
    }
    std::shared_ptr<engine::Node> holder, page;
};

TEST_F(MakeupItemRecordTest, MissingKeysReadAsZeroAndARecordStartsAtSubItemOne) {
    // Built directly and not placed, so the shadow, applier and trail checked at the end of the
    // test are null.
    MakeupItem item({});
    EXPECT_EQ(item.getName(), "");
    EXPECT_EQ(item.getItemCode(), 0);
    EXPECT_EQ(item.getCategoryCode(), 0);
    EXPECT_EQ(item.getParentCode(), 0); // no "Parent Code": the scene itself is the parent
    EXPECT_EQ(item.getPageNum(), 0);
    EXPECT_EQ(item.getSubItemsCount(), 0);
    EXPECT_EQ(item.getAnchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(item.getItemPosition(), (Vec2{0, 0}));
    EXPECT_EQ(item.getApplierHoldingRotation(), 0.0f);
    EXPECT_FALSE(item.getMaskable() || item.getRemovable() || item.getOptional() || item.getIsRemover());
    EXPECT_FALSE(item.getHasBottle() || item.getHasShadow() || item.getHasParticles() ||
                 item.getIsApplierChangable() || item.getIsLocal());
    EXPECT_TRUE(item.getMaskShapeArray().empty());
    EXPECT_EQ(item.getMaskSize(), 0);
    // The one number that does not start at 0: sub-item pictures are numbered from 1, and 1 counts
    // as already chosen.
    EXPECT_EQ(item.getSelectedSubItemNum(), 1);
    EXPECT_EQ(item.getVoiceOverCount(), 0);
    EXPECT_EQ(item.getShadow(), nullptr);
    EXPECT_EQ(item.getApplier(), nullptr);
    EXPECT_EQ(item.getApplierParticles(), nullptr);
}

TEST_F(MakeupItemRecordTest, EveryKeyIsReadUnderItsExactSpelling) {
    const engine::ValueArray shape{engine::Value("{1,2}"), engine::Value("{3,4}")};
    // Item code 107 and category code 117 differ on purpose of the check, as do the other points
    // and names, so two keys read into each other's field would show.
    MakeupItem item({{"Name", "Blush"},
                     {"Item Code", 107},
                     {"Category Code", 117},
                     {"Anchor Point", "{0.5,0}"},
                     {"MultiResType", "Average"},
                     {"Position", "{156.5,117.5}"},
                     {"ZOrder", 4},
                     {"isLocal", true},
                     {"Parent Code", 101},
                     {"Patch Name", "patch"},
                     {"Applier Name", "applier.png"},
                     {"Applier Position", "{80,70}"},
                     {"Applier Holding Position Offset", "{10,-20}"},
                     {"Applier Holding Rotation", 35.5},
                     {"Is Applier Changable", true},
                     {"HasBottle", true},
                     {"Bottle Name", "bottle.png"},
                     {"Bottle Position", "{120,50}"},
                     {"Maskable", true},
                     {"Removable", true},
                     {"Optional", true},
                     {"Mask Image Name", "mask.png"},
                     {"Mask Image Position Offset", "{4,5}"},
                     {"Mask Image Rotation", 15.0},
                     {"Mask Shape", "circle"},
                     {"Maks Shape Array", shape},
                     {"Mask Size", 22},
                     {"Subitems Count", 8},
                     {"Subitems Name Prefix", "Blush/"},
                     {"Thumbnails Name Prefix", "Thumbs/"},
                     {"Page Number", 6},
                     {"HasShadow", true},
                     {"Shadow Name", "shadow.png"},
                     {"Shadow Position", "{80,20}"},
                     {"Has Paritcles", true},
                     {"Particles Name", "sparkle.plist"}});
    EXPECT_EQ(item.getName(), "Blush");
    EXPECT_EQ(item.getItemCode(), 107);
    EXPECT_EQ(item.getCategoryCode(), 117);
    EXPECT_EQ(item.getAnchorPoint(), (Vec2{0.5f, 0}));
    EXPECT_EQ(item.getMultiResType(), "Average");
    EXPECT_EQ(item.getItemPosition(), (Vec2{156.5f, 117.5f}));
    EXPECT_EQ(item.getZOrder(), 4);
    EXPECT_TRUE(item.getIsLocal());
    EXPECT_EQ(item.getParentCode(), 101);
    EXPECT_EQ(item.getPatchName(), "patch");
    EXPECT_EQ(item.getApplierName(), "applier.png");
    EXPECT_EQ(item.getApplierPosition(), (Vec2{80, 70}));
    EXPECT_EQ(item.getApplierHoldingOffset(), (Vec2{10, -20}));
    EXPECT_FLOAT_EQ(item.getApplierHoldingRotation(), 35.5f);
    EXPECT_TRUE(item.getIsApplierChangable());
    EXPECT_TRUE(item.getHasBottle());
    EXPECT_EQ(item.getBottleName(), "bottle.png");
    EXPECT_EQ(item.getBottlePosition(), (Vec2{120, 50}));
    EXPECT_TRUE(item.getMaskable() && item.getRemovable() && item.getOptional());
    EXPECT_EQ(item.getMaskImageName(), "mask.png");
    EXPECT_EQ(item.getMaskOffset(), (Vec2{4, 5}));
    EXPECT_FLOAT_EQ(item.getMaskRotation(), 15);
    EXPECT_EQ(item.getMaskShape(), "circle");
    // The array is kept as it was written, as strings; its points are not converted while the
    // record is read.
    EXPECT_EQ(item.getMaskShapeArray(), shape);
    EXPECT_EQ(item.getMaskSize(), 22);
    EXPECT_EQ(item.getSubItemsCount(), 8);
    EXPECT_EQ(item.getSubItemsNamePrefix(), "Blush/");
    EXPECT_EQ(item.getThumbnailPrefix(), "Thumbs/");
    EXPECT_EQ(item.getPageNum(), 6);
    EXPECT_TRUE(item.getHasShadow());
    EXPECT_EQ(item.getShadowName(), "shadow.png");
    EXPECT_EQ(item.getShadowPosition(), (Vec2{80, 20}));
    EXPECT_TRUE(item.getHasParticles());
    EXPECT_EQ(item.getParticlesName(), "sparkle.plist");

    // Spelled the way one would expect, the two odd keys are lost.
    MakeupItem corrected({{"Mask Shape Array", shape}, {"Has Particles", true}});
    // An unknown key is ignored without an error, so a corrected spelling behaves like an absent
    // key and the default stays.
    EXPECT_TRUE(corrected.getMaskShapeArray().empty());
    EXPECT_FALSE(corrected.getHasParticles());
}

TEST_F(MakeupItemRecordTest, PointsAreTwoNumbersInCurlyBraces) {
    // Spaces and signs inside the braces are accepted. Absent braces, a single number, empty text
    // or a value that is not a string gives {0,0} as a whole; "{10}" does not become {10,0}.
    const struct {
        engine::Value text;
        Vec2 point;
    } cases[] = {
        {"{12,40}", {12, 40}}, {"{ 1.5 , -2 }", {1.5f, -2}}, {"10,20", {0, 0}}, {"{10}", {0, 0}},
        {"", {0, 0}},          {engine::Value(5), {0, 0}},
    };
    for (const auto& c : cases) {
        MakeupItem item({{"Position", c.text}});
        EXPECT_EQ(item.getItemPosition(), c.point) << c.text.toJson();
    }
}

TEST_F(MakeupItemRecordTest, APlainItemTakesTheScalingRuleNamedExactly) {
    engine::Director::get().setWinSize({1280, 960}); // X doubles, Y stays
    const struct {
        const char* type;
        // With factors of 2 in x and 1 in y, Stretch keeps both, Average gives (2 + 1) / 2 = 1.5,
        // Max gives 2 and Min gives 1. A name in another case matches no rule and leaves the scale
        // at 1.
        float sx, sy;
    } cases[] = {{"Stretch", 2, 1}, {"Average", 1.5f, 1.5f}, {"Max", 2, 2}, {"Min", 1, 1}, {"stretch", 1, 1},
                 {"", 1, 1},        {"AVERAGE", 1, 1}};
    for (const auto& c : cases) {
        engine::ValueMap record = plainRecord(120, 120);
        record["MultiResType"] = c.type;
        // The plain record is local by default, and a local item skips both the scaling rule and
        // the conversion of its position.
        record["isLocal"] = false;
        auto item = place(record);
        EXPECT_FLOAT_EQ(item->getItemSprite()->getScaleX(), c.sx) << c.type;
        EXPECT_FLOAT_EQ(item->getItemSprite()->getScaleY(), c.sy) << c.type;
        // The position is converted whatever the rule: x goes from 200 to 400 and y stays 300.
        EXPECT_EQ(item->getItemSprite()->getPosition(), (Vec2{400, 300})) << c.type; // converted
    }
    // Local: used as written, no rule.
    engine::ValueMap local = plainRecord(120, 120);
    // Stretch would show as a scale of 2 in x if a local item obeyed the rule.
    local["MultiResType"] = "Stretch";
    auto item = place(local);
    EXPECT_FLOAT_EQ(item->getItemSprite()->getScaleX(), 1);
    EXPECT_EQ(item->getItemSprite()->getPosition(), (Vec2{200, 300}));
    EXPECT_EQ(item->getItemSprite()->getParent(), holder.get());
    EXPECT_EQ(item->getItemSprite()->getLocalZOrder(), 2);
    EXPECT_EQ(item->getItemSprite()->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(item->getItemSprite()->picturePath(), "Plain/1.png");
}

TEST_F(MakeupItemRecordTest, PlacingPutsApplierBottleAndShadowOnThePage) {
    engine::ValueMap record = plainRecord(112, 112);
    record["HasBottle"] = true;
    record["Bottle Name"] = "bottle.png";
    record["Bottle Position"] = "{100,40}";
    record["HasShadow"] = true;
    record["Shadow Name"] = "shadow.png";
    record["Shadow Position"] = "{80,20}";
    auto item = place(record);
    engine::Sprite* applier = item->getApplier();
    ASSERT_NE(applier, nullptr);
    EXPECT_EQ(applier->getParent(), page.get());
    // On the page the applier is tagged with its item code, and the bottle with the code plus 100:
    // 112 and 212. Item codes on one page must not lie 100 apart, or a search by tag could find
    // the wrong node.
    EXPECT_EQ(applier->getTag(), 112);
    EXPECT_EQ(applier->getLocalZOrder(), 1);
    EXPECT_EQ(applier->getPosition(), (Vec2{80, 60}));
    engine::Node* bottle = page->getChildByTag(212);
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->getLocalZOrder(), 0);
    EXPECT_EQ(bottle->getPosition(), (Vec2{100, 40}));
    ASSERT_NE(item->getShadow(), nullptr);
    EXPECT_EQ(item->getShadow()->getParent(), page.get());
    EXPECT_EQ(item->getShadow()->getPosition(), (Vec2{80, 20}));
    // The shadow has no tag, so it can only be reached through getShadow.
    EXPECT_EQ(item->getShadow()->getTag(), engine::Node::kInvalidTag);
}

TEST_F(MakeupItemRecordTest, ApplyingTheSelectedSubItemChangesNothing) {
    for (auto record : {maskableRecord(), removableRecord(), plainRecord(112, 112)}) {
        // With this flag a change of sub-item also changes the applier's picture, so a change
        // wrongly carried out would show there too.
        record["Is Applier Changable"] = true;
        auto item = place(record);
        // None of the three records uses this picture. It is put in the cache only as a marker:
        // while it is there, the cache has not been emptied.
        engine::TextureCache::shared().get("bottle.png");
        const std::string picture = item->getItemSprite()->picturePath();
        engine::Sprite* shown = item->getItemSprite();
        item->applySubItem(1, true);
        // The recorder is not cleared between rounds, so in the second and third round this also
        // requires the previous item's change to sub-item 2 to have been silent.
        EXPECT_TRUE(audio->entries().empty());
        EXPECT_EQ(item->getItemSprite(), shown);
        EXPECT_EQ(item->getItemSprite()->picturePath(), picture);
        EXPECT_EQ(item->getApplier()->picturePath(), "applier.png");
        EXPECT_TRUE(engine::TextureCache::shared().contains("bottle.png")); // the cache was not emptied
        // A real change does empty it and swaps the applier.
        item->applySubItem(2, true);
        EXPECT_FALSE(engine::TextureCache::shared().contains("bottle.png"));
        // The applier's picture is the thumbnail prefix, then "Applier/", then the sub-item's
        // number.
        EXPECT_EQ(item->getApplier()->picturePath(), "Thumbs/Applier/2.png");
    }
}

TEST_F(MakeupItemRecordTest, VoiceOversSpeakOnEveryOtherOpportunityOfChoicesAndReleases) {
    auto item = place(plainRecord(112, 112));
    // Counts the recorded paths that start with the voice-over folder; each comparison adds 0 or
    // 1.
    const auto voices = [&] {
        int n = 0;
        for (const auto& path : effects()) {
            n += path.rfind("Voice overs/", 0) == 0;
        }
        return n;
    };
    item->applySubItem(2, true); // 1st opportunity: speaks
    EXPECT_EQ(voices(), 1);
    item->applySubItem(3, true); // 2nd: silent
    EXPECT_EQ(voices(), 1);
    // Moves the applier by hand in place of a drag. Only a release above y 380 counts as an
    // opportunity, and 400 is above it.
    item->getApplier()->setPosition(80, 400);
    item->putBackApplier(); // 3rd (a release above 380): speaks
    EXPECT_EQ(voices(), 2);
    // Putting back starts a movement towards the resting place; it is stopped so that the position
    // set next is the one the second release sees.
    item->getApplier()->stopAllActions();
    item->getApplier()->setPosition(80, 300);
    item->putBackApplier();       // below 380: no opportunity
    item->applySubItem(4, false); // no feedback: no opportunity
    item->applySubItem(5, true);  // 4th: silent
    item->applySubItem(6, true);  // 5th: speaks
    EXPECT_EQ(voices(), 3);
    // The counter holds opportunities, not spoken lines: four choices with feedback and one high
    // release make 5, of which the 1st, 3rd and 5th spoke. The low release and the silent choice
    // did not move it.
    EXPECT_EQ(item->getVoiceOverCount(), 5);
    const auto played = effects();
    // Three effects in all, so category 112 adds no sound of its own to the voice-overs.
    ASSERT_EQ(played.size(), 3u);
    for (const auto& path : played) {
        // The prefix "Voice overs/" is 12 characters long, so the number starts at index 12, and
        // stoi stops at the first character that is not a digit.
        const int n = std::stoi(path.substr(12));
        EXPECT_TRUE(n >= 1 && n <= 10) << path;
    }
    EXPECT_LE(std::stoi(played[1].substr(12)), 6) << "a release speaks one of six";
}

TEST_F(MakeupItemRecordTest, TheSoundOfAChoiceFollowsOptionalCategoryAndCode) {
    const struct {
        int itemCode, category;
        bool optional;
        int n;
        std::vector<std::string> sounds; // "voice" for any voice-over
    } cases[] = {
        {112, 112, true, 1, {"mfx/undo.mp3"}},
        {110, 110, true, 1, {"mfx/undo.mp3"}},
        {110, 110, false, 2, {"mfx/chime1.mp3"}},
        {130, 121, false, 2, {"mfx/chime1.mp3"}},
        {123, 123, false, 2, {"mfx/chime1.mp3"}},
        {124, 124, false, 2, {"mfx/chime1.mp3"}},
        {101, 101, false, 2, {}},
        {102, 122, false, 2, {"voice"}},
    };
    for (const auto& c : cases) {
        audio->clearEntries();
        engine::ValueMap record = plainRecord(c.itemCode, c.category);
        record["Optional"] = c.optional;
        auto item = place(record);
        // A fresh item already has sub-item 1 selected, and choosing it again does nothing.
        // Setting 3 first makes the choice of 1 a real change.
        if (c.n == 1) {
            item->setSelectedSubItemNum(3);
        }
        item->applySubItem(c.n, true);
        auto played = effects();
        // The line spoken is picked at random, so its path is replaced by a fixed word before
        // comparing. Each item is new, so its first opportunity is one that speaks.
        for (auto& p : played) {
            if (p.rfind("Voice overs/", 0) == 0) {
                p = "voice";
            }
        }
        EXPECT_EQ(played, c.sounds) << "item " << c.itemCode << " category " << c.category;
        audio->clearEntries();
        // Picks a sub-item other than the one just applied, so the silence comes from the missing
        // feedback and not from an unchanged selection.
        item->applySubItem(c.n == 1 ? 2 : 1, false);
        EXPECT_TRUE(audio->entries().empty()) << "without feedback, item " << c.itemCode;
    }
}

TEST_F(MakeupItemRecordTest, ParticleEffectsOfAChoice) {
    engine::ValueMap earrings = plainRecord(118, 118);
    earrings["Optional"] = true;
    earrings["Has Paritcles"] = true;
    earrings["Particles Name"] = "sparkle.plist";
    auto set = place(earrings);
    set->applySubItem(3, true);
    auto sparkles = effectsOf(*set->getItemSprite());
    ASSERT_EQ(sparkles.size(), 3u);
    // Category 118 gets three effects at these points instead of one at the picture's centre,
    // which for Plain/3.png would be (11.5, 10).
    const Vec2 expected[] = {{310, 300}, {50, 300}, {200, 150}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sparkles[i]->getPosition(), expected[i]);
        EXPECT_EQ(sparkles[i]->getLocalZOrder(), 11);
        EXPECT_EQ(sparkles[i]->descriptionPath(), "sparkle.plist");
    }
    // Only the last sound is compared, which leaves room for a voice-over before it.
    EXPECT_EQ(effects().back(), "mfx/earings.mp3");
    // Sub-item 1 of an optional item: the undo sound and nothing added.
    audio->clearEntries();
    set->applySubItem(1, true);
    // Still the three from sub-item 3: going back to sub-item 1 neither adds effects nor takes the
    // old ones away.
    EXPECT_EQ(effectsOf(*set->getItemSprite()).size(), 3u);
    EXPECT_EQ(effects(), std::vector<std::string>{"mfx/undo.mp3"});
    // Not optional: sub-item 1 of category 118 still adds nothing and plays no earrings sound.
    earrings["Optional"] = false;
    auto plain118 = place(earrings);
    plain118->applySubItem(2, true);
    plain118->applySubItem(1, true);
    // These three come from the choice of sub-item 2; the choice of 1 added none.
    EXPECT_EQ(effectsOf(*plain118->getItemSprite()).size(), 3u);

    // Other categories: one effect at the picture's centre, replaced by the next choice.
    const struct {
        int category;
        const char* sound;
    } cases[] = {{119, "mfx/earings.mp3"}, {120, "mfx/magic.mp3"}, {126, nullptr}};
    for (const auto& c : cases) {
        engine::ValueMap record = plainRecord(150, c.category);
        record["Has Paritcles"] = true;
        record["Particles Name"] = "sparkle.plist";
        auto item = place(record);
        audio->clearEntries();
        // Two choices in a row show the replacement: one effect must remain, placed for the second
        // picture, at (25 / 2, 20 / 2) = (12.5, 10).
        item->applySubItem(4, true); // Plain/4.png: 24 x 20
        item->applySubItem(5, true); // Plain/5.png: 25 x 20
        auto fx = effectsOf(*item->getItemSprite());
        ASSERT_EQ(fx.size(), 1u) << c.category;
        EXPECT_EQ(fx[0]->getTag(), 800);
        EXPECT_EQ(fx[0]->getLocalZOrder(), 11);
        EXPECT_EQ(fx[0]->getPosition(), (Vec2{12.5f, 10}));
        const auto played = effects();
        // Category 126 has no sound of its own. The fallback keeps a null pointer from being
        // compared with a std::string, which is undefined.
        const int extra = int(std::count(played.begin(), played.end(), c.sound ? c.sound : ""));
        // The effect is replaced but the sound plays on both choices, hence 2.
        EXPECT_EQ(extra, c.sound ? 2 : 0) << c.category;
    }
    // Without feedback no effect is added.
    engine::ValueMap quiet = plainRecord(151, 126);
    quiet["Has Paritcles"] = true;
    quiet["Particles Name"] = "sparkle.plist";
    auto item = place(quiet);
    item->applySubItem(2, false);
    EXPECT_TRUE(effectsOf(*item->getItemSprite()).empty());
}

TEST_F(MakeupItemRecordTest, MascaraColourIsStoredAndChoosesTheFolderOfTheStyles) {
    auto colour = place(plainRecord(109, 109));
    auto style = place(plainRecord(110, 110));
    colour->applySubItem(2, true);
    // The two items do not know each other. The colour's number passes from item 109 to item 110
    // through the shared settings store, so the colour has to be chosen before the style.
    EXPECT_EQ(engine::SettingsStore::shared().getInt("Mascara", 0), 2);
    style->applySubItem(3, true);
    // The folder is the stored colour and the file is the sub-item's number less one: colour 2 and
    // sub-item 3 give Plain/2/2.png. Sub-item 1 has no colour folder and reads Plain/1.png
    // directly.
    EXPECT_EQ(style->getItemSprite()->picturePath(), "Plain/2/2.png");
    EXPECT_TRUE(style->getItemSprite()->hasPicture());
    style->applySubItem(1, true);
    EXPECT_EQ(style->getItemSprite()->picturePath(), "Plain/1.png");
    // Never stored: colour 1.
    engine::SettingsStore::openShared("");
    // The previous choice was 1, so 2 is a real change and its path is built anew, now with the
    // default colour: Plain/1/1.png.
    style->applySubItem(2, true);
    EXPECT_EQ(style->getItemSprite()->picturePath(), "Plain/1/1.png");
}

TEST_F(MakeupItemRecordTest, ItemCodesWithTheirOwnPictureRules) {
    // 104, lenses: the old picture fades out over the new one and leaves.
    auto lenses = place(plainRecord(104, 104));
    lenses->applySubItem(3, false);
    EXPECT_EQ(lenses->getItemSprite()->picturePath(), "Plain/3.png");
    // The new picture is shown at once, and the old one becomes its child so that it is drawn over
    // it while fading.
    ASSERT_EQ(lenses->getItemSprite()->getChildrenCount(), 1u);
    auto* old = dynamic_cast<engine::Sprite*>(lenses->getItemSprite()->getChildren()[0].get());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->picturePath(), "Plain/1.png");
    EXPECT_EQ(old->getPosition(), (Vec2{11.5f, 10})); // centre of Plain/3.png (23 x 20)
    // After 0.25 seconds the fade is under way; after 0.6 seconds in all the old sprite has been
    // removed, not merely made transparent.
    run(0.25);
    EXPECT_GT(old->getOpacity(), 0);
    EXPECT_LT(old->getOpacity(), 255);
    run(0.35);
    EXPECT_EQ(lenses->getItemSprite()->getChildrenCount(), 0u);

    // 125, dress-up hair: figure 2 takes a fixed picture for sub-item 1 only.
    for (int figure : {1, 2}) {
        // The figure is read from the settings store under exactly this spelling of the key.
        engine::SettingsStore::shared().setInt("Caharacter", figure);
        auto hair = place(plainRecord(125, 125));
        // Moves away from sub-item 1 first, because choosing the selected one would return before
        // the picture rule is reached.
        hair->applySubItem(2, false);
        hair->applySubItem(1, false);
        EXPECT_EQ(hair->getItemSprite()->picturePath(),
                  figure == 2 ? "MakeupScene/Hair/Images/Dressup/5.png" : "Plain/1.png");
    }

    // 127: scaled to 0.26 on every choice.
    auto veil = place(plainRecord(127, 127));
    // Placing alone does not scale; the factor is set only once a sub-item has been chosen.
    EXPECT_FLOAT_EQ(veil->getItemSprite()->getScale(), 1);
    veil->applySubItem(2, false);
    EXPECT_FLOAT_EQ(veil->getItemSprite()->getScale(), 0.26f);
}

TEST_F(MakeupItemRecordTest, OnlyPlacingAndRemovableChangesTurnTheBrush) {
    engine::ValueMap maskableTurned = maskableRecord();
    maskableTurned["Mask Image Rotation"] = 30.0;
    auto lipstick = place(maskableTurned);
    // The record's mask rotation reaches the brush on placing, but a maskable item loses it at the
    // first colour change and does not get it back in the steps below.
    EXPECT_FLOAT_EQ(lipstick->getBrush().brush().getRotation(), 30) << "placed";
    lipstick->applySubItem(2, true);
    EXPECT_FLOAT_EQ(lipstick->getBrush().brush().getRotation(), 0) << "colour change";
    lipstick->eraseSelected();
    EXPECT_FLOAT_EQ(lipstick->getBrush().brush().getRotation(), 0) << "erasing";
    EXPECT_EQ(lipstick->getBrush().brush().getBlendFunc(), engine::BlendPair::erase());
    // Painting after erasing puts the brush back to normal blending without restoring the
    // rotation.
    lipstick->applyMask({100, 100});
    EXPECT_FLOAT_EQ(lipstick->getBrush().brush().getRotation(), 0) << "leaving erase mode";
    EXPECT_EQ(lipstick->getBrush().brush().getBlendFunc(), engine::BlendPair::normal());

    engine::ValueMap removableTurned = removableRecord();
    removableTurned["Mask Image Rotation"] = 30.0;
    auto skin = place(removableTurned);
    EXPECT_FLOAT_EQ(skin->getBrush().brush().getRotation(), 30) << "placed";
    // A removable item's brush starts in erase blending, because stroking it wipes the layer away
    // instead of painting on it.
    EXPECT_EQ(skin->getBrush().brush().getBlendFunc(), engine::BlendPair::erase());
    skin->eraseSelected();
    EXPECT_FLOAT_EQ(skin->getBrush().brush().getRotation(), 0) << "erasing";
    skin->applySubItem(2, true);
    EXPECT_FLOAT_EQ(skin->getBrush().brush().getRotation(), 30) << "removable sub-item";
    // Erasing sets the rotation to 0 first, so the 30 checked below can only come from the reset.
    skin->eraseSelected();
    skin->resetRemovableItem(1);
    EXPECT_FLOAT_EQ(skin->getBrush().brush().getRotation(), 30) << "reset";
}

TEST_F(MakeupItemRecordTest, PickingUpAndPuttingBackTheApplier) {
    engine::ValueMap record = maskableRecord();
    record["Applier Holding Rotation"] = 40.0;
    record["Applier Holding Position Offset"] = "{10,20}";
    record["Mask Image Position Offset"] = "{3,4}";
    record["HasShadow"] = true;
    record["Shadow Name"] = "shadow.png";
    record["Has Paritcles"] = true;
    record["Particles Name"] = "sparkle.plist";
    // Moved before placing, so finger points in the scene and applier points in the page differ by
    // 50 in y; a conversion left out would show.
    page->setPosition(0, 50); // the applier's parent is not at the origin
    auto item = place(record);
    engine::Sprite* applier = item->getApplier();

    item->setUpApplierPrefs();
    EXPECT_FLOAT_EQ(applier->getRotation(), 40);
    EXPECT_FALSE(item->getShadow()->isVisible());
    engine::ParticleSystem* trail = item->getApplierParticles();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getParent(), page.get());
    // A z-order of -1 draws the trail behind the applier and the other nodes of the page.
    EXPECT_EQ(trail->getLocalZOrder(), -1);
    ASSERT_EQ(audio->entries("effect").size(), 1u);
    // Copied so that its id can be used later to ask whether this very loop has ended.
    const auto loop = audio->entries("effect")[0];
    EXPECT_EQ(loop.path, "mfx/shimmer.mp3");
    EXPECT_TRUE(loop.loop);

    // The applier follows the finger, held at its offset; the trail follows the applier.
    item->applyMask({300, 500});
    EXPECT_EQ(applier->getPosition(), (Vec2{290, 470})); // (300 - 10, 500 + 20) in the page, 50 up
    // The trail starts at the applier's point shifted by the mask offset, with x subtracted and y
    // added: (290 - 3, 470 + 4).
    EXPECT_EQ(trail->getSourcePosition(), (Vec2{287, 474}));
    ASSERT_EQ(item->getBrush().brush().dots().size(), 1u);
    // The 60 x 40 canvas is centred at (100, 100), so its corner lies at (70, 80). The dot is
    // measured from the finger and not from the applier, giving (227, 424); a point outside the
    // canvas is still recorded.
    EXPECT_EQ(item->getBrush().brush().dots()[0].centre, (Vec2{300 - 70 - 3, 500 - 80 + 4}));

    // The plain trail pointer dangles once the applier is put back. The weak pointer can tell that
    // the trail is gone without touching it.
    const std::weak_ptr<engine::Node> trailAlive = trail->shared();
    item->putBackApplier(); // released above y 380: the first opportunity speaks
    EXPECT_EQ(item->getApplierParticles(), nullptr);
    EXPECT_TRUE(trailAlive.expired()) << "the trail leaves the page";
    EXPECT_FALSE(audio->isEffectActive(loop.id));
    const auto played = audio->entries("effect");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].path.rfind("Voice overs/", 0), 0u);
    EXPECT_TRUE(audio->isEffectActive(played[1].id)) << "ending the loop must not cut off the voice-over";
    EXPECT_EQ(applier->getLocalZOrder(), 0);
    // The shadow stays hidden while the applier is on its way back and shows again only on
    // arrival, together with the resting position and zero rotation.
    EXPECT_FALSE(item->getShadow()->isVisible());
    run(0.35);
    EXPECT_EQ(applier->getPosition(), (Vec2{50, 60}));
    EXPECT_FLOAT_EQ(applier->getRotation(), 0);
    EXPECT_TRUE(item->getShadow()->isVisible());

    // A second pick-up without a release leaves one trail, not two.
    item->setUpApplierPrefs();
    item->setUpApplierPrefs();
    EXPECT_EQ(effectsOf(*page).size(), 1u);
    // The second pick-up must end the loop of the first, otherwise three sounds would be active
    // here.
    EXPECT_EQ(audio->activeEffects().size(), 2u); // the voice-over and one painting loop

    // Item 127 sprays.
    audio->clearEntries();
    // The record can be changed and used again because place took a copy. The recorder was cleared
    // just before, so only this item's sounds are compared.
    record["Item Code"] = 127;
    auto veil = place(record);
    veil->setUpApplierPrefs();
    EXPECT_EQ(effects(), std::vector<std::string>{"mfx/spray.mp3"});
}

TEST_F(MakeupItemRecordTest, CallsOnTheWrongKindOfItemDoNothingHarmful) {
    auto plain = place(plainRecord(112, 112));
    plain->eraseSelected();
    plain->eraseMakeup({200, 300}, 10); // no canvas to erase
    plain->applyMask({200, 300});       // no canvas to paint; the applier still follows
    // This record has no holding offset and the page is at the origin, so the applier lands
    // exactly on the finger's point.
    EXPECT_EQ(plain->getApplier()->getPosition(), (Vec2{200, 300}));
    plain->resetRemovableItem(2); // no canvas to replace; the picture still changes
    EXPECT_EQ(plain->getItemSprite()->picturePath(), "Plain/2.png");
    EXPECT_EQ(plain->getBaseCanvas(), nullptr);

    // Never given to addDefaultItem, so it has no picture, canvas or applier, and each call has to
    // cope with their absence.
    MakeupItem unplaced(maskableRecord());
    unplaced.applySubItem(2, true);
    unplaced.applyMask({1, 1});
    unplaced.setUpApplierPrefs();
    unplaced.putBackApplier();
    // The selection moves although there is nothing to show, so the chosen number does not depend
    // on the item being placed.
    EXPECT_EQ(unplaced.getSelectedSubItemNum(), 2);
}

} // namespace
