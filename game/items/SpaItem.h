// One item of the spa scene: a face mask or cream the player spreads on and later washes off, a
// layer that starts whole and is only washed off, or a plain picture. It paints like a makeup item
// (live and base canvases, a dot brush, the picture shown through the dots' alpha), with its dot 40
// points further left, and washes by stamping a soft round picture at partial strength into both
// canvases. The spa scene moves the tools and judges progress; the item keeps no measure of it.
#pragma once

#include "engine/render/Sprite.h"
#include "game/items/RevealCanvas.h"

#include <memory>
#include <string>

namespace engine {
class RenderTarget;
}

class SpaItem : public engine::Sprite {
public:
    SpaItem();
    ~SpaItem() override;

    // An item with no picture of its own (the maskable and removable kinds).
    static std::shared_ptr<SpaItem> create();
    // A plain item showing the picture at `path`; null when it cannot be loaded.
    static std::shared_ptr<SpaItem> createSpaItem(const std::string& path);

    // The item's own copy of its name; never used to look the node up.
    virtual void setName(std::string value);
    virtual void setItemCode(int code);
    virtual void setImgName(std::string path);
    virtual void setPageNum(int page);
    virtual void setMaskable(bool value);
    virtual void setRemovable(bool value);
    virtual void setMaskSize(int size);
    virtual void setMaskPositionOffset(engine::Vec2 offset);
    virtual std::string getName() const;
    virtual int getItemCode() const;
    virtual std::string getImgName() const;
    virtual int getPageNum() const;
    virtual bool getMaskable() const;
    virtual bool getRemovable() const;

    // Build the canvases in `parent` at `position` (unconverted), both at `zOrder`.
    void makeMaskableItem(engine::Sprite* parent, engine::Vec2 position, int zOrder, int tag);
    void makeRemovableItem(engine::Sprite* parent, engine::Vec2 position, int zOrder, int tag);
    // Paints at a world point: after beginStroke along the way from the last point, else one dot.
    void applyMask(engine::Vec2 worldPoint);
    // The mask tool is picked up: its moves from here on are one stroke.
    void beginStroke();
    // Washes one stamp at a world point.
    void eraseMask(engine::Vec2 worldPoint);
    // Starts painting afresh after washing: what remains is baked into the base canvas.
    void resetMaskSprite();
    // Makes the washing stamp.
    void eraseSelected();

    engine::RenderTarget* getLiveCanvas() const { return canvas.live(); }
    engine::RenderTarget* getBaseCanvas() const { return canvas.base(); }
    engine::Sprite* getItemSprite() const { return itemSprite.get(); }
    engine::Sprite* getEraseStamp() const { return eraseStamp.get(); }
    engine::Sprite* getCanvasParent() const { return canvasParent; }
    const RevealBrush& getBrush() const { return canvas.brush(); }
    bool getEraseMode() const { return eraseMode; }
    int getStoredTag() const { return tag; }

    std::string className() const override { return "SpaItem"; }

private:
    void makePicture();

    std::string name;
    int itemCode = 0;
    std::string imgName;
    int pageNum = 0;
    bool maskable = false;
    bool removable = false;
    int zOrder = 0;
    int tag = 0;
    engine::Vec2 position;
    std::shared_ptr<engine::Sprite> itemSprite;
    engine::Sprite* canvasParent = nullptr; // the spa scene's face, which owns the canvases
    int maskSize = 0;
    bool eraseMode = false;
    engine::Vec2 maskOffset;
    RevealCanvas canvas;
    std::shared_ptr<engine::Sprite> eraseStamp;
};
