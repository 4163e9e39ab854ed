// An eraser of the makeup studio's bar: the sprite the player drags over the face, with its small
// record (the category of makeup it wipes off, its page, its resting place and the radius of its
// erasing dots). The erasing itself is done by the makeup items of its category.
#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string>

class MakeupEraser : public engine::Sprite {
public:
    MakeupEraser();
    ~MakeupEraser() override;

    // A new eraser showing the picture at `path`; null when the picture cannot be loaded.
    static std::shared_ptr<MakeupEraser> createEraser(const std::string& path);

    void setCategoryCode(int code) { categoryCode = code; }
    void setPageNum(int page) { pageNum = page; }
    void setInitialPos(engine::Vec2 p) { initialPos = p; }
    void setHoldPositionOffset(engine::Vec2 offset) { holdPositionOffset = offset; }
    void setMaskPositionOffset(engine::Vec2 offset) { maskPositionOffset = offset; }
    void setEraserSize(int size) { eraserSize = size; }
    int getCategoryCode() const { return categoryCode; }
    int getPageNum() const { return pageNum; }
    engine::Vec2 getInitialPos() const { return initialPos; }
    // Kept from the data; dragging does not apply it.
    engine::Vec2 getHoldPositionOffset() const { return holdPositionOffset; }
    engine::Vec2 getMaskPositionOffset() const { return maskPositionOffset; }
    int getEraserSize() const { return eraserSize; }

    std::string className() const override { return "MakeupEraser"; }

private:
    int categoryCode = 0;
    engine::Vec2 initialPos;
    engine::Vec2 holdPositionOffset;
    engine::Vec2 maskPositionOffset;
    int pageNum = 0;
    int eraserSize = 0;
};
