/*
 * Runs one makeup item from its data record to the picture on the bride. addDefaultItem shows
 * sub-item 1 in one of three ways (maskable, removable or plain) and places the tool on its page;
 * applySubItem later changes the sub-item along the same three ways. A drag goes through
 * setUpApplierPrefs, then applyMask for each point, then putBackApplier. Erasing starts with
 * eraseSelected and goes on through eraseMakeup. Painting and erasing share the canvas brush, and
 * eraseMode records that it must be renewed before paint can go on again.
 */
#include "game/items/MakeupItem.h"

#include "engine/actions/Action.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DotBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/common/BrideChoices.h"
#include "game/common/MultiRes.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/items/ItemCodes.h"

#include <algorithm>
#include <iterator>

using engine::BlendPair;
using engine::Vec2;

namespace {

constexpr int kParticleZ = 11;
constexpr int kCentreEffectTag = 800;

} // namespace

// The keys must match the data file letter for letter, including "Maks Shape Array" and "Has
// Paritcles"; a key that does not match reads as a missing one, without a warning from here.
MakeupItem::MakeupItem(engine::ValueMap record) {
    const engine::Value dict(std::move(record));
    name = dict["Name"].asString();
    itemCode = dict["Item Code"].asInt();
    categoryCode = dict["Category Code"].asInt();
    anchorPoint = dict["Anchor Point"].asPoint();
    multiResType = dict["MultiResType"].asString();
    position = dict["Position"].asPoint();
    zOrder = dict["ZOrder"].asInt();
    isLocal = dict["isLocal"].asBool();
    parentCode = dict["Parent Code"].asInt();
    patchName = dict["Patch Name"].asString();
    applierName = dict["Applier Name"].asString();
    applierPosition = dict["Applier Position"].asPoint();
    applierHoldingOffset = dict["Applier Holding Position Offset"].asPoint();
    applierHoldingRotation = dict["Applier Holding Rotation"].asFloat();
    isApplierChangable = dict["Is Applier Changable"].asBool();
    hasBottle = dict["HasBottle"].asBool();
    bottleName = dict["Bottle Name"].asString();
    bottlePosition = dict["Bottle Position"].asPoint();
    maskable = dict["Maskable"].asBool();
    removable = dict["Removable"].asBool();
    optional = dict["Optional"].asBool();
    maskImageName = dict["Mask Image Name"].asString();
    maskOffset = dict["Mask Image Position Offset"].asPoint();
    maskRotation = dict["Mask Image Rotation"].asFloat();
    maskShape = dict["Mask Shape"].asString();
    maskShapeArray = dict["Maks Shape Array"].asArray();
    maskSize = dict["Mask Size"].asInt();
    subItemsCount = dict["Subitems Count"].asInt();
    subItemsNamePrefix = dict["Subitems Name Prefix"].asString();
    thumbnailPrefix = dict["Thumbnails Name Prefix"].asString();
    pageNum = dict["Page Number"].asInt();
    hasShadow = dict["HasShadow"].asBool();
    shadowName = dict["Shadow Name"].asString();
    shadowPosition = dict["Shadow Position"].asPoint();
    hasParticles = dict["Has Paritcles"].asBool();
    particlesName = dict["Particles Name"].asString();

    voiceOverCount = 0;
    // Matches the picture addDefaultItem shows, so choosing sub-item 1 first changes nothing.
    selectedSubItemNum = 1;
    shadow = nullptr;
    applierParticles = nullptr;
}

MakeupItem::~MakeupItem() = default;

std::shared_ptr<MakeupItem> MakeupItem::create(engine::ValueMap record) {
    return std::make_shared<MakeupItem>(std::move(record));
}

std::string MakeupItem::subItemPath(int n) const {
    return engine::format("%s%i.png", subItemsNamePrefix.c_str(), n);
}

