/*
 * Paints an item onto its canvases and washes it off again. The picture path has to be set before
 * a make call, which builds the canvases and the washing stamp. applyMask adds dots to the brush
 * and redraws the live canvas from it, while eraseMask stamps straight into both canvases and
 * leaves the brush alone. eraseMode links the two: the first applyMask after a wash bakes what is
 * left and goes on with an empty brush.
 */
#include "game/items/SpaItem.h"

#include "engine/render/RenderTarget.h"

using engine::BlendPair;
using engine::Vec2;

namespace {
// The spa's mask applier paints this far left of the data's offset.
constexpr float kSpaDotShift = 40;
} // namespace

SpaItem::SpaItem() = default;
SpaItem::~SpaItem() = default;

std::shared_ptr<SpaItem> SpaItem::create() {
    return std::make_shared<SpaItem>();
}

std::shared_ptr<SpaItem> SpaItem::createSpaItem(const std::string& path) {
    auto item = create();
    if (!item->setPicture(path)) {
        return nullptr;
    }
    return item;
}

void SpaItem::setName(std::string value) {
    name = std::move(value);
}
void SpaItem::setItemCode(int code) {
    itemCode = code;
}
void SpaItem::setImgName(std::string path) {
    imgName = std::move(path);
}
void SpaItem::setPageNum(int page) {
    pageNum = page;
}
void SpaItem::setMaskable(bool value) {
    maskable = value;
}
void SpaItem::setRemovable(bool value) {
    removable = value;
}
void SpaItem::setMaskSize(int size) {
    maskSize = size;
}
void SpaItem::setMaskPositionOffset(Vec2 offset) {
    maskOffset = offset;
}
std::string SpaItem::getName() const {
    return name;
}
int SpaItem::getItemCode() const {
    return itemCode;
}
std::string SpaItem::getImgName() const {
    return imgName;
}
int SpaItem::getPageNum() const {
    return pageNum;
}
bool SpaItem::getMaskable() const {
    return maskable;
}
bool SpaItem::getRemovable() const {
    return removable;
}

// A fresh sprite with its corner at the origin, so that it lines up with the canvas's own points.
void SpaItem::makePicture() {
    itemSprite = engine::Sprite::create(imgName);
    itemSprite->setAnchorPoint({0, 0});
    itemSprite->setPosition(0, 0);
}

void SpaItem::makeMaskableItem(engine::Sprite* parent, Vec2 at, int z, int storedTag) {
    canvasParent = parent;
    position = at;
    zOrder = z;
    tag = storedTag;
    itemSprite = engine::Sprite::create(imgName);
    canvas.makeMaskable(parent, position, zOrder, itemSprite, 0);
    eraseSelected();
}

void SpaItem::makeRemovableItem(engine::Sprite* parent, Vec2 at, int z, int storedTag) {
    canvasParent = parent;
    position = at;
    zOrder = z;
    tag = storedTag;
    itemSprite = engine::Sprite::create(imgName);
    canvas.makeRemovable(parent, position, zOrder, itemSprite);
    eraseSelected();
}

void SpaItem::eraseSelected() {
    eraseStamp = engine::Sprite::create("mask_circle.png");
    eraseStamp->setScale(3.0f);
    // 100 of 255 is about 39 percent, so one stamp thins the paint and repeated passes take it
    // off.
    eraseStamp->setOpacity(100);
    eraseStamp->setBlendFunc(BlendPair::erase());
}

void SpaItem::applyMask(Vec2 worldPoint) {
    // The brush still holds the dots that were washed, so redrawing from it now would bring their
    // paint back.
    if (eraseMode) {
        eraseMode = false;
        resetMaskSprite();
    }
    if (!canvas.live()) {
        return; // a removable or plain item is only washed
    }
    const Vec2 local = canvas.toLivePixels(worldPoint);
    // With an offset of (10, 20), local point (200, 150) gives a dot at (150, 170); eraseMask,
    // without the extra 40, stamps at (190, 170).
    canvas.brush().strokeTo({local.x - maskOffset.x - kSpaDotShift, local.y + maskOffset.y}, float(maskSize));
    canvas.redrawLive();
}

void SpaItem::beginStroke() {
    canvas.brush().beginStroke();
}

void SpaItem::resetMaskSprite() {
    canvas.brush().renew(BlendPair::normal(), 0);
    makePicture();
    canvas.setRevealedPicture(itemSprite);
    // Baking comes before the redraw, which clears the live canvas and, with the brush now empty,
    // would lose the remaining paint.
    canvas.bake();
    canvas.redrawLive();
}

void SpaItem::eraseMask(Vec2 worldPoint) {
    if (!canvas.base() || !eraseStamp) {
        return; // a plain item has no canvas to wash
    }
    const Vec2 local = canvas.toBasePixels(worldPoint);
    eraseMode = true;
    eraseStamp->setPosition(local.x - maskOffset.x, local.y + maskOffset.y);
    canvas.stampLive(*eraseStamp);
    canvas.stampBase(*eraseStamp);
}
