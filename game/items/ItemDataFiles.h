// The two item data files of the makeup studio read into records in file order
// ("MakeupData.plist" into makeup items, "MakeupEraserData.plist" into erasers), and the look-ups
// the studio makes in its list of items. The studio places what is read.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class MakeupEraser;
class MakeupItem;

using MakeupItemList = std::vector<std::shared_ptr<MakeupItem>>;

// One dictionary of the eraser file: the eraser made from it (its fields set, standing at its
// resting place) and the bottle that may stand beside it.
struct EraserEntry {
    std::shared_ptr<MakeupEraser> eraser;
    bool hasBottle = false;
    std::string bottleName;
    engine::Vec2 bottlePosition;
};

class ItemDataFiles {
public:
    ItemDataFiles() = delete;

    // The dictionaries of a data file whose root is an array, read by its bare name through the
    // file service. False, with `error` naming the file and the fault, when it is missing,
    // unreadable, not an array or beyond kRecordsLimit or kValuesLimit (the studio cannot start
    // without it). Numbers are brought into
    // the range a record can mean (see kNumberLimit, kSubItemsLimit), after one warning a file.
    static bool readRecords(const std::string& fileName, engine::ValueArray& records, std::string& error);

    // The one rule for a data file a scene cannot be built without: its records, or — when it
    // cannot be read, or holds fewer than `minimumRecords` — one error line and one message to
    // the player, both naming the file and what is wrong, and false: the scene is not built and
    // the player stays where they were. `scene` names what cannot open, for the message.
    static bool readRequired(const std::string& fileName, engine::ValueArray& records, size_t minimumRecords,
                             const std::string& scene);

    // The refusal itself: `error` (which names the file) and that `scene` cannot open without it,
    // in the log and in a message to the player.
    static void refuse(const std::string& error, const std::string& scene);

    // Any number of a record beyond this magnitude reads as this (codes, tags, positions and sizes
    // stay far inside it, and code + 100 stays an int).
    static constexpr int kNumberLimit = 100000;
    // A point ("{x,y}") with a coordinate beyond this (or not a number) is nowhere a screen shows:
    // it reads as {0,0}. The shipped files stay within 0..960.
    static constexpr float kPointLimit = 4000;
    // Sub-items an item can offer at most (the cells of its table, its pictures).
    static constexpr int kSubItemsLimit = 100;
    // A data file with more records than this, or more values in all (nested ones counted), is
    // refused: every record becomes pictures and canvases. The shipped files reach 23 records and
    // 478 values.
    static constexpr size_t kRecordsLimit = 200;
    static constexpr size_t kValuesLimit = 10000;

    // A maskable item's applier is a tool the finger picks up and its picture the surface it
    // paints; either smaller than this on a side cannot serve (the shipped ones reach 24 x 120
    // and 95 x 45). The studio's placeholders of items with no tool are 1 x 1 and not maskable.
    static constexpr int kSmallestToolSide = 16;
    // Empty when every maskable item's applier and first picture are at least kSmallestToolSide
    // on each side, else the fault naming the first picture that is not (pictures that do not
    // load are left to the warnings of whoever shows them).
    static std::string unusablePictures(const MakeupItemList& items);

    // One makeup item per record of `fileName` (read already), appended in order; one eraser entry
    // per record whose eraser picture loads.
    static void makeupItemsFrom(const engine::ValueArray& records, const std::string& fileName,
                                MakeupItemList& items);
    static void erasersFrom(const engine::ValueArray& records, const std::string& fileName,
                            std::vector<EraserEntry>& erasers);
    // One makeup item per dictionary, appended in file order. Elements that are not dictionaries read as
    // empty ones (every key zero), as a missing key does, after one warning line.
    static bool readMakeupItems(const std::string& fileName, MakeupItemList& items, std::string& error);
    // One entry per dictionary whose eraser picture loads, appended in file order.
    static bool readErasers(const std::string& fileName, std::vector<EraserEntry>& erasers,
                            std::string& error);
    // An eraser from one dictionary; a null eraser when its picture cannot be loaded.
    static EraserEntry eraserFromRecord(const engine::Value& record);
    // Puts the eraser (tag 10, z 1) and its bottle (z 0) on page node number `pageNum` of
    // `pagesHolder` (child pageNum - 1). False, with nothing added, when there is no such page.
    static bool placeEraser(const EraserEntry& entry, engine::Node& pagesHolder);

    // The first item with the code, walking the list from the front; null when none has it.
    static MakeupItem* findByItemCode(const MakeupItemList& items, int itemCode);
    // Every item of the category, in list order.
    static std::vector<MakeupItem*> itemsOfCategory(const MakeupItemList& items, int categoryCode);
};