// Maskable is tested first here and in applySubItem, so an item marked both maskable and removable
// is treated as maskable throughout. Without a page the item gets no applier, bottle or shadow,
// which is why the other methods test those pointers.
void MakeupItem::addDefaultItem(engine::Node* parent, engine::Node* page) {
    auto sprite = engine::Sprite::create(engine::format("%s1.png", subItemsNamePrefix.c_str()));
    // A canvas pixel is a picture pixel: the canvases take the position as it is.
    if (maskable) {
        itemSprite = sprite;
        canvas.makeMaskable(parent, position, zOrder, sprite, maskRotation);
    } else if (removable) {
        itemSprite = sprite;
        canvas.brush().renew(BlendPair::erase(), maskRotation);
        canvas.makeRemovable(parent, position, zOrder, sprite);
    } else {
        sprite->setAnchorPoint(anchorPoint);
        // A local position is already in the parent's own coordinates; any other is a design
        // position that must be scaled to the screen together with the sprite.
        if (!isLocal) {
            multiResObject(sprite.get());
            sprite->setPosition(MultiRes::getMultiResX(position.x), MultiRes::getMultiResY(position.y));
        } else {
            sprite->setPosition(position);
        }
        // Without a parent the sprite is still made and kept, just not shown.
        if (parent) {
            parent->addChild(sprite, zOrder);
        }
        itemSprite = sprite;
    }

    if (!page) {
        return;
    }
    auto applierSprite = engine::Sprite::create(applierName);
    applierSprite->setPosition(applierPosition);
    // The page owns the applier and the shadow; the item keeps plain pointers, so the page must
    // outlive their use here.
    applier = applierSprite.get();
    page->addChild(std::move(applierSprite), 1, itemCode);
    if (hasBottle) {
        auto bottle = engine::Sprite::create(bottleName);
        bottle->setPosition(bottlePosition);
        // The bottle's tag is derived from the item's, so both can be found on the page: item 109
        // has its applier at tag 109 and its bottle at 209. The bottle's z of 0 keeps it behind
        // the applier's 1.
        page->addChild(std::move(bottle), 0, itemCode + 100);
    }
    if (hasShadow) {
        auto shadowSprite = engine::Sprite::create(shadowName);
        shadowSprite->setPosition(shadowPosition);
        shadow = shadowSprite.get();
        page->addChild(std::move(shadowSprite), 0);
    }
}

// Any other text, an empty one included, leaves the node's scale as it is.
void MakeupItem::multiResObject(engine::Node* node) const {
    if (multiResType == "Stretch") {
        MultiRes::doMultiResStretch(node);
    } else if (multiResType == "Average") {
        MultiRes::doMultiResAverage(node);
    } else if (multiResType == "Max") {
        MultiRes::doMultiResMax(node);
    } else if (multiResType == "Min") {
        MultiRes::doMultiResMin(node);
    }
}

void MakeupItem::applyMask(Vec2 worldPoint) {
    // After erasing, the brush would still remove paint, so the first painted point swaps it for a
    // normal one. Clearing the flag makes this happen once and not at each point of the drag.
    if (eraseMode) {
        eraseMode = false;
        canvas.brush().renew(BlendPair::normal(), 0);
    }
    if (applier) {
        // The offset is taken from x but added to y. With no screen scaling, an offset of (20, 30)
        // and a touch at (300, 400) put the applier at (280, 430).
        const Vec2 target(worldPoint.x - MultiRes::getMultiResX(applierHoldingOffset.x),
                          worldPoint.y + MultiRes::getMultiResY(applierHoldingOffset.y));
        const engine::Node* holder = applier->getParent();
        // The applier is a child of its page, so the world point has to be turned into the page's
        // space.
        applier->setPosition(holder ? holder->convertToNodeSpace(target) : target);
    }
    // Only a maskable item has a live canvas to paint on.
    if (canvas.live()) {
        const Vec2 local = canvas.toLivePixels(worldPoint);
        // The dot follows the touch point, not the applier's picture, and uses the same signs: a
        // mask offset of (10, 5) at canvas point (100, 200) paints at (90, 205).
        canvas.brush().strokeTo({local.x - maskOffset.x, local.y + maskOffset.y}, float(maskSize));
    }
    // The trail hangs on the same parent as the applier, so the applier's position can be used
    // without conversion.
    if (hasParticles && applierParticles && applier) {
        applierParticles->setSourcePosition(
            {applier->getPositionX() - maskOffset.x, applier->getPositionY() + maskOffset.y});
    }
    canvas.redrawLive();
}

