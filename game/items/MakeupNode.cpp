/*
 * Plain storage for the record: each setter overwrites one field and each getter hands it back,
 * with no range check, no notice to other objects and no change to the scene. The setters can
 * therefore run in any order, and keeping related values consistent is up to the caller. The
 * applier has a getter but no setter, so it is a derived class that fills it in.
 */
#include "game/items/MakeupNode.h"

#include "engine/render/Sprite.h"

MakeupNode::MakeupNode() = default;
MakeupNode::~MakeupNode() = default;

void MakeupNode::setName(std::string value) {
    name = std::move(value);
}
void MakeupNode::setItemCode(int code) {
    itemCode = code;
}
void MakeupNode::setCategoryCode(int code) {
    categoryCode = code;
}
void MakeupNode::setParentCode(int code) {
    parentCode = code;
}
// Lowering the count leaves selectedSubItemNum as it was, even when that number is now past the
// end.
void MakeupNode::setSubItemsCount(int count) {
    subItemsCount = count;
}
void MakeupNode::setPageNum(int page) {
    pageNum = page;
}
void MakeupNode::setThumbnailPrefix(std::string prefix) {
    thumbnailPrefix = std::move(prefix);
}
// Independent of removable: setting one flag does not clear the other.
void MakeupNode::setMaskable(bool value) {
    maskable = value;
}
void MakeupNode::setRemovable(bool value) {
    removable = value;
}
void MakeupNode::setOptional(bool value) {
    optional = value;
}
void MakeupNode::setIsRemover(bool value) {
    isRemover = value;
}
// Records the number only; no picture changes, since that is the work of an applySubItem override.
void MakeupNode::setSelectedSubItemNum(int num) {
    selectedSubItemNum = num;
}
std::string MakeupNode::getName() const {
    return name;
}
int MakeupNode::getItemCode() const {
    return itemCode;
}
int MakeupNode::getCategoryCode() const {
    return categoryCode;
}
int MakeupNode::getParentCode() const {
    return parentCode;
}
int MakeupNode::getSubItemsCount() const {
    return subItemsCount;
}
int MakeupNode::getPageNum() const {
    return pageNum;
}
engine::Sprite* MakeupNode::getApplier() const {
    return applier;
}
std::string MakeupNode::getThumbnailPrefix() const {
    return thumbnailPrefix;
}
bool MakeupNode::getMaskable() const {
    return maskable;
}
bool MakeupNode::getRemovable() const {
    return removable;
}
bool MakeupNode::getOptional() const {
    return optional;
}
bool MakeupNode::getIsRemover() const {
    return isRemover;
}
int MakeupNode::getSelectedSubItemNum() const {
    return selectedSubItemNum;
}
// Leaves selectedSubItemNum untouched too, so an override cannot rely on this base to record the
// choice.
void MakeupNode::applySubItem(int, bool) {}
