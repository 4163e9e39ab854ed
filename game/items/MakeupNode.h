// The common record of a choosable makeup item: its identity (item, category and parent codes,
// bar page), its applier and the naming of its numbered sub-items. It is a node with no picture of
// its own and is never placed in the scene graph; MakeupItem adds the pictures and the painting.
#pragma once

#include "engine/core/Node.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class MakeupNode : public engine::Node {
public:
    MakeupNode();
    ~MakeupNode() override;

    // The record's own copies of these; they hide the engine node's name on purpose, since the
    // record is never looked up by node name.
    virtual void setName(std::string name);
    virtual void setItemCode(int code);
    virtual void setCategoryCode(int code);
    virtual void setParentCode(int code);
    virtual void setSubItemsCount(int count);
    virtual void setPageNum(int page);
    virtual void setThumbnailPrefix(std::string prefix);
    virtual void setMaskable(bool maskable);
    virtual void setRemovable(bool removable);
    virtual void setOptional(bool optional);
    virtual void setIsRemover(bool isRemover);
    virtual void setSelectedSubItemNum(int num);
    virtual std::string getName() const;
    virtual int getItemCode() const;
    virtual int getCategoryCode() const;
    virtual int getParentCode() const;
    virtual int getSubItemsCount() const;
    virtual int getPageNum() const;
    // The tool the player drags; owned by its page node, null until the item is placed.
    virtual engine::Sprite* getApplier() const;
    virtual std::string getThumbnailPrefix() const;
    virtual bool getMaskable() const;
    virtual bool getRemovable() const;
    virtual bool getOptional() const;
    virtual bool getIsRemover() const;
    virtual int getSelectedSubItemNum() const;
    // Chooses sub-item n (from 1); `feedback` allows sounds and effects. Nothing here.
    virtual void applySubItem(int n, bool feedback);

    // The resting-place marker under the applier; owned by its page node, null when none.
    engine::Sprite* getShadow() const { return shadow; }

    std::string className() const override { return "MakeupNode"; }

protected:
    std::string name;
    int itemCode = 0;
    int categoryCode = 0;
    int parentCode = 0;
    int pageNum = 0;
    engine::Sprite* applier = nullptr;
    int subItemsCount = 0;
    std::string subItemsNamePrefix;
    std::string thumbnailPrefix;
    bool maskable = false;
    bool removable = false;
    bool optional = false;
    bool isRemover = false;
    int selectedSubItemNum = 0;
    engine::Sprite* shadow = nullptr;
};