// The order matters. The live canvas still shows the old colour until redrawLive, so bake has to
// run before it; redrawing first would lose what the player has painted.
void MakeupItem::applyMaskableSubItem(int n) {
    canvas.brush().renew(BlendPair::normal(), 0);
    itemSprite = engine::Sprite::create(subItemPath(n));
    canvas.setRevealedPicture(itemSprite);
    canvas.bake();
    canvas.redrawLive(); // empty brush: the new colour starts from nothing
}

// There is no live canvas here, so nothing has to be baked before the new picture covers the base.
void MakeupItem::applyRemovableSubItem(int n) {
    itemSprite = engine::Sprite::create(subItemPath(n));
    canvas.brush().renew(BlendPair::erase(), maskRotation);
    canvas.coverBase(itemSprite);
}

// The file is numbered from 1: r = 23 with 10 files gives 23 % 10 + 1 = 4. The count goes up
// whether or not anything is spoken, and files must be above 0.
void MakeupItem::speakVoiceOver(uint32_t r, int files) {
    // Every second opportunity speaks, so the bride does not chatter.
    if (voiceOverCount % 2 == 0) {
        Sfx::playsoundeffect(engine::format("Voice overs/%i.mp3", int(r % uint32_t(files)) + 1).c_str(),
                             false);
    }
    ++voiceOverCount;
}

void MakeupItem::playFeedback(int n, uint32_t r) {
    // Sub-item 1 of an optional item means that nothing is worn, so it gets the undo sound and no
    // particles.
    const bool none = n == 1 && optional;
    if (none) {
        Sfx::playsoundeffect("mfx/undo.mp3", false);
    } else if (std::find(std::begin(CategoryCode::ChimeCategories), std::end(CategoryCode::ChimeCategories),
                         categoryCode) != std::end(CategoryCode::ChimeCategories)) {
        Sfx::playsoundeffect("mfx/chime1.mp3", false);
    } else if (itemCode > ItemCode::Face) {
        speakVoiceOver(r, 10);
    }

    if (!hasParticles || none || !itemSprite) {
        return;
    }
    // Earrings return early and so never get the centred burst; their sub-item 1 gets neither
    // sparkles nor the earring sound.
    if (categoryCode == CategoryCode::Earrings) {
        if (n > 1) {
            Sfx::playsoundeffect("mfx/earings.mp3", false);
            for (const Vec2 at : {Vec2(310, 300), Vec2(50, 300), Vec2(200, 150)}) {
                Screen::burst(itemSprite.get(), particlesName, {.at = pixels(at.x, at.y), .z = kParticleZ});
            }
        }
        return;
    }
    if (categoryCode == CategoryCode::Jewellery) {
        Sfx::playsoundeffect("mfx/earings.mp3", false);
    } else if (categoryCode == CategoryCode::Magic) {
        Sfx::playsoundeffect("mfx/magic.mp3", false);
    }
    // The centred burst of the last change is removed first, or quick changes would pile several
    // on the same spot.
    itemSprite->removeChildByTag(kCentreEffectTag);
    const engine::Rect box = itemSprite->getBoundingBox();
    Screen::burst(
        itemSprite.get(), particlesName,
        {.at = pixels(box.size.width / 2, box.size.height / 2), .z = kParticleZ, .tag = kCentreEffectTag});
}

