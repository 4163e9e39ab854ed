/*
 * Makes an eraser and hands it out only if its picture loaded, so callers must check for null.
 */
#include "game/items/MakeupEraser.h"

MakeupEraser::MakeupEraser() = default;
MakeupEraser::~MakeupEraser() = default;

std::shared_ptr<MakeupEraser> MakeupEraser::createEraser(const std::string& path) {
    auto eraser = std::make_shared<MakeupEraser>();
    if (!eraser->setPicture(path)) {
        return nullptr;
    }
    return eraser;
}
