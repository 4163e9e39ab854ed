// One makeup item of the studio (lipstick, blush, lenses, hair, jewellery...), built from one
// dictionary of "MakeupData.plist": it places its picture and tools, swaps the picture when a
// sub-item is chosen, and paints the chosen colour onto the face only where the applier has passed.
//
// Three kinds, fixed by the data: maskable items are revealed dot by dot through a live canvas
// over a base canvas that keeps earlier colours; removable items start whole on a base canvas and
// are erased away; plain items are an ordinary sprite whose picture is swapped.
//
// Ownership: the scene's item list owns the record; the canvases and a plain item's picture are
// also held by the scene graph; applier, bottle and shadow belong to their page node and are
// borrowed here for the scene's lifetime. Main thread only.
#pragma once

#include "engine/core/Value.h"
#include "game/items/MakeupNode.h"
#include "game/items/RevealCanvas.h"

#include <memory>
#include <string>

namespace engine {
class ParticleSystem;
class RenderTarget;
class Sprite;
} // namespace engine

class MakeupItem : public MakeupNode {
public:
    // Reads every key of the record in order; a missing key reads as its zero.
    explicit MakeupItem(engine::ValueMap record);
    ~MakeupItem() override;
    static std::shared_ptr<MakeupItem> create(engine::ValueMap record);

    // Places the picture (or canvases) in `parent` and the applier, bottle and shadow on `page`.
    void addDefaultItem(engine::Node* parent, engine::Node* page);
    // Applies the scaling rule named by "MultiResType" to `node`.
    void multiResObject(engine::Node* node) const;

    void applySubItem(int n, bool feedback) override;
    // Paints at a world touch point and moves the applier with the finger: during a drag (from
    // setUpApplierPrefs to putBackApplier) along the way from the last point, else one dot.
    void applyMask(engine::Vec2 worldPoint);
    // Bakes the colour painted so far and gets the brush ready for an eraser.
    void eraseSelected();
    // Erases one dot of `radius` at a world point from the base canvas.
    void eraseMakeup(engine::Vec2 worldPoint, int radius);
    void setUpApplierPrefs();
    void putBackApplier();
    void enableShadow();
    // Back to the whole picture of sub-item n (the bride figure changed).
    void resetRemovableItem(int n);

    engine::Sprite* getItemSprite() const { return itemSprite.get(); }
    engine::RenderTarget* getRTexture() const { return canvas.live(); }
    engine::RenderTarget* getBaseCanvas() const { return canvas.base(); }
    // Every dot of the current painting or erasing run.
    const RevealBrush& getBrush() const { return canvas.brush(); }
    engine::ParticleSystem* getApplierParticles() const { return applierParticles; }
    int getVoiceOverCount() const { return voiceOverCount; }
    bool getEraseMode() const { return eraseMode; }
    int getMaskSize() const { return maskSize; }

    // The values read from the record, for the studio's layout and for checks.
    engine::Vec2 getAnchorPoint() const { return anchorPoint; }
    const std::string& getMultiResType() const { return multiResType; }
    engine::Vec2 getItemPosition() const { return position; }
    int getZOrder() const { return zOrder; }
    bool getIsLocal() const { return isLocal; }
    const std::string& getPatchName() const { return patchName; }
    const std::string& getApplierName() const { return applierName; }
    engine::Vec2 getApplierPosition() const { return applierPosition; }
    engine::Vec2 getApplierHoldingOffset() const { return applierHoldingOffset; }
    float getApplierHoldingRotation() const { return applierHoldingRotation; }
    bool getIsApplierChangable() const { return isApplierChangable; }
    bool getHasBottle() const { return hasBottle; }
    const std::string& getBottleName() const { return bottleName; }
    engine::Vec2 getBottlePosition() const { return bottlePosition; }
    const std::string& getMaskImageName() const { return maskImageName; }
    engine::Vec2 getMaskOffset() const { return maskOffset; }
    float getMaskRotation() const { return maskRotation; }
    const std::string& getMaskShape() const { return maskShape; }
    const engine::ValueArray& getMaskShapeArray() const { return maskShapeArray; }
    const std::string& getSubItemsNamePrefix() const { return subItemsNamePrefix; }
    bool getHasShadow() const { return hasShadow; }
    const std::string& getShadowName() const { return shadowName; }
    engine::Vec2 getShadowPosition() const { return shadowPosition; }
    bool getHasParticles() const { return hasParticles; }
    const std::string& getParticlesName() const { return particlesName; }

    std::string className() const override { return "MakeupItem"; }

private:
    std::string subItemPath(int n) const;
    void applyMaskableSubItem(int n);
    void applyRemovableSubItem(int n);
    void applyPlainSubItem(int n, bool feedback);
    void playFeedback(int n, uint32_t r);
    void speakVoiceOver(uint32_t r, int files);

    engine::Vec2 anchorPoint;
    std::string multiResType;
    engine::Vec2 position;
    int zOrder = 0;
    bool isLocal = false;
    std::string patchName;
    std::string applierName;
    engine::Vec2 applierPosition;
    engine::Vec2 applierHoldingOffset;
    float applierHoldingRotation = 0;
    bool isApplierChangable = false;
    bool hasBottle = false;
    std::string bottleName;
    engine::Vec2 bottlePosition;
    std::string maskImageName;
    engine::Vec2 maskOffset;
    float maskRotation = 0;
    std::string maskShape;
    engine::ValueArray maskShapeArray;
    bool hasShadow = false;
    std::string shadowName;
    engine::Vec2 shadowPosition;
    bool hasParticles = false;
    std::string particlesName;
    int voiceOverCount = 0;
    engine::ParticleSystem* applierParticles = nullptr; // owned by the applier's parent
    unsigned paintingSound = 0;                         // the looping sound while painting
    bool eraseMode = false;
    // Maskable and removable items paint through it; a plain item leaves it empty.
    RevealCanvas canvas;
    int maskSize = 0;
    std::shared_ptr<engine::Sprite> itemSprite;
};