void MakeupItem::applyPlainSubItem(int n, bool feedback) {
    std::string path = subItemPath(n);
    // With colour 2, style 3 is read from "2/2.png" under the prefix, because the files in a
    // colour folder start at 1 for style 2. Style 1 keeps the plain path.
    if (n > 1 && itemCode == ItemCode::MascaraStyle) {
        // Mascara styles come in one folder per mascara colour.
        const int colour = BrideChoices::mascaraColour();
        path = engine::format("%s%i/%i.png", subItemsNamePrefix.c_str(), colour, n - 1);
    }
    if (itemSprite) {
        // The sprite itself stays and only its picture changes, so its place among its parent's
        // children is kept.
        itemSprite->setPicture(path);
    }
    // Drawn even when no feedback is wanted, so each call takes exactly one number from the random
    // sequence.
    const uint32_t r = engine::Random::next();
    if (feedback) {
        playFeedback(n, r);
    }
    if (!itemSprite) {
        return;
    }
    switch (itemCode) {
    case ItemCode::Lenses: {
        // The old lens dissolves into the new one.
        auto old = engine::Sprite::create(subItemPath(selectedSubItemNum));
        const engine::Rect box = itemSprite->getBoundingBox();
        old->setPosition(box.size.width / 2, box.size.height / 2);
        // The plain pointer is taken before the move leaves old empty; the parent then keeps the
        // sprite alive until RemoveSelf.
        engine::Sprite* fading = old.get();
        itemSprite->addChild(std::move(old));
        fading->runAction(
            engine::Sequence::create(engine::FadeOut::create(0.5), engine::RemoveSelf::create()));
        break;
    }
    case ItemCode::MascaraColour:
        engine::SettingsStore::shared().setInt(Keys::Mascara, n);
        break;
    case ItemCode::DressupHair:
        // Replaces the picture set above, so this has to come after it.
        if (n == 1 && BrideChoices::figure() == 2) {
            itemSprite->setPicture("MakeupScene/Hair/Images/Dressup/5.png");
        }
        break;
    case ItemCode::Sprayed:
        itemSprite->setScale(0.26f);
        break;
    default:
        break;
    }
}

// Choosing the sub-item already shown does nothing at all: no sound, no bake and no new applier
// picture.
void MakeupItem::applySubItem(int n, bool feedback) {
    if (n == selectedSubItemNum) {
        return;
    }
    if (maskable) {
        applyMaskableSubItem(n);
    } else if (removable) {
        applyRemovableSubItem(n);
    } else {
        applyPlainSubItem(n, feedback);
    }
    // Set only after the change, since the lens fade needs the previous number.
    selectedSubItemNum = n;
    if (isApplierChangable && applier) {
        // With thumbnail prefix "Lips/", sub-item 3 gives the applier the picture
        // "Lips/Applier/3.png".
        applier->setPicture(engine::format("%sApplier/%i.png", thumbnailPrefix.c_str(), n));
    }
    // Pictures still shown stay alive through their sprites; the rest is let go to save memory.
    engine::TextureCache::shared().removeAll();
}

void MakeupItem::eraseSelected() {
    if (maskable) {
        // Re-applying the same colour bakes it into the base canvas; the 0 defeats the early return.
        const int m = selectedSubItemNum;
        // Sub-items are numbered from 1, so 0 matches none of them; applySubItem then puts the
        // real number back.
        selectedSubItemNum = 0;
        applySubItem(m, true);
    }
    // This comes last because applySubItem has just given a maskable item a normal brush, which
    // would paint instead of erase.
    eraseMode = true;
    canvas.brush().renew(BlendPair::erase(), 0);
}

void MakeupItem::eraseMakeup(Vec2 worldPoint, int radius) {
    // Tells the next applyMask to renew the brush before it paints.
    eraseMode = true;
    canvas.eraseDot(worldPoint, float(radius)); // a plain item has no canvas: nothing to erase
}

void MakeupItem::setUpApplierPrefs() {
    // Done before the applier is tested, as endStroke is in putBackApplier, so the two stay paired
    // for items without an applier.
    canvas.brush().beginStroke(); // the drag's dots join up until the applier goes back
    if (!applier) {
        return;
    }
    applier->setRotation(applierHoldingRotation);
    if (shadow) {
        shadow->setVisible(false);
    }
    if (hasParticles) {
        if (applierParticles) {
            // A second pick-up without a release would otherwise leave the old trail for good.
            applierParticles->removeFromParent();
            applierParticles = nullptr;
        }
        if (engine::Node* holder = applier->getParent()) {
            auto trail = engine::ParticleSystem::create(particlesName);
            applierParticles = trail.get();
            // The negative z keeps the trail behind the applier.
            holder->addChild(std::move(trail), -1);
        }
        // The sound loops, and its handle is about to be overwritten. A loop left running from an
        // earlier pick-up could no longer be stopped.
        Sfx::stopSound(paintingSound);
        paintingSound =
            Sfx::playsoundeffect(itemCode == ItemCode::Sprayed ? "mfx/spray.mp3" : "mfx/shimmer.mp3", true);
    }
}

void MakeupItem::putBackApplier() {
    // Ends the stroke first, so the next drag does not join its first dot to the last one of this
    // drag.
    canvas.brush().endStroke();
    if (!applier) {
        return;
    }
    auto move = engine::EaseOut::create(engine::MoveTo::create(0.3, applierPosition), 1.0f);
    // The height is measured in the page's space. A release above 380 uses one turn of the
    // voice-over count: an even count speaks one of 6 files, an odd one is only counted.
    // speakVoiceOver raises the count itself, so it goes up by one either way.
    if (applier->getPositionY() > 380) {
        if (voiceOverCount % 2 == 0) {
            speakVoiceOver(engine::Random::next(), 6);
        } else {
            ++voiceOverCount;
        }
    }
    // The action belongs to the applier, which the page owns and which may outlive this item. The
    // weak handle turns a late call into nothing; it needs the item to be held by a shared_ptr, as
    // create makes it.
    std::weak_ptr<engine::Node> self = weak_from_this();
    auto showShadow = engine::CallFunc::create([self] {
        if (auto item = self.lock()) {
            static_cast<MakeupItem*>(item.get())->enableShadow();
        }
    });
    // Turning and moving run side by side for 0.3, and the shadow returns only when the move has
    // ended, so it does not show under an applier still on its way.
    applier->runAction(
        engine::Spawn::create(engine::RotateTo::create(0.3, 0), engine::Sequence::create(move, showShadow)));
    if (engine::Node* holder = applier->getParent()) {
        holder->reorderChild(applier, getLocalZOrder());
    }
    if (applierParticles) {
        applierParticles->removeFromParent();
        applierParticles = nullptr;
        // Only the painting loop: stopping every effect would also cut off the voice-over this
        // release has just started.
        Sfx::stopSound(paintingSound);
        // Clears the handle so that the next pick-up does not try to stop a sound that has already
        // ended.
        paintingSound = 0;
    }
}

void MakeupItem::enableShadow() {
    if (shadow) {
        shadow->setVisible(true);
    }
}

// Changes the picture of the existing sprite, where applyRemovableSubItem makes a new one, and
// leaves selectedSubItemNum as it was. A plain item gets the new picture too, but then stops at
// the canvas test.
void MakeupItem::resetRemovableItem(int n) {
    if (itemSprite) {
        itemSprite->setPicture(subItemPath(n));
    }
    // The brush is renewed before the refill, so strokes from before the reset are not carried
    // over.
    canvas.brush().renew(BlendPair::erase(), maskRotation);
    if (!canvas.base() || !itemSprite) {
        return; // not a placed removable item: there is no canvas to replace
    }
    canvas.refillRemovable(itemSprite);
}
